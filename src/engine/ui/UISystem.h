#pragma once

#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/PointerTargetProvider.h"
#include "engine/render/OverlayDrawList.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;

// Lays out every canvas (step 7, so the frame's positions are final before rendering and the
// sim dump), paints them into the renderer's overlay, and takes the pointer before the world:
// the topmost raycast-target graphic under the point claims it, and the event goes to the
// nearest widget at or above that graphic.
class UISystem : public Subsystem, public PointerTargetProvider {
  public:
    static constexpr int kPointerOrder = 0;  // ahead of the world picker

    explicit UISystem(Engine& engine);
    ~UISystem() override;

    static UISystem& Get();

    void OnTweens() override;
    bool ClaimPointer(Vector2 screen, PointerPick& out) override;

    // Paints every active canvas in order (what the render painter calls).
    void Paint(OverlayDrawList& out);
    // Lays out every canvas now.
    void Layout();

  private:
    void Attach();
    std::vector<Canvas*> SortedCanvases() const;

    Engine& engine_;
    int painterId_ = 0;
    bool inputAttached_ = false;
};

}  // namespace engine
