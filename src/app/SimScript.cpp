/*
 * Turns script text, one JSON object per line, into a SimScript whose actions are ordered by
 * frame. ParseSimScript cuts the text into lines and passes each one that is not blank or a
 * comment to ParseLine, which picks the action by the one key beside "frame" and leaves targets,
 * keys and drags to small helpers. The helpers know no line number, so they throw a LineError, and
 * ParseSimScript rethrows it as a SimError with source and line. Targets are checked for form
 * only. Custom action names are looked up while parsing, so FindSimAction must know them by then.
 */
#include "app/SimScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/SimError.h"
#include "engine/log/Printable.h"
#include "engine/sim/SimRegistry.h"
#include "engine/storage/InputFile.h"

namespace app {

namespace {

using nlohmann::json;

// Keeps the line number with every complaint.
struct LineError {
    std::string reason;
};

using engine::Printable;

// Being noreturn, it lets ParseTarget end without a return value, and code after a failed check
// never runs.
[[noreturn]] void Fail(std::string reason) {
    throw LineError{std::move(reason)};
}

// The limit is inclusive: 1e7 passes, 10000001 does not. Checking the double before narrowing
// keeps the cast in range, and whole numbers up to this limit are still exact in a float.
float Coordinate(const json& v, const char* what) {
    if (!v.is_number()) Fail(std::string(what) + " must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e7) Fail(std::string(what) + " is out of range");
    return static_cast<float>(d);
}

// An array is a screen point; an object must hold exactly one key, which picks the kind. Id and
// Cell both store their number in `id`, so read it only together with `kind`.
SimTarget ParseTarget(const json& v, const std::string& what) {
    SimTarget t;
    if (v.is_array()) {
        if (v.size() != 2) Fail(what + ": a screen point is [x, y]");
        t.kind = SimTarget::Kind::Point;
        t.x = Coordinate(v[0], (what + " x").c_str());
        t.y = Coordinate(v[1], (what + " y").c_str());
        return t;
    }
    if (v.is_object() && v.size() == 1) {
        if (v.contains("id")) {
            const json& id = v["id"];
            // 3.0 is refused, as it parses as a floating-point number. An unsigned value beyond
            // the signed 64-bit range turns negative in the conversion and is refused too.
            if (!id.is_number_integer() || id.get<long long>() < 0)
                Fail(what + ": \"id\" must be a non-negative integer");
            t.kind = SimTarget::Kind::Id;
            t.id = id.get<long long>();
            return t;
        }
        if (v.contains("world")) {
            const json& w = v["world"];
            if (!w.is_array() || w.size() != 3) Fail(what + ": \"world\" is [x, y, z]");
            t.kind = SimTarget::Kind::World;
            t.x = Coordinate(w[0], (what + " world x").c_str());
            t.y = Coordinate(w[1], (what + " world y").c_str());
            t.z = Coordinate(w[2], (what + " world z").c_str());
            return t;
        }
        if (v.contains("cell")) {
            const json& c = v["cell"];
            // The upper bound keeps the number well inside an int, the type SimRunner::FindCell
            // takes.
            if (!c.is_number_integer() || c.get<long long>() < 0 || c.get<long long>() > 1000000)
                Fail(what + ": \"cell\" must be a cell number");
            t.kind = SimTarget::Kind::Cell;
            t.id = c.get<long long>();
            return t;
        }
        if (v.contains("path")) {
            const json& p = v["path"];
            if (!p.is_string() || p.get<std::string>().empty())
                Fail(what + ": \"path\" must be a non-empty string");
            t.kind = SimTarget::Kind::Path;
            t.path = p.get<std::string>();
            return t;
        }
    }
    // Reached by a value of the wrong type, an object with no key or several, and a single unknown
    // key.
    Fail(what +
         ": expected [x, y], {\"id\": N}, {\"path\": \"A/B\"}, {\"world\": [x, y, z]} or {\"cell\": N}");
}

engine::KeyCode ParseKeyName(const json& v) {
    if (!v.is_string()) Fail("key name must be a string");
    auto key = engine::KeyCodeFromName(v.get<std::string>());
    if (!key || *key == engine::KeyCode::None) Fail("unknown key '" + Printable(v.get<std::string>()) + "'");
    return *key;
}

// A bare string means the same as {"press": K}. In the object form the size check comes first, so
// begin() is valid and names the only edge.
void ParseKey(const json& v, SimAction& a) {
    if (v.is_string()) {  // shorthand for a press
        a.type = SimAction::Type::KeyPress;
        a.key = ParseKeyName(v);
        return;
    }
    if (!v.is_object() || v.size() != 1) Fail("key: expected {\"down\": K}, {\"up\": K} or {\"press\": K}");
    auto it = v.begin();
    if (it.key() == "down")
        a.type = SimAction::Type::KeyDown;
    else if (it.key() == "up")
        a.type = SimAction::Type::KeyUp;
    else if (it.key() == "press")
        a.type = SimAction::Type::KeyPress;
    else
        Fail("key: unknown edge '" + Printable(it.key()) + "' (down, up or press)");
    a.key = ParseKeyName(it.value());
}

void ParseDrag(const json& v, SimAction& a) {
    if (!v.is_object()) Fail("drag: expected {\"from\": ..., \"to\": ..., \"frames\": N}");
    // Unknown fields are refused so that a slip such as "frame" for "frames" is reported instead
    // of quietly leaving the default length.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "from" && it.key() != "to" && it.key() != "frames" && it.key() != "touch")
            Fail("drag: unknown field '" + Printable(it.key()) + "'");
    if (!v.contains("from") || !v.contains("to")) Fail("drag: needs \"from\" and \"to\"");
    a.type = SimAction::Type::Drag;
    a.from = ParseTarget(v["from"], "drag from");
    a.to = ParseTarget(v["to"], "drag to");
    if (v.contains("frames")) {
        const json& f = v["frames"];
        // Each frame of a drag is one queued pointer move: the cap bounds what a line costs.
        if (!f.is_number_integer() || f.get<long long>() < 1 || f.get<long long>() > kMaxDragFrames)
            Fail("drag: \"frames\" must be an integer from 1 to " + std::to_string(kMaxDragFrames));
        a.frames = f.get<int>();
    }
    if (v.contains("touch")) {
        if (!v["touch"].is_boolean()) Fail("drag: \"touch\" must be true or false");
        a.touch = v["touch"].get<bool>();
    }
}

SimAction ParseLine(const std::string& text) {
    // The JSON reader takes a NUL byte for the end of the text; the whole line must be JSON.
    if (text.find('\0') != std::string::npos) Fail("not valid JSON: the line holds a NUL byte");
    json line;
    try {
        line = json::parse(text);
    } catch (const json::exception& e) {  // syntax errors and numbers beyond double range
        std::string what = e.what();
        // nlohmann prefixes "[json.exception.parse_error.101] "; the rest is the useful part.
        auto pos = what.find("] ");
        Fail("not valid JSON: " + (pos == std::string::npos ? what : what.substr(pos + 2)));
    }
    if (!line.is_object()) Fail("each line must be a JSON object");
    if (!line.contains("frame")) Fail("missing \"frame\"");
    const json& frame = line["frame"];
    // Script frames are absolute and start at 1; 0 means "next frame" only in the gesture calls of
    // SimRunner.
    if (!frame.is_number_integer() || frame.get<long long>() < 1 || frame.get<long long>() > kMaxSimFrames)
        Fail("\"frame\" must be an integer from 1 to " + std::to_string(kMaxSimFrames));

    SimAction a;
    a.frame = frame.get<int>();
    // "frame" is known to be present, so two keys mean exactly one action, and the loop below
    // fills `a` once.
    if (line.size() != 2) Fail(line.size() < 2 ? "no action" : "more than one action on one line");
    for (auto it = line.begin(); it != line.end(); ++it) {
        if (it.key() == "frame") continue;
        const std::string& name = it.key();
        const json& v = it.value();
        if (name == "down" || name == "move" || name == "up") {
            a.type = name == "down"   ? SimAction::Type::Down
                     : name == "move" ? SimAction::Type::Move
                                      : SimAction::Type::Up;
            // Actions with a single target keep it in `from`; only a drag fills `to`.
            a.from = ParseTarget(v, name);
        } else if (name == "click") {
            a.type = SimAction::Type::Click;
            a.from = ParseTarget(v, name);
        } else if (name == "drag") {
            ParseDrag(v, a);
        } else if (name == "key") {
            ParseKey(v, a);
        } else if (name == "dump") {
            if (!v.is_string() || v.get<std::string>().empty()) Fail("dump: expected a file name");
            a.type = SimAction::Type::Dump;
            a.file = v.get<std::string>();
        } else if (engine::FindSimAction(name)) {
            a.type = SimAction::Type::Custom;
            a.name = name;
            a.argumentJson = v.dump();
        } else {
            Fail("unknown action '" + Printable(name) + "'");
        }
    }
    // The start frame was checked above; this catches gestures that run past the limit, such as a
    // click starting in the very last allowed frame.
    if (a.LastFrame() > kMaxSimFrames)
        Fail("the action ends in frame " + std::to_string(a.LastFrame()) +
             ", after the last frame a run may have (" + std::to_string(kMaxSimFrames) + ")");
    return a;
}

}  // namespace

std::string SimTarget::Describe() const {
    switch (kind) {
        case Kind::Id:
            return "object id " + std::to_string(id);
        case Kind::Path:
            return "object '" + Printable(path) + "'";
        case Kind::Cell:
            return "cell " + std::to_string(id);
        case Kind::World: {
            std::ostringstream w;
            w << "world point (" << x << ", " << y << ", " << z << ")";
            return w.str();
        }
        case Kind::Point:
            break;
    }
    // Point leaves the switch and is written here. Streams print six significant digits by
    // default, so 1234567 shows as 1.23457e+06.
    std::ostringstream s;
    s << "point (" << x << ", " << y << ")";
    return s.str();
}

// A drag from frame 5 with 10 frames ends in 15; a click or key press at 5 ends in 6. Everything
// else, custom actions included, counts as one frame.
int SimAction::LastFrame() const {
    switch (type) {
        case Type::Drag:
            return frame + frames;
        case Type::Click:
        case Type::KeyPress:
            return frame + 1;
        default:
            return frame;
    }
}

// Looks at every action because the order is by start, not end: a drag at 5 over 10 frames
// outlasts a click at 12. An empty script gives 0.
int SimScript::LastFrame() const {
    int last = 0;
    for (const auto& a : actions) last = std::max(last, a.LastFrame());
    return last;
}

SimScript ParseSimScript(std::string_view text, const std::string& source) {
    SimScript script;
    script.source = source;
    int lineNo = 0;
    size_t pos = 0;
    // At the last line `end` is text.size(), which puts `pos` past it and ends the loop even when
    // that line is skipped. Empty text is one blank line and gives an empty script.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the file.
        ++lineNo;
        // Without this, a blank line ending in CRLF would hold a lone '\r', count as content and
        // fail as JSON.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;  // blank or comment
        try {
            SimAction a = ParseLine(line);
            a.line = lineNo;
            script.actions.push_back(std::move(a));
        } catch (const LineError& e) {
            // The first bad line ends the parse, and no partial script is returned. The message
            // reads like "demo:7: missing "frame"".
            throw SimError(source + ":" + std::to_string(lineNo) + ": " + e.reason);
        }
        if (end == text.size()) break;
    }
    // Actions keep line order within a frame; stable so equal frames stay as written.
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const SimAction& a, const SimAction& b) { return a.frame < b.frame; });
    return script;
}

// The path doubles as the source name in messages about single lines.
SimScript LoadSimScript(const std::string& path) {
    std::string text, why;
    if (engine::InputFile::Read(path, kMaxScriptBytes, text, why) != engine::InputFile::Status::Ok)
        throw SimError("script '" + path + "' " + why);
    return ParseSimScript(text, path);
}

}  // namespace app
