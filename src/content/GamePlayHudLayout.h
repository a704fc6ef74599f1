#pragma once

namespace engine {
class Engine;
}

namespace content {
// The level's heads-up display and its panels (UIHandler), over the board.
void BuildGamePlayHud(engine::Engine& e);
}  // namespace content
