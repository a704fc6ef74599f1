/*
 * Events pass from NewProgressionEvent through Write to an in-memory list and a JSON Lines file.
 * Until Initialize has run they wait in a held list, which Initialize then flushes in arrival
 * order. Everything shares one function-local Store, which has no lock here.
 */
#include "sdk/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "sdk/JsonLinesFile.h"

namespace sdk {

namespace {

struct Store {
    bool initialized = false;
    std::vector<nlohmann::json> held;
    std::vector<std::string> lines;
    JsonLinesFile file{"analytics.jsonl"};
};

Store& S() {
    static Store s;
    return s;
}

void Write(const nlohmann::json& line) {
    // The status and text go into memory whatever Append returns, so Lines() does not depend on
    // the file.
    S().lines.push_back(line["status"].get<std::string>() + " " + line["text"].get<std::string>());
    S().file.Append(line);
}

}  // namespace

void Analytics::Initialize() {
    Store& s = S();
    if (s.initialized) return;
    s.initialized = true;
    engine::Log::Info("Analytics initialised");
    for (const auto& line : s.held) Write(line);
    s.held.clear();
}

bool Analytics::initialized() {
    return S().initialized;
}

const char* Analytics::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined:
            return "Undefined";
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Undefined";
}

void Analytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
    // The time is taken here, not in Write, so a held event keeps the moment it was reported.
    nlohmann::json line = {{"time", UtcTimestamp()}, {"status", StatusName(status)}, {"text", progression}};
    if (!S().initialized) {
        S().held.push_back(std::move(line));
        return;
    }
    Write(line);
}

std::vector<std::string> Analytics::Lines() {
    return S().lines;
}

// The file object stays, and lines already on disk are not removed.
void Analytics::Reset() {
    S().initialized = false;
    S().held.clear();
    S().lines.clear();
}

}  // namespace sdk
