#pragma once

// The answers the player actually gave to the two consent questions of this run, and whether the
// tracking step has ended. Attribution is told these, never more:
// - tracking: the iOS tracking-authorisation answer (NotRequired elsewhere);
// - advertising: the advertising consent form's outcome (NotRequired outside the regions that
//   need it; Unknown until the form has answered, or when it failed).
// Unknown counts as "not consented".
class ConsentAnswers {
  public:
    enum class Answer { Unknown, NotRequired, Granted, Denied };

    Answer tracking = Answer::Unknown;
    Answer advertising = Answer::Unknown;
    bool trackingStepEnded = false;

    static ConsentAnswers& Shared();
    static const char* Name(Answer a);  // "unknown", "notRequired", "granted", "denied"

    // The advertising form's answer; when attribution has already started it is told the new
    // answer at once.
    void SetAdvertising(Answer a);

    // Hands the answers to the attribution SDK: both questions not required -> not under the
    // GDPR; any question granted and none denied or unknown -> a GDPR user consenting to data
    // usage and ad personalisation; otherwise a GDPR user consenting to neither.
    void ApplyToAttribution() const;

    void Reset() { *this = ConsentAnswers{}; }
};
