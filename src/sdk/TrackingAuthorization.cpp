#include "sdk/TrackingAuthorization.h"

#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace sdk {

namespace {
struct Store {
    TrackingAuthorization::Status status = TrackingAuthorization::Status::NotDetermined;
    bool storedRead = false;  // the preference store was consulted this run
    int requests = 0;
    TrackingAuthorization::Presenter presenter;
};
Store& S() {
    static Store s;
    return s;
}

using Status = TrackingAuthorization::Status;

// The answer of an earlier run; read once per run, when it is first needed (the store is loaded
// by then: the first scene is built after it).
Status& Current() {
    Store& s = S();
    if (!s.storedRead) {
        s.storedRead = true;
        const std::string kept = engine::PlayerPrefs::GetString(TrackingAuthorization::kAnswerKey);
        for (Status st : {Status::Authorized, Status::Denied, Status::Restricted})
            if (kept == TrackingAuthorization::StatusName(st)) s.status = st;
    }
    return s.status;
}

void Keep(Status st) {
    if (st == Status::NotDetermined) return;  // nothing was decided: ask again next time
    engine::PlayerPrefs::SetString(TrackingAuthorization::kAnswerKey, TrackingAuthorization::StatusName(st));
    engine::PlayerPrefs::Save();  // like the consent answer, worth a disk write of its own
}
}  // namespace

void TrackingAuthorization::Request(Callback done) {
    Store& s = S();
    ++s.requests;
    engine::Log::Info("Tracking authorisation requested");
    const Status before = Current();
    auto answer = [done = std::move(done), before](Status st) {
        Current() = st;
        if (st != before) Keep(st);
        engine::Log::Info(std::string("Tracking authorisation: ") + StatusName(st));
        if (done) done(st);
    };
    // The system asks only once; later requests answer what was decided.
    if (before != Status::NotDetermined || !s.presenter) {
        answer(before);
        return;
    }
    s.presenter(answer);
}

void TrackingAuthorization::SetPresenter(Presenter presenter) {
    S().presenter = std::move(presenter);
}

TrackingAuthorization::Status TrackingAuthorization::status() {
    return Current();
}

int TrackingAuthorization::requests() {
    return S().requests;
}

void TrackingAuthorization::Reset() {
    S().status = Status::NotDetermined;
    S().storedRead = false;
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
