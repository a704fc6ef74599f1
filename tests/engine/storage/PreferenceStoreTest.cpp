#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

// Binary mode and the stream buffer return the bytes unchanged, NULs included. A file that cannot
// be opened gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces earlier content. The stream closes on return, so a store opened next sees all the
// bytes.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Each test gets its own empty folder under the system temp dir.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep parallel runs and different tests out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("hexpile-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only the path is set; the file does not exist yet, so a store opened on it starts empty.
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<fs::path> Listing() const {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        // Directory iteration has no fixed order, so the names are sorted before being compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir, file;
};

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndReopen) {
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.size(), 0u);
        store.SetInt("max", INT_MAX);
        store.SetInt("min", INT_MIN);
        store.SetFloat("volume", 0.1f);
        // A whole float has to stay a float in the file: written as a plain 10 it would load as an
        // int, and GetFloat would then give its fallback.
        store.SetFloat("whole", 10.0f);
        store.SetString("GameData", "{\"TotalCoins\":10.0,\"note\":\"\\\"quoted\\\" ünïcode\"}");
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
    }
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("max"), INT_MAX);
    EXPECT_EQ(again.GetInt("min"), INT_MIN);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetFloat("whole"), 10.0f);
    EXPECT_EQ(again.GetString("GameData"), "{\"TotalCoins\":10.0,\"note\":\"\\\"quoted\\\" ünïcode\"}");
    // An empty string is a stored value, not an absent key, so the fallback "x" must not be
    // returned.
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_EQ(again.GetString("empty", "x"), "");
    EXPECT_TRUE(again.quarantinedPath().empty());
    // The document stays readable by people: floats in their short form.
    EXPECT_NE(ReadFile(file).find("\"volume\": 0.1"), std::string::npos);
}

TEST_F(PreferenceStoreTest, ReadsOfAbsentKeysOrOtherTypesGiveTheFallback) {
    PreferenceStore store(file);
    store.SetInt("i", 3);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "7");
    // Types are not converted on reading: the float 2.5 and the string "7" both give the int
    // fallback, just as the absent key does.
    EXPECT_EQ(store.GetInt("nope", -1), -1);
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "fb"), "fb");
    store.DeleteKey("i");
    EXPECT_FALSE(store.HasKey("i"));
    store.DeleteAll();
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreRefusedSoTheFileStaysReadable) {
    PreferenceStore store(file);
    store.SetFloat("v", 0.5f);
    // JSON has no form for NaN or infinity. A refused write changes nothing, so "v" keeps its 0.5
    // and "w" never comes into being.
    store.SetFloat("v", NAN);
    store.SetFloat("w", INFINITY);
    EXPECT_EQ(store.GetFloat("v"), 0.5f);
    EXPECT_FALSE(store.HasKey("w"));
    ASSERT_TRUE(store.Save());
    PreferenceStore again(file);
    EXPECT_TRUE(again.quarantinedPath().empty());
    EXPECT_EQ(again.GetFloat("v"), 0.5f);
}

TEST_F(PreferenceStoreTest, MissingFolderIsCreatedBySave) {
    // Neither "a" nor "b" exists yet, so Save has to create both levels.
    PreferenceStore store(dir / "a" / "b" / "prefs.json");
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(dir / "a" / "b" / "prefs.json").GetInt("k"), 1);
}

