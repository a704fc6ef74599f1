/*
 * Runs the game without a window, one fixed step at a time, feeding it scripted input and writing
 * its state as JSON. Start builds the run and loads the scene; LoadScript and the calls made from
 * code put actions into one queue sorted by frame. StepOnce takes the actions due, Apply turns
 * them into pointer and key events for this and later frames, Feed hands those to the null
 * platform, and the engine steps. Dumps are written after the step. Frames count from 1, and
 * frame_ is the last one finished.
 */
#include "app/SimRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "app/ReplayScript.h"
#include "app/SimError.h"
#include "content/BoardFile.h"
#include "content/LevelRecord.h"
#include "content/Replay.h"
#include "content/Scenes.h"
#include "content/ServicesDump.h"
#include "content/StateReporters.h"
#include "engine/anim/Tween.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/sim/FieldsJson.h"
#include "engine/sim/SimRegistry.h"
#include "engine/sim/StateReporter.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "platform/null/NullPlatform.h"
#include "sdk/DeviceOptions.h"
#include "sdk/ServiceRun.h"
#include "sdk/ServiceSettings.h"

namespace app {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

// Readable dumps: float noise below a millionth is dropped (0.1f prints as 0.1).
double Tidy(double v) {
    // JSON has no NaN or infinity, so such values are written as 0.
    if (!std::isfinite(v)) return 0.0;
    // 0.1f widened to double is about 0.10000000149; times 1e6 it rounds to 100000, and dividing
    // gives 0.1.
    double r = std::round(v * 1e6) / 1e6;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

void PreOrder(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (engine::Transform* child : object->transform().children()) PreOrder(&child->gameObject(), out);
}

// Lists parents before their children, inactive objects included. The template test is made on
// roots alone, and a skipped root takes its whole subtree with it.
std::vector<GameObject*> AllObjects(const engine::Engine& e) {
    std::vector<GameObject*> out;
    for (GameObject* root : e.roots())
        if (!root->isTemplate()) PreOrder(root, out);
    return out;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* p = object.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

// Gives at least one part, which FindPath relies on when it reads parts[i]. "Board/Cell 3" gives
// "Board" and "Cell 3"; a trailing slash adds an empty last part.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// First match in hierarchy order; a dead end under one same-named object tries the next.
GameObject* FindPath(const std::vector<GameObject*>& candidates, const std::vector<std::string>& parts,
                     size_t i) {
    for (GameObject* c : candidates) {
        if (c->name() != parts[i]) continue;
        if (i + 1 == parts.size()) return c;
        std::vector<GameObject*> children;
        for (engine::Transform* t : c->transform().children()) children.push_back(&t->gameObject());
        if (GameObject* found = FindPath(children, parts, i + 1)) return found;
    }
    return nullptr;
}

// Inverts InputState::FromPlatformKey by trying codes from -1 to 511 and taking the lowest that
// maps to `key`. A key without a code in that range gives nothing, and Feed then sends no event
// for it.
std::optional<engine::PlatformKey> ToPlatformKey(engine::KeyCode key) {
    for (int k = -1; k < 512; ++k) {
        auto pk = static_cast<engine::PlatformKey>(k);
        if (engine::InputState::FromPlatformKey(pk) == key) return pk;
    }
    return std::nullopt;
}

// The top-level keys Dump fills itself. A registered section with one of these names is skipped so
// that it can't overwrite them; a new top-level key in Dump belongs in this list too.
const char* const kReservedSections[] = {"frame", "time",   "unscaledTime", "timeScale", "scene",
                                         "seed",  "screen", "log",          "objects"};

}  // namespace

SimRunner::SimRunner(SimOptions options) : options_(std::move(options)) {
    try {
        Start();
    } catch (...) {
        // No destructor runs for a half-built runner: the preference store must not stay
        // installed (it is about to be freed) and the temporary folder must not be left behind.
        TearDown();
        throw;
    }
}

void SimRunner::Start() {
    // ParseSimArgs has its own range, but a runner can also be built from options set in code, and
    // StepOnce divides by fps.
    if (options_.fps < 1) throw SimError("--fps: must be positive");
    std::shared_ptr<const content::Replay> replay;
    if (options_.replaying()) {
        // Read here too: the screen, the step and the length are the replay's (RunSetup reads
        // it again for the level; both refuse the same damage).
        replay = ReadReplayOption(options_);
        // These overwrite the options before RunSetup and the platform are made from them, so the
        // whole run sees the replay's values. A frame count given by the caller is kept, and may
        // end the run before the replay does.
        options_.scene = "GamePlay";
        options_.screenWidth = replay->screenWidth;
        options_.screenHeight = replay->screenHeight;
        options_.fps = replay->fps;
        if (!options_.frames) options_.frames = replay->steps;
    }
    RunKind kind;
    kind.temporaryDataDir = true;
    kind.headless = true;
    kind.screenWidth = options_.screenWidth;
    kind.screenHeight = options_.screenHeight;
    setup_ = std::make_unique<RunSetup>(options_, kind);
    setup_->Start();
    engine_ = &setup_->engine();

    // Made after setup_->Start() because it needs the data folder prepared there. Its clock starts
    // at zero, and from then on StepOnce is what moves it.
    platform_ = std::make_unique<engine::NullPlatform>(options_.screenWidth, options_.screenHeight,
                                                       setup_->dataDir().string());
    platform_->SetClock(0.0);
    // The subsystems a scene relies on, in hook order: input before trigger detection.
    engine::InputSystem& input = engine::InputSystem::Install(*engine_);
    engine::PhysicsSystem::Install(*engine_);
    engine::Tweens::Of(*engine_);
    input.state().SetScreenSize(options_.screenWidth, options_.screenHeight);
    input.state().SetDrawableSize(options_.screenWidth, options_.screenHeight);
    engine::NullPlatform* platform = platform_.get();
    input.SetEventSource([platform](std::vector<engine::PlatformEvent>& out) { platform->PollEvents(out); });
    engine::Camera::SetScreenSize(options_.screenWidth, options_.screenHeight);
    // The insets are shared by every canvas in the process and outlive this runner, so the old
    // values are kept for TearDown to put back. Without the option they are neither changed nor
    // restored.
    if (const auto& s = options_.safeArea) {
        const engine::Canvas::Insets was = engine::Canvas::safeArea();
        insetsBefore_ = std::array<float, 4>{was.left, was.top, was.right, was.bottom};
        engine::Canvas::SetSafeArea({static_cast<float>((*s)[0]), static_cast<float>((*s)[1]),
                                     static_cast<float>((*s)[2]), static_cast<float>((*s)[3])});
    }

    // RunSim has already registered the actions and the services dump in order to read its script;
    // a runner built directly gets them here. Registering must therefore bear being repeated.
    content::RegisterSimActions();
    content::RegisterStateReporters();
    content::RegisterServicesDump();
    setup_->LoadScene(options_.scene);
    // Queued once the scene is loaded, while frame_ is still 0, so the recorded input can start at
    // frame 1.
    if (replay) LoadScript(ReplayToScript(*replay));
}

const content::Replay* SimRunner::replay() const {
    return setup_ ? setup_->replay() : nullptr;
}

SimRunner::~SimRunner() {
    TearDown();
}

// Serves both the destructor and a constructor that failed part-way, so each member may still be
// empty here.
void SimRunner::TearDown() {
    // The engine goes before the platform it reads input from; the set-up takes the rest.
    if (setup_) setup_->DropEngine();
    engine_ = nullptr;
    platform_.reset();
    setup_.reset();
    if (const auto& b = insetsBefore_) engine::Canvas::SetSafeArea({(*b)[0], (*b)[1], (*b)[2], (*b)[3]});
    insetsBefore_.reset();
}

// Adds a script to the queue; several can be loaded, also between steps. Every frame is checked
// before anything is added, so a refused script leaves the queue as it was. With frame_ at 10, an
// action for frame 10 is refused and one for frame 11 is accepted.
void SimRunner::LoadScript(const SimScript& script) {
    for (const SimAction& a : script.actions)
        if (a.frame <= frame_)
            throw SimError(script.source + ":" + std::to_string(a.line) + ": frame " +
                           std::to_string(a.frame) + " has already run");
    for (const SimAction& a : script.actions) actions_.push_back({a, script.source});
    // Earlier-loaded actions of a frame stay first.
    std::stable_sort(actions_.begin() + static_cast<std::ptrdiff_t>(nextAction_), actions_.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.action.frame < b.action.frame; });
    // Actions before nextAction_ have run and are left out of the sort, which keeps that index
    // valid. The planned end moves later when needed, never earlier.
    scriptEnd_ = std::max(scriptEnd_, script.LastFrame());
}

void SimRunner::LoadScript(std::string_view text, const std::string& source) {
    LoadScript(ParseSimScript(text, source));
}

// An explicit frame count wins, even over a longer script. Otherwise the run lasts to the end of
// the latest script, and at least one frame so that a scene without a script is stepped.
int SimRunner::plannedFrames() const {
    if (options_.frames) return *options_.frames;
    return std::max(1, scriptEnd_);
}

void SimRunner::Run(int frames) {
    for (int i = 0; i < frames; ++i) StepOnce();
}

void SimRunner::RunToEnd() {
    while (frame_ < plannedFrames()) StepOnce();
}

// The condition is tested after each step and not before the first, so one that already holds
// still costs a frame. False means that maxFrames steps passed without it; with maxFrames 0
// nothing runs.
bool SimRunner::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        StepOnce();
        if (done()) return true;
    }
    return false;
}

