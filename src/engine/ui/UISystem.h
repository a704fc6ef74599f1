#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/PointerTargetProvider.h"
#include "engine/math/Vector3.h"
#include "engine/render/OverlayDrawList.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class RectTransform;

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
    // Lays out every canvas now: each rect whose inputs changed since the last pass (its fields,
    // its transform moved from outside, its parent laid out again, the screen, the safe area or a
    // canvas scale), and nothing when nothing changed.
    void Layout();
    // The active, enabled canvases: Canvas adds itself on OnEnable and leaves on OnDisable.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Top-level canvases in paint order (sorting order, then hierarchy order); kept until the
    // registry, the scene's structure or a sorting order changes.
    const std::vector<Canvas*>& SortedCanvases();

  private:
    void Attach();

    // One rect of a canvas tree, in layout (pre-)order, and what it was laid out from last time.
    struct Entry {
        RectTransform* rect;
        int parent;  // the entry of the object's parent when that has a rect, else -1
        float fields[10];
        bool fullScreen;
        Vector3 local, world;
        bool synced;
    };
    struct CanvasLayout {
        Canvas* canvas = nullptr;
        std::uint64_t structure = 0;
        bool built = false;
        std::vector<Entry> entries;
    };
    void BuildEntries(CanvasLayout& layout);

    Engine& engine_;
    int painterId_ = 0;
    bool inputAttached_ = false;

    std::vector<Canvas*> canvases_;  // registration order
    std::vector<Canvas*> sorted_;
    std::vector<int> sortedOrders_;  // canvases_' sorting orders when sorted_ was made
    std::uint64_t sortedStructure_ = 0;
    bool sortedValid_ = false;

    std::vector<CanvasLayout> layouts_;
    // The screen, safe area and canvas scales the last pass used (a change lays out everything).
    std::vector<float> layoutInputs_, inputsScratch_;
};

}  // namespace engine
