#pragma once

namespace engine {

// A part of the engine that runs at fixed points of the frame (physics triggers, input, pointer
// dispatch, tweens, rendering). Hooks run in the order the subsystems were added.
struct Subsystem {
    virtual ~Subsystem() = default;
    virtual void OnInput() {}          // step 2, first: platform events -> input state
    virtual void OnTriggers() {}       // step 2: trigger overlaps -> OnTriggerEnter
    virtual void OnPointerEvents() {}  // step 3
    virtual void OnTweens() {}         // step 7
    virtual void OnRender() {}         // step 9
};

}  // namespace engine
