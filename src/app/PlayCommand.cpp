#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/PlayOptions.h"
#include "app/PlaySession.h"
#include "app/RunSetup.h"
#include "app/SimError.h"
#include "content/Replay.h"

namespace app {

int RunPlay(const Args& args) {
    PlayOptions options;
    std::string error;
    if (!PlayOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "hexpile play: %s\n", error.c_str());
        return 2;
    }
    if (options.help) return 0;
    std::unique_ptr<RunSetup> setup;
    try {
        setup = std::make_unique<RunSetup>(options, RunKind{});
    } catch (const SimError& e) {
        std::fprintf(stderr, "hexpile play: %s\n", e.what());
        return 2;
    }
#ifndef __EMSCRIPTEN__
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        std::fprintf(stderr,
                     "hexpile play: no display (DISPLAY and WAYLAND_DISPLAY are not set). Start it from a "
                     "desktop session, or under a virtual one: xvfb-run -a hexpile play\n");
        return 1;
    }
#endif
    engine::PlatformConfig config;
    config.width = options.width;
    config.height = options.height;
    if (const content::Replay* r = setup->replay()) {
        // The replay's shape at the window's height, so the picture is not stretched.
        config.width = std::max(1, options.height * r->screenWidth / r->screenHeight);
        config.pictureWidth = r->screenWidth;  // the browser letterboxes its canvas to it
        config.pictureHeight = r->screenHeight;
        config.keepsData =
            false;  // the run's folder is a temporary one; the browser's storage stays untouched
    }
    config.fullscreen = options.fullscreen;
    config.dataDir = setup->dataDir().string();
    auto platform = engine::CreateWindowPlatform(config, &error);
    if (!platform) {
        std::fprintf(stderr, "hexpile play: %s\n", error.c_str());
        return 1;
    }
    // Said once the window is there: the browser page shows the first "hexpile play:" line when
    // the game stops before its first frame, and that must be the reason, not this.
    if (const content::Replay* r = setup->replay())
        std::fprintf(stderr, "hexpile play: replaying an attempt of level %d (%s, score %d)\n",
                     r->playerLevel + 1, r->won ? "won" : "lost", r->score);
    // On the heap: in the browser the loop keeps running after this function has returned.
    auto* session = new PlaySession(std::move(platform), options, std::move(setup));
    if (!session->LoadFirstScene(error)) {
        std::fprintf(stderr, "hexpile play: %s\n", error.c_str());
        delete session;
        return 2;
    }
    engine::RunMainLoop(session->platform(), [session] { return session->Frame(); });
#ifdef __EMSCRIPTEN__
    return 0;
#else
    int code = session->Finish();
    delete session;
    return code;
#endif
}

}  // namespace app
