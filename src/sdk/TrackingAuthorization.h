#pragma once

#include <functional>

namespace sdk {

// Stand-in for the platform's tracking-authorisation request (the iOS system dialog). The
// dialog itself is drawn by whoever installs a presenter (the game's content does); without
// one the request answers NotDetermined at once, which the game treats as "not consented".
// Like a device, it asks once: the answer is kept in the preference store beside the consent
// form's answer (kAnswerKey), and later requests, in this run or a later one, answer with it.
class TrackingAuthorization {
  public:
    enum class Status { NotDetermined, Restricted, Denied, Authorized };
    static constexpr const char* kAnswerKey = "TrackingAnswer";  // "authorized" / "denied" / "restricted"

    using Callback = std::function<void(Status)>;
    using Presenter = std::function<void(Callback)>;

    static void Request(Callback done);
    static void SetPresenter(Presenter presenter);
    // The answer given, in this run or a stored one (NotDetermined when none).
    static Status status();
    static int requests();
    static void Reset();  // this run's status and count (not the stored answer); the presenter stays
    static const char* StatusName(Status s);
};

}  // namespace sdk
