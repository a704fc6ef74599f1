/*
 * Serves two flag requests in Update: scatter the children at random, or put them back. Both work
 * from the world positions in startPos, matched to children by index, so the child order must stay
 * the same between recording and use.
 */
#include "morvane/RandomizeChildrenPosition.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace Morvane {

void RandomizeChildrenPosition::Update() {
    auto& t = transform();
    if (randomizePosition) {
        randomizePosition = false;
        // Filled only while empty, so later scatters keep the first positions and do not drift
        // further away each time.
        if (startPos.empty())
            for (int i = 0; i < t.childCount(); ++i) startPos.push_back(t.GetChild(i)->position());
        auto& random = engine::Random::Global();
        // Children added after recording have no entry and are left alone: 6 children with 4
        // entries move only the first 4.
        const int count = std::min(t.childCount(), static_cast<int>(startPos.size()));
        for (int i = 0; i < count; ++i) {
            const float x = random.Range(minPositionOffset.x, maxPositionOffset.x);
            const float y = random.Range(minPositionOffset.y, maxPositionOffset.y);
            const float z = random.Range(minPositionOffset.z, maxPositionOffset.z);
            t.GetChild(i)->SetPosition(startPos[static_cast<std::size_t>(i)] + engine::Vector3{x, y, z});
        }
    }
    // Runs after the scatter, so with both flags set in one frame the children end at their
    // recorded places. With nothing recorded the count is 0 and no child moves.
    if (resetPosition) {
        resetPosition = false;
        const int count = std::min(t.childCount(), static_cast<int>(startPos.size()));
        for (int i = 0; i < count; ++i) t.GetChild(i)->SetPosition(startPos[static_cast<std::size_t>(i)]);
    }
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::RandomizeChildrenPosition);
