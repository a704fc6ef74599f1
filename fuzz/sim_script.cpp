// Sim scripts: an accepted script round-trips through its own written form, action by action,
// inside the frame bounds; a refused one names the source and the line, on one line.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzCheck.h"
#include "app/SimError.h"
#include "app/SimScript.h"
#include "engine/input/KeyCode.h"

namespace {

using app::SimAction;
using app::SimTarget;

// Gives each kind of target its own JSON shape. A Point is the bare array [x, y], returned after
// the switch; the other kinds are objects with one key. Id and Cell both store their value in id,
// so the key is what tells them apart.
nlohmann::json Target(const SimTarget& t) {
    switch (t.kind) {
        case SimTarget::Kind::Id:
            return {{"id", t.id}};
        case SimTarget::Kind::Path:
            return {{"path", t.path}};
        case SimTarget::Kind::World:
            return {{"world", {t.x, t.y, t.z}}};
        case SimTarget::Kind::Cell:
            return {{"cell", t.id}};
        case SimTarget::Kind::Point:
            break;
    }
    return nlohmann::json::array({t.x, t.y});
}

// Writes one JSON object per line, each holding "frame" and one key for the action.
std::string Write(const app::SimScript& s) {
    std::string out;
    for (const SimAction& a : s.actions) {
        nlohmann::json line = {{"frame", a.frame}};
        switch (a.type) {
            case SimAction::Type::Down:
                line["down"] = Target(a.from);
                break;
            case SimAction::Type::Move:
                line["move"] = Target(a.from);
                break;
            case SimAction::Type::Up:
                line["up"] = Target(a.from);
                break;
            case SimAction::Type::Click:
                line["click"] = Target(a.from);
                break;
            case SimAction::Type::Drag:
                line["drag"] = {{"from", Target(a.from)}, {"to", Target(a.to)}, {"frames", a.frames}};
                break;
            case SimAction::Type::KeyDown:
                line["key"] = {{"down", engine::KeyCodeName(a.key)}};
                break;
            case SimAction::Type::KeyUp:
                line["key"] = {{"up", engine::KeyCodeName(a.key)}};
                break;
            case SimAction::Type::KeyPress:
                line["key"] = {{"press", engine::KeyCodeName(a.key)}};
                break;
            case SimAction::Type::Dump:
                line["dump"] = a.file;
                break;
            case SimAction::Type::Custom:
                // The argument is held as JSON text, so it is parsed first; assigning the string
                // directly would write it as a quoted string instead of the value.
                line[a.name] = nlohmann::json::parse(a.argumentJson);
                break;
        }
        // dump() without an indent escapes newlines inside strings, so an action cannot spread
        // over two lines.
        out += line.dump() + "\n";
    }
    return out;
}

// Exact comparison of the coordinates works because the JSON library prints enough digits to read
// back the same number. Fields the kind does not use are compared too, so both parses must leave
// them equal.
bool SameTarget(const SimTarget& a, const SimTarget& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.z == b.z && a.id == b.id && a.path == b.path;
}

bool Same(const SimAction& a, const SimAction& b) {
    return a.type == b.type && a.frame == b.frame && SameTarget(a.from, b.from) && SameTarget(a.to, b.to) &&
           a.frames == b.frames && a.key == b.key && a.file == b.file && a.name == b.name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::SimScript script;
    try {
        script = app::ParseSimScript(text, "fuzz.jsonl");
    } catch (const app::SimError& e) {
        const std::string msg = e.what();
        // rfind with position 0 is a starts-with test: the message has to open with the source
        // name given to the parser.
        FUZZ_CHECK(OneLine(msg) && msg.rfind("fuzz.jsonl:", 0) == 0, msg);
        return 0;
    }
    for (const SimAction& a : script.actions) {
        // The upper bound is tested on LastFrame() rather than on the starting frame, so an action
        // that lasts several frames must also end inside the limit.
        FUZZ_CHECK(a.frame >= 1 && a.LastFrame() <= app::kMaxSimFrames, text);
        if (a.type == SimAction::Type::Drag)
            FUZZ_CHECK(a.frames >= 1 && a.frames <= app::kMaxDragFrames, text);
    }
    const std::string written = Write(script);
    app::SimScript again;
    try {
        again = app::ParseSimScript(written, "again.jsonl");
    } catch (const app::SimError& e) {
        FUZZ_CHECK(false, std::string("own form refused: ") + e.what() + " for " + written);
    }
    // Comes before the loop because the loop indexes both lists by the size of the first.
    FUZZ_CHECK(again.actions.size() == script.actions.size(), written);
    for (std::size_t i = 0; i < script.actions.size(); ++i)
        FUZZ_CHECK(Same(script.actions[i], again.actions[i]), written);
    return 0;
}
