#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

// The `game` section of the sim dump (docs/sim.md): the level being played, its score and
// state, the player's coins and power-ups, the fail countdown and every cell's lock.
namespace content {

// Null when no gameplay controller is alive.
nlohmann::json DumpGame(engine::Engine& engine);
void RegisterGameDump();
// The script action "game": {"set": {field: value}, "call": "Method", "adReward": true} (docs/sim.md).
void RegisterGameSimAction();

}  // namespace content
