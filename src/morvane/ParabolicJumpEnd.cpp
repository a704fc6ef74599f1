/*
 * Lands a piece on contact: the collider must sit on the recorded piece, and FinishJumping runs
 * only if that jump is still running, but the marker goes either way.
 */
#include "morvane/ParabolicJumpEnd.h"

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "morvane/PieceFlight.h"

namespace Morvane {

void ParabolicJumpEnd::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* piece = objectToPosition.get();
    if (!other || !piece || &other->gameObject() != piece) return;
    if (PieceFlight* jump = piece->GetComponent<PieceFlight>())
        if (jump->IsRunningJump(jumpId)) jump->FinishJumping();
    engine::Destroy(&gameObject());
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::ParabolicJumpEnd);
