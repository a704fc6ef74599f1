/*
 * Turns the arguments of `play` into a PlayOptions in one pass from left to right. Each argument
 * is first split into a name and an optional inline value; the branch for that name then either
 * obtains a value or insists that there is none. Options not given keep the defaults of the
 * struct, and a repeated option overrides the earlier one. A failure stops the pass at once,
 * leaving `out` with whatever was stored before it. Rules that span two options are checked after
 * the loop, so their order on the command line does not matter.
 */
#include "app/PlayOptions.h"

#include <cstdlib>
#include <limits>

#include "app/ArgParse.h"
#include "app/ServiceOptions.h"

namespace app {

// Kept in step with the branches of Parse by hand. The last line repeats the text of
// ServiceOptionsUsage().
const char* PlayOptions::Usage() {
    return "usage: hexpile play [--level N] [--scene NAME] [--board FILE] [--level-record FILE] [--data-dir "
           "DIR] [--seed S]\n"
           "                    [--size WxH] [--fullscreen] [--frames N [--screenshot FILE.png]] "
           "[--log-input] [--verbose]\n"
           "                    [--platform android|ios|other] [--offline | --network "
           "online|offline|flaky|auto]\n"
           "                    [--ads ok|slow|fail|none] [--consent-region eea|other]";
}

bool PlayOptions::Parse(const Args& args, PlayOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Only arguments that start with "--" are split, and at the first '=': "--level=3" becomes
        // "--level" and "3", and "--scene=a=b" keeps "a=b" as its value.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            // Tells "--scene=" from "--scene". The first has an empty value and must not take the
            // next argument; the branch then reports the empty value.
            inlineValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            // Moves the loop past the value. The next argument is taken whatever it looks like,
            // even if it starts with "--".
            value = args[++i];
            return true;
        };
        // The counterpart of takeValue for switches: "--verbose=1" is refused rather than read as
        // on.
        auto flag = [&]() -> bool {
            if (inlineValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            return true;
        };
        // Wide enough for the largest seed, 4294967295. The range given to ParseInt in each branch
        // is what lets the result be cast to a narrower type.
        long long n = 0;
        if (name == "--level") {
            if (!takeValue()) return false;
            if (!ParseInt(value, 0, 1000000, n)) {
                error = "--level wants a whole number from 0 to 1000000, not '" + value + "'";
                return false;
            }
            // The field is optional, so level 0 differs from no level: without --scene, any given
            // level makes the session open the gameplay scene directly.
            out.level = static_cast<int>(n);
        } else if (name == "--scene") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--scene wants a scene name";
                return false;
            }
            out.scene = value;
        } else if (name == "--board") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--board wants a board file";
                return false;
            }
            out.board = value;
        } else if (name == "--level-record") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--level-record wants a level record file";
                return false;
            }
            out.levelRecord = value;
        } else if (name == "--data-dir") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--data-dir wants a folder";
                return false;
            }
            out.dataDir = value;
        } else if (name == "--seed") {
            if (!takeValue()) return false;
            if (!ParseInt(value, 0, std::numeric_limits<std::uint32_t>::max(), n)) {
                error = "--seed wants a whole number from 0 to 4294967295, not '" + value + "'";
                return false;
            }
            out.seed = static_cast<std::uint32_t>(n);
        } else if (name == "--frames") {
            if (!takeValue()) return false;
            // The minimum is 1 because 0 frames stands for "no limit" and, in the check after the
            // loop, for "not given".
            if (!ParseInt(value, 1, 100000000, n)) {
                error = "--frames wants a whole number of at least 1, not '" + value + "'";
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (name == "--size") {
            if (!takeValue()) return false;
            if (!ParseSize(value, 64, 16384, out.width, out.height)) {
                error = "--size wants WIDTHxHEIGHT between 64 and 16384, not '" + value + "'";
                return false;
            }
        } else if (name == "--screenshot") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--screenshot wants a file name";
                return false;
            }
            out.screenshot = value;
        } else if (name == "--platform") {
            if (!takeValue()) return false;
            // The session ignores the result when it parses this word and the network word again,
            // so a bad spelling has to be caught here. A new word must be added in both places.
            if (value != "android" && value != "ios" && value != "other") {
                error = "--platform wants android, ios or other, not '" + value + "'";
                return false;
            }
            out.platform = value;
        } else if (name == "--network") {
            if (!takeValue()) return false;
            if (value != "online" && value != "offline" && value != "flaky" && value != "auto") {
                error = "--network wants online, offline, flaky or auto, not '" + value + "'";
                return false;
            }
            out.network = value;
        } else if (IsServiceOption(name)) {
            if (!takeValue()) return false;
            // The return value only says whether the name is known, which IsServiceOption has
            // settled. A bad value shows up solely as text in `error`, so the caller must pass
            // `error` in empty.
            ParseServiceOption(name, value, out.services, error);
            if (!error.empty()) return false;
        } else if (name == "--offline") {
            if (!flag()) return false;
            // Shares its field with --network, so the later one wins: "--offline --network online"
            // ends up online.
            out.network = "offline";
        } else if (name == "--fullscreen") {
            if (!flag()) return false;
            out.fullscreen = true;
        } else if (name == "--log-input") {
            if (!flag()) return false;
            out.logInput = true;
        } else if (name == "--verbose") {
            if (!flag()) return false;
            out.verbose = true;
        } else {
            // Quotes the argument as typed, so "--foo=3" is shown whole and not just as "--foo".
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    if (!out.screenshot.empty() && out.frames == 0) {
        error = "--screenshot needs --frames (the picture is the last frame)";
        return false;
    }
    return true;
}

}  // namespace app
