/*
 * Turns attempt results into CSV lines, a text summary and an SVG chart. CsvHeader, CsvRow and
 * ParseCsvRow share one column order, so a column added to one has to be added to the other two at
 * the same place. Summary and PlotSvg both group rows into LevelStats kept in a std::map, the
 * first by level and the second by bucket of levels, so the groups come out in ascending order.
 * Both condense a group's moves with Median and print numbers through Fmt. Nothing is kept between
 * calls.
 */
#include "app/bot/BotReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace app::bot {

namespace {

// Works on its own copy because it sorts; the caller's order stays as it was. With an even count
// the two middle values are averaged: {4, 1, 3, 2} sorts to 1, 2, 3, 4, m is 2, and the result is
// (2 + 3) / 2 = 2.5. An empty vector gives 0.
template <typename T>
double Median(std::vector<T> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? static_cast<double>(v[m]) : (static_cast<double>(v[m - 1]) + v[m]) / 2.0;
}

// The format must hold exactly one conversion for a double. Output beyond 63 characters is cut off
// by the buffer.
std::string Fmt(const char* f, double a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

// Wins and move counts of one group: a level in Summary, a bucket of levels in PlotSvg. The moves
// of lost attempts are counted too.
struct LevelStats {
    int attempts = 0, wins = 0;
    std::vector<int> moves;
};

}  // namespace

std::string CsvHeader() {
    return "level,shape,target,seed,won,moves,score,game_seconds,power_ups,second_chance,mismatches,wall_ms";
}

// The line carries no line break, so the caller adds it. Flags are written as 1 or 0, and game
// seconds are rounded to two decimals, so a row read back can differ slightly from the one
// written.
std::string CsvRow(const AttemptResult& r) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%u,%d,%d,%d,%.2f,%d,%d,%d,%lld", r.level, r.shape, r.target,
                  r.seed, r.won ? 1 : 0, r.moves, r.score, r.gameSeconds, r.powerUps, r.secondChance ? 1 : 0,
                  r.mismatches, r.wallMs);
    return buf;
}

// Fields are stored into r as they are read, so r may be partly overwritten when the result is
// false. The header line fails on its first field and is therefore rejected.
bool ParseCsvRow(const std::string& line, AttemptResult& r) {
    int won = 0, second = 0;
    const int n = std::sscanf(line.c_str(), "%d,%d,%d,%u,%d,%d,%d,%lf,%d,%d,%d,%lld", &r.level, &r.shape,
                              &r.target, &r.seed, &won, &r.moves, &r.score, &r.gameSeconds, &r.powerUps,
                              &second, &r.mismatches, &r.wallMs);
    r.won = won != 0;
    r.secondChance = second != 0;
    return n == 12;
}

std::string Summary(const std::vector<AttemptResult>& rows, int jobs) {
    std::ostringstream out;
    // Leaving here keeps the divisions by the row count below from meeting zero.
    if (rows.empty()) return "no attempts played\n";
    int wins = 0, mismatches = 0, powerUps = 0, seconds = 0;
    long long wall = 0;
    std::vector<int> moves;
    std::vector<double> game;
    std::map<int, LevelStats> levels;
    std::map<int, std::pair<int, int>> bands;  // band -> attempts, wins
    for (const auto& r : rows) {
        wins += r.won;
        mismatches += r.mismatches;
        powerUps += r.powerUps;
        seconds += r.secondChance;
        wall += r.wallMs;
        moves.push_back(r.moves);
        game.push_back(r.gameSeconds);
        LevelStats& l = levels[r.level];
        ++l.attempts;
        l.wins += r.won;
        l.moves.push_back(r.moves);
        // Integer division picks the band: level 1234 falls in band 2, printed as 1000-1499.
        auto& b = bands[r.level / 500];
        ++b.first;
        b.second += r.won;
    }
    out << "attempts " << rows.size() << ", levels " << levels.size() << ", won " << wins << " ("
        << Fmt("%.1f", 100.0 * wins / rows.size()) << "%)\n";
    out << "median moves " << Fmt("%.1f", Median(moves)) << ", median game time " << Fmt("%.1f", Median(game))
        << " s, power-ups used " << powerUps << ", second chances " << seconds << ", model mismatches "
        << mismatches << "\n";
    // The attempts' own durations are added up, so the rate is per core and does not depend on how
    // many jobs ran side by side. 30 rows taking 120000 ms in total are 2 core-minutes, or 15.0
    // per core-minute. The line is left out when no time was recorded.
    const double coreMinutes = wall / 60000.0;
    if (coreMinutes > 0)
        out << (rows.size() == levels.size() ? "levels" : "attempts") << " per core-minute "
            << Fmt("%.1f", rows.size() / coreMinutes) << " (" << jobs << " jobs, "
            << Fmt("%.1f", wall / 1000.0) << " s of attempt time)\n";
    out << "win rate per band of 500 levels:\n";
    for (const auto& [band, b] : bands)
        out << "  " << band * 500 << "-" << band * 500 + 499 << ": "
            << Fmt("%.1f", 100.0 * b.second / b.first) << "% of " << b.first << "\n";
    // Holds pointers into the map, which must not lose entries while this list is in use.
    std::vector<std::pair<int, const LevelStats*>> hard;
    for (const auto& [level, l] : levels) hard.emplace_back(level, &l);
    // Lowest win rate first; at equal rates the level with the higher median of moves counts as
    // harder. Remaining ties keep the map's ascending level order because the sort is stable.
    std::stable_sort(hard.begin(), hard.end(), [](const auto& a, const auto& b) {
        const double ra = static_cast<double>(a.second->wins) / a.second->attempts;
        const double rb = static_cast<double>(b.second->wins) / b.second->attempts;
        if (ra != rb) return ra < rb;
        return Median(a.second->moves) > Median(b.second->moves);
    });
    int never = 0;
    for (const auto& [level, l] : levels) never += l.wins == 0;
    out << "levels never won: " << never << "\n";
    out << "hardest levels:";
    for (size_t i = 0; i < hard.size() && i < 10; ++i)
        out << " " << hard[i].first << " (" << hard[i].second->wins << "/" << hard[i].second->attempts << ", "
            << Fmt("%.0f", Median(hard[i].second->moves)) << " moves)";
    out << "\n";
    return out.str();
}

