/*
 * Answers whether the network counts as up, according to the current mode, and keeps tallies of
 * the answers. All state sits in one static Store that the setters write, IsReachable updates and
 * State reports as JSON. Call Reset to load the mode and seed from DeviceOptions; until then the
 * mode is Auto.
 */
#include "sdk/Reachability.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace sdk {

namespace {

struct Store {
    DeviceOptions::Network mode = DeviceOptions::Network::Auto;
    std::uint32_t rng = 1;
    int checks = 0;
    int unreachable = 0;
    bool last = true;
    std::function<bool()> probe;
};

Store& S() {
    static Store s;
    return s;
}

// xorshift32: the flaky pattern repeats for a given seed.
std::uint32_t Next(std::uint32_t& x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

}  // namespace

bool Reachability::IsReachable() {
    Store& s = S();
    bool up = true;
    switch (s.mode) {
        case DeviceOptions::Network::Online:
            up = true;
            break;
        case DeviceOptions::Network::Offline:
            up = false;
            break;
        case DeviceOptions::Network::Flaky:
            // Only flaky checks advance the generator, so checks made in other modes do not shift
            // its pattern. A draw divisible by 3 fails.
            up = Next(s.rng) % 3 != 0;
            break;
        case DeviceOptions::Network::Auto:
            up = s.probe ? s.probe() : true;
            break;
    }
    ++s.checks;
    if (!up) ++s.unreachable;
    s.last = up;
    return up;
}

void Reachability::SetMode(DeviceOptions::Network mode) {
    S().mode = mode;
}

DeviceOptions::Network Reachability::mode() {
    return S().mode;
}

void Reachability::SetProbe(std::function<bool()> probe) {
    S().probe = std::move(probe);
}

// The probe is kept.
void Reachability::Reset() {
    Store& s = S();
    s.mode = DeviceOptions::Current().network;
    // Wraps to 32 bits: seed 1 gives 0x3C6EF36A.
    s.rng = DeviceOptions::Current().seed * 2654435761u + 0x9E3779B9u;
    // Xorshift never leaves zero, which would make every flaky check fail.
    if (s.rng == 0) s.rng = 1;
    s.checks = 0;
    s.unreachable = 0;
    s.last = true;
}

nlohmann::json Reachability::State() {
    const auto& s = S();
    return {{"mode", DeviceOptions::NetworkName(s.mode)},
            {"checks", s.checks},
            {"unreachable", s.unreachable},
            {"last", s.last}};
}

}  // namespace sdk
