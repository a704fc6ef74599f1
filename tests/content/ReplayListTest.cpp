// The replays list: what it reads from replays/ (newest first; a damaged file costs only itself,
// one of another build is listed but not offered), and the menu's panel as the UI dump shows it:
// rows, pages, the empty list, and what Watch and Share are handed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestTemp.h"
#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "app/SimScript.h"
#include "content/ReplayList.h"
#include "content/ReplayShelfFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks the stored replays twice over: first as the shelf read straight from a folder, then as
// the rows a player sees in the menu. Each test writes replay files under its own root, and the
// menu tests start a SimRunner whose data folder is that root, click by UI path, let some frames
// run and compare a fresh dump of the UI. File order carries through everything: the last replay
// written is the newest, so it comes first on the shelf and in the list. The Watch and Share
// actions are installed globally, outside the runner, so TearDown clears them along with the
// folder.
class ReplayList : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name gives each test its own root. It is emptied first because files
        // left by an interrupted run would be counted on the shelf.
        root_ = TestTempPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "replays");
    }
    void TearDown() override {
        // The menu test's actions capture local vectors by reference, and those are gone once the
        // test body ends. Clearing the actions keeps a later test from calling into them.
        content::SetReplayActions({});
        fs::remove_all(root_);
    }
    fs::path folder() const { return root_ / "replays"; }
    fs::path root_;
};

