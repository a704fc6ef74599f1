#pragma once

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GameData.h"
#include "game/att_consent/ConsentAnswers.h"
#include "game/monetization/handling/AdmobMonetization.h"
#include "game/monetization/handling/MonetizationManager.h"
#include "game/monetization/handling/UmpManager.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/ServiceRun.h"
#include "sdk/ServiceSettings.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/TestAdOverlay.h"
#include "sdk/consent/ConsentDialog.h"
#include "sdk/consent/ConsentInformation.h"

// One run of the advertising services on the local test network: a fresh engine, store and
// network state per test; frames of 0.1 s of game time.
class AdsFixture : public ::testing::Test {
  protected:
    using Manager = MonetizationDravell::MonetizationManager;
    using Kind = sdk::ads::AdKind;

    void SetUp() override {
        engine::PlayerPrefs::Use(&store);
        engine::PlayerPrefs::DeleteAll();
        sdk::ServiceSettings::Current() = sdk::ServiceSettings{};
        sdk::BeginServicesRun();
        ConsentAnswers::Shared().Reset();
        engine = std::make_unique<engine::Engine>();
        sdk::MainThreadQueue::Install(*engine);
    }
    void TearDown() override {
        engine.reset();
        engine::PlayerPrefs::Use(nullptr);
        sdk::ServiceSettings::Current() = sdk::ServiceSettings{};
    }

    // The manager as the game's long-lived object holds it, with the player record wired.
    Manager* CreateManager(bool withConsentStep = false, bool testAds = false) {
        engine->BeginBuild();
        engine::GameObject* g = engine->CreateGameObject("MonetizationManager");
        auto* m = g->AddComponent<Manager>();
        m->TestAds = testAds;
        m->Gdata = &data;
        m->AdmobIntAndroid = "a-int";
        m->AdmobRewAndroid = "a-rew";
        m->AdmobBAndroid = "a-ban";
        m->AdmobBBAndroid = "a-bigban";
        m->AdmobAppOpenAndroid = "a-open";
        m->AdmobIntIOS = "i-int";
        m->AdmobRewIOS = "i-rew";
        m->AdmobBIOS = "i-ban";
        m->AdmobBBIOS = "i-bigban";
        m->AdmobAppOpenIOS = "i-open";
        m->SetHost({&rewardedFunc, &timeSpent});
        if (withConsentStep) g->AddComponent<UmpManager>();
        engine->EndBuild();
        return m;
    }

    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            engine->Step(dt);
            timeSpent += engine->clock().deltaTime();  // what the game manager does every frame
        }
    }
    // Frames until `done` holds (at most n); true when it did.
    template <class F>
    bool FramesUntil(F done, int n = 600) {
        for (int i = 0; i < n; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    static sdk::ads::MobileAds::KindStats& Stats(Kind k) { return sdk::ads::MobileAds::stats(k); }
    static sdk::ads::TestAdOverlay* Overlay() { return sdk::ads::TestAdOverlay::Current(); }
    void CloseCard() {
        ASSERT_TRUE(Overlay());
        Overlay()->CloseCard();
    }
    // Watches the full-screen ad on screen to its end, then closes it.
    void WatchAndClose() {
        ASSERT_TRUE(FramesUntil([] { return Overlay() && Overlay()->cardRemaining() <= 0; }, 200));
        Frames(1);
        CloseCard();
        Frames(1);
    }

    engine::PreferenceStore store;
    std::unique_ptr<engine::Engine> engine;
    GameData data;
    std::function<void()> rewardedFunc;
    float timeSpent = 0;
};
