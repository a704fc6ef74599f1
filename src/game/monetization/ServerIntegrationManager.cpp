/*
 * Downloads the advertisement settings as a JSON object, checks them and converts them to the
 * record of numbers and switches. LoadAdConfig starts the download, the templated helper parses
 * the body into a record of texts, and ToMonetizationData turns those texts into values. The
 * manager keeps the status of the latest answer and, apart from it, the last record that passed,
 * so a failed load does not lose earlier settings. The parser is driven by the Members table while
 * the conversion names its fields one by one, so a new setting has to be added to both.
 */
#include "game/monetization/ServerIntegrationManager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

using DravellMonetization::MonetizationData;
using S = ServerIntegrationManager::ServerDataAds;
using K = S::Kind;

namespace {

// Folds the letters A to Z only and compares other bytes exactly, whatever the locale: "True"
// matches "true", but "true " with a trailing space already fails on length.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Switches are written "true"/"false" (any case: the operator's tools write "True").
bool ParseBool(std::string_view t, bool& out) {
    if (EqualsNoCase(t, "true"))
        out = true;
    else if (EqualsNoCase(t, "false"))
        out = false;
    else
        return false;
    return true;
}

// Accepts a whole decimal number and nothing around it: from_chars skips no leading space and
// takes no plus sign, and the end check refuses "3x". That text still leaves 3 in out, so read out
// only when the result is true.
bool ParseInt(std::string_view t, int& out) {
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && p == t.data() + t.size() && !t.empty();
}

// Empty or unreadable text counts as false, so a switch absent from the document is off.
bool Bool(const std::string& t) {
    bool b = false;
    return ParseBool(t, b) && b;
}

// Empty, unreadable or overflowing text gives 0, so after conversion a missing priority looks the
// same as one sent as "0".
int Int(const std::string& t) {
    int v = 0;
    return ParseInt(t, v) ? v : 0;
}

}  // namespace

// Ties each JSON key to the text field it fills and to the check its value must pass. The table is
// built on the first call and shared afterwards. Its order decides which of several bad values is
// reported. A field left out here is never read from the document and stays empty, which the
// conversion turns into 0 or false.
const std::vector<S::Member>& S::Members() {
    static const std::vector<Member> members = {
        {"isTesting", &S::isTesting, K::Switch},
        {"PI1", &S::PI1, K::Priority},
        {"PI2", &S::PI2, K::Priority},
        {"PI3", &S::PI3, K::Priority},
        {"PI4", &S::PI4, K::Priority},
        {"PI5", &S::PI5, K::Priority},
        {"PI6", &S::PI6, K::Priority},
        {"PI7", &S::PI7, K::Priority},
        {"PB1", &S::PB1, K::Priority},
        {"PB2", &S::PB2, K::Priority},
        {"PB3", &S::PB3, K::Priority},
        {"PB4", &S::PB4, K::Priority},
        {"PB5", &S::PB5, K::Priority},
        {"PB6", &S::PB6, K::Priority},
        {"PR1", &S::PR1, K::Priority},
        {"PR2", &S::PR2, K::Priority},
        {"PR3", &S::PR3, K::Priority},
        {"PR4", &S::PR4, K::Priority},
        {"PR5", &S::PR5, K::Priority},
        {"PR6", &S::PR6, K::Priority},
        {"PR7", &S::PR7, K::Priority},
        {"PBB1", &S::PBB1, K::Priority},
        {"PBB2", &S::PBB2, K::Priority},
        {"PBB3", &S::PBB3, K::Priority},
        {"PBB4", &S::PBB4, K::Priority},
        {"PBB5", &S::PBB5, K::Priority},
        {"PBB6", &S::PBB6, K::Priority},
        {"PlayBtnInt", &S::PlayBtnInt, K::Switch},
        {"LevelBtnInt", &S::LevelBtnInt, K::Switch},
        {"CompleteInt", &S::CompleteInt, K::Switch},
        {"FailInt", &S::FailInt, K::Switch},
        {"PauseBtnInt", &S::PauseBtnInt, K::Switch},
        {"HomeBtnInt", &S::HomeBtnInt, K::Switch},
        {"ExitBtnInt", &S::ExitBtnInt, K::Switch},
        {"RewardedVideo", &S::RewardedVideo, K::Switch},
        {"AppOpen", &S::AppOpen, K::Switch},
        {"FirstSceneB", &S::FirstSceneB, K::Switch},
        {"MainMenuB", &S::MainMenuB, K::Switch},
        {"SettingB", &S::SettingB, K::Switch},
        {"InfoB", &S::InfoB, K::Switch},
        {"ExitB", &S::ExitB, K::Switch},
        {"StoreB", &S::StoreB, K::Switch},
        {"LoadingB", &S::LoadingB, K::Switch},
        {"LevelSelectionB", &S::LevelSelectionB, K::Switch},
        {"ModeSelectionB", &S::ModeSelectionB, K::Switch},
        {"CharacterSelectionB", &S::CharacterSelectionB, K::Switch},
        {"GarageSelectionB", &S::GarageSelectionB, K::Switch},
        {"GamePlayB", &S::GamePlayB, K::Switch},
        {"PauseB", &S::PauseB, K::Switch},
        {"CompleteB", &S::CompleteB, K::Switch},
        {"FailB", &S::FailB, K::Switch},
        {"WatchVideoB", &S::WatchVideoB, K::Switch},
        {"OtherSceneB", &S::OtherSceneB, K::Switch},
        {"FirstSceneBB", &S::FirstSceneBB, K::Switch},
        {"SettingBB", &S::SettingBB, K::Switch},
        {"InfoBB", &S::InfoBB, K::Switch},
        {"ExitBB", &S::ExitBB, K::Switch},
        {"StoreBB", &S::StoreBB, K::Switch},
        {"LoadingBB", &S::LoadingBB, K::Switch},
        {"LevelSelectionBB", &S::LevelSelectionBB, K::Switch},
        {"ModeSelectionBB", &S::ModeSelectionBB, K::Switch},
        {"CharacterSelectionBB", &S::CharacterSelectionBB, K::Switch},
        {"GarageSelectionBB", &S::GarageSelectionBB, K::Switch},
        {"PauseBB", &S::PauseBB, K::Switch},
        {"CompleteBB", &S::CompleteBB, K::Switch},
        {"FailBB", &S::FailBB, K::Switch},
        {"WatchVideoBB", &S::WatchVideoBB, K::Switch},
        {"OtherSceneBB", &S::OtherSceneBB, K::Switch},
    };
    return members;
}