std::string PlotSvg(const std::vector<AttemptResult>& rows) {
    int lo = 1 << 30, hi = -1;
    for (const auto& r : rows) lo = std::min(lo, r.level), hi = std::max(hi, r.level);
    const int span = std::max(1, hi - lo + 1);
    // Widens the buckets as the level range grows: levels 1 to 1000 span 1000, giving buckets of
    // 10 levels and 100 points. Below a span of 200 each level is its own bucket.
    const int bucket = std::max(1, span / 100);
    std::map<int, LevelStats> buckets;
    for (const auto& r : rows) {
        LevelStats& s = buckets[(r.level - lo) / bucket];
        ++s.attempts;
        s.wins += r.won;
        s.moves.push_back(r.moves);
    }
    // Starting at 1 keeps the scaling below from dividing by zero when no moves were made.
    double maxMoves = 1;
    for (const auto& [k, s] : buckets) maxMoves = std::max(maxMoves, Median(s.moves));
    const double W = 800, H = 400, L = 60, R = 60, T = 30, B = 50;
    // Maps lo to x = 60 and hi to x = 740. The lower limit of 1 on the divisor covers a range of a
    // single level.
    auto X = [&](double level) { return L + (W - L - R) * (level - lo) / std::max(1, span - 1); };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
           "fill=\"white\"/>\n";
    svg << "<line x1=\"" << L << "\" y1=\"" << H - B << "\" x2=\"" << W - R << "\" y2=\"" << H - B
        << "\" stroke=\"black\"/>\n<line x1=\"" << L << "\" y1=\"" << T << "\" x2=\"" << L << "\" y2=\""
        << H - B << "\" stroke=\"black\"/>\n";
    for (int i = 0; i <= 4; ++i) {
        // SVG's y axis points down, so values are subtracted from the bottom edge: 0% lies at 350
        // and 100% at 30.
        const double y = H - B - (H - T - B) * i / 4.0;
        svg << "<text x=\"" << L - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\" fill=\"#1f77b4\">"
            << 25 * i << "%</text>\n<text x=\"" << W - R + 6 << "\" y=\"" << y + 4 << "\" fill=\"#d62728\">"
            << Fmt("%.0f", maxMoves * i / 4.0) << "</text>\n";
    }
    svg << "<text x=\"" << L << "\" y=\"" << H - B + 18 << "\">" << lo << "</text>\n<text x=\"" << W - R
        << "\" y=\"" << H - B + 18 << "\" text-anchor=\"end\">" << hi << "</text>\n";
    svg << "<text x=\"" << W / 2 << "\" y=\"" << H - 12
        << "\" text-anchor=\"middle\">level index (points: " << bucket << " level" << (bucket > 1 ? "s" : "")
        << " each)</text>\n";
    svg << "<text x=\"" << L << "\" y=\"18\" fill=\"#1f77b4\">win rate</text>\n<text x=\"" << W - R
        << "\" y=\"18\""
        << " text-anchor=\"end\" fill=\"#d62728\">median moves</text>\n";
    std::string win, mv;
    for (const auto& [k, s] : buckets) {
        // A point sits at the middle of its bucket: with lo 1 and buckets of 10, the first is
        // drawn at level 5.5.
        const double x = X(lo + k * bucket + (bucket - 1) / 2.0);
        // The double height is multiplied in first, which avoids an integer division of wins by
        // attempts. 3 wins of 4 give 350 - 320 * 3 / 4 = 110.
        win += Fmt("%.1f,", x) + Fmt("%.1f ", H - B - (H - T - B) * s.wins / s.attempts);
        mv += Fmt("%.1f,", x) + Fmt("%.1f ", H - B - (H - T - B) * Median(s.moves) / maxMoves);
    }
    svg << "<polyline fill=\"none\" stroke=\"#1f77b4\" stroke-width=\"1.5\" points=\"" << win << "\"/>\n";
    svg << "<polyline fill=\"none\" stroke=\"#d62728\" stroke-width=\"1.5\" points=\"" << mv
        << "\"/>\n</svg>\n";
    return svg.str();
}

}  // namespace app::bot
