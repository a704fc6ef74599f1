#pragma once

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Morvane {

// The pieces of one engine that have set their jumping flag since they last left this list (the
// piece flight, ParabolicJump, enters itself when a jump starts and leaves when destroyed). Asking
// how many pieces are in flight under a board root reads this list: it walks no scene and needs
// no flight type, so the board root can answer without knowing the flight component.
void EnterFlightList(const engine::Component& piece, const bool& isJumping);
void LeaveFlightList(const engine::Component& piece);
// Listed pieces still jumping on active objects at or below `root`, counted up to `limit`; the
// entries that have landed leave the list.
int CountFlightsUnder(const engine::GameObject& root, int limit = 1 << 30);

}  // namespace Morvane
