/*
 * Tests SimRunner by building small scenes on its engine, feeding it pointer and key input,
 * running frames, and checking what the components recorded or what Dump() returns as JSON. Input
 * comes either from script text, one JSON object per line, or from direct calls such as Click and
 * PressKey. Tap and KeyWatcher stamp events with the engine's frame counter, so the expected
 * strings pin down both order and timing. Input can only be scheduled for frames that have not run
 * yet, so frame numbers must stay ahead of earlier Run calls. Dump sections and PlayerPrefs are
 * reached without a runner, so tests that touch them also tidy up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestTemp.h"
#include "app/SimError.h"
#include "app/SimRunner.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/sim/SimRegistry.h"
#include "engine/sim/StateReporter.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Records pointer calls with the frame they came in.
class Tap : public engine::ComponentT<Tap> {
  public:
    // Kept in arrival order, so events that share a frame, such as "up@5" and "enddrag@5", still
    // show which came first.
    std::vector<std::string> calls;
    void OnPointerDown(const engine::PointerEventData&) override { Note("down"); }
    void OnDrag(const engine::PointerEventData&) override { Note("drag"); }
    void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }
    void OnEndDrag(const engine::PointerEventData&) override { Note("enddrag"); }
    void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }

  private:
    void Note(const char* what) {
        // Joins the event name and the current frame: a press during frame 2 becomes "down@2".
        calls.push_back(std::string(what) + "@" +
                        std::to_string(engine::Engine::Current().clock().frameCount()));
    }

    ENGINE_FIELDS(calls)
};

// Notes the frames in which the space key went down / up, as Update sees them.
class KeyWatcher : public engine::ComponentT<KeyWatcher> {
  public:
    std::vector<std::string> seen;
    void Update() override {
        const auto f = std::to_string(engine::Engine::Current().clock().frameCount());
        // Down and up are edges, not levels: a key held from frame 6 to frame 8 adds "down@6" and
        // "up@8" and nothing for frame 7.
        if (engine::Input::GetKeyDown(engine::KeyCode::Space)) seen.push_back("down@" + f);
        if (engine::Input::GetKeyUp(engine::KeyCode::Space)) seen.push_back("up@" + f);
    }

    ENGINE_FIELDS(seen)
};

// Stands in for a component that describes itself through StateReporter. It reports fixed values,
// which the dump test expects to find as the "text" and "color" of the object carrying it. The
// colour parts are exact in binary, so they compare equal in JSON without rounding.
class Label : public engine::ComponentT<Label>, public engine::StateReporter {
  public:
    void ReportState(engine::ReportedState& out) const override {
        out.text = "Score: 12";
        out.color = engine::Color(1.0f, 0.5f, 0.25f, 1.0f);
    }

    ENGINE_FIELDS()
};

// Returns a fresh value on each call, so a test can change the scene, fps or data folder before
// constructing its runner. The dump is later checked for this seed.
SimOptions Options() {
    SimOptions o;
    o.scene = "Empty";
    o.seed = 7;
    return o;
}

// A box of side 2 at `x`, `y` (the Empty scene's camera looks along +Z from z = -10, orthographic
// size 5 on a 1080x1920 screen: one world unit is 192 pixels).
GameObject* AddBox(SimRunner& sim, const std::string& name, float x, float y,
                   engine::Transform* parent = nullptr) {
    GameObject* o = sim.engine().CreateGameObject(name, parent);
    o->transform().SetPosition(Vector3(x, y, 0));
    // The collider is what a pointer position is matched against. A side of 2 units covers 384
    // pixels, so a box at the origin spans x 348 to 732 and y 768 to 1152 on screen.
    o->AddComponent<engine::BoxCollider>()->size = Vector3(2, 2, 2);
    return o;
}

TEST(SimRunner, ObjectsProjectToTopLeftScreenPixels) {
    SimRunner sim(Options());
    GameObject* box = AddBox(sim, "Box", 1, 2);
    Vector2 p;
    ASSERT_TRUE(sim.ScreenPoint(*box, p));
    // World +X moves right from the screen centre at 540, giving 732. World +Y points up while
    // pixels count down from the top, so y = 2 gives 960 - 384 = 576.
    EXPECT_NEAR(p.x, 540 + 192, 0.01);
    EXPECT_NEAR(p.y, 960 - 2 * 192, 0.01);
}

TEST(SimRunner, ScriptedDragAndClickReachTheObjectsByIdAndPath) {
    SimRunner sim(Options());
    GameObject* board = sim.engine().CreateGameObject("Board");
    // The centres land at x = 540 - 288 = 252 and 540 + 288 = 828. With boxes 384 pixels wide that
    // leaves a gap of 192, so a point can never hit both.
    Tap* source = AddBox(sim, "Source", -1.5f, 0, &board->transform())->AddComponent<Tap>();
    Tap* target = AddBox(sim, "Target", 1.5f, 0, &board->transform())->AddComponent<Tap>();
    const auto id = source->gameObject().id();
    // The id is only known at run time, so it is spliced into the script. This way one script
    // covers lookup by id and by path.
    sim.LoadScript("{\"frame\": 2, \"drag\": {\"from\": {\"id\": " + std::to_string(id) +
                   "}, \"to\": {\"path\": \"Board/Target\"}, \"frames\": 3}}\n"
                   "{\"frame\": 8, \"click\": {\"path\": \"Board/Target\"}}\n");
    // The click presses in frame 8 and releases in frame 9, so the plan extends one frame past the
    // last "frame" value in the script.
    EXPECT_EQ(sim.plannedFrames(), 9);
    sim.RunToEnd();
    // Released over Target after a drag: the press target gets up + end-drag, Target nothing.
    EXPECT_THAT(source->calls, ElementsAre("down@2", "drag@3", "drag@4", "drag@5", "up@5", "enddrag@5"));
    EXPECT_THAT(target->calls, ElementsAre("down@8", "up@9", "click@9"));
}

TEST(SimRunner, TriggersAreNotPickedTheColliderBehindIs) {
    SimRunner sim(Options());
    Tap* cell = AddBox(sim, "Cell", 0, 0)->AddComponent<Tap>();
    GameObject* marker = AddBox(sim, "Marker", 0, 0);
    marker->transform().SetPosition(Vector3(0, 0, -3));  // nearer the camera
    // Marker covers the same pixels as Cell and lies nearer the camera, so it would take the click
    // if triggers were picked. The flag makes the pick pass through to Cell.
    marker->GetComponent<engine::BoxCollider>()->isTrigger = true;
    Tap* markerTap = marker->AddComponent<Tap>();
    sim.LoadScript(R"({"frame": 1, "click": [540, 960]})");
    sim.RunToEnd();
    EXPECT_THAT(cell->calls, ElementsAre("down@1", "up@2", "click@2"));
    EXPECT_TRUE(markerTap->calls.empty());
}

TEST(SimRunner, GesturesFromCodeAndRunUntil) {
    SimRunner sim(Options());
    Tap* box = AddBox(sim, "Box", 0, 0)->AddComponent<Tap>();
    auto* watcher = sim.engine().CreateGameObject("Watcher")->AddComponent<KeyWatcher>();
    sim.Click(SimTarget::Path("Box"));  // frames 1 and 2
    // Presses in frame 4, then moves for 2 frames, with the release in the last of them, frame 6.
    // The end point x = 900 lies outside the box, whose right edge is at 732, yet the drag events
    // still go to the box because it took the press.
    sim.Drag(SimTarget::Object(static_cast<long long>(box->gameObject().id())), SimTarget::At(900, 960), 2,
             4);
    sim.PressKey(engine::KeyCode::Space, 7);
    // The key goes down in frame 7 and up in frame 8, when the second entry makes the condition
    // true. The run therefore stops at 8, well within the limit of 20.
    EXPECT_TRUE(sim.RunUntil([&] { return watcher->seen.size() == 2; }, 20));
    EXPECT_EQ(sim.frame(), 8);
    EXPECT_THAT(box->calls,
                ElementsAre("down@1", "up@2", "click@2", "down@4", "drag@5", "drag@6", "up@6", "enddrag@6"));
    // A condition that never holds uses up the whole limit and returns false: 8 + 3 = frame 11.
    EXPECT_FALSE(sim.RunUntil([] { return false; }, 3));
    EXPECT_EQ(sim.frame(), 11);
    // Frame 5 is already behind frame 11, so the gesture is refused instead of being moved to a
    // later frame.
    EXPECT_THROW(sim.Click(SimTarget::At(1, 1), 5), SimError);
}

TEST(SimRunner, KeysPressedByScriptShowInUpdate) {
    SimRunner sim(Options());
    auto* watcher = sim.engine().CreateGameObject("Watcher")->AddComponent<KeyWatcher>();
    // A plain key name is a one-frame press, down in 3 and up in 4, while the "down" and "up"
    // forms hold the key between two lines. The lower-case "space" checks that key names ignore
    // case here.
    sim.LoadScript(
        "{\"frame\": 3, \"key\": \"Space\"}\n{\"frame\": 6, \"key\": {\"down\": \"space\"}}\n"
        "{\"frame\": 8, \"key\": {\"up\": \"Space\"}}\n");
    sim.RunToEnd();
    EXPECT_THAT(watcher->seen, ElementsAre("down@3", "up@4", "down@6", "up@8"));
}

TEST(SimRunner, DumpListsHierarchyOrderWithReportedStateAndSections) {
    // The four sections cover the possible outcomes: a value is stored under its name, a null
    // leaves the name out, an exception becomes an "error" entry, and a name the dump already uses
    // does not replace the built-in value.
    engine::RegisterDumpSection("board", [](engine::Engine& e) { return json{{"roots", e.roots().size()}}; });
    engine::RegisterDumpSection("nothing", [](engine::Engine&) { return json(); });
    engine::RegisterDumpSection("broken",
                                [](engine::Engine&) -> json { throw std::runtime_error("no board"); });
    engine::RegisterDumpSection("frame", [](engine::Engine&) { return json("clobbered"); });
    SimRunner sim(Options());
    GameObject* a = sim.engine().CreateGameObject("A");
    GameObject* b = sim.engine().CreateGameObject("B", &a->transform());
    GameObject* c = sim.engine().CreateGameObject("C");
    // Created after C but expected before it in the dump, which shows that the order follows the
    // hierarchy depth first and not creation time.
    GameObject* hidden = sim.engine().CreateGameObject("Hidden", &b->transform());
    hidden->SetActive(false);
    b->AddComponent<Label>();
    b->SetLayer(7);
    engine::Log::Info("hello from the test");
    sim.Run(2);
    json d = sim.Dump();
    // Sections are registered without reference to a runner, so they are removed by name here to
    // keep them out of dumps made by later tests.
    for (const char* n : {"board", "nothing", "broken", "frame"}) engine::UnregisterDumpSection(n);

    std::vector<std::string> paths;
    for (const json& o : d["objects"]) paths.push_back(o["path"]);
    // The Empty scene brings the camera, which takes index 0. The fixed indices below follow from
    // this order: A is 1, B is 2, Hidden is 3 and C is 4. Inactive objects are listed too.
    EXPECT_THAT(paths, ElementsAre("Main Camera", "A", "A/B", "A/B/Hidden", "C"));
    const json& jb = d["objects"][2];
    EXPECT_EQ(jb["layer"], 7);
    EXPECT_EQ(jb["text"], "Score: 12");
    EXPECT_EQ(jb["color"], json::array({1.0, 0.5, 0.25, 1.0}));
    EXPECT_EQ(jb["components"], json::array({"Label"}));
    EXPECT_EQ(jb["children"], json::array({hidden->id()}));
    EXPECT_EQ(d["objects"][1]["children"], json::array({b->id()}));
    EXPECT_EQ(d["objects"][3]["active"], false);
    EXPECT_EQ(d["objects"][3]["activeSelf"], false);
    EXPECT_EQ(d["objects"][4]["id"], c->id());

    EXPECT_EQ(d["frame"], 2);
    // Main Camera, A and C are the roots; B and Hidden have parents and are not counted.
    EXPECT_EQ(d["board"]["roots"], 3);
    EXPECT_FALSE(d.contains("nothing"));
    EXPECT_EQ(d["broken"]["error"], "no board");
    EXPECT_THAT(d["log"].get<std::vector<std::string>>(), ::testing::Contains("hello from the test"));
}

TEST(SimRunner, RenderersAndTextsReportTheirColourAndText) {
    SimRunner sim(Options());
    GameObject* cell = sim.engine().CreateGameObject("Cell");
    cell->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Material::Lit("cell", engine::Color(0.2f, 0.4f, 0.8f, 1.0f)));
    GameObject* price = sim.engine().CreateGameObject("Price", &cell->transform());
    price->AddComponent<engine::TextMesh>("250")->SetColor(engine::Color::black);
    GameObject* label = sim.engine().CreateGameObject("Label");
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Level 3";
    text->color = engine::Color(1, 0, 0, 0.5f);
    sim.engine().CreateGameObject("Plain");
    json objects = sim.Dump()["objects"];
    // Main Camera plus the four objects made here. This is an ASSERT because the lines below index
    // up to 4. No frame has run, so the dump does not depend on one.
    ASSERT_EQ(objects.size(), 5u);
    // 0.2f widened to double is about 0.200000003, so this exact comparison holds only while the
    // dump rounds colour parts.
    EXPECT_EQ(objects[1]["color"], json::array({0.2, 0.4, 0.8, 1.0}));
    EXPECT_FALSE(objects[1].contains("text"));
    EXPECT_EQ(objects[2]["text"], "250");
    EXPECT_EQ(objects[2]["color"], json::array({0.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(objects[3]["text"], "Level 3");
    EXPECT_EQ(objects[3]["color"], json::array({1.0, 0.0, 0.0, 0.5}));
    EXPECT_FALSE(objects[4].contains("color"));
    EXPECT_FALSE(objects[4].contains("text"));
}

// UI lives in screen pixels: scripts and the dump use the widget's rect centre.
TEST(SimRunner, UiTargetsAreTheCentreOfTheirRect) {
    SimRunner sim(Options());
    GameObject* canvas = sim.engine().CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    GameObject* play = sim.engine().CreateGameObject("Play", &canvas->transform());
    auto* rt = play->AddComponent<engine::RectTransform>();
    // Anchored at the bottom-left corner with the pivot there too, the rect runs from (100, 200)
    // to (300, 300) and its centre is (200, 250). Measured from the top, that is y = 1920 - 250 =
    // 1670. Using the pivot by mistake would give (100, 1720).
    rt->Anchor({0, 0}, {0, 0}).Place({100, 200}, {200, 100});
    rt->pivot = Vector2(0, 0);  // the pivot is a corner, not the middle
    play->AddComponent<engine::Image>();
    int clicks = 0;
    play->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    engine::UISystem::Get();
    sim.Run(1);
    // Frame 1 has already run, so 2 is the earliest frame the script may name.
    sim.LoadScript(R"({"frame": 2, "click": {"path": "Canvas/Play"}})");
    sim.RunToEnd();
    EXPECT_EQ(clicks, 1);
    json d = sim.Dump();
    EXPECT_EQ(d["objects"][2]["path"], "Canvas/Play");
    EXPECT_EQ(d["objects"][2]["screen"], json::array({200.0, 1920.0 - 250.0}));
}

TEST(SimRunner, PathsTryEverySameNamedObjectInOrder) {
    SimRunner sim(Options());
    sim.engine().CreateGameObject("Board");
    GameObject* second = sim.engine().CreateGameObject("Board");
    GameObject* cell = sim.engine().CreateGameObject("Cell", &second->transform());
    // The first Board has no Cell, so the search must go on to the next root of the same name
    // instead of giving up.
    EXPECT_EQ(sim.FindByPath("Board/Cell"), cell);
    // Index 0 is the scene's camera, so this is the first Board: when several objects match the
    // full path, the earliest wins.
    EXPECT_EQ(sim.FindByPath("Board"), sim.engine().roots()[1]);
    EXPECT_EQ(sim.FindByPath("Board/Cell/Deeper"), nullptr);
    EXPECT_EQ(sim.FindByPath(""), nullptr);
    EXPECT_EQ(sim.FindById(cell->id()), cell);
}

TEST(SimRunner, ScriptFramesAlreadyRunAreRefused) {
    SimRunner sim(Options());
    sim.Run(5);
    try {
        sim.LoadScript("{\"frame\": 6, \"down\": [1, 1]}\n{\"frame\": 5, \"down\": [1, 1]}", "late.jsonl");
        FAIL();
    } catch (const SimError& e) {
        EXPECT_THAT(e.what(), HasSubstr("late.jsonl:2: frame 5 has already run"));
    }
}

TEST(SimRunner, UnknownSceneIsABadArgumentAndLeavesNothingInstalled) {
    SimOptions o = Options();
    o.scene = "Nope";
    // Braces matter here: SimRunner(o); as a statement would declare a new variable called o
    // instead of building a runner from the options.
    EXPECT_THROW(SimRunner{o}, SimError);
    // The half-built runner's preference store is gone; the prefs must not still point at it.
    engine::PlayerPrefs::SetInt("AfterFailedStart", 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AfterFailedStart"), 3);
    engine::PlayerPrefs::DeleteKey("AfterFailedStart");
}

TEST(SimRunner, TemporaryDataFolderGoesAwayAndAGivenOneKeepsThePrefs) {
    // Declared outside the block so the path can still be checked after the runner is destroyed.
    fs::path temp;
    {
        SimRunner sim(Options());
        temp = sim.dataDir();
        EXPECT_TRUE(fs::is_directory(temp));
    }
    EXPECT_FALSE(fs::exists(temp));

    const fs::path given = TestTempPath("sim-given-data");
    // Clears anything left by an earlier run, so the prefs.json read below can only come from this
    // one.
    fs::remove_all(given);
    {
        SimOptions o = Options();
        o.dataDir = given.string();
        SimRunner sim(o);
        engine::PlayerPrefs::SetInt("PlayerLevel", 4);
        sim.Run(1);
    }
    // Read after the runner has gone, so the check covers both that the prefs reached the disk and
    // that a folder supplied by the caller is left in place.
    std::ifstream in(given / "prefs.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, HasSubstr("PlayerLevel"));
    fs::remove_all(given);
}

TEST(SimRunner, FixedStepFollowsFps) {
    SimOptions o = Options();
    o.fps = 25;
    SimRunner sim(o);
    sim.Run(50);
    // 50 frames at 1/25 s each make 2 seconds of engine time, however long the run really takes.
    // The tolerance allows for rounding.
    EXPECT_NEAR(sim.engine().clock().time(), 2.0, 1e-4);
    EXPECT_EQ(sim.Dump()["seed"], 7);
}

}  // namespace
}  // namespace app
