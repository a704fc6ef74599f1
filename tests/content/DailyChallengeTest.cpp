// The daily challenge's level from the date, and the player's daily record: counting, streaks
// across day changes and clock jumps, and the stored form.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/DailyChallenge.h"
#include "content/LevelProgress.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/static_data/BoardShapes.h"
#include "game/static_data/Levels.h"

namespace {

using content::DailyRecord;

std::string Cells(const std::vector<int>& v) {
    std::string s;
    for (int c : v) s += (s.empty() ? "" : ",") + std::to_string(c);
    return s;
}

// A few dates pinned: every build, desktop or browser, must give these boards (the generators
// are our own and platform-independent; a change here changes every player's daily).
TEST(DailyLevel, FixedDatesGiveFixedBoards) {
    struct Case {
        const char* date;
        int shape;
        const char* rewarded;
        const char* locked;
        const char* stacks;
        const char* permanent;
        int target;
    };
    const Case cases[] = {
        {"2027-01-01", 13, "10,16,36", "8,14,27", "6,3,7", "19,28", 120},
        {"2027-01-02", 5, "18,31,12", "32,23,22", "26,1,34", "16,0", 300},
        {"2028-02-29", 0, "31,32,23", "18,12,22", "2,7,8", "1,6", 80},
        {"2030-12-31", 14, "16,14,10", "8,12,18", "3,6,17", "19,26", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const LevelData l = content::DailyLevel(c.date);
        EXPECT_EQ(l.WhichGrid, c.shape);
        EXPECT_EQ(Cells(l.GridNumbersForRewardedGrid), c.rewarded);
        EXPECT_EQ(Cells(l.GridNumbersForLockedGrid), c.locked);
        EXPECT_EQ(Cells(l.GridNumbersForStacks), c.stacks);
        EXPECT_EQ(Cells(l.GridNumbersForPermanentLockedGrid), c.permanent);
        EXPECT_EQ(l.ScoreToWin, c.target);
    }
}

// The rows of a few dates, as `hexpile levels --daily` prints them, are kept in a file the
// browser test reads too (web/daily.mjs): the browser build must answer the same text.
TEST(DailyLevel, RowsOfFixedDatesAreTheSharedFixture) {
    std::ifstream in(std::string(HEXPILE_SOURCE_DIR) + "/tests/content/daily-rows.jsonl");
    ASSERT_TRUE(in) << "tests/content/daily-rows.jsonl is missing";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const std::string date = nlohmann::json::parse(line).at("date");
        EXPECT_EQ(content::DailyLevelRow(date), line) << date;
        ++rows;
    }
    EXPECT_GE(rows, 4);
    for (const char* bad : {"", "2027-02-30", "2027-13-01", "27-01-01", "2027-01-01 "})
        EXPECT_EQ(content::DailyLevelRow(bad), "") << '"' << bad << '"';
}

// Every daily board follows the catalogue's rules for its hardest band, on any date: the shape's
// six candidates split three rewarded / three score-locked, three ready-made stacks and two
// permanent locks on distinct placement cells, a winning score from the designer's list.
TEST(DailyLevel, FollowsTheHardestBandsRulesEveryDay) {
    const std::vector<int> scores = Levels::DefaultScoreToSelect();
    std::set<std::string> distinct;
    const std::int64_t first = content::DayNumber("2027-01-01");
    for (std::int64_t day = first; day < first + 400; ++day) {
        const std::string date = content::DateOfDay(day);
        SCOPED_TRACE(date);
        const LevelData l = content::DailyLevel(date);
        EXPECT_EQ(l, content::DailyLevel(date)) << "not the same board twice";
        ASSERT_GE(l.WhichGrid, 0);
        ASSERT_LT(l.WhichGrid, kBoardShapeCount);
        const BoardShape& shape = BoardShapes()[static_cast<std::size_t>(l.WhichGrid)];
        std::vector<int> locks = l.GridNumbersForRewardedGrid;
        locks.insert(locks.end(), l.GridNumbersForLockedGrid.begin(), l.GridNumbersForLockedGrid.end());
        EXPECT_EQ(l.GridNumbersForRewardedGrid.size(), 3u);
        EXPECT_EQ(l.GridNumbersForLockedGrid.size(), 3u);
        std::vector<int> candidates(shape.lockCandidates.begin(), shape.lockCandidates.end());
        std::sort(locks.begin(), locks.end());
        std::sort(candidates.begin(), candidates.end());
        EXPECT_EQ(locks, candidates);
        EXPECT_EQ(l.GridNumbersForStacks.size(), 3u);
        EXPECT_EQ(l.GridNumbersForPermanentLockedGrid.size(), 2u);
        std::set<int> placed(l.GridNumbersForStacks.begin(), l.GridNumbersForStacks.end());
        placed.insert(l.GridNumbersForPermanentLockedGrid.begin(), l.GridNumbersForPermanentLockedGrid.end());
        EXPECT_EQ(placed.size(), 5u);
        for (int c : placed)
            EXPECT_NE(std::find(shape.placementCells.begin(), shape.placementCells.end(), c),
                      shape.placementCells.end());
        EXPECT_NE(std::find(scores.begin(), scores.end(), l.ScoreToWin), scores.end());
        Levels one;
        one.ScoreToSelect = scores;
        one.LD = {l};
        EXPECT_EQ(one.Validate(), "");
        distinct.insert(std::to_string(l.WhichGrid) + Cells(locks) + Cells(l.GridNumbersForStacks));
        EXPECT_NE(content::DailyOfferSeed(date), content::DailyOfferSeed(content::DateOfDay(day + 1)));
    }
    // One board a day, not one board for all: 400 days give far more than a handful.
    EXPECT_GT(distinct.size(), 300u);
}

TEST(DailyDates, DayNumbersRoundTripAndRefuseNonDates) {
    EXPECT_EQ(content::DayNumber("1970-01-01"), 0);
    EXPECT_EQ(content::DayNumber("2027-01-01") + 1, content::DayNumber("2027-01-02"));
    EXPECT_EQ(content::DayNumber("2026-12-31") + 1, content::DayNumber("2027-01-01"));
    EXPECT_EQ(content::DayNumber("2028-02-28") + 1, content::DayNumber("2028-02-29"));
    EXPECT_EQ(content::DayNumber("2028-02-29") + 1, content::DayNumber("2028-03-01"));
    EXPECT_EQ(content::UtcDate(1798761600), "2027-01-01");  // 2027-01-01T00:00:00Z
    EXPECT_EQ(content::UtcDate(1798761599), "2026-12-31");
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-01-32", "2027-1-01", "20270101",
                            "2027-01-01Z", "abcd-ef-gh", ""})
        EXPECT_EQ(content::DayNumber(bad), INT64_MIN) << bad;
    // Past 2038 too (the browser build's time_t ends there), and the same as the C library's
    // calendar wherever this build's time_t reaches.
    for (const char* date :
         {"2038-01-19", "2038-01-20", "2099-12-31", "2400-02-29", "9999-12-31", "0000-03-01"})
        EXPECT_EQ(content::DateOfDay(content::DayNumber(date)), date) << date;
    for (std::int64_t day = -1000; day < 50000; day += 7)
        ASSERT_EQ(content::DateOfDay(day), content::UtcDate(static_cast<std::time_t>(day * 86400))) << day;
}

