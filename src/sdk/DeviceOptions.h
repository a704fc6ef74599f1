#pragma once

#include <cstdint>
#include <string>

namespace sdk {

// What the command line (or the page's query) says about the network of the device the game
// pretends to run on: `--offline` / `--network online|offline|flaky|auto`. The verbs fill it
// before the first scene is built; the stand-ins read it. (The platform is in ServiceSettings.)
struct DeviceOptions {
    enum class Network { Auto, Online, Offline, Flaky };

    Network network = Network::Auto;  // auto: the platform's own answer (the browser's online state)
    std::uint32_t seed = 1;           // flaky network draws

    static DeviceOptions& Current();

    // "auto" / "online" / "offline" / "flaky"; false for anything else.
    static bool ParseNetwork(const std::string& text, Network& out);
    static const char* NetworkName(Network n);
};

}  // namespace sdk
