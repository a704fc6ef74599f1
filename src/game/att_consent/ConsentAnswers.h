#pragma once

// The answers the player actually gave to the two consent questions of this run, and where each
// step stands. Attribution is told these, never more:
// - tracking: the iOS tracking-authorisation answer (NotRequired elsewhere);
// - advertising: the advertising consent form's outcome (NotRequired outside the regions that
//   need it; Unknown until the form has answered, or when it failed).
// Unknown counts as "not consented".
//
// The consent flow has ended when both steps have: the tracking step answered, and the form
// answered, not required, or known to have failed. Attribution starts only then.
class ConsentAnswers {
  public:
    enum class Answer { Unknown, NotRequired, Granted, Denied };

    Answer tracking = Answer::Unknown;
    Answer advertising = Answer::Unknown;
    bool trackingStepEnded = false;
    bool advertisingStepEnded = false;

    static ConsentAnswers& Shared();
    static const char* Name(Answer a);  // "unknown", "notRequired", "granted", "denied"

    bool FlowEnded() const { return trackingStepEnded && advertisingStepEnded; }

    // The tracking step's end, with its answer.
    void EndTrackingStep(Answer a);
    // The advertising form's outcome (its first one, or a later change from the privacy
    // options); when attribution has already started it is told the new answer at once.
    void SetAdvertising(Answer a);

    // The game asks for attribution to start (2 s after the splash opens). It starts now if the
    // consent flow has ended, otherwise as soon as it ends, and only once.
    void StartAttributionWhenSettled();
    bool attributionPending() const { return attributionPending_; }

    // Hands the answers to the attribution SDK: both questions not required -> not under the
    // GDPR; any question granted and none denied or unknown -> a GDPR user consenting to data
    // usage and ad personalisation; otherwise a GDPR user consenting to neither.
    void ApplyToAttribution() const;

    void Reset() { *this = ConsentAnswers{}; }

  private:
    void StartAttributionIfSettled();
    bool attributionPending_ = false;
};
