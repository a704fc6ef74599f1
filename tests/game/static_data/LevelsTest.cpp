/*
 * Pins down the level catalogue from three sides: what the generator builds, how a player's level
 * is mapped to an entry, and what the JSON loader accepts. Random draws are passed in as
 * functions, so generator tests can run on a seeded stream or on either extreme of each range.
 * Index bands tie the tests together: 0 to 14 come from a fixed table, and the rules for stacks,
 * permanent locks and scores change again at 15, 31 and 41. The storage tests write a generated
 * catalogue as text, then check that it reads back equal or, once damaged, is refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/math/Random.h"
#include "game/static_data/BoardShapes.h"
#include "game/static_data/Levels.h"

namespace {

// Draw policies for the two random streams: seeded, and the two extremes a broken range
// mapping could produce.
Levels::IntDraw Seeded(engine::Random& r) {
    // Holds the generator by reference, so it must outlive the returned function. Each draw
    // advances the caller's generator, and a second generation continues the stream instead of
    // repeating it.
    return [&r](int a, int b) { return r.Range(a, b); };
}
// Both extremes treat b as exclusive: for (0, 5) they return 0 and 4. An empty range such as (3,
// 3) gives a from either one.
const Levels::IntDraw kLowest = [](int a, int) { return a; };
const Levels::IntDraw kHighest = [](int a, int b) { return b > a ? b - 1 : a; };

// Fills the score list before generation, since winning scores are drawn from it. LD starts empty,
// so its size later counts just what GenerateLevels appended.
Levels Fresh() {
    Levels l;
    l.ScoreToSelect = Levels::DefaultScoreToSelect();
    return l;
}

// Binary mode keeps line endings as stored, which the byte-for-byte comparison needs. A file that
// cannot be opened yields an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// In each row toLock is rewarded followed by locked, two cells each, and shape equals the row's
// index. The vectors are compared in order, so {28, 19} and {19, 28} count as different.
struct FixedRow {
    int shape;
    std::vector<int> toLock, rewarded, locked;
};

// Levels 0..14 as the designers fixed them.
const FixedRow kFixed[] = {
    {0, {22, 31, 23, 32}, {22, 31}, {23, 32}},  {1, {21, 30, 24, 33}, {21, 30}, {24, 33}},
    {2, {22, 31, 23, 32}, {22, 31}, {23, 32}},  {3, {26, 35, 28, 19}, {26, 35}, {28, 19}},
    {4, {19, 28, 26, 35}, {19, 28}, {26, 35}},  {5, {22, 31, 32, 23}, {22, 31}, {32, 23}},
    {6, {18, 26, 14, 22}, {18, 26}, {14, 22}},  {7, {19, 28, 26, 35}, {19, 28}, {26, 35}},
    {8, {21, 30, 24, 33}, {21, 30}, {24, 33}},  {9, {21, 31, 23, 33}, {21, 31}, {23, 33}},
    {10, {20, 29, 25, 34}, {20, 29}, {25, 34}}, {11, {22, 31, 23, 32}, {22, 31}, {23, 32}},
    {12, {23, 31, 18, 27}, {23, 31}, {18, 27}}, {13, {10, 16, 14, 8}, {10, 16}, {14, 8}},
    {14, {10, 16, 8, 14}, {10, 16}, {8, 14}},
};

// Compares 15 consecutive levels, starting at offset, with the table: offset 10000 checks
// LD[10000] to LD[10014]. The caller must make sure that LD reaches that far, because the indexing
// here is unchecked.
void ExpectFixedLevels(const Levels& levels, std::size_t offset) {
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE("level " + std::to_string(offset + i));
        const LevelData& l = levels.LD[offset + static_cast<std::size_t>(i)];
        EXPECT_EQ(l.WhichGrid, kFixed[i].shape);
        EXPECT_EQ(l.GridNumbersToLock, kFixed[i].toLock);
        EXPECT_EQ(l.GridNumbersForRewardedGrid, kFixed[i].rewarded);
        EXPECT_EQ(l.GridNumbersForLockedGrid, kFixed[i].locked);
        EXPECT_TRUE(l.GridNumbersForStacks.empty());
        EXPECT_TRUE(l.GridNumbersForPermanentLockedGrid.empty());
    }
}

TEST(LevelsTest, OneGenerationGivesTenThousandAndASecondAppendsTenThousandMore) {
    engine::Random shared(1), split(2);
    Levels levels = Fresh();
    levels.GenerateLevels(Seeded(shared), Seeded(split));
    EXPECT_EQ(levels.LD.size(), 10000u);
    levels.GenerateLevels(Seeded(shared), Seeded(split));
    // Stops the test on a wrong size, since the checks below index up to 10015.
    ASSERT_EQ(levels.LD.size(), 20000u);
    // The appended batch starts again with the fixed levels.
    ExpectFixedLevels(levels, 10000);
    // Position 15 of the second batch is the first level after its fixed ones, which carry no
    // stacks.
    EXPECT_TRUE(levels.LD[10015].GridNumbersForStacks.size() == 3);
}

TEST(LevelsTest, FixedLevelsMatchTheTableWhateverTheRandomSourcesReturn) {
    engine::Random shared(7), split(8);
    // The seeded entries refer to shared and split, so both generators have to live as long as
    // this table.
    const std::pair<const char*, std::pair<Levels::IntDraw, Levels::IntDraw>> sources[] = {
        {"seeded", {Seeded(shared), Seeded(split)}},
        {"lowest", {kLowest, kLowest}},
        {"highest", {kHighest, kHighest}},
    };
    for (const auto& [name, draws] : sources) {
        SCOPED_TRACE(name);
        Levels levels = Fresh();
        levels.GenerateLevels(draws.first, draws.second);
        ExpectFixedLevels(levels, 0);
    }
}

TEST(LevelsTest, GeneratedLocksArePermutationsOfTheShapesSixCandidates) {
    Levels levels = Levels::Generate(99);
    std::set<std::vector<int>> splits;
    // Starts past the fixed levels, whose lock lists hold four cells split two and two and would
    // fail the size checks below.
    for (std::size_t i = 15; i < levels.LD.size(); ++i) {
        const LevelData& l = levels.LD[i];
        // The shape is range-checked first because it indexes BoardShapes below.
        ASSERT_GE(l.WhichGrid, 0);
        ASSERT_LT(l.WhichGrid, kBoardShapeCount);
        const auto& c = BoardShapes()[static_cast<std::size_t>(l.WhichGrid)].lockCandidates;
        // The lock list keeps the shape's own candidate order; the shuffle shows just in how the
        // cells are divided between rewarded and locked.
        ASSERT_EQ(l.GridNumbersToLock, std::vector<int>(c.begin(), c.end())) << "level " << i;
        ASSERT_EQ(l.GridNumbersForRewardedGrid.size(), 3u) << "level " << i;
        ASSERT_EQ(l.GridNumbersForLockedGrid.size(), 3u) << "level " << i;
        std::vector<int> both = l.GridNumbersForRewardedGrid;
        both.insert(both.end(), l.GridNumbersForLockedGrid.begin(), l.GridNumbersForLockedGrid.end());
        // This form of is_permutation reads as many candidates as both has cells, so the two size
        // checks above must come first.
        ASSERT_TRUE(std::is_permutation(both.begin(), both.end(), c.begin())) << "level " << i;
        // Record the split as candidate positions, so splits of different shapes compare.
        std::vector<int> positions;
        // With candidates 10 to 15, a split of 12, 10, 15 and 11, 14, 13 is recorded as 2, 0, 5,
        // 1, 4, 3. The permutation check above guarantees that each cell is found.
        for (int cell : both)
            positions.push_back(static_cast<int>(std::find(c.begin(), c.end(), cell) - c.begin()));
        splits.insert(positions);
    }
    // One generator for the whole run: nearly all 720 orders of six occur over ~10,000 levels.
    // A generator reseeded per level from the clock repeats one split for long runs instead.
    EXPECT_GT(splits.size(), 700u);
}

TEST(LevelsTest, StacksAndPermanentLocksAreDistinctPlacementCellsByIndexBand) {
    struct Band {
        std::size_t first, last, stacks, permanent;
    };
    // Both ends are inclusive and the bands leave no gap, so all indexes from 0 to 9999 are
    // covered.
    const Band bands[] = {{0, 14, 0, 0}, {15, 30, 3, 0}, {31, 40, 3, 1}, {41, 9999, 3, 2}};
    Levels levels = Levels::Generate(5);
    for (const Band& b : bands) {
        for (std::size_t i = b.first; i <= b.last; ++i) {
            const LevelData& l = levels.LD[i];
            ASSERT_EQ(l.GridNumbersForStacks.size(), b.stacks) << "level " << i;
            ASSERT_EQ(l.GridNumbersForPermanentLockedGrid.size(), b.permanent) << "level " << i;
            const auto& place = BoardShapes()[static_cast<std::size_t>(l.WhichGrid)].placementCells;
            // A set drops repeats, so a cell used twice, within one list or across both, leaves it
            // too small: stacks 9, 8, 7 with permanent lock 7 give three cells instead of four.
            std::set<int> cells;
            for (const auto* list : {&l.GridNumbersForStacks, &l.GridNumbersForPermanentLockedGrid})
                for (int c : *list) {
                    ASSERT_NE(std::find(place.begin(), place.end(), c), place.end())
                        << "level " << i << " cell " << c;
                    cells.insert(c);
                }
            ASSERT_EQ(cells.size(), b.stacks + b.permanent) << "level " << i << ": a cell is used twice";
        }
    }
}

TEST(LevelsTest, AddAlreadyPlacedStackAndPermanentLockTakesTheFrontOfTheShuffledList) {
    // Descending values show that cells are taken by position, not by size. From index 41 on, 9,
    // 8, 7 become stacks, 6 and 5 permanent locks, and 4 is left over.
    const std::vector<int> temp = {9, 8, 7, 6, 5, 4};
    // The indexes are the first and last of each band, where an off-by-one would show.
    const std::tuple<int, std::vector<int>, std::vector<int>> cases[] = {
        {0, {}, {}},          {14, {}, {}},         {15, {9, 8, 7}, {}},     {30, {9, 8, 7}, {}},
        {31, {9, 8, 7}, {6}}, {40, {9, 8, 7}, {6}}, {41, {9, 8, 7}, {6, 5}}, {9999, {9, 8, 7}, {6, 5}},
    };
    for (const auto& [index, stacks, permanent] : cases) {
        SCOPED_TRACE(index);
        LevelData d;
        Levels::AddAlreadyPlacedStackAndPermanentLock(index, temp, d);
        EXPECT_EQ(d.GridNumbersForStacks, stacks);
        EXPECT_EQ(d.GridNumbersForPermanentLockedGrid, permanent);
    }
}

TEST(LevelsTest, ScoreToWinIsDrawnFromScoreToSelectShortFirstLongerLater) {
    Levels levels = Levels::Generate(3);
    const std::vector<int>& scores = levels.ScoreToSelect;
    // A level may draw from just the first few scores, so the list must be sorted for early levels
    // to get the short ones.
    ASSERT_TRUE(std::is_sorted(scores.begin(), scores.end()));
    std::set<int> late;
    for (std::size_t i = 0; i < levels.LD.size(); ++i) {
        const int s = levels.LD[i].ScoreToWin;
        const int open = Levels::ScoreChoicesFor(static_cast<int>(i), static_cast<int>(scores.size()));
        auto pos = std::find(scores.begin(), scores.end(), s);
        ASSERT_NE(pos, scores.end()) << "level " << i << " wins at " << s;
        // With nine scores, level 20 has six open, so its score must sit at position 0 to 5.
        ASSERT_LT(pos - scores.begin(), open) << "level " << i << " draws past its band";
        if (i >= 41) late.insert(s);
    }
    // From level 41 on every value of the list is in play, including those past the 200 lock.
    EXPECT_EQ(late.size(), scores.size());
    EXPECT_LE(levels.LD[0].ScoreToWin, 80);
    EXPECT_GT(*late.rbegin(), 200);
}

TEST(LevelsTest, ScoreChoicesGrowWithTheLevelAndNeverPassTheList) {
    const std::pair<int, int> cases[] = {{0, 2},  {4, 2},  {5, 4},  {14, 4},
                                         {15, 6}, {40, 6}, {41, 9}, {9999, 9}};
    for (const auto& [index, open] : cases) EXPECT_EQ(Levels::ScoreChoicesFor(index, 9), open) << index;
    EXPECT_EQ(Levels::ScoreChoicesFor(0, 1), 1);  // a one-value list is always usable
    // The count is capped by the list's length. An empty list opens nothing, so the minimum of one
    // does not apply to it.
    EXPECT_EQ(Levels::ScoreChoicesFor(41, 3), 3);
    EXPECT_EQ(Levels::ScoreChoicesFor(41, 0), 0);
}

TEST(LevelsTest, UniqueListAndShuffleFollowTheirDraws) {
    // Draws always the lowest index: each step swaps the front into the shrinking back.
    EXPECT_EQ(Levels::GenerateRandomUniqueList(0, 5, kLowest), (std::vector<int>{1, 2, 3, 4, 5, 0}));
    // Always the last possible index: nothing moves.
    EXPECT_EQ(Levels::GenerateRandomUniqueList(0, 5, kHighest), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Both bounds are inclusive, so 3 to 3 gives one value, while a reversed pair gives an empty
    // list.
    EXPECT_EQ(Levels::GenerateRandomUniqueList(3, 3, kLowest), std::vector<int>{3});
    EXPECT_TRUE(Levels::GenerateRandomUniqueList(4, 3, kLowest).empty());

    std::vector<int> a = {0, 1, 2, 3};
    // Swapping index 0 with 3, then 2, then 1 turns 0 1 2 3 into 3 1 2 0, then 2 1 3 0, then 1 2 3
    // 0.
    EXPECT_EQ(Levels::ShuffleArray(a, kLowest), (std::vector<int>{1, 2, 3, 0}));
    std::vector<int> b = {0, 1, 2, 3};
    // The shuffle works in place and returns a reference to its argument.
    EXPECT_EQ(&Levels::ShuffleArray(b, kHighest), &b);
    EXPECT_EQ(b, (std::vector<int>{0, 1, 2, 3}));

    // Every draw asks for a range that ends one past the swap position.
    std::vector<std::pair<int, int>> asked;
    std::vector<int> c = {5, 6, 7, 8, 9};
    Levels::ShuffleArray(c, [&asked](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return lo;
    });
    // Five elements take four draws, for positions 4 down to 1. Each range includes the position
    // itself, so an element can stay where it is.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 5}, {0, 4}, {0, 3}, {0, 2}}));

    engine::Random r(11);
    std::vector<int> p = Levels::GenerateRandomUniqueList(0, 5, Seeded(r));
    EXPECT_TRUE(std::is_permutation(p.begin(), p.end(), std::vector<int>{0, 1, 2, 3, 4, 5}.begin()));
}

TEST(LevelsTest, SameSeedSameCatalogueAndTheShippedFileIsThatCatalogue) {
    // State carried over from one Generate call to the next would make b differ from a.
    Levels a = Levels::Generate(Levels::kCatalogueSeed);
    Levels b = Levels::Generate(Levels::kCatalogueSeed);
    EXPECT_EQ(a.LD, b.LD);
    // Guards against a generator that ignores its seed, which the equality above would not notice.
    EXPECT_NE(Levels::Generate(Levels::kCatalogueSeed + 1).LD, a.LD);

    Levels shipped;
    std::string error;
    ASSERT_TRUE(Levels::LoadFile(Levels::DefaultFile(), shipped, &error)) << error;
    EXPECT_EQ(shipped.ScoreToSelect, a.ScoreToSelect);
    EXPECT_TRUE(shipped.LD == a.LD) << "the shipped catalogue differs from its seed: regenerate it with "
                                       "`hexpile levels --generate src/content/levels.json`";
    // The stored text is exactly what the generator writes, byte for byte.
    EXPECT_EQ(ReadFile(HEXPILE_SOURCE_DIR "/src/content/levels.json"), a.ToJson());
}

TEST(LevelsTest, PlayerLevelOutsideTheCatalogueNeverReadsOutsideIt) {
    Levels levels = Levels::Generate(1);
    // Negative levels map to 0 and levels inside the catalogue to themselves. Past the end the
    // index is 41 + (player - 10000) % 9959, where 9959 is 10000 - 41: an excess of 9958 gives
    // 9999, and 9959 wraps to 41.
    const std::pair<int, int> cases[] = {
        {-1, 0},
        {INT_MIN, 0},
        {0, 0},
        {14, 14},
        {9999, 9999},
        {10000, 41},  // past the end: the full-difficulty band repeats from 41
        {10001, 42},
        {10000 + 9958, 9999},
        {10000 + 9959, 41},
        {INT_MAX, 41 + (INT_MAX - 10000) % 9959},
    };
    for (const auto& [player, index] : cases) {
        EXPECT_EQ(levels.CatalogueIndexFor(player), index) << player;
        // Comparing addresses shows that LevelFor returns the entry in LD itself, not a copy.
        EXPECT_EQ(&levels.LevelFor(player), &levels.LD[static_cast<std::size_t>(index)]);
    }
    // Small catalogues (tests, showcase builds) repeat what they have.
    Levels small;
    // With 20 levels, the five from 15 on repeat, so 20 and 25 both land on 15. With three, 7
    // lands on 1, as repeating all of them from 0 gives.
    small.LD.resize(20);
    EXPECT_EQ(small.CatalogueIndexFor(20), 15);
    EXPECT_EQ(small.CatalogueIndexFor(25), 15);
    small.LD.resize(3);
    EXPECT_EQ(small.CatalogueIndexFor(7), 1);
}

TEST(LevelsTest, StoredFormRoundTrips) {
    Levels levels = Levels::Generate(42);
    // 300 levels still reach into the last band, so lists of each length go through the text.
    levels.LD.resize(300);
    Levels back;
    std::string error;
    ASSERT_TRUE(Levels::FromJson(levels.ToJson(), back, &error)) << error;
    EXPECT_EQ(back.LD, levels.LD);
    EXPECT_EQ(back.ScoreToSelect, levels.ScoreToSelect);
}

// Damage of every kind is reported with a reason and loads nothing.
TEST(LevelsTest, DamagedCataloguesAreRefusedWithAReason) {
    Levels good = Levels::Generate(42);
    // The edits below rely on this size: they search for a count of 60 and change levels up to
    // index 50.
    good.LD.resize(60);
    const std::string text = good.ToJson();

    // Changes the first occurrence in a copy of the good text. A pattern that is not found fails
    // here by name, so a change in the stored format points at the outdated edit.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // The catalogues from here on are damaged before ToJson writes them, so the text is well
    // formed and the refusal has to come from the rules for levels.
    Levels outOfRange = good;
    outOfRange.LD[20].GridNumbersForStacks[0] = 37;
    Levels switchedOff = good;
    // Fixed level 3 uses shape 3, so entry 3 of GridDisablers lists the cells switched off for it.
    switchedOff.LD[3].GridNumbersForRewardedGrid[0] = GridDisablers()[3].GridsToDisable[0];
    Levels twice = good;
    twice.LD[50].GridNumbersForStacks[1] = twice.LD[50].GridNumbersForStacks[0];
    Levels badShape = good;
    badShape.LD[16].WhichGrid = 15;
    Levels noScore = good;
    noScore.LD[17].ScoreToWin = 0;
    Levels empty = good;
    empty.LD.clear();

    const std::pair<const char*, std::string> cases[] = {
        {"truncated", text.substr(0, text.size() / 2)},
        {"empty text", ""},
        {"not a catalogue", "{\"format\": \"something-else\"}"},
        {"a digit changed", replaced("[16,", "[17,")},
        {"checksum", replaced("\"checksum\": \"", "\"checksum\": \"0")},
        {"count", replaced("\"count\": 60", "\"count\": 61")},
        {"version", replaced("\"version\": 1", "\"version\": 2")},
        {"fields", replaced("\"ScoreToWin\"]", "\"Score\"]")},
        {"unknown member", replaced("\"count\"", "\"extra\": 1, \"count\"")},
        {"float", replaced(",80]", ",80.5]")},
        {"leading zero", replaced("[16,", "[016,")},
        {"leading zeros in the count", replaced("\"count\": 60", "\"count\": 0060")},
        {"trailing text", text + "x"},
        {"cell out of range", outOfRange.ToJson()},
        {"cell switched off by its shape", switchedOff.ToJson()},
        {"cell used twice", twice.ToJson()},
        {"no such shape", badShape.ToJson()},
        {"score not positive", noScore.ToJson()},
        {"no levels", empty.ToJson()},
    };
    for (const auto& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        Levels out;
        // One level gives the size check below something to lose; had out been empty, a loader
        // that cleared it would go unnoticed.
        out.LD.resize(1);
        std::string error;
        EXPECT_FALSE(Levels::FromJson(damaged, out, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.LD.size(), 1u) << "a refused catalogue must not replace the current one";
    }
}

TEST(LevelsTest, MissingOrDamagedFileNamesTheFile) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("hexpile-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Levels out;
    std::string error;
    EXPECT_FALSE(Levels::LoadFile(dir / "absent.json", out, &error));
    EXPECT_NE(error.find("absent.json"), std::string::npos);
    EXPECT_NE(error.find("missing"), std::string::npos);
    // A name holding a newline (from the command line) is shown escaped: the message stays one line.
    EXPECT_FALSE(Levels::LoadFile(dir / "two\nlines.json", out, &error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find("two\\nlines.json"), std::string::npos) << error;

    EXPECT_FALSE(Levels::LoadFile(dir, out, &error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
    // Reading /dev/zero never reaches an end, so the refusal must come from the file's type,
    // before its content is read.
    EXPECT_FALSE(Levels::LoadFile("/dev/zero", out, &error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;

    // The temporary stream is destroyed at the end of this statement, so the cut-off text is
    // flushed and closed before LoadFile opens it.
    std::ofstream(dir / "bad.json") << "{\"format\": \"hexpile-levels\", ";
    EXPECT_FALSE(Levels::LoadFile(dir / "bad.json", out, &error));
    EXPECT_NE(error.find("bad.json"), std::string::npos);
    EXPECT_NE(error.find("damaged"), std::string::npos);
    // Failed EXPECT checks do not leave the test early, so this cleanup still runs after them.
    std::filesystem::remove_all(dir);
}

}  // namespace
