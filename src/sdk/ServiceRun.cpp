#include "sdk/ServiceRun.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/sim/SimRegistry.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/consent/ConsentInformation.h"

namespace sdk {

void BeginServicesRun() {
    // An answer still queued from the last run would otherwise run its callback in this one.
    MainThreadQueue::Get().Clear();
    ads::MobileAds::Reset();
    ads::BannerView::DestroyAll();
    consent::ConsentInformation::Reset();
}

void RegisterServiceSimActions() {
    engine::RegisterSimAction("appState", [](engine::Engine& e, const nlohmann::json& v) {
        if (!v.is_string() || (v != "background" && v != "foreground"))
            throw std::runtime_error("appState wants \"background\" or \"foreground\"");
        e.BroadcastApplicationFocus(v == "foreground");
    });
}

}  // namespace sdk
