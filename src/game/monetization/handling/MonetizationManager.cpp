/*
 * Decides when ads load and show, and carries the network's events back into the game. Awake keeps
 * one instance, builds one adapter for app-open ads and one for the other formats, and starts the
 * network; OnSdkReady then begins the first loads and listens for the app's return to the
 * foreground. AD holds the readiness and banner state that the show calls and load events share.
 * host_ may lend the reward action and the app-open timer, with the manager's own fields standing
 * in otherwise.
 */
#include "game/monetization/handling/MonetizationManager.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/GameData.h"
#include "game/monetization/handling/AdmobMonetization.h"
#include "game/monetization/handling/UmpManager.h"
#include "game/monetization_data/AdsData.h"
#include "game/sounds/SoundManager.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/ServiceSettings.h"
#include "sdk/TrackingAuthorization.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/consent/ConsentInformation.h"

namespace MonetizationDravell {

engine::Ref<MonetizationManager> MonetizationManager::instance;

void MonetizationManager::Awake() {
    gameObject().engine().DontDestroyOnLoad(&gameObject());
    // A second manager removes its own object and returns before it can build adapters or
    // subscribe, so the first keeps running undisturbed.
    if (instance && instance.get() != this) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    instance = this;
    AD = std::make_shared<DravellMonetization::AdsData>();
    // The network delivers its answers through this queue, so it is installed before the network
    // starts.
    sdk::MainThreadQueue::Install(gameObject().engine());
    Initialise();  // starts the network afresh: subscribe after it
    // While a full-screen ad is on screen the game waits, as under the level-end panels: game
    // time holds (a countdown cannot run out behind the ad) and the sound falls silent.
    fullScreenSubscription_ = sdk::ads::MobileAds::SubscribeFullScreen([](bool showing) {
        if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->clock().SetHeld(showing);
        SoundManager::instance()->SetSilencedByAd(showing);
    });
}

MonetizationManager::Units MonetizationManager::ChooseUnits() const {
    // TestAds outranks the platform, and whatever is not Android takes the iOS units. The values
    // match Units by position, so their order has to follow its members.
    if (TestAds) return {ITID, RTID, BTID, BBTID, AppOpenTestID};
    if (sdk::ServiceSettings::Current().platform == sdk::DevicePlatform::Android)
        return {AdmobIntAndroid, AdmobRewAndroid, AdmobBAndroid, AdmobBBAndroid, AdmobAppOpenAndroid};
    return {AdmobIntIOS, AdmobRewIOS, AdmobBIOS, AdmobBBIOS, AdmobAppOpenIOS};
}

void MonetizationManager::Initialise() {
    const Units u = ChooseUnits();
    // The last argument is this network's index, 0. It comes back in the banner events, and the
    // tests against 0 further down refer to it.
    Admob = std::make_shared<AdmobMonetization>(u.interstitial, u.rewarded, u.banner, u.bigBanner, BW, BH,
                                                BBW, BBH, 0);
    AppOpen = std::make_shared<AdmobMonetization>(u.appOpen);

    // The callbacks keep a Ref and test it at each call, because the network can report after this
    // component is gone.
    engine::Ref<MonetizationManager> self(this);
    AdmobMonetization::Listener l;
    l.bannerLoaded = [self](int i) {
        if (self) self->BannerPriority(i);
    };
    l.bannerLoadFailed = [self](int i) {
        if (self) self->OnBannerLoadFail(i);
    };
    l.bigBannerLoaded = [self](int i) {
        if (self) self->BigBannerPriority(i);
    };
    l.bigBannerLoadFailed = [self](int i) {
        if (self) self->OnBigBannerLoadFail(i);
    };
    l.rewardEarned = [self] {
        if (!self) return;
        // Looked up when the reward arrives, so an action set after the ad was loaded is the one
        // that runs. An empty slot is skipped, as calling an empty std::function throws.
        std::function<void()>& fn = self->RewardedFunc();
        if (fn) fn();
    };
    // Personalised only when both consent questions allow it at the moment of the request: the
    // tracking question (iOS) answered "allow", and the advertising form beside the manager not
    // required here or accepted (a stored answer counts from the start). Before an answer, after
    // a refusal of either, or without a form, every request is non-personalised. The network
    // itself is never held back for this.
    l.personalizedAllowed = [self] {
        const UmpManager* ump = self ? self->GetComponent<UmpManager>() : nullptr;
        return ump && TrackingAllowsPersonalisedAds() &&
               sdk::consent::ConsentInformation::CanRequestPersonalizedAds();
    };
    // Both adapters get the listener before the network starts, so the first loads already have
    // their consent check and event handlers.
    Admob->listener = l;
    AppOpen->listener = l;

    sdk::ads::MobileAds::Initialize([self] {
        if (self) self->OnSdkReady();
    });
}

// True means just that tracking raises no objection; the caller still tests the advertising
// consent. On iOS every status other than Authorized gives false.
bool MonetizationManager::TrackingAllowsPersonalisedAds() {
    if (sdk::ServiceSettings::Current().platform != sdk::DevicePlatform::IOS) return true;  // not asked here
    return sdk::TrackingAuthorization::status() == sdk::TrackingAuthorization::Status::Authorized;
}

void MonetizationManager::OnSdkReady() {
    // Set first, because sdkReady reads it and the loads below receive it as their LoadStatus.
    AD->GoogleAdsInitialized = true;
    LoadInterstitialMediation(1, true);
    // RemoveAds stops interstitial, banner and app-open loads but not this one: rewarded ads stay
    // available.
    if (AD->GoogleAdsInitialized) Admob->LoadRewarded();
    LoadBanner(1, AD->GoogleAdsInitialized);
    StartRoutine(BigBannerRoutine());
    LoadAppOpen();
    engine::Ref<MonetizationManager> self(this);
    appStateSubscription_ = sdk::ads::MobileAds::SubscribeAppState([self](sdk::ads::AppState s) {
        if (self) self->OnAppStateChanged(s);
    });
}

void MonetizationManager::Update() {
    // The own timer runs only while the host lends none; the host's timer has to be advanced by
    // the host.
    if (!host_.TimeSpentAfterAppOpen) ownTimeSpent_ += engine::Time::deltaTime();
}

void MonetizationManager::OnDestroy() {
    if (appStateSubscription_) sdk::ads::MobileAds::UnsubscribeAppState(appStateSubscription_);
    // 0 stands for no subscription, so a repeated call would not unsubscribe twice.
    appStateSubscription_ = 0;
    if (fullScreenSubscription_) sdk::ads::MobileAds::UnsubscribeFullScreen(fullScreenSubscription_);
    fullScreenSubscription_ = 0;
}

std::function<void()>& MonetizationManager::RewardedFunc() {
    // Returns a reference so that callers read and assign whichever slot is in force.
    return host_.RewardedFunc ? *host_.RewardedFunc : ownRewardedFunc_;
}

float& MonetizationManager::TimeSpentAfterAppOpen() {
    return host_.TimeSpentAfterAppOpen ? *host_.TimeSpentAfterAppOpen : ownTimeSpent_;
}

bool MonetizationManager::sdkReady() const {
    return AD && AD->GoogleAdsInitialized;
}

bool MonetizationManager::RemoveAdsChecker() const {
    // Without game data the answer is false, so ads stay allowed.
    return Gdata && Gdata->RemoveAds;
}

// --- Banner -----------------------------------------------------------------------------------

void MonetizationManager::ShowBanner(bool BannerCheck) {
    if (!BannerCheck) {
        HideBanner();  // hiding is carried out whatever RemoveAds says
        return;
    }
    if (RemoveAdsChecker() || !sdkReady()) return;  // not remembered
    // The wish is stored even when no banner has loaded yet; BannerPriority asks for it on the
    // next success and shows the banner then.
    AD->SetBanner(true);
    if (AD->GetCurrentBanner() == 0) Admob->ShowBanner();
}

void MonetizationManager::HideBanner() {
    if (!AD) return;
    // The wish is cleared along with hiding, so that a banner which loads later does not appear by
    // itself.
    AD->SetBanner(false);
    if (AD->GetCurrentBanner() == 0 && Admob) Admob->HideBanner();
}

void MonetizationManager::LoadBanner(int type, bool LoadStatus) {
    ++bannerRoutines_;
    StartRoutine(BannerRoutine(type, LoadStatus));
}

// One round of a chain: it waits, then LoadBanner starts the next round as a new routine.
// RemoveAds is read at the start of a round, so setting it during play ends the chain when the
// next one begins. The first round creates the view; later ones find it and keep it.
engine::Routine MonetizationManager::BannerRoutine(int type, bool LoadStatus) {
    if (RemoveAdsChecker()) co_return;  // ends for good
    if (LoadStatus && type == 1) Admob->AssignBannerPosition(BPos);
    co_await engine::WaitForSeconds{kBannerRepeatSeconds};
    LoadBanner(1, AD->GoogleAdsInitialized);
}

void MonetizationManager::BannerPriority(int comingIndex) {
    AD->OnBannerLoadSuccess(comingIndex);
    if (AD->GetBannerPriority()) {
        // Hiding comes before showing: when the previous and the current banner are both 0, the
        // reverse order would leave the wanted banner hidden.
        if (AD->GetPrevBanner() == 0) Admob->HideBanner();
        if (AD->GetBanner() && AD->GetCurrentBanner() == 0) Admob->ShowBanner();
    }
    AD->SetBannerPriority();
}

void MonetizationManager::OnBannerLoadFail(int comingIndex) {
    // The failure is just noted here; the adapter plans its own retry.
    AD->OnBannerLoadFail(comingIndex);
}

// An int argument picks this overload: ShowBanner(0) shows network 0, whereas ShowBanner(false)
// hides the banner. The wish is not stored and RemoveAds is not read here.
void MonetizationManager::ShowBanner(int comingPriorityIndex) {
    if (comingPriorityIndex == 0) Admob->ShowBanner();
}

void MonetizationManager::JustHideBanner(int comingPriorityIndex) {
    if (comingPriorityIndex == 0) Admob->HideBanner();
}

void MonetizationManager::LoadBigBanner(int, bool) {
    StartRoutine(BigBannerRoutine());
}

engine::Routine MonetizationManager::BigBannerRoutine() {
    co_await engine::WaitForSeconds{kBannerRepeatSeconds};
}

// --- Interstitial and rewarded ----------------------------------------------------------------

void MonetizationManager::ShowInterstitial(bool AdCheck) {
    if (!RemoveAdsChecker() && AdCheck) SwitchInterstitial(1);
}

void MonetizationManager::PrioritySettingInterstitial() {
    SwitchInterstitial(1);
}

// Returns whether a show was asked for; 1 is the one priority served. sdkReady is tested first
// since it also proves that AD is set. RemoveAds is left to the caller, as in ShowInterstitial.
bool MonetizationManager::SwitchInterstitial(int Priority) {
    if (Priority != 1) return false;
    if (sdkReady() && AD->GetInterstitialResult(Admob->IsInterstitialLoaded())) {
        Admob->ShowInterstitial();
        return true;
    }
    return false;
}

void MonetizationManager::ShowRewarded() {
    SwitchRewarded(1);
}

void MonetizationManager::PrioritySettingRewarded() {
    SwitchRewarded(1);
}

bool MonetizationManager::SwitchRewarded(int Priority) {
    if (Priority != 1) return false;
    // True means that the ad was asked to show, not that it was watched: the reward arrives later
    // through rewardEarned. With no ad ready the request is dropped, not queued.
    if (sdkReady() && AD->GetRewardedResult(Admob->IsRewardedLoaded())) {
        Admob->ShowRewarded();
        return true;
    }
    return false;
}

void MonetizationManager::LoadInterstitialMediation(int type, bool LoadStatus) {
    // A load replaces the held ad, so calling this with one ready gives that ad up.
    if (type == 1 && !RemoveAdsChecker() && LoadStatus) Admob->LoadInterstitial();
}

void MonetizationManager::LoadRewardedVideoMediation(int type, bool LoadStatus) {
    if (type == 1 && LoadStatus) Admob->LoadRewarded();
}

// --- App open ---------------------------------------------------------------------------------

void MonetizationManager::LoadAppOpen() {
    if (RemoveAdsChecker()) return;
    AppOpen->AssignAppOpenOrientation(AppOpenOrientation);
    AppOpen->LoadAppOpen();
}

void MonetizationManager::AssignAppOpenOrientation(ScreenOrientation o) {
    AppOpen->AssignAppOpenOrientation(o);
}

// All conditions must hold at the moment of return: enough game time, enough time since the last
// app-open ad, and an unexpired ad in hand. A return that misses one is dropped, not postponed.
void MonetizationManager::OnAppStateChanged(sdk::ads::AppState state) {
    if (RemoveAdsChecker()) return;
    if (state != sdk::ads::AppState::Foreground) return;
    if (engine::Time::time() < kAppOpenMinGameTime) return;
    if (TimeSpentAfterAppOpen() < kAppOpenMinTimeSpent) return;
    if (!AppOpen->IsAppOpenLoaded()) return;
    AppOpen->ShowAppOpen();
    // Reset only after a show, so time keeps adding up across refused returns. The assignment goes
    // through the reference, into the host's timer when there is one.
    TimeSpentAfterAppOpen() = 0;
}

}  // namespace MonetizationDravell

ENGINE_FIELD_CODE(MonetizationDravell::MonetizationManager);
