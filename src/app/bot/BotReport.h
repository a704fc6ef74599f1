#pragma once

#include <string>
#include <vector>

#include "app/bot/BotPlayer.h"

// The bot's outputs: CSV rows, the terminal summary, the per-level table and the SVG plot.
namespace app::bot {

std::string CsvHeader();
std::string CsvRow(const AttemptResult& r);
bool ParseCsvRow(const std::string& line, AttemptResult& out);

// The 95% Wilson score interval of `wins` out of `n` (0..1 each); {0, 1} for n = 0.
struct Interval {
    double low = 0, high = 1;
};
Interval Wilson(int wins, int n);

// Share of players still progressing after each level when each gets up to `k` attempts,
// one entry per level of `levels` (ascending): the product of 1 - (1 - p)^k over the levels so
// far, p each level's observed win rate.
struct LevelRate {
    int level = 0;
    int attempts = 0, wins = 0;
};
std::vector<double> Survival(const std::vector<LevelRate>& levels, int k);

struct RunInfo {
    int jobs = 0;  // 0: not known (a merge of shards)
    int survivalK = 3;
};

// Win rate overall, per band of the generator and per band of 500 levels with 95% intervals,
// attempts, medians, boosts used, won without any boost, survival, the levels never won, the
// hardest levels and levels per core-minute.
std::string Summary(const std::vector<AttemptResult>& rows, const RunInfo& info);
// One row per level: level,shape,target,attempts,wins,win_rate,ci_low,ci_high,median_moves,
// median_game_seconds,power_ups,coins_used,ads_watched,won_without_boost.
std::string PerLevelCsv(const std::vector<AttemptResult>& rows);
// Win rate with its 95% band, median moves and the survival curve against the level index,
// one point per bucket of levels.
std::string PlotSvg(const std::vector<AttemptResult>& rows, int survivalK);

}  // namespace app::bot
