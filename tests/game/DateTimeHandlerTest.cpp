/*
 * Checks a component that decides whether a new UTC calendar day has begun since the last play. It
 * reads the time from a replaceable clock, compares its date with the ISO timestamp in the player
 * preferences, and overwrites the timestamp when a later date has come or the old text cannot be
 * read. The tests set the clock and the stored text, run the check and compare the flag, the
 * stored text and the log lines. Clock and preferences are global, so the fixture restores both.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/panel_handlers/DateTimeHandler.h"

namespace {

using Seconds = DateTimeHandler::Seconds;

Seconds At(const char* iso) {
    Seconds t{};
    EXPECT_TRUE(DateTimeHandler::ParseUtc(iso, t)) << iso;
    return t;
}

class DateTimeHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(&store);
        engine::Log::ClearLines();
    }
    void TearDown() override {
        DateTimeHandler::SetClockForTesting(nullptr);
        engine::PlayerPrefs::Use(nullptr);
    }
    // One run of the scene that carries the component, at the given UTC time.
    bool RunAt(const char* now) {
        Seconds t = At(now);
        // The time is captured by value, so it stands still for the whole run.
        DateTimeHandler::SetClockForTesting([t] { return t; });
        engine::Log::ClearLines();
        DateTimeHandler h;
        h.CheckIfDayPassed();
        EXPECT_EQ(h.DayPassed(), h.isDayPassed);
        EXPECT_EQ(h.CheckForNewUser(), h.isDayPassed);
        return h.isDayPassed;
    }
    // The default tells a missing key from one that holds empty text.
    std::string Stored() const { return store.GetString(DateTimeHandler::LastPlayTimestampKey, "<none>"); }
    static std::vector<std::string> Lines() { return engine::Log::Lines(); }

    engine::PreferenceStore store;  // memory only
};

TEST_F(DateTimeHandlerTest, TimestampTextIsIsoUtc) {
    EXPECT_EQ(DateTimeHandler::FormatUtc(At("2026-12-22T23:59:30Z")), "2026-12-22T23:59:30Z");
    EXPECT_EQ(DateTimeHandler::FormatUtc(At("0001-01-01T00:00:00Z")), "0001-01-01T00:00:00Z");
    // Fractions of a second are read but dropped when written.
    EXPECT_EQ(DateTimeHandler::FormatUtc(At("2024-02-29T12:00:00.250Z")), "2024-02-29T12:00:00Z");
    EXPECT_EQ(DateTimeHandler::FormatUtcDate(At("2026-01-05T01:02:03Z")), "2026-01-05");
    EXPECT_EQ(DateTimeHandler::FormatUtc(Seconds{}), "1970-01-01T00:00:00Z");

    // The parser is strict: one layout with a T and a closing Z, no offset, nothing after it, and
    // a dot must have digits behind it. Values are checked as well, so month 13, hour 24, minute
    // 60, year 0 and 29 February in 2026, which is no leap year, are refused.
    for (const char* bad : {"", "12/22/2026 11:59:30 PM", "22.12.2026 23:59:30", "2026-12-22 23:59:30",
                            "2026-12-22T23:59:30", "2026-12-22T23:59:30+01:00", "2026-13-01T00:00:00Z",
                            "2026-02-29T00:00:00Z", "2026-12-22T24:00:00Z", "2026-12-22T23:60:00Z",
                            "0000-01-01T00:00:00Z", "2026-12-22T23:59:30Zjunk", "2026-12-22T23:59:30.Z"}) {
        Seconds t{};
        EXPECT_FALSE(DateTimeHandler::ParseUtc(bad, t)) << bad;
    }
}

TEST_F(DateTimeHandlerTest, TwiceOnOneUtcDateIsTrueThenFalse) {
    EXPECT_TRUE(RunAt("2026-12-22T08:00:00Z"));  // very first run
    EXPECT_EQ(Lines().front(), "No valid last play date found. Assuming a new session.");
    EXPECT_EQ(Lines().back(), "2026-12-22T08:00:00Z");
    EXPECT_EQ(Stored(), "2026-12-22T08:00:00Z");

    // Nearly sixteen hours later the date is still the same, so the first timestamp of the day is
    // kept, not moved on.
    EXPECT_FALSE(RunAt("2026-12-22T23:59:59Z"));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Less than a day has passed since the last play.", "2026-12-22"}));
    EXPECT_EQ(Stored(), "2026-12-22T08:00:00Z");  // left unchanged
}

TEST_F(DateTimeHandlerTest, CalendarDatesAreComparedNotTwentyFourHours) {
    struct Case {
        const char* stored;
        const char* now;
        bool passed;
    };
    const Case cases[] = {
        {"2026-12-22T23:59:30Z", "2026-12-23T00:00:10Z", true},   // across midnight: 40 s later
        {"2026-12-22T00:00:00Z", "2026-12-22T23:59:59Z", false},  // almost 24 h, same date
        {"2026-12-31T23:00:00Z", "2027-01-01T00:30:00Z", true},   // new year
        {"2026-12-22T10:00:00Z", "2026-12-20T10:00:00Z", false},  // clock set back
        {"2026-12-22T10:00:00Z", "2027-03-01T10:00:00Z", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.now);
        store.SetString(DateTimeHandler::LastPlayTimestampKey, c.stored);
        EXPECT_EQ(RunAt(c.now), c.passed);
        if (c.passed) {
            EXPECT_EQ(Lines().front(), "A day has passed since the last play.");
            // The first ten characters are the date. A new day logs the current date, an unchanged
            // one logs the stored date.
            EXPECT_EQ(Lines().back(), std::string(c.now).substr(0, 10));
            EXPECT_EQ(Stored(), c.now);
        } else {
            EXPECT_EQ(Lines().back(), std::string(c.stored).substr(0, 10));
            EXPECT_EQ(Stored(), c.stored);
        }
    }
}

TEST_F(DateTimeHandlerTest, UnreadableTimestampCountsAsANewDayAndIsReplaced) {
    for (const char* old : {"12/22/2026 11:59:30 PM", "garbage", ""}) {
        SCOPED_TRACE(old);
        store.SetString(DateTimeHandler::LastPlayTimestampKey, old);
        EXPECT_TRUE(RunAt("2026-12-22T09:00:00Z"));
        EXPECT_EQ(Lines().front(), "No valid last play date found. Assuming a new session.");
        EXPECT_EQ(Stored(), "2026-12-22T09:00:00Z");
    }
}

TEST_F(DateTimeHandlerTest, SssMovesTheStoredTimeBackOneDay) {
    store.SetString(DateTimeHandler::LastPlayTimestampKey, "2026-03-01T05:00:00Z");
    DateTimeHandler h;
    h.sss();
    // 2026 has no 29 February, so one day before 1 March is the 28th; the time of day is kept.
    EXPECT_EQ(Stored(), "2026-02-28T05:00:00Z");
    EXPECT_EQ(engine::Log::Lines().back(), "2026-02-28T05:00:00Z");
    EXPECT_TRUE(RunAt("2026-03-01T06:00:00Z"));

    store.SetString(DateTimeHandler::LastPlayTimestampKey, "not a date");
    h.sss();
    // Unreadable text is replaced by the first moment of year 1, and no day is taken off it.
    EXPECT_EQ(Stored(), "0001-01-01T00:00:00Z");
}

TEST_F(DateTimeHandlerTest, EachSceneLoadRunsAFreshCheckWhenTheComponentStarts) {
    Seconds t = At("2026-12-22T10:00:00Z");
    // Captured by reference, unlike in RunAt, so that assigning to t below moves the clock.
    DateTimeHandler::SetClockForTesting([&t] { return t; });
    {
        engine::Engine e;
        auto* first = e.CreateGameObject("Date")->AddComponent<DateTimeHandler>();
        auto* second = e.CreateGameObject("Date2")->AddComponent<DateTimeHandler>();
        EXPECT_EQ(DateTimeHandler::instance.get(), first);
        // One step starts both in order of creation: the first check stores today's timestamp, so
        // the second finds the same date.
        e.Step(0.016f);
        EXPECT_TRUE(first->isDayPassed);
        EXPECT_FALSE(second->isDayPassed);  // the same date, checked a moment later
    }
    EXPECT_EQ(DateTimeHandler::instance.get(), nullptr);
    t = At("2026-12-23T00:00:01Z");
    engine::Engine e;
    auto* next = e.CreateGameObject("Date")->AddComponent<DateTimeHandler>();
    e.Step(0.016f);
    EXPECT_EQ(DateTimeHandler::instance.get(), next);
    EXPECT_TRUE(next->isDayPassed);
}

TEST_F(DateTimeHandlerTest, NewDayIsFlushedToDisk) {
    const auto file =
        std::filesystem::temp_directory_path() / ("hexpile-dth-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(file);
    {
        engine::PreferenceStore disk(file);
        engine::PlayerPrefs::Use(&disk);
        Seconds t = At("2026-12-23T00:00:05Z");
        DateTimeHandler::SetClockForTesting([t] { return t; });
        DateTimeHandler h;
        h.CheckIfDayPassed();
        // A store with nothing left to write shows that the check saved by itself.
        EXPECT_FALSE(disk.dirty());
        // The preferences must stop pointing at the disk store before it is destroyed at the end
        // of this block.
        engine::PlayerPrefs::Use(&store);
    }
    EXPECT_EQ(engine::PreferenceStore(file).GetString("LastPlayTimestamp"), "2026-12-23T00:00:05Z");
    std::filesystem::remove(file);
}

}  // namespace
