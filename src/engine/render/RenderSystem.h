#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/Bounds.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Engine;
class GameObject;
class Renderer;

// The render step of the frame (step 9): walks the enabled renderers of active objects in
// hierarchy order, batches them for the main camera, then draws the screen-space overlay.
// Without a GPU it runs on the null device, which builds the same batches and counts them.
class RenderSystem : public Subsystem {
  public:
    using OverlayPainter = std::function<void(OverlayDrawList&)>;

    // Null device when none is given.
    explicit RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device = nullptr);
    ~RenderSystem() override;

    // The system of the current engine, null when it has none.
    static RenderSystem* Find();

    void OnRender() override;
    // One frame: collect, batch, draw. Also usable outside Engine::Step (tools, benchmarks).
    void RenderFrame();

    RenderDevice& device() { return *device_; }
    void SetDevice(std::unique_ptr<RenderDevice> device);
    // Size of the drawing target in real pixels (window drawable or picture); defaults to the
    // virtual screen size.
    void SetTargetSize(int width, int height);

    // Immediate overlay items for the coming frame (cleared after it is drawn).
    OverlayDrawList& overlay() { return overlay_; }
    // The UI layer's hook: painters run every frame, in the order added, before the overlay is
    // drawn. Returns an id for RemoveOverlayPainter.
    int AddOverlayPainter(OverlayPainter painter);
    void RemoveOverlayPainter(int id);

    // When on, a frame whose picture would equal the last one drawn (same target, background,
    // world instances and batches, overlay) is not drawn: the window keeps showing the last
    // picture and the platform presents nothing new, so a still screen costs no drawing. Off by
    // default: headless runs and tools draw every frame.
    void SetSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
    // False when the last RenderFrame skipped drawing (nothing to present).
    bool lastFrameDrawn() const { return lastDrawn_; }
    // The next frame is drawn even if unchanged (a screenshot, a window whose picture was lost).
    void ForceNextFrame() { forceNext_ = true; }

    const RenderStats& lastStats() const { return device_->lastFrameStats(); }
    int lastRendererCount() const { return lastRenderers_; }

    // Union of the world bounds of the given renderers; false (and a zero box at the first's
    // position, or the origin) when there are none.
    static bool UnionBounds(const std::vector<Renderer*>& renderers, Bounds& out);

  private:
    Engine& engine_;
    std::unique_ptr<RenderDevice> device_;
    OverlayDrawList overlay_;
    std::vector<std::pair<int, OverlayPainter>> painters_;
    int nextPainterId_ = 1;
    int targetWidth_ = 0, targetHeight_ = 0;
    int lastRenderers_ = 0;
    RenderPass worldPass_, overlayPass_;
    bool skipUnchanged_ = false;
    bool forceNext_ = false;
    bool lastDrawn_ = false;
    // What the last drawn frame drew.
    bool hasDrawn_ = false;
    FrameDesc drawnFrame_;
    bool drawnWorld_ = false, drawnOverlay_ = false;
    RenderPass drawnWorldPass_, drawnOverlayPass_;
    // What the world pass was collected from (see RenderFrame).
    bool collectedValid_ = false;
    std::vector<std::uint64_t> collectedKey_, keyScratch_;
};

}  // namespace engine
