#include "content/ServicesDump.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/sim/SimRegistry.h"
#include "game/att_consent/ConsentAnswers.h"
#include "game/monetization/handling/MonetizationDump.h"
#include "game/sounds/SoundManager.h"
#include "sdk/Analytics.h"
#include "sdk/Attribution.h"
#include "sdk/DeviceOptions.h"
#include "sdk/Haptics.h"
#include "sdk/Reachability.h"
#include "sdk/ServiceRun.h"
#include "sdk/ServiceSettings.h"
#include "sdk/ServicesDump.h"
#include "sdk/TrackingAuthorization.h"

namespace content {

void AddAudioAnalyticsServices(nlohmann::json& s) {
    // Looking only: the dump must not create the sound manager.
    nlohmann::json sound = nullptr;
    // The shutdown check comes before the engine and its objects are touched. With no engine or no
    // manager, sound stays null, so the "sound" key is still written.
    if (!SoundManager::quitting())
        if (auto* e = engine::Engine::CurrentOrNull())
            if (auto* m = e->FindObjectOfType<SoundManager>()) sound = m->State();
    s["sound"] = std::move(sound);
    s["events"] = sdk::Analytics::Lines();
    s["analyticsInitialized"] = sdk::Analytics::initialized();
    s["attribution"] = sdk::Attribution::State();
    s["haptics"] = {{"pulses", sdk::Haptics::pulses()}};
    s["reachability"] = sdk::Reachability::State();
    const ConsentAnswers& a = ConsentAnswers::Shared();
    s["tracking"] = {{"platform", sdk::ServiceSettings::Name(sdk::ServiceSettings::Current().platform)},
                     {"stepEnded", a.trackingStepEnded},
                     {"answer", ConsentAnswers::Name(a.tracking)},
                     {"advertisingAnswer", ConsentAnswers::Name(a.advertising)},
                     {"requests", sdk::TrackingAuthorization::requests()}};
}

void ResetAudioAnalyticsServices() {
    sdk::Analytics::Reset();
    sdk::Attribution::Reset();
    sdk::Haptics::Reset();
    sdk::Reachability::Reset();
    sdk::TrackingAuthorization::Reset();
    ConsentAnswers::Shared().Reset();
}

void RegisterServicesDump() {
    sdk::RegisterServicesKeys("audio-analytics", AddAudioAnalyticsServices);
    sdk::RegisterServicesKeys("ads", MonetizationDravell::AddMonetizationKeys);
    sdk::RegisterServiceSimActions();  // {"appState": "background" | "foreground"}
    engine::RegisterSimAction("reachability", [](engine::Engine&, const nlohmann::json& v) {
        sdk::DeviceOptions::Network mode{};
        // The type test runs first because get<std::string>() throws its own error on, say, a
        // number. A rejected value throws before SetMode, so the current mode is left as it was.
        if (!v.is_string() || !sdk::DeviceOptions::ParseNetwork(v.get<std::string>(), mode))
            throw std::runtime_error("reachability: expected \"online\", \"offline\", \"flaky\" or \"auto\"");
        sdk::Reachability::SetMode(mode);
    });
}

}  // namespace content
