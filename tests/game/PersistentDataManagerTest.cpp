#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/GA.h"
#include "game/GameData.h"
#include "game/PersistentDataManager.h"

namespace fs = std::filesystem;

namespace {

// A fresh prefs file, records and log per test; the manager lives in its own engine.
class PersistentDataManagerTest : public ::testing::Test {
  protected:
    // No engine is created here, because many tests have to plant stored text before the manager
    // starts and reads it.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hexpile-pdm-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        OpenStore();
        engine::Log::ClearLines();
    }
    // The engine has to go while PlayerPrefs still points at an open store, since its teardown
    // saves the records.
    void TearDown() override {
        engine_.reset();
        engine::PlayerPrefs::Use(nullptr);
        store_.reset();
        fs::remove_all(dir);
    }

    void OpenStore() {
        // Detached first, because the assignment below destroys the old store and PlayerPrefs
        // would be left pointing at it.
        engine::PlayerPrefs::Use(nullptr);
        store_ = std::make_unique<engine::PreferenceStore>(dir / "prefs.json");
        engine::PlayerPrefs::Use(store_.get());
    }
    // What a later run would read from disk.
    engine::PreferenceStore OnDisk() const { return engine::PreferenceStore(dir / "prefs.json"); }

    // Starts a "run": a new engine with one manager bound to this test's records, through Start.
    PersistentDataManager* StartRun() {
        // Ends the previous run before the new engine exists, so that its closing save is done and
        // its manager is gone; a manager added beside a living one does not survive.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        auto* go = engine_->CreateGameObject("PersistentDataManager");
        auto* pdm = go->AddComponent<PersistentDataManager>();
        // Both records must be bound before the first Step, because that is when the manager loads
        // into them.
        pdm->GData = &data;
        pdm->GAData = &ga;
        engine_->Step(0.016f);
        return pdm;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine_->Step(dt);
    }
    // Matches only at the start of a line: rfind with position 0 cannot find the prefix any
    // further in.
    static bool Logged(const std::string& prefix) {
        auto lines = engine::Log::Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    fs::path dir;
    // The records are declared before the store and the engine, so they are destroyed after them
    // and the manager's pointers stay valid to the end.
    GameData data;
    GA ga;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(PersistentDataManagerTest, FirstStartShowsFirstRunValuesAndWritesNothing) {
    // Values that differ from a first run, to show that a start without a stored record replaces
    // what is in memory.
    data.TotalCoins = 555;  // whatever the asset held
    data.PlayerLevel = 12;
    StartRun();
    EXPECT_EQ(data.TotalCoins, 10);
    EXPECT_EQ(data.PlayerLevel, 0);
    EXPECT_EQ(data.StackHammerPowerUp, 1);
    EXPECT_EQ(data.GridHammerStacksPowerUp, 1);
    EXPECT_EQ(data.isSound, 1);
    EXPECT_EQ(data.isMusic, 1);
    EXPECT_TRUE(data.isVibrate);
    EXPECT_FALSE(Logged("GameData Loaded From PlayerPrefs"));
    EXPECT_TRUE(Logged("No GameAnalyticsData Found"));
    // Three seconds, well beyond the one second in which a changed record reaches the disk. An
    // unchanged first-run record must not even create the file.
    Frames(30);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("GameData"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
}

TEST_F(PersistentDataManagerTest, FirstStartRunsTheGameManagersHookWhenSet) {
    // Built by hand instead of through StartRun, because the hook has to be set before the first
    // Step.
    engine_ = std::make_unique<engine::Engine>();
    auto* pdm = engine_->CreateGameObject("p")->AddComponent<PersistentDataManager>();
    pdm->GData = &data;
    pdm->GAData = &ga;
    int calls = 0;
    // The hook takes over the job of filling the record, so it has to apply the first-run values
    // itself.
    pdm->onFirstRun = [&] {
        ++calls;
        data.ApplyFirstRunValues();
    };
    engine_->Step(0.016f);
    EXPECT_EQ(calls, 1);
}

TEST_F(PersistentDataManagerTest, SavedRecordComesBackNextRun) {
    auto* pdm = StartRun();
    data.TotalCoins = 340;
    data.PlayerLevel = 27;
    data.SwapStacksPowerUp = 4;
    data.RemoveAds = true;
    ga.FirstLoading = true;
    engine::Log::ClearLines();
    pdm->SaveGameData();
    pdm->SaveGameAnalyticsData();
    EXPECT_TRUE(Logged("GameData Saved In PlayerPrefs: " + data.ToJson()));
    EXPECT_TRUE(Logged("GameAnalyticsData Saved In PlayerPrefs: " + ga.ToJson()));
    // The manager keeps the text of its last save.
    EXPECT_EQ(pdm->gameDataString, data.ToJson());
    // An explicit save reaches the disk at once.
    EXPECT_EQ(OnDisk().GetString("GameData"), data.ToJson());

    const std::string saved = data.ToJson();
    // The order matters: the closing save writes whatever data holds, so resetting the record
    // before the engine would replace the saved progress with first-run values.
    engine_.reset();  // the run ends (and saves again on the way out)
    data.ApplyFirstRunValues();
    ga = GA{};
    engine::Log::ClearLines();
    // A fresh store proves that the values come from the file and not from memory left by the
    // first run.
    OpenStore();
    StartRun();
    EXPECT_EQ(data.ToJson(), saved);
    EXPECT_TRUE(ga.FirstLoading);
    EXPECT_TRUE(Logged("GameData Loaded From PlayerPrefs"));
    EXPECT_TRUE(Logged("GameAnalyticsData Loaded From PlayerPrefs"));
}

TEST_F(PersistentDataManagerTest, StoredRecordWithUnknownAndMissingMembersLoads) {
    // Once a record exists, first-run values no longer fill the gaps: a start with nothing stored
    // gives isSound 1 and one hammer, while a stored record without them gives 0 for both.
    engine::PlayerPrefs::SetString("GameData",
                                   R"({"PlayerLevel":6,"TotalCoins":42.0,"Hats":3,"isVibrate":true})");
    StartRun();
    EXPECT_EQ(data.PlayerLevel, 6);
    EXPECT_EQ(data.TotalCoins, 42);
    EXPECT_TRUE(data.isVibrate);
    EXPECT_FALSE(data.RemoveAds);
    EXPECT_EQ(data.isSound, 0);  // absent members arrive as 0, as they always have
    EXPECT_EQ(data.StackHammerPowerUp, 0);
}

TEST_F(PersistentDataManagerTest, CoinSaveCarriesEarlierUnsavedChanges) {
    auto* pdm = StartRun();
    // Changed directly, without a save of their own. A save writes the whole record, so the one
    // made for the coins must carry these along.
    data.StackHammerPowerUp = 5;
    data.isMusic = 0.5f;
    data.TotalCoins = 60;
    pdm->SaveGameData();
    GameData back;
    ASSERT_TRUE(GameData::FromJson(OnDisk().GetString("GameData"), back));
    EXPECT_EQ(back.StackHammerPowerUp, 5);
    EXPECT_EQ(back.isMusic, 0.5f);
    EXPECT_EQ(back.TotalCoins, 60);
}

// Grants without a coin change (spin wheel, daily reward, rewarded video) must survive the
// player closing or leaving the game.
TEST_F(PersistentDataManagerTest, GrantsWithoutACoinChangeAreKept) {
    StartRun();
    // At this scale twelve frames of 0.1 s add up to about 0.000012 s of game time, so the write
    // within a second has to be timed by unscaled time.
    engine::Time::SetTimeScale(0.00001f);  // e.g. under the level-complete panel
    data.GridHammerStacksPowerUp = 3;      // e.g. the daily reward
    // A single frame is enough for the manager to notice the change and put it in the store; no
    // save is requested.
    Frames(1);
    // In the store by the end of the frame, so a flush on focus loss carries it...
    GameData inStore;
    ASSERT_TRUE(GameData::FromJson(engine::PlayerPrefs::GetString("GameData"), inStore));
    EXPECT_EQ(inStore.GridHammerStacksPowerUp, 3);
    // Dirty means the store holds something the file does not have yet.
    EXPECT_TRUE(store_->dirty());
    // ...and on disk within a second even if nothing else happens.
    Frames(12);
    GameData onDisk;
    ASSERT_TRUE(GameData::FromJson(OnDisk().GetString("GameData"), onDisk));
    EXPECT_EQ(onDisk.GridHammerStacksPowerUp, 3);
    EXPECT_FALSE(store_->dirty());
}

// Every member of either stored form, changed on its own between two frames, reaches the store
// by the end of that frame; a frame without a change writes nothing. The members come from the
// stored text itself, so a field added to the record is covered without naming it here.
TEST_F(PersistentDataManagerTest, EachMemberChangedAloneIsStoredAtTheEndOfItsFrame) {
    StartRun();
    Frames(2);
    // Every number has room one below (coins, volumes at 1) or one above (0).
    auto changed = [](nlohmann::ordered_json doc, const std::string& member) {
        nlohmann::ordered_json& v = doc[member];
        if (v.is_boolean())
            v = !v.get<bool>();
        else if (v.is_number_integer())
            v = v.get<int>() >= 1 ? v.get<int>() - 1 : v.get<int>() + 1;
        else
            v = v.get<double>() >= 1 ? v.get<double>() - 1 : v.get<double>() + 1;
        return doc.dump();
    };
    const nlohmann::ordered_json first = nlohmann::ordered_json::parse(data.ToJson());
    ASSERT_GE(first.size(), 12u);
    for (const auto& [member, value] : first.items()) {
        SCOPED_TRACE(member);
        GameData want;
        ASSERT_TRUE(GameData::FromJson(changed(first, member), want));
        ASSERT_NE(want.ToJson(), first.dump());
        data.CopyDataFrom(want);
        Frames(1);
        EXPECT_EQ(engine::PlayerPrefs::GetString("GameData"), want.ToJson());
        engine::Log::ClearLines();
        Frames(3);
        EXPECT_FALSE(Logged("GameData Saved In PlayerPrefs")) << "frames without a change saved again";
        GameData back;
        ASSERT_TRUE(GameData::FromJson(first.dump(), back));
        data.CopyDataFrom(back);
        Frames(1);  // set back and noticed: the next member's change is its frame's only one
        EXPECT_EQ(engine::PlayerPrefs::GetString("GameData"), data.ToJson());
    }

    const nlohmann::ordered_json firstGA = nlohmann::ordered_json::parse(ga.ToJson());
    ASSERT_GE(firstGA.size(), 6u);
    for (const auto& [member, value] : firstGA.items()) {
        SCOPED_TRACE(member);
        GA want;
        ASSERT_TRUE(GA::FromJson(changed(firstGA, member), want));
        ASSERT_NE(want.ToJson(), firstGA.dump());
        ga = want;
        Frames(1);
        EXPECT_EQ(engine::PlayerPrefs::GetString("GameAnalytics"), want.ToJson());
        ASSERT_TRUE(GA::FromJson(firstGA.dump(), ga));
        Frames(1);
        EXPECT_EQ(engine::PlayerPrefs::GetString("GameAnalytics"), firstGA.dump());
    }
}

// Changes that leave the fields as they were at some earlier frame, or that only the stored
// text tells apart, are saved all the same.
TEST_F(PersistentDataManagerTest, ChangesBackAndSignsOfZeroAreStored) {
    auto* pdm = StartRun();
    Frames(1);
    const float coins = data.TotalCoins;
    // Saved without a frame in between, then set back: the store holds the newer value until
    // the frame notices the old one came back.
    data.TotalCoins = coins + 50;
    pdm->SaveGameData();
    data.TotalCoins = coins;
    Frames(1);
    GameData inStore;
    ASSERT_TRUE(GameData::FromJson(engine::PlayerPrefs::GetString("GameData"), inStore));
    EXPECT_EQ(inStore.TotalCoins, coins);

    // -0 is written as such: a record that turns 0 into -0 is written again.
    ASSERT_EQ(data.TotalScore, 0.0f);
    data.TotalScore = -0.0f;
    Frames(1);
    EXPECT_NE(engine::PlayerPrefs::GetString("GameData").find("\"TotalScore\":-0.0"), std::string::npos)
        << engine::PlayerPrefs::GetString("GameData");

    // Another record put in place of the run's: its values are the ones to keep.
    GameData other;
    other.CopyDataFrom(data);
    other.PlayerLevel = data.PlayerLevel + 7;
    pdm->GData = &other;
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("GameData"), other.ToJson());
    pdm->GData = &data;
}

TEST_F(PersistentDataManagerTest, QuitAndTeardownSaveBothRecords) {
    auto* pdm = StartRun();
    data.SwapStacksPowerUp = 9;
    ga.MainMenu = true;
    engine::Log::ClearLines();
    // Saves both records straight to disk, without waiting for another frame.
    pdm->OnApplicationQuit();
    EXPECT_TRUE(Logged("GameData Saved In PlayerPrefs: "));
    EXPECT_TRUE(Logged("GameAnalyticsData Saved In PlayerPrefs: "));
    EXPECT_NE(OnDisk().GetString("GameData").find("\"SwapStacksPowerUp\":9"), std::string::npos);

    // Ending the run without a quit call still keeps what changed.
    StartRun();
    // No frame runs between this change and the end of the engine, so the teardown save is the
    // only thing that can write it.
    data.RefreshComingStacksPowerUp = 8;
    engine_.reset();
    EXPECT_NE(OnDisk().GetString("GameData").find("\"RefreshComingStacksPowerUp\":8"), std::string::npos);
}

// A damaged record must not be wiped by the first-run values that replace it in memory.
TEST_F(PersistentDataManagerTest, DamagedRecordIsKeptAsideBeforeFirstRunValues) {
    // Cut off in the middle of a member name, so the whole text is unreadable and not just one
    // member.
    const std::string damaged = R"({"TotalCoins":9000.0,"PlayerLevel":812,"StackHammer)";
    engine::PlayerPrefs::SetString("GameData", damaged);
    engine::PlayerPrefs::SetString("GameAnalytics", "{\"FirstLoading\":tru");
    // Written to disk first, so the damaged text is what the file holds when the run starts.
    ASSERT_TRUE(engine::PlayerPrefs::Save());

    auto* pdm = StartRun();
    EXPECT_EQ(data.TotalCoins, 10);  // the game goes on from first-run values
    EXPECT_TRUE(Logged("Stored GameData could not be read; kept it under \"GameData.corrupt-"));
    // Damaged flags are reported as not found, yet their text is also kept aside, as checked
    // below.
    EXPECT_TRUE(Logged("No GameAnalyticsData Found"));

    // The backup key is named in the log line.
    auto kept = [](const engine::PreferenceStore& s, const std::string& prefix) {
        // Finds the key by its quotes: at is the opening quote, and the name runs from the next
        // character up to the closing one. If several lines match, the last wins; without a match
        // the result is empty.
        std::string found;
        for (const auto& l : engine::Log::Lines()) {
            auto at = l.find("\"" + prefix + ".corrupt-");
            if (at != std::string::npos) found = l.substr(at + 1, l.find('"', at + 1) - at - 1);
        }
        return found.empty() ? std::string() : s.GetString(found);
    };
    // Kept on disk at once, before anything could overwrite "GameData".
    EXPECT_EQ(kept(OnDisk(), "GameData"), damaged);
    EXPECT_EQ(kept(OnDisk(), "GameAnalytics"), "{\"FirstLoading\":tru");

    // A normal save now replaces the damaged text under "GameData", and the backup under its own
    // key must not be affected.
    pdm->SaveGameData();
    EXPECT_EQ(kept(OnDisk(), "GameData"), damaged);
    EXPECT_EQ(OnDisk().GetString("GameData"), data.ToJson());
}

TEST_F(PersistentDataManagerTest, WrongTypedMembersLoadFirstRunValuesButTheTextIsKept) {
    const std::string text = R"({"TotalCoins":"5000","PlayerLevel":33})";
    engine::PlayerPrefs::SetString("GameData", text);
    StartRun();
    EXPECT_EQ(data.PlayerLevel, 33);
    EXPECT_EQ(data.TotalCoins, 10);
    const std::string marker = "kept the stored text under \"";
    std::string key;
    for (const auto& l : engine::Log::Lines())
        if (auto at = l.find(marker + "GameData.corrupt-"); at != std::string::npos)
            key = l.substr(at + marker.size(), l.rfind('"') - at - marker.size());
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(OnDisk().GetString(key), text);
}

// Closing the window during start-up quits before the manager's first Start: the first-run
// values in memory must not be written over the stored progress.
TEST_F(PersistentDataManagerTest, QuitBeforeTheFirstStartLeavesTheStoredRecordsAlone) {
    GameData stored;
    stored.PlayerLevel = 57;
    stored.TotalCoins = 500;
    stored.RemoveAds = true;
    GA storedGa;
    storedGa.FirstLoading = storedGa.MainMenu = true;
    engine::PlayerPrefs::SetString("GameData", stored.ToJson());
    engine::PlayerPrefs::SetString("GameAnalytics", storedGa.ToJson());
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // The file is compared as raw bytes, so a change to any key shows, not just one to the
    // records.
    std::ifstream before(dir / "prefs.json", std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());

    // Covers both ways out: a quit call followed by direct saves, and a plain teardown without
    // one.
    for (bool explicitQuit : {true, false}) {
        SCOPED_TRACE(explicitQuit ? "quit call" : "teardown");
        // Memory now holds level 0 and 10 coins; writing that would wipe the stored level 57 and
        // 500 coins.
        data.ApplyFirstRunValues();
        ga = GA{};
        // No Step follows, so the manager never gets to load. Until it has loaded, its save
        // methods must leave the store alone, even when called directly.
        engine_ = std::make_unique<engine::Engine>();
        auto* pdm = engine_->CreateGameObject("PersistentDataManager")->AddComponent<PersistentDataManager>();
        pdm->GData = &data;
        pdm->GAData = &ga;
        if (explicitQuit) {
            pdm->OnApplicationQuit();
            pdm->SaveGameData();
            pdm->SaveGameAnalyticsData();
        }
        engine_.reset();
        std::ifstream after(dir / "prefs.json", std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()),
                  bytes);
    }
    // A normal start afterwards still finds the stored progress.
    StartRun();
    EXPECT_EQ(data.PlayerLevel, 57);
    EXPECT_EQ(data.TotalCoins, 500);
    EXPECT_TRUE(data.RemoveAds);
    EXPECT_TRUE(ga.FirstLoading && ga.MainMenu);
}

