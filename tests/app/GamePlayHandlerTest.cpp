// Rules of the gameplay controller that need more than one run or a look inside a frame: the
// second chance's two picks over many seeds, and the stack removal's order and pace.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/SimRunner.h"
#include "engine/core/Engine.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GamePlayHandler.h"
#include "game/GameServices.h"
#include "game/PowerUpShop.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
#include "morvane/ScaleDownAndDestroy.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::vector<int> kShape8Cells = {0,  1,  2,  3,  4,  5,  6,  8,  9,  10, 14,
                                       15, 16, 21, 22, 23, 24, 30, 31, 32, 33};

// A level on shape 8 whose only playable cells are `keep`; the rest carry permanent locks.
json LevelKeeping(const std::vector<int>& keep) {
    json perm = json::array();
    for (int c : kShape8Cells)
        if (std::find(keep.begin(), keep.end(), c) == keep.end()) perm.push_back(c);
    return {{"WhichGrid", 8}, {"GridNumbersForPermanentLockedGrid", perm}, {"ScoreToWin", 100}};
}

std::unique_ptr<app::SimRunner> Start(const json& level, const json& board, std::uint32_t seed) {
    const fs::path dir = fs::temp_directory_path() / ("hexpile-gph-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "level.json") << level.dump();
    std::ofstream(dir / "board.json") << board.dump();
    app::SimOptions o;
    o.scene = "GamePlay";
    o.level = 20;
    o.seed = seed;
    o.levelRecordPath = (dir / "level.json").string();
    o.boardPath = (dir / "board.json").string();
    auto sim = std::make_unique<app::SimRunner>(o);
    fs::remove_all(dir);
    return sim;
}

std::vector<int> EmptyCells(app::SimRunner& sim, const std::vector<int>& among) {
    const json cells = sim.Dump()["board"]["cells"];
    std::vector<int> out;
    for (int c : among)
        if (cells[static_cast<size_t>(c)]["pieces"].empty()) out.push_back(c);
    return out;
}

TEST(GamePlayHandler, SecondChanceEmptiesOneCellFromEachHalfOfThePlayableList) {
    const std::vector<int> playable = {0, 9, 14, 21};
    const json board = {
        {"cells", {{"0", {"Red"}}, {"9", {"Blue"}}, {"14", {"Green"}}, {"21", {"Yellow", "Pink"}}}}};
    std::set<std::vector<int>> seen;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        auto sim = Start(LevelKeeping(playable), board, seed);
        sim->Run(3);
        GamePlayHandler* gp = GamePlayHandler::instance.get();
        ASSERT_NE(gp, nullptr);
        ASSERT_EQ(gp->TheGridThatIsForPlaying.size(), 4u);
        gp->OnGivenLife();
        sim->Run(30);
        const std::vector<int> empty = EmptyCells(*sim, playable);
        ASSERT_EQ(empty.size(), 2u) << "seed " << seed;
        EXPECT_TRUE(empty[0] == 0 || empty[0] == 9) << "seed " << seed;
        EXPECT_TRUE(empty[1] == 14 || empty[1] == 21) << "seed " << seed;
        EXPECT_EQ(gp->TotalLives, 0);
        EXPECT_EQ(gp->TotalPiecesDestroyed, 0);  // removed, not scored
        seen.insert(empty);
    }
    EXPECT_GT(seen.size(), 1u);  // the picks are drawn, not fixed
}

TEST(GamePlayHandler, SecondChanceWithoutPlayableCellsRemovesNothing) {
    auto sim = Start(LevelKeeping({}), json::object(), 3);
    sim->Run(3);
    GamePlayHandler* gp = GamePlayHandler::instance.get();
    ASSERT_NE(gp, nullptr);
    EXPECT_TRUE(gp->TheGridThatIsForPlaying.empty());
    EXPECT_FALSE(gp->CheckIfAllHaveChildren());  // no playable cell is no full board
    gp->GameAlreadyWonOrLost = true;
    gp->OnGivenLife();
    EXPECT_EQ(gp->TotalLives, 0);
    EXPECT_FALSE(gp->GameAlreadyWonOrLost);
}

TEST(GamePlayHandler, RemovalTakesTheTopFirstEveryTwentiethOfASecondWithTheMatchSound) {
    auto sim = Start(LevelKeeping({0}), {{"cells", {{"0", {"Red", "Blue", "Green", "Pink", "Yellow"}}}}}, 5);
    std::vector<std::string> sounds;
    GameServices::Get().playEffect = [&](const std::string& clip) { sounds.push_back(clip); };
    sim->Run(3);
    GamePlayHandler* gp = GamePlayHandler::instance.get();
    ASSERT_NE(gp, nullptr);
    auto* lock = gp->TheGrid[0]->GetComponent<DisabledGridHandler>();
    std::vector<engine::Ref<engine::GameObject>> pieces;  // bottom first
    for (engine::Transform* t : gp->TheGrid[0]->transform().children()) pieces.emplace_back(&t->gameObject());
    ASSERT_EQ(pieces.size(), 5u);
    bool used = false;
    ASSERT_TRUE(lock->OnPowerUpUseRequest([&] { used = true; }));
    EXPECT_TRUE(used);  // at once, not when the routine ends
    // The frame in which each piece began to shrink (or was already gone).
    std::vector<int> marked(5, -1);
    for (int f = 0; f < 30; ++f) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            engine::GameObject* p = pieces[i].get();
            if (marked[i] < 0 && (!p || p->GetComponent<Morvane::ScaleDownAndDestroy>())) marked[i] = f;
        }
        sim->Run(1);
    }
    GameServices::Get() = GameServices{};
    EXPECT_EQ(sounds, std::vector<std::string>(5, "MatchStackSound"));
    EXPECT_TRUE(EmptyCells(*sim, {0}) == std::vector<int>{0});
    // Top first, one piece every 0.05 s (3 frames at 60 fps): 0.2 s from the first to the last.
    EXPECT_EQ(marked[4], 0);
    for (int i = 3; i >= 0; --i) EXPECT_EQ(marked[i] - marked[i + 1], 3) << "piece " << i;
    // Removing the same stack twice is harmless.
    EXPECT_FALSE(lock->OnPowerUpUseRequest(nullptr));
    lock->OnAgainLifeGivenDestroy();
    sim->Run(2);
}

