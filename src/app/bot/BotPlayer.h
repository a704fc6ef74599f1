#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/BotOptions.h"

// One attempt of one level in the real "GamePlay" scene, played through the sim runner's input
// path: the bot reads the board, chooses with its model (app/bot/BotModel.h), drags the chosen
// offer onto the cell, taps the power-up bar, the shop, the rewarded cells' icons and the second
// chance as a player does, and checks the model's prediction against the board the game reached
// after every drop.
namespace app::bot {

struct AttemptOptions {
    int level = 0;
    int attempt = 0;
    std::uint32_t seed = 1;
    int lookahead = 3;
    PlayerKind player = PlayerKind::Strong;
    std::optional<int> coins;     // start of the attempt; absent: the first-run profile's
    std::optional<int> stock;     // each power-up's stock at the start; absent: the first run's
    int maxMoves = 400;           // a level still running after this many moves is lost
    std::string levelRecordPath;  // tests: a level record replacing the catalogue's entry
};

struct AttemptResult {
    int level = 0;
    int attempt = 0;
    int shape = 0;
    int target = 0;
    std::uint32_t seed = 0;
    bool won = false;
    int moves = 0;
    int score = 0;
    double gameSeconds = 0;
    // Power-ups used, in the order of the level screen's bar.
    int stackHammer = 0, refresh = 0, swap = 0, gridHammer = 0;
    int coinsUsed = 0;
    int adsWatched = 0;     // rewarded advertisements watched to the end
    int rewardedCells = 0;  // cells opened by an advertisement
    bool secondChance = false;
    int mismatches = 0;
    long long wallMs = 0;

    int PowerUps() const { return stackHammer + refresh + swap + gridHammer; }
    // Won with drops alone: no power-up, no rewarded cell, no second chance.
    bool Boosted() const { return PowerUps() > 0 || rewardedCells > 0 || secondChance; }
};

struct Board;

// The board and the offered stacks (bottom first; empty for an empty slot) of the running
// gameplay scene as the bot reads them, colours as palette indices; false without the scene.
bool ReadScene(Board& board, std::vector<std::vector<std::uint8_t>>& offers);

// Seed of attempt `attempt` of `level` under the run's seed: the same whatever the job layout.
std::uint32_t AttemptSeed(std::uint64_t runSeed, int level, int attempt);

// Throws app::SimError when the scene cannot be built.
AttemptResult PlayAttempt(const AttemptOptions& options);

}  // namespace app::bot
