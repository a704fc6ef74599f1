#pragma once

#include <string>

#include "app/Commands.h"
#include "app/RunSetup.h"

namespace CLI {
class App;
}

namespace app {

// The run options on a verb's parser, read the same way by every verb that takes them.
class RunOptionsCli {
  public:
    enum Parts : unsigned {
        kScene = 1,
        kLevel = 2,
        kSeed = 4,
        kDataDir = 8,
        kBoard = 16,
        kLevelRecord = 32,
        kDevice = 64,  // --platform, --offline, --network, --ads, --consent-region
        kReplay = 128,
        kAll = 255,
    };

    // Adds the options of `parts` to `cli`, each landing in `out`.
    RunOptionsCli(CLI::App& cli, RunOptions& out, unsigned parts = kAll);
    // After a successful parse: checks and converts the values; false with one line in `error`.
    bool Finish(std::string& error);
    // Parses `args` on the verb's parser and finishes. True with `help` set when `--help` was
    // answered (the help is on stdout); false with one line in `error`.
    bool Parse(const Args& args, bool& help, std::string& error);

  private:
    CLI::App& cli_;
    RunOptions& out_;
    std::string level_, seed_, ads_, consentRegion_;
    bool offline_ = false;
};

// Strict numbers for the verbs' own options, named in their messages: "--fps wants a whole
// number from 10 to 1000, not 'fast'".
bool WholeNumber(const std::string& name, const std::string& text, long long lo, long long hi, long long& out,
                 std::string& error);
// "WxH", both sides in [lo, hi].
bool SizeValue(const std::string& name, const std::string& text, int lo, int hi, int& w, int& h,
               std::string& error);

}  // namespace app
