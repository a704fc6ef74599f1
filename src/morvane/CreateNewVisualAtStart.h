#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// Gives a cell a separate visual object that lives under the showcase root and follows the cell,
// so the cell itself can stay invisible.
class CreateNewVisualAtStart : public engine::ComponentT<CreateNewVisualAtStart> {
  public:
    engine::Ref<engine::GameObject> newVisualPrefab;
    engine::Vector3 localScaleOfObject{0, 0, 0};
    bool spawn = false;

    void Update() override;

    ENGINE_FIELDS(newVisualPrefab, localScaleOfObject, spawn)
};

}  // namespace Morvane
