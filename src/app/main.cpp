/*
 * Picks a command by the first argument, hands it the remaining ones and returns its result as the
 * exit code. The dispatch and the usage text both walk app::AllCommands, so a command listed there
 * appears in both. Help exits with 0 and an unknown verb with 2.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Commands.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out, "usage: hexpile [VERB] [OPTIONS]\n\nverbs:\n");
    for (const auto& c : app::AllCommands()) std::fprintf(out, "  %-8s %s\n", c.name, c.summary);
    std::fprintf(out, "\nWith no verb the game starts (same as 'hexpile play').\n");
    // The scenes --scene accepts, as the program registers them.
    engine::Engine engine;
    content::RegisterAllScenes(engine.scenes());
    std::fprintf(out, "\nscenes (--scene NAME):\n");
    for (const std::string& name : engine.scenes().SceneNames()) std::fprintf(out, "  %s\n", name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::string verb = argc > 1 ? argv[1] : "play";
    if (verb == "-h" || verb == "--help" || verb == "help") {
        PrintUsage(stdout);
        return 0;
    }
    int first = argc > 1 ? 2 : 1;
    // Here argv[1] is itself an option, so first goes back to 1; left at 2, it would be dropped
    // before 'play' sees it.
    if (argc > 1 && argv[1][0] == '-') {  // options without a verb belong to 'play'
        verb = "play";
        first = 1;
    }
    app::Args args(argv + first, argv + argc);
    for (const auto& c : app::AllCommands())
        if (verb == c.name) return c.run(args);
    std::fprintf(stderr, "hexpile: unknown verb '%s' (hexpile --help lists them)\n", verb.c_str());
    return 2;
}
