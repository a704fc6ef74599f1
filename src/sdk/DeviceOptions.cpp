#include "sdk/DeviceOptions.h"

namespace sdk {

DeviceOptions& DeviceOptions::Current() {
    static DeviceOptions options;
    return options;
}

bool DeviceOptions::ParsePlatform(const std::string& text, Platform& out) {
    if (text == "android")
        out = Platform::Android;
    else if (text == "ios")
        out = Platform::IOS;
    else if (text == "other")
        out = Platform::Other;
    else
        return false;
    return true;
}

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

const char* DeviceOptions::PlatformName(Platform p) {
    switch (p) {
        case Platform::Android:
            return "android";
        case Platform::IOS:
            return "ios";
        case Platform::Other:
            return "other";
    }
    return "other";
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
    return "auto";
}

}  // namespace sdk
