/*
 * Turns the arguments of the shot command into a filled options struct, or into a reason for
 * refusing them. Parse goes through the arguments once, finds the value of each option, checks it
 * and stores it straight away, so after a failure the struct may already hold the earlier options.
 * The two required options are checked last, which lets them stand anywhere on the command line.
 */
#include "app/ShotOptions.h"

#include <cstdlib>

#include "app/ArgParse.h"

namespace app {

const char* ShotOptions::Usage() {
    return "usage: hexpile shot --scene NAME --out FILE.png [--frames N] [--size WxH] [--seed S] [--level N] "
           "[--press PATH]...\n"
           "                    [--msaa auto|0|2|4|8] [--bench N]";
}

bool ShotOptions::Parse(const Args& args, ShotOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--press=A=B" gives the value "A=B". An argument
        // without the leading dashes is not split and ends as an unknown option.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // Uses the inline value if there was one. Otherwise it moves i on to the next argument, so
        // that the loop does not read the value as an option.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        long long n = 0;
        if (name == "--scene") {
            if (!takeValue()) return false;
            // The comma operator sets the reason and then yields false, all in one return; the
            // checks below use the same form. "--scene=" ends here, with an empty value.
            if (value.empty()) return error = "--scene wants a scene name", false;
            out.scene = value;
        } else if (name == "--out") {
            if (!takeValue()) return false;
            if (value.empty()) return error = "--out wants a file name", false;
            out.out = value;
        } else if (name == "--frames") {
            if (!takeValue()) return false;
            if (!ParseInt(value, 1, 100000, n))
                return error = "--frames wants a whole number from 1 to 100000, not '" + value + "'", false;
            out.frames = static_cast<int>(n);
        } else if (name == "--size") {
            if (!takeValue()) return false;
            if (!ParseSize(value, 16, 8192, out.width, out.height))
                return error = "--size wants WIDTHxHEIGHT, each 16 to 8192 pixels, not '" + value + "'",
                       false;
        } else if (name == "--seed") {
            if (!takeValue()) return false;
            if (!ParseInt(value, 0, 4294967295LL, n))
                return error = "--seed wants a whole number from 0 to 4294967295, not '" + value + "'", false;
            // n is wide enough to hold 4294967295, so the whole range fits the 32-bit seed without
            // loss.
            out.seed = static_cast<std::uint32_t>(n);
        } else if (name == "--msaa") {
            if (!takeValue()) return false;
            // A power of two has a single bit set, so n & (n - 1) is 0 for it: 8 & 7 = 0 passes, 6
            // & 5 = 4 is refused. 0 and 1 skip that test. The number range starts at 0, so only
            // "auto" stores -1.
            if (value == "auto") {
                out.samples = -1;
            } else if (!ParseInt(value, 0, 16, n) || (n > 1 && (n & (n - 1)) != 0)) {
                return error = "--msaa wants auto, 0, 1, 2, 4, 8 or 16, not '" + value + "'", false;
            } else {
                out.samples = static_cast<int>(n);
            }
        } else if (name == "--press") {
            if (!takeValue()) return false;
            if (value.empty()) return error = "--press wants a button path", false;
            // Repeated presses add up in the order given; repeating another option replaces its
            // earlier value.
            out.presses.push_back(value);
        } else if (name == "--board") {
            if (!takeValue()) return false;
            if (value.empty()) return error = "--board wants a board file", false;
            out.boardPath = value;
        } else if (name == "--level") {
            if (!takeValue()) return false;
            if (!ParseInt(value, 0, 1000000000, n))
                return error = "--level wants a level from 0, not '" + value + "'", false;
            out.level = static_cast<int>(n);
        } else if (name == "--bench") {
            if (!takeValue()) return false;
            if (!ParseInt(value, 1, 100000, n))
                return error = "--bench wants a number of frames from 1 to 100000, not '" + value + "'",
                       false;
            out.benchFrames = static_cast<int>(n);
        } else {
            // Shows args[i] and not name, which has lost any "=value" part by now.
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    if (out.scene.empty()) return error = "--scene NAME is required", false;
    if (out.out.empty()) return error = "--out FILE.png is required", false;
    return true;
}

}  // namespace app
