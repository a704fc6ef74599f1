/*
 * Runs the tracking question through to one end point and then leaves for the next scene. Start
 * either ends the step directly, asks at once, or shows a copy of the explanatory screen whose
 * button leads to OnContinue. The request's callback writes the answer into the shared
 * ConsentAnswers and picks the accepted or refused path. Both paths meet in End, which takes
 * effect only once.
 */
#include "game/att_consent/ContextScreenManager.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/att_consent/ConsentAnswers.h"
#include "sdk/ServiceSettings.h"
#include "sdk/TrackingAuthorization.h"

std::function<void(bool)> ContextScreenManager::acceptHandler;

void ContextScreenManager::Start() {
    ConsentAnswers& answers = ConsentAnswers::Shared();
    if (sdk::ServiceSettings::Current().platform != sdk::DevicePlatform::IOS) {
        // No tracking question outside iOS: nothing was asked, nothing is assumed.
        answers.tracking = ConsentAnswers::Answer::NotRequired;
        // End passes on whatever answer is already stored, so tracking has to be set before this
        // call.
        OnRequestAccepted();
        engine::Log::Info(
            "Ostra iOS Support: App Tracking Transparency status not checked, because the platform is not "
            "iOS.");
        return;
    }
    const engine::GameObject* screenTemplate = explanationScreen.get();
    const bool answeredBefore =
        sdk::TrackingAuthorization::status() != sdk::TrackingAuthorization::Status::NotDetermined;
    // An earlier answer still goes through Request, whose callback then stores the status and ends
    // the step.
    if (!screenTemplate || answeredBefore) {
        OnContinue();
        return;
    }
    engine::GameObject* screen = engine::Engine::Current().Instantiate(*screenTemplate);
    screen->SetActive(true);
    screen_ = screen;
    // The listener holds a Ref rather than a bare this, so a press after the component is gone
    // does nothing.
    if (auto* button = screen->GetComponentInChildren<engine::Button>())
        button->onClick.AddListener([self = engine::Ref<ContextScreenManager>(this)] {
            if (self) self->OnContinue();
        });
    engine::Log::Info("Tracking explanation shown");
}

void ContextScreenManager::OnContinue() {
    if (ended_) return;
    if (auto* screen = screen_.get()) engine::Engine::Current().Destroy(screen);
    screen_ = nullptr;
    engine::Ref<ContextScreenManager> self(this);
    sdk::TrackingAuthorization::Request([self](sdk::TrackingAuthorization::Status status) {
        using S = sdk::TrackingAuthorization::Status;
        // Stored before self is tested, so the answer is kept even if the component has gone. A
        // status other than Authorized or NotDetermined counts as Denied.
        ConsentAnswers::Shared().tracking = status == S::Authorized      ? ConsentAnswers::Answer::Granted
                                            : status == S::NotDetermined ? ConsentAnswers::Answer::Unknown
                                                                         : ConsentAnswers::Answer::Denied;
        if (!self) return;
        if (status == S::Authorized)
            self->OnRequestAccepted();
        else
            self->NotShowingATT();
    });
}

void ContextScreenManager::OnRequestAccepted() {
    End(true);
}

void ContextScreenManager::NotShowingATT() {
    End(false);
}

void ContextScreenManager::End(bool trackingAccepted) {
    if (ended_) return;
    ended_ = true;
    ConsentAnswers& answers = ConsentAnswers::Shared();
    // Closes the tracking step before the handler or the scene load runs, so a waiting attribution
    // start does not depend on either.
    answers.EndTrackingStep(answers.tracking);
    if (acceptHandler) {
        acceptHandler(trackingAccepted);
        return;
    }
    engine::Engine::Current().scenes().LoadScene("StartLoading");
}

ENGINE_FIELD_CODE(ContextScreenManager);
