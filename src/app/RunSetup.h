#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ServiceSettings.h"

namespace content {
struct Replay;
}

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine

namespace app {

// What the verbs that start a run share on their command line (play and sim take all of it,
// shot a part; app/RunOptionsCli.h reads it).
struct RunOptions {
    std::string scene;                  // empty: the verb's own first scene
    std::optional<int> level;           // level index (0 = the first); none: the saved profile's
    std::optional<std::uint32_t> seed;  // none: seeded from the clock
    std::string dataDir;                // empty: see RunKind::temporaryDataDir
    std::string boardPath;              // board laid on the level first built (content/BoardFile.h)
    std::string levelRecordPath;        // replaces the catalogue's entry played (content/LevelRecord.h)
    // A recorded attempt to play back (content/Replay.h, docs/replays.md). It sets the scene,
    // the level and the player's input; the run saves nothing (a fresh temporary folder), shows
    // no ads and sends no analytics.
    std::string replayPath;
    // The same as a share link's value (`#replay=<value>`, content/ReplayLink.h): the browser
    // page hands it over so; never a path.
    std::string replayLink;
    bool replaying() const { return !replayPath.empty() || !replayLink.empty(); }
    // The device the run pretends to be (sdk/DeviceOptions.h).
    std::string platform = "other";  // --platform android|ios|other
    std::string network = "auto";    // --offline, --network online|offline|flaky|auto
    sdk::ServiceSettings services;   // --ads, --consent-region (app/ServiceOptions.h)
};

// How a verb's runs differ before their loop starts.
struct RunKind {
    // Without --data-dir: a fresh temporary folder, removed at the end (sim, shot); otherwise
    // the player's own folder (engine/storage/DataDir.h).
    bool temporaryDataDir = false;
    bool headless = false;  // no window, fixed time step (sim)
    // Without --seed: this seed (shot: the same picture every time), else the clock.
    std::optional<std::uint32_t> defaultSeed;
    int screenWidth = 1080, screenHeight = 1920;
};

// One run's set-up, the same for every verb, in the order the game needs it. The constructor
// reads the fixtures (--board, --level-record) and prepares the data folder: what the command
// line can get wrong, before a window opens. Start() installs the preference store, seeds the
// run, fills the launch options, sets up the device and services the run pretends, and makes
// the engine with every scene registered. LoadScene opens the first scene. The verbs differ only
// in the subsystems they add to engine() and in the loop they start. Bad input throws SimError
// with one line naming the option; the destructor undoes what the set-up installed.
class RunSetup {
  public:
    RunSetup(RunOptions options, RunKind kind);
    void Start();
    ~RunSetup();
    RunSetup(const RunSetup&) = delete;
    RunSetup& operator=(const RunSetup&) = delete;

    engine::Engine& engine() { return *engine_; }
    bool hasEngine() const { return engine_ != nullptr; }
    engine::PreferenceStore& prefs() { return *prefs_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::uint32_t seed() const { return seed_; }
    const RunOptions& options() const { return options_; }
    bool HasScene(const std::string& name) const;
    // The replay the run plays back (--replay, --replay-link), or null.
    const content::Replay* replay() const { return replay_.get(); }

    // Loads `name` now. The fixtures are for the first level built: a run that starts before the
    // level (the consent step, the menu) keeps them for its first level, which takes them.
    // Throws SimError for a scene nobody registered; false when the scene's set-up failed.
    bool LoadScene(const std::string& name);

    // Drops the engine now (before the verb's devices it used go); the rest goes with the set-up.
    void DropEngine();

  private:
    void TearDown();

    RunOptions options_;
    RunKind kind_;
    std::filesystem::path dataDir_;
    bool removeDataDir_ = false;
    std::uint32_t seed_ = 0;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<const content::Replay> replay_;
};

// Reads the replay that `options` name (--replay FILE or --replay-link VALUE), or null when they
// name none. Throws SimError with one line: "--replay: replay FILE: damaged replay: ...",
// "--replay-link: damaged replay link: ...", "--replay-link: this replay was recorded by another
// build ...".
std::shared_ptr<const content::Replay> ReadReplayOption(const RunOptions& options);

}  // namespace app
