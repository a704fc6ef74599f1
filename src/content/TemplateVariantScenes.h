#pragma once

namespace engine {
class Engine;
class SceneManager;
}  // namespace engine

// The template's variant boards, each its own scene built on the showcase board:
// - "BoughtCells": cells bought with collected pieces (one in parts, one that depends on two
//   others) and a cell whose three key-locked slots open with the key button;
// - "LockingPieces": pieces that lock into place when their run clears and stay behind;
// - "MoneyCounter": the collected counter with its pop-ups, flying coins and three looks;
// - "TemplateLevels": three template levels cycled by the collected-stacks goal, with their
//   cleared and failed panels.
// Object names are part of the sim interface: "<Scene>/Board/Cell N" (in "TemplateLevels"
// "TemplateLevels/Level K/Board/Cell N"), "<Scene>/Offers/Slot K", "<Scene>/HUD/Coins", and the
// buttons named in docs/sim.md.
namespace content {

inline constexpr const char* kBoughtCellsScene = "BoughtCells";
inline constexpr const char* kLockingPiecesScene = "LockingPieces";
inline constexpr const char* kMoneyCounterScene = "MoneyCounter";
inline constexpr const char* kTemplateLevelsScene = "TemplateLevels";

void RegisterTemplateVariantScenes(engine::SceneManager& scenes);

void BuildBoughtCells(engine::Engine& engine);
void BuildLockingPieces(engine::Engine& engine);
void BuildMoneyCounter(engine::Engine& engine);
void BuildTemplateLevels(engine::Engine& engine);

}  // namespace content
