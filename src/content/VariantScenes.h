#pragma once

namespace engine {
class Engine;
}

// Boards of the template's other ways to play, one scene each. Object names follow the showcase
// board's ("<root>/Board/Cell N", "<root>/Offers/Slot K", "<root>/CamHolder/Main Camera"), so the
// sim dump's `board` section and board files (--board) serve them too.
// - "Pies": 19 cells holding pies of six slots; offered pies are dragged onto free cells, slices
//   of a shared colour move over, a pie full of one colour clears. Board file cells list the
//   colours of a pie's lit slots.
// - "SelectJump": 7 cells; tap a cell to lift its top run, tap another to send it there.
// - "Deal": 7 cells, three offer stacks, the "DealButton" that deals them onto the free cells and
//   the "MergeButton" (UI) that clears every complete top run.
namespace content {

inline constexpr const char* kPiesScene = "Pies";
inline constexpr const char* kSelectJumpScene = "SelectJump";
inline constexpr const char* kDealScene = "Deal";

void BuildPies(engine::Engine& engine);
void BuildSelectJump(engine::Engine& engine);
void BuildDeal(engine::Engine& engine);

}  // namespace content
