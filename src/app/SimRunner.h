#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunSetup.h"
#include "app/SimOptions.h"
#include "app/SimScript.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Engine;
class GameObject;
class NullPlatform;
}  // namespace engine

namespace content {
struct Replay;
}

namespace app {

// The headless runner behind `hexpile sim`, usable in-process by tests: builds a fresh engine
// with the null backend, loads the scene, and steps it with a fixed time step while feeding the
// script's input. Screen points given to it are virtual-screen pixels, origin top-left.
// Bad input (unknown scene, unreadable data dir, bad script line, unresolved target) is thrown
// as SimError with a one-line message.
class SimRunner {
  public:
    explicit SimRunner(SimOptions options);
    ~SimRunner();
    SimRunner(const SimRunner&) = delete;
    SimRunner& operator=(const SimRunner&) = delete;

    // Adds a script's actions; frames are absolute, so none may lie in a frame already run.
    void LoadScript(const SimScript& script);
    void LoadScript(std::string_view text, const std::string& source = "script");

    // Runs `frames` more frames.
    void Run(int frames);
    // Runs up to options().frames, or to the end of the loaded script (at least one frame).
    void RunToEnd();
    // The frame count RunToEnd aims at.
    int plannedFrames() const;

    // Runs frames until `done` returns true after a frame, at most `maxFrames`; true when done.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    // Scripted gestures from code, with the script's meaning (docs/sim.md). `frame` 0 means the
    // next frame; targets are resolved when their frame comes.
    void Click(const SimTarget& target, int frame = 0);
    // `touch`: a finger's drag (pointer id 1), as the script's "touch": true.
    void Drag(const SimTarget& from, const SimTarget& to, int frames = 10, int frame = 0, bool touch = false);
    void PressKey(engine::KeyCode key, int frame = 0);

    // Input taken in at the next frame, outside any script.
    void PointerDown(engine::Vector2 screen);
    void PointerMove(engine::Vector2 screen);
    void PointerUp(engine::Vector2 screen);

    // Objects as scripts name them; null when absent.
    engine::GameObject* FindById(std::uint64_t id) const;
    engine::GameObject* FindByPath(const std::string& path) const;
    // The first board cell "Board/Cell N" in hierarchy order; null when absent.
    engine::GameObject* FindCell(int number) const;
    // Projected world position (origin top-left); false without a main camera or behind it.
    bool ScreenPoint(const engine::GameObject& object, engine::Vector2& out) const;
    bool WorldToScreen(const engine::Vector3& world, engine::Vector2& out) const;

    nlohmann::json Dump() const;
    // One registered section of the dump ("board", "camera", ...) without the rest: cheap enough
    // to read every frame. Null when no such section is registered or it has nothing to say.
    nlohmann::json DumpSection(const std::string& name) const;
    // Throws std::runtime_error when the file cannot be written.
    void WriteDump(const std::string& path) const;

    engine::Engine& engine() { return setup_->engine(); }
    // The replay this run plays back (SimOptions::replayPath), or null.
    const content::Replay* replay() const;
    int frame() const { return frame_; }
    std::uint32_t seed() const { return setup_->seed(); }
    const SimOptions& options() const { return options_; }
    const std::filesystem::path& dataDir() const { return setup_->dataDir(); }

  private:
    struct PendingInput {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp };
        Kind kind;
        engine::Vector2 point;
        engine::KeyCode key = engine::KeyCode::None;
        bool touch = false;  // a finger's pointer (pointer id 1) instead of the mouse's
    };

    void Start();
    void TearDown();
    void StepOnce();
    void Schedule(SimAction action, int frame);
    void Apply(const SimAction& action, const std::string& source);
    engine::Vector2 Resolve(const SimTarget& target, const std::string& where) const;
    void Feed(const PendingInput& input);

    SimOptions options_;
    std::unique_ptr<RunSetup> setup_;
    std::unique_ptr<engine::NullPlatform> platform_;
    engine::Engine* engine_ = nullptr;                  // the set-up's
    std::optional<std::array<float, 4>> insetsBefore_;  // the layout's, while --safe-area holds

    struct Scheduled {
        SimAction action;
        std::string source;
    };
    std::vector<Scheduled> actions_;  // sorted by frame, stable
    std::size_t nextAction_ = 0;
    std::map<int, std::vector<PendingInput>> pending_;
    int scriptEnd_ = 0;
    int frame_ = 0;
};

}  // namespace app
