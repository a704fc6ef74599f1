#include "morvane/ShowcaseParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "morvane/ParabolicJump.h"
#include "morvane/ScaleDownAndDestroy.h"

namespace Morvane {

bool ShowcaseParent::IsAnyStackJumping() const {
    for (ParabolicJump* jump : gameObject().GetComponentsInChildren<ParabolicJump>())
        if (jump->IsJumping()) return true;
    return false;
}

int ShowcaseParent::CountJumpingStacks() const {
    int n = 0;
    for (ParabolicJump* jump : gameObject().GetComponentsInChildren<ParabolicJump>())
        if (jump->IsJumping()) ++n;
    return n;
}

bool ShowcaseParent::IsAnyStackDestroying() const {
    for (ScaleDownAndDestroy* s : engine::FindObjectsOfType<ScaleDownAndDestroy>())
        if (s->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace Morvane
