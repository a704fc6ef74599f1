#pragma once

#include <array>

#include "engine/math/Color.h"

namespace engine {
class Engine;
class SceneManager;
}  // namespace engine

namespace content {

// "RenderTest": the renderer's showcase and smoke-test scene. A 37-cell board (cells named
// "Cell 0".."Cell 36" in the board numbering), stacks of coloured pieces on some cells (objects
// named "Stack <cell>", pieces bottom first), a particle burst, world text, sprites and a
// screen-space bar of buttons along the bottom.
void RegisterRenderTestScene(engine::SceneManager& scenes);
void BuildRenderTestScene(engine::Engine& engine);

// Turns the showcase into a full board for benchmarks and batching tests: the showcase stacks
// are switched off and `pieces` pieces are spread over all 37 cells, bottom layer first.
void FillRenderTestBoard(engine::Engine& engine, int pieces);

// The piece colours the scene uses, by palette position (Blue, Red, Yellow, Green, Orange,
// Purple, Pink, Black, SkyBlue).
const std::array<engine::Color, 9>& RenderTestPalette();
// The board cells' colour and the bottom bar's panel colour (the smoke test looks for them).
engine::Color RenderTestCellColor();
engine::Color RenderTestBarColor();
// Height of the bottom bar in virtual-screen pixels, as a fraction of the screen height.
constexpr float kRenderTestBarHeightFraction = 0.1f;

}  // namespace content
