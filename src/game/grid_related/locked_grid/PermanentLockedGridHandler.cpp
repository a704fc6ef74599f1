#include "game/grid_related/locked_grid/PermanentLockedGridHandler.h"

#include "engine/core/Component.h"
#include "game/grid_related/locked_grid/LockIcon.h"

void PermanentLockedGridHandler::OnEnable() {
    lock_icon::MoveUnderMainGrid(gameObject());
}

ENGINE_FIELD_CODE(PermanentLockedGridHandler);
