/*
 * Recognises the service options by name and hands their values to the parsers of
 * sdk::ServiceSettings, turning a refusal into a message.
 */
#include "app/ServiceOptions.h"

namespace app {

// These names must match the branches of ParseServiceOption, because PlayOptions::Parse relies on
// this test and ignores that function's result.
bool IsServiceOption(const std::string& name) {
    return name == "--ads" || name == "--consent-region";
}

bool ParseServiceOption(const std::string& name, const std::string& value, sdk::ServiceSettings& out,
                        std::string& error) {
    if (name == "--ads") {
        if (!sdk::ServiceSettings::ParseAdsMode(value, out.ads))
            error = "--ads wants ok, slow, fail or none, not '" + value + "'";
    } else if (name == "--consent-region") {
        if (!sdk::ServiceSettings::ParseConsentRegion(value, out.consentRegion))
            error = "--consent-region wants eea or other, not '" + value + "'";
    } else {
        return false;
    }
    return true;
}

const char* ServiceOptionsUsage() {
    return "[--ads ok|slow|fail|none] [--consent-region eea|other]";
}

}  // namespace app
