#pragma once

namespace engine {
class Engine;
}  // namespace engine

// The "Showcase" scene: free play on the game's 37-cell board with three offer slots. Object
// names are part of the sim interface: "Showcase/Board/Cell N" (N as in the board numbering),
// "Showcase/Offers/Slot K" (K = 0..2, left to right), "Showcase/CamHolder/Main Camera".
namespace content {

inline constexpr const char* kShowcaseScene = "Showcase";

void RegisterShowcaseScene(engine::Engine& engine);
// Builds the scene into the engine (what loading "Showcase" does); applies the pending board
// set-up when there is one.
void BuildShowcase(engine::Engine& engine);

}  // namespace content
