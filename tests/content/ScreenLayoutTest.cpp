// Every screen and panel at three shapes of screen (9:16 and 9:21 phones, a 3:4 tablet): no
// text or control leaves the screen or overlaps another, and every control is a thumb-sized
// target (44 points on a phone 360 points wide).
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "app/SimScript.h"
#include "game/panel_handlers/UIHandler.h"

namespace {

using nlohmann::json;

// Starts a new app for each pairing of a screen and a size, brings the screen up by clicks and an
// optional call, and checks the rectangles in the interface dump. Screens() is the list to extend
// when a panel is added. Check() does the measuring: it first decides whether a modal panel hides
// the rest, then tests each remaining element against the screen edges and the minimum size, and
// at last each pair for overlap. Nothing carries over from one pairing to the next except what the
// game keeps process-wide.
struct Size {
    int w, h;
};
const Size kSizes[] = {{1080, 1920}, {1080, 2520}, {1536, 2048}};

struct Screen {
    const char* name;
    const char* scene;
    // Given to the app as the player's level, counted from 0: at 0 the level comes with its
    // tutorial, at 3 without.
    int level;
    std::vector<const char*> clicks;  // paths clicked, in order, before the check
    // For panels opened by a call instead of a click; an empty function is skipped.
    std::function<void()> after;      // more set-up once the clicks are done
};

// True only for a real descendant. The character after the prefix must be a slash, so "HUD/Card2"
// is not inside "HUD/Card", and a path is not inside itself.
bool Inside(const std::string& path, const std::string& prefix) {
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
           path[prefix.size()] == '/';
}

// Rectangles [x, y, w, h]; touching edges do not overlap.
bool Overlap(const json& a, const json& b) {
    // The half unit taken off absorbs layout rounding: with a from 0 to 100, a b that starts at
    // 99.6 still counts as touching, while one at 99 overlaps.
    const float ax = a[0], ay = a[1], aw = a[2], ah = a[3];
    const float bx = b[0], by = b[1], bw = b[2], bh = b[3];
    return ax < bx + bw - 0.5f && bx < ax + aw - 0.5f && ay < by + bh - 0.5f && by < ay + ah - 0.5f;
}

void Check(const json& ui, const std::string& where) {
    const float W = ui["screen"][0], H = ui["screen"][1];
    // A shown modal covers what lies under it: only its own contents are checked.
    std::string modal;
    // Each match overwrites the one before, so of several open panels the last listed counts as
    // the modal. The exceptions hold "Panel" in their path but leave the rest of the screen in
    // use, so what surrounds them is still checked.
    for (const json& p : ui["panels"]) {
        const std::string path = p;
        for (const char* m : {"Panel", "Confirmation"})
            if (path.find(m) != std::string::npos && path.find("MainPanel") == std::string::npos &&
                path.find("Tutorial") == std::string::npos &&
                path.find("HUD/StackHammerPanel") == std::string::npos &&
                path.find("HUD/SwapPanel") == std::string::npos &&
                path.find("HUD/GridHammerPanel") == std::string::npos)
                modal = path;
    }
    std::vector<json> shown;
    for (const json& e : ui["elements"]) {
        const std::string path = e["path"];
        if (!modal.empty() && !Inside(path, modal)) continue;
        shown.push_back(e);
        const json& r = e["rect"];
        const float x = r[0], y = r[1], w = r[2], h = r[3];
        // Rectangles are in screen pixels from a corner at 0, with half a pixel allowed for
        // rounding on each side.
        EXPECT_TRUE(x >= -0.5f && y >= -0.5f && x + w <= W + 0.5f && y + h <= H + 0.5f)
            << where << ": " << path << " leaves the screen " << r;
        if (e["kind"] == "button" || e["kind"] == "toggle") {
            // The minimum grows with the screen's width: 132 pixels at 1080 wide, about 188 at
            // 1536. The shorter side decides, so a wide but flat button fails.
            EXPECT_GE(std::min(w, h), 44.0f * 3.0f * W / 1080.0f - 0.5f)
                << where << ": " << path << " is too small";
        }
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const std::string a = shown[i]["path"], b = shown[j]["path"];
            // A button and the text on it share an area by design, so pairs where one contains the
            // other are left out.
            if (Inside(a, b) || Inside(b, a)) continue;
            EXPECT_FALSE(Overlap(shown[i]["rect"], shown[j]["rect"]))
                << where << ": " << a << " " << shown[i]["rect"] << " overlaps " << b << " "
                << shown[j]["rect"];
        }
}

std::vector<Screen> Screens() {
    // Turns a UIHandler method into a set-up step. The method pointer is captured by value because
    // the step runs long after this function has returned, and the instance is looked up only
    // then, when the scene exists.
    auto hud = [](void (UIHandler::*fn)()) {
        return [fn] {
            if (UIHandler* u = UIHandler::instance.get()) (u->*fn)();
        };
    };
    return {
        {"splash", "StartLoading", 0, {}, {}},
        {"menu", "MainMenu", 0, {}, {}},
        {"menu settings", "MainMenu", 0, {"Menu/MainPanel/SettingsBtn"}, {}},
        {"menu shop", "MainMenu", 0, {"Menu/MainPanel/ShopBtn"}, {}},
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
}

TEST(ScreenLayout, NothingLeavesTheScreenOrOverlapsAtThreeShapes) {
    for (const Screen& s : Screens())
        for (const Size& size : kSizes) {
            app::SimOptions o;
            o.scene = s.scene;
            o.level = s.level;
            o.seed = 5;
            o.screenWidth = size.w;
            o.screenHeight = size.h;
            app::SimRunner sim(o);
            sim.Run(5);
            for (const char* path : s.clicks) {
                sim.Click(app::SimTarget::Path(path));
                // A later click may need what an earlier one opened, as the home button needs the
                // settings, so the frames run between them.
                sim.Run(3);
            }
            if (s.after) s.after();
            sim.Run(3);
            const std::string where =
                std::string(s.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h);
            const json ui = sim.Dump()["ui"];
            // A set-up that landed in another scene would have the wrong screen measured under
            // this name.
            ASSERT_EQ(ui["scene"], s.scene) << where;
            // With no elements Check() would have nothing to fail on and pass, so an empty screen
            // is caught here.
            ASSERT_FALSE(ui["elements"].empty()) << where;
            Check(ui, where);
        }
}

}  // namespace
