/*
 * Turns a recorded level into checksummed JSON and back, and compares a finished rerun with the
 * recorded result. Loading goes from the file through a size-capped read to ParseReplay, which
 * checks the text as a whole, then its version and build, then each member before it is stored. A
 * rejected replay ends in a ReplayError, so callers never receive a half-filled one. The
 * comparison works on the live engine and level, so it belongs after the last replayed step.
 * Writer and reader must change together.
 */
#include "content/Replay.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/LevelRecord.h"
#include "engine/core/Engine.h"
#include "engine/sim/SimRegistry.h"
#include "engine/storage/InputFile.h"
#include "game/GamePlayHandler.h"
#include "game/static_data/Levels.h"

namespace content {

namespace {

using nlohmann::json;

// Written into each replay and compared on reading, so a different text here rejects the files
// already saved.
constexpr const char* kFormat = "hexpile-replay";

// 64-bit FNV-1a: catches damage (a truncated copy, an edited number), not a forger.
std::uint64_t Fnv(const std::string& s) {
    // The start value and the multiplier are part of the file format: changing either makes
    // existing replays fail their check. The multiplication wraps at 64 bits, which is well
    // defined for unsigned numbers, and reading bytes as unsigned char keeps those above 127 from
    // being sign-extended.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(std::uint64_t v) {
    // Sixteen digits and the closing null. The zero padding gives each value one fixed spelling,
    // so ParseReplay can compare checksums as text; 42 becomes 000000000000002a.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// These letters are stored in the file and read back by the switch in ParseReplay, so both must
// agree. Case matters: k is a key going down and K the same key coming up. The reader refuses '?'.
char KindCode(ReplayEvent::Kind k) {
    switch (k) {
        case ReplayEvent::Kind::Down:
            return 'd';
        case ReplayEvent::Kind::Move:
            return 'm';
        case ReplayEvent::Kind::Up:
            return 'u';
        case ReplayEvent::Kind::Cancel:
            return 'c';
        case ReplayEvent::Kind::KeyDown:
            return 'k';
        case ReplayEvent::Kind::KeyUp:
            return 'K';
        case ReplayEvent::Kind::Reward:
            return 'r';
    }
    return '?';
}

json LevelJson(const LevelData& l) {
    json o;
    WriteLevelRecord(o, l);
    return o;
}

// Builds all of the document but the checksum, which ReplayToJson adds over exactly this content.
// The json type keeps object keys sorted, so the order of the assignments here does not affect the
// text or its checksum.
json Body(const Replay& r) {
    json o;
    o["format"] = kFormat;
    o["version"] = Replay::kVersion;
    o["build"] = r.build;
    o["random"] = {r.random[0], r.random[1], r.random[2], r.random[3]};
    o["clock"] = {{"time", r.time},
                  {"unscaledTime", r.unscaledTime},
                  {"frameCount", r.frameCount},
                  {"timeScale", r.timeScale},
                  {"fps", r.fps}};
    o["screen"] = {r.screenWidth, r.screenHeight};
    o["safeArea"] = {r.safeArea[0], r.safeArea[1], r.safeArea[2], r.safeArea[3]};
    o["player"] = {{"PlayerLevel", r.playerLevel},        {"TotalCoins", r.coins},
                   {"StackHammerPowerUp", r.stackHammer}, {"RefreshComingStacksPowerUp", r.refresh},
                   {"SwapStacksPowerUp", r.swap},         {"GridHammerStacksPowerUp", r.gridHammer}};
    o["level"] = LevelJson(r.level);
    o["daily"] = r.daily;
    o["result"] = {
        {"won", r.won}, {"score", r.score}, {"moves", r.moves}, {"steps", r.steps}, {"board", r.board}};
    json events = json::array();
    for (const ReplayEvent& e : r.events) {
        // Rows are short because a game can hold many events, and their length depends on the
        // kind. At step 12 a mouse press is [12,"d",100.0,200.0], the same press by finger ends in
        // an extra 1, a key press is [12,"k",32] and a reward is just [12,"r"].
        json row = json::array({e.step, std::string(1, KindCode(e.kind))});
        switch (e.kind) {
            case ReplayEvent::Kind::KeyDown:
            case ReplayEvent::Kind::KeyUp:
                row.push_back(e.key);
                break;
            case ReplayEvent::Kind::Reward:
                break;
            default:
                row.push_back(e.x);
                row.push_back(e.y);
                if (e.touch) row.push_back(1);
        }
        events.push_back(std::move(row));
    }
    o["events"] = std::move(events);
    return o;
}

// --- reading: every member checked, every number bounded -------------------------------------

[[noreturn]] void Bad(const std::string& what) {
    throw ReplayError("damaged replay: " + what);
}

// The test comes first because the const operator[] of this library must not be given a missing
// key. The result refers into the document passed in, so it is valid only as long as that document
// lives and is not changed.
const json& Member(const json& o, const char* key) {
    if (!o.is_object() || !o.contains(key)) Bad(std::string("\"") + key + "\" is missing");
    return o[key];
}

long long Int(const json& v, const char* what, long long lo, long long hi) {
    if (!v.is_number_integer()) Bad(std::string(what) + " is not a whole number");
    long long n = 0;
    // The parser stores non-negative whole numbers as unsigned, up to 2^64 - 1. Those above the
    // signed maximum are refused before the cast, since they could turn negative and slip under
    // the upper bound. A number written as 3.0 is not whole here and has already been refused.
    if (v.is_number_unsigned()) {
        std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
            Bad(std::string(what) + " is out of range");
        n = static_cast<long long>(u);
    } else {
        n = v.get<long long>();
    }
    if (n < lo || n > hi) Bad(std::string(what) + " is out of range");
    return n;
}

double Real(const json& v, const char* what, double lo, double hi) {
    if (!v.is_number()) Bad(std::string(what) + " is not a number");
    double d = v.get<double>();
    // The finite test is needed besides the bounds, because NaN compares false with both of them.
    // Whole numbers are accepted as well as fractions.
    if (!std::isfinite(d) || d < lo || d > hi) Bad(std::string(what) + " is out of range");
    return d;
}

bool ValidDate(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    // All digits are checked before the conversion, so stoi cannot throw. The day is held to 1 to
    // 31 whatever the month.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[static_cast<std::size_t>(i)] < '0' || s[static_cast<std::size_t>(i)] > '9') return false;
    int m = std::stoi(s.substr(5, 2)), d = std::stoi(s.substr(8, 2));
    return m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

}  // namespace

std::string ReplayToJson(const Replay& replay) {
    json o = Body(replay);
    // The checksum covers the text before "check" is added, and ParseReplay removes the member
    // again to get the same text.
    o["check"] = Hex(Fnv(o.dump()));
    return o.dump();
}

// Checks run from the whole to the parts, and the first failure throws. An empty expectBuild
// accepts a replay from any build.
Replay ParseReplay(const std::string& text, const std::string& expectBuild) {
    if (text.size() > Replay::kMaxBytes)
        Bad("larger than " + std::to_string(Replay::kMaxBytes >> 20) + " MiB");
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception&) {
        Bad("not a replay file (not valid JSON)");
    }
    if (!doc.is_object()) Bad("not a replay file");
    if (!doc.contains("format") || doc["format"] != kFormat) Bad("not a replay file");
    const json& check = Member(doc, "check");
    // A copy loses the checksum member, because doc is still read below and check refers into it.
    // Dumping the parsed body again means that spacing in the file does not matter, only its
    // contents.
    json body = doc;
    body.erase("check");
    if (!check.is_string() || check.get<std::string>() != Hex(Fnv(body.dump())))
        Bad("its contents do not match its checksum (changed or cut short)");
    // The wide range lets other version numbers reach their own message, instead of being reported
    // as damage. Coming after the checksum, this test sees a number known to match the rest of the
    // file.
    if (Int(Member(doc, "version"), "version", 0, 1000000) != Replay::kVersion)
        throw ReplayError("this replay was saved in another replay format (version " +
                          Member(doc, "version").dump() + "); this build reads version " +
                          std::to_string(Replay::kVersion));
    Replay r;
    const json& build = Member(doc, "build");
    if (!build.is_string() || build.get<std::string>().size() > 100) Bad("\"build\" is not a build id");
    r.build = build.get<std::string>();
    if (!expectBuild.empty() && r.build != expectBuild)
        throw ReplayError("this replay was recorded by another build of the game (" + r.build + "; this is " +
                          expectBuild + "), so it cannot be replayed here");

    const json& random = Member(doc, "random");
    if (!random.is_array() || random.size() != 4) Bad("\"random\" needs four numbers");
    for (int i = 0; i < 4; ++i)
        r.random[i] =
            static_cast<std::uint32_t>(Int(random[static_cast<std::size_t>(i)], "random", 0, 0xffffffffll));
    if ((r.random[0] | r.random[1] | r.random[2] | r.random[3]) == 0) Bad("\"random\" is all zero");

    const json& clock = Member(doc, "clock");
    r.time = Real(Member(clock, "time"), "clock time", 0, 1e9);
    r.unscaledTime = Real(Member(clock, "unscaledTime"), "clock time", 0, 1e9);
    r.frameCount = Int(Member(clock, "frameCount"), "frame count", 0, 1ll << 40);
    r.timeScale = static_cast<float>(Real(Member(clock, "timeScale"), "time scale", 0, 100));
    r.fps = static_cast<int>(Int(Member(clock, "fps"), "fps", 10, 1000));

    const json& screen = Member(doc, "screen");
    if (!screen.is_array() || screen.size() != 2) Bad("\"screen\" needs a width and a height");
    r.screenWidth = static_cast<int>(Int(screen[0], "screen width", 1, Replay::kMaxScreen));
    r.screenHeight = static_cast<int>(Int(screen[1], "screen height", 1, Replay::kMaxScreen));

    // Replays written before the insets were kept have none, as the screen they were laid out in.
    if (doc.contains("safeArea")) {
        const json& safe = doc["safeArea"];
        if (!safe.is_array() || safe.size() != 4) Bad("\"safeArea\" needs four insets");
        for (std::size_t i = 0; i < 4; ++i) {
            // Insets 0 and 2 are measured across the width, 1 and 3 along the height, so the
            // screen size must have been read by now.
            const double across = i % 2 == 0 ? r.screenWidth : r.screenHeight;
            r.safeArea[i] = static_cast<float>(Real(safe[i], "a safe area inset", 0, across));
        }
        // Each inset may fit alone while a pair does not: on a width of 1080, two insets of 600
        // pass the loop but add up to 1200.
        if (r.safeArea[0] + r.safeArea[2] > static_cast<float>(r.screenWidth) ||
            r.safeArea[1] + r.safeArea[3] > static_cast<float>(r.screenHeight))
            Bad("\"safeArea\" leaves no screen");
    }

    const json& player = Member(doc, "player");
    // The cap of 1000000000 fits a 32-bit int, so the casts here lose nothing.
    r.playerLevel = static_cast<int>(Int(Member(player, "PlayerLevel"), "PlayerLevel", 0, 1000000000));
    r.coins = static_cast<int>(Int(Member(player, "TotalCoins"), "TotalCoins", 0, 1000000000));
    r.stackHammer =
        static_cast<int>(Int(Member(player, "StackHammerPowerUp"), "a power-up stock", 0, 1000000000));
    r.refresh = static_cast<int>(
        Int(Member(player, "RefreshComingStacksPowerUp"), "a power-up stock", 0, 1000000000));
    r.swap = static_cast<int>(Int(Member(player, "SwapStacksPowerUp"), "a power-up stock", 0, 1000000000));
    r.gridHammer =
        static_cast<int>(Int(Member(player, "GridHammerStacksPowerUp"), "a power-up stock", 0, 1000000000));

    try {
        // The level goes back to text so that the level record's own parser applies its rules. Its
        // error is rethrown as a ReplayError, which leaves callers one type to catch.
        r.level = ParseLevelRecord(Member(doc, "level").dump());
    } catch (const LevelRecordError& e) {
        Bad(std::string("level record: ") + e.what());
    }
    {
        // The same rules as the shipped catalogue: cells the shape keeps, each used once.
        Levels one;
        one.ScoreToSelect = {r.level.ScoreToWin};
        one.LD = {r.level};
        std::string why = one.Validate();
        if (!why.empty()) Bad("level record: " + why);
    }

    const json& daily = Member(doc, "daily");
    if (!daily.is_string()) Bad("\"daily\" is not text");
    r.daily = daily.get<std::string>();
    if (!r.daily.empty() && !ValidDate(r.daily)) Bad("\"daily\" is not a date");

    const json& result = Member(doc, "result");
    if (!Member(result, "won").is_boolean()) Bad("\"won\" is not true or false");
    r.won = result["won"].get<bool>();
    r.score = static_cast<int>(Int(Member(result, "score"), "score", 0, 100000000));
    r.moves = static_cast<int>(Int(Member(result, "moves"), "moves", 0, 100000000));
    // Read before the events, because it is the upper bound for their step numbers.
    r.steps = static_cast<int>(Int(Member(result, "steps"), "steps", 1, Replay::kMaxSteps));
    const json& board = Member(result, "board");
    if (!board.is_array() || board.size() > 64) Bad("\"board\" is not a list of cells");
    for (const json& cell : board) {
        if (!cell.is_string() || cell.get<std::string>().size() > 4096)
            Bad("\"board\" holds something not a cell");
        r.board.push_back(cell.get<std::string>());
    }

    const json& events = Member(doc, "events");
    if (!events.is_array()) Bad("\"events\" is not a list");
    if (events.size() > Replay::kMaxEvents) Bad("too many events");
    r.events.reserve(events.size());
    // The lowest step the next event may have. It rises with each row, so steps 5, 5, 9 pass and
    // 5, 9, 7 fail at the 7; events on the same step keep their order in the list.
    int last = 1;
    for (const json& row : events) {
        // Guarantees that the step, the kind and its single letter exist before they are read. The
        // exact length for each kind is checked further down.
        if (!row.is_array() || row.size() < 2 || row.size() > 5 || !row[1].is_string() ||
            row[1].get<std::string>().size() != 1)
            Bad("an event is not [step, kind, ...]");
        ReplayEvent e;
        e.step = static_cast<int>(Int(row[0], "event step", last, r.steps));
        last = e.step;  // in step order
        const char k = row[1].get<std::string>()[0];
        switch (k) {
            case 'd':
                e.kind = ReplayEvent::Kind::Down;
                break;
            case 'm':
                e.kind = ReplayEvent::Kind::Move;
                break;
            case 'u':
                e.kind = ReplayEvent::Kind::Up;
                break;
            case 'c':
                e.kind = ReplayEvent::Kind::Cancel;
                break;
            case 'k':
                e.kind = ReplayEvent::Kind::KeyDown;
                break;
            case 'K':
                e.kind = ReplayEvent::Kind::KeyUp;
                break;
            case 'r':
                e.kind = ReplayEvent::Kind::Reward;
                break;
            default:
                Bad("an event has an unknown kind");
        }
        if (k == 'k' || k == 'K') {
            if (row.size() != 3) Bad("a key event needs a key");
            e.key = static_cast<int>(Int(row[2], "key", -1, 511));
        } else if (k == 'r') {
            if (row.size() != 2) Bad("a reward event takes nothing more");
        } else {
            if (row.size() != 4 && row.size() != 5) Bad("a pointer event needs x and y");
            // Positions may lie outside the screen, as when a drag leaves it, by up to kMaxScreen
            // below zero and up to twice kMaxScreen above.
            e.x = static_cast<float>(Real(row[2], "event x", -Replay::kMaxScreen, 2.0 * Replay::kMaxScreen));
            e.y = static_cast<float>(Real(row[3], "event y", -Replay::kMaxScreen, 2.0 * Replay::kMaxScreen));
            // A finger's gesture is marked 1; the mouse's has no mark.
            if (row.size() == 5) e.touch = Int(row[4], "event finger mark", 1, 1) == 1;
        }
        r.events.push_back(e);
    }
    return r;
}

// Reads the board through the engine's "board" dump section and makes one text per cell, in the
// section's order, with the pieces separated by spaces: pieces 1, 1 and 4 become "1 1 4". Without
// an engine or a usable section the list is empty, which ReplayDifference reports as a difference
// in size if the replay has cells.
std::vector<std::string> ReplayBoardNow() {
    std::vector<std::string> out;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return out;
    for (const auto& [name, fn] : engine::DumpSections()) {
        if (name != "board") continue;
        const json b = fn(*e);
        if (!b.is_object() || !b.contains("cells") || !b["cells"].is_array()) return out;
        for (const json& c : b["cells"]) {
            std::string pieces;
            if (c.contains("pieces") && c["pieces"].is_array())
                for (const json& p : c["pieces"]) {
                    if (!pieces.empty()) pieces += ' ';
                    pieces += p.is_string() ? p.get<std::string>() : p.dump();
                }
            // A cell with no pieces still adds an empty text, so that positions in the list keep
            // matching cell positions.
            out.push_back(std::move(pieces));
        }
    }
    return out;
}

// Returns the first difference found, or an empty text when the outcome, score and board all
// agree. Moves and steps are not compared.
std::string ReplayDifference(const Replay& replay) {
    const GamePlayHandler* gp = GamePlayHandler::instance.get();
    if (!gp) return "the level is not running";
    const auto state = gp->state();
    if (state == GamePlayHandler::LevelState::Playing)
        return "the level had not ended by the replay's last step";
    // Playing was ruled out above, so a state other than Won is reported as lost.
    if ((state == GamePlayHandler::LevelState::Won) != replay.won)
        return std::string("the level was ") + (replay.won ? "lost" : "won") + ", the replay says " +
               (replay.won ? "won" : "lost");
    if (gp->TotalPiecesDestroyed != replay.score)
        return "score " + std::to_string(gp->TotalPiecesDestroyed) + ", the replay says " +
               std::to_string(replay.score);
    const std::vector<std::string> now = ReplayBoardNow();
    // Equal sizes are required before the loop, which uses one index for both lists.
    if (now.size() != replay.board.size()) return "the board differs in size from the replay's";
    for (std::size_t c = 0; c < now.size(); ++c)
        if (now[c] != replay.board[c])
            return "cell " + std::to_string(c) + " holds [" + now[c] + "], the replay says [" +
                   replay.board[c] + "]";
    return {};
}

// The checks on the path come first so that a directory, a special file or an oversized one gets
// its own message. stat follows symbolic links, so a link to a regular file is accepted.
Replay LoadReplay(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) throw ReplayError("replay " + path + ": cannot be read");
    if (S_ISDIR(st.st_mode)) throw ReplayError("replay " + path + ": is a directory");
    if (!S_ISREG(st.st_mode)) throw ReplayError("replay " + path + ": is not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) > Replay::kMaxBytes)
        throw ReplayError("replay " + path + ": damaged replay: larger than " +
                          std::to_string(Replay::kMaxBytes >> 20) + " MiB");
    // Opened without blocking and read no further than the cap, should the path have changed
    // since the checks above (a FIFO in its place, a file still growing).
    std::string text, why;
    if (engine::InputFile::Read(path, Replay::kMaxBytes, text, why) != engine::InputFile::Status::Ok)
        throw ReplayError("replay " + path + ": " + why);
    try {
        return ParseReplay(text);
    } catch (const ReplayError& e) {
        // Parse errors do not know the file, so the path is put in front here, as in the messages
        // above.
        throw ReplayError("replay " + path + ": " + e.what());
    }
}

}  // namespace content
