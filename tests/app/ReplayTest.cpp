// Recorded attempts of the gameplay scene: one run records (through the real input path), a
// second run plays the replay back headless and must reach the same board and score; damaged
// replays and replays of another build are refused with one clear message.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TestTemp.h"
#include "app/AttemptPlayer.h"
#include "app/SimError.h"
#include "app/SimRunner.h"
#include "content/Replay.h"
#include "content/ReplayCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/GameData.h"
#include "game/GamePlayHandler.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
#include "morvane/Draggable.h"
#include "morvane/RenderAccess.h"
#include "morvane/SpawnerOfStackContainer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A replay's text edited as JSON, with its checksum (64-bit FNV-1a of the rest) made anew, as a
// careful forger or another writer would.
std::string Resealed(const std::string& text, const std::function<void(json&)>& change) {
    json doc = json::parse(text);
    doc.erase("check");
    change(doc);
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : doc.dump()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    doc["check"] = hex;
    return doc.dump();
}

// Runs the level from `record`, plays it to its end (leaving a lost one from the fail panel's
// Home button) and returns the board and score the game reached, with the replay file it kept.
struct Recorded {
    json board;
    int score = 0;
    bool won = false;
    std::string file;
};

// `first`, when given, plays the attempt's opening (after the scene is up, before the plain player).
Recorded RecordAttempt(const fs::path& dataDir, const std::string& levelRecord, std::uint32_t seed,
                       bool touch = false, const std::function<void(app::SimRunner&)>& first = {}) {
    Write(dataDir / "level.json", levelRecord);
    app::SimOptions o;
    o.scene = "GamePlay";
    o.level = 20;
    o.seed = seed;
    o.dataDir = dataDir.string();
    o.levelRecordPath = (dataDir / "level.json").string();
    o.screenWidth = 720;
    o.screenHeight = 1280;
    app::SimRunner sim(o);
    if (first) first(sim);
    PlayUntilEnd(sim, 200, touch);
    Recorded r;
    EXPECT_TRUE(Gp() && !Playing()) << "the attempt did not end";
    r.board = sim.DumpSection("board");
    r.score = Gp() ? Gp()->TotalPiecesDestroyed : -1;
    r.won = Gp() && Gp()->state() == GamePlayHandler::LevelState::Won;
    if (!r.won) {
        sim.Click(app::SimTarget::Path("HUD/FailPanel/Card/HomeBtn"));
        sim.Run(3);
    }
    r.file = content::LastWrittenReplay();
    return r;
}

json ReplayBoard(const fs::path& replay, const fs::path& dataDir, int* score) {
    app::SimOptions o;
    o.replayPath = replay.string();
    o.dataDir = dataDir.string();
    app::SimRunner sim(o);
    sim.RunToEnd();
    *score = Gp() ? Gp()->TotalPiecesDestroyed : -1;
    // The headless check agrees, and would see another end: a different score, another cell.
    EXPECT_NE(sim.replay(), nullptr);
    if (const content::Replay* r = sim.replay()) {
        EXPECT_EQ(content::ReplayDifference(*r), "");
        content::Replay other = *r;
        other.score += 1;
        EXPECT_NE(content::ReplayDifference(other).find("score"), std::string::npos);
        other = *r;
        other.board[5] += " Red";
        EXPECT_NE(content::ReplayDifference(other).find("cell 5"), std::string::npos);
        other = *r;
        other.won = !other.won;
        EXPECT_NE(content::ReplayDifference(other), "");
    }
    return sim.DumpSection("board");
}

const char* const kShortLevel =
    R"({"WhichGrid": 0, "GridNumbersToLock": [22, 31, 18, 23, 32, 12], "GridNumbersForRewardedGrid": [22, 31, 18],
        "GridNumbersForLockedGrid": [23, 32, 12], "GridNumbersForStacks": [0, 4, 9],
        "GridNumbersForPermanentLockedGrid": [], "ScoreToWin": 20})";
