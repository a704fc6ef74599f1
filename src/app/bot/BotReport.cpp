/*
 * Turns a run's attempt records into text: CSV rows that can be read back, a terminal summary, a
 * per-level table and an SVG plot. The three reports add attempts into Group values keyed by
 * level, band or bucket, then take win rates, medians and Wilson intervals from those sums.
 * ByLevel and Rates give the levels in ascending order, and Survival returns one value per rate,
 * so the two vectors are read with the same index. No state is kept between calls.
 */
#include "app/bot/BotReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace app::bot {

namespace {

// Takes the vector by value, so the sort leaves the caller's order alone. An even count averages
// the two middle values: {4, 1, 3, 2} sorts to 1 2 3 4, m is 2, and the result is (2 + 3) / 2 =
// 2.5. An empty vector gives 0.
template <typename T>
double Median(std::vector<T> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    // The cast comes before the addition, so two large ints are added as doubles and cannot
    // overflow.
    return v.size() % 2 ? static_cast<double>(v[m]) : (static_cast<double>(v[m - 1]) + v[m]) / 2.0;
}

// The format must hold exactly one conversion, and it must take a double. snprintf cuts the text
// at 63 characters.
std::string Fmt(const char* f, double a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

// Takes a share from 0 to 1 and leaves the percent sign to the caller: 0.256 gives "25.6".
std::string Pct(double share) {
    return Fmt("%.1f", 100.0 * share);
}

// Everything the summary and the per-level table say about a group of attempts.
struct Group {
    int attempts = 0, wins = 0, cleanWins = 0;
    int stackHammer = 0, refresh = 0, swap = 0, gridHammer = 0;
    int coins = 0, ads = 0, rewardedCells = 0, secondChances = 0, mismatches = 0;
    // Milliseconds summed over a whole run; a 32-bit int would overflow after about 24.8 days of
    // attempt time.
    long long wallMs = 0;
    // Each attempt's value is kept, because a median cannot be had from a running sum.
    std::vector<int> moves;
    std::vector<double> game;

    void Add(const AttemptResult& r) {
        ++attempts;
        wins += r.won;
        // Counts a subset of the wins, so cleanWins never exceeds wins and their ratio stays
        // within 0 to 1.
        cleanWins += r.won && !r.Boosted();
        stackHammer += r.stackHammer;
        refresh += r.refresh;
        swap += r.swap;
        gridHammer += r.gridHammer;
        coins += r.coinsUsed;
        ads += r.adsWatched;
        rewardedCells += r.rewardedCells;
        secondChances += r.secondChance;
        mismatches += r.mismatches;
        wallMs += r.wallMs;
        moves.push_back(r.moves);
        game.push_back(r.gameSeconds);
    }
    int PowerUps() const { return stackHammer + refresh + swap + gridHammer; }
    double Rate() const { return attempts ? static_cast<double>(wins) / attempts : 0; }
};

// One line of the band tables.
std::string BandLine(const std::string& name, const Group& g) {
    // The averages below divide by g.attempts, so the group must hold at least one attempt.
    // Summary ensures this by skipping empty generator bands and by creating the 500-level bands
    // only when a row falls into them.
    const Interval ci = Wilson(g.wins, g.attempts);
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "  %-11s %8d %6.1f%%  %5.1f-%5.1f%%  %6.1f %7.1f %7.2f %7.2f %6.2f %7.1f%%\n", name.c_str(),
                  g.attempts, 100.0 * g.Rate(), 100.0 * ci.low, 100.0 * ci.high, Median(g.moves),
                  Median(g.game), static_cast<double>(g.PowerUps()) / g.attempts,
                  static_cast<double>(g.coins) / g.attempts, static_cast<double>(g.ads) / g.attempts,
                  g.wins ? 100.0 * g.cleanWins / g.wins : 0.0);
    return buf;
}

// The captions are spaced by hand to sit over BandLine's column widths, so a width changed there
// needs a matching change here.
const char* kBandHeader =
    "  levels      attempts    win   95% interval   moves  game s  pow/at coins/at ads/at  won w/o boost\n";

// Level numbers as "3 7-9 12".
std::string Ranges(const std::vector<int>& levels) {
    // The input must be ascending without duplicates, as it is when gathered from a map. For {3,
    // 7, 8, 9, 12}, i = 0 finds no neighbour and writes "3", i = 1 lets j run to index 3 and
    // writes "7-9", and i = 4 writes "12". An empty list gives an empty string.
    std::string out;
    for (size_t i = 0; i < levels.size();) {
        size_t j = i;
        while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
        if (!out.empty()) out += ' ';
        out += std::to_string(levels[i]);
        if (j > i) out += "-" + std::to_string(levels[j]);
        i = j + 1;
    }
    return out;
}

std::map<int, Group> ByLevel(const std::vector<AttemptResult>& rows) {
    // operator[] creates a group the first time a level is seen, so every group in the result has
    // at least one attempt, and the map keeps the levels ascending.
    std::map<int, Group> levels;
    for (const auto& r : rows) levels[r.level].Add(r);
    return levels;
}

// Walks the map in key order, which gives Survival the ascending levels it multiplies along.
std::vector<LevelRate> Rates(const std::map<int, Group>& levels) {
    std::vector<LevelRate> rates;
    for (const auto& [level, g] : levels) rates.push_back({level, g.attempts, g.wins});
    return rates;
}

}  // namespace

