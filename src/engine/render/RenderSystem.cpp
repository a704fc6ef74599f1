/*
 * Builds each frame from a world pass, collected from the renderers the main camera can see, and
 * an overlay pass filled by painters, then hands both to the device. With skipping on, work is
 * saved at two levels: a key of change counters decides whether the world is collected again, and
 * a comparison with the last drawn passes decides whether the device is called at all. The order
 * matters: both passes must be complete before that comparison, and the copies it relies on are
 * stored only after a draw.
 */
#include "engine/render/RenderSystem.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device)
    : engine_(engine), device_(device ? std::move(device) : std::make_unique<NullRenderDevice>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSubsystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetDevice(std::unique_ptr<RenderDevice> device) {
    // A null argument installs the counting device, so RenderFrame() can use device_ without a
    // check.
    device_ = device ? std::move(device) : std::make_unique<NullRenderDevice>();
}

void RenderSystem::SetTargetSize(int width, int height) {
    // Zero or a negative value makes RenderFrame() fall back to the camera's screen size,
    // separately for width and height.
    targetWidth_ = width;
    targetHeight_ = height;
}

int RenderSystem::AddOverlayPainter(OverlayPainter painter) {
    // The entry takes the current id and the return statement then advances it, so ids are not
    // tied to list positions and stay valid when other painters are removed.
    painters_.emplace_back(nextPainterId_, std::move(painter));
    return nextPainterId_++;
}

void RenderSystem::RemoveOverlayPainter(int id) {
    std::erase_if(painters_, [id](const auto& p) { return p.first == id; });
}

void RenderSystem::OnRender() {
    RenderFrame();
}

namespace {
// Moves each channel towards white by t: 0.2 with t = 0.55 gives 0.2 + 0.8 * 0.55 = 0.64. Alpha is
// forced to 1, whatever the camera's colour holds.
void Lighter(const Color& c, float t, float* out) {
    out[0] = c.r + (1 - c.r) * t;
    out[1] = c.g + (1 - c.g) * t;
    out[2] = c.b + (1 - c.b) * t;
    out[3] = 1;
}
}  // namespace

namespace {

// True when the box lies wholly outside one side of the view (all eight corners beyond the same
// clip plane): such a renderer cannot show, so it is not drawn. Boards far to the side of the one
// in view (a gallery of set-ups) cost nothing this way.
bool OutsideView(const Matrix4x4& viewProjection, const Bounds& b) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{b.center.x + ((i & 1) ? b.extents.x : -b.extents.x),
                             b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
                             b.center.z + ((i & 4) ? b.extents.z : -b.extents.z)};
        // Compared in clip space without dividing by w, which may be zero or negative for corners
        // behind the camera. With w = 2, a corner at x = 3 is beyond the right side.
        const Vector4 c = viewProjection * Vector4(corner.x, corner.y, corner.z, 1.0f);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int n : outside)
        if (n == 8) return true;
    // The test errs towards drawing: a box whose corners lie beyond different planes is kept, even
    // if none of it shows.
    return false;
}

}  // namespace

namespace {

// Floats are compared by their bits, so 0 and -0 count as different, which costs at most a
// needless redraw.
bool SamePass(const RenderPass& a, const RenderPass& b) {
    if (std::memcmp(a.viewProj, b.viewProj, sizeof(a.viewProj)) != 0 ||
        std::memcmp(a.lightDir, b.lightDir, sizeof(a.lightDir)) != 0 || a.clearDepth != b.clearDepth ||
        a.instances.size() != b.instances.size() || a.batches.size() != b.batches.size())
        return false;
    if (!a.instances.empty() &&
        std::memcmp(a.instances.data(), b.instances.data(), a.instances.size() * sizeof(InstanceData)) != 0)
        return false;
    // Batches are compared field by field because the struct can contain padding bytes, whose
    // values mean nothing.
    for (std::size_t i = 0; i < a.batches.size(); ++i) {
        const DrawBatch &x = a.batches[i], &y = b.batches[i];
        if (x.mesh != y.mesh || x.texture != y.texture || x.shader != y.shader || x.blend != y.blend ||
            x.depthTest != y.depthTest || x.depthWrite != y.depthWrite || x.cull != y.cull ||
            x.first != y.first || x.count != y.count || x.firstIndex != y.firstIndex ||
            x.indexCount != y.indexCount)
            return false;
    }
    return true;
}

bool SameFrame(const FrameDesc& a, const FrameDesc& b) {
    return a.width == b.width && a.height == b.height && a.gradient == b.gradient &&
           std::memcmp(a.clearTop, b.clearTop, sizeof(a.clearTop)) == 0 &&
           std::memcmp(a.clearBottom, b.clearBottom, sizeof(a.clearBottom)) == 0;
}

}  // namespace

