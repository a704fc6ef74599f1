#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/SimError.h"
#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "app/SimScript.h"
#include "content/FinalState.h"
#include "content/Replay.h"
#include "content/Scenes.h"
#include "content/ServicesDump.h"

namespace app {

namespace {

// Errors are one line, whatever the thrower put in them.
int Report(const char* what, int code) {
    std::string line = what;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "hexpile sim: %s\n", line.c_str());
    return code;
}

}  // namespace

int RunSim(const Args& args) {
    try {
        std::optional<SimOptions> options = ParseSimArgs(args);
        if (!options) return 0;  // --help

        // Script actions of the game layers are known before the script is read.
        content::RegisterSimActions();
        // Script actions of the services (reachability) must be known before the script is read.
        content::RegisterServicesDump();
        SimScript script;
        if (!options->scriptPath.empty()) script = LoadSimScript(options->scriptPath);
        if (options->frames)
            for (const SimAction& a : script.actions)
                if (a.LastFrame() > *options->frames)
                    throw SimError(script.source + ":" + std::to_string(a.line) + ": frame " +
                                   std::to_string(a.LastFrame()) + " is beyond --frames " +
                                   std::to_string(*options->frames));
        SimRunner sim(*options);
        sim.LoadScript(script);
        sim.RunToEnd();
        if (!options->dumpPath.empty()) sim.WriteDump(options->dumpPath);
        if (const content::Replay* replay = sim.replay()) {
            // The check: the attempt must end as it ended when it was recorded.
            const std::string diff = content::ReplayDifference(*replay);
            if (!diff.empty())
                return Report(("the replay did not reach its recorded end: " + diff).c_str(), 1);
            const std::optional<content::FinalState> end = content::FinalStateNow();
            std::printf("replay checked: %s, score %d, %d moves, the same board, final hash %s\n",
                        replay->won ? "won" : "lost", replay->score, replay->moves,
                        end ? content::FinalStateHash(*end).c_str() : "none");
        }
        return 0;
    } catch (const SimError& e) {
        return Report(e.what(), 2);
    } catch (const std::exception& e) {
        return Report(e.what(), 1);
    }
}

}  // namespace app
