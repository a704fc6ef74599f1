// Every screen and panel on five shapes of screen (9:21, 9:19.5 and 9:16 phones, the tall ones
// with a notch and a home bar, a 3:4 tablet, a 16:9 landscape window), read from the sim dump as
// the player would see it: no text or control leaves the safe part of the screen, no two
// controls a finger can reach overlap, no text runs out of its box, every control is a
// thumb-sized target, and on the level the board's cells and the offered stacks lie on screen
// and under no control or text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestTemp.h"
#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "app/SimScript.h"
#include "content/ReplayList.h"
#include "content/ReplayShelfFixture.h"
#include "engine/ui/Canvas.h"
#include "game/GameManager.h"
#include "game/panel_handlers/UIHandler.h"

namespace {

using nlohmann::json;

struct Shape {
    const char* name;
    int w, h;
    engine::Canvas::Insets safe;  // notch and home bar, in pixels
};
const Shape kShapes[] = {
    {"9:21", 1080, 2520, {0, 132, 0, 102}},
    {"9:19.5", 1080, 2340, {0, 141, 0, 102}},
    {"9:16", 1080, 1920, {}},
    {"3:4", 1536, 2048, {}},
    {"16:9", 1920, 1080, {}},
};

struct Screen {
    const char* name;
    const char* scene;
    int level;
    std::vector<const char*> clicks;  // paths clicked, in order, before the check
    std::function<void()> after;      // more set-up once the clicks are done
    sdk::ConsentRegion consentRegion = sdk::ConsentRegion::Other;
    std::string platform = "other";
    int wait = 0;                     // more frames before the check (a form that comes late)
    int settle = 5;                   // frames before the first click
    int between = 3;                  // frames after each click
    const char* expect = nullptr;     // a control the screen must show
    const char* shownOver = nullptr;  // the scene under it, when not `scene`
    int replays = -1;                 // finished attempts kept in the data folder (-1: none made)
};

// True only for a real descendant. The character after the prefix must be a slash, so "HUD/Card2"
// is not inside "HUD/Card", and a path is not inside itself.
bool Inside(const std::string& path, const std::string& prefix) {
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
           path[prefix.size()] == '/';
}

struct Rect {
    float x, y, w, h;
    explicit Rect(const json& r) : x(r[0]), y(r[1]), w(r[2]), h(r[3]) {}
};

// Touching edges do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f &&
           b.y < a.y + a.h - 0.5f;
}

bool Within(const Rect& r, const Rect& area) {
    return r.x >= area.x - 0.5f && r.y >= area.y - 0.5f && r.x + r.w <= area.x + area.w + 0.5f &&
           r.y + r.h <= area.y + area.h + 0.5f;
}

// What the player can see and reach: every element no full-screen panel painted later covers.
std::vector<json> Topmost(const json& ui) {
    std::vector<json> out;
    for (const json& e : ui["elements"])
        if (!e.value("covered", false)) out.push_back(e);
    return out;
}

void CheckUi(const json& ui, const std::string& where) {
    const float W = ui["screen"][0], H = ui["screen"][1];
    const Rect safe(ui["safeArea"]);
    // A thumb is 44 points wide; a phone is 360x640 points, a bigger screen scales up from it.
    const float point = std::min(W / 360.0f, H / 640.0f);
    const std::vector<json> shown = Topmost(ui);
    ASSERT_FALSE(shown.empty()) << where;
    for (const json& e : ui["elements"]) {
        const std::string path = e["path"];
        const Rect r(e["rect"]);
        EXPECT_TRUE(Within(r, safe)) << where << ": " << path << " " << e["rect"] << " leaves the safe area "
                                     << ui["safeArea"] << " of " << W << "x" << H;
        if (e.contains("textSize")) {
            const float tw = e["textSize"][0], th = e["textSize"][1];
            EXPECT_TRUE(tw <= r.w + 1 && th <= r.h + 1)
                << where << ": " << path << " \"" << e["text"].get<std::string>() << "\" needs " << tw << "x"
                << th << " in a box of " << r.w << "x" << r.h;
        }
    }
    for (const json& e : shown)
        if (e["kind"] == "button" || e["kind"] == "toggle") {
            const Rect r(e["rect"]);
            EXPECT_GE(std::min(r.w, r.h), 44.0f * point - 0.5f)
                << where << ": " << e["path"] << " is too small";
        }
    // Nothing a finger can reach overlaps anything else in sight (a control's own label and
    // badge excepted).
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const std::string a = shown[i]["path"], b = shown[j]["path"];
            if (Inside(a, b) || Inside(b, a)) continue;
            EXPECT_FALSE(Overlap(Rect(shown[i]["rect"]), Rect(shown[j]["rect"])))
                << where << ": " << a << " " << shown[i]["rect"] << " overlaps " << b << " "
                << shown[j]["rect"];
        }
}