// One damaged member costs only that member; the text is kept aside once, not again on every
// start of a run that is killed before it saves.
TEST_F(PersistentDataManagerTest, OneDamagedMemberKeepsTheRestAndIsKeptAsideOnce) {
    const std::string text =
        R"({"TotalCoins":1e39,"PlayerLevel":57,"SwapStacksPowerUp":18446744073709551615,"TotalChestKeys":3,)"
        R"("RemoveAds":true,"isSound":0.5})";
    engine::PlayerPrefs::SetString("GameData", text);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    auto backups = [this] {
        std::vector<std::string> found;
        std::ifstream in(dir / "prefs.json");
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& [key, value] : doc.items())
            if (key.rfind("GameData.corrupt-", 0) == 0) found.push_back(value.get<std::string>());
        return found;
    };
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        OpenStore();
        StartRun();
        EXPECT_EQ(data.PlayerLevel, 57);
        EXPECT_EQ(data.TotalChestKeys, 3);
        EXPECT_TRUE(data.RemoveAds);
        EXPECT_EQ(data.isSound, 0.5f);
        EXPECT_EQ(data.TotalCoins, 10);
        EXPECT_EQ(data.SwapStacksPowerUp, 1);  // the first-run stock, never -1
        engine_.reset();                       // killed or ended: either way the kept text is there once
        EXPECT_EQ(backups(), std::vector<std::string>{text});
    }
}

