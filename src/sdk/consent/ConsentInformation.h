#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/consent/ConsentAnswer.h"

// The local consent-form service (the stand-in for the advertising SDK's consent companion). It
// decides from --consent-region whether consent must be collected, shows a real accept / decline
// dialog, stores the answer in the preference store and asks again only while the status says
// "required" (no stored answer for the current form version). Answers reach the game on the main
// thread through sdk::MainThreadQueue.
namespace sdk::consent {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

class ConsentInformation {
  public:
    // Preference keys of the stored answer.
    static constexpr const char* kAnswerKey = "ConsentAnswer";            // "accepted" / "declined"
    static constexpr const char* kFormVersionKey = "ConsentFormVersion";  // form the answer was given to
    // A new form version (new wording, new partners) asks everyone again.
    static constexpr int kFormVersion = 1;
    // This device's id for the debug settings; no request lists it, so the region setting decides.
    static constexpr const char* kDeviceHashedId = "HEXPILE-LOCAL-DEVICE";

    static void Update(const ConsentRequestParameters& request,
                       std::function<void(std::optional<FormError>)> done);
    static ConsentStatus GetConsentStatus();
    static bool IsConsentFormAvailable();
    // Update reads a stored answer at once (status Obtained with it until the service replies;
    // the reply may then say consent is not required here). The request itself answers later.
    // The stored answer, read at Update (None before it and where none was given).
    static ConsentAnswer Answer();
    // Whether an ad request may be personalised now: consent is not required here, or the user
    // accepted. Unknown, required (not yet answered) and declined all say no.
    static bool CanRequestPersonalizedAds();
    // Whether the player must be able to change or withdraw the answer from the game's settings:
    // the region asks for consent (known after Update answered). Elsewhere the entry is hidden.
    static bool PrivacyOptionsRequired();
    // The last request received (for tests and the dump).
    static std::optional<ConsentRequestParameters> lastRequest();

    // Forgets the state of this run (not the stored answer).
    static void Reset();
    // Makes the next Update answer with an error (tests of the silent-failure path).
    static void FailNextUpdate(std::string message);

    static const char* Name(ConsentStatus s);  // "unknown", "notRequired", "required", "obtained"
    static const char* Name(ConsentAnswer a);  // null for None, "accepted", "declined"

    // The form's side: the user answered.
    static void RecordAnswer(ConsentAnswer answer);
};

// A loaded consent form; shows the dialog once.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
  public:
    static void Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done);
    // Puts the dialog on screen; `done` runs (main thread) when the user has answered.
    void Show(std::function<void(std::optional<FormError>)> done);
    bool used() const { return used_; }
    // Reopens the form from the settings, whatever the stored answer: the player's new answer is
    // stored at once and counts for the next ad requests. `done` runs on the main thread once
    // answered, or with an error (not required here, no screen, a form already on screen).
    static void ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> done);

  private:
    bool used_ = false;
};

}  // namespace sdk::consent