// The 19 names stand in the order in which CsvRow writes the fields and ParseCsvRow reads them, so
// a column added or moved must change in all three. Neither the header nor a row ends with a
// newline.
std::string CsvHeader() {
    return "level,attempt,shape,target,seed,won,moves,score,game_seconds,stack_hammer,refresh,swap,grid_"
           "hammer,"
           "coins_used,ads_watched,rewarded_cells,second_chance,mismatches,wall_ms";
}

std::string CsvRow(const AttemptResult& r) {
    // The integer fields and the 18 commas need at most 224 characters, which leaves 95 for the
    // game seconds. Those are rounded to two decimals, so a row read back holds the rounded time.
    char buf[320];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d,%u,%d,%d,%d,%.2f,%d,%d,%d,%d,%d,%d,%d,%d,%d,%lld", r.level,
                  r.attempt, r.shape, r.target, r.seed, r.won ? 1 : 0, r.moves, r.score, r.gameSeconds,
                  r.stackHammer, r.refresh, r.swap, r.gridHammer, r.coinsUsed, r.adsWatched, r.rewardedCells,
                  r.secondChance ? 1 : 0, r.mismatches, r.wallMs);
    return buf;
}

// Fields are written into r as they are scanned, so after a false result r may be partly
// overwritten and must not be used.
bool ParseCsvRow(const std::string& line, AttemptResult& r) {
    int won = 0, second = 0, end = 0;
    // %n stores how many characters were read and is not counted in the result, so a full row
    // gives 19 and not 20. A header line stops at the first %d and gives 0.
    const int n =
        std::sscanf(line.c_str(), "%d,%d,%d,%d,%u,%d,%d,%d,%lf,%d,%d,%d,%d,%d,%d,%d,%d,%d,%lld%n", &r.level,
                    &r.attempt, &r.shape, &r.target, &r.seed, &won, &r.moves, &r.score, &r.gameSeconds,
                    &r.stackHammer, &r.refresh, &r.swap, &r.gridHammer, &r.coinsUsed, &r.adsWatched,
                    &r.rewardedCells, &second, &r.mismatches, &r.wallMs, &end);
    r.won = won != 0;
    r.secondChance = second != 0;
    // This check must come before end is used: on a short row the scan stops before %n and end is
    // still 0.
    if (n != 19) return false;
    // Nothing may follow but the line's end.
    for (size_t i = static_cast<size_t>(end); i < line.size(); ++i)
        if (line[i] != '\r' && line[i] != ' ') return false;
    // The flags are checked as the scanned ints, since the bools in r would hide a value such as
    // 2.
    return (won == 0 || won == 1) && (second == 0 || second == 1) && r.level >= 0 && r.attempt >= 0;
}

// Unlike p plus or minus an error, this interval is pulled towards one half and stays useful for
// few attempts. For 5 wins of 10, d is about 1.384, centre is 0.5 and half is about 0.263, giving
// 0.237 to 0.763.
Interval Wilson(int wins, int n) {
    // The empty braces take Interval's defaults, 0 to 1: without attempts nothing is known about
    // the rate.
    if (n <= 0) return {};
    const double z = 1.959963984540054, z2 = z * z;
    const double p = static_cast<double>(wins) / n;
    const double d = 1 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / d;
    // 4.0 * n * n is worked out in double from the left, so a large n does not overflow as n * n
    // in int could.
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4.0 * n * n)) / d;
    // At 0 or n wins the bound is exactly 0 or 1 (rounding would leave the observed rate outside).
    return {wins == 0 ? 0.0 : std::max(0.0, centre - half), wins == n ? 1.0 : std::min(1.0, centre + half)};
}

