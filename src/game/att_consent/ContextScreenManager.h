#pragma once

#include <functional>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The first step of the game: settles the tracking-consent question, then moves on to
// "StartLoading". Android and other platforms have no tracking question and move on at once; on
// iOS the explanatory screen comes first, its Continue button makes the tracking request, and the
// answer (whatever it is) ends the step. A tracking answer kept from an earlier launch ends the
// step at once, without the screen: the question is asked once, as a device does.
class ContextScreenManager : public engine::ComponentT<ContextScreenManager> {
  public:
    // Template of the explanatory screen shown before the tracking request (iOS only). Its first
    // Button continues. Without one the request is made at once.
    engine::Ref<engine::GameObject> explanationScreen;

    // How the step ends: the game manager installs ATTFormAccepted = trackingAccepted and its own
    // ChangeScene("StartLoading"). Without it the scene is loaded directly. `trackingAccepted` is
    // true when tracking was allowed or not asked (no tracking question on this platform), false
    // after "Ask App Not to Track" or no answer: a refusal is never reported as consent.
    static std::function<void(bool trackingAccepted)> acceptHandler;

    void Start() override;
    void OnRequestAccepted();  // tracking allowed (or not asked here)
    void NotShowingATT();      // tracking not allowed, or the request was not shown

    // The explanatory screen's Continue: hides it and asks for tracking authorisation.
    void OnContinue();
    bool screenShown() const { return static_cast<bool>(screen_); }

  private:
    void End(bool trackingAccepted);

    engine::Ref<engine::GameObject> screen_;
    bool ended_ = false;
    ENGINE_FIELDS(explanationScreen)
    ENGINE_RUNTIME(screen_, ended_)
};
