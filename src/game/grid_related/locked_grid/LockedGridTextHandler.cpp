/*
 * Holds the field macro for a data-only component, nothing more.
 */
#include "game/grid_related/locked_grid/LockedGridTextHandler.h"

#include "engine/core/Component.h"

ENGINE_FIELD_CODE(LockedGridTextHandler);