// Fills a local record and hands it over only when the whole document has passed, so one bad value
// rejects all the others with it. NotJson means the text could not be read as JSON; Invalid means
// it is too large, is not an object or holds a value that is not allowed. Keys not in the table
// are ignored, and error is written only on failure.
ServerIntegrationManager::Status ServerIntegrationManager::ParseServerDataAds(std::string_view text,
                                                                              ServerDataAds& out,
                                                                              std::string& error) {
    // Cleared first, so an early return cannot leave values from an earlier parse.
    out = ServerDataAds{};
    // LoadAdConfig takes its limits from the caller, so the size is checked here as well, before
    // the parser builds anything from the text.
    if (text.size() > kMaxDocumentBytes) {
        error = "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
        return Status::Invalid;
    }
    // The JSON reader takes a NUL byte for the end of the text, so a document with bytes after one
    // would pass for its first part: it is not the document that was sent.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        error = "the document is not JSON: a NUL byte at byte " + std::to_string(nul);
        return Status::NotJson;
    }
    // The last argument turns exceptions off: a syntax error comes back as a discarded value
    // instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = text.empty() ? "the document is empty" : "the document is not JSON";
        return Status::NotJson;
    }
    if (!doc.is_object()) {
        error = "the document is not a JSON object";
        return Status::Invalid;
    }
    ServerDataAds record;
    for (const S::Member& m : S::Members()) {
        auto it = doc.find(m.name);
        if (it == doc.end() || it->is_null()) continue;  // absent: stays empty
        // Accepted JSON types are first brought to text, so one set of checks serves them all: 3
        // and "3" give the same priority, true and "True" the same switch. The number 1 for a
        // switch becomes "1" and fails below; fractions, arrays and objects stop here.
        std::string value;
        if (it->is_string())
            value = it->get<std::string>();
        else if (it->is_boolean())
            value = it->get<bool>() ? "true" : "false";
        else if (it->is_number_integer())
            value = std::to_string(it->get<long long>());
        else {
            error = std::string(m.name) + ": expected text, got " + it->type_name();
            return Status::Invalid;
        }
        // Comes before the checks by kind, whose messages quote the value, so those messages stay
        // short. The length is counted in bytes.
        if (value.size() > kMaxValueLength) {
            error = std::string(m.name) + ": value longer than " + std::to_string(kMaxValueLength) +
                    " characters";
            return Status::Invalid;
        }
        // An empty string is allowed and ends up the same as an absent key.
        if (!value.empty()) {
            if (m.kind == K::Switch) {
                bool b = false;
                if (!ParseBool(value, b)) {
                    error = std::string(m.name) + ": expected \"true\" or \"false\", got \"" + value + "\"";
                    return Status::Invalid;
                }
            } else {
                int v = 0;
                // ParseInt has already refused numbers too big for an int, so only the range is
                // left to check: 0 passes, -1 does not.
                if (!ParseInt(value, v) || v < 0 || v > kMaxNetworkType) {
                    error = std::string(m.name) + ": expected a network type from 0 to " +
                            std::to_string(kMaxNetworkType) + ", got \"" + value + "\"";
                    return Status::Invalid;
                }
            }
        }
        record.*(m.text) = std::move(value);
    }
    out = std::move(record);
    return Status::Ok;
}