// Common path for actions made in code. A frame of 0 or less means the next one: after 10 finished
// frames, 0 becomes 11. The check repeats LoadScript's to give a message without a line number,
// which such an action doesn't have.
void SimRunner::Schedule(SimAction action, int frame) {
    action.frame = frame > 0 ? frame : frame_ + 1;
    if (action.frame <= frame_)
        throw SimError("code: frame " + std::to_string(action.frame) + " has already run");
    SimScript one;
    one.source = "code";
    one.actions.push_back(std::move(action));
    LoadScript(one);
}

// Stores the target as a description. It is looked up when its frame comes, so the object needn't
// exist yet.
void SimRunner::Click(const SimTarget& target, int frame) {
    SimAction a;
    a.type = SimAction::Type::Click;
    a.from = target;
    Schedule(std::move(a), frame);
}

void SimRunner::Drag(const SimTarget& from, const SimTarget& to, int frames, int frame, bool touch) {
    if (frames < 1) throw SimError("code: a drag takes at least one frame");
    SimAction a;
    a.type = SimAction::Type::Drag;
    a.touch = touch;
    a.from = from;
    a.to = to;
    a.frames = frames;
    a.touch = touch;
    Schedule(std::move(a), frame);
}

void SimRunner::PressKey(engine::KeyCode key, int frame) {
    SimAction a;
    a.type = SimAction::Type::KeyPress;
    a.key = key;
    Schedule(std::move(a), frame);
}