// With k = 3, a level won half the time is passed with 1 - 0.5^3 = 0.875. If the next is won one
// time in five, its factor is 1 - 0.8^3 = 0.488 and the running share falls to 0.427. No factor
// exceeds 1, so the share never rises. For a positive k, a level with no wins or no attempts makes
// it 0 from there on.
std::vector<double> Survival(const std::vector<LevelRate>& levels, int k) {
    std::vector<double> out;
    double alive = 1;
    for (const LevelRate& l : levels) {
        const double p = l.attempts ? static_cast<double>(l.wins) / l.attempts : 0;
        alive *= 1 - std::pow(1 - p, k);
        out.push_back(alive);
    }
    return out;
}

std::string Summary(const std::vector<AttemptResult>& rows, const RunInfo& info) {
    std::ostringstream out;
    // Must return before the survival part, which calls back() on vectors that are empty when
    // there are no rows.
    if (rows.empty()) return "no attempts played\n";
    Group all;
    for (const auto& r : rows) all.Add(r);
    const std::map<int, Group> levels = ByLevel(rows);
    const Interval ci = Wilson(all.wins, all.attempts);
    out << "attempts " << all.attempts << ", levels " << levels.size() << ", won " << all.wins << " ("
        << Pct(all.Rate()) << "%, 95% interval " << Pct(ci.low) << "-" << Pct(ci.high) << "%)\n";
    out << "median moves " << Fmt("%.1f", Median(all.moves)) << ", median game time "
        << Fmt("%.1f", Median(all.game)) << " s, model mismatches " << all.mismatches << "\n";
    out << "power-ups used " << all.PowerUps() << " (stack hammer " << all.stackHammer << ", refresh "
        << all.refresh << ", swap " << all.swap << ", grid hammer " << all.gridHammer << "), coins used "
        << all.coins << ", ads watched " << all.ads << ", rewarded cells opened " << all.rewardedCells
        << ", second chances " << all.secondChances << "\n";
    out << "won without any boost: " << all.cleanWins << " of " << all.wins << " wins ("
        << Pct(all.wins ? static_cast<double>(all.cleanWins) / all.wins : 0) << "%)\n";
    // Adds up the attempts' own times, so running them side by side does not shrink it: 120000 ms
    // counts as 2 minutes however many jobs shared the work. The line is left out when the sum is
    // 0, which would otherwise be a divisor.
    const double coreMinutes = all.wallMs / 60000.0;
    if (coreMinutes > 0) {
        out << "levels per core-minute " << Fmt("%.1f", levels.size() / coreMinutes)
            << ", attempts per core-minute " << Fmt("%.1f", all.attempts / coreMinutes) << " (";
        if (info.jobs > 0) out << info.jobs << " jobs, ";
        out << Fmt("%.1f", all.wallMs / 1000.0) << " s of attempt time)\n";
    }

    // The generator's bands (docs/levels.md), then bands of 500 levels.
    const struct { int lo, hi; } kGenerator[] = {{0, 14}, {15, 30}, {31, 40}, {41, 1 << 30}};
    out << "per band of the generator:\n" << kBandHeader;
    for (const auto& b : kGenerator) {
        Group g;
        for (const auto& r : rows)
            if (r.level >= b.lo && r.level <= b.hi) g.Add(r);
        // BandLine divides by the number of attempts, so a band nobody played must not reach it.
        if (g.attempts == 0) continue;
        // The last band has no real upper end; its 1 << 30 marks it as open and it prints as
        // "41-".
        out << BandLine(
            std::to_string(b.lo) + "-" + (b.hi < (1 << 30) ? std::to_string(b.hi) : std::string("")), g);
    }
    std::map<int, Group> bands;
    // Integer division picks the band: level 1234 falls into band 2, printed as "1000-1499".
    for (const auto& r : rows) bands[r.level / 500].Add(r);
    out << "per band of 500 levels:\n" << kBandHeader;
    for (const auto& [band, g] : bands)
        out << BandLine(std::to_string(band * 500) + "-" + std::to_string(band * 500 + 499), g);

    // Survival: where a player who gives each level k attempts stops.
    const std::vector<LevelRate> rates = Rates(levels);
    const std::vector<double> alive = Survival(rates, info.survivalK);
    out << "survival with up to " << info.survivalK << " attempts per level:";
    // Since the share never rises, the first level below the mark is the crossing point. With
    // shares 0.9, 0.6, 0.4 and a mark of 0.5, i stops at 2 and that level is named. If i reaches
    // the end, the mark was not crossed. Levels without rows take no part.
    for (double mark : {0.5, 0.1, 0.01}) {
        size_t i = 0;
        while (i < alive.size() && alive[i] >= mark) ++i;
        out << " below " << Pct(mark) << "% after level "
            << (i < alive.size() ? std::to_string(rates[i].level) : std::string("(never)")) << ";";
    }
    out << " " << Fmt("%.3g", 100.0 * alive.back()) << "% pass level " << rates.back().level << "\n";

    std::vector<int> never;
    for (const auto& [level, g] : levels)
        if (g.wins == 0) never.push_back(level);
    out << "levels never won: " << never.size() << (never.empty() ? "" : ": " + Ranges(never)) << "\n";

    // Points into levels instead of copying the groups with their vectors. The map is const and
    // outlives this list, so the pointers stay valid.
    std::vector<std::pair<int, const Group*>> hard;
    for (const auto& [level, g] : levels) hard.emplace_back(level, &g);
    // Lowest win rate first, and among equal rates the one with more median moves. The stable sort
    // leaves full ties in ascending level order, so the same rows give the same text.
    std::stable_sort(hard.begin(), hard.end(), [](const auto& a, const auto& b) {
        if (a.second->Rate() != b.second->Rate()) return a.second->Rate() < b.second->Rate();
        return Median(a.second->moves) > Median(b.second->moves);
    });
    out << "hardest levels:";
    for (size_t i = 0; i < hard.size() && i < 10; ++i)
        out << " " << hard[i].first << " (" << hard[i].second->wins << "/" << hard[i].second->attempts << ", "
            << Fmt("%.0f", Median(hard[i].second->moves)) << " moves)";
    out << "\n";
    return out.str();
}

