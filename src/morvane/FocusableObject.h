#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Morvane {

// Something the showcase camera can focus on. Its child named "CamHolder" fixes the camera's
// place, angle and framing for it; the arrow keys step through the focusable objects beneath
// `parentOfHolderOfOtherFocusableObjects`.
class FocusableObject : public engine::ComponentT<FocusableObject> {
  public:
    engine::Ref<engine::GameObject> parentOfHolderOfOtherFocusableObjects;
    bool isFocusedOnThisAtStart = false;
    int categoryIndex = 0;
    engine::Ref<engine::GameObject> currentCamHolder;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The focusable objects that are active now (the camera asks every frame it rests).
    static const std::vector<FocusableObject*>& Active();

    engine::GameObject* GetCurrentCamHolder() const { return currentCamHolder.get(); }
    // The cam holder of the focusable object after / before this one; null at the ends. An
    // object that is not in the list steps to the first entry (next) or to nothing (previous).
    engine::GameObject* GetNextFocusableObject() const;
    engine::GameObject* GetPreviousFocusableObject() const;

    ENGINE_FIELDS(parentOfHolderOfOtherFocusableObjects, isFocusedOnThisAtStart, categoryIndex,
                  currentCamHolder)
};

}  // namespace Morvane