// The board's cells and the offered stacks: on screen, under no control or text in sight.
void CheckBoard(const json& ui, const json& board, const std::string& where) {
    const Rect safe(ui["safeArea"]);
    std::vector<std::pair<std::string, json>> things;
    for (const json& c : board["cells"])
        if (c["active"]) things.emplace_back("cell " + std::to_string(c["cell"].get<int>()), c["screenRect"]);
    int k = 0;
    for (const json& o : board["offers"]) {
        if (!o.is_null()) things.emplace_back("offer " + std::to_string(k), o["screenRect"]);
        ++k;
    }
    ASSERT_GE(things.size(), 4u) << where;
    const std::vector<json> shown = Topmost(ui);
    for (const auto& [name, rect] : things) {
        ASSERT_TRUE(rect.is_array()) << where << ": " << name << " has no screen rectangle";
        const Rect r(rect);
        EXPECT_TRUE(Within(r, safe)) << where << ": " << name << " " << rect << " leaves the safe area "
                                     << ui["safeArea"];
        for (const json& e : shown)
            EXPECT_FALSE(Overlap(r, Rect(e["rect"])))
                << where << ": " << name << " " << rect << " lies under " << e["path"] << " " << e["rect"];
    }
}

std::vector<Screen> Screens() {
    auto hud = [](void (UIHandler::*fn)()) {
        return [fn] {
            if (UIHandler* u = UIHandler::instance.get()) (u->*fn)();
        };
    };
    std::vector<Screen> s = {
        {"splash", "StartLoading", 0, {}, {}},
        {"menu", "MainMenu", 0, {}, {}},
        {"menu settings", "MainMenu", 0, {"Menu/MainPanel/SettingsBtn"}, {}},
        {"menu shop", "MainMenu", 0, {"Menu/MainPanel/ShopBtn"}, {}},
        {"menu shop after a purchase",
         "MainMenu",
         0,
         {"Menu/MainPanel/ShopBtn", "Menu/ShopPanel/Card/Pack 2"},
         {}},
        {"menu remove ads", "MainMenu", 0, {"Menu/MainPanel/RemoveAdsBtn"}, {}},
        {"spin wheel", "MainMenu", 0, {"Menu/MainPanel/SpinBtn"}, {}},
        {"daily reward", "MainMenu", 0, {"Menu/MainPanel/DailyRewardBtn"}, {}},
        {"lucky box", "MainMenu", 0, {"Menu/MainPanel/LuckyBoxBtn", "Menu/LuckyBoxPanel/Card/Crate 2"}, {}},
        {"loading", "Loading", 0, {}, {}},
        {"level with tutorial", "GamePlay", 0, {}, {}},
        {"level", "GamePlay", 3, {}, {}},
        {"level settings", "GamePlay", 3, {"HUD/TopBar/SettingsBtn"}, {}},
        {"go home", "GamePlay", 3, {"HUD/TopBar/SettingsBtn", "HUD/HomeBtn"}, {}},
        {"hammer", "GamePlay", 3, {"HUD/MainPanel/StackHammer"}, {}},
        {"hammer shop", "GamePlay", 3, {}, hud(&UIHandler::OpenStackHammerPowerUpShopPanel)},
        {"watch video",
         "GamePlay",
         3,
         {},
         [] {
             if (UIHandler* u = UIHandler::instance.get()) u->OpenWatchVideoConfirmation([] {});
         }},
        {"level complete", "GamePlay", 3, {}, hud(&UIHandler::ShowLevelCompletePanel)},
        {"level failed", "GamePlay", 3, {}, hud(&UIHandler::ShowLevelFailPanel)},
    };
    Screen spun{"spin wheel after the free turn",
                "MainMenu",
                0,
                {"Menu/MainPanel/SpinBtn", "Menu/SpinWheelPanel/Card/TurnButton"},
                {}};
    spun.wait = 5 * 60;
    s.push_back(spun);
    s.push_back({"lucky box without keys",
                 "MainMenu",
                 0,
                 {"Menu/MainPanel/LuckyBoxBtn", "Menu/LuckyBoxPanel/Card/Crate 1",
                  "Menu/LuckyBoxPanel/Card/Crate 2", "Menu/LuckyBoxPanel/Card/Crate 3"},
                 {}});
    // A rewarded advertisement's card over a level (the test network fills in about a second).
    Screen ad{"rewarded ad card", "GamePlay", 3, {}, [] { GameManager::instance->ShowRewarded([] {}); }};
    ad.settle = 150;
    ad.shownOver = "GamePlay";
    s.push_back(ad);
    // Where the consent form applies (answered on the way in), the settings carry the privacy
    // options entry.
    Screen eeaSettings{"menu settings where consent applies",
                       "Consent",
                       0,
                       {"Consent Form/Dialog/Accept", "Menu/MainPanel/SettingsBtn"},
                       {}};
    eeaSettings.consentRegion = sdk::ConsentRegion::EEA;
    eeaSettings.settle = 150;
    eeaSettings.between = 200;
    eeaSettings.shownOver = "MainMenu";
    eeaSettings.expect = "Menu/SettingPanel/Card/PrivacyOptions";
    s.push_back(eeaSettings);
    // The advertising consent form comes over the splash, once the tracking step has ended.
    Screen consent{"consent form", "Consent", 0, {}, {}};
    consent.consentRegion = sdk::ConsentRegion::EEA;
    consent.wait = 120;
    consent.shownOver = "StartLoading";
    s.push_back(consent);
    Screen tracking{"tracking explanation", "Consent", 0, {}, {}};
    tracking.platform = "ios";
    s.push_back(tracking);
    // The replays list: empty, a first page (a daily attempt, the longest texts, one of another
    // build) and its last page.
    Screen replays{"replays list", "MainMenu", 0, {"Menu/MainPanel/ReplaysBtn"}, {}};
    replays.replays = 7;
    replays.expect = "Menu/ReplaysPanel/Card/Row 1/Share";
    s.push_back(replays);
    Screen lastPage{"replays list, last page",
                    "MainMenu",
                    0,
                    {"Menu/MainPanel/ReplaysBtn", "Menu/ReplaysPanel/Card/Older"},
                    {}};
    lastPage.replays = 7;
    lastPage.expect = "Menu/ReplaysPanel/Card/Row 2/Watch";
    s.push_back(lastPage);
    Screen none{"replays list, empty", "MainMenu", 0, {"Menu/MainPanel/ReplaysBtn"}, {}};
    none.replays = 0;
    none.expect = "Menu/ReplaysPanel/Card/Empty";
    s.push_back(none);
    return s;
}

