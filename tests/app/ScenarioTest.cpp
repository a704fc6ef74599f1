// Scenario files through the in-process sim runner, one test per file under tests/scenarios/
// (game/: whole levels of the "GamePlay" scene; template/: the template's boards). The format is
// in tests/scenarios/README.md: a scene with its fixtures, a script, and steps that wait (a frame,
// a number of frames, or a condition within a frame budget), act and check the dump.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ServiceOptions.h"
#include "app/SimRunner.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/sim/SimRegistry.h"
#include "engine/storage/PlayerPrefs.h"
#include "morvane/Draggable.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/ScaleDownAndDestroy.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path ScenarioDir() {
    return fs::path(HEXPILE_SOURCE_DIR) / "tests" / "scenarios";
}

// "game/win_exactly_at_target": every file of every folder but the shared fixtures.
std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (const auto& dir : fs::directory_iterator(ScenarioDir())) {
        if (!dir.is_directory() || dir.path().filename() == "fixtures") continue;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().extension() == ".json")
                names.push_back(dir.path().filename().string() + "/" + e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// "game.cells.5.lock" -> the member; null when the path leads nowhere.
const json* At(const json& doc, const std::string& path) {
    const json* cur = &doc;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        if (cur->is_object()) {
            if (!cur->contains(part)) return nullptr;
            cur = &(*cur)[part];
        } else if (cur->is_array()) {
            std::size_t i = 0;
            try {
                i = std::stoul(part);
            } catch (...) {
                return nullptr;
            }
            if (i >= cur->size()) return nullptr;
            cur = &(*cur)[i];
        } else {
            return nullptr;
        }
    }
    return cur;
}

