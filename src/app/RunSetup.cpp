/*
 * Sets up the state one run of the game needs and takes it down again. The constructor settles the
 * options, leaves a level record or board pending for the level to take, and picks the data
 * folder. Start then opens the preferences, seeds the random generator, fills the launch, device
 * and service settings and creates the engine, after which LoadScene can open a scene. HasScene
 * and LoadScene use the engine, so they need Start first. Much of this state is shared by the
 * whole process, so runs must follow one another, each torn down before the next is set up.
 */
#include "app/RunSetup.h"

#include <chrono>
#include <random>
#include <system_error>

#include "app/SimError.h"
#include "content/BoardFile.h"
#include "content/LevelRecord.h"
#include "content/Replay.h"
#include "content/ReplayCapture.h"
#include "content/ReplayLink.h"
#include "content/Scenes.h"
#include "content/ServicesDump.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "sdk/DeviceOptions.h"
#include "sdk/ServiceRun.h"

namespace app {

namespace {

std::filesystem::path MakeTempDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path dir = base / ("hexpile-sim-" + std::to_string(rd()));
        // create_directory returns false for a folder that already exists, so a folder left by
        // another run is not taken over; the loop tries a new random name instead, up to 100
        // times.
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    throw SimError("cannot create a temporary data folder in " + base.string());
}

// The scenes before the level: a run that starts there hands its fixtures to its first level.
bool BeforeTheLevel(const std::string& scene) {
    return scene == "Consent" || scene == "StartLoading" || scene == "MainMenu" || scene == "Loading";
}

}  // namespace

// Null when neither option is set; a file path is looked at before a link. Errors from content are
// rethrown as SimError with the option's name in front, so the user sees which argument was at
// fault.
std::shared_ptr<const content::Replay> ReadReplayOption(const RunOptions& options) {
    if (!options.replayPath.empty()) {
        try {
            return std::make_shared<const content::Replay>(content::LoadReplay(options.replayPath));
        } catch (const content::ReplayError& e) {
            throw SimError(std::string("--replay: ") + e.what());
        }
    }
    if (!options.replayLink.empty()) {
        // The link unpacked is a replay file's text, read by the very checks a file gets.
        try {
            return std::make_shared<const content::Replay>(
                content::ParseReplay(content::DecodeReplayLink(options.replayLink)));
        } catch (const content::ReplayLinkError& e) {
            // Unpacking the link and parsing the text inside it fail with different types, but
            // both are reported under the same option.
            throw SimError(std::string("--replay-link: ") + e.what());
        } catch (const content::ReplayError& e) {
            throw SimError(std::string("--replay-link: ") + e.what());
        }
    }
    return nullptr;
}

RunSetup::RunSetup(RunOptions options, RunKind kind) : options_(std::move(options)), kind_(kind) {
    try {
        if (options_.replaying()) {
            replay_ = ReadReplayOption(options_);
            // The attempt's own level; no ads, always online, and never the player's folder.
            options_.scene = "GamePlay";
            options_.level.reset();
            options_.levelRecordPath.clear();
            options_.boardPath.clear();
            options_.dataDir.clear();
            options_.services.ads = sdk::AdsMode::None;
            options_.network = "online";
            // Together with the dataDir cleared above, this leads to the temporary folder below,
            // whatever kind the caller passed.
            kind_.temporaryDataDir = true;
        }
        // Both fixture files are read before the data folder is chosen, so a bad file ends the run
        // before a temporary folder is made.
        if (!options_.levelRecordPath.empty()) {
            try {
                content::SetPendingLevelRecord(content::LoadLevelRecord(options_.levelRecordPath));
            } catch (const content::LevelRecordError& e) {
                throw SimError(std::string("--level-record: ") + e.what());
            }
        }
        if (!options_.boardPath.empty()) {
            try {
                content::SetPendingBoard(content::LoadBoardFile(options_.boardPath));
            } catch (const content::BoardFileError& e) {
                throw SimError(std::string("--board: ") + e.what());
            }
        }
        if (options_.dataDir.empty() && kind_.temporaryDataDir) {
            dataDir_ = MakeTempDir();
            // Marks the folder as this run's own to delete. A folder from DataDir::Prepare is
            // never marked, so TearDown leaves it alone.
            removeDataDir_ = true;
        } else {
            std::string error;
            dataDir_ = engine::DataDir::Prepare(options_.dataDir, &error);
            if (dataDir_.empty()) throw SimError("--data-dir: cannot use the data folder: " + error);
        }
    } catch (...) {
        TearDown();  // no destructor runs for a half-built set-up
        throw;
    }
}