// Runs one frame in a fixed order: due actions, queued input, clock, engine step, dumps. An
// exception from an action or the step leaves frame_ at the previous frame.
void SimRunner::StepOnce() {
    const int f = frame_ + 1;
    // These point into actions_, so nothing may load a script before the dumps below are written.
    std::vector<const Scheduled*> dumps;
    // The equality test relies on LoadScript keeping the queue sorted and refusing frames already
    // run. An action with an earlier frame would stop here and block all those behind it.
    while (nextAction_ < actions_.size() && actions_[nextAction_].action.frame == f) {
        const Scheduled& s = actions_[nextAction_++];
        if (s.action.type == SimAction::Type::Dump)
            dumps.push_back(&s);
        else
            Apply(s.action, s.source);
    }
    // Input left over from earlier actions comes first. For a click at frame 5, the release is
    // queued for frame 6 before the actions of frame 6 add theirs.
    if (auto it = pending_.find(f); it != pending_.end()) {
        for (const PendingInput& in : it->second) Feed(in);
        pending_.erase(it);
    }
    // Computed from the frame number rather than summed, so rounding errors don't build up: frame
    // 90 at 60 fps is 1.5 s.
    platform_->SetClock(static_cast<double>(f) / options_.fps);
    engine_->Step(1.0f / static_cast<float>(options_.fps));
    frame_ = f;
    for (const Scheduled* d : dumps) {
        try {
            WriteDump(d->action.file);
        } catch (const std::exception& e) {
            throw std::runtime_error(d->source + ":" + std::to_string(d->action.line) + ": " + e.what());
        }
    }
}

