#pragma once

namespace engine {
class SceneManager;
}

namespace content {

// Registers every scene the program can load by name (play, sim, shot all use this list).
void RegisterAllScenes(engine::SceneManager& scenes);

}  // namespace content
