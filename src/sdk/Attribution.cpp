/*
 * Consent, customer id and events become JSON lines, with the current state kept in one shared
 * Store. Consent must be set before Start succeeds; events sent earlier queue up and are written
 * by Start, later ones go straight to the file. The customer id may be set at any point, since
 * Start does not check it. InstallId separately makes a persistent random id through the
 * preference store.
 */
#include "sdk/Attribution.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/JsonLinesFile.h"

namespace sdk {

namespace {

struct Store {
    Attribution::Consent consent;
    std::string customerUserId;
    bool started = false;
    int sent = 0;
    std::vector<nlohmann::json> held;
    JsonLinesFile file{"attribution.jsonl"};
};

Store& S() {
    static Store s;
    return s;
}

// Takes its own copy so it can add the time. The stamp is the moment of writing, so events held
// before Start carry the time of the flush, not of SendEvent.
void Write(nlohmann::json line) {
    line["time"] = UtcTimestamp();
    S().file.Append(line);
}

}  // namespace

void Attribution::SetConsentDataGdpr(bool dataUsage, bool adPersonalization) {
    S().consent = Consent{true, true, dataUsage, adPersonalization};
    Write({{"call", "setConsentData"},
           {"underGdpr", true},
           {"dataUsage", dataUsage},
           {"adPersonalization", adPersonalization}});
}

void Attribution::SetConsentDataNotUnderGdpr() {
    S().consent = Consent{true, false, false, false};
    Write({{"call", "setConsentData"}, {"underGdpr", false}});
}

void Attribution::SetCustomerUserId(const std::string& id) {
    S().customerUserId = id;
    Write({{"call", "setCustomerUserId"}, {"customerUserId", id}});
}

void Attribution::Start() {
    Store& s = S();
    if (s.started) return;
    // A refusal leaves started false and the held events in place, so Start can be called again
    // once consent is set.
    if (!s.consent.set) {
        engine::Log::Warning("Attribution start refused: the consent question has not been settled");
        Write({{"call", "start"}, {"refused", "no consent data"}});
        return;
    }
    s.started = true;
    // The start line goes in before the held events, so the file shows them after the call that
    // released them.
    Write({{"call", "start"}});
    for (auto& line : s.held) {
        Write(std::move(line));
        ++s.sent;
    }
    s.held.clear();
}

void Attribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    nlohmann::json line = {{"event", name}, {"values", values}};
    if (!S().started) {
        S().held.push_back(std::move(line));
        return;
    }
    Write(std::move(line));
    ++S().sent;
}

bool Attribution::started() {
    return S().started;
}
const Attribution::Consent& Attribution::consent() {
    return S().consent;
}
const std::string& Attribution::customerUserId() {
    return S().customerUserId;
}
int Attribution::eventsSent() {
    return S().sent;
}
int Attribution::eventsHeld() {
    return static_cast<int>(S().held.size());
}

nlohmann::json Attribution::State() {
    const auto& s = S();
    // Stays JSON null until consent is set, which tells an unanswered question apart from answers
    // that are all false.
    nlohmann::json consent = nullptr;
    if (s.consent.set)
        consent = {{"underGdpr", s.consent.underGdpr},
                   {"dataUsage", s.consent.dataUsage},
                   {"adPersonalization", s.consent.adPersonalization}};
    // The id itself is random per install; a dump tells only whether it was given.
    return {{"started", s.started},
            {"consent", consent},
            {"customerUserIdSet", !s.customerUserId.empty()},
            {"eventsSent", s.sent},
            {"eventsHeld", s.held.size()}};
}

void Attribution::Reset() {
    Store& s = S();
    s.consent = Consent{};
    s.customerUserId.clear();
    s.started = false;
    s.sent = 0;
    s.held.clear();
}

std::string InstallId::Get() {
    std::string id = engine::PlayerPrefs::GetString(kInstallIdKey);
    // A UUID in text form has 32 hex digits and 4 hyphens, 36 characters. Any other length,
    // including an empty preference, leads to a new id; the content itself is not checked.
    if (id.size() == 36) return id;
    // Version 4 UUID from the system's entropy source.
    std::random_device rd;
    unsigned char b[16];
    for (auto& x : b) x = static_cast<unsigned char>(rd() & 0xFF);
    // The high four bits become the version number 4: 0xAB turns into 0x4B.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    // The top two bits become binary 10, the UUID variant: 0xFF turns into 0xBF.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // 36 characters plus the terminating null.
    char buf[37];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    id = buf;
    engine::PlayerPrefs::SetString(kInstallIdKey, id);
    engine::PlayerPrefs::Save();
    return id;
}

}  // namespace sdk
