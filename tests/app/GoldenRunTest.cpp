// The golden run (docs/sim.md): one scripted whole level, its final state's hash pinned in
// tests/golden/golden.json. The browser build's half is web/golden.mjs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TestTemp.h"
#include "content/FinalState.h"
#include "content/Replay.h"
#include "content/ReplayLink.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the whole file as raw bytes. A file that can't be opened gives an empty string, not an
// error, so a missing golden.json shows up as a JSON parse exception in SetUp.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One finished run of the binary. The code stays -1 when the shell did not exit normally, which no
// expected code here matches.
struct Result {
    int code = -1;
    std::string out, err;
};

class GoldenRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder carries the test's name, so the tests of this fixture don't share files. It
        // is removed first because an interrupted run may have left its replays behind, and
        // Replays() is expected to find exactly one.
        dir_ = TestTempPath("golden-" +
                            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        golden_ = json::parse(Slurp(fs::path(HEXPILE_SOURCE_DIR) / "tests/golden/golden.json"));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the binary through the shell and waits for it. The arguments are pasted into the
    // command line as they are, so callers put their own single quotes around values. OpenAL
    // Soft's null driver lets the run do without a sound device.
    Result Sim(const std::string& args) {
        const std::string cmd = std::string("ALSOFT_DRIVERS=null '") + HEXPILE_BINARY + "' sim " + args +
                                " >'" + (dir_ / "stdout").string() + "' 2>'" + (dir_ / "stderr").string() +
                                "'";
        const int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Both files are overwritten by the next call, so their text is copied into the result
        // here.
        r.out = Slurp(dir_ / "stdout");
        r.err = Slurp(dir_ / "stderr");
        return r;
    }
    // The golden level as the desktop plays it: the dump and the replay it keeps.
    Result PlayGolden() {
        // Each argument from golden.json is quoted on its own and followed by a space, which also
        // separates the last one from --script.
        std::string args;
        for (const json& a : golden_["sim"]) args += "'" + a.get<std::string>() + "' ";
        args += "--script '" + std::string(HEXPILE_SOURCE_DIR) + "/tests/golden/" +
                golden_["script"].get<std::string>() + "' --data-dir '" + (dir_ / "data").string() +
                "' --dump '" + (dir_ / "end.json").string() + "'";
        return Sim(args);
    }
    // Lists what the run kept, in no particular order. With the error_code form, a missing replays
    // folder gives an empty list instead of an exception, and the callers' size check then reports
    // it.
    std::vector<fs::path> Replays() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir_ / "data" / "replays", ec)) out.push_back(e.path());
        return out;
    }
    std::string pinned() const { return golden_["hash"].get<std::string>(); }

    fs::path dir_;
    json golden_;
};

TEST_F(GoldenRunTest, DesktopEndsOnThePinnedHashAndItsReplayAndLinkDoToo) {
    const Result r = PlayGolden();
    ASSERT_EQ(r.code, 0) << r.err;
    const json end = json::parse(Slurp(dir_ / "end.json"));
    ASSERT_TRUE(end.contains("final")) << "the golden level did not end within its frames";
    const json& final = end["final"];
    EXPECT_EQ(final["hash"], pinned())
        << "golden run: desktop final hash " << final["hash"] << ", pinned " << pinned()
        << " (tests/golden/golden.json; docs/sim.md says how to pin anew)";
    EXPECT_EQ(final["result"], golden_["result"]);
    EXPECT_EQ(final["score"], golden_["score"]);
    EXPECT_EQ(final["moves"], golden_["moves"]);

    // The attempt kept its replay, whose recorded end has the same hash; played back from the
    // file and from a link, it ends there again.
    const std::vector<fs::path> replays = Replays();
    ASSERT_EQ(replays.size(), 1u);
    const content::Replay replay = content::LoadReplay(replays[0].string());
    // Computed from the end recorded in the file, without playing anything; the two runs below do
    // the playing.
    EXPECT_EQ(content::FinalStateHash(content::FinalStateOf(replay)), pinned());
    const std::string checked = "the same board, final hash " + pinned() + "\n";
    const Result fromFile = Sim("--replay '" + replays[0].string() + "'");
    EXPECT_EQ(fromFile.code, 0) << fromFile.err;
    EXPECT_NE(fromFile.out.find(checked), std::string::npos) << fromFile.out;
    // The link is made from the file's exact text, so its checksum still fits.
    const std::string link = content::EncodeReplayLink(Slurp(replays[0]));
    const Result fromLink = Sim("--replay-link " + link);
    EXPECT_EQ(fromLink.code, 0) << fromLink.err;
    EXPECT_NE(fromLink.out.find(checked), std::string::npos) << fromLink.out;
}

// A share link that is cut short, tampered with or made by another build is refused by the
// replay's own checks, in one line, and nothing is played.
TEST_F(GoldenRunTest, BadReplayLinksAreRefusedInOneLine) {
    ASSERT_EQ(PlayGolden().code, 0);
    const std::vector<fs::path> replays = Replays();
    ASSERT_EQ(replays.size(), 1u);
    const std::string text = Slurp(replays[0]);
    const std::string link = content::EncodeReplayLink(text);

    std::string edited = text;
    const std::size_t at = edited.find("\"score\":");
    ASSERT_NE(at, std::string::npos);
    // The needle is 8 characters long, so the digit lands right after the colon: a score of 250
    // would become 1250.
    edited.insert(at + 8, "1");  // a higher score than was played, checksum untouched
    content::Replay other = content::ParseReplay(text, "");
    other.build = "0123456789ab";
    // Each value gets past the checks before the one it is meant for. The cut is rounded down to a
    // multiple of 4 characters (a link of 1010 is cut at 504), so whole base64 groups remain and
    // decompression is what fails. The "!" replaces index 10, reported as character 11 because the
    // message counts from 1. The replay with another build is written out anew with a matching
    // checksum, so only its build is refused.
    const struct {
        const char* name;
        std::string value;
        std::string says;
    } cases[] = {
        {"cut short", link.substr(0, link.size() / 2 / 4 * 4),
         "--replay-link: damaged replay link: the compressed data is cut short"},
        {"not base64url", link.substr(0, 10) + "!" + link.substr(11),
         "--replay-link: damaged replay link: character 11 is not one of base64url's ('!')"},
        {"edited", content::EncodeReplayLink(edited),
         "--replay-link: damaged replay: its contents do not match its checksum (changed or cut short)"},
        {"another build", content::EncodeReplayLink(content::ReplayToJson(other)),
         "--replay-link: this replay was recorded by another build of the game (0123456789ab; this is " +
             content::BuildId() + "), so it cannot be replayed here"},
    };
    for (const auto& c : cases) {
        const Result r =
            Sim("--replay-link '" + c.value + "' --dump '" + (dir_ / "never.json").string() + "'");
        EXPECT_EQ(r.code, 2) << c.name;
        // Comparing the whole of stderr also proves that there is just one line.
        EXPECT_EQ(r.err, "hexpile sim: " + c.says + "\n") << c.name;
        EXPECT_FALSE(fs::exists(dir_ / "never.json")) << c.name;
    }
}

}  // namespace
