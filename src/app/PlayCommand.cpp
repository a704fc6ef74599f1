/*
 * Runs the game in a window, from the raw arguments to the exit code. Input is checked in stages
 * before any window opens: options, then the board and level record files, then the data folder
 * and, outside the browser, the display. The board and record are left pending in `content` before
 * the session exists and loads its first scene. After that the main loop calls the session's
 * Frame() until it returns false.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Commands.h"
#include "app/PlayOptions.h"
#include "app/PlaySession.h"
#include "content/BoardFile.h"
#include "content/LevelRecord.h"
#include "engine/storage/DataDir.h"

namespace app {

int RunPlay(const Args& args) {
    PlayOptions options;
    std::string error;
    if (!PlayOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "hexpile play: %s\n%s\n", error.c_str(), PlayOptions::Usage());
        return 2;
    }
    if (!options.board.empty()) {
        try {
            content::SetPendingBoard(content::LoadBoardFile(options.board));
        } catch (const content::BoardFileError& e) {
            std::fprintf(stderr, "hexpile play: --board: %s\n", e.what());
            return 2;
        }
    }
    if (!options.levelRecord.empty()) {
        try {
            content::SetPendingLevelRecord(content::LoadLevelRecord(options.levelRecord));
        } catch (const content::LevelRecordError& e) {
            std::fprintf(stderr, "hexpile play: --level-record: %s\n", e.what());
            return 2;
        }
    }
    std::filesystem::path dir = engine::DataDir::Prepare(options.dataDir, &error);
    if (dir.empty()) {
        std::fprintf(stderr, "hexpile play: cannot use the data folder: %s\n", error.c_str());
        return 2;
    }
#ifndef __EMSCRIPTEN__
    // A variable that is set but empty counts as missing, so DISPLAY="" without WAYLAND_DISPLAY
    // stops here with 1.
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
    config.fullscreen = options.fullscreen;
    config.dataDir = dir.string();
    auto platform = engine::CreateWindowPlatform(config, &error);
    if (!platform) {
        std::fprintf(stderr, "hexpile play: %s\n", error.c_str());
        return 1;
    }
    // On the heap: in the browser the loop keeps running after this function has returned.
    auto* session = new PlaySession(std::move(platform), options, dir.string());
    // No frame has run yet, so the session can be deleted here in the browser build too.
    if (!session->LoadFirstScene(error)) {
        std::fprintf(stderr, "hexpile play: %s\n", error.c_str());
        delete session;
        return 2;
    }
    engine::RunMainLoop(session->platform(), [session] { return session->Frame(); });
#ifdef __EMSCRIPTEN__
    return 0;
#else
    // Finish() must come before the delete: it asks the platform to quit, and the listener that
    // saves the preferences belongs to the session. It gives 1 when the screenshot could not be
    // written.
    int code = session->Finish();
    delete session;
    return code;
#endif
}

}  // namespace app
