#pragma once

class CameraController;
class GamePlayHandler;
namespace engine {
class Engine;
}

namespace content {
// The level's heads-up display and its panels (UIHandler), over the board.
void BuildGamePlayHud(engine::Engine& e);
// The board's camera keeps the board between the HUD's top bar (and the settings row when it is
// open) and the bottom bars (power-ups, targeting, the tutorial's words).
void FitBetweenHudBars(CameraController& fit);
// The first level's guided drops: the three tutorial cells and stacks of the level's board
// (laid at the level's set-up when no board fixture replaces them).
void WireTutorial(engine::Engine& e, GamePlayHandler& gp, bool layStacks);
}  // namespace content