// Turns an action into input queued under the frames it belongs to; a custom action runs at once
// instead. Targets are resolved here, before the frame's input and step, so they are aimed at
// where things stood after the previous frame.
void SimRunner::Apply(const SimAction& a, const std::string& source) {
    const std::string where = source + ":" + std::to_string(a.line);
    using K = PendingInput::Kind;
    auto at = [&](int frame) -> std::vector<PendingInput>& { return pending_[frame]; };
    switch (a.type) {
        case SimAction::Type::Down:
            at(a.frame).push_back({K::Down, Resolve(a.from, where), engine::KeyCode::None, a.touch});
            break;
        case SimAction::Type::Move:
            at(a.frame).push_back({K::Move, Resolve(a.from, where), engine::KeyCode::None, a.touch});
            break;
        case SimAction::Type::Up:
            at(a.frame).push_back({K::Up, Resolve(a.from, where), engine::KeyCode::None, a.touch});
            break;
        // Press and release fall on consecutive frames at the same point, even if the target moves
        // in between.
        case SimAction::Type::Click: {
            Vector2 p = Resolve(a.from, where);
            at(a.frame).push_back({K::Down, p});
            at(a.frame + 1).push_back({K::Up, p});
            break;
        }
        // Both ends are fixed when the drag starts. One of 4 frames starting at frame 10 presses
        // at 10, moves at 11 to 14 by a quarter of the way each, and releases at 14 after the last
        // move.
        case SimAction::Type::Drag: {
            const Vector2 from = Resolve(a.from, where);
            const Vector2 to = Resolve(a.to, where);
            at(a.frame).push_back({K::Down, from, engine::KeyCode::None, a.touch});
            for (int k = 1; k <= a.frames; ++k)
                at(a.frame + k)
                    .push_back({K::Move,
                                Vector2::LerpUnclamped(from, to,
                                                       static_cast<float>(k) / static_cast<float>(a.frames)),
                                engine::KeyCode::None, a.touch});
            at(a.frame + a.frames).push_back({K::Up, to, engine::KeyCode::None, a.touch});
            break;
        }
        case SimAction::Type::KeyDown:
            at(a.frame).push_back({K::KeyDown, {}, a.key});
            break;
        case SimAction::Type::KeyUp:
            at(a.frame).push_back({K::KeyUp, {}, a.key});
            break;
        case SimAction::Type::KeyPress:
            at(a.frame).push_back({K::KeyDown, {}, a.key});
            at(a.frame + 1).push_back({K::KeyUp, {}, a.key});
            break;
        // Runs before this frame's queued input is fed. A SimError passes through unchanged; other
        // exceptions, bad argument JSON among them, gain the script line and action name and
        // become SimErrors, which RunSim reports with exit code 2.
        case SimAction::Type::Custom: {
            engine::SimActionFn fn = engine::FindSimAction(a.name);
            if (!fn) throw SimError(where + ": action '" + a.name + "' is no longer registered");
            try {
                fn(*engine_, json::parse(a.argumentJson));
            } catch (const SimError&) {
                throw;
            } catch (const std::exception& e) {
                throw SimError(where + ": " + a.name + ": " + e.what());
            }
            break;
        }
        case SimAction::Type::Dump:
            break;  // written after the step
    }
}

// Pushes one event to the platform, whose queue the input system reads through the event source
// set in Start.
void SimRunner::Feed(const PendingInput& in) {
    using K = PendingInput::Kind;
    using T = engine::PlatformEventType;
    auto pointer = [&](T type) {
        engine::PlatformEvent e = engine::PlatformEvent::Pointer(type, in.point.x, in.point.y);
        if (in.touch) e.pointer.pointerId = 1;  // the browser numbers fingers from 1
        platform_->Push(e);
    };
    switch (in.kind) {
        case K::Down:
            pointer(T::PointerDown);
            break;
        case K::Move:
            pointer(T::PointerMove);
            break;
        case K::Up:
            pointer(T::PointerUp);
            break;
        case K::KeyDown:
        case K::KeyUp:
            if (auto pk = ToPlatformKey(in.key))
                platform_->Push(
                    engine::PlatformEvent::Key(in.kind == K::KeyDown ? T::KeyDown : T::KeyUp, *pk));
            break;
    }
}

