#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

// Result of asking a provider what lies under a screen point.
struct PointerPick {
    GameObject* object = nullptr;  // receives the events; may stay null to block what lies below
    Vector3 worldPosition;
    bool hasWorldPosition = false;
};

// Something that can take a screen point before the world does: the UI layer registers one with
// InputSystem::AddTargetProvider at a lower order than the world picker, so a button over the
// board gets the tap and the board does not.
class PointerTargetProvider {
  public:
    virtual ~PointerTargetProvider() = default;
    // `screen` in pixels, origin bottom-left. Return true to claim the point (filling `out`);
    // false lets the next provider try.
    virtual bool ClaimPointer(Vector2 screen, PointerPick& out) = 0;
};

}  // namespace engine
