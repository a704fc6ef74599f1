#pragma once

namespace engine {

// Progress of LoadSceneAsync, polled by the caller (e.g. `while (!op->isDone) co_await NextFrame{}`).
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
    bool failed = false;  // the scene was unknown, or a later request replaced this one
};

}  // namespace engine
