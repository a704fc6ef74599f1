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

// The long-lived services of the audio / analytics side, created once per run (a scene opened
// directly calls this too): persistence, the analytics wrapper, the clip catalogue and the sound
// manager.
void EnsureAudioAnalyticsServices(engine::Engine& e);

}  // namespace content