const json* ObjectAt(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// What a scenario run keeps between steps ("keep") and the runner it reads.
struct Run {
    app::SimRunner& sim;
    std::map<std::string, json> kept;
};

// Why `got` is not what `want` asks for (a value, or {"not": v}, {"min": a, "max": b},
// {"minSize": n}, {"size": n}, {"as": kept name}, {"notAs": kept name}); empty when it is.
std::string Mismatch(const Run& run, const json* got, const json& want) {
    if (!got) return "missing";
    bool ok = true;
    auto kept = [&](const json& name) -> const json& {
        static const json none;
        auto it = run.kept.find(name.get<std::string>());
        return it == run.kept.end() ? none : it->second;
    };
    if (want.is_object() && want.contains("not")) {
        ok = *got != want["not"];
    } else if (want.is_object() && want.contains("as")) {
        ok = *got == kept(want["as"]);
    } else if (want.is_object() && want.contains("notAs")) {
        ok = *got != kept(want["notAs"]);
    } else if (want.is_object() && want.contains("minSize")) {
        ok = got->is_array() && got->size() >= want["minSize"].get<std::size_t>();
    } else if (want.is_object() && want.contains("size")) {
        ok = got->is_array() && got->size() == want["size"].get<std::size_t>();
    } else if (want.is_object() && (want.contains("min") || want.contains("max"))) {
        ok = got->is_number() && (!want.contains("min") || got->get<double>() >= want["min"].get<double>()) &&
             (!want.contains("max") || got->get<double>() <= want["max"].get<double>());
    } else {
        ok = *got == want;
    }
    return ok ? std::string() : got->dump() + ", not " + want.dump();
}

double Distance(const json& a, const json& b) {
    double d = 0;
    for (std::size_t i = 0; i < 3; ++i)
        d += (a[i].get<double>() - b[i].get<double>()) * (a[i].get<double>() - b[i].get<double>());
    return std::sqrt(d);
}

// The board at rest: nothing queued or in flight, no deal running, no stack on its way back to
// its slot, no piece shrinking away or flying loose at the root.
bool AtRest(const Run& run, const json& dump) {
    const json& b = dump["board"];
    if (!b.is_object()) return true;
    if (b["queue"]["pending"] != 0 || b["flying"] != 0) return false;
    if (b.contains("deal") && b["deal"]["dealing"].get<bool>()) return false;
    engine::Engine& e = run.sim.engine();
    for (auto* d : e.FindObjectsOfType<Morvane::Draggable>())
        if (d->isMovingBack) return false;
    if (!e.FindObjectsOfType<Morvane::ScaleDownAndDestroy>().empty()) return false;
    for (engine::GameObject* r : e.roots())
        if (r->name().find("Piece") != std::string::npos && !r->isTemplate()) return false;
    return true;
}

// Every way `expect` (a step's checks, or its "until") does not hold, one line each.
std::vector<std::string> Mismatches(const Run& run, const json& dump, const json& expect) {
    static const char* const kSteps[] = {"frame", "frames", "why",  "until", "within",
                                         "quiet", "do",     "keep", "note"};
    std::vector<std::string> out;
    engine::Engine& engine = run.sim.engine();
    for (const auto& [key, want] : expect.items()) {
        if (std::find(std::begin(kSteps), std::end(kSteps), key) != std::end(kSteps)) continue;
        if (key == "logInOrder") {
            // Each text appears in the log, after the previous one.
            std::size_t from = 0;
            const json& log = dump["log"];
            for (const auto& text : want) {
                std::size_t i = from;
                while (i < log.size() &&
                       log[i].get<std::string>().find(text.get<std::string>()) == std::string::npos)
                    ++i;
                if (i >= log.size())
                    out.push_back("log line \"" + text.get<std::string>() + "\" missing or out of order");
                from = i + 1;
            }
        } else if (key == "logCount") {
            for (const auto& [text, count] : want.items()) {
                int n = 0;
                for (const auto& l : dump["log"]) n += l.get<std::string>().find(text) != std::string::npos;
                const json got = n;
                if (std::string why = Mismatch(run, &got, count); !why.empty())
                    out.push_back("times the log says \"" + text + "\": " + why);
            }
        } else if (key == "active") {
            for (const auto& [path, on] : want.items()) {
                const json* o = ObjectAt(dump, path);
                if (!o)
                    out.push_back("no object " + path);
                else if ((*o)["active"] != on)
                    out.push_back(path + " active: " + (*o)["active"].dump() + ", not " + on.dump());
            }
        } else if (key == "objects") {
            // Members of objects of the dump by path, compared as above: {"HUD/FailPanel/Card/Text":
            // {"text": "Level failed", "screen.1": {"max": 900}}}.
            for (const auto& [path, members] : want.items()) {
                const json* o = ObjectAt(dump, path);
                if (!o) {
                    out.push_back("no object " + path);
                    continue;
                }
                for (const auto& [m, w] : members.items())
                    if (std::string why = Mismatch(run, At(*o, m), w); !why.empty())
                        out.push_back(path + " " + m + ": " + why);
            }
        } else if (key == "ui") {
            // Members of the elements the `ui` section shows, by path:
            // {"Menu/SettingPanel/Card/VibrationToggle": {"value": false}}.
            for (const auto& [path, members] : want.items()) {
                const json* el = nullptr;
                for (const auto& e : dump["ui"]["elements"])
                    if (e["path"] == path) el = &e;
                if (!el) {
                    out.push_back("the ui shows no " + path);
                    continue;
                }
                for (const auto& [m, w] : members.items())
                    if (std::string why = Mismatch(run, At(*el, m), w); !why.empty())
                        out.push_back("ui " + path + " " + m + ": " + why);
            }
        } else if (key == "components") {
            // How many components of a type an object carries: {"PATH": {"AudioSource": {"min": 1}}}.
            for (const auto& [path, counts] : want.items()) {
                const json* o = ObjectAt(dump, path);
                if (!o) {
                    out.push_back("no object " + path);
                    continue;
                }
                for (const auto& [type, w] : counts.items()) {
                    const json n = std::count((*o)["components"].begin(), (*o)["components"].end(), type);
                    if (std::string why = Mismatch(run, &n, w); !why.empty())
                        out.push_back(path + " " + type + " components: " + why);
                }
            }
        } else if (key == "near") {
            // {"PATH": {"to": "OTHER", "within": d}}; "PATH/*": each child of PATH.
            for (const auto& [path, w] : want.items()) {
                const json* to = ObjectAt(dump, w["to"].get<std::string>());
                const bool children = path.size() > 2 && path.substr(path.size() - 2) == "/*";
                const json* o = ObjectAt(dump, children ? path.substr(0, path.size() - 2) : path);
                if (!o || !to) {
                    out.push_back("no object " + (o ? w["to"].get<std::string>() : path));
                    continue;
                }
                std::vector<const json*> which;
                if (children) {
                    for (const auto& c : dump["objects"])
                        if (std::find((*o)["children"].begin(), (*o)["children"].end(), c["id"]) !=
                            (*o)["children"].end())
                            which.push_back(&c);
                    if (which.empty()) out.push_back(path + ": no children");
                } else {
                    which.push_back(o);
                }
                for (const json* c : which)
                    if (Distance((*c)["position"], (*to)["position"]) >= w["within"].get<double>())
                        out.push_back((*c)["path"].get<std::string>() + " is not within " +
                                      w["within"].dump() + " of " + w["to"].get<std::string>());
            }
        } else if (key == "sounds") {
            // Template sounds on the scene's sources with this event's clip: {"Button_Pressed": 1}.
            for (const auto& [event, w] : want.items()) {
                int n = 0;
                for (const auto* src : engine.FindObjectsOfType<engine::AudioSource>())
                    if (src->clip && src->clip->name() == "Template_" + event) ++n;
                const json got = n;
                if (std::string why = Mismatch(run, &got, w); !why.empty())
                    out.push_back("sources with " + event + ": " + why);
            }
        } else if (key == "clip") {
            // The clip an object's Animation plays: {"PATH": "NoMatchGridRotate"}.
            for (const auto& [path, w] : want.items()) {
                engine::GameObject* o = run.sim.FindByPath(path);
                auto* anim = o ? o->GetComponent<engine::Animation>() : nullptr;
                const json got = anim ? json(anim->currentClip()) : json();
                if (std::string why = Mismatch(run, &got, w); !why.empty())
                    out.push_back(path + " animation clip: " + why);
            }
        } else if (key == "prefs") {
            // Integers in the preference store: {"MoneyCount_MoneyCounterCoins": 11}.
            for (const auto& [name, w] : want.items()) {
                const json got =
                    engine::PlayerPrefs::HasKey(name) ? json(engine::PlayerPrefs::GetInt(name)) : json();
                if (std::string why = Mismatch(run, &got, w); !why.empty())
                    out.push_back("prefs " + name + ": " + why);
            }
        } else if (key == "atRest") {
            if (AtRest(run, dump) != want.get<bool>())
                out.push_back(std::string("the board is ") + (want.get<bool>() ? "not at rest" : "at rest"));
        } else if (std::string why = Mismatch(run, At(dump, key), want); !why.empty()) {
            out.push_back(key + ": " + why);
        }
    }
    return out;
}

// What conditions read, cheaply enough to build every frame: only the dump sections they name
// when each is a registered section (board, game, camera, ...), else the whole dump.
json DumpFor(const app::SimRunner& sim, const json& conditions) {
    static const char* const kRunnerOnly[] = {"atRest", "sounds", "clip", "prefs"};
    json partial = json::object();
    for (const auto& [key, want] : conditions.items()) {
        const bool runnerOnly =
            std::find(std::begin(kRunnerOnly), std::end(kRunnerOnly), key) != std::end(kRunnerOnly);
        const std::string section = key == "atRest" ? "board" : key.substr(0, key.find('.'));
        if (runnerOnly && key != "atRest") continue;
        if (partial.contains(section)) continue;
        json part = sim.DumpSection(section);
        if (part.is_null()) return sim.Dump();
        partial[section] = std::move(part);
    }
    return partial;
}

// A scenario file with its shared fixtures ("use": a name or a list of names of files in
// tests/scenarios/fixtures): each fixture gives defaults, the file's own members win.
json LoadScenario(const std::string& name) {
    const fs::path file = ScenarioDir() / (name + ".json");
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    json s = json::parse(in);
    if (!s.contains("use")) return s;
    json merged = json::object();
    const json names = s["use"].is_array() ? s["use"] : json::array({s["use"]});
    for (const auto& fixture : names) {
        const fs::path path = ScenarioDir() / "fixtures" / (fixture.get<std::string>() + ".json");
        std::ifstream f(path);
        if (!f) throw std::runtime_error(name + ": no fixture " + path.string());
        const json defaults = json::parse(f);
        for (const auto& [k, v] : defaults.items()) merged[k] = v;
    }
    for (const auto& [k, v] : s.items())
        if (k != "use") merged[k] = v;
    return merged;
}

// Actions only scenarios need, on top of the game's: every Draggable's flags
// ({"draggables": {"cannotDragWhileCheckingNeighbours": true}}) and cells a deal skips
// ({"noDeal": [2, 3]}, cells of the scene's board).
void RegisterScenarioActions(const std::string& scene) {
    engine::RegisterSimAction("draggables", [](engine::Engine& e, const json& v) {
        for (auto* d : e.FindObjectsOfType<Morvane::Draggable>())
            d->cannotDragWhileCheckingNeighbours = v.value("cannotDragWhileCheckingNeighbours", false);
    });
    engine::RegisterSimAction("noDeal", [scene](engine::Engine& e, const json& v) {
        for (const auto& n : v)
            for (engine::GameObject* root : e.roots()) {
                if (root->name() != scene) continue;
                for (engine::Transform* t : root->transform().children())
                    if (t->gameObject().name() == "Board")
                        for (engine::Transform* c : t->children())
                            if (c->gameObject().name() == "Cell " + std::to_string(n.get<int>()))
                                c->gameObject().AddComponent<Morvane::OccupiedGrid>()->canDealToThisGrid =
                                    false;
            }
    });
}

// One run of a scenario; the dump at its end.
json RunScenario(const json& s, const std::string& name) {
    const fs::path tmp = fs::temp_directory_path() / ("hexpile-scenario-" + std::to_string(::getpid()) + "-" +
                                                      fs::path(name).filename().string());
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    struct Cleanup {
        fs::path dir;
        ~Cleanup() { fs::remove_all(dir); }
    } cleanup{tmp};
    app::SimOptions o;
    o.scene = s.value("scene", "GamePlay");
    o.seed = s.value("seed", 7u);
    if (s.contains("level")) o.level = s["level"].get<int>();
    const json options = s.value("options", json::object());
    for (const auto& [option, value] : options.items()) {
        std::string error;
        if (!app::ParseServiceOption(option, value.get<std::string>(), o.services, error) || !error.empty())
            ADD_FAILURE() << option << ": " << error;
    }
    if (s.contains("levelRecord")) {
        std::ofstream(tmp / "level.json") << s["levelRecord"].dump();
        o.levelRecordPath = (tmp / "level.json").string();
    }
    if (s.contains("board")) {
        std::ofstream(tmp / "board.json") << s["board"].dump();
        o.boardPath = (tmp / "board.json").string();
    }
    if (s.contains("prefs")) {
        fs::create_directories(tmp / "data");
        std::ofstream(tmp / "data" / "prefs.json") << s["prefs"].dump();
        o.dataDir = (tmp / "data").string();
    }
    RegisterScenarioActions(o.scene);
    app::SimRunner sim(o);
    Run run{sim, {}};
    std::string script;
    for (const auto& line : s.value("script", json::array())) script += line.dump() + "\n";
    sim.LoadScript(script, name);

    // Steps that only wait for a frame are taken in frame order (older files list them out of
    // order); otherwise in the file's order. Within a step: "do" (script lines, "frame" counted
    // from now, default 1), "frame" / "frames" (run to a frame / for frames), "until" (run frame
    // by frame until it holds for "quiet" frames in a row, at most "within" frames), "keep"
    // (remember values by name for {"as": name}), then the checks.
    std::vector<json> steps(s["expect"].begin(), s["expect"].end());
    EXPECT_FALSE(steps.empty()) << name;
    const bool framesOnly = std::all_of(steps.begin(), steps.end(), [](const json& e) {
        return e.contains("frame") && !e.contains("frames") && !e.contains("until") && !e.contains("do");
    });
    if (framesOnly)
        std::stable_sort(steps.begin(), steps.end(), [](const json& a, const json& b) {
            return a["frame"].get<int>() < b["frame"].get<int>();
        });
    for (const json& e : steps) {
        if (e.contains("do")) {
            std::string lines;
            for (json line : e["do"]) {
                line["frame"] = sim.frame() + line.value("frame", 1);
                lines += line.dump() + "\n";
            }
            sim.LoadScript(lines, name);
        }
        if (e.contains("frame") && e["frame"].get<int>() > sim.frame())
            sim.Run(e["frame"].get<int>() - sim.frame());
        if (e.contains("frames")) sim.Run(e["frames"].get<int>());
        if (e.contains("until")) {
            // Retuning an animation moves the moment, not the check.
            if (!e.contains("within")) {
                ADD_FAILURE() << name << ": an \"until\" needs a frame budget (\"within\")";
                return json();
            }
            const int within = e["within"].get<int>(), quiet = e.value("quiet", 1);
            int held = 0;
            std::vector<std::string> last;
            for (int f = 0; f < within && held < quiet; ++f) {
                sim.Run(1);
                last = Mismatches(run, DumpFor(sim, e["until"]), e["until"]);
                held = last.empty() ? held + 1 : 0;
            }
            if (held < quiet) {
                ADD_FAILURE() << name << ": " << e["until"].dump() << " not met within " << within
                              << " frames (frame " << sim.frame()
                              << "): " << (last.empty() ? std::string("held too briefly") : last.front());
                return json();
            }
        }
        const json dump = sim.Dump();
        if (e.contains("keep"))
            for (const auto& [k, path] : e["keep"].items()) {
                const json* v = At(dump, path.get<std::string>());
                run.kept[k] = v ? *v : json();
            }
        for (const std::string& m : Mismatches(run, dump, e))
            ADD_FAILURE() << name << " @" << sim.frame() << ": " << m;
    }
    return sim.Dump();
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, EndsAsExpected) {
    const json s = LoadScenario(GetParam());
    const json end = RunScenario(s, GetParam());
    // "sameTwice": "board": a second run from the same start ends with the same section.
    if (s.contains("sameTwice") && !HasFailure()) {
        const std::string section = s["sameTwice"].get<std::string>();
        EXPECT_EQ(RunScenario(s, GetParam())[section], end[section]) << "the second run's " << section;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Scenario, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