// These three skip the action queue and push to the platform straight away, ahead of whatever the
// next StepOnce feeds. Points are in the platform's pixels, as for a Point target.
void SimRunner::PointerDown(Vector2 screen) {
    Feed({PendingInput::Kind::Down, screen});
}
void SimRunner::PointerMove(Vector2 screen) {
    Feed({PendingInput::Kind::Move, screen});
}
void SimRunner::PointerUp(Vector2 screen) {
    Feed({PendingInput::Kind::Up, screen});
}

// Finds the pixel a target stands for, or throws SimError naming the script line. A Point is used
// as given; a World position goes through the camera; the other kinds find an object first and
// then ask ScreenPoint. An object that is missing and one that can't be placed on the screen give
// different messages.
Vector2 SimRunner::Resolve(const SimTarget& t, const std::string& where) const {
    if (t.kind == SimTarget::Kind::Point) return Vector2(t.x, t.y);
    if (t.kind == SimTarget::Kind::World) {
        Vector2 p;
        if (!WorldToScreen(Vector3{t.x, t.y, t.z}, p))
            throw SimError(where + ": " + t.Describe() +
                           " is not on the screen (no main camera, or behind it)");
        return p;
    }
    GameObject* object = nullptr;
    if (t.kind == SimTarget::Kind::Id) object = FindById(static_cast<std::uint64_t>(t.id));
    if (t.kind == SimTarget::Kind::Path) object = FindByPath(t.path);
    if (t.kind == SimTarget::Kind::Cell) object = FindCell(static_cast<int>(t.id));
    // Names the frame about to run, since frame_ still holds the last finished one.
    if (!object) throw SimError(where + ": no " + t.Describe() + " at frame " + std::to_string(frame_ + 1));
    Vector2 p;
    if (!ScreenPoint(*object, p))
        throw SimError(where + ": " + t.Describe() + " is not on the screen (no main camera, or behind it)");
    return p;
}

GameObject* SimRunner::FindById(std::uint64_t id) const {
    for (GameObject* o : AllObjects(*engine_))
        if (o->id() == id) return o;
    return nullptr;
}

// Begins at the roots, so the path must be complete, in the form PathOf writes. Where objects
// share a path the first in hierarchy order is returned.
GameObject* SimRunner::FindByPath(const std::string& path) const {
    if (path.empty()) return nullptr;
    std::vector<GameObject*> roots;
    for (GameObject* r : engine_->roots())
        if (!r->isTemplate()) roots.push_back(r);
    return FindPath(roots, SplitPath(path), 0);
}

// Asks the registered locators in turn and takes the first finite answer, falling back to the
// object's position seen by the main camera. Resolve and Dump both use it, so the "screen" value
// in a dump is the point a click on that object would get.
bool SimRunner::ScreenPoint(const GameObject& object, Vector2& out) const {
    for (const auto& [name, locate] : engine::ScreenLocators()) {
        Vector2 s;
        if (locate(object, s) && std::isfinite(s.x) && std::isfinite(s.y)) {
            // Locators and the camera measure y from the bottom, input from the top: on a 1920 px
            // high screen, y 1900 becomes 20.
            out = Vector2(s.x, static_cast<float>(options_.screenHeight) - s.y);
            return true;
        }
    }
    return WorldToScreen(object.transform().position(), out);
}

bool SimRunner::WorldToScreen(const Vector3& world, Vector2& out) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const Vector3 s = camera->WorldToScreenPoint(world);
    // Written as a negated comparison so that a NaN depth is refused along with points behind the
    // camera; `s.z < 0` would let NaN through.
    if (!(s.z >= 0.0f) || !std::isfinite(s.x) || !std::isfinite(s.y)) return false;
    out = Vector2(s.x, static_cast<float>(options_.screenHeight) - s.y);
    return true;
}

// Runs a single section, giving JSON null for an unknown name. Unlike in Dump, an exception from
// the section reaches the caller.
json SimRunner::DumpSection(const std::string& name) const {
    for (const auto& [section, fn] : engine::DumpSections())
        if (section == name) return fn(*engine_);
    return nullptr;
}

