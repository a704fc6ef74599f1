/*
 * Tallies draw calls, instances and triangles without drawing. BeginFrame resets the working
 * counters, Draw adds a pass to them, and EndFrame publishes totals and passes, so the last
 * frame's results stay whole while a new one is counted.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/Mesh.h"

namespace engine {

void NullRenderDevice::BeginFrame(const FrameDesc& frame) {
    Mesh::TakeRetiredIds();  // nothing to free, but keep the list short
    current_ = {};
    passes_.clear();
    if (frame.gradient) current_.drawCalls++;  // the background is one full-screen draw
}

void NullRenderDevice::Draw(const RenderPass& pass) {
    current_.passes++;
    for (const DrawBatch& b : pass.batches) {
        if (b.count == 0 || !b.mesh) continue;
        current_.drawCalls++;
        current_.batches++;
        current_.instances += static_cast<int>(b.count);
        // An indexCount of 0 means the whole mesh: 3 instances of 36 indices give 3 * 12 = 36
        // triangles.
        const size_t indices = b.indexCount ? b.indexCount : b.mesh->indices().size();
        current_.triangles += static_cast<int>(b.count * (indices / 3));
    }
    passes_.push_back(pass);
}

void NullRenderDevice::EndFrame() {
    last_ = current_;
    lastPasses_ = std::move(passes_);
    passes_.clear();
    frames_++;
}

}  // namespace engine
