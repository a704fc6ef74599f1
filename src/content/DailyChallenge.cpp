/*
 * Derives a day's board and offer seed from its date text, and keeps the player's results by date.
 * StartDailyChallenge reads the date once, hands the level and seed over, and then changes to the
 * loading scene. DayNumber decides which dates are valid, and the record relies on it before
 * storing a day. Because dates are zero-padded, the map's text order is also the calendar order,
 * which trimming depends on. Load and Save move the record through JSON in the preference store.
 */
#include "content/DailyChallenge.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "content/LevelRecord.h"
#include "content/ReplayCapture.h"
#include "content/StoredRecord.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/UtcStamp.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/static_data/BoardShapes.h"
#include "game/static_data/Levels.h"

namespace content {

namespace {

using nlohmann::json;

// An empty function means the system clock. The static inside the function is created on first
// use, so start-up order does not matter.
std::function<std::time_t()>& Clock() {
    static std::function<std::time_t()> now;
    return now;
}

// 32-bit FNV-1a; the multiplication wraps by design. Both daily seeds come from it, so any change
// here gives every date a different board and different offers.
std::uint32_t Fnv32(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last in
    // the shifted year.
    y -= m <= 2;
    // Division truncates towards zero, so negative years need the offset to round down: year -1,
    // reached from January of year 0, gives era -1.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The month is renumbered from March = 0 to February = 11. Adding -3 to an unsigned value
    // wraps around to the right result.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 gives 584388 and the day within the era is 135080; less 719468 that is
    // 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::string UtcDate(std::time_t t) {
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return {};
    char buf[16];
    // strftime returns the length written, so a year of five digits, 11 characters in all, is
    // refused.
    if (std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm) != 10) return {};
    return buf;
}

std::int64_t DayNumber(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return INT64_MIN;
    // With the length and every digit checked here, the stoi calls below cannot throw.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[static_cast<std::size_t>(i)] < '0' || date[static_cast<std::size_t>(i)] > '9')
            return INT64_MIN;
    const int y = std::stoi(date.substr(0, 4));
    const unsigned m = static_cast<unsigned>(std::stoi(date.substr(5, 2)));
    const unsigned d = static_cast<unsigned>(std::stoi(date.substr(8, 2)));
    // Only coarse limits, which the month arithmetic needs. A day past its month's end gets
    // through: 2027-02-31 turns into 2027-03-03 and fails the comparison below.
    if (m < 1 || m > 12 || d < 1 || d > 31) return INT64_MIN;
    const std::int64_t n = DaysFromCivil(y, m, d);
    // 2027-02-31 and the like: the number must give the same date back.
    if (DateOfDay(n) != date) return INT64_MIN;
    return n;
}

std::string DateOfDay(std::int64_t day) {
    // The lowest day is 0000-03-01, so January and February of year 0 are refused. From here on z
    // is not negative and plain division rounds down.
    if (day < -719468 || day > 2932896) return {};  // years 0..9999
    // Worked out from the day number alone (H. Hinnant's civil_from_days), not through time_t:
    // the browser build's time_t is 32 bits and ends in 2038.
    const std::int64_t z = day + 719468;
    const std::int64_t era = z / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. Day 0 has doe 135080, giving yoe 369, doy
    // 306 and mp 10, which is January 1, and the year 369 + 1600 + 1 = 1970.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    char buf[40];
    // Month and day are already below 100, so the remainder changes nothing. The padding is what
    // lets dates sort as text.
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(y), m % 100, d % 100);
    return buf;
}

std::string TodayUtc() {
    const std::time_t now = Clock() ? Clock()() : std::time(nullptr);
    return UtcDate(now);
}

void SetDailyClockForTesting(std::function<std::time_t()> now) {
    Clock() = std::move(now);
}

LevelData DailyLevel(const std::string& date) {
    // The catalogue's generated band from index 41 on, with the date's own two generators.
    const std::uint32_t seed = Fnv32("hexpile daily level " + date);
    engine::Random shared(seed);
    // The second generator serves only the split of the lock cells, so its draws do not shift the
    // shared sequence. The order of the shared draws is part of the result: adding or moving one
    // changes the boards.
    engine::Random split(seed ^ 0x9e3779b9u);
    const Levels::IntDraw draw = [&shared](int a, int b) { return shared.Range(a, b); };
    const Levels::IntDraw splitDraw = [&split](int a, int b) { return split.Range(a, b); };
    const std::vector<int> scores = Levels::DefaultScoreToSelect();

    LevelData data;
    data.WhichGrid = draw(0, kBoardShapeCount);
    const BoardShape& shape = BoardShapes()[static_cast<std::size_t>(data.WhichGrid)];
    data.GridNumbersToLock.assign(shape.lockCandidates.begin(), shape.lockCandidates.end());
    // A shuffled list of the indices 0 to 5. With 4, 0, 5, 2, 1, 3 the candidates 4, 0 and 5
    // become rewarded cells and 2, 1 and 3 locked ones, so no index lands in both lists.
    const std::vector<int> p = Levels::GenerateRandomUniqueList(0, 5, splitDraw);
    for (int k = 0; k < 3; ++k)
        data.GridNumbersForRewardedGrid.push_back(data.GridNumbersToLock[static_cast<std::size_t>(p[k])]);
    for (int k = 3; k < 6; ++k)
        data.GridNumbersForLockedGrid.push_back(data.GridNumbersToLock[static_cast<std::size_t>(p[k])]);
    // A copy, because the shuffle works in place and the shape is shared.
    std::vector<int> temp = shape.placementCells;
    Levels::ShuffleArray(temp, draw);
    Levels::AddAlreadyPlacedStackAndPermanentLock(Levels::kFirstRepeatedLevel, temp, data);
    const int choices = Levels::ScoreChoicesFor(Levels::kFirstRepeatedLevel, static_cast<int>(scores.size()));
    data.ScoreToWin = scores[static_cast<std::size_t>(draw(0, choices))];
    return data;
}