const char* const kLongLevel =
    R"({"WhichGrid": 3, "GridNumbersToLock": [26, 35, 9, 28, 19, 15], "GridNumbersForRewardedGrid": [26, 35, 9],
        "GridNumbersForLockedGrid": [28, 19, 15], "GridNumbersForStacks": [1, 8, 12],
        "GridNumbersForPermanentLockedGrid": [16, 17], "ScoreToWin": 100000})";

class ReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = TestTempPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    const fs::path& dir() const { return root_; }
    fs::path root_;
};

// A won and a lost attempt each replay to the board and score the game reached; the replay
// run uses a data folder with other player data, and leaves its prefs.json as it was. A phone's
// attempt is played with a finger, whose carried stack rides above it: it replays as a finger's.
TEST_F(ReplayTest, RecordedAttemptsReplayToTheSameBoardAndScore) {
    struct Case {
        const char* name;
        const char* record;
        std::uint32_t seed;
        bool won;
        bool touch;
    };
    for (const Case& c : {Case{"won", kShortLevel, 7, true, false}, Case{"lost", kLongLevel, 3, false, false},
                          Case{"won by touch", kShortLevel, 7, true, true}}) {
        SCOPED_TRACE(c.name);
        const fs::path rec = dir() / (std::string(c.name) + "-rec");
        const fs::path play = dir() / (std::string(c.name) + "-play");
        fs::create_directories(rec);
        fs::create_directories(play);
        const Recorded r = RecordAttempt(rec, c.record, c.seed, c.touch);
        ASSERT_EQ(r.won, c.won);
        ASSERT_FALSE(r.file.empty()) << "no replay kept";
        ASSERT_TRUE(fs::path(r.file).parent_path() == rec / "replays");
        const content::Replay replay = content::LoadReplay(r.file);
        EXPECT_EQ(replay.won, c.won);
        EXPECT_EQ(replay.score, r.score);
        EXPECT_GT(replay.moves, 0);

        // Another player's data in the replay's folder: it must not matter, nor change.
        const std::string prefs =
            R"({"GameData": "{\"TotalCoins\": 999, \"PlayerLevel\": 3, \"StackHammerPowerUp\": 0}"})";
        Write(play / "prefs.json", prefs);
        int score = -1;
        const json board = ReplayBoard(r.file, play, &score);
        EXPECT_EQ(score, r.score);
        EXPECT_EQ(board, r.board);
        EXPECT_EQ(Read(play / "prefs.json"), prefs) << "a replay saved player data";
        EXPECT_FALSE(fs::exists(play / "replays")) << "a replay recorded itself";
        EXPECT_FALSE(fs::exists(play / "analytics.jsonl") && !Read(play / "analytics.jsonl").empty())
            << "a replay sent analytics";
    }
}

// The safe area's insets as the layout has them (left, top, right, bottom).
std::vector<float> InsetsNow() {
    const engine::Canvas::Insets s = engine::Canvas::safeArea();
    return {s.left, s.top, s.right, s.bottom};
}

