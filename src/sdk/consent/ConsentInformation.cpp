/*
 * Keeps the consent status for this run and the stored answer behind it, and decides from both
 * whether ads may be personalised. Update works out the region and, after a delay, sets the status
 * and whether a form is available. ConsentForm::Load then hands out a form, Show opens the dialog,
 * and the player's choice goes through RecordAnswer before the caller's handler is queued. State
 * is held in one static struct, while the answer itself is kept in PlayerPrefs and outlasts Reset.
 */
#include "sdk/consent/ConsentInformation.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/ServiceSettings.h"
#include "sdk/consent/ConsentDialog.h"

namespace sdk::consent {

namespace {

// In seconds, added to the queue's current time.
constexpr double kUpdateLatency = 0.4;
constexpr double kFormLatency = 0.2;

// formAvailable is the region's verdict from the last successful Update, and
// PrivacyOptionsRequired reads the same flag. failNext holds an error for one coming Update.
struct State {
    ConsentStatus status = ConsentStatus::Unknown;
    ConsentAnswer answer = ConsentAnswer::None;
    bool formAvailable = false;
    std::optional<ConsentRequestParameters> lastRequest;
    std::optional<std::string> failNext;
};

State& S() {
    static State s;
    return s;
}

// With nothing stored the version reads 0, which differs from kFormVersion, so the result is None.
// An answer given to another version or an unknown text counts as None too.
ConsentAnswer StoredAnswer() {
    if (engine::PlayerPrefs::GetInt(ConsentInformation::kFormVersionKey, 0) !=
        ConsentInformation::kFormVersion)
        return ConsentAnswer::None;
    const std::string a = engine::PlayerPrefs::GetString(ConsentInformation::kAnswerKey);
    if (a == "accepted") return ConsentAnswer::Accepted;
    if (a == "declined") return ConsentAnswer::Declined;
    return ConsentAnswer::None;
}

// The debug geography counts only if the request lists this device's id; otherwise, or when it is
// Disabled, the region setting decides.
bool InEEA(const ConsentRequestParameters& request) {
    const auto& dbg = request.debugSettings;
    const auto& ids = dbg.testDeviceHashedIds;
    const bool testDevice =
        std::find(ids.begin(), ids.end(), ConsentInformation::kDeviceHashedId) != ids.end();
    if (testDevice && dbg.debugGeography == DebugGeography::EEA) return true;
    if (testDevice && dbg.debugGeography == DebugGeography::NotEEA) return false;
    return ServiceSettings::Current().consentRegion == ConsentRegion::EEA;
}

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters& request,
                                std::function<void(std::optional<FormError>)> done) {
    S().lastRequest = request;
    // An answer given on an earlier launch counts at once, before the service has replied: the
    // first ad requests (the network starts without waiting) must not lose a stored Accept.
    if (S().status == ConsentStatus::Unknown) {
        // Done only while the status is Unknown, so a repeated Update does not disturb a known
        // status. With nothing stored, the status stays Unknown until the reply.
        S().answer = StoredAnswer();
        if (S().answer != ConsentAnswer::None) S().status = ConsentStatus::Obtained;
    }
    // Taken out as it is read, so the failure hits this Update and not the next.
    std::optional<std::string> fail = std::exchange(S().failNext, std::nullopt);
    // Worked out now, because request is a reference and may be gone when the delayed task runs.
    const bool eea = InEEA(request);
    MainThreadQueue::Get().Submit(MainThreadQueue::Now() + kUpdateLatency,
                                  [eea, fail, done = std::move(done)]() -> MainThreadQueue::Task {
                                      return [eea, fail, done] {
                                          // An error leaves status, answer and formAvailable as
                                          // they were, including an Obtained set early from a
                                          // stored answer.
                                          if (fail) {
                                              if (done) done(FormError{1, *fail});
                                              return;
                                          }
                                          State& s = S();
                                          // Read again, since the player may have answered while
                                          // the reply was pending.
                                          s.answer = StoredAnswer();
                                          s.formAvailable = eea;
                                          if (!eea)
                                              s.status = ConsentStatus::NotRequired;
                                          else
                                              s.status = s.answer == ConsentAnswer::None
                                                             ? ConsentStatus::Required
                                                             : ConsentStatus::Obtained;
                                          if (done) done(std::nullopt);
                                      };
                                  });
}

ConsentStatus ConsentInformation::GetConsentStatus() {
    return S().status;
}
bool ConsentInformation::IsConsentFormAvailable() {
    return S().formAvailable;
}
ConsentAnswer ConsentInformation::Answer() {
    return S().answer;
}
bool ConsentInformation::PrivacyOptionsRequired() {
    return S().formAvailable;
}

std::optional<ConsentRequestParameters> ConsentInformation::lastRequest() {
    return S().lastRequest;
}

// With a stored "declined" outside the EEA, this says no while the early status is Obtained, then
// yes once the reply sets NotRequired. In the EEA it stays no.
bool ConsentInformation::CanRequestPersonalizedAds() {
    const State& s = S();
    return s.status == ConsentStatus::NotRequired ||
           (s.status == ConsentStatus::Obtained && s.answer == ConsentAnswer::Accepted);
}

void ConsentInformation::Reset() {
    S() = State{};
}

void ConsentInformation::FailNextUpdate(std::string message) {
    S().failNext = std::move(message);
}

// Expects Accepted or Declined, since anything but Accepted is written as "declined". The version
// has to be written with the answer, or StoredAnswer would ignore it on the next launch.
void ConsentInformation::RecordAnswer(ConsentAnswer answer) {
    State& s = S();
    s.answer = answer;
    s.status = ConsentStatus::Obtained;
    engine::PlayerPrefs::SetString(kAnswerKey, answer == ConsentAnswer::Accepted ? "accepted" : "declined");
    engine::PlayerPrefs::SetInt(kFormVersionKey, kFormVersion);
    engine::PlayerPrefs::Save();  // a consent answer is worth a disk write of its own
}

const char* ConsentInformation::Name(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown:
            return "unknown";
        case ConsentStatus::NotRequired:
            return "notRequired";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::Obtained:
            return "obtained";
    }
    return "unknown";
}

