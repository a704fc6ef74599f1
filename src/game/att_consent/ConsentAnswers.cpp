/*
 * Holds attribution back until both consent steps have ended, then hands it the answers, sets the
 * customer id and starts it. The shared object keeps the two answers, the two step flags and a
 * pending request. Each step's end and the game's own request all try the same start, so they may
 * arrive in any order. An advertising answer that changes after the start goes straight to the
 * SDK.
 */
#include "game/att_consent/ConsentAnswers.h"

#include "engine/log/Log.h"
#include "sdk/Attribution.h"

ConsentAnswers& ConsentAnswers::Shared() {
    static ConsentAnswers answers;
    return answers;
}

const char* ConsentAnswers::Name(Answer a) {
    switch (a) {
        case Answer::Unknown:
            return "unknown";
        case Answer::NotRequired:
            return "notRequired";
        case Answer::Granted:
            return "granted";
        case Answer::Denied:
            return "denied";
    }
    return "unknown";
}

void ConsentAnswers::EndTrackingStep(Answer a) {
    tracking = a;
    trackingStepEnded = true;
    StartAttributionIfSettled();
}

void ConsentAnswers::SetAdvertising(Answer a) {
    // The flag is tested too: a form that fails first reports Unknown, which advertising already
    // holds, and that must still end the step.
    if (advertisingStepEnded && advertising == a) return;  // nothing new to tell
    advertising = a;
    advertisingStepEnded = true;
    if (sdk::Attribution::started())
        ApplyToAttribution();
    else
        StartAttributionIfSettled();
}

void ConsentAnswers::StartAttributionWhenSettled() {
    if (sdk::Attribution::started()) return;
    attributionPending_ = true;
    if (!FlowEnded())
        engine::Log::Info(std::string("Attribution waits for the ") +
                          (trackingStepEnded ? "advertising consent form" : "tracking-consent step"));
    StartAttributionIfSettled();
}

void ConsentAnswers::StartAttributionIfSettled() {
    if (!attributionPending_ || !FlowEnded()) return;
    // Cleared first, so a later step end finds no request and cannot start attribution again.
    // Consent and the customer id go in before Start.
    attributionPending_ = false;
    ApplyToAttribution();
    sdk::Attribution::SetCustomerUserId(sdk::InstallId::Get());
    sdk::Attribution::Start();
}

void ConsentAnswers::ApplyToAttribution() const {
    const bool notAsked = tracking == Answer::NotRequired && advertising == Answer::NotRequired;
    if (notAsked) {
        sdk::Attribution::SetConsentDataNotUnderGdpr();
        return;
    }
    // Granted tracking with NotRequired advertising gives true for both values; Granted with
    // Unknown gives false for both.
    auto ok = [](Answer a) { return a == Answer::Granted || a == Answer::NotRequired; };
    const bool consents = ok(tracking) && ok(advertising);
    sdk::Attribution::SetConsentDataGdpr(consents, consents);
}
