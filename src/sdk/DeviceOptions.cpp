/*
 * Holds one process-wide set of device options and converts the network mode to and from its text
 * form.
 */
#include "sdk/DeviceOptions.h"

namespace sdk {

DeviceOptions& DeviceOptions::Current() {
    static DeviceOptions options;
    return options;
}

// The match is exact and case-sensitive; on false, out keeps its previous value.
bool DeviceOptions::ParseNetwork(const std::string& text, Network& out) {
    if (text == "auto")
        out = Network::Auto;
    else if (text == "online")
        out = Network::Online;
    else if (text == "offline")
        out = Network::Offline;
    else if (text == "flaky")
        out = Network::Flaky;
    else
        return false;
    return true;
}

const char* DeviceOptions::NetworkName(Network n) {
    switch (n) {
        case Network::Auto:
            return "auto";
        case Network::Online:
            return "online";
        case Network::Offline:
            return "offline";
        case Network::Flaky:
            return "flaky";
    }
    // Reached only by a value outside the enumerators, which is named like the default mode.
    return "auto";
}

}  // namespace sdk
