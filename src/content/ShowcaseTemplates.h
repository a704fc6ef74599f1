#pragma once

namespace engine {
class Engine;
}

// The templates of the showcase board: "Cell", "Piece", "Container" (an offered random stack),
// "MatchParticle" (the burst of a cleared piece) and the resource "ParabolicJumpEnd" (the marker
// at a flying piece's target).
namespace content {

// Layers: cells on 1 (inside the sweeps' default mask), offered containers on 3 (outside it, so
// cells never find them), pieces on 0, the ground under the board on 7 (the drag ray's layer).
inline constexpr int kCellLayer = 1;
inline constexpr int kContainerLayer = 3;
inline constexpr int kGroundLayer = 7;
// A finger carrying an offer holds it this fraction of the screen height below the stack.
inline constexpr float kFingerClearance = 0.07f;

void RegisterShowcaseTemplates(engine::Engine& engine);

}  // namespace content
