/*
 * Keeps the tracking decision and passes requests to an installed presenter. Request either
 * answers at once from the stored status or hands the presenter a callback that stores the
 * decision, logs it and tells the requester. Status, request count and presenter share one static
 * Store.
 */
#include "sdk/TrackingAuthorization.h"

#include "engine/log/Log.h"

namespace sdk {

namespace {
struct Store {
    TrackingAuthorization::Status status = TrackingAuthorization::Status::NotDetermined;
    int requests = 0;
    TrackingAuthorization::Presenter presenter;
};
Store& S() {
    static Store s;
    return s;
}
}  // namespace

void TrackingAuthorization::Request(Callback done) {
    Store& s = S();
    // Counts every request, also those answered without a dialog.
    ++s.requests;
    engine::Log::Info("Tracking authorisation requested");
    auto answer = [done = std::move(done)](Status st) {
        // Stored before `done` runs, so a callback that reads status() sees the new decision.
        S().status = st;
        engine::Log::Info(std::string("Tracking authorisation: ") + StatusName(st));
        if (done) done(st);
    };
    // The system asks only once; later requests answer what was decided.
    if (s.status != Status::NotDetermined || !s.presenter) {
        // Without a presenter the status stays NotDetermined, so a request made after one is
        // installed can still ask.
        answer(s.status);
        return;
    }
    // `answer` owns `done` and looks the Store up itself, so the presenter may keep it and call it
    // after Request has returned.
    s.presenter(answer);
}

void TrackingAuthorization::SetPresenter(Presenter presenter) {
    S().presenter = std::move(presenter);
}

TrackingAuthorization::Status TrackingAuthorization::status() {
    return S().status;
}

int TrackingAuthorization::requests() {
    return S().requests;
}

void TrackingAuthorization::Reset() {
    S().status = Status::NotDetermined;
    S().requests = 0;
}

const char* TrackingAuthorization::StatusName(Status s) {
    switch (s) {
        case Status::NotDetermined:
            return "notDetermined";
        case Status::Restricted:
            return "restricted";
        case Status::Denied:
            return "denied";
        case Status::Authorized:
            return "authorized";
    }
    return "notDetermined";
}

}  // namespace sdk