// The first finished attempt of a day counts, later ones are practice; the streak runs over
// counted days up to today, and survives a day that is still open.
TEST(DailyRecord, CountsTheFirstAttemptAndKeepsTheStreakAcrossDays) {
    DailyRecord r;
    EXPECT_EQ(r.Streak("2027-01-05"), 0);
    EXPECT_TRUE(r.Finish("2027-01-05", false, 40, 12));
    EXPECT_FALSE(r.Finish("2027-01-05", true, 90, 30));  // practice
    EXPECT_FALSE(r.Finish("2027-01-05", true, 70, 25));
    const content::DailyDay* d = r.Day("2027-01-05");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->attempts, 3);
    EXPECT_FALSE(d->won);  // the counted one
    EXPECT_EQ(d->score, 40);
    EXPECT_EQ(d->bestScore, 90);
    EXPECT_EQ(d->fewestMoves, 25);
    EXPECT_EQ(r.Streak("2027-01-05"), 1);
    EXPECT_EQ(r.Streak("2027-01-06"), 1) << "today still open";
    EXPECT_EQ(r.Streak("2027-01-07"), 0) << "a day missed";
    EXPECT_TRUE(r.Finish("2027-01-06", true, 100, 20));
    EXPECT_TRUE(r.Finish("2027-01-07", true, 100, 20));
    EXPECT_EQ(r.Streak("2027-01-07"), 3);
    // Across a month and a year end.
    DailyRecord y;
    for (const char* date : {"2027-12-30", "2027-12-31", "2028-01-01"}) y.Finish(date, true, 1, 1);
    EXPECT_EQ(y.Streak("2028-01-01"), 3);
}

