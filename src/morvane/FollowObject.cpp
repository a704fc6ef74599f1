/*
 * Emits the field code for FollowObject, whose behaviour is inline in the header.
 */
#include "morvane/FollowObject.h"

#include "engine/core/Component.h"

ENGINE_FIELD_CODE(Morvane::FollowObject);