// A phone's notch and home bar move the HUD's controls and the board's framing. An attempt
// recorded with them, whose first tap is on a control they moved (the Refresh power-up, which
// deals new offers), replays as recorded: with the recorded insets, not the playing device's
// (none here, or a device of other insets), which are back once the playback run is over.
TEST_F(ReplayTest, AnAttemptReplaysWithTheInsetsItWasRecordedWith) {
    const engine::Canvas::Insets notchAndBar{0, 132, 0, 102};
    struct Case {
        const char* name;
        engine::Canvas::Insets player;  // the insets of the device that plays the replay
    };
    for (const Case& c : {Case{"a device without insets", {}}, Case{"another phone", {44, 0, 44, 63}}}) {
        SCOPED_TRACE(c.name);
        const fs::path rec = dir() / (std::string(c.name) + "-rec");
        const fs::path play = dir() / (std::string(c.name) + "-play");
        fs::create_directories(rec);
        fs::create_directories(play);
        engine::Canvas::SetSafeArea(notchAndBar);
        int refreshLeft = -1;
        const Recorded r = RecordAttempt(rec, kShortLevel, 7, false, [&](app::SimRunner& sim) {
            sim.Run(90);
            Settle(sim);
            sim.Click(app::SimTarget::Path("HUD/MainPanel/Refresh"));
            sim.Run(60);
            Settle(sim);
            refreshLeft = Gp() && Gp()->GData ? Gp()->GData->RefreshComingStacksPowerUp : -1;
        });
        ASSERT_EQ(refreshLeft, 0) << "the recorded tap did not use the Refresh power-up";
        ASSERT_FALSE(r.file.empty()) << "no replay kept";
        const content::Replay replay = content::LoadReplay(r.file);
        EXPECT_EQ(std::vector<float>(std::begin(replay.safeArea), std::end(replay.safeArea)),
                  (std::vector<float>{0, 132, 0, 102}));

        engine::Canvas::SetSafeArea(c.player);
        const std::vector<float> device = InsetsNow();
        int score = -1;
        {
            app::SimOptions o;
            o.replayPath = r.file;
            o.dataDir = play.string();
            app::SimRunner sim(o);
            sim.RunToEnd();
            score = Gp() ? Gp()->TotalPiecesDestroyed : -1;
            EXPECT_EQ(Gp() && Gp()->GData ? Gp()->GData->RefreshComingStacksPowerUp : -1, 0)
                << "the replayed tap missed the Refresh power-up";
            EXPECT_EQ(sim.DumpSection("board"), r.board);
            ASSERT_NE(sim.replay(), nullptr);
            EXPECT_EQ(content::ReplayDifference(*sim.replay()), "");
        }
        EXPECT_EQ(score, r.score);
        EXPECT_EQ(InsetsNow(), device) << "the playback left its insets behind";
    }
    engine::Canvas::SetSafeArea({});
}

// The insets changing during an attempt (a phone turned round, even if turned back) move the
// points taken since: such an attempt is not kept, as one whose window changed size is not.
TEST_F(ReplayTest, AnAttemptDuringWhichTheInsetsChangedIsNotKept) {
    const engine::Canvas::Insets upright{0, 132, 0, 102}, turned{132, 0, 102, 63};
    for (const bool turnedBack : {false, true}) {
        SCOPED_TRACE(turnedBack ? "turned and back" : "turned");
        const fs::path rec = dir() / (turnedBack ? "back" : "turned");
        fs::create_directories(rec);
        engine::Canvas::SetSafeArea(upright);
        RecordAttempt(rec, kShortLevel, 7, false, [&](app::SimRunner& sim) {
            sim.Run(90);
            engine::Canvas::SetSafeArea(turned);
            sim.Run(30);
            if (turnedBack) engine::Canvas::SetSafeArea(upright);
            sim.Run(30);
        });
        EXPECT_FALSE(fs::exists(rec / "replays") && !fs::is_empty(rec / "replays")) << "the attempt was kept";
    }
    engine::Canvas::SetSafeArea({});
}

