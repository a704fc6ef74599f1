#pragma once

namespace engine {
class Engine;
class SceneManager;
}  // namespace engine

namespace content {

inline constexpr const char* kConsentScene = "Consent";

// The game's first scene: the tracking-consent step (ContextScreenManager) with the iOS
// explanatory screen as its template, the stand-in tracking dialog, and the long-lived services
// this step starts (persistence, analytics, sound, monetization with the advertising consent form).
void BuildConsentScene(engine::Engine& e);
void RegisterConsentScene(engine::SceneManager& scenes);

}  // namespace content