// A player's prefs.json as the game wrote it, with one number hand-edited beyond double range:
// the JSON reader gives up on such a document, but the profile must not: every other member
// loads, the one that does not fit takes its first-run value, one line names it, and the
// original text is kept aside byte for byte.
TEST_F(PersistentDataManagerTest, ANumberBeyondDoubleRangeCostsOnlyItsMember) {
    const struct {
        const char* member;
        std::string value;
    } cases[] = {{"TotalCoins", "1e400"},
                 {"PlayerLevel", "-1e400"},
                 {"SwapStacksPowerUp", "1" + std::string(400, '0')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        nlohmann::json record = {{"TotalCoins", 500.0},
                                 {"TotalScore", 0.0},
                                 {"TotalChestKeys", 0},
                                 {"PlayerLevel", 7},
                                 {"isSound", 1.0},
                                 {"isMusic", 0.5},
                                 {"isVibrate", false},
                                 {"StackHammerPowerUp", 4},
                                 {"RefreshComingStacksPowerUp", 5},
                                 {"SwapStacksPowerUp", 6},
                                 {"GridHammerStacksPowerUp", 2},
                                 {"RemoveAds", true}};
        std::string text = record.dump();
        const std::string plain = "\"" + std::string(c.member) + "\":" + record[c.member].dump();
        text.replace(text.find(plain), plain.size(), "\"" + std::string(c.member) + "\":" + c.value);
        engine_.reset();
        engine::PlayerPrefs::Use(nullptr);
        store_.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << nlohmann::json({{"GameData", text}}).dump();
        OpenStore();
        engine::Log::ClearLines();
        data = GameData{};
        StartRun();
        const GameData first;
        auto expect = [&](const char* name, double stored, double firstRun) {
            EXPECT_EQ(nlohmann::json::parse(data.ToJson())[name].get<double>(),
                      std::string(name) == c.member ? firstRun : stored)
                << name;
        };
        expect("TotalCoins", 500, first.TotalCoins);
        expect("PlayerLevel", 7, first.PlayerLevel);
        expect("isMusic", 0.5, first.isMusic);
        expect("StackHammerPowerUp", 4, first.StackHammerPowerUp);
        expect("RefreshComingStacksPowerUp", 5, first.RefreshComingStacksPowerUp);
        expect("SwapStacksPowerUp", 6, first.SwapStacksPowerUp);
        expect("GridHammerStacksPowerUp", 2, first.GridHammerStacksPowerUp);
        EXPECT_FALSE(data.isVibrate);
        EXPECT_TRUE(data.RemoveAds);
        int lines = 0;
        for (const auto& l : engine::Log::Lines())
            if (l.rfind("GameData: every other member loaded; " + std::string(c.member) + " did not fit",
                        0) == 0)
                ++lines;
        EXPECT_EQ(lines, 1);
        std::vector<std::string> kept;
        const nlohmann::json doc = nlohmann::json::parse(std::ifstream(dir / "prefs.json"));
        for (const auto& [key, value] : doc.items())
            if (key.rfind("GameData.corrupt-", 0) == 0) kept.push_back(value.get<std::string>());
        EXPECT_EQ(kept, std::vector<std::string>{text});
    }
}

TEST_F(PersistentDataManagerTest, StoredValuesOutOfRangeAreBroughtIntoRange) {
    engine::PlayerPrefs::SetString(
        "GameData",
        R"({"PlayerLevel":-40,"TotalCoins":-5.0,"isSound":1.5,"isMusic":-0.25,"StackHammerPowerUp":-2,)"
        R"("TotalChestKeys":-1,"GridHammerStacksPowerUp":2})");
    StartRun();
    EXPECT_EQ(data.PlayerLevel, 0);
    EXPECT_EQ(data.TotalCoins, 0);
    EXPECT_EQ(data.isSound, 1);
    EXPECT_EQ(data.isMusic, 0);
    EXPECT_EQ(data.StackHammerPowerUp, 0);
    EXPECT_EQ(data.TotalChestKeys, 0);
    EXPECT_EQ(data.GridHammerStacksPowerUp, 2);
    EXPECT_TRUE(Logged(
        "GameData: every other member loaded; TotalCoins, TotalChestKeys, PlayerLevel, isSound, isMusic, "
        "StackHammerPowerUp did not fit (first-run value) or was out of range (brought into range)"));
}

TEST_F(PersistentDataManagerTest, ARecordStoredAsANumberIsDamageNotAFirstRun) {
    // The key exists but holds a number instead of text. Taken for a missing record, it would be
    // overwritten without a backup.
    engine::PlayerPrefs::SetInt("GameData", 57);
    StartRun();
    EXPECT_TRUE(Logged("Stored GameData could not be read; kept it under \"GameData.corrupt-"));
}

TEST_F(PersistentDataManagerTest, SecondManagerNeitherReplacesTheFirstNorSurvives) {
    auto* first = StartRun();
    // Bound to the same records as the first, so a second manager that stayed alive would load and
    // save them as well.
    auto* second = engine_->CreateGameObject("again")->AddComponent<PersistentDataManager>();
    second->GData = &data;
    second->GAData = &ga;
    // One frame is enough for the extra manager to remove itself.
    Frames(1);
    EXPECT_EQ(PersistentDataManager::instance.get(), first);
    EXPECT_EQ(engine_->FindObjectsOfType<PersistentDataManager>().size(), 1u);
}

}  // namespace