json RunScreen(const Screen& s, const Shape& shape, json* board) {
    app::SimOptions o;
    o.scene = s.scene;
    o.level = s.level;
    o.seed = 5;
    o.screenWidth = shape.w;
    o.screenHeight = shape.h;
    o.platform = s.platform;
    o.services.consentRegion = s.consentRegion;
    // Replays to list, each offering Watch and Share as the browser does.
    const std::filesystem::path data = TestTempPath("layout-replays");
    std::filesystem::remove_all(data);
    if (s.replays >= 0) {
        std::filesystem::create_directories(data / "replays");
        WriteMadeUpReplays(data / "replays", s.replays - 3 > 0 ? s.replays - 3 : 0);
        if (s.replays >= 3) {
            content::Replay longest = MadeUpReplay(9998);
            longest.score = 99999;
            longest.moves = 9999;
            content::WriteReplayFile((data / "replays").string(), longest);
            content::WriteReplayFile((data / "replays").string(), MadeUpReplay(1, "2027-12-31"));
            content::Replay foreign = MadeUpReplay(2);
            foreign.build = "another";
            content::WriteReplayFile((data / "replays").string(), foreign);
        }
        o.dataDir = data.string();
        content::ReplayActions both;
        both.watch =
            both.share = [](const content::ReplayEntry&, std::function<void(const std::string&)> done) {
                done("Link copied: paste it to share the replay");
            };
        content::SetReplayActions(both);
    }
    app::SimRunner sim(o);
    engine::Canvas::SetSafeArea(shape.safe);
    sim.Run(s.settle);
    for (const char* path : s.clicks) {
        sim.Click(app::SimTarget::Path(path));
        sim.Run(s.between);
    }
    if (s.after) s.after();
    // Long enough for a level's stacks to land in their slots.
    sim.Run((s.scene == std::string("GamePlay") ? 40 : 3) + s.wait);
    const json dump = sim.Dump();
    engine::Canvas::SetSafeArea({});
    content::SetReplayActions({});
    std::filesystem::remove_all(data);
    if (board) *board = dump.value("board", json());
    return dump["ui"];
}

