#pragma once

namespace engine {
class SceneManager;
}

namespace content {

// Registers every scene of the game (by name) with an engine's scene manager; `play`, `sim` and
// `shot` call it on their fresh engine. The table is in SceneCatalog.cpp, one row per scene.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace content
