/*
 * Joins the shared player record to the services around it. Coin changes go through the record's
 * setters, which raise the events, and are then written by the persistence component.
 * Advertisements, analytics, attribution and haptics go out through optional hooks in
 * GameServices; an unset hook means the request is dropped, at most with a log line. Start() lends
 * the monetization manager pointers into this object, and OnDestroy() has to take them back.
 */
#include "game/GameManager.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/GameData.h"
#include "game/GameServices.h"
#include "game/PersistentDataManager.h"
#include "game/monetization/handling/MonetizationManager.h"

engine::Ref<GameManager> GameManager::instance;

namespace {
// Without the service a request is dropped, never reported as done.
void Missing(const char* what) {
    engine::Log::Info(std::string(what) + ": service not available, nothing done");
}
}  // namespace

// GData is bound here, so the record is available before Awake(). The two registered names must
// match the strings given to InvokeRepeating() and Invoke() below.
GameManager::GameManager() : GData(&GameData::Shared()) {
    RegisterMethod("CheckNetwork", [this] { CheckNetwork(); });
    RegisterMethod("ATTAppsflyerCallBack", [this] { ATTAppsflyerCallBack(); });
}

void GameManager::Awake() {
    // The first manager to awake holds the instance; a later one leaves it alone, and Start() and
    // OnDestroy() test for that.
    if (!instance) instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameManager::Start() {
    // The first check comes one full period after the start: at 5 s, then 10 s, 15 s and so on.
    InvokeRepeating("CheckNetwork", kNetworkCheckPeriod, kNetworkCheckPeriod);
    // The monetization manager runs our pending reward and resets our app-open clock.
    if (instance.get() == this)
        if (auto* ads = MonetizationDravell::MonetizationManager::instance.get()) {
            // These are addresses of members, not copies: a reward stored later by ShowRewarded()
            // is seen through them, and they are valid only while this object lives.
            ads->SetHost({&RewardedFunc, &TimeSpentAfterAppOpen});
            ads->Gdata = GData;
        }
}

void GameManager::Update() {
    TimeSpentAfterAppOpen += engine::Time::deltaTime();
}

void GameManager::OnDestroy() {
    // A second manager going away must not cut the live one off from the monetization manager or
    // clear its instance.
    if (instance.get() != this) return;
    if (auto* ads = MonetizationDravell::MonetizationManager::instance.get()) ads->SetHost({});
    instance = nullptr;
}

void GameManager::ChangeScene(const std::string& name) {
    gameObject().engine().scenes().LoadScene(name);
    // The delayed call outlives the scene change because this object is kept across loads.
    if (name == "StartLoading") Invoke("ATTAppsflyerCallBack", kAttributionDelay);
}

void GameManager::CanBuyFromCash(int amount, const std::function<void()>& OnSuccess,
                                 const std::function<void()>& OnFailed) const {
    // Only asks and takes nothing; the charge is BuyFromCash(). An exact balance is enough: 10
    // coins pay a price of 10.
    if (GData->TotalCoins >= static_cast<float>(amount)) {
        if (OnSuccess) OnSuccess();
    } else if (OnFailed) {
        OnFailed();
    }
}

// The balance is not tested here, so CanBuyFromCash() has to come first. The order matters too:
// saving comes last, so whatever OnSuccess adds to the record is stored in the same write as the
// lower balance.
void GameManager::BuyFromCash(int amount, const std::function<void()>& OnSuccess) {
    GData->SetTotalCoins(GData->TotalCoins - static_cast<float>(amount));
    if (OnSuccess) OnSuccess();
    SaveData();
}

void GameManager::AddCoins(float amount) {
    // A zero amount would change nothing, so it also skips the write to the store.
    if (amount == 0) return;
    GData->SetTotalCoins(GData->TotalCoins + amount);
    SaveData();
}

void GameManager::SaveData() {
    if (PersistentDataManager* p = PersistentDataManager::instance.get())
        p->SaveGameData();
    else
        engine::Log::Warning("Player data not saved: no persistence component");
}

void GameManager::ShowRewardEffect(const std::string& RewardType, engine::Vector3 EndPos,
                                   engine::Transform* parent) {
    const engine::GameObject* prefab = RewardPrefab.get();
    if (!prefab) return;
    engine::GameObject* icon = engine::Instantiate(*prefab, parent);
    // The hook runs before the layout below, so the centred placement is what stands when this
    // method returns. Zero offset with anchors and pivot at 0.5 puts the icon in the middle of its
    // parent.
    if (auto& init = GameServices::Get().initRewardEffect) init(*icon, RewardType, EndPos);
    if (auto* rt = icon->GetComponent<engine::RectTransform>()) {
        rt->anchoredPosition = {0, 0};
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        icon->transform().SetLocalScale({1, 1, 1});
        icon->transform().SetLocalRotation(engine::Quaternion::identity);
    }
}

void GameManager::InstantiateCoinCollectEffect(engine::Vector3 EndPos, engine::Transform* parent) {
    ShowRewardEffect("Coins", EndPos, parent);
}
void GameManager::InstantiatePowerUpStackHammerCollectEffect(engine::Vector3 EndPos,
                                                             engine::Transform* parent) {
    ShowRewardEffect("PowerUpStackHammer", EndPos, parent);
}
void GameManager::InstantiatePowerUpRefreshCollectEffect(engine::Vector3 EndPos, engine::Transform* parent) {
    ShowRewardEffect("PowerUpRefresh", EndPos, parent);
}
void GameManager::InstantiatePowerUpSwapCollectEffect(engine::Vector3 EndPos, engine::Transform* parent) {
    ShowRewardEffect("PowerUpSwap", EndPos, parent);
}
void GameManager::InstantiatePowerUpGridHammerCollectEffect(engine::Vector3 EndPos,
                                                            engine::Transform* parent) {
    ShowRewardEffect("PowerUpGridHammer", EndPos, parent);
}

void GameManager::UserComingFirstTime() {
    GData->ApplyFirstRunValues();
}

void GameManager::Vibrate() {
    // The player's setting gates the count as well as the pulse: with vibration off, vibrations()
    // stays where it was.
    if (!GData->isVibrate) return;
    ++vibrations_;
    if (auto& pulse = GameServices::Get().lightPulse) pulse();
}

void GameManager::OpenDailyReward() {
    if (engine::GameObject* c = DailyRewardCanvas.get()) c->SetActive(true);
}

void GameManager::CloseDailyReward() {
    if (engine::GameObject* c = DailyRewardCanvas.get()) c->SetActive(false);
    if (auto& fx = GameServices::Get().playEffect) fx("GenericButtonClick");
}

void GameManager::MainStart() {
    if (auto& f = GameServices::Get().showBanner)
        f(true);
    else
        Missing("ShowBanner");
}

void GameManager::HideBanner() {
    if (auto& f = GameServices::Get().showBanner) f(false);
}

void GameManager::ShowInterstitial() {
    if (auto& f = GameServices::Get().showInterstitial)
        f(true);
    else
        Missing("ShowInterstitial");
}

void GameManager::ShowRewarded(std::function<void()> rewFunc) {
    // Stored before the request goes out, so a service that pays out at once finds this reward and
    // not the one from the previous advertisement.
    RewardedFunc = std::move(rewFunc);
    if (auto& f = GameServices::Get().showRewarded)
        f();
    else
        Missing("ShowRewarded");
}

void GameManager::OnWatchVideoSuccess() {
    if (rewardObserver) rewardObserver();
    if (RewardedFunc) RewardedFunc();
}

namespace {
// Calling an empty std::function throws, so each hook is tested first; `name` is only used for the
// log line.
void Analytics(const std::function<void()>& f, const char* name) {
    if (f)
        f();
    else
        Missing(name);
}
}  // namespace

void GameManager::StartLoadingEvent() {
    Analytics(GameServices::Get().firstLoading, "GA_FirstLoading");
}
void GameManager::MainMenuStart() {
    Analytics(GameServices::Get().mainMenu, "GA_MainMenu");
}
void GameManager::GamePlayStart() {
    Analytics(GameServices::Get().gamePlayStart, "GA_GamePlayStart");
}
void GameManager::LevelCompleteEvent() {
    Analytics(GameServices::Get().levelComplete, "GA_LevelComplete");
}
void GameManager::LevelFailEvent() {
    Analytics(GameServices::Get().levelFail, "GA_LevelFail");
}

void GameManager::AppsFlyerEventLogin() {
    if (auto& send = GameServices::Get().attributionEvent)
        send("af_login", {{"af_login", "Login"}});
    else
        Missing("af_login");
    engine::Log::Info("EventThrown");
}

void GameManager::AppsFlyerEventPlayBtnClick() {
    if (auto& send = GameServices::Get().attributionEvent)
        send("af_level", {{"af_event_start", "PlayBtnClick"}});
}

void GameManager::ATTAppsflyerCallBack() {
    // ATTFormAccepted is read when the delayed call fires, not when it is scheduled, so an answer
    // given during the 2 s wait still counts.
    if (auto& start = GameServices::Get().startAttribution)
        start(ATTFormAccepted, "UniqueID");
    else
        Missing("attribution start");
}

void GameManager::CheckNetwork() {
    const auto& reachable = GameServices::Get().isReachable;
    // Without a reachability hook the game counts as online and no panel appears.
    if (!reachable || reachable()) return;
    if (const engine::GameObject* panel = OfflinePanel.get())
        engine::Instantiate(*panel, engine::Vector3{0, 0, 0}, engine::Quaternion::identity);
}

ENGINE_FIELD_CODE(GameManager);
