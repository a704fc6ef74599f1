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
// answer (whatever it is) ends the step.
class ContextScreenManager : public engine::ComponentT<ContextScreenManager> {
  public:
    // Template of the explanatory screen shown before the tracking request (iOS only). Its first
    // Button continues. Without one the request is made at once.
    engine::Ref<engine::GameObject> explanationScreen;

    // What "accept" does: the game manager installs ATTFormAccepted = true and its own
    // ChangeScene("StartLoading"). Without it the scene is loaded directly.
    static std::function<void()> acceptHandler;

    void Start() override;
    void OnRequestAccepted();
    void NotShowingATT();

    // The explanatory screen's Continue: hides it and asks for tracking authorisation.
    void OnContinue();
    bool screenShown() const { return static_cast<bool>(screen_); }

  private:
    engine::Ref<engine::GameObject> screen_;
    bool ended_ = false;
    ENGINE_FIELDS(explanationScreen)
    ENGINE_RUNTIME(screen_, ended_)
};
