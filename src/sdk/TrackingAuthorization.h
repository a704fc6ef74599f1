#pragma once

#include <functional>

namespace sdk {

// Stand-in for the platform's tracking-authorisation request (the iOS system dialog). The
// dialog itself is drawn by whoever installs a presenter (the game's content does); without
// one the request answers NotDetermined at once, which the game treats as "not consented".
class TrackingAuthorization {
  public:
    enum class Status { NotDetermined, Restricted, Denied, Authorized };
    using Callback = std::function<void(Status)>;
    using Presenter = std::function<void(Callback)>;

    static void Request(Callback done);
    static void SetPresenter(Presenter presenter);
    static Status status();
    static int requests();
    static void Reset();  // status and count; the presenter stays
    static const char* StatusName(Status s);
};

}  // namespace sdk
