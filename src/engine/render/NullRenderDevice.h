#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

// Counts what a real device would draw; keeps the last frame's passes for tests to inspect.
class NullRenderDevice : public RenderDevice {
  public:
    void BeginFrame(const FrameDesc& frame) override;
    void Draw(const RenderPass& pass) override;
    void EndFrame() override;
    bool isNull() const override { return true; }

    const std::vector<RenderPass>& lastPasses() const { return lastPasses_; }
    int framesDrawn() const { return frames_; }

  private:
    std::vector<RenderPass> passes_;
    std::vector<RenderPass> lastPasses_;
    int frames_ = 0;
};

}  // namespace engine
