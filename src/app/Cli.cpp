#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>

namespace app {

namespace {

// CLI11's wording, made into ours: the option first, what is wrong after it.
std::string OneLine(const CLI::ParseError& e, const Args& args) {
    std::string what = e.what();
    if (auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
    static const std::regex missing(R"(^(\S+): \d+ required \S+ missing$)");
    static const std::regex override_(R"(^(\S+) was given a disallowed flag override$)");
    static const std::regex extra(R"(^The following arguments? (?:was|were) not expected: (.*)$)");
    std::smatch m;
    if (std::regex_match(what, m, missing)) return "option " + m[1].str() + " needs a value";
    if (std::regex_match(what, m, override_)) return "option --" + m[1].str() + " takes no value";
    if (std::regex_match(what, m, extra)) {
        // An unknown option is named before a stray value (in "--bogus 1" the 1 is only left
        // over because --bogus was not taken); otherwise the stray that comes first on the line
        // (CLI11 lists them in its own order).
        std::istringstream rest(m[1].str());
        std::string first;
        std::size_t at = args.size();
        for (std::string word; rest >> word;) {
            if (word.rfind('-', 0) == 0) return "unknown option '" + word + "'";
            const auto i = static_cast<std::size_t>(std::find(args.begin(), args.end(), word) - args.begin());
            if (first.empty() || i < at) {
                first = word;
                at = i;
            }
        }
        return "unexpected argument '" + first + "'";
    }
    return what;
}

}  // namespace

CliResult ParseCli(CLI::App& cli, const Args& args, std::string& error) {
    // CLI11 consumes a vector from the back.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        const std::string help = CliHelp(cli);
        std::fwrite(help.data(), 1, help.size(), stdout);
        return CliResult::Help;
    } catch (const CLI::ParseError& e) {
        error = OneLine(e, args);
        return CliResult::Error;
    }
    return CliResult::Ok;
}

std::string CliHelp(const CLI::App& cli) {
    return cli.help();
}

}  // namespace app
