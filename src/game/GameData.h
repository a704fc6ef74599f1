#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

// Raised with the new balance / lifetime score when it changes through the setters below.
class CoinsChangeEvent : public engine::Event<float> {};
class ScoreChangeEvent : public engine::Event<float> {};

// The player's profile. One record exists per run (Shared()); every component that needs it
// keeps a pointer to that record, so a change is seen by all readers at once. Writing it to the
// preference store is explicit (PersistentDataManager).
class GameData {
  public:
    float TotalCoins = 10;  // whole numbers in practice
    CoinsChangeEvent OnCoinChanged;
    float TotalScore = 0;
    ScoreChangeEvent OnScoreChanged;
    int TotalChestKeys = 0;
    int PlayerLevel = 0;  // index of the level to play next; shown as PlayerLevel + 1
    float isSound = 1;    // effects volume 0..1
    float isMusic = 1;    // music volume 0..1
    bool isVibrate = true;
    int StackHammerPowerUp = 1;
    int RefreshComingStacksPowerUp = 1;
    int SwapStacksPowerUp = 1;
    int GridHammerStacksPowerUp = 1;
    bool RemoveAds = false;

    // The `_TotalCoins` / `_TotalScore` properties (a leading underscore before a capital is
    // reserved in C++). Setting a different value stores it and raises the event; an equal
    // value does nothing.
    float GetTotalCoins() const { return TotalCoins; }
    void SetTotalCoins(float value);
    float GetTotalScore() const { return TotalScore; }
    void SetTotalScore(float value);

    // The first-run profile: 10 coins, level index 0, one of each power-up, full volumes,
    // vibration on. Direct writes: no events.
    void ApplyFirstRunValues();
    // Copies the twelve data fields from `other` by direct assignment (no events, listeners kept).
    void CopyDataFrom(const GameData& other);

    // The highest level index a stored record may hold: far past the catalogue (which repeats
    // its hardest band from there) and far from integer overflow when it grows.
    static constexpr int kMaxPlayerLevel = 1000000000;

    // The stored form: one JSON member per data field, named as the field.
    std::string ToJson() const;

    // The twelve data fields bit for bit (floats by their bits, so -0 differs from 0 as it does
    // in ToJson()). Equal snapshots give the same ToJson(): a cheap way to see that nothing
    // changed. A field added to the stored form goes in here too.
    using Snapshot = std::array<std::uint32_t, 12>;
    Snapshot TakeSnapshot() const;
    // Reads the stored form into `out`, starting from zero / false, so a missing member arrives
    // as 0 or false; unknown members are ignored. False (and `out` untouched) when `text` is
    // not a JSON object: empty, truncated, a NUL byte inside, or otherwise damaged. Each member
    // is read on its own: one that does not fit its type (a string, coins beyond float range,
    // a stock above 2^31, a number beyond double range such as 1e400) takes its first-run
    // value; one outside its range (negative coins, keys or stocks, a volume outside 0..1, a
    // level outside 0..kMaxPlayerLevel) is brought into it. Either way the member is named in
    // `warnings` and every other member loads.
    static bool FromJson(const std::string& text, GameData& out, std::string* warnings = nullptr);

    // The run's one record.
    static GameData& Shared();
};
