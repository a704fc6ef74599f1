/*
 * Turns JSON values into lines of a log file that is kept within a size bound. Append resolves the
 * path afresh, moves a full file aside, then opens, writes and flushes, so no handle stays open
 * between calls and a changed data folder applies from the next line. UtcTimestamp stands apart
 * and touches no file state.
 */
#include "sdk/JsonLinesFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/app/LaunchOptions.h"
#include "engine/log/Log.h"

namespace sdk {

namespace fs = std::filesystem;

JsonLinesFile::JsonLinesFile(std::string fileName, std::uintmax_t maxBytes)
    : fileName_(std::move(fileName)), maxBytes_(maxBytes) {}

std::string JsonLinesFile::path() const {
    const std::string folder = folder_.empty() ? engine::LaunchOptions::Current().dataDir : folder_;
    if (folder.empty()) return {};
    return (fs::path(folder) / fileName_).string();
}

bool JsonLinesFile::Append(const nlohmann::json& line) {
    // A folder another running copy holds is not ours to write (the store has said so once).
    if (folder_.empty() && engine::LaunchOptions::Current().dataDirHeldElsewhere) return false;
    const std::string p = path();
    if (p.empty()) return false;
    // Names and texts may hold broken UTF-8; a replaced character beats a lost line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    const std::uintmax_t size = fs::exists(p, ec) ? fs::file_size(p, ec) : 0;
    // A line that lands exactly on the bound still fits: with a bound of 1000, 900 + 100 stays and
    // 900 + 101 rotates. An empty or absent file is not rotated, so a single oversized line is
    // still written.
    if (!ec && size > 0 && size + text.size() > maxBytes_) {
        fs::rename(p, p + ".1", ec);
        if (!ec) ++rotations_;
    }
    std::ofstream out(p, std::ios::binary | std::ios::app);
    if (out) out << text;
    if (out) out.flush();
    if (!out) {
        // One warning covers a whole run of failures; the next successful write re-arms it.
        if (!warned_) engine::Log::Warning("Cannot write " + p + "; its lines are dropped");
        warned_ = true;
        return false;
    }
    warned_ = false;
    return true;
}

std::string UtcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 print as 2026-12.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

}  // namespace sdk
