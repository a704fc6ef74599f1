/*
 * Makes one visual for each time spawn is set, places it under the showcase root and tells its
 * FollowObject to follow this object.
 */
#include "morvane/CreateNewVisualAtStart.h"

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"
#include "morvane/FollowObject.h"
#include "morvane/ShowcaseParent.h"

namespace Morvane {

void CreateNewVisualAtStart::Update() {
    if (!spawn) return;
    // The request is cleared before the checks, so one without a prefab or root is dropped and not
    // retried every frame.
    spawn = false;
    engine::GameObject* prefab = newVisualPrefab.get();
    auto* root = gameObject().GetComponentInParent<ShowcaseParent>();
    if (!prefab || !root) return;
    engine::GameObject* visual =
        engine::Instantiate(*prefab, root->transform().position(), engine::Quaternion::identity);
    visual->transform().SetParent(&root->transform(), true);
    if (auto* follower = visual->GetComponent<FollowObject>()) follower->objectToFollow = &gameObject();
    visual->transform().SetLocalScale(localScaleOfObject);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::CreateNewVisualAtStart);
