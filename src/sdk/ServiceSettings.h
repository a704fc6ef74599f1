#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

// How the local SDK stand-ins behave in this run: the service options of `play` and `sim`
// (query parameters in the browser). The verbs fill Current() before the first scene is built.
enum class AdsMode { Ok, Slow, Fail, None };
enum class ConsentRegion { Other, EEA };
enum class DevicePlatform { Other, Android, IOS };

struct ServiceSettings {
    AdsMode ads = AdsMode::Ok;
    ConsentRegion consentRegion = ConsentRegion::Other;
    DevicePlatform platform = DevicePlatform::Other;
    std::uint32_t seed = 1;  // the stand-ins' own random draws (fill, latency, show failures)

    static ServiceSettings& Current();

    // Text forms of the command line ("ok", "eea", "android"); false for anything else.
    static bool ParseAdsMode(const std::string& text, AdsMode& out);
    static bool ParseConsentRegion(const std::string& text, ConsentRegion& out);
    static bool ParsePlatform(const std::string& text, DevicePlatform& out);
    static const char* Name(AdsMode m);
    static const char* Name(ConsentRegion r);
    static const char* Name(DevicePlatform p);
};

}  // namespace sdk
