/*
 * Decides whether the UTC calendar date has moved on since the last recorded play, and supplies
 * the clock, formatter and parser for that. The timestamp lives in the preference store as text:
 * CheckIfDayPassed parses it, compares whole days with NowUtc and rewrites it when a new day
 * starts. FormatUtc and ParseUtc must stay in step, because a text the parser rejects counts as a
 * new day.
 */
#include "game/panel_handlers/DateTimeHandler.h"

#include <cstdio>

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

engine::Ref<DateTimeHandler> DateTimeHandler::instance;

namespace {

// A function-local static is built on first use, so the clock can be set or read whatever the
// initialisation order of other globals. While it is empty, NowUtc reads the system clock.
DateTimeHandler::ClockFn& TestClock() {
    static DateTimeHandler::ClockFn clock;
    return clock;
}

// The default date-and-time value: the first second of year 1.
constexpr std::chrono::sys_days kDefaultDate = std::chrono::sys_days{std::chrono::year{1} / 1 / 1};

// Reads exactly n decimal digits, with no sign or spaces. On failure out may hold a partial value,
// so callers use it only after true.
bool Digits(const std::string& s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

void DateTimeHandler::Awake() {
    // The first live handler keeps the slot; OnDestroy clears it only for that one, so removing a
    // duplicate leaves instance intact.
    if (!instance) instance = this;
}

void DateTimeHandler::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

DateTimeHandler::Seconds DateTimeHandler::NowUtc() {
    if (TestClock()) return TestClock()();
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

void DateTimeHandler::SetClockForTesting(ClockFn clock) {
    TestClock() = std::move(clock);
}

std::string DateTimeHandler::FormatUtc(Seconds t) {
    // Rounding down rather than towards zero keeps the time of day non-negative for dates before
    // 1970, such as kDefaultDate.
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss hms{t - day};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

std::string DateTimeHandler::FormatUtcDate(Seconds t) {
    return FormatUtc(t).substr(0, 10);
}

bool DateTimeHandler::ParseUtc(const std::string& s, Seconds& out) {
    // YYYY-MM-DDTHH:MM:SS[.fraction]Z
    int y, mo, d, h, mi, sec;
    // The order matters: the length test comes before any direct index into s. The shortest valid
    // text has 20 characters, 19 for date and time plus the Z.
    if (!Digits(s, 0, 4, y) || s.size() < 20 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' ||
        !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, sec))
        return false;
    std::size_t i = 19;
    if (i < s.size() && s[i] == '.') {
        ++i;
        std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        // A point needs at least one digit after it; the fraction is checked but dropped from the
        // result.
        if (i == start) return false;
    }
    if (i + 1 != s.size() || s[i] != 'Z') return false;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    // ok() rejects dates that do not exist, such as 30 February. A leap second written as 60 is
    // refused as well.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || sec > 59) return false;
    out = std::chrono::sys_days{ymd} + std::chrono::hours{h} + std::chrono::minutes{mi} +
          std::chrono::seconds{sec};
    return true;
}

void DateTimeHandler::CheckIfDayPassed() {
    using engine::Log;
    using engine::PlayerPrefs;
    const std::string stored = PlayerPrefs::GetString(LastPlayTimestampKey, "");
    Seconds last{};
    const Seconds now = NowUtc();
    if (ParseUtc(stored, last)) {
        // Dates are compared, not elapsed hours: 23:59 followed by 00:01 the next day counts as
        // passed, while 00:01 to 23:59 on one date does not. A clock set back to an earlier date
        // also lands in the else branch, which leaves the stored timestamp alone.
        if (std::chrono::floor<std::chrono::days>(now) > std::chrono::floor<std::chrono::days>(last)) {
            Log::Info("A day has passed since the last play.");
            isDayPassed = true;
            PlayerPrefs::SetString(LastPlayTimestampKey, FormatUtc(now));
            PlayerPrefs::Save();
            Log::Info(FormatUtcDate(now));
        } else {
            isDayPassed = false;
            Log::Info("Less than a day has passed since the last play.");
            Log::Info(FormatUtcDate(last));
        }
    } else {
        // Absent, or written in an older, device-dependent form: start a new day.
        Log::Info("No valid last play date found. Assuming a new session.");
        isDayPassed = true;
        PlayerPrefs::SetString(LastPlayTimestampKey, FormatUtc(now));
        PlayerPrefs::Save();
        Log::Info(FormatUtc(now));
    }
}

// Moves the stored timestamp back one day, so a record from today makes the next CheckIfDayPassed
// report a new day. Without a readable record it writes 0001-01-01T00:00:00Z, which ParseUtc still
// accepts and which lies before any present date.
void DateTimeHandler::sss() {
    Seconds last{};
    const std::string text = ParseUtc(engine::PlayerPrefs::GetString(LastPlayTimestampKey, ""), last)
                                 ? FormatUtc(last - std::chrono::days{1})
                                 : FormatUtc(Seconds{kDefaultDate});
    engine::PlayerPrefs::SetString(LastPlayTimestampKey, text);
    engine::PlayerPrefs::Save();
    engine::Log::Info(text);
}

ENGINE_FIELD_CODE(DateTimeHandler);