void RenderSystem::RenderFrame() {
    FrameDesc frame;
    frame.width = targetWidth_ > 0 ? targetWidth_ : Camera::screenWidth();
    frame.height = targetHeight_ > 0 ? targetHeight_ : Camera::screenHeight();
    Camera* cam = Camera::main();
    // Without a main camera the default gradient stays and only the overlay can be drawn.
    if (cam) {
        Lighter(cam->backgroundColor(), 0.0f, frame.clearTop);
        Lighter(cam->backgroundColor(), 0.55f, frame.clearBottom);
    }

    // Everything is collected first and drawn afterwards, so an unchanged picture can be skipped.
    const bool world = cam != nullptr;
    if (world) {
        const CameraProjection view = cam->projection();
        const Matrix4x4 viewProjection = view.viewProjection();
        // With skipping on, the world is collected again only when something it is made of
        // changed: a transform (poses, structure, drawn content), a material, a renderer's colour
        // or order, the camera's view.
        std::vector<std::uint64_t>& key = keyScratch_;
        key.clear();
        key.push_back(engine_.structureChanges());
        for (const GameObject* root : engine_.roots()) key.push_back(root->transform().changes());
        key.push_back(Material::changes());
        key.push_back(Renderer::drawChanges());
        // Switching to another main camera changes the key even when both have the same view.
        key.push_back(reinterpret_cast<std::uintptr_t>(cam));
        // The matrix's sixteen floats are packed bit for bit into eight 64-bit words, so the
        // slightest camera movement forces a new collection.
        std::uint64_t bits[8];
        std::memcpy(bits, viewProjection.m, sizeof(bits));
        key.insert(key.end(), std::begin(bits), std::end(bits));
        const bool same = skipUnchanged_ && collectedValid_ && key == collectedKey_;
        if (!same) {
            // The swap stores the new key and leaves the old buffer in keyScratch_ for reuse next
            // frame.
            collectedKey_.swap(key);
            // A key taken while skipping is off is marked invalid, so the first frame after
            // turning it on collects afresh.
            collectedValid_ = skipUnchanged_;
        }
        if (!same) {
            // Reset only when collecting: on a reused world the count still describes the pass
            // being shown.
            lastRenderers_ = 0;
            RenderCollector collector(view);
            for (Renderer* r : engine_.FindObjectsOfType<Renderer>()) {
                if (!r->enabled() || OutsideView(viewProjection, r->bounds())) continue;
                r->Collect(collector);
                lastRenderers_++;
            }
            collector.BuildPass(worldPass_);
            worldPass_.clearDepth = false;  // BeginFrame cleared it
        }
    }

    // Painters may change the painter list (a panel closing itself): walk a copy.
    const auto painters = painters_;
    // Painters run every frame, even over an unchanged world, because the key does not cover what
    // they draw; changes to the overlay show up only in the pass comparison below.
    for (const auto& [id, paint] : painters) paint(overlay_);
    const bool overlay = !overlay_.empty();
    // The overlay is laid out in the camera's screen size even when a separate target size is set,
    // so its coordinates do not depend on the target.
    if (overlay)
        overlay_.BuildPass(overlayPass_, static_cast<float>(Camera::screenWidth()),
                           static_cast<float>(Camera::screenHeight()));
    overlay_.Clear();

    // The world and overlay flags are compared before their passes, so a stored pass is consulted
    // only if the last recorded frame really drew it.
    if (skipUnchanged_ && !forceNext_ && hasDrawn_ && SameFrame(frame, drawnFrame_) && world == drawnWorld_ &&
        overlay == drawnOverlay_ && (!world || SamePass(worldPass_, drawnWorldPass_)) &&
        (!overlay || SamePass(overlayPass_, drawnOverlayPass_))) {
        lastDrawn_ = false;
        return;
    }
    // Cleared only once a frame goes to the device, so a forced redraw is used up by exactly one
    // draw.
    forceNext_ = false;
    device_->BeginFrame(frame);
    if (world) device_->Draw(worldPass_);
    if (overlay) device_->Draw(overlayPass_);
    device_->EndFrame();
    lastDrawn_ = true;
    if (skipUnchanged_) {
        hasDrawn_ = true;
        drawnFrame_ = frame;
        drawnWorld_ = world;
        drawnOverlay_ = overlay;
        // A pass that was not drawn leaves its older copy in place; the flags stored above keep
        // that copy out of the next comparison.
        if (world) drawnWorldPass_ = worldPass_;
        if (overlay) drawnOverlayPass_ = overlayPass_;
    }
}

bool RenderSystem::UnionBounds(const std::vector<Renderer*>& renderers, Bounds& out) {
    if (renderers.empty()) {
        out = Bounds();
        return false;
    }
    // Seeded with the first renderer's box, because growing a default box could pull in a point
    // that belongs to no renderer. Disabled renderers count too, since enabled() is not checked
    // here.
    out = renderers[0]->bounds();
    for (size_t i = 1; i < renderers.size(); ++i) out.Encapsulate(renderers[i]->bounds());
    return true;
}

}  // namespace engine
