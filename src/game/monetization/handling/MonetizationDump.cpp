/*
 * Writes the state of advertising and consent into a JSON object for the sim dump. The request and
 * show counts come from the MobileAds totals per ad kind, while the loaded flags and banner views
 * come from the manager's two adapters. Manager and adapters may be missing: flags then read false
 * and banner positions null, and the counts are still written.
 */
#include "game/monetization/handling/MonetizationDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/monetization/handling/AdmobMonetization.h"
#include "game/monetization/handling/MonetizationManager.h"
#include "game/monetization/handling/UmpManager.h"
#include "game/monetization_data/AdsData.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/consent/ConsentInformation.h"

namespace MonetizationDravell {

namespace {

using nlohmann::json;
using sdk::ads::AdKind;
using sdk::ads::MobileAds;

json Counts(AdKind kind) {
    const MobileAds::KindStats& s = MobileAds::stats(kind);
    return {{"shown", s.shown},
            {"loadRequests", s.loadRequests},
            {"nonPersonalizedRequests", s.nonPersonalizedRequests},
            {"personalizedRequests", s.personalizedRequests},
            {"loadFailed", s.loadFailed},
            {"showFailed", s.showFailed}};
}

const char* PositionName(sdk::ads::AdPosition p) {
    switch (p) {
        case sdk::ads::AdPosition::Top:
            return "top";
        case sdk::ads::AdPosition::Bottom:
            return "bottom";
        case sdk::ads::AdPosition::TopLeft:
            return "topLeft";
        case sdk::ads::AdPosition::TopRight:
            return "topRight";
        case sdk::ads::AdPosition::BottomLeft:
            return "bottomLeft";
        case sdk::ads::AdPosition::BottomRight:
            return "bottomRight";
        case sdk::ads::AdPosition::Center:
            return "center";
    }
    // Reached for a value that has no case above. With no default label, a compiler can still warn
    // when a new enumerator lacks a name.
    return "bottom";
}

json Banner(AdKind kind, const std::shared_ptr<sdk::ads::BannerView>& view) {
    json b = Counts(kind);
    b["loaded"] = view && view->loaded() && !view->destroyed();
    b["visible"] = view && view->visible();
    // json() is null, which keeps "no view" apart from a view at a real position. Both branches
    // are wrapped in json so that the conditional has one type.
    b["position"] = view ? json(PositionName(view->position())) : json();
    b["code"] = view ? json(static_cast<int>(view->position())) : json();
    return b;
}

}  // namespace

void AddMonetizationKeys(json& services) {
    MonetizationManager* m = MonetizationManager::instance.get();
    AdmobMonetization* a = m ? m->Admob.get() : nullptr;
    // App-open ads live in an adapter of their own, so their state is read from o and that of the
    // other four formats from a.
    AdmobMonetization* o = m ? m->AppOpen.get() : nullptr;
    services["sdkReady"] = m && m->sdkReady();
    json ads = json::object();
    json inter = Counts(AdKind::Interstitial);
    inter["loaded"] = a && a->IsInterstitialLoaded();
    ads["interstitial"] = inter;
    json rew = Counts(AdKind::Rewarded);
    rew["loaded"] = a && a->IsRewardedLoaded();
    rew["earned"] = MobileAds::stats(AdKind::Rewarded).earned;
    ads["rewarded"] = rew;
    ads["banner"] = Banner(AdKind::Banner, a ? a->bannerAd : nullptr);
    ads["bigBanner"] = Banner(AdKind::BigBanner, a ? a->bigbannerAd : nullptr);
    json open = Counts(AdKind::AppOpen);
    open["loaded"] = o && o->IsAppOpenLoaded();
    ads["appOpen"] = open;
    ads["removeAds"] = m && m->RemoveAdsChecker();
    ads["canShowBanner"] = m && m->AD && m->AD->CanShowBanner;
    // Replaces an earlier "ads" object whole and leaves the other services' keys alone.
    services["ads"] = ads;

    using sdk::consent::ConsentInformation;
    // The answer's name is tested for null before use, because a string cannot be built from a
    // null pointer; no name becomes JSON null.
    const char* answer = ConsentInformation::Name(ConsentInformation::Answer());
    json consent = {{"status", ConsentInformation::Name(ConsentInformation::GetConsentStatus())},
                    {"answer", answer ? json(answer) : json()},
                    {"personalizedAds", ConsentInformation::CanRequestPersonalizedAds()}};
    // "finished" and "formsShown" appear only when an engine is running and a UmpManager is found,
    // so a reader has to treat them as optional, unlike the three keys above.
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        if (auto* ump = e->FindObjectOfType<UmpManager>(true)) {
            consent["finished"] = ump->finished();
            consent["formsShown"] = ump->formsShown();
        }
    services["consent"] = consent;
}

}  // namespace MonetizationDravell
