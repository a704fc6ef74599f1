/*
 * Fills a table of callable entries with defaults that forward to the advertising, analytics,
 * attribution, haptics, reachability and sound code. The forwarding lambdas capture nothing and
 * look their target up on each call, so the table can be built before the managers exist and holds
 * no pointer to one that is later destroyed. Callers share one table through Get(), so replacing
 * an entry there changes what later calls do.
 */
#include "game/GameServices.h"

#include "engine/log/Log.h"
#include "game/att_consent/ConsentAnswers.h"
#include "game/game_analytics/GameAnalyticsManager.h"
#include "game/monetization/handling/MonetizationManager.h"
#include "game/sounds/AudioClipsSource.h"
#include "game/sounds/SoundManager.h"
#include "sdk/Attribution.h"
#include "sdk/Haptics.h"
#include "sdk/Reachability.h"

namespace {

using GameAnalyticsDravell::GameAnalyticsManager;

// The method is a template argument, so it is fixed at compile time and the lambda needs no
// capture. Without a live manager the event is dropped, not queued.
template <void (GameAnalyticsManager::*Event)()>
std::function<void()> AnalyticsEvent() {
    return [] {
        if (GameAnalyticsManager* ga = GameAnalyticsManager::instance.get()) (ga->*Event)();
    };
}

// Null when there is no clip source, so callers test the result before playing.
engine::AudioClipPtr Clip(const std::string& name) {
    const AudioClipsSource* clips = AudioClipsSource::Instance.get();
    return clips ? clips->ByName(name) : nullptr;
}

}  // namespace

// initRewardEffect gets no default here and stays empty until it is assigned.
GameServices::GameServices() {
    using MonetizationDravell::MonetizationManager;
    // Without a monetization manager a request does nothing (and never pays out).
    showBanner = [](bool show) {
        if (MonetizationManager* m = MonetizationManager::instance.get()) m->ShowBanner(show);
    };
    showInterstitial = [](bool show) {
        if (MonetizationManager* m = MonetizationManager::instance.get()) m->ShowInterstitial(show);
    };
    showRewarded = [] {
        if (MonetizationManager* m = MonetizationManager::instance.get())
            m->ShowRewarded();
        else
            engine::Log::Info("ShowRewarded: no ad network, nothing shown");
    };
    // The trailing parentheses only build the callable; no event is sent during construction.
    firstLoading = AnalyticsEvent<&GameAnalyticsManager::GA_FirstLoading>();
    mainMenu = AnalyticsEvent<&GameAnalyticsManager::GA_MainMenu>();
    gamePlayStart = AnalyticsEvent<&GameAnalyticsManager::GA_GamePlayStart>();
    levelComplete = AnalyticsEvent<&GameAnalyticsManager::GA_LevelComplete>();
    levelFail = AnalyticsEvent<&GameAnalyticsManager::GA_LevelFail>();
    attributionEvent = [](const std::string& name, const std::map<std::string, std::string>& values) {
        sdk::Attribution::SendEvent(name, values);
    };
    // The attribution service hears the consent answers the player really gave (not the bare
    // "accepted" flag) and a per-install customer id instead of one id shared by every install.
    startAttribution = [](bool /*consented*/, const std::string& /*customerUserId*/) {
        // Both arguments are ignored, so what a caller passes changes nothing here.
        ConsentAnswers::Shared().StartAttributionWhenSettled();
    };
    lightPulse = [] { sdk::Haptics::LightPulse(); };
    isReachable = [] { return sdk::Reachability::IsReachable(); };
    playBackgroundMusic = [](const std::string& clip) {
        // The clip is looked up first, so a null clip never reaches the sound manager.
        if (auto c = Clip(clip)) SoundManager::instance()->PlayBackgroundMusic(c);
    };
    playEffect = [](const std::string& clip) {
        if (auto c = Clip(clip)) SoundManager::instance()->PlayEffect(c);
    };
}

GameServices& GameServices::Get() {
    // Built on the first call; keep the result by reference, since a copy would miss later
    // replacements.
    static GameServices services;
    return services;
}