// A clock set forward or back counts the day it shows and takes nothing from the days already
// counted: back on the right date, the streak is as it was (or one longer).
TEST(DailyRecord, ClockJumpsCostNoMoreThanTheDayTheyShow) {
    struct Step {
        const char* date;  // what the clock says when an attempt ends
        bool counts;
        int streakThen;
    };
    const Step steps[] = {
        {"2027-03-01", true, 1},  {"2027-03-02", true, 2}, {"2027-03-09", true, 1},  // clock forward a week
        {"2027-03-03", true, 3},   // clock right again: the run from the 1st goes on
        {"2027-02-20", true, 1},   // clock back
        {"2027-03-03", false, 3},  // right again, already counted today: practice
        {"2027-03-04", true, 4},
    };
    DailyRecord r;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.date);
        EXPECT_EQ(r.Finish(s.date, true, 50, 10), s.counts);
        EXPECT_EQ(r.Streak(s.date), s.streakThen);
    }
    // A clock beyond the record's range, or broken, costs nothing either.
    EXPECT_EQ(r.Streak(""), 0);
    EXPECT_FALSE(r.Finish("not a date", true, 1, 1));
    EXPECT_EQ(r.Streak("2027-03-04"), 4);
    // Only the newest days are kept.
    DailyRecord many;
    for (std::int64_t day = 0; day < 500; ++day) many.Finish(content::DateOfDay(20000 + day), true, 1, 1);
    EXPECT_EQ(many.days.size(), DailyRecord::kKeptDays);
    EXPECT_EQ(many.Streak(content::DateOfDay(20499)), static_cast<int>(DailyRecord::kKeptDays));
}

// The stored record: it round-trips, an older save without it loads as an empty record, and a
// damaged or newer one is kept aside (not overwritten) while the player starts a new one.
TEST(DailyRecord, StoredFormIsVersionedAndDamageIsKeptAside) {
    DailyRecord r;
    r.Finish("2027-01-05", true, 80, 14);
    r.Finish("2027-01-05", true, 90, 12);
    DailyRecord back;
    ASSERT_TRUE(DailyRecord::FromJson(r.ToJson(), back));
    EXPECT_EQ(back.ToJson(), r.ToJson());

    struct Bad {
        const char* text;
        const char* why;
    };
    for (const Bad& b : {Bad{"", "JSON"}, Bad{"{\"days\": {}}", "version"},
                         Bad{"{\"version\": 2, \"days\": {}}", "version 2"},
                         Bad{"{\"version\": 1, \"days\": {\"yesterday\": {}}}", "date"},
                         Bad{"{\"version\": 1, \"days\": []}", "days"}}) {
        SCOPED_TRACE(b.text);
        DailyRecord out = r;
        std::string why;
        EXPECT_FALSE(DailyRecord::FromJson(b.text, out, &why));
        EXPECT_NE(why.find(b.why), std::string::npos) << why;
        EXPECT_EQ(out.ToJson(), r.ToJson()) << "a refused text changed the record";
    }
    // Out-of-range numbers inside a day are brought into range, not trusted.
    DailyRecord odd;
    ASSERT_TRUE(DailyRecord::FromJson(
        R"({"version": 1, "days": {"2027-01-05": {"attempts": -4, "score": 1e30, "won": "yes"}}})", odd));
    EXPECT_EQ(odd.Day("2027-01-05")->attempts, 0);
    EXPECT_EQ(odd.Day("2027-01-05")->score, 0);
    EXPECT_FALSE(odd.Day("2027-01-05")->won);

    engine::PreferenceStore store;
    engine::PlayerPrefs::Use(&store);
    // An older save: no daily record at all.
    EXPECT_TRUE(DailyRecord::Load().days.empty());
    store.SetString(DailyRecord::kPrefsKey, "{\"version\": 7, \"days\": {}}");
    EXPECT_TRUE(DailyRecord::Load().days.empty());
    // Kept aside beside it (the only other key), and the stored text itself is untouched.
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.GetString(DailyRecord::kPrefsKey, ""), "{\"version\": 7, \"days\": {}}");
    r.Save();
    EXPECT_EQ(DailyRecord::Load().ToJson(), r.ToJson());
    engine::PlayerPrefs::Use(nullptr);
}

TEST(LevelProgress, KeepsAttemptsBestScoreAndFewestMoves) {
    content::LevelProgress p;
    p.Finish(4, false, 30, 9);
    p.Finish(4, true, 120, 40);
    p.Finish(4, true, 110, 31);
    p.Finish(-1, true, 1, 1);  // not a level
    const content::LevelStats* s = p.Of(4);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->attempts, 3);
    EXPECT_TRUE(s->won);
    EXPECT_EQ(s->bestScore, 120);
    EXPECT_EQ(s->fewestMoves, 31);
    EXPECT_EQ(p.Of(-1), nullptr);
    content::LevelProgress back;
    ASSERT_TRUE(content::LevelProgress::FromJson(p.ToJson(), back));
    EXPECT_EQ(back.ToJson(), p.ToJson());
    for (const char* bad : {"[]", "{\"version\": 1}", "{\"version\": 1, \"levels\": {\"-3\": {}}}",
                            "{\"version\": 1, \"levels\": {\"99999999999\": {}}}"})
        EXPECT_FALSE(content::LevelProgress::FromJson(bad, back)) << bad;
}

}  // namespace
