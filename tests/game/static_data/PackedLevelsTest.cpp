#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "game/static_data/BoardShapes.h"
#include "game/static_data/Levels.h"
#include "game/static_data/PackedLevels.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const Levels& Shipped() {
    static const Levels levels = [] {
        Levels l;
        std::string error;
        EXPECT_TRUE(Levels::LoadFile(HEXPILE_SOURCE_DIR "/src/content/levels.json", l, &error)) << error;
        return l;
    }();
    return levels;
}

// The first `n` shipped levels: a small catalogue to damage.
Levels Small(int n) {
    Levels l;
    l.ScoreToSelect = Shipped().ScoreToSelect;
    l.LD.assign(Shipped().LD.begin(), Shipped().LD.begin() + n);
    return l;
}

struct TempDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("hexpile-packed-" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
        return path / name;
    }
};

}  // namespace

// The game reads levels.bin; every record of it is checked here, against the JSON catalogue the
// generator test holds to the generator. A changed catalogue fails until both files are
// regenerated: `hexpile levels --generate src/content/levels.json` then
// `hexpile levels --pack src/content/levels.bin`.
TEST(PackedLevels, TheShippedPackedFileHoldsTheShippedCatalogue) {
    const std::string bytes = ReadFile(HEXPILE_SOURCE_DIR "/src/content/levels.bin");
    EXPECT_TRUE(bytes == PackedLevels::Pack(Shipped()))
        << "src/content/levels.bin is stale: hexpile levels --pack src/content/levels.bin";
    Levels all;
    std::string error;
    ASSERT_TRUE(PackedLevels::ReadAll(bytes, all, &error)) << error;
    EXPECT_EQ(all.ScoreToSelect, Shipped().ScoreToSelect);
    ASSERT_EQ(all.LD.size(), Shipped().LD.size());
    EXPECT_TRUE(all.LD == Shipped().LD);
    EXPECT_LT(bytes.size(), ReadFile(HEXPILE_SOURCE_DIR "/src/content/levels.json").size() / 2);
}

// Opened per level, the catalogue plays exactly what the whole one plays, past its end too, and a
// level record from the command line replaces one level of a copy only.
TEST(PackedLevels, ReadPerLevelItPlaysWhatTheWholeCataloguePlays) {
    Levels packed;
    std::string error;
    ASSERT_TRUE(Levels::OpenPacked(HEXPILE_SOURCE_DIR "/src/content/levels.bin", packed, &error)) << error;
    EXPECT_TRUE(packed.LD.empty());
    EXPECT_EQ(packed.Count(), Shipped().Count());
    EXPECT_EQ(packed.ScoreToSelect, Shipped().ScoreToSelect);
    for (int player : {-3, 0, 1, 14, 15, 41, 5000, 9999, 10000, 10001, 123456})
        EXPECT_EQ(packed.LevelFor(player), Shipped().LevelFor(player)) << "player level " << player;

    LevelData record = Shipped().LD[3];
    record.ScoreToWin = 999;
    Levels copy = packed;
    copy.Replace(7, record);
    EXPECT_EQ(copy.LevelFor(7).ScoreToWin, 999);
    EXPECT_EQ(packed.LevelFor(7), Shipped().LD[7]);
    EXPECT_EQ(copy.LevelFor(8), Shipped().LD[8]);
}

// Damage anywhere is caught: in the header or table at open (one line naming the file), in a
// record when that record is read. A damaged record in a running game is logged and level 0
// stands in for it.
TEST(PackedLevels, DamageIsCaughtWhereItIs) {
    TempDir dir;
    const std::string good = PackedLevels::Pack(Small(20));
    struct Case {
        const char* what;
        std::size_t at;  // the byte changed
        const char* reason;
    } cases[] = {
        {"magic", 0, "is not a packed level catalogue"},
        {"version", 8, "has version"},
        {"a winning score", 20, "header check"},
        {"the record table", 20 + 9 * 4 + 4 + 3, "record table check"},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        bad[c.at] ^= 0x01;
        std::string error;
        EXPECT_FALSE(PackedLevels::Open(dir.Write("bad.bin", bad), &error)) << c.what;
        EXPECT_NE(error.find("bad.bin"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(PackedLevels::Open(dir.Write("short.bin", good.substr(0, good.size() - 1)), &error));
    EXPECT_NE(error.find("size does not match"), std::string::npos) << error;
    EXPECT_FALSE(PackedLevels::Open(dir.Write("empty.bin", ""), &error));
    EXPECT_NE(error.find("not a packed level catalogue"), std::string::npos) << error;
    EXPECT_FALSE(PackedLevels::Open(dir.path / "absent.bin", &error));
    EXPECT_NE(error.find("is missing"), std::string::npos) << error;
    EXPECT_FALSE(PackedLevels::Open(dir.path, &error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
    EXPECT_FALSE(PackedLevels::Open("/dev/zero", &error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;

    // The last byte of the last record (its check): the file opens, that level does not read.
    std::string lastBad = good;
    lastBad.back() ^= 0x40;
    auto packed = PackedLevels::Open(dir.Write("last.bin", lastBad), &error);
    ASSERT_TRUE(packed) << error;
    LevelData l;
    EXPECT_TRUE(packed->Read(18, l, &error)) << error;
    EXPECT_FALSE(packed->Read(19, l, &error));
    EXPECT_NE(error.find("level 19: the record check does not match"), std::string::npos) << error;
    EXPECT_FALSE(packed->Read(20, l, &error));
    EXPECT_NE(error.find("outside the catalogue"), std::string::npos) << error;
    engine::Log::ClearLines();
    EXPECT_EQ(packed->Record(19), Small(20).LD[0]);
    EXPECT_EQ(packed->Record(18), Small(20).LD[18]);
    bool logged = false;
    for (const std::string& line : engine::Log::Lines())
        logged = logged || line.find("level 19: the record check does not match") != std::string::npos;
    EXPECT_TRUE(logged);

    // A record whose check matches but whose cells break the rules (a cell its shape switches
    // off) is refused as the JSON loader refuses it; so is record 0 at open.
    Levels wrong = Small(3);
    wrong.LD[0].GridNumbersForStacks = {
        GridDisablers()[static_cast<std::size_t>(wrong.LD[0].WhichGrid)].GridsToDisable[0]};
    EXPECT_FALSE(PackedLevels::Open(dir.Write("rules.bin", PackedLevels::Pack(wrong)), &error));
    EXPECT_NE(error.find("switched off by shape"), std::string::npos) << error;
    Levels all;
    EXPECT_FALSE(PackedLevels::ReadAll(PackedLevels::Pack(wrong), all, &error));
    EXPECT_NE(error.find("level 0: cell"), std::string::npos) << error;
}
