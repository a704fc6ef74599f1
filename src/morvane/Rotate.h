#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

namespace Morvane {

class ShowcaseParent;

// Lets the player turn a showcase about the vertical axis by dragging across it; on release it
// eases to the nearest multiple of `snapRotationDegreeOnY`. While the board is busy (or not the
// focused one) a held pointer turns nothing.
class Rotate : public engine::ComponentT<Rotate> {
  public:
    bool onlyRotateIfGameIsStill = true;
    bool onlyRotateIfGameIsInFocus = true;
    float dragSpeed = 2;
    float snapRotationDegreeOnY = 60;
    engine::Vector2 fingerDownPosition{0, 0};
    engine::Vector2 fingerUpPosition{0, 0};
    float screen_width = 0;
    bool isDragging = false;
    float lastXPosition = 0;
    engine::Quaternion targetRotation = engine::Quaternion::identity;
    engine::Ref<ShowcaseParent> showcaseParent;
    engine::Ref<engine::Camera> mainCam;

    void Start() override;
    void Update() override;

    ENGINE_FIELDS(onlyRotateIfGameIsStill, onlyRotateIfGameIsInFocus, dragSpeed, snapRotationDegreeOnY,
                  fingerDownPosition, fingerUpPosition, screen_width, isDragging, lastXPosition,
                  targetRotation, showcaseParent, mainCam)

  private:
    bool BoardBusy() const;
    bool PointerWithinChildren(float pointerY) const;
};

}  // namespace Morvane