std::string PerLevelCsv(const std::vector<AttemptResult>& rows) {
    std::ostringstream out;
    out << "level,shape,target,attempts,wins,win_rate,ci_low,ci_high,median_moves,median_game_seconds,power_"
           "ups,"
           "coins_used,ads_watched,won_without_boost\n";
    // Shape and target are not part of Group, so they are gathered on the side. If rows of one
    // level disagree, the last row's values are printed.
    std::map<int, std::pair<int, int>> shapeTarget;
    for (const auto& r : rows) shapeTarget[r.level] = {r.shape, r.target};
    // The map returned by ByLevel lives until the loop ends. It has the same levels as
    // shapeTarget, so the lookups below do not add entries.
    for (const auto& [level, g] : ByLevel(rows)) {
        const Interval ci = Wilson(g.wins, g.attempts);
        char buf[256];
        std::snprintf(buf, sizeof buf, "%d,%d,%d,%d,%d,%.4f,%.4f,%.4f,%.1f,%.2f,%d,%d,%d,%d\n", level,
                      shapeTarget[level].first, shapeTarget[level].second, g.attempts, g.wins, g.Rate(),
                      ci.low, ci.high, Median(g.moves), Median(g.game), g.PowerUps(), g.coins, g.ads,
                      g.cleanWins);
        out << buf;
    }
    return out.str();
}

