#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>

#include "game/static_data/LevelData.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class GamePlayHandler;

// The daily challenge: one board a day, the same for every player. Its level record comes from
// the UTC date alone, by the catalogue's rules for its hardest band (index 41 on: three rewarded
// and three score-locked cells, three ready-made stacks, two permanent locks, any winning score),
// drawn by a generator of its own seeded from the date; the offered stacks come from the
// engine's generator seeded from the date when the board is built. docs/daily.md.
namespace content {

// "YYYY-MM-DD" of a UTC time; the day before/after; days between two dates. A malformed date
// gives an empty text / a day number of INT64_MIN.
std::string UtcDate(std::time_t t);
std::int64_t DayNumber(const std::string& date);
std::string DateOfDay(std::int64_t day);

// Today's UTC date (the clock can be replaced in tests).
std::string TodayUtc();
void SetDailyClockForTesting(std::function<std::time_t()> now);

// The date's level record and the seed of its offers.
LevelData DailyLevel(const std::string& date);
std::uint32_t DailyOfferSeed(const std::string& date);
// Both as one JSON line: {"date", the record's members in the row order of `hexpile levels`,
// "offerSeed"}; empty for a malformed date. `hexpile levels --daily DATE` prints it, and the
// browser build answers it to its page, so the two builds can be compared text for text.
std::string DailyLevelRow(const std::string& date);

// What the player did on each day. The first finished attempt of a day counts; later ones are
// practice (they still raise the day's best). The streak is the run of counted days up to today
// (or up to yesterday while today is still open). Counting works on the date the clock gives:
// a clock set back or forward counts that day and takes nothing from the days already counted,
// so no clock change costs more than the day it shows.
struct DailyDay {
    int attempts = 0;  // finished attempts that day
    bool won = false;  // the counted attempt's result
    int score = 0;
    int moves = 0;
    int bestScore = 0;    // over every finished attempt of the day
    int fewestMoves = 0;  // over the day's won attempts; 0 before one
};

class DailyRecord {
  public:
    static constexpr int kVersion = 1;
    static constexpr std::size_t kKeptDays = 400;
    static constexpr const char* kPrefsKey = "DailyChallenge";

    std::map<std::string, DailyDay> days;  // by date

    // A finished attempt on `date`: true when it is the day's counted one.
    bool Finish(const std::string& date, bool won, int score, int moves);
    int Streak(const std::string& today) const;
    const DailyDay* Day(const std::string& date) const;

    std::string ToJson() const;
    // False (and `out` untouched) with a reason for anything but this version's record.
    static bool FromJson(const std::string& text, DailyRecord& out, std::string* why = nullptr);

    // The player's record in the preference store: a missing key is an empty record; an
    // unreadable one is kept aside under "<key>.corrupt-<time>" with a warning, and the record
    // starts empty. Save writes it and flushes the store.
    static DailyRecord Load();
    void Save() const;
};

// Sets up the next gameplay scene as today's daily attempt and opens it (through the loading
// screen, as the Play button does). False (nothing happens) before the first level is won: the
// first level is the tutorial.
bool StartDailyChallenge();
// Gives a daily attempt's gameplay scene its own end: the card with score, moves and streak,
// Home and Try again, and counts the attempt. Nothing for a catalogue level.
void AttachDailyAttempt(engine::Engine& e, engine::GameObject& root, GamePlayHandler& gp);

}  // namespace content