void Write(const fs::path& p, const std::string& text) {
    // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of this
    // statement, so the file is complete before anyone reads it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The whole name must fit the pattern, from the first digit to the extension. Seconds are required
// but cut off rather than rounded: 23:59:59 shows as 23:59. A missing seconds field, a letter
// among the digits or a trailing ".tmp" gives an empty string.
TEST(ReplayFileTime, ReadsTheStampOfTheNameAndNothingElse) {
    const std::pair<const char*, const char*> cases[] = {
        {"20270101T051615Z-0000.hexreplay", "2027-01-01 05:16 UTC"},
        {"20301231T235959Z-0042.hexreplay", "2030-12-31 23:59 UTC"},
        {"20270101T051615Z-0000.hexreplay.tmp", ""},
        {"20270101T0516Z-0000.hexreplay", ""},
        {"2027x101T051615Z-0000.hexreplay", ""},
        {"20270101T051615Z-00a0.hexreplay", ""},
        {"", ""},
    };
    for (const auto& [name, want] : cases) EXPECT_EQ(content::ReplayFileTime(name), want) << name;
}

// Newest first; a damaged or empty file, or a folder in a file's place, is counted and left out
// and the rest still show; one of another build is listed as such; other files are not replays.
TEST_F(ReplayList, ShelfIsNewestFirstAndADamagedReplayCostsOnlyItself) {
    // good[i] is the replay of index i, so good[2] is the newest of these three.
    const std::vector<std::string> good = WriteMadeUpReplays(folder(), 3);
    content::Replay foreign = MadeUpReplay(7);
    foreign.build = "0123456789ab";
    // Written after the three good ones, so it must come out first on the shelf.
    const std::string foreignPath = content::WriteReplayFile(folder().string(), foreign);
    // An edited score: the checksum no longer matches.
    const fs::path damaged = folder() / "20200101T000000Z-0000.hexreplay";
    std::string text = Read(good[1]);
    // good[1] holds score 10 * 1 + 5 = 15. The text searched for is 10 characters long and so is
    // its replacement, so the JSON stays well formed and just the value differs. If the text were
    // not there, replace would throw and fail the test here.
    text.replace(text.find("\"score\":15"), 10, "\"score\":99");
    Write(damaged, text);
    Write(folder() / "20200101T000000Z-0001.hexreplay", "");
    fs::create_directories(folder() / "20200101T000000Z-0002.hexreplay");
    // The contents are a valid replay, so the name alone keeps this one out.
    Write(folder() / "20200101T000000Z-0003.hexreplay.tmp", Read(good[0]));
    Write(folder() / "notes.txt", "hello");

    const content::ReplayShelf shelf = content::ReadReplayShelf(folder().string());
    // The edited file, the empty one and the folder are counted. The ".tmp" and "notes.txt" are
    // not, since their names are not those of replays.
    EXPECT_EQ(shelf.unreadable, 3);
    ASSERT_EQ(shelf.entries.size(), 4u);
    EXPECT_EQ(shelf.entries[0].path, foreignPath);
    EXPECT_FALSE(shelf.entries[0].sameBuild);
    for (int i = 0; i < 3; ++i) {
        // The shelf runs the other way round from the writing order, with the foreign replay at 0:
        // good[2] is at 1, good[1] at 2 and good[0] at 3.
        const content::ReplayEntry& e = shelf.entries[static_cast<std::size_t>(3 - i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.path, good[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(e.sameBuild);
        EXPECT_EQ(e.playerLevel, i);
        EXPECT_EQ(e.won, i % 2 == 0);
        EXPECT_EQ(e.score, 10 * i + 5);
        EXPECT_EQ(e.moves, i + 2);
        EXPECT_EQ(e.when, content::ReplayFileTime(fs::path(e.path).filename().string()));
        EXPECT_FALSE(e.when.empty());
    }
    // A folder that does not exist, or no folder at all, is an empty shelf and not an error.
    EXPECT_TRUE(content::ReadReplayShelf((root_ / "nowhere").string()).entries.empty());
    EXPECT_TRUE(content::ReadReplayShelf("").entries.empty());
}

// The menu's list, read from the UI dump: texts by path.
struct Shown {
    std::map<std::string, json> byPath;
    bool Has(const std::string& p) const { return byPath.count(p) > 0; }
    // Gives a marker instead of throwing, so a failed comparison prints whether the element was
    // missing or just had no text.
    std::string Text(const std::string& p) const {
        auto it = byPath.find(p);
        return it == byPath.end() ? "<not shown>" : it->second.value("text", "<no text>");
    }
};

// The result is a snapshot: after a click and some frames, dump again to see the change.
Shown Dump(app::SimRunner& sim) {
    Shown s;
    // Kept in a named variable because the loop below walks a part of it; a temporary would be
    // destroyed before the first pass.
    const json ui = sim.DumpSection("ui");
    for (const json& e : ui["elements"]) s.byPath[e["path"].get<std::string>()] = e;
    return s;
}

app::SimOptions MenuIn(const fs::path& dataDir) {
    app::SimOptions o;
    o.scene = "MainMenu";
    o.seed = 3;
    // The menu looks for replays/ inside this folder, which is where the fixture's folder()
    // points.
    o.dataDir = dataDir.string();
    return o;
}

const std::string kList = "Menu/ReplaysPanel/Card/";

// Seven attempts at four rows a page make two pages, 1-4 and 5-7. Replay i is shown as level i +
// 1, so the first page holds the daily, then levels 6, 5 and 4.
TEST_F(ReplayList, MenuListShowsEachAttemptNewestFirstAPageAtATime) {
    const std::vector<std::string> paths = WriteMadeUpReplays(folder(), 6);
    // Index 9 is odd, so this daily is lost, with score 10 * 9 + 5 = 95 and 9 + 2 = 11 moves.
    content::WriteReplayFile(folder().string(), MadeUpReplay(9, "2027-01-02"));
    std::vector<std::string> watched, shared;
    content::ReplayActions actions;
    // The action gets the row's entry and a callback; the text passed to the callback is what the
    // panel shows as its note.
    actions.watch = [&](const content::ReplayEntry& e, std::function<void(const std::string&)> done) {
        watched.push_back(e.path);
        done("Watching");
    };
    actions.share = [&](const content::ReplayEntry& e, std::function<void(const std::string&)> done) {
        shared.push_back(e.path);
        done("Link copied");
    };
    content::SetReplayActions(actions);

    app::SimRunner sim(MenuIn(root_));
    sim.Run(5);
    EXPECT_FALSE(Dump(sim).Has(kList + "Row 0"));
    sim.Click(app::SimTarget::Path("Menu/MainPanel/ReplaysBtn"));
    sim.Run(3);
    Shown s = Dump(sim);
    EXPECT_EQ(s.Text(kList + "Summary"), "1-4 of your last 7 finished attempts");
    EXPECT_EQ(s.Text(kList + "Row 0/Title"), "Daily 2027-01-02 - lost");
    EXPECT_EQ(s.Text(kList + "Row 0/Stats"), "Score 95, 11 moves");
    EXPECT_EQ(s.Text(kList + "Row 1/Title"), "Level 6 - lost");
    EXPECT_EQ(s.Text(kList + "Row 2/Title"), "Level 5 - won");
    EXPECT_EQ(s.Text(kList + "Row 2/Stats"), "Score 45, 6 moves");
    EXPECT_EQ(s.Text(kList + "Row 3/Title"), "Level 4 - lost");
    // Row 3 is level 4, written from index 3.
    EXPECT_EQ(s.Text(kList + "Row 3/When"), content::ReplayFileTime(fs::path(paths[3]).filename().string()));
    EXPECT_TRUE(s.Has(kList + "Row 0/Watch") && s.Has(kList + "Row 0/Share"));
    // On the first page Newer is still in the dump but cannot be pressed; at the last page the
    // same goes for Older.
    EXPECT_FALSE(s.byPath.at(kList + "Newer")["interactable"].get<bool>());
    EXPECT_TRUE(s.byPath.at(kList + "Older")["interactable"].get<bool>());
    EXPECT_FALSE(s.Has(kList + "Empty"));

    sim.Click(app::SimTarget::Path(kList + "Older"));
    sim.Run(3);
    s = Dump(sim);
    EXPECT_EQ(s.Text(kList + "Summary"), "5-7 of your last 7 finished attempts");
    // The second page holds indexes 2, 1 and 0 in rows 0 to 2, so its last row is the oldest
    // replay.
    EXPECT_EQ(s.Text(kList + "Row 2/Title"), "Level 1 - won");
    EXPECT_FALSE(s.Has(kList + "Row 3"));
    EXPECT_FALSE(s.byPath.at(kList + "Older")["interactable"].get<bool>());

    // Each button is handed its own row's replay; what it says comes under the list.
    sim.Click(app::SimTarget::Path(kList + "Row 2/Watch"));
    sim.Run(2);
    sim.Click(app::SimTarget::Path(kList + "Row 0/Share"));
    sim.Run(2);
    // Row 2 of this page is paths[0] and row 0 is paths[2]. Had the page's offset been left out,
    // the buttons would have been handed replays from the first page.
    EXPECT_EQ(watched, std::vector<std::string>{paths[0]});
    EXPECT_EQ(shared, std::vector<std::string>{paths[2]});
    // Share was pressed after Watch, so its message has replaced "Watching".
    EXPECT_EQ(Dump(sim).Text(kList + "Note"), "Link copied");

    sim.Click(app::SimTarget::Path(kList + "Close"));
    sim.Run(2);
    EXPECT_FALSE(Dump(sim).Has(kList + "Row 0"));
}

TEST_F(ReplayList, EmptyListSaysSoAndUnofferedButtonsAreNotShown) {
    app::SimRunner sim(MenuIn(root_));
    sim.Run(5);
    sim.Click(app::SimTarget::Path("Menu/MainPanel/ReplaysBtn"));
    sim.Run(3);
    Shown s = Dump(sim);
    // Compares just the start of the text, leaving the rest of the sentence free to change.
    EXPECT_EQ(s.Text(kList + "Empty").rfind("No replays yet.", 0), 0u) << s.Text(kList + "Empty");
    EXPECT_FALSE(s.Has(kList + "Row 0"));
    // With nothing to page through, the paging button is absent, not merely disabled.
    EXPECT_FALSE(s.Has(kList + "Older"));
    sim.Click(app::SimTarget::Path(kList + "Close"));
    sim.Run(2);

    // Replays arrive (an attempt finished elsewhere); no action installed: no buttons to press.
    WriteMadeUpReplays(folder(), 1);
    // Has the right name and format but none of a replay's other fields, so it counts as
    // unreadable and leads to the note checked below.
    Write(folder() / "20200101T000000Z-0000.hexreplay", "{\"format\": \"hexpile-replay\"}");
    content::Replay foreign = MadeUpReplay(3);
    foreign.build = "another";
    content::WriteReplayFile(folder().string(), foreign);
    // The same menu is still running, so these files show up only if the folder is read again
    // after the first visit.
    sim.Click(app::SimTarget::Path("Menu/MainPanel/ReplaysBtn"));
    sim.Run(3);
    s = Dump(sim);
    EXPECT_FALSE(s.Has(kList + "Empty"));
    // A replay of another build gives its level but no result, and the version remark stands in
    // for its score and moves.
    EXPECT_EQ(s.Text(kList + "Row 0/Title"), "Level 4");
    EXPECT_EQ(s.Text(kList + "Row 0/Stats"), "From another version");
    EXPECT_EQ(s.Text(kList + "Row 1/Title"), "Level 1 - won");
    EXPECT_FALSE(s.Has(kList + "Row 1/Watch"));
    EXPECT_FALSE(s.Has(kList + "Row 1/Share"));
    EXPECT_EQ(s.Text(kList + "Note"), "1 replay could not be read");

    // With both offered, still none for the replay of another build.
    content::ReplayActions both;
    // These do nothing when called; that they are set at all is what makes the buttons appear.
    both.watch = both.share = [](const content::ReplayEntry&, std::function<void(const std::string&)>) {};
    content::SetReplayActions(both);
    // The panel is closed and opened again so that its rows are built with the new actions.
    sim.Click(app::SimTarget::Path(kList + "Close"));
    sim.Run(2);
    sim.Click(app::SimTarget::Path("Menu/MainPanel/ReplaysBtn"));
    sim.Run(3);
    s = Dump(sim);
    EXPECT_FALSE(s.Has(kList + "Row 0/Watch"));
    EXPECT_TRUE(s.Has(kList + "Row 1/Watch"));
    EXPECT_TRUE(s.Has(kList + "Row 1/Share"));
    // Remembered so that Watch can be compared with it once Share is gone.
    const json shareAt = s.byPath.at(kList + "Row 1/Share")["rect"];

    // Watch alone (the desktop) takes the row's end, where Share would be.
    content::ReplayActions watchOnly;
    watchOnly.watch = both.watch;
    content::SetReplayActions(watchOnly);
    sim.Click(app::SimTarget::Path(kList + "Close"));
    sim.Run(2);
    sim.Click(app::SimTarget::Path("Menu/MainPanel/ReplaysBtn"));
    sim.Run(3);
    s = Dump(sim);
    EXPECT_FALSE(s.Has(kList + "Row 1/Share"));
    EXPECT_EQ(s.byPath.at(kList + "Row 1/Watch")["rect"], shareAt);
}

}  // namespace
