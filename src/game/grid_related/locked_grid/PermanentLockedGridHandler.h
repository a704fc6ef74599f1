#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The icon of a cell locked for the whole level. It does not turn.
class PermanentLockedGridHandler : public engine::ComponentT<PermanentLockedGridHandler> {
  public:
    engine::Ref<engine::GameObject> ToBeEffectedGrid;

    void OnEnable() override;

    ENGINE_FIELDS(ToBeEffectedGrid)
};
