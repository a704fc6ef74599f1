#pragma once

namespace engine {

// Where the engine is in its frame (Engine::Step): the steps in their order, Idle between frames.
enum class FramePhase {
    Idle,
    Time,
    Input,
    Pointer,
    Start,
    Update,
    Routines,
    Tweens,
    LateUpdate,
    Render,
    EndOfFrame,
    Destroy,
    SceneChange
};

}  // namespace engine
