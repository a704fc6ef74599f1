#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"

namespace engine {
class Camera;
class RectTransform;
class Renderer;
class Transform;
}  // namespace engine

// Keeps everything under the board's parent on screen, whatever the screen's shape. An
// orthographic camera gets its size from the board's box. A perspective camera keeps its
// angle and moves (nearer or further, and sideways) so that the board, and the points kept in
// view beside it (the offered stacks' slots), fill the part of the screen the bars leave free
// as fully as they can.
class CameraController : public engine::ComponentT<CameraController> {
  public:
    engine::Ref<engine::GameObject> gridParent;
    engine::Ref<engine::Camera> mainCamera;
    float Aspect = 0;  // extra margin added to the size (world units)

    // Perspective only. Points kept in view with the board, each as a ball of keepRadius.
    std::vector<engine::Ref<engine::Transform>> keepInView;
    float keepRadius = 0;
    // The screen left for the board: below every active bar above and above every active bar
    // below (within the screen's safe area); the whole safe area without bars.
    std::vector<engine::Ref<engine::RectTransform>> barsAbove;
    std::vector<engine::Ref<engine::RectTransform>> barsBelow;

    void Start() override;
    void Update() override;
    void AdjustCameraToGrid();
    engine::Bounds CalculateGridBounds() const;

    // The part of the screen the board is fitted into, in pixels (bottom-left origin):
    // x0, y0, x1, y1.
    struct Viewport {
        float x0, y0, x1, y1;
    };
    Viewport FreeViewport() const;

    ENGINE_FIELDS(gridParent, mainCamera, Aspect, keepInView, keepRadius, barsAbove, barsBelow)

  private:
    void FitPerspective(engine::Camera& camera, const engine::Bounds& b);

    // The grid's bounds as last computed, and what they were computed from: they are computed
    // again only once something under the grid parent moved, appeared, went or changed what it
    // draws, the grid parent moved or was replaced, or the screen changed.
    struct GridBoundsCache {
        bool valid = false;
        const engine::GameObject* parent = nullptr;
        std::uint64_t parentId = 0;
        std::uint64_t changes = 0;
        engine::Matrix4x4 world;
        int screenWidth = 0, screenHeight = 0;
        bool empty = false;  // no renderers under the parent
        engine::Bounds bounds;
        // Each renderer's box, kept while its transform's counter and world matrix stay the same
        // (a frame with a few pieces in flight recomputes only theirs); the list itself is kept
        // while the structure below the parent stays the same.
        struct Part {
            const engine::Renderer* renderer;
            std::uint64_t changes;
            engine::Matrix4x4 world;
            engine::Bounds bounds;
        };
        std::uint64_t structure = 0;
        bool partsValid = false;
        std::vector<Part> parts;
    };
    mutable GridBoundsCache boundsCache_;
    // The perspective fit's inputs and the camera's local position it gave: the same inputs give
    // the same place, so a still screen puts the camera back there without searching again.
    std::vector<float> fitInputs_;
    bool fitMoved_ = false;
    engine::Vector3 fitLocal_{0, 0, 0};
    ENGINE_RUNTIME(boundsCache_, fitInputs_, fitMoved_, fitLocal_)
};