std::string PlotSvg(const std::vector<AttemptResult>& rows, int survivalK) {
    int lo = 1 << 30, hi = -1;
    for (const auto& r : rows) lo = std::min(lo, r.level), hi = std::max(hi, r.level);
    const int span = std::max(1, hi - lo + 1);
    // Keeps the curves below 200 points. A span of 199 levels still gets one point a level, 250
    // levels give buckets of 2 and 125 points, and 1000 levels give buckets of 10 and 100 points.
    const int bucket = std::max(1, span / 100);
    std::map<int, Group> buckets;
    for (const auto& r : rows) buckets[(r.level - lo) / bucket].Add(r);
    // Survival at the last level of each bucket.
    const std::map<int, Group> levels = ByLevel(rows);
    const std::vector<LevelRate> rates = Rates(levels);
    const std::vector<double> alive = Survival(rates, survivalK);
    std::map<int, double> aliveAt;
    // Levels come in ascending order and later ones overwrite earlier ones: with lo = 0 and
    // buckets of 2, levels 4 and 5 share key 2 and the value of level 5 stays.
    for (size_t i = 0; i < rates.size(); ++i) aliveAt[(rates[i].level - lo) / bucket] = alive[i];

    // Starts at 1 because the moves curve divides by it, and the medians could all be 0.
    double maxMoves = 1;
    for (const auto& [k, s] : buckets) maxMoves = std::max(maxMoves, Median(s.moves));
    const double W = 800, H = 400, L = 60, R = 60, T = 30, B = 50;
    // Maps lo to x = 60 and hi to x = 740, the ends of the axis. A single level has span - 1 = 0,
    // so the divisor is held at 1.
    auto X = [&](double level) { return L + (W - L - R) * (level - lo) / std::max(1, span - 1); };
    // SVG's y grows downwards, so a share of 0 lies at 350 and a share of 1 at 30.
    auto Y = [&](double share) { return H - B - (H - T - B) * share; };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
           "fill=\"white\"/>\n";
    svg << "<line x1=\"" << L << "\" y1=\"" << H - B << "\" x2=\"" << W - R << "\" y2=\"" << H - B
        << "\" stroke=\"black\"/>\n<line x1=\"" << L << "\" y1=\"" << T << "\" x2=\"" << L << "\" y2=\""
        << H - B << "\" stroke=\"black\"/>\n";
    // Five heights carry two scales, percent on the left and moves on the right. For i = 2, y is
    // 190, with 50% on one side and half of maxMoves on the other.
    for (int i = 0; i <= 4; ++i) {
        const double y = Y(i / 4.0);
        svg << "<text x=\"" << L - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\" fill=\"#1f77b4\">"
            << 25 * i << "%</text>\n<text x=\"" << W - R + 6 << "\" y=\"" << y + 4 << "\" fill=\"#d62728\">"
            << Fmt("%.0f", maxMoves * i / 4.0) << "</text>\n";
    }
    svg << "<text x=\"" << L << "\" y=\"" << H - B + 18 << "\">" << lo << "</text>\n<text x=\"" << W - R
        << "\" y=\"" << H - B + 18 << "\" text-anchor=\"end\">" << hi << "</text>\n";
    svg << "<text x=\"" << W / 2 << "\" y=\"" << H - 12
        << "\" text-anchor=\"middle\">level index (points: " << bucket << " level" << (bucket > 1 ? "s" : "")
        << " each)</text>\n";
    svg << "<text x=\"" << L
        << "\" y=\"18\" fill=\"#1f77b4\">win rate (band: 95% interval)</text>\n<text x=\"" << W / 2 + 40
        << "\" y=\"18\" fill=\"#2ca02c\">still playing, " << survivalK << " attempts a level</text>\n"
        << "<text x=\"" << W - R << "\" y=\"18\" text-anchor=\"end\" fill=\"#d62728\">median moves</text>\n";
    std::string win, mv, upper, lower, surv;
    for (const auto& [k, s] : buckets) {
        // Places the point at the middle of its bucket: with lo = 0, buckets of 5 and k = 2, the
        // levels 10 to 14 are drawn at 12.
        const double x = X(lo + k * bucket + (bucket - 1) / 2.0);
        const Interval ci = Wilson(s.wins, s.attempts);
        win += Fmt("%.1f,", x) + Fmt("%.1f ", Y(s.Rate()));
        // Scaled by the largest median, so the highest point of this curve touches the top of the
        // plot unless all medians are below 1.
        mv += Fmt("%.1f,", x) + Fmt("%.1f ", H - B - (H - T - B) * Median(s.moves) / maxMoves);
        upper += Fmt("%.1f,", x) + Fmt("%.1f ", Y(ci.high));
        // Prepended, so the lower edge runs from right to left. Written after the upper edge, it
        // closes the polygon around the band; in left-to-right order the outline would cross
        // itself.
        lower = Fmt("%.1f,", x) + Fmt("%.1f ", Y(ci.low)) + lower;
        // Both maps are filled from the same rows with the same key, so aliveAt has a value for
        // each bucket.
        surv += Fmt("%.1f,", x) + Fmt("%.1f ", Y(aliveAt[k]));
    }
    svg << "<polygon fill=\"#1f77b4\" fill-opacity=\"0.18\" stroke=\"none\" points=\"" << upper << lower
        << "\"/>\n";
    svg << "<polyline fill=\"none\" stroke=\"#1f77b4\" stroke-width=\"1.5\" points=\"" << win << "\"/>\n";
    svg << "<polyline fill=\"none\" stroke=\"#2ca02c\" stroke-width=\"1.5\" points=\"" << surv << "\"/>\n";
    svg << "<polyline fill=\"none\" stroke=\"#d62728\" stroke-width=\"1.5\" points=\"" << mv
        << "\"/>\n</svg>\n";
    return svg.str();
}

}  // namespace app::bot