void RunSetup::Start() {
    // The store first: the scene's start-up reads it.
    prefs_ =
        std::make_unique<engine::PreferenceStore>(engine::DataDir::PrefsFile(dataDir_), /*lockFolder=*/true);
    // PlayerPrefs gets a plain pointer while prefs_ keeps ownership, so TearDown clears it before
    // the store is destroyed.
    engine::PlayerPrefs::Use(prefs_.get());

    // The --seed value wins, then the kind's default, then the low 32 bits of the clock: a count
    // of 0x100000005 gives seed 5. The result is kept in seed_ and passed to the launch, device
    // and service settings, so they share one number.
    seed_ = options_.seed ? *options_.seed
            : kind_.defaultSeed
                ? *kind_.defaultSeed
                : static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() &
                                             0xffffffffu);
    engine::Random::InitState(seed_);

    auto& launch = engine::LaunchOptions::Current();
    // A fresh value first, so nothing set by an earlier run in this process carries over.
    launch = engine::LaunchOptions{};
    launch.level = options_.level;
    launch.scene = options_.scene;
    launch.dataDir = dataDir_.string();
    launch.seed = seed_;
    launch.headless = kind_.headless;
    launch.screenWidth = kind_.screenWidth;
    launch.screenHeight = kind_.screenHeight;
    launch.dataDirHeldElsewhere = prefs_->folderHeldElsewhere();

    // The device the run pretends to be, and the stand-ins' state for this run.
    auto& device = sdk::DeviceOptions::Current();
    device = sdk::DeviceOptions{};
    sdk::ServiceSettings::ParsePlatform(options_.platform, sdk::ServiceSettings::Current().platform);
    sdk::DeviceOptions::ParseNetwork(options_.network, device.network);
    device.seed = seed_;
    content::ResetAudioAnalyticsServices();
    // The ad network and consent form of this run (the platform was set just above).
    sdk::ServiceSettings& services = sdk::ServiceSettings::Current();
    services.ads = options_.services.ads;
    services.consentRegion = options_.services.consentRegion;
    services.seed = seed_;
    // Called once the platform, ads, region and seed of this run are in place.
    sdk::BeginServicesRun();

    // The engine comes last, so the store, seed and settings above are ready when it is built and
    // the scenes are registered.
    engine_ = std::make_unique<engine::Engine>();
    content::RegisterAllScenes(engine_->scenes());
}

RunSetup::~RunSetup() {
    TearDown();
}

// Destroys the engine early while the preferences and data folder stay. HasScene and LoadScene
// must not be called afterwards; TearDown can, since resetting an empty pointer does nothing.
void RunSetup::DropEngine() {
    engine_.reset();
}

// Runs from the destructor and from the constructor's catch, so it has to cope with an engine and
// store that were never made. The engine goes before the store is saved, so preferences it writes
// while closing are still kept, and the folder goes last because the store's file lies in it.
void RunSetup::TearDown() {
    // Fixtures no level took do not reach the next run in the process.
    content::EndPlaybackRun();
    content::SetPendingLevelRecord(std::nullopt);
    content::SetPendingBoard(std::nullopt);
    engine_.reset();
    if (prefs_ && prefs_->dirty()) prefs_->Save();
    engine::PlayerPrefs::Use(nullptr);
    prefs_.reset();
    if (removeDataDir_) {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which matters inside a
        // destructor; a folder that cannot be removed is left behind.
        std::filesystem::remove_all(dataDir_, ec);
        removeDataDir_ = false;
    }
}

bool RunSetup::HasScene(const std::string& name) const {
    return engine_->scenes().HasScene(name);
}

bool RunSetup::LoadScene(const std::string& name) {
    if (!HasScene(name)) throw SimError("--scene: unknown scene '" + name + "'");
    // Set before the load, so the playback is already waiting when the scene is built.
    if (replay_) content::SetPendingPlayback(*replay_);
    const bool loaded = engine_->scenes().LoadSceneNow(name);
    // The fixtures are for this run's first build only; later runs in the process start clean.
    if (!BeforeTheLevel(name)) {
        content::SetPendingLevelRecord(std::nullopt);
        content::SetPendingBoard(std::nullopt);
    }
    return loaded;
}

}  // namespace app