TEST_F(PreferenceStoreTest, MemoryOnlyStoreSavesNothingAndSucceeds) {
    // Without a path there is nowhere to write, yet Save still reports success and clears the
    // dirty flag.
    PreferenceStore store;
    store.SetInt("k", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(Listing().empty());
}

// A damaged file is moved aside byte for byte, never overwritten, and the store starts empty.
TEST_F(PreferenceStoreTest, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
    // Strings with a NUL inside carry an explicit length, or they would be cut there: 8 bytes of
    // JSON, the NUL and 8 bytes of junk make 17. The array is valid JSON, but its top level is not
    // an object of keys.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated JSON", "{\"GameData\": \"{\\\"TotalCoins\\\": 1"},
        {"empty file", ""},
        {"binary junk", std::string("\x00\xff\x13garbage", 10)},
        {"top level array", "[1, 2, 3]"},
        // The JSON reader stops at a NUL as if the text ended there: the whole file must parse.
        {"NUL then junk", std::string("{\"a\": 1}\0not json", 17)},
        {"number beyond double", "{\"a\": 1e999}"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(file, bytes);

        // Emptying the log first ensures that the last line checked below was written for this
        // case.
        engine::Log::ClearLines();
        PreferenceStore store(file);
        EXPECT_EQ(store.size(), 0u);
        ASSERT_FALSE(store.quarantinedPath().empty());
        EXPECT_EQ(store.quarantinedPath().parent_path(), dir);
        // rfind with position 0 can only match at the start, so this is a prefix test; the rest of
        // the name varies.
        EXPECT_EQ(store.quarantinedPath().filename().string().rfind("prefs.json.corrupt-", 0), 0u);
        EXPECT_EQ(ReadFile(store.quarantinedPath()), bytes);
        EXPECT_FALSE(fs::exists(file));
        ASSERT_FALSE(engine::Log::Lines().empty());
        EXPECT_NE(engine::Log::Lines().back().find("kept it as " + store.quarantinedPath().string()),
                  std::string::npos);

        // Saving afterwards writes a fresh file and leaves the kept copy alone.
        store.SetInt("k", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(file).GetInt("k"), 2);
        EXPECT_EQ(ReadFile(store.quarantinedPath()), bytes);
    }
}

// One value the store cannot hold costs only that value: every other key loads, the value's text
// is kept under "<key>.corrupt-<time>", and the next save keeps both.
TEST_F(PreferenceStoreTest, OneDamagedValueIsKeptAsideAndTheRestLoads) {
    // These values are all valid JSON, so the document parses and only the one key is refused.
    // 3000000000 is above INT_MAX (2147483647), and 1e39 fits a double but exceeds the largest
    // float, about 3.4e38. Compare 1e999 in the test above, which costs the whole file.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"bool", "true"},
        {"null", "null"},
        {"nested object", "{\"b\":1}"},
        {"array", "[1,2]"},
        {"int too large", "3000000000"},
        {"int too small", "-99999999999"},
        {"float overflow", "1e39"},
        {"uint64 max", "18446744073709551615"},
    };
    const std::string gameData = "{\"PlayerLevel\":57,\"TotalCoins\":500.0}";
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        nlohmann::json doc = {{"GameData", gameData}, {"MovementTutorialDone", 1}, {"volume", 0.5}};
        std::string text = doc.dump();
        // The dumped text ends in a closing brace, so inserting one character before the end adds
        // a last member, as in {...,"bad":true}. Splicing raw text keeps the value exactly as
        // listed.
        text.insert(text.size() - 1, ",\"bad\":" + value);
        WriteFile(file, text);

        PreferenceStore store(file);
        EXPECT_TRUE(store.quarantinedPath().empty());
        EXPECT_FALSE(store.readOnly());
        EXPECT_EQ(store.GetString("GameData"), gameData);
        EXPECT_EQ(store.GetInt("MovementTutorialDone"), 1);
        EXPECT_EQ(store.GetFloat("volume"), 0.5f);
        EXPECT_FALSE(store.HasKey("bad"));
        ASSERT_EQ(store.keptAside().size(), 1u);
        const std::string aside = store.keptAside()[0];
        EXPECT_EQ(aside.rfind("bad.corrupt-", 0), 0u);
        // Both sides are parsed before comparing, so spacing or number formatting in the kept text
        // does not matter.
        EXPECT_EQ(nlohmann::json::parse(store.GetString(aside)), nlohmann::json::parse(value));
        // Nothing is written until a save; the file is still the player's.
        EXPECT_EQ(ReadFile(file), text);

        store.SetInt("k", 2);
        ASSERT_TRUE(store.Save());
        PreferenceStore again(file);
        EXPECT_EQ(again.GetString("GameData"), gameData);
        EXPECT_EQ(again.GetString(aside), store.GetString(aside));
        // The kept text is now an ordinary string under its own key, so the second load finds
        // nothing damaged and does not set it aside again.
        EXPECT_TRUE(again.keptAside().empty());
    }
}

