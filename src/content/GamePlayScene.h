#pragma once

namespace engine {
class Engine;
}

// The "GamePlay" scene: one level of the catalogue on the 37-cell board. Object names are part
// of the sim interface: "GamePlay/Board/Cell N" (N as in the board numbering),
// "GamePlay/Offers/Slot K" (K = 0..2), "GamePlay/CamHolder/Main Camera", "GamePlay/GamePlayHandler";
// lock icons sit under "GamePlay/Board" beside the cells.
namespace content {

inline constexpr const char* kGamePlayScene = "GamePlay";

void BuildGamePlay(engine::Engine& engine);

}  // namespace content
