// Runs the built `hexpile` binary the way QA and CI do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "TestTemp.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

// The outcome of one run of the binary; code stays -1 if the child did not exit normally, for
// example when a signal ended it.
struct Result {
    int code = -1;
    std::string out, err;
};

// Returns the whole file byte for byte; a file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SimCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Naming the directory after the running test keeps the tests of this fixture out of each
        // other's files. It is emptied first in case an interrupted run left something behind.
        dir = TestTempPath("simcmd-" +
                           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Goes through the shell with both output streams sent to files, then copies them into the
    // Result, so a later Run in the same test may overwrite the files. The args are inserted
    // unquoted so that they can hold several options; callers put quotes around their own paths.
    Result Run(const std::string& args) {
        const std::string cmd = std::string("'") + HEXPILE_BINARY + "' sim " + args + " >'" +
                                (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() + "'";
        int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(dir / "stdout");
        r.err = Slurp(dir / "stderr");
        return r;
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the path is handed to a child process.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    // One line on stderr, starting with the verb.
    static void ExpectOneLineError(const Result& r, const std::string& mentions) {
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_THAT(r.err, ::testing::StartsWith("hexpile sim: "));
        EXPECT_THAT(r.err, HasSubstr(mentions));
        // Guards the next check: for an empty string size() - 1 wraps round to npos, which is also
        // what find returns, so the comparison would hold.
        ASSERT_FALSE(r.err.empty());
        // The first newline must be the last character, which means exactly one finished line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }

    fs::path dir;
};

TEST_F(SimCommandTest, EmptySceneDumpHasEveryField) {
    const std::string dump = (dir / "out.json").string();
    Result r = Run("--scene Empty --frames 10 --seed 42 --dump '" + dump + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    json d = json::parse(Slurp(dump));
    EXPECT_EQ(d["frame"], 10);
    // No --fps is given, so this also pins the default of 60: ten frames make about 0.1667
    // seconds.
    EXPECT_NEAR(d["time"].get<double>(), 10.0 / 60.0, 1e-5);
    EXPECT_NEAR(d["unscaledTime"].get<double>(), 10.0 / 60.0, 1e-5);
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(d["scene"], "Empty");
    EXPECT_EQ(d["seed"], 42);
    EXPECT_EQ(d["screen"]["width"], 1080);
    EXPECT_EQ(d["screen"]["height"], 1920);
    EXPECT_TRUE(d["log"].is_array());
    ASSERT_EQ(d["objects"].size(), 1u);
    const json& cam = d["objects"][0];
    EXPECT_TRUE(cam["id"].is_number_integer());
    EXPECT_EQ(cam["name"], "Main Camera");
    EXPECT_EQ(cam["path"], "Main Camera");
    EXPECT_EQ(cam["active"], true);
    EXPECT_EQ(cam["activeSelf"], true);
    EXPECT_EQ(cam["layer"], 0);
    EXPECT_EQ(cam["position"], json::array({0.0, 0.0, -10.0}));
    EXPECT_EQ(cam["screen"], json::array({540.0, 960.0}));  // on its own axis: the screen centre
    EXPECT_EQ(cam["children"], json::array());
    EXPECT_EQ(cam["components"], json::array({"Camera"}));
    // Keys that do not apply to an object are left out, not written as null.
    EXPECT_FALSE(cam.contains("color"));
    EXPECT_FALSE(cam.contains("text"));
}

TEST_F(SimCommandTest, ScriptRunsToItsLastFrameWithDumpsOnTheWay) {
    const std::string mid = (dir / "mid.json").string();
    const std::string end = (dir / "end.json").string();
    std::string script =
        Write("s.jsonl",
              "{\"frame\": 3, \"dump\": \"" + mid +
                  "\"}\n"
                  "{\"frame\": 5, \"drag\": {\"from\": [100, 100], \"to\": [200, 300], \"frames\": 4}}\n");
    // Without --frames the script sets the length of the run. The dump in frame 3 is taken on the
    // way and does not stop it.
    Result r = Run("--fps 30 --script '" + script + "' --dump '" + end + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(json::parse(Slurp(mid))["frame"], 3);
    json d = json::parse(Slurp(end));
    EXPECT_EQ(d["frame"], 9);  // the drag's release is in frame 5 + 4
    EXPECT_NEAR(d["time"].get<double>(), 9.0 / 30.0, 1e-5);
}

TEST_F(SimCommandTest, MalformedScriptNamesTheLine) {
    std::string script = Write("bad.jsonl",
                               "{\"frame\": 1, \"down\": [1, 1]}\n"
                               "# fine\n"
                               "{\"frame\": 2, \"down\": [1, 1]\n");
    ExpectOneLineError(Run("--script '" + script + "'"), "bad.jsonl:3: ");
}

TEST_F(SimCommandTest, UnresolvedTargetNamesTheLine) {
    // This line is valid JSON; the error comes from looking up the path, and still carries the
    // script's line number.
    std::string script = Write("t.jsonl", "{\"frame\": 2, \"click\": {\"path\": \"Nowhere/Button\"}}\n");
    ExpectOneLineError(Run("--script '" + script + "'"), "t.jsonl:1: no object 'Nowhere/Button'");
}

TEST_F(SimCommandTest, ScriptBeyondFramesIsRefused) {
    std::string script =
        Write("long.jsonl", "{\"frame\": 1, \"down\": [1, 1]}\n{\"frame\": 8, \"click\": [1, 1]}\n");
    ExpectOneLineError(Run("--frames 8 --script '" + script + "'"),
                       "long.jsonl:2: frame 9 is beyond --frames 8");
}

// Covers a value that is not a number, an unknown scene, a malformed size, a missing file and an
// unknown option; all must end in the same one-line form.
TEST_F(SimCommandTest, BadArgumentsExitTwoWithOneLine) {
    ExpectOneLineError(Run("--fps abc"), "--fps");
    ExpectOneLineError(Run("--scene NoSuchScene"), "NoSuchScene");
    ExpectOneLineError(Run("--screen 10by20"), "--screen");
    ExpectOneLineError(Run("--script '" + (dir / "missing.jsonl").string() + "'"), "missing.jsonl");
    ExpectOneLineError(Run("--frobnicate"), "--frobnicate");
}

// Input files that are not small regular files are refused at once (exit 2, one line), never
// run as an empty script, read forever or read into memory whole.
TEST_F(SimCommandTest, InputThatIsNotARegularFileIsRefused) {
    fs::create_directories(dir / "scripts");
    ExpectOneLineError(Run("--scene Empty --script '" + (dir / "scripts").string() + "'"), "is a directory");
    ExpectOneLineError(Run("--scene Empty --script /dev/zero"), "is not a regular file");
    ExpectOneLineError(Run("--scene Showcase --board /dev/zero"), "is not a regular file");
    const std::string board = Write("big.json", "");
    // Stretches the empty file to 3 GiB (3 * 2^30 bytes) without writing any data. The ull suffix
    // matters, since the shift would overflow a 32-bit int.
    fs::resize_file(board, 3ull << 30);
    ExpectOneLineError(Run("--scene Showcase --board '" + board + "'"), "is larger than");
    // This file is small and regular, so it gets as far as the JSON parser, where 1e400 exceeds
    // the largest double, about 1.8e308.
    ExpectOneLineError(
        Run("--scene Showcase --board '" + Write("b.json", R"({"cells":{"0":[1e400]}})") + "'"),
        "number overflow");
}

TEST_F(SimCommandTest, UnwritableDumpIsARunTimeFailure) {
    // The parent directories do not exist. The arguments themselves are well formed, hence exit
    // code 1 and not 2.
    Result r = Run("--frames 1 --dump '" + (dir / "no" / "such" / "dir" / "d.json").string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("cannot write dump"));
}

TEST_F(SimCommandTest, HelpListsTheOptions) {
    // Help that was asked for is a success: exit code 0, with the text on stdout and not on
    // stderr.
    Result r = Run("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* opt : {"--scene", "--level", "--seed", "--data-dir", "--fps", "--frames", "--screen",
                            "--script", "--dump"})
        EXPECT_THAT(r.out, HasSubstr(opt));
}

}  // namespace
