#pragma once

class GamePlayHandler;
namespace engine {
class Engine;
}

namespace content {
// The level's heads-up display and its panels (UIHandler), over the board.
void BuildGamePlayHud(engine::Engine& e);
// The first level's guided drops: the three tutorial cells and stacks of the level's board
// (laid at the level's set-up when no board fixture replaces them).
void WireTutorial(engine::Engine& e, GamePlayHandler& gp, bool layStacks);
}  // namespace content