// Passes each setting through one of three hooks: one for isTesting, one for the priorities and
// one for the other switches. The record should come from ParseServerDataAds, because Int checks
// no range and would pass a negative number on. An empty record is fine: the hooks then receive 0
// and false.
MonetizationData ServerIntegrationManager::ToMonetizationData(const ServerDataAds& r) const {
    MonetizationData d;
    d.isTesting = IsTestingCheckSetFromServer(Bool(r.isTesting));
    d.PI1 = PrioritySetFromServer(Int(r.PI1));
    d.PI2 = PrioritySetFromServer(Int(r.PI2));
    d.PI3 = PrioritySetFromServer(Int(r.PI3));
    d.PI4 = PrioritySetFromServer(Int(r.PI4));
    d.PI5 = PrioritySetFromServer(Int(r.PI5));
    d.PI6 = PrioritySetFromServer(Int(r.PI6));
    d.PI7 = PrioritySetFromServer(Int(r.PI7));
    d.PB1 = PrioritySetFromServer(Int(r.PB1));
    d.PB2 = PrioritySetFromServer(Int(r.PB2));
    d.PB3 = PrioritySetFromServer(Int(r.PB3));
    d.PB4 = PrioritySetFromServer(Int(r.PB4));
    d.PB5 = PrioritySetFromServer(Int(r.PB5));
    d.PB6 = PrioritySetFromServer(Int(r.PB6));
    d.PR1 = PrioritySetFromServer(Int(r.PR1));
    d.PR2 = PrioritySetFromServer(Int(r.PR2));
    d.PR3 = PrioritySetFromServer(Int(r.PR3));
    d.PR4 = PrioritySetFromServer(Int(r.PR4));
    d.PR5 = PrioritySetFromServer(Int(r.PR5));
    d.PR6 = PrioritySetFromServer(Int(r.PR6));
    d.PR7 = PrioritySetFromServer(Int(r.PR7));
    d.PBB1 = PrioritySetFromServer(Int(r.PBB1));
    d.PBB2 = PrioritySetFromServer(Int(r.PBB2));
    d.PBB3 = PrioritySetFromServer(Int(r.PBB3));
    d.PBB4 = PrioritySetFromServer(Int(r.PBB4));
    d.PBB5 = PrioritySetFromServer(Int(r.PBB5));
    d.PBB6 = PrioritySetFromServer(Int(r.PBB6));
    // Switches from here on: "True" arrives at the hook as true, an empty text as false.
    d.PlayBtnInt = ChecksSetFromServer(Bool(r.PlayBtnInt));
    d.LevelBtnInt = ChecksSetFromServer(Bool(r.LevelBtnInt));
    d.CompleteInt = ChecksSetFromServer(Bool(r.CompleteInt));
    d.FailInt = ChecksSetFromServer(Bool(r.FailInt));
    d.PauseBtnInt = ChecksSetFromServer(Bool(r.PauseBtnInt));
    d.HomeBtnInt = ChecksSetFromServer(Bool(r.HomeBtnInt));
    d.ExitBtnInt = ChecksSetFromServer(Bool(r.ExitBtnInt));
    d.RewardedVideo = ChecksSetFromServer(Bool(r.RewardedVideo));
    d.AppOpen = ChecksSetFromServer(Bool(r.AppOpen));
    d.FirstSceneB = ChecksSetFromServer(Bool(r.FirstSceneB));
    d.MainMenuB = ChecksSetFromServer(Bool(r.MainMenuB));
    d.SettingB = ChecksSetFromServer(Bool(r.SettingB));
    d.InfoB = ChecksSetFromServer(Bool(r.InfoB));
    d.ExitB = ChecksSetFromServer(Bool(r.ExitB));
    d.StoreB = ChecksSetFromServer(Bool(r.StoreB));
    d.LoadingB = ChecksSetFromServer(Bool(r.LoadingB));
    d.LevelSelectionB = ChecksSetFromServer(Bool(r.LevelSelectionB));
    d.ModeSelectionB = ChecksSetFromServer(Bool(r.ModeSelectionB));
    d.CharacterSelectionB = ChecksSetFromServer(Bool(r.CharacterSelectionB));
    d.GarageSelectionB = ChecksSetFromServer(Bool(r.GarageSelectionB));
    d.GamePlayB = ChecksSetFromServer(Bool(r.GamePlayB));
    d.PauseB = ChecksSetFromServer(Bool(r.PauseB));
    d.CompleteB = ChecksSetFromServer(Bool(r.CompleteB));
    d.FailB = ChecksSetFromServer(Bool(r.FailB));
    d.WatchVideoB = ChecksSetFromServer(Bool(r.WatchVideoB));
    d.OtherSceneB = ChecksSetFromServer(Bool(r.OtherSceneB));
    // Names ending in BB are separate settings from those ending in B. Mixing up two of them still
    // compiles and copies the wrong switch.
    d.FirstSceneBB = ChecksSetFromServer(Bool(r.FirstSceneBB));
    d.SettingBB = ChecksSetFromServer(Bool(r.SettingBB));
    d.InfoBB = ChecksSetFromServer(Bool(r.InfoBB));
    d.ExitBB = ChecksSetFromServer(Bool(r.ExitBB));
    d.StoreBB = ChecksSetFromServer(Bool(r.StoreBB));
    d.LoadingBB = ChecksSetFromServer(Bool(r.LoadingBB));
    d.LevelSelectionBB = ChecksSetFromServer(Bool(r.LevelSelectionBB));
    d.ModeSelectionBB = ChecksSetFromServer(Bool(r.ModeSelectionBB));
    d.CharacterSelectionBB = ChecksSetFromServer(Bool(r.CharacterSelectionBB));
    d.GarageSelectionBB = ChecksSetFromServer(Bool(r.GarageSelectionBB));
    d.PauseBB = ChecksSetFromServer(Bool(r.PauseBB));
    d.CompleteBB = ChecksSetFromServer(Bool(r.CompleteBB));
    d.FailBB = ChecksSetFromServer(Bool(r.FailBB));
    d.WatchVideoBB = ChecksSetFromServer(Bool(r.WatchVideoBB));
    d.OtherSceneBB = ChecksSetFromServer(Bool(r.OtherSceneBB));
    return d;
}

