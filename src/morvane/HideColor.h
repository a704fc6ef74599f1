#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Morvane {

// A cover that hides a piece's colour until the piece is revealed (one way).
class HideColor : public engine::ComponentT<HideColor> {
  public:
    engine::Ref<engine::GameObject> hideColorObject;
    bool isHidingColor = false;

    void ShowColor();
    // The cover is shown exactly while isHidingColor is on (also after a designer edit).
    void ApplyCover();

    void Start() override { ApplyCover(); }

    ENGINE_FIELDS(hideColorObject, isHidingColor)
};

}  // namespace Morvane
