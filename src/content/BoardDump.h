#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

// The `board` section of the sim dump (docs/sim.md): what each cell holds, what each offer slot
// offers, the check queue, the pieces in flight and the pieces cleared so far.
namespace content {

// Null when the scene has no showcase board ("Showcase/Board/Cell N", "Showcase/Offers/Slot K").
nlohmann::json DumpBoard(engine::Engine& engine);

// Adds the section to the sim runner's dump (again on every build of a showcase scene: the
// registry keeps one entry per name).
void RegisterBoardDump();

}  // namespace content
