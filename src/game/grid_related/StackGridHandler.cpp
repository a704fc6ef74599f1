#include "game/grid_related/StackGridHandler.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"
#include "morvane/ScaleDownAndDestroy.h"

StackGridHandler::StackGridHandler() {
    RegisterMethod("OnEnableDelay", [this] { OnEnableDelay(); });
}

void StackGridHandler::OnEnable() {
    Invoke("OnEnableDelay", kDelay);
}

void StackGridHandler::OnEnableDelay() {
    // Hammered during its delay: the holder shrinks away with its pieces; handing them over now
    // would leave them on the cell at the shrunken size.
    if (GetComponent<Morvane::ScaleDownAndDestroy>()) return;
    engine::Transform& self = transform();
    engine::Transform* cell = self.parent();
    TheParent = cell;
    const int n = self.childCount();
    for (int k = 0; k < n / 2; ++k) {
        engine::Transform* a = self.GetChild(k);
        engine::Transform* b = self.GetChild(n - 1 - k);
        const engine::Vector3 pa = a->position();
        a->SetPosition(b->position());
        b->SetPosition(pa);
    }
    for (int k = n - 1; k >= 0; --k) {
        engine::Transform* piece = self.GetChild(k);
        piece->SetParent(cell, true);
        piece->SetLocalRotation(engine::Quaternion::identity);
    }
    // Off the cell before the frame ends, so the cell holds its pieces only.
    self.SetParent(nullptr, true);
    engine::Destroy(gameObject());
}

ENGINE_FIELD_CODE(StackGridHandler);
