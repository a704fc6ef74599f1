#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "content/Replay.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class GamePlayHandler;

// Recording and playing back attempts of the gameplay scene (content/Replay.h). Every attempt
// is recorded; a finished one (won, or lost and left from the fail panel) is written to
// replays/ in the data folder, the newest kKeptReplays kept.
namespace content {

inline constexpr int kKeptReplays = 20;

// The replay the next gameplay scene plays back instead of taking the player's input. Set by
// `sim --replay` and `play --replay`; from then on the run is a playback run: it records
// nothing, shows no ads and sends no analytics.
void SetPendingPlayback(std::optional<Replay> replay);
bool IsPlaybackRun();
// The run is over: the next run in the process records again.
void EndPlaybackRun();
// The replay being played back (null when none).
const Replay* PlaybackReplay();

// Marks the next attempt as a daily challenge of `date` ("YYYY-MM-DD"), kept in its replay; its
// offers are drawn from the engine's generator seeded with `offerSeed` (content/DailyChallenge.h).
void SetNextAttemptDaily(const std::string& date, std::uint32_t offerSeed);
// The date of the daily attempt being built or played, empty for a level of the catalogue.
const std::string& CurrentDailyDate();

// Called by the gameplay scene's builder: first thing (the generator and the clock are captured
// or restored here, before anything draws from them) ...
void BeginGamePlayReplay(engine::Engine& e);
// ... and once the level controller exists (records its input, or applies the replay's player
// fields when the level is set up).
void AttachGamePlayReplay(engine::Engine& e, engine::GameObject& root, GamePlayHandler& gp);

// The outside services (ads, analytics, attribution, the network check) off, and back as they
// were: a playback run and a daily attempt use them.
void SilenceServices();
void RestoreServices();

// Where finished attempts are written, and what was written last (empty before any).
std::string ReplaysFolder();
const std::string& LastWrittenReplay();
// Called with each finished attempt's replay after it is written (the daily challenge and the
// level path keep their records from it).
void SetFinishedAttemptListener(std::function<void(const Replay&)> listener);

// Writes `replay` into `folder` and removes the oldest beyond kKeptReplays; the file's path, or
// empty (with a log line) when it could not be written.
std::string WriteReplayFile(const std::string& folder, const Replay& replay);

}  // namespace content
