#include "game/GameData.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

// Float fields keep their shortest form ("10.0", "0.5") and members keep declaration order.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

void Warn(std::string* warnings, const char* name) {
    if (!warnings) return;
    if (!warnings->empty()) *warnings += ", ";
    *warnings += name;
}

void ReadFloat(const Json& doc, const char* name, float& out, std::string* warnings) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (it->is_number() && std::isfinite(it->get<float>()))
        out = it->get<float>();
    else
        Warn(warnings, name);
}

void ReadInt(const Json& doc, const char* name, int& out, std::string* warnings) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (it->is_number_integer() && it->get<std::int64_t>() >= INT32_MIN &&
        it->get<std::int64_t>() <= INT32_MAX)
        out = static_cast<int>(it->get<std::int64_t>());
    else
        Warn(warnings, name);
}

void ReadBool(const Json& doc, const char* name, bool& out, std::string* warnings) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        Warn(warnings, name);
}

}  // namespace

void GameData::SetTotalCoins(float value) {
    if (value == TotalCoins) return;
    TotalCoins = value;
    OnCoinChanged.Invoke(value);
}

void GameData::SetTotalScore(float value) {
    if (value == TotalScore) return;
    TotalScore = value;
    OnScoreChanged.Invoke(value);
}

void GameData::ApplyFirstRunValues() {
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

std::string GameData::ToJson() const {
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
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    GameData read;
    read.TotalCoins = 0;
    read.isSound = 0;
    read.isMusic = 0;
    read.isVibrate = false;
    read.StackHammerPowerUp = read.RefreshComingStacksPowerUp = read.SwapStacksPowerUp =
        read.GridHammerStacksPowerUp = 0;
    ReadFloat(doc, "TotalCoins", read.TotalCoins, warnings);
    ReadFloat(doc, "TotalScore", read.TotalScore, warnings);
    ReadInt(doc, "TotalChestKeys", read.TotalChestKeys, warnings);
    ReadInt(doc, "PlayerLevel", read.PlayerLevel, warnings);
    ReadFloat(doc, "isSound", read.isSound, warnings);
    ReadFloat(doc, "isMusic", read.isMusic, warnings);
    ReadBool(doc, "isVibrate", read.isVibrate, warnings);
    ReadInt(doc, "StackHammerPowerUp", read.StackHammerPowerUp, warnings);
    ReadInt(doc, "RefreshComingStacksPowerUp", read.RefreshComingStacksPowerUp, warnings);
    ReadInt(doc, "SwapStacksPowerUp", read.SwapStacksPowerUp, warnings);
    ReadInt(doc, "GridHammerStacksPowerUp", read.GridHammerStacksPowerUp, warnings);
    ReadBool(doc, "RemoveAds", read.RemoveAds, warnings);
    out.CopyDataFrom(read);
    return true;
}

GameData& GameData::Shared() {
    static GameData data;
    return data;
}