// Damaged replays and replays of another build are refused with one line saying why, both when
// read and when `sim --replay` is asked to play one; nothing is replayed.
TEST_F(ReplayTest, DamagedOrForeignReplaysAreRefused) {
    const fs::path rec = dir() / "rec";
    fs::create_directories(rec);
    const Recorded r = RecordAttempt(rec, kShortLevel, 7);
    ASSERT_FALSE(r.file.empty());
    const std::string good = Read(r.file);
    const content::Replay base = content::ParseReplay(good);

    auto rewritten = [&](auto change) {
        content::Replay copy = base;
        change(copy);
        return content::ReplayToJson(copy);  // a valid checksum over the changed contents
    };
    std::string edited = good;
    const std::string won = "\"score\":" + std::to_string(base.score);
    ASSERT_NE(edited.find(won), std::string::npos);
    edited.replace(edited.find(won), won.size(), "\"score\":" + std::to_string(base.score + 1));

    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"an edited number", edited, "checksum"},
        {"cut short", good.substr(0, good.size() / 2), "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"not a replay", R"({"frame": 1, "down": [1, 2]})", "not a replay file"},
        {"another build", rewritten([](content::Replay& x) { x.build = "0123456789ab"; }), "another build"},
        {"a cell off the board", rewritten([](content::Replay& x) { x.level.GridNumbersForStacks = {99}; }),
         "level record"},
        {"a cell the shape switches off",
         rewritten([](content::Replay& x) { x.level.GridNumbersForStacks = {36}; }), "switched off"},
        {"events out of order", rewritten([](content::Replay& x) {
             ASSERT_GE(x.events.size(), 2u);
             x.events.front().step = x.events.back().step + 1;
         }),
         "out of range"},
        {"an event after the end", rewritten([](content::Replay& x) { x.events.back().step = x.steps + 1; }),
         "out of range"},
        {"a screen of no size", rewritten([](content::Replay& x) { x.screenWidth = 0; }), "screen width"},
        {"an all-zero generator",
         rewritten([](content::Replay& x) { x.random[0] = x.random[1] = x.random[2] = x.random[3] = 0; }),
         "all zero"},
        {"a safe area of three insets",
         Resealed(good,
                  [](json& d) {
                      d["safeArea"] = {0, 132, 0};
                  }),
         "needs four insets"},
        {"a safe area that is not a list", Resealed(good, [](json& d) { d["safeArea"] = 0; }),
         "needs four insets"},
        {"a safe area inset as text", Resealed(good, [](json& d) { d["safeArea"][1] = "132"; }),
         "safe area inset is not a number"},
        {"a negative safe area inset", rewritten([](content::Replay& x) { x.safeArea[1] = -1; }),
         "safe area inset is out of range"},
        {"a safe area inset wider than the screen",
         rewritten([](content::Replay& x) { x.safeArea[0] = static_cast<float>(x.screenWidth) + 1; }),
         "safe area inset is out of range"},
        {"a safe area that leaves no screen", rewritten([](content::Replay& x) {
             x.safeArea[1] = static_cast<float>(x.screenHeight) * 0.6f;
             x.safeArea[3] = static_cast<float>(x.screenHeight) * 0.6f;
         }),
         "leaves no screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            content::ParseReplay(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const content::ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "more than one line";
        }
        // The headless runner refuses it before anything runs.
        const fs::path file = dir() / "bad.hexreplay";
        Write(file, c.text);
        app::SimOptions o;
        o.replayPath = file.string();
        EXPECT_THROW(app::SimRunner{o}, app::SimError);
    }

    // Too large to be a replay, and a folder in its place: refused unread.
    const fs::path big = dir() / "big.hexreplay";
    Write(big, std::string(content::Replay::kMaxBytes + 1, ' '));
    EXPECT_THROW(content::LoadReplay(big.string()), content::ReplayError);
    EXPECT_THROW(content::LoadReplay(dir().string()), content::ReplayError);
    // The good one still reads.
    EXPECT_NO_THROW(content::ParseReplay(good));

    // A replay written before the insets were kept has no "safeArea": it reads as none, and
    // still replays as recorded.
    const std::string older = Resealed(good, [](json& d) { d.erase("safeArea"); });
    ASSERT_NE(good.find("\"safeArea\":[0.0,0.0,0.0,0.0]"), std::string::npos);
    const content::Replay old = content::ParseReplay(older);
    EXPECT_EQ(std::vector<float>(std::begin(old.safeArea), std::end(old.safeArea)),
              std::vector<float>(4, 0.0f));
    const fs::path oldFile = dir() / "older.hexreplay";
    Write(oldFile, older);
    const fs::path play = dir() / "older-play";
    fs::create_directories(play);
    int score = -1;
    EXPECT_EQ(ReplayBoard(oldFile, play, &score), r.board);
    EXPECT_EQ(score, r.score);
}

// Only the newest replays are kept in the data folder.
TEST_F(ReplayTest, KeepsTheNewestTwenty) {
    content::Replay r;
    r.build = content::BuildId();
    const fs::path folder = dir() / "replays";
    std::vector<std::string> written;
    for (int i = 0; i < content::kKeptReplays + 5; ++i)
        written.push_back(content::WriteReplayFile(folder.string(), r));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().string());
    std::sort(left.begin(), left.end());
    ASSERT_EQ(left.size(), static_cast<std::size_t>(content::kKeptReplays));
    EXPECT_EQ(left, std::vector<std::string>(written.end() - content::kKeptReplays, written.end()));
}

}  // namespace
