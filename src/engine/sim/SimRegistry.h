#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

// Extension points of the headless runner (`hexpile sim`), kept in the engine layer so that the
// template, the game and the SDK stand-ins can plug into it without depending on the app.
// Registration is process-wide; registering a name again replaces the earlier entry, so a scene
// builder may register its sections every time it runs.
namespace engine {

class Component;
class Engine;
class GameObject;
struct ReportedState;
struct Vector2;

// A named top-level section of the state dump ("board": ...). Return null to leave it out.
using DumpSectionFn = std::function<nlohmann::json(Engine&)>;
void RegisterDumpSection(const std::string& name, DumpSectionFn fn);
void UnregisterDumpSection(const std::string& name);
// In registration order.
std::vector<std::pair<std::string, DumpSectionFn>> DumpSections();

// A script action beyond the built-in pointer/key/dump ones, e.g. {"frame": 30, "reachability":
// "offline"}. Runs before the frame's step with the line's value. Must be registered before the
// script is parsed (unknown names are a script error).
using SimActionFn = std::function<void(Engine&, const nlohmann::json& value)>;
void RegisterSimAction(const std::string& name, SimActionFn fn);
void UnregisterSimAction(const std::string& name);
// Copy of the handler, empty when the name is unknown.
SimActionFn FindSimAction(const std::string& name);

// Reports the colour / text of component types that do not implement StateReporter themselves:
// the function recognises its types (by a cast) and fills in what applies. Registered under a
// name by a layer that knows the types (content wires the renderer and UI ones).
using StateReporterFn = std::function<void(const Component&, ReportedState&)>;
void RegisterStateReporter(const std::string& name, StateReporterFn fn);
void UnregisterStateReporter(const std::string& name);
std::vector<std::pair<std::string, StateReporterFn>> StateReporters();

// Where an object shows on the screen when the main camera's projection does not tell (UI laid out
// in screen pixels). Answer with true and `screen` in pixels, origin bottom-left. Asked in
// registration order before the camera; used for the dump's "screen" and for script targets.
using ScreenLocatorFn = std::function<bool(const GameObject&, Vector2& screen)>;
void RegisterScreenLocator(const std::string& name, ScreenLocatorFn fn);
void UnregisterScreenLocator(const std::string& name);
std::vector<std::pair<std::string, ScreenLocatorFn>> ScreenLocators();

}  // namespace engine
