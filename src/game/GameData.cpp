#include "game/GameData.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "game/StoredRecordText.h"

namespace {

// Written with float numbers so they keep their shortest form ("10.0", "0.5"), members in
// declaration order.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

void Warn(std::string* warnings, const char* name) {
    // A null `warnings` means the caller does not want the names; the values are repaired all the
    // same.
    if (!warnings) return;
    if (!warnings->empty()) *warnings += ", ";
    *warnings += name;
}

// Stored values are read in double precision and range-checked field by field: one damaged
// member costs only that member. A value that does not fit its type (the wrong kind of value, a
// float beyond float range, an integer beyond 32 bits, a number beyond double range) takes the
// field's first-run value; a value of the right kind outside its range is brought into it.
void ReadFloat(const nlohmann::json& doc, const char* name, float& out, float firstRun, double lo, double hi,
               std::string* warnings) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    const double d = it->is_number() ? it->get<double>() : NAN;
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
        out = firstRun;
        Warn(warnings, name);
    } else if (d < lo || d > hi) {
        out = static_cast<float>(std::clamp(d, lo, hi));
        Warn(warnings, name);
    } else {
        out = static_cast<float>(d);
    }
}

void ReadInt(const nlohmann::json& doc, const char* name, int& out, int firstRun, long long lo, long long hi,
             std::string* warnings) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    // An unsigned member above INT64_MAX must not wrap into a negative signed value.
    const bool fits = it->is_number_unsigned()
                          ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                      : it->is_number_integer()
                          ? it->get<std::int64_t>() >= INT32_MIN && it->get<std::int64_t>() <= INT32_MAX
                          : false;
    if (!fits) {
        out = firstRun;
        Warn(warnings, name);
        return;
    }
    const long long v = it->get<std::int64_t>();
    if (v < lo || v > hi) {
        out = static_cast<int>(std::clamp(v, lo, hi));
        Warn(warnings, name);
    } else {
        out = static_cast<int>(v);
    }
}

void ReadBool(const nlohmann::json& doc, const char* name, bool& out, bool firstRun, std::string* warnings) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        out = firstRun;
        Warn(warnings, name);
    }
}

}  // namespace

void GameData::SetTotalCoins(float value) {
    if (value == TotalCoins) return;
    // Stored before the event, so a listener that reads TotalCoins sees the new amount.
    TotalCoins = value;
    OnCoinChanged.Invoke(value);
}

void GameData::SetTotalScore(float value) {
    if (value == TotalScore) return;
    TotalScore = value;
    OnScoreChanged.Invoke(value);
}

void GameData::ApplyFirstRunValues() {
    // Written straight to the fields, so coin and score listeners are not told of the reset.
    TotalCoins = 10;
    TotalScore = 0;
    TotalChestKeys = 0;
    PlayerLevel = 0;
    isSound = 1;
    isMusic = 1;
    isVibrate = true;
    StackHammerPowerUp = 1;
    RefreshComingStacksPowerUp = 1;
    SwapStacksPowerUp = 1;
    GridHammerStacksPowerUp = 1;
    RemoveAds = false;
}

// Copies the values but not OnCoinChanged or OnScoreChanged: the target keeps its own listeners,
// and none of them is called.
void GameData::CopyDataFrom(const GameData& o) {
    TotalCoins = o.TotalCoins;
    TotalScore = o.TotalScore;
    TotalChestKeys = o.TotalChestKeys;
    PlayerLevel = o.PlayerLevel;
    isSound = o.isSound;
    isMusic = o.isMusic;
    isVibrate = o.isVibrate;
    StackHammerPowerUp = o.StackHammerPowerUp;
    RefreshComingStacksPowerUp = o.RefreshComingStacksPowerUp;
    SwapStacksPowerUp = o.SwapStacksPowerUp;
    GridHammerStacksPowerUp = o.GridHammerStacksPowerUp;
    RemoveAds = o.RemoveAds;
}

