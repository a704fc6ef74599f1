/*
 * Keeps the list of enabled focusable objects and finds the camera holders to step to. OnEnable
 * and OnDisable maintain the list; Awake looks up the holder that Start may hand to the camera.
 * Stepping goes by a different list, read afresh from the shared parent on each call.
 */
#include "morvane/FocusableObject.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "morvane/CameraFocus.h"

namespace Morvane {

namespace {

constexpr const char* kCamHolder = "CamHolder";

// Null when the child is absent, so stepping can also give null in the middle of the list.
engine::GameObject* HolderOf(const FocusableObject* f) {
    engine::Transform* child = f->transform().Find(kCamHolder);
    return child ? &child->gameObject() : nullptr;
}

std::vector<FocusableObject*> Siblings(const FocusableObject& self) {
    engine::GameObject* parent = self.parentOfHolderOfOtherFocusableObjects.get();
    if (!parent) return {};
    return parent->GetComponentsInChildren<FocusableObject>(false);
}

}  // namespace

namespace {
// A function-local static is built on first use, so it exists before any object registers.
std::vector<FocusableObject*>& Registry() {
    static std::vector<FocusableObject*> active;
    return active;
}
}  // namespace

const std::vector<FocusableObject*>& FocusableObject::Active() {
    return Registry();
}

void FocusableObject::OnEnable() {
    Registry().push_back(this);
}

void FocusableObject::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void FocusableObject::Awake() {
    // Without a matching child, a holder assigned beforehand stays in place.
    if (engine::GameObject* holder = HolderOf(this)) currentCamHolder = holder;
}

void FocusableObject::Start() {
    if (!isFocusedOnThisAtStart) return;
    if (CameraFocus* camera = CameraFocus::Instance()) camera->FocusOnObject(GetCurrentCamHolder());
}

engine::GameObject* FocusableObject::GetNextFocusableObject() const {
    const auto list = Siblings(*this);
    // With A, B, C in the list, B steps to C's holder and C to nothing.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return i + 1 < list.size() ? HolderOf(list[i + 1]) : nullptr;
    return list.empty() ? nullptr : HolderOf(list.front());
}

engine::GameObject* FocusableObject::GetPreviousFocusableObject() const {
    const auto list = Siblings(*this);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return i > 0 ? HolderOf(list[i - 1]) : nullptr;
    return nullptr;
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::FocusableObject);
