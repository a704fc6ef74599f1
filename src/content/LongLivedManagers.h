#pragma once

namespace engine {
class Engine;
}

namespace content {

// The long-lived managers the game's first scene creates (game manager, persistence, analytics,
// sound, monetization), made here when a game scene is opened directly; the ones already alive
// are kept.
void EnsureLongLivedManagers(engine::Engine& engine);

// The long-lived services of the audio / analytics side, created once per run (a scene opened
// directly calls this too): persistence, the analytics wrapper, the clip catalogue and the sound
// manager.
void EnsureAudioAnalyticsServices(engine::Engine& e);

}  // namespace content