GameObject* SimRunner::FindCell(int number) const {
    // A board's cells are named "Cell N" directly under an object named "Board".
    const std::string name = "Cell " + std::to_string(number);
    for (GameObject* o : AllObjects(*engine_)) {
        const engine::Transform* parent = o->transform().parent();
        if (o->name() == name && parent && parent->gameObject().name() == "Board") return o;
    }
    return nullptr;
}

// Builds the whole state: the run's own values, the objects in hierarchy order, then the
// registered sections. It reads the state as the last step left it. Sections that return null are
// left out.
json SimRunner::Dump() const {
    const engine::Clock& clock = engine_->clock();
    json d = json::object();
    d["frame"] = frame_;
    d["time"] = Tidy(clock.time());
    d["unscaledTime"] = Tidy(clock.unscaledTime());
    d["timeScale"] = Tidy(clock.timeScale());
    d["scene"] = engine_->scenes().activeSceneName();
    d["seed"] = setup_->seed();
    d["screen"] = {{"width", options_.screenWidth}, {"height", options_.screenHeight}};
    d["log"] = engine::Log::Lines();

    const auto reporters = engine::StateReporters();
    json objects = json::array();
    for (GameObject* o : AllObjects(*engine_)) {
        json j;
        j["id"] = o->id();
        j["name"] = o->name();
        j["path"] = PathOf(*o);
        j["active"] = o->activeInHierarchy();
        j["activeSelf"] = o->activeSelf();
        j["layer"] = o->layer();
        const Vector3 p = o->transform().position();
        j["position"] = {Tidy(p.x), Tidy(p.y), Tidy(p.z)};
        Vector2 s;
        if (ScreenPoint(*o, s))
            j["screen"] = {Tidy(s.x), Tidy(s.y)};
        else
            j["screen"] = nullptr;
        // Children are listed by id, so the flat object list can be put back together as a tree.
        json children = json::array();
        for (engine::Transform* c : o->transform().children()) children.push_back(c->gameObject().id());
        j["children"] = std::move(children);
        json components = json::array();
        json fields = json::array();
        // Fresh for each object, so text or colour can't carry over to the next, and shared by its
        // components. The registered reporters see a component before its own ReportState, which
        // can thus replace what they set.
        engine::ReportedState reported;
        for (engine::Component* c : o->components()) {
            components.push_back(c->TypeName());
            // Pushed together with the type name, so fields[i] belongs to components[i].
            fields.push_back(engine::FieldsToJson(*c));
            for (const auto& entry : reporters) entry.second(*c, reported);
            if (auto* r = dynamic_cast<const engine::StateReporter*>(c)) r->ReportState(reported);
        }
        j["components"] = std::move(components);
        j["fields"] = std::move(fields);
        if (reported.color) {
            const engine::Color& c = *reported.color;
            j["color"] = {Tidy(c.r), Tidy(c.g), Tidy(c.b), Tidy(c.a)};
        }
        if (reported.text) j["text"] = *reported.text;
        objects.push_back(std::move(j));
    }
    d["objects"] = std::move(objects);

    for (const auto& [name, fn] : engine::DumpSections()) {
        if (std::find(std::begin(kReservedSections), std::end(kReservedSections), name) !=
            std::end(kReservedSections))
            continue;
        try {
            json v = fn(*engine_);
            if (!v.is_null()) d[name] = std::move(v);
        } catch (const std::exception& e) {
            // One broken section must not cost the rest of the dump.
            d[name] = {{"error", e.what()}};
        }
    }
    return d;
}

// Replaces an existing file. Throws std::runtime_error on failure, to which StepOnce adds the
// script line for scripted dumps.
void SimRunner::WriteDump(const std::string& path) const {
    // Log lines and names may hold broken UTF-8; replace it rather than lose the dump.
    const std::string text = Dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write dump '" + path + "'");
    out << text;
    // Flushed before the second test, so that a write error still held back by buffering, such as
    // a full disk, is noticed here.
    out.flush();
    if (!out) throw std::runtime_error("cannot write dump '" + path + "'");
}

}  // namespace app