TEST(GamePlayHandler, ReadyMadeStackLandsHalfASecondInWithItsPiecesReversed) {
    json level = LevelKeeping({0, 9});
    level["GridNumbersForStacks"] = {0};
    auto sim = Start(level, json::object(), 9);
    sim->Run(3);
    GamePlayHandler* gp = GamePlayHandler::instance.get();
    ASSERT_NE(gp, nullptr);
    engine::Transform& cell = gp->TheGrid[0]->transform();
    ASSERT_EQ(cell.childCount(), 1);  // the holder: the cell already counts as occupied
    engine::Transform* holder = cell.GetChild(0);
    std::vector<engine::Ref<engine::GameObject>> pieces;
    std::vector<engine::Vector3> places;
    for (engine::Transform* t : holder->children()) {
        pieces.emplace_back(&t->gameObject());
        places.push_back(t->position());
    }
    ASSERT_GE(pieces.size(), 3u);
    sim->Run(24);  // 0.45 s since the set-up
    EXPECT_EQ(cell.childCount(), 1);
    sim->Run(10);
    ASSERT_EQ(cell.childCount(), static_cast<int>(pieces.size()));
    for (size_t j = 0; j < pieces.size(); ++j) {
        // The cell's child j is the holder's child n-1-j, standing where the holder's child j stood.
        EXPECT_EQ(&cell.GetChild(static_cast<int>(j))->gameObject(), pieces[pieces.size() - 1 - j].get());
        EXPECT_NEAR((cell.GetChild(static_cast<int>(j))->position() - places[j]).Magnitude(), 0.0f, 1e-4f);
    }
}

// The three score locks open, in the level's order, on the piece that reaches 50, 100 and 200
// points; the pieces just short of each threshold open nothing new.
TEST(GamePlayHandler, ScoreLocksOpenExactlyAtTheirThresholds) {
    json level = LevelKeeping({0, 9, 5, 6, 15});  // 5, 6 and 15 then carry the score locks
    level["GridNumbersForLockedGrid"] = {5, 6, 15};
    level["ScoreToWin"] = 1000;
    auto sim = Start(level, json::object(), 4);
    sim->Run(3);
    GamePlayHandler* gp = GamePlayHandler::instance.get();
    ASSERT_NE(gp, nullptr);
    struct Case {
        int score;
        const char* lock5;
        const char* lock6;
        const char* lock15;
    };
    const Case cases[] = {
        {49, "score", "score", "score"}, {50, "none", "score", "score"}, {99, "none", "score", "score"},
        {100, "none", "none", "score"},  {199, "none", "none", "score"}, {200, "none", "none", "none"},
    };
    for (const Case& c : cases) {
        while (gp->TotalPiecesDestroyed < c.score) gp->OnStackPieceDestroy();
        sim->Run(1);  // an opened lock's icon goes at the end of the frame
        const json cells = sim->Dump()["game"]["cells"];
        EXPECT_EQ(cells[5]["lock"], c.lock5) << "at " << c.score;
        EXPECT_EQ(cells[6]["lock"], c.lock6) << "at " << c.score;
        EXPECT_EQ(cells[15]["lock"], c.lock15) << "at " << c.score;
    }
}

// Each power-up's coin price, as the shop charges it: one coin short buys nothing, the exact
// price buys one and leaves nothing.
TEST(GamePlayHandler, EachPowerUpCostsItsPriceInTheShop) {
    auto sim = Start(LevelKeeping({0, 9}), json::object(), 4);
    sim->Run(3);
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm && gm->GData);
    GameData& data = *gm->GData;
    const std::pair<PowerUp, int> prices[] = {{PowerUp::StackHammer, 50},
                                              {PowerUp::RefreshComingStacks, 10},
                                              {PowerUp::SwapStacks, 50},
                                              {PowerUp::GridHammerStacks, 75}};
    for (const auto& [kind, price] : prices) {
        SCOPED_TRACE(PowerUpShop::Name(kind));
        const int stock = PowerUpShop::StockOf(data, kind);
        data.SetTotalCoins(static_cast<float>(price - 1));
        PowerUpShop::Purchase(kind);
        EXPECT_EQ(PowerUpShop::StockOf(data, kind), stock);
        EXPECT_EQ(data.TotalCoins, static_cast<float>(price - 1));
        data.SetTotalCoins(static_cast<float>(price));
        PowerUpShop::Purchase(kind);
        EXPECT_EQ(PowerUpShop::StockOf(data, kind), stock + 1);
        EXPECT_EQ(data.TotalCoins, 0.0f);
    }
}

}  // namespace