TEST(ScreenLayout, EveryScreenFitsEveryShape) {
    for (const Screen& s : Screens())
        for (const Shape& shape : kShapes) {
            const std::string where = std::string(s.name) + " at " + shape.name;
            json board;
            const json ui = RunScreen(s, shape, &board);
            ASSERT_EQ(ui["scene"], s.shownOver ? s.shownOver : s.scene) << where;
            if (s.expect) {
                EXPECT_TRUE(std::any_of(ui["elements"].begin(), ui["elements"].end(),
                                        [&](const json& e) { return e["path"] == s.expect; }))
                    << where << ": " << s.expect << " not shown";
            }
            CheckUi(ui, where);
            const bool modal = std::any_of(ui["elements"].begin(), ui["elements"].end(),
                                           [](const json& e) { return e.value("covered", false); });
            // The level's own screen (HUD, targeting bar, tutorial): the board must be in sight.
            if (s.scene == std::string("GamePlay") && !modal) CheckBoard(ui, board, where);
        }
}

// The checks above rest on the dump telling what a panel covers: an open panel hides the screen
// beneath it, and its own controls stay in sight.
TEST(ScreenLayout, AnOpenPanelCoversTheScreenBeneathIt) {
    struct Case {
        Screen screen;
        const char* covered;
        const char* onTop;
    };
    const Case cases[] = {
        {{"menu shop", "MainMenu", 0, {"Menu/MainPanel/ShopBtn"}, {}},
         "Menu/MainPanel/PlayBtn",
         "Menu/ShopPanel/Card/Close"},
        {{"level failed", "GamePlay", 3, {}, [] { UIHandler::instance->ShowLevelFailPanel(); }},
         "HUD/MainPanel/StackHammer",
         "HUD/FailPanel/Card/HomeBtn"},
    };
    for (const Case& c : cases) {
        const json ui = RunScreen(c.screen, kShapes[2], nullptr);
        bool sawCovered = false, sawOnTop = false;
        for (const json& e : ui["elements"]) {
            if (e["path"] == c.covered) sawCovered = e["covered"].get<bool>();
            if (e["path"] == c.onTop) sawOnTop = !e["covered"].get<bool>();
        }
        EXPECT_TRUE(sawCovered) << c.screen.name << ": " << c.covered << " should be covered";
        EXPECT_TRUE(sawOnTop) << c.screen.name << ": " << c.onTop << " should be in sight";
    }
}

// The level's cells and offered stacks carry their rectangle on screen: where the camera
// projects them, so a click on the middle of a cell's rectangle lands on that cell.
TEST(ScreenLayout, BoardDumpGivesEachCellAndOfferItsScreenRectangle) {
    app::SimOptions o;
    o.scene = "GamePlay";
    o.level = 3;
    o.seed = 5;
    app::SimRunner sim(o);
    sim.Run(40);
    const json dump = sim.Dump();
    const json& board = dump["board"];
    ASSERT_FALSE(board["offers"][0].is_null());
    const Rect offer(board["offers"][0]["screenRect"]);
    // The offers sit in a row below the board, left to right by slot.
    const Rect cell0(board["cells"][0]["screenRect"]);
    EXPECT_GT(offer.y, cell0.y + cell0.h);
    EXPECT_LT(Rect(board["offers"][0]["screenRect"]).x, Rect(board["offers"][2]["screenRect"]).x);
    EXPECT_GT(offer.w, 20);
    EXPECT_GT(offer.h, 20);
    // The object's own projected point lies inside its rectangle.
    const int offerId = board["offers"][0]["id"];
    const int cellId = board["cells"][0]["id"];
    for (const json& obj : dump["objects"]) {
        const int id = obj["id"];
        if (id != offerId && id != cellId) continue;
        const Rect r = id == offerId ? offer : cell0;
        const float sx = obj["screen"][0], sy = obj["screen"][1];
        EXPECT_TRUE(sx >= r.x && sx <= r.x + r.w && sy >= r.y && sy <= r.y + r.h)
            << obj["path"] << " at " << obj["screen"] << " outside " << (id == offerId ? "offer" : "cell");
    }
}

}  // namespace