std::uint32_t DailyOfferSeed(const std::string& date) {
    // The different prefix keeps the offers' seed separate from the board's for the same date.
    return Fnv32("hexpile daily offers " + date);
}

std::string DailyLevelRow(const std::string& date) {
    // DailyLevel would hash any text, so a malformed date has to be stopped here.
    if (DayNumber(date) == INT64_MIN) return {};
    // The ordered type keeps members in the order they are added, which a comparison of the text
    // needs.
    nlohmann::ordered_json o;
    o["date"] = date;
    WriteLevelRecord(o, DailyLevel(date));
    o["offerSeed"] = DailyOfferSeed(date);
    return o.dump();
}

// --- the player's record -------------------------------------------------------------------

bool DailyRecord::Finish(const std::string& date, bool won, int score, int moves) {
    if (DayNumber(date) == INT64_MIN) return false;
    DailyDay& d = days[date];
    // Must be read before the increment; a new entry starts with zero attempts.
    const bool first = d.attempts == 0;
    ++d.attempts;
    if (first) {
        d.won = won;
        d.score = score;
        d.moves = moves;
    }
    d.bestScore = std::max(d.bestScore, score);
    // Zero stands for no win yet. A first attempt lost with 40 points and a second won with 70 in
    // 25 moves leave won false and score 40, but bestScore 70 and fewestMoves 25.
    if (won && (d.fewestMoves == 0 || moves < d.fewestMoves)) d.fewestMoves = moves;
    // The oldest days go first (dates sort as text).
    while (days.size() > kKeptDays) days.erase(days.begin());
    // Trimming may just have erased this very day if it is older than the 400 kept, so the entry
    // must not be read any more.
    return first;
}

int DailyRecord::Streak(const std::string& today) const {
    std::int64_t day = DayNumber(today);
    if (day == INT64_MIN) return 0;
    if (!days.count(today)) --day;  // today still open: the run up to yesterday stands
    int n = 0;
    for (;; --day) {
        auto it = days.find(DateOfDay(day));
        // A lost day also continues the streak, since only attempts are checked. With today open,
        // the two days before it played and the third not, the result is 2.
        if (it == days.end() || it->second.attempts == 0) break;
        ++n;
    }
    return n;
}

// The pointer leads into the map and is valid only while the record lives and the entry is not
// erased.
const DailyDay* DailyRecord::Day(const std::string& date) const {
    auto it = days.find(date);
    return it == days.end() ? nullptr : &it->second;
}

std::string DailyRecord::ToJson() const {
    json o;
    o["version"] = kVersion;
    // Made an object explicitly, so a record without days is written as {} and not as null.
    json d = json::object();
    for (const auto& [date, day] : days)
        d[date] = {{"attempts", day.attempts},   {"won", day.won},
                   {"score", day.score},         {"moves", day.moves},
                   {"bestScore", day.bestScore}, {"fewestMoves", day.fewestMoves}};
    o["days"] = std::move(d);
    return o.dump();
}

bool DailyRecord::FromJson(const std::string& text, DailyRecord& out, std::string* why) {
    auto fail = [why](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    json doc;
    if (!ParseVersionedRecord(text, kVersion, "days", 4 * kKeptDays, doc, why)) return false;
    // Filled separately and moved out at the end, so a bad day late in the list leaves no
    // half-read result.
    DailyRecord r;
    for (const auto& [date, o] : doc["days"].items()) {
        if (DayNumber(date) == INT64_MIN || !o.is_object()) return fail("a day that is not a date");
        DailyDay d;
        d.attempts = RecordCount(o, "attempts");
        // A missing or non-boolean value counts as not won instead of rejecting the whole record.
        d.won = o.contains("won") && o["won"].is_boolean() && o["won"].get<bool>();
        d.score = RecordCount(o, "score");
        d.moves = RecordCount(o, "moves");
        d.bestScore = RecordCount(o, "bestScore");
        d.fewestMoves = RecordCount(o, "fewestMoves");
        r.days[date] = d;
    }
    while (r.days.size() > kKeptDays) r.days.erase(r.days.begin());
    out = std::move(r);
    return true;
}

DailyRecord DailyRecord::Load() {
    DailyRecord r;  // nothing stored (an older save) or damaged: nothing played yet
    ReadStoredRecord(kPrefsKey, "Daily challenge record",
                     [&r](const std::string& text, std::string* why) { return FromJson(text, r, why); });
    return r;
}

void DailyRecord::Save() const {
    engine::PlayerPrefs::SetString(kPrefsKey, ToJson());
    engine::PlayerPrefs::Save();
}

bool StartDailyChallenge() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->GData || gm->GData->PlayerLevel < 1) return false;
    // Read once for both the level and the seed, so midnight passing between them cannot mix two
    // days.
    const std::string today = TodayUtc();
    if (today.empty()) return false;
    // Both hand-overs must come before the scene change, which leads to the gameplay scene that
    // uses them.
    SetPendingLevelRecord(DailyLevel(today));
    SetNextAttemptDaily(today, DailyOfferSeed(today));
    gm->ChangeScene("Loading");
    return true;
}

}  // namespace content
