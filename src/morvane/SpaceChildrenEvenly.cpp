/*
 * Sets child i's local position to a start point plus i times the spacing.
 */
#include "morvane/SpaceChildrenEvenly.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Morvane {

void SpaceChildrenEvenly::OrderChildren() {
    auto& t = transform();
    const int n = t.childCount();
    if (n == 0) return;
    // Three children 2 apart start at -2 and land on -2, 0, 2.
    const engine::Vector3 start =
        isCentered ? distance * (-0.5f * static_cast<float>(n - 1)) : engine::Vector3::zero;
    for (int i = 0; i < n; ++i) t.GetChild(i)->SetLocalPosition(start + distance * static_cast<float>(i));
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::SpaceChildrenEvenly);
