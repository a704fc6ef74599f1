#include "content/MonetizationSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/monetization/handling/MonetizationManager.h"
#include "game/monetization/handling/UmpManager.h"

namespace content {

engine::GameObject* EnsureMonetizationServices(engine::Engine& engine) {
    using MonetizationDravell::MonetizationManager;
    if (MonetizationManager::instance) return &MonetizationManager::instance->gameObject();
    engine.BeginBuild();  // the fields below are in place before Awake runs
    engine::GameObject* g = engine.CreateGameObject("MonetizationManager");
    auto* m = g->AddComponent<MonetizationManager>();
    // The game's own units on the local test network (the real network's ids would go here).
    m->AdmobIntAndroid = "hexpile-android-interstitial";
    m->AdmobRewAndroid = "hexpile-android-rewarded";
    m->AdmobBAndroid = "hexpile-android-banner";
    m->AdmobBBAndroid = "hexpile-android-big-banner";
    m->AdmobAppOpenAndroid = "hexpile-android-app-open";
    m->AdmobIntIOS = "hexpile-ios-interstitial";
    m->AdmobRewIOS = "hexpile-ios-rewarded";
    m->AdmobBIOS = "hexpile-ios-banner";
    m->AdmobBBIOS = "hexpile-ios-big-banner";
    m->AdmobAppOpenIOS = "hexpile-ios-app-open";
    m->BPos = 4;  // bottom centre, below the board and clear of the offer row
    m->AppOpenOrientation = sdk::ads::ScreenOrientation::Portrait;
    g->AddComponent<UmpManager>();
    engine.EndBuild();
    return g;
}

}  // namespace content