// A file that is there but cannot be read is not renamed, not parsed and never saved over.
TEST_F(PreferenceStoreTest, AFileThatCannotBeReadStaysInPlaceAndIsNotSavedOver) {
    for (const char* kind : {"directory", "fifo"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (std::string(kind) == "directory")
            fs::create_directories(file);
        else
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        engine::Log::ClearLines();
        PreferenceStore store(file);  // must not block on the FIFO
        EXPECT_TRUE(store.readOnly());
        EXPECT_TRUE(store.quarantinedPath().empty());
        // The unchanged name shows that nothing was renamed, and the single entry that no
        // temporary or copy was made.
        EXPECT_EQ(Listing(), std::vector<fs::path>{"prefs.json"});
        store.SetInt("k", 1);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(Listing(), std::vector<fs::path>{"prefs.json"});
        // Covers the opening of the store and both failed saves: the player is told once, not at
        // each attempt.
        int said = 0;
        for (const auto& line : engine::Log::Lines())
            if (line.find("playing without saving") != std::string::npos) ++said;
        EXPECT_EQ(said, 1);
    }
}

// The second game on a data folder reads it but never writes it; once the first is gone, the
// folder is free again.
TEST_F(PreferenceStoreTest, ASecondStoreOnALockedFolderNeverWrites) {
    {
        PreferenceStore seed(file);
        seed.SetInt("level", 57);
        ASSERT_TRUE(seed.Save());
    }
    const std::string before = ReadFile(file);
    {
        // The first store holds the folder lock until the end of this block. The second one is
        // refused even though it lives in the same process, which is why the reported pid is this
        // test's own.
        PreferenceStore first(file, /*lockFolder=*/true);
        EXPECT_FALSE(first.readOnly());
        PreferenceStore second(file, /*lockFolder=*/true);
        EXPECT_TRUE(second.readOnly());
        EXPECT_NE(second.readOnlyReason().find("in use by another running copy"), std::string::npos);
        EXPECT_NE(second.readOnlyReason().find("pid " + std::to_string(::getpid())), std::string::npos);
        EXPECT_EQ(second.GetInt("level"), 57);
        // The change stays in the second store's memory; Save refuses, and the file keeps its
        // bytes.
        second.SetInt("level", 0);
        EXPECT_FALSE(second.Save());
        EXPECT_EQ(ReadFile(file), before);
        first.SetInt("level", 58);
        EXPECT_TRUE(first.Save());
    }
    // The lock went away with the first store, so this one gets the folder and sees the 58 that
    // was saved under the lock.
    PreferenceStore later(file, /*lockFolder=*/true);
    EXPECT_FALSE(later.readOnly());
    EXPECT_EQ(later.GetInt("level"), 58);
}

// A save killed half-way leaves its temporary file; the next game to take the folder clears it.
TEST_F(PreferenceStoreTest, TheFoldersOwnerClearsTemporaryFilesOfKilledSaves) {
    WriteFile(dir / "prefs.json.tmp-999999-3", "{\"half");
    WriteFile(dir / "other.tmp-1", "not ours");
    { PreferenceStore unlocked(file); }
    // A store without the lock cannot claim the folder, so it leaves the temporary file alone.
    // Only the owner clears it, and only names that begin with its own file's name.
    EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp-999999-3"));
    PreferenceStore owner(file, /*lockFolder=*/true);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp-999999-3"));
    EXPECT_TRUE(fs::exists(dir / "other.tmp-1"));
}

// Two processes saving one file at once (no lock: the store alone) never fail a save and a
// reader never sees a partial or empty document: each save has its own temporary file.
TEST_F(PreferenceStoreTest, ConcurrentSaversNeverShareATemporaryFile) {
    constexpr int kSaves = 300;
    std::vector<pid_t> kids;
    for (int w = 0; w < 2; ++w) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit and so never reaches TearDown, which would delete the
        // folder under the other writer. Failed saves are reported through the exit code.
        if (pid == 0) {
            engine::Log::SetTerminal(false);
            PreferenceStore store(file);
            store.SetDurable(false);
            int failed = 0;
            for (int i = 0; i < kSaves; ++i) {
                store.SetInt("writer" + std::to_string(w), i + 1);
                if (!store.Save()) ++failed;
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
        kids.push_back(pid);
    }
    int bad = 0, reads = 0, failedWriters = 0;
    // Polls with WNOHANG so that the reads below overlap with the writers instead of starting
    // after them. A finished child's pid becomes -1, which the k > 0 test skips from then on.
    for (std::size_t running = kids.size(); running > 0;) {
        for (pid_t& k : kids) {
            int status = 0;
            if (k > 0 && ::waitpid(k, &status, WNOHANG) == k) {
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWriters;
                k = -1;
                --running;
            }
        }
        // Until the first save has put the file in place there is nothing to read.
        if (!fs::exists(file)) continue;
        ++reads;
        // With exceptions turned off, parse returns a discarded value for a partial or empty
        // document, which is counted here.
        if (nlohmann::json::parse(ReadFile(file), nullptr, false).is_discarded()) ++bad;
    }
    EXPECT_EQ(failedWriters, 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    for (const auto& name : Listing()) EXPECT_EQ(name.string().find(".tmp"), std::string::npos) << name;
}

TEST_F(PreferenceStoreTest, TwoDamagedFilesInOneSecondKeepTwoCopies) {
    WriteFile(file, "first{");
    PreferenceStore a(file);
    WriteFile(file, "second{");
    // This usually falls in the same second as the first quarantine, so a name built from the time
    // alone would collide and could replace the first copy.
    PreferenceStore b(file);
    ASSERT_FALSE(a.quarantinedPath().empty());
    ASSERT_FALSE(b.quarantinedPath().empty());
    EXPECT_NE(a.quarantinedPath(), b.quarantinedPath());
    EXPECT_EQ(ReadFile(a.quarantinedPath()), "first{");
    EXPECT_EQ(ReadFile(b.quarantinedPath()), "second{");
}

// Whatever step of a save fails, the old file is whole, no temporary is left, and the values
// stay in memory so a later save can still store them.
TEST_F(PreferenceStoreTest, FailedSaveLeavesTheOldFileWhole) {
    using Step = PreferenceStore::SaveStep;
    // SyncDir is left out because a failure there still counts as a saved file; it has its own
    // test below.
    for (Step failing : {Step::OpenTemp, Step::Write, Step::SyncFile, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            PreferenceStore first(file);
            first.SetString("GameData", "old");
            ASSERT_TRUE(first.Save());
        }
        const std::string before = ReadFile(file);

        PreferenceStore store(file);
        store.SetString("GameData", "new");
        store.SetInt("extra", 5);
        // The hook is asked at each step, and returning true makes that step fail.
        store.SetFaultHookForTesting([failing](Step s) { return s == failing; });
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.dirty());
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_EQ(Listing(), std::vector<fs::path>{"prefs.json"});
        // A fresh store reads what is on disk, while the failed one still holds the new values in
        // memory.
        EXPECT_EQ(PreferenceStore(file).GetString("GameData"), "old");

        // With the hook removed, the same store saves again without its values being set anew,
        // which shows that the failure lost none of them.
        store.SetFaultHookForTesting(nullptr);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(file).GetString("GameData"), "new");
        EXPECT_EQ(PreferenceStore(file).GetInt("extra"), 5);
    }
}

// The count a browser mirror of the folder watches: it moves exactly when a file was put in
// place (a save, an unreadable file moved aside), never for a save that left the folder as it was.
TEST_F(PreferenceStoreTest, FilesChangedMovesOnlyWhenAFileWasPutInPlace) {
    using Step = PreferenceStore::SaveStep;
    auto moved = [](auto&& action) {
        const std::uint64_t before = PreferenceStore::filesChanged();
        action();
        return PreferenceStore::filesChanged() - before;
    };
    PreferenceStore store(file);
    store.SetInt("k", 1);
    EXPECT_EQ(moved([&] { ASSERT_TRUE(store.Save()); }), 1u);
    for (Step failing : {Step::OpenTemp, Step::Write, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        store.SetInt("k", 2);
        store.SetFaultHookForTesting([failing](Step s) { return s == failing; });
        EXPECT_EQ(moved([&] { EXPECT_FALSE(store.Save()); }), 0u);
    }
    // The new file is in place even though the folder entry may not have reached the disk.
    store.SetFaultHookForTesting([](Step s) { return s == Step::SyncDir; });
    EXPECT_EQ(moved([&] { store.Save(); }), 1u);
    store.SetFaultHookForTesting(nullptr);

    EXPECT_EQ(moved([] {
                  PreferenceStore memoryOnly;
                  memoryOnly.SetInt("k", 3);
                  memoryOnly.Save();
              }),
              0u);
    EXPECT_EQ(moved([&] { PreferenceStore reread(file); }), 0u);

    WriteFile(file, "{\"k\": 1, truncated");
    EXPECT_EQ(moved([&] { PreferenceStore damaged(file); }), 1u);
}

TEST_F(PreferenceStoreTest, FolderSyncFailureStillCountsAsSaved) {
    PreferenceStore store(file);
    store.SetInt("k", 9);
    store.SetFaultHookForTesting(
        [](PreferenceStore::SaveStep s) { return s == PreferenceStore::SaveStep::SyncDir; });
    // The new value is already in the file under its final name, so Save reports success.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("k"), 9);
}

TEST_F(PreferenceStoreTest, PlayerPrefsForwardsToTheInstalledStore) {
    PreferenceStore store(file);
    engine::PlayerPrefs::Use(&store);
    engine::PlayerPrefs::SetInt("MovementTutorialDone", 1);
    engine::PlayerPrefs::SetString("sounds_settings_key", "True");
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    // Detaches the store before it is destroyed at the end of the test; otherwise the static
    // interface would keep pointing at a dead object.
    engine::PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MovementTutorialDone"));

    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("MovementTutorialDone"), 1);
    EXPECT_EQ(reopened.GetString("sounds_settings_key"), "True");
}

}  // namespace
