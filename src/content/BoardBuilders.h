#pragma once

namespace engine {
class Camera;
class Engine;
class GameObject;
struct Vector3;
}  // namespace engine

// What every scene with the game's board builds it from: the board's templates, the board's
// objects and the pieces of a fixed set-up. The templates: "Cell", "Piece", "Container" (an
// offered random stack), "MatchParticle" (the burst of a cleared piece) and the resource
// "ParabolicJumpEnd" (the marker at a flying piece's target).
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

// What BuildClassicBoard made under the board's root.
struct ClassicBoard {
    engine::GameObject* board = nullptr;      // "Board": "Cell 0" .. "Cell 36", in cell order
    engine::GameObject* offers = nullptr;     // "Offers": "Slot 0" .. "Slot 2", left to right
    engine::GameObject* camHolder = nullptr;  // "CamHolder", holding "Main Camera"
    engine::Camera* camera = nullptr;         // the scene's main camera
};
// The classic 37-cell board under `root` (a showcase root, whose check queue accepts requests
// only while the camera is beneath it), as the showcase and the game's level both have it: the
// cells (copies of "Cell" at CellPosition), the ground the drag ray meets, the three offer slots
// (spawning "Container") and the camera looking down on both. Needs RegisterBoardTemplates first.
ClassicBoard BuildClassicBoard(engine::Engine& engine, engine::GameObject& root);

// The parts BuildClassicBoard puts together, for the variant boards of other sizes and offers.
// "Board" with `cells` copies of "Cell" ("Cell 0" .. at CellPosition, the classic numbering).
engine::GameObject* BuildBoardCells(engine::Engine& engine, engine::GameObject& root, int cells);
// "Ground": only the drag ray's target under the board (layer kGroundLayer), nothing drawn.
void BuildBoardGround(engine::Engine& engine, engine::GameObject& root);
// "Offers" at depth `z`: three slots spawning the template `container`, centred `spacing` apart.
engine::GameObject* BuildOfferSlots(engine::Engine& engine, engine::GameObject& root, const char* container,
                                    float z, float spacing);
// "CamHolder/Main Camera": a perspective camera looking down at 60 degrees onto `target` from
// `distance` away.
engine::Camera* BuildBoardCamera(engine::Engine& engine, engine::GameObject& root,
                                 const engine::Vector3& target, float distance);

// Puts the pieces of a set-up on the board's cells and its stacks into the offer slots: `boardRoot`
// holds the board ("Board/Cell N") and the offers ("Offers/Slot K").
void ApplyBoardSetup(engine::GameObject& boardRoot, const BoardSetup& setup);

}  // namespace content
