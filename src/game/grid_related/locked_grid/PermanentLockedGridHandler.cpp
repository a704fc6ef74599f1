/*
 * Moves a permanent lock's icon out of its cell when enabled.
 */
#include "game/grid_related/locked_grid/PermanentLockedGridHandler.h"

#include "game/grid_related/locked_grid/LockIcon.h"

void PermanentLockedGridHandler::OnEnable() {
    lock_icon::MoveUnderMainGrid(gameObject());
}
