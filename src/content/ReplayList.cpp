/*
 * Reads a folder of replay files into the entries of a list, and holds the process's one set of
 * button actions. A file's time comes from its name and the rest from its parsed text, so a
 * renamed file still lists, with an empty time.
 */
#include "content/ReplayList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "content/Replay.h"
#include "engine/log/Log.h"
#include "engine/storage/InputFile.h"

namespace content {

namespace {

namespace fs = std::filesystem;

// Made on first use, so it exists whichever caller comes first.
ReplayActions& Actions() {
    static ReplayActions a;
    return a;
}

bool Digits(const std::string& s, std::size_t from, std::size_t count) {
    if (from + count > s.size()) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

}  // namespace

// The parts add up to the 31 characters tested first: 8 + 1 + 6 + 1 + 1 + 4 + 10. Seconds and the
// final four digits are checked but not shown.
std::string ReplayFileTime(const std::string& name) {
    // <8 digits>T<6 digits>Z-<4 digits>.hexreplay (content/ReplayCapture.cpp names them so).
    if (name.size() != 31 || !Digits(name, 0, 8) || name[8] != 'T' || !Digits(name, 9, 6) ||
        name[15] != 'Z' || name[16] != '-' || !Digits(name, 17, 4) || name.compare(21, 10, ".hexreplay") != 0)
        return {};
    return name.substr(0, 4) + "-" + name.substr(4, 2) + "-" + name.substr(6, 2) + " " + name.substr(9, 2) +
           ":" + name.substr(11, 2) + " UTC";
}

ReplayShelf ReadReplayShelf(const std::string& folder) {
    ReplayShelf shelf;
    if (folder.empty()) return shelf;
    std::error_code ec;
    std::vector<fs::path> files;
    // With `ec`, a folder that cannot be opened gives an empty range instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".hexreplay") files.push_back(entry.path());
    // Names sort by time: newest first.
    std::sort(files.begin(), files.end(), std::greater<>());
    for (const fs::path& file : files) {
        std::string text, why;
        ReplayEntry e;
        e.path = file.string();
        e.when = ReplayFileTime(file.filename().string());
        try {
            // A failed read is thrown as a ReplayError so that it shares the catch below with a
            // failed parse.
            if (engine::InputFile::Read(file, Replay::kMaxBytes, text, why) != engine::InputFile::Status::Ok)
                throw ReplayError(why);
            // Any build's replay is read for the list; only this build's can be played.
            const Replay r = ParseReplay(text, "");
            e.sameBuild = r.build == BuildId();
            e.daily = r.daily;
            e.playerLevel = r.playerLevel;
            e.won = r.won;
            e.score = r.score;
            e.moves = r.moves;
        } catch (const ReplayError& err) {
            engine::Log::Warning("Replays list: left out " + file.filename().string() + ": " + err.what());
            ++shelf.unreadable;
            // Skips the push_back, so a half-filled entry never reaches the list.
            continue;
        }
        shelf.entries.push_back(std::move(e));
    }
    return shelf;
}

void SetReplayActions(ReplayActions actions) {
    Actions() = std::move(actions);
}

// The reference is to the shared object, so a later SetReplayActions changes what its holder sees.
const ReplayActions& CurrentReplayActions() {
    return Actions();
}

}  // namespace content
