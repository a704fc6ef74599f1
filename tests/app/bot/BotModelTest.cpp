// The bot's model of the merge and clear rules against the real gameplay board: each fixture lays
// a small board, drops the first offer through the sim runner's drag, lets the board come to
// rest, and compares what the game reached with the model's prediction and with the expected
// board written out by hand.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/SimRunner.h"
#include "app/bot/BotModel.h"
#include "app/bot/BotPlayer.h"
#include "content/BoardFile.h"
#include "content/LevelRecord.h"
#include "engine/core/Engine.h"
#include "game/GamePlayHandler.h"
#include "morvane/SphereCaster.h"

namespace {

namespace fs = std::filesystem;
using app::bot::Board;

// These numbers are compared directly with the piece values read back from the scene, so they must
// agree with what the colour names in the board file load as.
enum Colour : std::uint8_t { Blue = 0, Red = 1, Yellow = 2 };
// Whatever is neither Blue nor Red comes out as Yellow, so a fourth colour needs its own branch
// here.
const char* Name(int c) {
    return c == Blue ? "Blue" : c == Red ? "Red" : "Yellow";
}

struct Fixture {
    const char* name;
    // Cell number to stack, bottom piece first: {Blue, Red, Red} has a top run of two Reds.
    std::map<int, std::vector<std::uint8_t>> cells;
    std::vector<std::uint8_t> offer;
    int drop;
    std::map<int, std::vector<std::uint8_t>> expected;  // every other cell empty
};

std::vector<std::uint8_t> Run(int n, std::uint8_t c) {
    return std::vector<std::uint8_t>(static_cast<size_t>(n), c);
}
// The second run lands on top of the first: Cat({Blue}, Run(10, Red)) is one Blue under ten Reds.
std::vector<std::uint8_t> Cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class BotModelTest : public ::testing::TestWithParam<Fixture> {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("bot-model-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The pending board and record live outside the fixture, so they are cleared here to keep
        // a later test in the same process from starting on this one's.
        content::SetPendingBoard(std::nullopt);
        content::SetPendingLevelRecord(std::nullopt);
        fs::remove_all(dir_);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the path is handed out.
        std::ofstream(p) << text;
        return p.string();
    }
    fs::path dir_;
};

std::string Pieces(const std::vector<std::uint8_t>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ",\"" : "\"") + std::string(Name(v[i])) + "\"";
    return s + "]";
}

// Steps one frame at a time until eight frames in a row are idle. A busy frame sets the count back
// to 0, so a short pause between two merges is not taken for rest. Gives up after 3000 frames, or
// at once when there is no handler.
bool WaitForRest(app::SimRunner& sim) {
    int idle = 0;
    for (int f = 0; f < 3000; ++f) {
        sim.Run(1);
        GamePlayHandler* gp = GamePlayHandler::instance.get();
        if (!gp) return false;
        idle = gp->IsBoardBusy() ? 0 : idle + 1;
        if (idle >= 8) return true;
    }
    return false;
}

TEST_P(BotModelTest, PredictsTheBoardTheGameReaches) {
    const Fixture& fx = GetParam();
    std::string cells;
    for (const auto& [n, v] : fx.cells)
        cells += (cells.empty() ? "" : ",") + ("\"" + std::to_string(n) + "\":" + Pieces(v));
    app::SimOptions o;
    o.scene = "GamePlay";
    o.level = 20;
    o.seed = 7;
    o.levelRecordPath = Write("record.json", R"({"WhichGrid": 8, "ScoreToWin": 500})");
    // The tested offer comes first because the drag below picks it up from Slot 0.
    o.boardPath = Write("board.json",
                        "{\"cells\": {" + cells + "}, \"offers\": [" + Pieces(fx.offer) + ", null, null]}");
    app::SimRunner sim(o);
    // WaitForRest fails at once without a handler, so the scene gets thirty frames to come up
    // first.
    sim.Run(30);
    ASSERT_TRUE(WaitForRest(sim));

    Board before;
    std::vector<std::vector<std::uint8_t>> offers;
    ASSERT_TRUE(app::bot::ReadScene(before, offers));
    // Stops here if the offer did not load as written, since every later comparison would then be
    // about other pieces.
    ASSERT_EQ(offers[0], fx.offer);
    // The model works on a copy of the scene as it stood before the drag; DropAndSettle changes
    // that copy in place and returns what it cleared.
    Board predicted = before;
    const auto settle = app::bot::DropAndSettle(predicted, offers[0], fx.drop);

    sim.Drag(app::SimTarget::Path("GamePlay/Offers/Slot 0/Container(Clone)"), app::SimTarget::Cell(fx.drop),
             10);
    // The board may still read as idle just after the drag, and eight such frames would satisfy
    // WaitForRest, so the drop gets twelve frames to take effect first.
    sim.Run(12);
    ASSERT_TRUE(WaitForRest(sim));
    Board real;
    ASSERT_TRUE(app::bot::ReadScene(real, offers));

    // Goes through the whole board, not just the cells the fixture names, so a piece that ends up
    // in an unexpected cell fails too.
    for (int c = 0; c < app::bot::kCells; ++c) {
        const auto& s = real.cells[c];
        // Only the first n entries of p belong to the stack.
        const std::vector<std::uint8_t> got(s.p.begin(), s.p.begin() + s.n);
        const auto it = fx.expected.find(c);
        const std::vector<std::uint8_t> want =
            it == fx.expected.end() ? std::vector<std::uint8_t>{} : it->second;
        // Game and model are each held against the handwritten board rather than against each
        // other, so a mistake they share still shows, and the message tells which one is off.
        EXPECT_EQ(got, want) << "game, cell " << c;
        const auto& m = predicted.cells[c];
        EXPECT_EQ(std::vector<std::uint8_t>(m.p.begin(), m.p.begin() + m.n), want) << "model, cell " << c;
    }
    // The game's total is used without subtracting an earlier value, so a fixture's starting board
    // must not clear anything by itself before the drop.
    EXPECT_EQ(settle.cleared, GamePlayHandler::instance->TotalPiecesDestroyed);
}

