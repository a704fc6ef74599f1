#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One attempt of one level in the real "GamePlay" scene, played through the sim runner's input
// path: the bot reads the board, chooses with its model (app/bot/BotModel.h), drags the chosen
// offer onto the cell, taps the power-up bar and the second chance, and checks the model's
// prediction against the board the game reached after every move.
namespace app::bot {

struct AttemptOptions {
    int level = 0;
    std::uint32_t seed = 1;
    int lookahead = 3;
    int maxMoves = 400;           // a level still running after this many moves is lost
    std::string levelRecordPath;  // tests: a level record replacing the catalogue's entry
};

struct AttemptResult {
    int level = 0;
    int shape = 0;
    int target = 0;
    std::uint32_t seed = 0;
    bool won = false;
    int moves = 0;
    int score = 0;
    double gameSeconds = 0;
    int powerUps = 0;
    bool secondChance = false;
    int mismatches = 0;
    long long wallMs = 0;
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
