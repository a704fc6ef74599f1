#pragma once

#include <functional>
#include <map>
#include <string>

class GameManager;

namespace engine {
class GameObject;
struct Vector3;
}  // namespace engine

// The outside services behind the game manager's façade (advertisements, analytics, attribution,
// haptics, reachability, sound). A fresh set calls the services of this build (the analytics
// wrapper, the sound manager, the sdk stand-ins); an empty entry means the service is not there,
// and the manager then does nothing and says so in the log (a rewarded request without an ad
// network never pays out). Tests replace entries to watch the calls.
struct GameServices {
    GameServices();

    // Advertisements.
    std::function<void(bool)> showBanner;
    std::function<void(bool)> showInterstitial;
    std::function<void()> showRewarded;
    // Progression analytics.
    std::function<void()> firstLoading;
    std::function<void()> mainMenu;
    std::function<void()> gamePlayStart;
    std::function<void()> levelComplete;
    std::function<void()> levelFail;
    // Install attribution.
    std::function<void(const std::string&, const std::map<std::string, std::string>&)> attributionEvent;
    // consented: the user accepted tracking (GDPR data usage and ad personalisation).
    std::function<void(bool consented, const std::string& customerUserId)> startAttribution;
    // One light haptic pulse.
    std::function<void()> lightPulse;
    // Whether the internet is reachable; without an entry it is.
    std::function<bool()> isReachable;
    // Sound: background music and one-shot effects by clip name ("GamePlayClip", "SwapSound", ...).
    std::function<void(const std::string&)> playBackgroundMusic;
    std::function<void(const std::string&)> playEffect;
    // Starts a reward icon copy flying to a point (RewardEffectHandler::Init).
    std::function<void(engine::GameObject& icon, const std::string& rewardType,
                       const engine::Vector3& endPos)>
        initRewardEffect;

    // The run's services.
    static GameServices& Get();
};