GameData::Snapshot GameData::TakeSnapshot() const {
    auto f = [](float v) {
        static_assert(sizeof(float) == sizeof(std::uint32_t));
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);  // the web toolchain's library has no std::bit_cast
        return bits;
    };
    auto i = [](int v) { return static_cast<std::uint32_t>(v); };
    return {f(TotalCoins),
            f(TotalScore),
            i(TotalChestKeys),
            i(PlayerLevel),
            f(isSound),
            f(isMusic),
            i(isVibrate),
            i(StackHammerPowerUp),
            i(RefreshComingStacksPowerUp),
            i(SwapStacksPowerUp),
            i(GridHammerStacksPowerUp),
            i(RemoveAds)};
}

std::string GameData::ToJson() const {
    // Because Json holds floats, 0.1f is written as 0.1; widened to double it would come out as
    // 0.10000000149011612.
    Json doc = Json::object();
    doc["TotalCoins"] = TotalCoins;
    doc["TotalScore"] = TotalScore;
    doc["TotalChestKeys"] = TotalChestKeys;
    doc["PlayerLevel"] = PlayerLevel;
    doc["isSound"] = isSound;
    doc["isMusic"] = isMusic;
    doc["isVibrate"] = isVibrate;
    doc["StackHammerPowerUp"] = StackHammerPowerUp;
    doc["RefreshComingStacksPowerUp"] = RefreshComingStacksPowerUp;
    doc["SwapStacksPowerUp"] = SwapStacksPowerUp;
    doc["GridHammerStacksPowerUp"] = GridHammerStacksPowerUp;
    doc["RemoveAds"] = RemoveAds;
    return doc.dump();
}

bool GameData::FromJson(const std::string& text, GameData& out, std::string* warnings) {
    // The JSON reader treats a NUL byte as the end of the text: a record with one is damaged.
    if (text.find('\0') != std::string::npos) return false;
    // One number beyond double range must not make the whole record unreadable.
    const nlohmann::json doc =
        nlohmann::json::parse(WithOverflowingNumbersAsNull(text), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    const GameData first;  // the first-run values, for members that do not fit their type
    // A missing member arrives as 0 or false.
    GameData read;
    read.TotalCoins = 0;
    read.isSound = 0;
    read.isMusic = 0;
    read.isVibrate = false;
    read.StackHammerPowerUp = read.RefreshComingStacksPowerUp = read.SwapStacksPowerUp =
        read.GridHammerStacksPowerUp = 0;
    constexpr double kFloatMax = FLT_MAX;
    ReadFloat(doc, "TotalCoins", read.TotalCoins, first.TotalCoins, 0, kFloatMax, warnings);
    ReadFloat(doc, "TotalScore", read.TotalScore, first.TotalScore, -kFloatMax, kFloatMax, warnings);
    ReadInt(doc, "TotalChestKeys", read.TotalChestKeys, first.TotalChestKeys, 0, INT32_MAX, warnings);
    ReadInt(doc, "PlayerLevel", read.PlayerLevel, first.PlayerLevel, 0, kMaxPlayerLevel, warnings);
    ReadFloat(doc, "isSound", read.isSound, first.isSound, 0, 1, warnings);
    ReadFloat(doc, "isMusic", read.isMusic, first.isMusic, 0, 1, warnings);
    ReadBool(doc, "isVibrate", read.isVibrate, first.isVibrate, warnings);
    ReadInt(doc, "StackHammerPowerUp", read.StackHammerPowerUp, first.StackHammerPowerUp, 0, INT32_MAX,
            warnings);
    ReadInt(doc, "RefreshComingStacksPowerUp", read.RefreshComingStacksPowerUp,
            first.RefreshComingStacksPowerUp, 0, INT32_MAX, warnings);
    ReadInt(doc, "SwapStacksPowerUp", read.SwapStacksPowerUp, first.SwapStacksPowerUp, 0, INT32_MAX,
            warnings);
    ReadInt(doc, "GridHammerStacksPowerUp", read.GridHammerStacksPowerUp, first.GridHammerStacksPowerUp, 0,
            INT32_MAX, warnings);
    ReadBool(doc, "RemoveAds", read.RemoveAds, first.RemoveAds, warnings);
    out.CopyDataFrom(read);
    return true;
}

GameData& GameData::Shared() {
    // Built on the first call and shared by all callers, so a change made through one reference is
    // seen through the others.
    static GameData data;
    return data;
}
