/*
 * Notes the cell above the icon, then moves the icon under the board, which replaces that parent.
 */
#include "game/grid_related/locked_grid/PermanentLockedGridHandler.h"

#include "engine/core/Component.h"
#include "game/grid_related/locked_grid/LockIcon.h"

void PermanentLockedGridHandler::OnEnable() {
    if (engine::GameObject* cell = lock_icon::CellOf(gameObject())) ToBeEffectedGrid = cell;
    lock_icon::MoveUnderMainGrid(gameObject());
}

ENGINE_FIELD_CODE(PermanentLockedGridHandler);
