#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

// Finds out whether a new UTC calendar day has begun since the game last found one, and keeps
// the time of that finding under "LastPlayTimestamp". Lives on a scene object: every load of
// that scene creates and runs a fresh one.
class DateTimeHandler : public engine::ComponentT<DateTimeHandler> {
  public:
    using Seconds = std::chrono::sys_seconds;
    using ClockFn = std::function<Seconds()>;

    static engine::Ref<DateTimeHandler> instance;
    static constexpr const char* LastPlayTimestampKey = "LastPlayTimestamp";

    bool isDayPassed = false;

    void Awake() override;
    void Start() override { CheckIfDayPassed(); }
    void OnDestroy() override;

    bool DayPassed() const { return isDayPassed; }
    bool CheckForNewUser() const { return isDayPassed; }

    // True on the first run of each new UTC calendar date (and on the very first run); the
    // stored time moves only then. Whole dates are compared, not 24-hour spans.
    void CheckIfDayPassed();
    // Test aid: moves the stored timestamp back by one day.
    void sss();

    // Timestamps are stored as ISO 8601 UTC text ("2026-12-22T23:59:30Z"), the same whatever
    // the device's language or region.
    static std::string FormatUtc(Seconds t);
    static std::string FormatUtcDate(Seconds t);  // "2026-12-22"
    // Accepts the form FormatUtc writes (fractional seconds allowed); false for anything else.
    static bool ParseUtc(const std::string& text, Seconds& out);

    static Seconds NowUtc();
    // Replaces the device clock (tests); nullptr restores it.
    static void SetClockForTesting(ClockFn clock);

    ENGINE_FIELDS(isDayPassed)
};
