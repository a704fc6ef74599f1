#pragma once

#include <cstdint>
#include <string>

namespace sdk {

// What the command line (or the page's query) says about the device the game pretends to run
// on: `--platform android|ios|other` and `--offline` / `--network online|offline|flaky|auto`.
// The verbs fill it before the first scene is built; the stand-ins read it.
struct DeviceOptions {
    enum class Platform { Android, IOS, Other };
    enum class Network { Auto, Online, Offline, Flaky };

    Platform platform = Platform::Other;
    Network network = Network::Auto;  // auto: the platform's own answer (the browser's online state)
    std::uint32_t seed = 1;           // flaky network draws

    static DeviceOptions& Current();

    // "android" / "ios" / "other"; false for anything else.
    static bool ParsePlatform(const std::string& text, Platform& out);
    static bool ParseNetwork(const std::string& text, Network& out);
    static const char* PlatformName(Platform p);
    static const char* NetworkName(Network n);
};

}  // namespace sdk
