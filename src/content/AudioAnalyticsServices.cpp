/*
 * Connects the game's service slots to analytics, attribution, haptics, reachability and sound,
 * and decides when attribution may start. The slots hold small callbacks that look up their
 * manager when called, so wiring can happen before the managers exist. The wiring is compiled only
 * if the game services header is present; otherwise the function is empty and callers need no
 * condition of their own.
 */
#include "content/AudioAnalyticsServices.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/att_consent/ConsentAnswers.h"
#include "game/att_consent/ContextScreenManager.h"
#include "game/game_analytics/GameAnalyticsManager.h"
#include "game/monetization/handling/UmpManager.h"
#include "game/sounds/AudioClipsSource.h"
#include "game/sounds/SoundManager.h"
#include "sdk/Attribution.h"
#include "sdk/Haptics.h"
#include "sdk/Reachability.h"

// The game manager's façade arrives with the game layer's own branch; until then there is
// nothing to wire.
#if __has_include("game/GameServices.h")
#define HEXPILE_HAS_GAME_SERVICES 1
#include "game/GameManager.h"
#include "game/GameServices.h"
#endif

namespace content {

void StartAttribution() {
    ConsentAnswers& answers = ConsentAnswers::Shared();
    // A run without the advertising form (a scene opened on its own) has no answer to wait for.
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // Also true when no engine is running. The answer has to be recorded before the call below,
    // which holds attribution back until the consent answers are settled.
    if (!answers.advertisingStepEnded && !(e && e->FindObjectOfType<UmpManager>(true)))
        answers.SetAdvertising(ConsentAnswers::Answer::Unknown);
    answers.StartAttributionWhenSettled();
}

#ifdef HEXPILE_HAS_GAME_SERVICES
namespace {

using GameAnalyticsDravell::GameAnalyticsManager;

// Turns a member function into a slot callback. Capturing the member pointer and not the manager
// means an event sent while no manager exists is dropped.
std::function<void()> Analytics(void (GameAnalyticsManager::*op)()) {
    return [op] {
        if (GameAnalyticsManager* m = GameAnalyticsManager::instance.get()) (m->*op)();
    };
}

// Gives null when no clip source exists, and the callers pass that on to the sound manager.
engine::AudioClipPtr Clip(const std::string& field) {
    const AudioClipsSource* clips = AudioClipsSource::Instance.get();
    return clips ? clips->ByName(field) : nullptr;
}

}  // namespace

// Each slot is assigned, not appended to, so a second call replaces the callbacks with equal ones
// and no event is sent twice.
void WireAudioAnalyticsServices() {
    GameServices& s = GameServices::Get();
    s.firstLoading = Analytics(&GameAnalyticsManager::GA_FirstLoading);
    s.mainMenu = Analytics(&GameAnalyticsManager::GA_MainMenu);
    s.gamePlayStart = Analytics(&GameAnalyticsManager::GA_GamePlayStart);
    s.levelComplete = Analytics(&GameAnalyticsManager::GA_LevelComplete);
    s.levelFail = Analytics(&GameAnalyticsManager::GA_LevelFail);
    s.attributionEvent = [](const std::string& name, const std::map<std::string, std::string>& values) {
        sdk::Attribution::SendEvent(name, values);
    };
    // The id the game passes is ignored: every install gets its own.
    s.startAttribution = [](bool /*accepted*/, const std::string& /*customerUserId*/) { StartAttribution(); };
    s.lightPulse = [] { sdk::Haptics::LightPulse(); };
    s.isReachable = [] { return sdk::Reachability::IsReachable(); };
    s.playBackgroundMusic = [](const std::string& field) {
        if (SoundManager* m = SoundManager::instance()) m->PlayBackgroundMusic(Clip(field));
    };
    s.playEffect = [](const std::string& field) {
        if (SoundManager* m = SoundManager::instance()) m->PlayEffect(Clip(field));
    };
    // Goes through the game manager when there is one, so that the answer is stored before the
    // scene changes. Without one, only the scene is loaded.
    ContextScreenManager::acceptHandler = [](bool trackingAccepted) {
        if (GameManager* gm = GameManager::instance.get()) {
            gm->ATTFormAccepted = trackingAccepted;
            gm->ChangeScene("StartLoading");
        } else {
            engine::Engine::Current().scenes().LoadScene("StartLoading");
        }
    };
}
#else
void WireAudioAnalyticsServices() {}
#endif

}  // namespace content
