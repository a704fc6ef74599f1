#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What every scene with the game's board builds it from: the board's templates and the pieces
// of a fixed set-up. The templates: "Cell", "Piece", "Container" (an offered random stack),
// "MatchParticle" (the burst of a cleared piece) and the resource "ParabolicJumpEnd" (the marker
// at a flying piece's target).
namespace content {

struct BoardSetup;

// Layers: cells on 1 (inside the sweeps' default mask), offered containers on 3 (outside it, so
// cells never find them), pieces on 0, the ground under the board on 7 (the drag ray's layer).
inline constexpr int kCellLayer = 1;
inline constexpr int kContainerLayer = 3;
inline constexpr int kGroundLayer = 7;
// A finger carrying an offer holds it this fraction of the screen height below the stack.
inline constexpr float kFingerClearance = 0.07f;

// Registers the board's templates (once per scene: several boards of one scene share them).
void RegisterBoardTemplates(engine::Engine& engine);
// Puts the pieces of a set-up on the board's cells and its stacks into the offer slots: `boardRoot`
// holds the board ("Board/Cell N") and the offers ("Offers/Slot K").
void ApplyBoardSetup(engine::GameObject& boardRoot, const BoardSetup& setup);

}  // namespace content
