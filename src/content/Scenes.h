#pragma once

namespace engine {
class SceneManager;
}

namespace content {

// Registers every scene the program can load by name (play, sim, shot all use this list).
void RegisterAllScenes(engine::SceneManager& scenes);
// Registers the script actions the content layers add to `hexpile sim` (docs/sim.md).
void RegisterSimActions();

}  // namespace content
