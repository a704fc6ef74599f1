// The bot's figures: the 95% Wilson interval, the survival curve, the CSV rows a merge reads
// back, and the summary's bands and never-won list on a hand-made set of attempts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/bot/BotReport.h"

namespace {

using app::bot::AttemptResult;
using app::bot::LevelRate;

TEST(BotReportTest, WilsonIntervalMatchesTheTextbookValues) {
    struct Case {
        int wins, n;
        double low, high;
    };
    // Values from the closed form with z = 1.96 (Wilson 1927; e.g. Newcombe 1998, table I).
    for (const Case& c : {Case{0, 0, 0.0, 1.0}, Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0},
                          Case{5, 10, 0.2366, 0.7634}, Case{1, 3, 0.0615, 0.7923},
                          Case{81, 263, 0.2553, 0.3662}, Case{1, 1, 0.2065, 1.0}}) {
        SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.n));
        const app::bot::Interval ci = app::bot::Wilson(c.wins, c.n);
        EXPECT_NEAR(ci.low, c.low, 5e-4);
        EXPECT_NEAR(ci.high, c.high, 5e-4);
        // The interval always holds the observed rate.
        if (c.n > 0) {
            EXPECT_LE(ci.low, static_cast<double>(c.wins) / c.n);
            EXPECT_GE(ci.high, static_cast<double>(c.wins) / c.n);
        }
    }
}

TEST(BotReportTest, SurvivalMultipliesEachLevelsPassChance) {
    // Pass chance with k attempts: 1 - (1 - p)^k. A level nobody wins stops everyone.
    const std::vector<LevelRate> levels = {{0, 4, 4}, {1, 2, 1}, {2, 4, 1}, {3, 3, 0}, {4, 3, 3}};
    const std::vector<double> k3 = app::bot::Survival(levels, 3);
    ASSERT_EQ(k3.size(), levels.size());
    EXPECT_DOUBLE_EQ(k3[0], 1.0);
    EXPECT_DOUBLE_EQ(k3[1], 0.875);
    EXPECT_DOUBLE_EQ(k3[2], 0.875 * (1 - 0.75 * 0.75 * 0.75));
    EXPECT_DOUBLE_EQ(k3[3], 0.0);
    EXPECT_DOUBLE_EQ(k3[4], 0.0);
    const std::vector<double> k1 = app::bot::Survival(levels, 1);
    EXPECT_DOUBLE_EQ(k1[2], 0.5 * 0.25);
}

AttemptResult Row(int level, int attempt, bool won) {
    AttemptResult r;
    r.level = level;
    r.attempt = attempt;
    r.shape = level % 15;
    r.target = 120;
    r.seed = 1000u + static_cast<unsigned>(level);
    r.won = won;
    r.moves = 30 + level;
    r.score = won ? 120 : 40;
    r.gameSeconds = 40.25;
    r.wallMs = 300;
    return r;
}

TEST(BotReportTest, CsvRowsReadBackAndDamagedRowsAreRefused) {
    AttemptResult r = Row(9999, 2, true);
    r.stackHammer = 1, r.refresh = 2, r.swap = 3, r.gridHammer = 4, r.coinsUsed = 185, r.adsWatched = 4;
    r.rewardedCells = 3, r.secondChance = true, r.mismatches = 1, r.seed = 4294967295u;
    const std::string line = app::bot::CsvRow(r);
    AttemptResult back;
    ASSERT_TRUE(app::bot::ParseCsvRow(line, back)) << line;
    EXPECT_EQ(app::bot::CsvRow(back), line);
    // As many fields as the header names.
    const std::string header = app::bot::CsvHeader();
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), std::count(header.begin(), header.end(), ','));

    const std::string cut = line.substr(0, line.rfind(','));
    for (const std::string& bad :
         std::vector<std::string>{cut, line + ",7", line + "x", std::string("level,attempt"), std::string(""),
                                  "1,0,0,60,5,2,10,10,1.00,0,0,0,0,0,0,0,0,0,5",      // won = 2
                                  "-1,0,0,60,5,1,10,10,1.00,0,0,0,0,0,0,0,0,0,5"}) {  // level -1
        SCOPED_TRACE(bad);
        AttemptResult x;
        EXPECT_FALSE(app::bot::ParseCsvRow(bad, x));
    }
}

TEST(BotReportTest, SummaryGivesBandsIntervalsBoostsAndTheLevelsNeverWon) {
    std::vector<AttemptResult> rows;
    // Levels 10..19, two attempts each; 12, 13, 14 and 17 are never won; 15 is won once, with a
    // second chance and a refresh bought for 10 coins.
    for (int level = 10; level < 20; ++level)
        for (int a = 0; a < 2; ++a) {
            const bool lost =
                level == 12 || level == 13 || level == 14 || level == 17 || (level == 15 && a == 1);
            AttemptResult r = Row(level, a, !lost);
            if (level == 15 && a == 0)
                r.secondChance = true, r.refresh = 1, r.coinsUsed = 10, r.adsWatched = 1;
            rows.push_back(r);
        }
    app::bot::RunInfo info;
    info.jobs = 2;
    const std::string s = app::bot::Summary(rows, info);
    EXPECT_NE(s.find("attempts 20, levels 10, won 11 (55.0%, 95% interval 34.2-74.2%)"), std::string::npos)
        << s;
    EXPECT_NE(s.find("power-ups used 1 (stack hammer 0, refresh 1, swap 0, grid hammer 0), coins used 10, "
                     "ads watched 1, rewarded cells opened 0, second chances 1"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("won without any boost: 10 of 11 wins (90.9%)"), std::string::npos) << s;
    EXPECT_NE(s.find("levels never won: 4: 12-14 17\n"), std::string::npos) << s;
    // 20 attempts of 0.3 s: 6 s of attempt time, 10 levels in 0.1 core-minutes.
    EXPECT_NE(s.find("levels per core-minute 100.0, attempts per core-minute 200.0 (2 jobs, 6.0 s"),
              std::string::npos)
        << s;
    // Levels 10-14 fall in the generator's first band, 15-19 in the second.
    EXPECT_NE(s.find("  0-14              10   40.0%"), std::string::npos) << s;
    EXPECT_NE(s.find("  15-30             10   70.0%"), std::string::npos) << s;
    // Level 12 is never won: nobody gets past it with three attempts.
    EXPECT_NE(s.find("below 1.0% after level 12;"), std::string::npos) << s;
    // Never won first, the longest of them first.
    EXPECT_NE(
        s.find("hardest levels: 17 (0/2, 47 moves) 14 (0/2, 44 moves) 13 (0/2, 43 moves) 12 (0/2, 42 moves) "
               "15 (1/2, 45 moves)"),
        std::string::npos)
        << s;

    const std::string table = app::bot::PerLevelCsv(rows);
    EXPECT_NE(table.find("\n15,0,120,2,1,0.5000,0.0945,0.9055,"), std::string::npos) << table;
    EXPECT_NE(table.find(",1,10,1,0\n"), std::string::npos) << table;  // power-ups, coins, ads, clean wins

    const std::string svg = app::bot::PlotSvg(rows, 3);
    EXPECT_NE(svg.find("<polygon"), std::string::npos);  // the interval band
    EXPECT_NE(svg.find("still playing, 3 attempts a level"), std::string::npos);
}

}  // namespace
