/*
 * Forwards each static query to the InputState of the current InputSystem, looked up anew on every
 * call, so no pointer is cached here and a change of engine shows at the next read.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"

namespace engine {

const InputState& Input::state() {
    if (InputSystem* s = InputSystem::Current()) return s->state();
    // Built once and never fed events, so its buttons and keys stay up and its pointer stays at
    // (0, 0).
    static const InputState idle;
    return idle;
}

bool Input::GetMouseButton(int button) {
    return state().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return state().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return state().GetMouseButtonUp(button);
}
Vector3 Input::mousePosition() {
    const Vector2 p = state().pointerPosition();
    return Vector3(p.x, p.y, 0.0f);
}
bool Input::GetKey(KeyCode key) {
    return state().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return state().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return state().GetKeyUp(key);
}
bool Input::anyKey() {
    return state().anyKey();
}

}  // namespace engine
