/*
 * Holds the one set of service options for the process and converts its enums to and from their
 * text forms. The Parse functions and the Name overloads use the same words, so a parsed name
 * gives back the value it came from. A new enumerator therefore needs a branch in both.
 */
#include "sdk/ServiceSettings.h"

namespace sdk {

// Returns a mutable reference to one shared object, so a change is seen by every later reader.
ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings settings;
    return settings;
}

// The match is exact and case-sensitive: "OK" is refused. On false `out` keeps its earlier value,
// so a default set beforehand survives.
bool ServiceSettings::ParseAdsMode(const std::string& text, AdsMode& out) {
    if (text == "ok")
        out = AdsMode::Ok;
    else if (text == "slow")
        out = AdsMode::Slow;
    else if (text == "fail")
        out = AdsMode::Fail;
    else if (text == "none")
        out = AdsMode::None;
    else
        return false;
    return true;
}

bool ServiceSettings::ParseConsentRegion(const std::string& text, ConsentRegion& out) {
    if (text == "eea")
        out = ConsentRegion::EEA;
    else if (text == "other")
        out = ConsentRegion::Other;
    else
        return false;
    return true;
}

bool ServiceSettings::ParsePlatform(const std::string& text, DevicePlatform& out) {
    if (text == "android")
        out = DevicePlatform::Android;
    else if (text == "ios")
        out = DevicePlatform::IOS;
    else if (text == "other")
        out = DevicePlatform::Other;
    else
        return false;
    return true;
}

const char* ServiceSettings::Name(AdsMode m) {
    switch (m) {
        case AdsMode::Ok:
            return "ok";
        case AdsMode::Slow:
            return "slow";
        case AdsMode::Fail:
            return "fail";
        case AdsMode::None:
            return "none";
    }
    // Reached only by a value outside the enum; it reads as the default mode.
    return "ok";
}

const char* ServiceSettings::Name(ConsentRegion r) {
    return r == ConsentRegion::EEA ? "eea" : "other";
}

const char* ServiceSettings::Name(DevicePlatform p) {
    switch (p) {
        case DevicePlatform::Android:
            return "android";
        case DevicePlatform::IOS:
            return "ios";
        case DevicePlatform::Other:
            return "other";
    }
    return "other";
}

}  // namespace sdk
