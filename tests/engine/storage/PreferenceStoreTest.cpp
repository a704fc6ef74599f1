#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Each test gets its own empty folder under the system temp dir.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hexpile-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<fs::path> Listing() const {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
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
    PreferenceStore store(dir / "a" / "b" / "prefs.json");
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(dir / "a" / "b" / "prefs.json").GetInt("k"), 1);
}

TEST_F(PreferenceStoreTest, MemoryOnlyStoreSavesNothingAndSucceeds) {
    PreferenceStore store;
    store.SetInt("k", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(Listing().empty());
}

// A damaged file is moved aside byte for byte, never overwritten, and the store starts empty.
TEST_F(PreferenceStoreTest, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated JSON", "{\"GameData\": \"{\\\"TotalCoins\\\": 1"},
        {"empty file", ""},
        {"binary junk", std::string("\x00\xff\x13garbage", 10)},
        {"top level array", "[1, 2, 3]"},
        {"bool member", "{\"isVibrate\": true}"},
        {"nested object", "{\"a\": {\"b\": 1}}"},
        {"null member", "{\"a\": null}"},
        {"int too large", "{\"a\": 99999999999}"},
        {"int too small", "{\"a\": -99999999999}"},
        {"float overflow", "{\"a\": 1e999}"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(file, bytes);

        engine::Log::ClearLines();
        PreferenceStore store(file);
        EXPECT_EQ(store.size(), 0u);
        ASSERT_FALSE(store.quarantinedPath().empty());
        EXPECT_EQ(store.quarantinedPath().parent_path(), dir);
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

TEST_F(PreferenceStoreTest, TwoDamagedFilesInOneSecondKeepTwoCopies) {
    WriteFile(file, "first{");
    PreferenceStore a(file);
    WriteFile(file, "second{");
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
        store.SetFaultHookForTesting([failing](Step s) { return s == failing; });
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.dirty());
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_EQ(Listing(), std::vector<fs::path>{"prefs.json"});
        EXPECT_EQ(PreferenceStore(file).GetString("GameData"), "old");

        store.SetFaultHookForTesting(nullptr);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(file).GetString("GameData"), "new");
        EXPECT_EQ(PreferenceStore(file).GetInt("extra"), 5);
    }
}

TEST_F(PreferenceStoreTest, FolderSyncFailureStillCountsAsSaved) {
    PreferenceStore store(file);
    store.SetInt("k", 9);
    store.SetFaultHookForTesting(
        [](PreferenceStore::SaveStep s) { return s == PreferenceStore::SaveStep::SyncDir; });
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("k"), 9);
}

TEST_F(PreferenceStoreTest, PlayerPrefsForwardsToTheInstalledStore) {
    PreferenceStore store(file);
    engine::PlayerPrefs::Use(&store);
    engine::PlayerPrefs::SetInt("MovementTutorialDone", 1);
    engine::PlayerPrefs::SetString("sounds_settings_key", "True");
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MovementTutorialDone"));

    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("MovementTutorialDone"), 1);
    EXPECT_EQ(reopened.GetString("sounds_settings_key"), "True");
}

}  // namespace
