#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace app {

// The bounds a script lives in: no frame after kMaxSimFrames (the --frames cap too), no drag
// longer than kMaxDragFrames, no script file larger than kMaxScriptBytes. Together they bound
// the memory and time a script may cost.
constexpr int kMaxSimFrames = 10000000;
constexpr int kMaxDragFrames = 10000;
constexpr std::size_t kMaxScriptBytes = 8u << 20;

// Where a pointer action happens: a screen point (pixels, origin top-left), an object whose
// projected world position is used, looked up when the action's frame comes, a world point
// projected through the main camera, or a board cell by its number.
struct SimTarget {
    enum class Kind { Point, Id, Path, World, Cell };
    Kind kind = Kind::Point;
    float x = 0, y = 0, z = 0;  // Point: x, y; World: x, y, z
    long long id = 0;
    std::string path;

    static SimTarget At(float x, float y) { return {Kind::Point, x, y, 0, 0, {}}; }
    static SimTarget Object(long long id) { return {Kind::Id, 0, 0, 0, id, {}}; }
    static SimTarget Path(std::string path) { return {Kind::Path, 0, 0, 0, 0, std::move(path)}; }
    static SimTarget World(float x, float y, float z) { return {Kind::World, x, y, z, 0, {}}; }
    // `id` holds the cell number.
    static SimTarget Cell(int n) { return {Kind::Cell, 0, 0, 0, n, {}}; }

    std::string Describe() const;
};

struct SimAction {
    enum class Type { Down, Move, Up, Drag, Click, KeyDown, KeyUp, KeyPress, Dump, Custom };
    Type type = Type::Down;
    int frame = 1;
    int line = 0;        // 1-based line in the script, for messages
    SimTarget from;      // Down/Move/Up/Click: the point; Drag: the start
    SimTarget to;        // Drag: the end
    int frames = 10;     // Drag: number of frames the movement takes
    bool touch = false;  // Drag (and down/move/up from a replay): a finger's gesture, not the mouse's
    engine::KeyCode key = engine::KeyCode::None;
    std::string file;          // Dump: output path
    std::string name;          // Custom: registered action name
    std::string argumentJson;  // Custom: the action's value, serialised

    // Last frame in which this action still produces input.
    int LastFrame() const;
};

// A parsed script: JSON Lines, one action per line (see docs/sim.md).
struct SimScript {
    std::string source;  // file name used in messages
    std::vector<SimAction> actions;

    int LastFrame() const;
};

// Throws SimError "<source>:<line>: <reason>" for the first malformed line.
SimScript ParseSimScript(std::string_view text, const std::string& source);

// Reads and parses a file; an unreadable file, a directory, a FIFO or a device, or one larger
// than kMaxScriptBytes is a SimError naming it.
SimScript LoadSimScript(const std::string& path);

}  // namespace app