const char* ConsentInformation::Name(ConsentAnswer a) {
    switch (a) {
        case ConsentAnswer::Accepted:
            return "accepted";
        case ConsentAnswer::Declined:
            return "declined";
        case ConsentAnswer::None:
            return nullptr;
    }
    return nullptr;
}

void ConsentForm::Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) {
    // Read at the call, not at delivery: a Load made before Update has replied still ends in error
    // 2, even if the reply arrives in the meantime.
    const bool available = S().formAvailable;
    MainThreadQueue::Get().Submit(MainThreadQueue::Now() + kFormLatency,
                                  [available, done = std::move(done)]() -> MainThreadQueue::Task {
                                      auto form = available ? std::make_shared<ConsentForm>() : nullptr;
                                      return [form, done] {
                                          if (!done) return;
                                          if (form)
                                              done(form, std::nullopt);
                                          else
                                              done(nullptr, FormError{2, "No consent form is available."});
                                      };
                                  });
}

void ConsentForm::ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> done) {
    if (!ConsentInformation::PrivacyOptionsRequired()) {
        // Queued instead of called directly, so done does not run before this function has
        // returned.
        MainThreadQueue::Get().Post([done] {
            if (done) done(FormError{6, "Privacy options are not required here."});
        });
        return;
    }
    // A fresh form each time, so used_ does not block reopening. The form may be freed as soon as
    // Show returns, because the callbacks capture done and not the form.
    std::make_shared<ConsentForm>()->Show(std::move(done));
}

// Checks run in order and the first failure wins; a used form reports error 3 even when there is
// no engine.
void ConsentForm::Show(std::function<void(std::optional<FormError>)> done) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    std::optional<FormError> error;
    if (used_)
        error = FormError{3, "The consent form has already been shown."};
    else if (!e)
        error = FormError{4, "No screen to show the consent form on."};
    else if (ConsentDialog::Showing())
        error = FormError{5, "A consent form is already on screen."};
    if (error) {
        MainThreadQueue::Get().Post([done, err = *error] {
            if (done) done(err);
        });
        return;
    }
    // Set only once the dialog is about to open, so a form refused with error 4 or 5 can be shown
    // later.
    used_ = true;
    ConsentDialog::Open(*e, [done](ConsentAnswer answer) {
        // Recorded before done is queued, so the handler already sees the new status and answer.
        ConsentInformation::RecordAnswer(answer);
        MainThreadQueue::Get().Post([done] {
            if (done) done(std::nullopt);
        });
    });
}

}  // namespace sdk::consent
