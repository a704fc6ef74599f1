/*
 * Keeps one shared set of consent answers for the process and turns it into the attribution SDK's
 * consent calls, repeating them when the advertising answer arrives after that SDK has started.
 */
#include "game/att_consent/ConsentAnswers.h"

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

void ConsentAnswers::SetAdvertising(Answer a) {
    advertising = a;
    if (sdk::Attribution::started()) ApplyToAttribution();
}

void ConsentAnswers::ApplyToAttribution() const {
    const bool notAsked = tracking == Answer::NotRequired && advertising == Answer::NotRequired;
    if (notAsked) {
        sdk::Attribution::SetConsentDataNotUnderGdpr();
        return;
    }
    auto ok = [](Answer a) { return a == Answer::Granted || a == Answer::NotRequired; };
    // Both SDK flags get the same value: tracking Granted with advertising NotRequired gives true,
    // while tracking Granted with advertising Unknown gives false.
    const bool consents = ok(tracking) && ok(advertising);
    sdk::Attribution::SetConsentDataGdpr(consents, consents);
}
