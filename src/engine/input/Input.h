#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputState;

// Static reads of the current engine's input state, the way game code asks for it. With no
// engine or no input system installed everything reads as idle.
class Input {
  public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left; z is always 0.
    static Vector3 mousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();

    static const InputState& state();
};

}  // namespace engine