// Shape 8 keeps cells 0-6 and 16 (among others) on: 3, 4 and 5 touch 0, 16 touches 5 only.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BotModelTest,
    ::testing::Values(
        Fixture{"OneColouredDropTakesTheNeighboursTopRun",
                {{3, {Blue, Red, Red}}},
                {Red},
                0,
                {{0, {Red, Red, Red}}, {3, {Blue}}}},
        Fixture{"TwoColouredDropGivesItsTopRun",
                {{3, {Red, Red}}},
                {Blue, Red},
                0,
                {{0, {Blue}}, {3, {Red, Red, Red}}}},
        Fixture{"ChainAcrossTheBoard",
                {{5, {Yellow, Red}}, {16, {Yellow}}},
                {Red},
                0,
                {{0, {Red, Red}}, {5, {Yellow, Yellow}}}},
        Fixture{"TwoNeighboursServedInQueryOrder",
                {{3, {Red}}, {5, {Blue, Red}}},
                {Red},
                0,
                {{0, {Red, Red, Red}}, {5, {Blue}}}},
        Fixture{"ElevenClear", {{3, Cat({Blue}, Run(10, Red))}}, {Red}, 0, {{3, {Blue}}}},
        Fixture{"LongRunClearsWhole", {{3, Run(13, Red)}}, {Red}, 0, {}},
        // The clearing boundary: a run of ten, one short, stays whole.
        Fixture{"TenTakenStayOneShort",
                {{3, Cat({Blue}, Run(9, Red))}},
                {Red},
                0,
                {{0, Run(10, Red)}, {3, {Blue}}}},
        Fixture{"TenGivenStayOneShort", {{3, Run(9, Red)}}, {Blue, Red}, 0, {{0, {Blue}}, {3, Run(10, Red)}}},
        Fixture{"ClearAfterTheMerges",
                {{3, Cat({Blue}, Run(10, Red))}, {4, {Blue}}},
                {Red},
                0,
                {{3, {Blue, Blue}}}},
        Fixture{"DifferentTopsStay",
                {{3, {Red, Blue}}, {4, {Yellow}}},
                {Red, Yellow},
                0,
                {{0, {Red}}, {3, {Red, Blue}}, {4, {Yellow, Yellow}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The model's neighbour order is the one the cells' own sphere queries return.
TEST(BotModel, NeighbourOrderMatchesTheSphereQuery) {
    app::SimOptions o;
    o.scene = "GamePlay";
    o.level = 0;
    o.seed = 3;
    app::SimRunner sim(o);
    sim.Run(2);
    GamePlayHandler* gp = GamePlayHandler::instance.get();
    ASSERT_NE(gp, nullptr);
    const auto& order = app::bot::BoardNeighbours();
    for (int c = 0; c < app::bot::kCells; ++c) {
        engine::GameObject* cell = gp->TheGrid[static_cast<size_t>(c)].get();
        // Cells that are switched off on this level are not queried.
        if (!cell->activeInHierarchy()) continue;
        // Hits keep the order the query returned them in. Each object is turned into its cell
        // number by comparing pointers, and a hit that is no grid cell is dropped.
        std::vector<int> hits;
        for (engine::GameObject* hit :
             cell->GetComponent<Morvane::SphereCaster>()->CastSphere(cell->transform().position()))
            for (int n = 0; n < app::bot::kCells; ++n)
                if (gp->TheGrid[static_cast<size_t>(n)].get() == hit) hits.push_back(n);
        // The model's list is cut down to the cells the query hit, keeping its own order. With a
        // model order of 4, 7, 9 and hits 9, 4 this gives 4, 9, which differs from the hits and
        // fails; a hit the model does not list fails as well.
        std::vector<int> model;
        for (auto n : order[c])
            if (n >= 0 && std::find(hits.begin(), hits.end(), n) != hits.end()) model.push_back(n);
        EXPECT_EQ(hits, model) << "cell " << c;
    }
}

}  // namespace
