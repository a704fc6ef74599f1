/*
 * Stores one list of raw pointers per engine, reached through any of its objects; entering,
 * leaving and counting all work on it.
 */
#include "morvane/FlightList.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Morvane {

namespace {

struct Entry {
    const engine::Component* piece;
    const bool* isJumping;  // the piece's own flag; the entry leaves before the piece goes
};

struct FlightPieces {
    std::vector<Entry> entries;
};

std::vector<Entry>& Entries(const engine::GameObject& any) {
    return any.engine().Local<FlightPieces>().entries;
}

}  // namespace

void EnterFlightList(const engine::Component& piece, const bool& isJumping) {
    auto& list = Entries(piece.gameObject());
    // A piece that jumps again before a count has swept it out stays listed once.
    if (std::none_of(list.begin(), list.end(), [&](const Entry& e) { return e.piece == &piece; }))
        list.push_back({&piece, &isJumping});
}

void LeaveFlightList(const engine::Component& piece) {
    std::erase_if(Entries(piece.gameObject()), [&](const Entry& e) { return e.piece == &piece; });
}

int CountFlightsUnder(const engine::GameObject& root, int limit) {
    auto& list = Entries(root);
    // Sweeps out landed pieces from anywhere in the engine, not just under this root.
    std::erase_if(list, [](const Entry& e) { return !*e.isJumping; });
    // Stops early: with limit 1 and three pieces in flight, the result is 1.
    int n = 0;
    for (const Entry& e : list)
        if (!e.piece->destroyed() && e.piece->gameObject().activeInHierarchy() &&
            e.piece->transform().IsChildOf(root.transform()))
            if (++n >= limit) break;
    return n;
}

}  // namespace Morvane
