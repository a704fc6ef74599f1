// Every verb's command line through the real binary: --help answers on stdout with exit 0, and a
// bad argument is exactly one line on stderr with exit 2, nothing on stdout.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "TestTemp.h"

namespace {

// Each test walks a table of argument strings, runs every one as a child process through the
// shell, and compares the exit code and the two output streams gathered here. Standard output
// comes back through a pipe and standard error through a scratch file, so the two never mix. The
// runs go one after another because they reuse the same scratch file name within this process.
struct CliRun {
    int status = -1;
    std::string out, err;
};

CliRun Hexpile(const std::string& args) {
    const auto errFile = TestTempPath("cli-err.txt");
    // popen hands back only standard output, hence the redirect. The shell splits the arguments,
    // so "play --level 2" arrives as three words, and a shell metacharacter in a table row would
    // be interpreted rather than passed on.
    const std::string cmd = std::string(HEXPILE_BINARY) + " " + args + " 2>" + errFile.string();
    CliRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    // The status stays -1 here, which matches neither expected exit code, so a failed launch fails
    // the test.
    if (!p) return r;
    char buf[4096];
    // Reads to end of file before pclose, so a child with much to print is not cut off. The count
    // n matters because the buffer has no terminator.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = ::pclose(p);
    // pclose gives a wait status, not the exit code itself. Anything but a normal exit becomes -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose has waited for the child, when its error text is complete.
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    r.err = text.str();
    std::filesystem::remove(errFile);
    return r;
}

TEST(CommandLine, EveryVerbAnswersHelpOnStdout) {
    struct Case {
        const char* args;
        const char* usage;  // the help's usage line names the verb
    } cases[] = {
        {"--help", "usage: hexpile"},
        {"help", "usage: hexpile"},
        {"play --help", "Usage: hexpile play"},
        {"--level 2 --help", "Usage: hexpile play"},  // options without a verb are play's
        {"sim --help", "Usage: hexpile sim"},
        {"shot -h", "Usage: hexpile shot"},
        {"levels --help", "Usage: hexpile levels"},
        {"shapes --help", "Usage: hexpile shapes"},
        {"bot --help", "Usage: hexpile bot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = Hexpile(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(c.usage), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST(CommandLine, ABadArgumentIsOneLineOnStderrAndExitTwo) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"play --bogus", "hexpile play: unknown option '--bogus'"},
        {"--bogus", "hexpile play: unknown option '--bogus'"},
        // The browser turns ?bogus-option=1 into these two: the option is what is wrong.
        {"play --bogus-option 1", "hexpile play: unknown option '--bogus-option'"},
        {"play stray --bogus", "hexpile play: unknown option '--bogus'"},
        {"play --level", "hexpile play: option --level needs a value"},
        {"play --fullscreen=yes", "hexpile play: option --fullscreen takes no value"},
        {"play stray", "hexpile play: unexpected argument 'stray'"},
        {"play --bogus-option 1",
         "hexpile play: unknown option '--bogus-option'"},  // the browser's ?bogus-option=1
        {"play --level 2 stray --verbose extra", "hexpile play: unexpected argument 'stray'"},
        {"play --seed 4294967296", "hexpile play: --seed wants a whole number from 0 to 4294967295"},
        {"play --offline --network flaky", "hexpile play: --offline contradicts --network flaky"},
        {"play --board /nonexistent/board.json", "hexpile play: --board: "},
        {"shot --bogus", "hexpile shot: unknown option '--bogus'"},
        {"shot --scene RenderTest --out", "hexpile shot: option --out needs a value"},
        {"sim --bogus", "hexpile sim: unknown option '--bogus'"},
        {"sim --fps 9", "hexpile sim: --fps wants a whole number from 10 to 1000, not '9'"},
        {"sim --scene NoSuchScene", "hexpile sim: --scene: unknown scene 'NoSuchScene'"},
        {"levels --bogus", "hexpile levels: unknown option '--bogus'"},
        {"shapes extra", "hexpile shapes: unexpected argument 'extra'"},
        {"bot --bogus", "hexpile bot: "},
        {"nosuchverb", "hexpile: unknown verb 'nosuchverb'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = Hexpile(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "hexpile bot: " accepts any wording after it.
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
        // The first newline must be the last character: "abc\n" gives 3 == 3, while "a\nb\n" gives
        // 1 against 3. Empty text would also pass, as both sides wrap to npos, so the prefix test
        // is what rules it out.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

}  // namespace
