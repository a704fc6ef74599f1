#pragma once

namespace engine {
class Engine;
class SceneManager;
}  // namespace engine

namespace content {

inline constexpr const char* kStartLoadingScene = "StartLoading";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLoadingScene = "Loading";

void BuildStartLoading(engine::Engine& e);
void BuildMainMenu(engine::Engine& e);
void BuildLoading(engine::Engine& e);
// The no-internet overlay's template, handed to the game manager's network check.
void EnsureScreenTemplates(engine::Engine& e);
void RegisterScreenScenes(engine::SceneManager& scenes);

}  // namespace content
