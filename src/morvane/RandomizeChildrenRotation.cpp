/*
 * Turns the children by random angles or restores them, each on a flag that Update clears when it
 * serves it. The world rotations in startRot are the shared base and are matched to children by
 * index, so reordering children would give them each other's rotation.
 */
#include "morvane/RandomizeChildrenRotation.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace Morvane {

void RandomizeChildrenRotation::Update() {
    auto& t = transform();
    if (randomizeRotation) {
        randomizeRotation = false;
        // Recorded only while the list is empty; an already filled startRot is used as it stands.
        if (startRot.empty())
            for (int i = 0; i < t.childCount(); ++i) startRot.push_back(t.GetChild(i)->rotation());
        auto& random = engine::Random::Global();
        const int count = std::min(t.childCount(), static_cast<int>(startRot.size()));
        for (int i = 0; i < count; ++i) {
            engine::Transform* child = t.GetChild(i);
            // Rotate below adds to the current rotation, so the child first goes back to its
            // recorded one; otherwise repeated requests would pile up.
            child->SetRotation(startRot[static_cast<std::size_t>(i)]);
            const float x = random.Range(minRotationOffset.x, maxRotationOffset.x);
            const float y = random.Range(minRotationOffset.y, maxRotationOffset.y);
            const float z = random.Range(minRotationOffset.z, maxRotationOffset.z);
            child->Rotate(engine::Vector3{x, y, z}, engine::Space::Self);
        }
    }
    // Comes second, so a reset requested in the same frame as a randomize wins.
    if (resetRotation) {
        resetRotation = false;
        const int count = std::min(t.childCount(), static_cast<int>(startRot.size()));
        for (int i = 0; i < count; ++i) t.GetChild(i)->SetRotation(startRot[static_cast<std::size_t>(i)]);
    }
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::RandomizeChildrenRotation);
