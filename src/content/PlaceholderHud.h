#pragma once

namespace engine {
class Engine;
}

// A plain stand-in for the level's heads-up display until the game's own screens exist: level,
// score and coin texts, the four power-up buttons with their stocks, the targeting banner with
// its close button, a shop panel per empty power-up and the level-end panel. Object names (sim
// scripts click them): "HUD/PowerUps/StackHammer", ".../Refresh", ".../Swap", ".../GridHammer",
// "HUD/Targeting/Close", "HUD/Shop/Buy", "HUD/Shop/Watch", "HUD/Shop/Close", "HUD/End/SaveCoins",
// "HUD/End/SaveAd", "HUD/End/Continue".
namespace content {

void BuildPlaceholderHud(engine::Engine& engine);

}  // namespace content