sdk::WebClient::Limits ServerIntegrationManager::DefaultLimits() {
    sdk::WebClient::Limits l;
    l.timeoutSeconds = 5;
    l.connectTimeoutSeconds = 3;
    // The same constant the parser checks, so changing it moves both limits together.
    l.maxBytes = kMaxDocumentBytes;
    return l;
}

// Specialised for the one record type that has a parser here. The callback captures no pointer to
// the manager, so it can finish after the manager has gone.
template <>
void ServerIntegrationManager::_download_serialized_json_data<S>(const std::string& url,
                                                                 std::function<void(DownloadResult<S>)> done,
                                                                 sdk::WebClient::Limits limits) {
    sdk::WebClient::DownloadString(url, limits, [done = std::move(done)](sdk::WebClient::Result r) {
        DownloadResult<S> out;
        out.download = r.status;
        if (r.status != sdk::WebClient::Status::Ok) {
            // The body is not parsed after a failed transfer; download keeps the client's own
            // status beside the general one.
            out.status = Status::DownloadFailed;
            out.error = r.error;
        } else {
            out.status = ParseServerDataAds(r.body, out.record, out.error);
            // Whoever receives the result gets a filled record only together with Ok.
            if (out.status != Status::Ok) out.record = S{};
        }
        // An empty callback is allowed; the result is then dropped.
        if (done) done(std::move(out));
    });
}

// Starts a load and records its outcome on the manager before telling the caller. When two loads
// overlap, the answer that arrives last sets the status, whichever was started first.
void ServerIntegrationManager::LoadAdConfig(const std::string& url,
                                            std::function<void(const DownloadResult<ServerDataAds>&)> done,
                                            sdk::WebClient::Limits limits) {
    // A handle rather than a plain pointer, since the manager may be destroyed before the answer
    // comes.
    engine::Ref<ServerIntegrationManager> self(this);
    _download_serialized_json_data<ServerDataAds>(
        url,
        [self, done = std::move(done)](DownloadResult<ServerDataAds> r) {
            // With the manager gone nothing is stored and done is not called, so a caller must not
            // count on hearing back.
            if (!self) return;
            self->lastStatus = r.status;
            self->lastError = r.error;
            // The texts and the values made from them are replaced together, so they describe the
            // same document. Any other status leaves both as they were.
            if (r.status == Status::Ok) {
                self->lastGood = r.record;
                self->lastGoodData = self->ToMonetizationData(r.record);
            }
            // Runs after the fields are set, so the callback can already read lastStatus and
            // lastGoodData.
            if (done) done(r);
        },
        limits);
}

const char* ServerIntegrationManager::Name(Status s) {
    switch (s) {
        case Status::Ok:
            return "ok";
        case Status::DownloadFailed:
            return "downloadFailed";
        case Status::NotJson:
            return "notJson";
        case Status::Invalid:
            return "invalid";
    }
    // A value the switch does not list is reported as invalid.
    return "invalid";
}

ENGINE_FIELD_CODE(ServerIntegrationManager);
