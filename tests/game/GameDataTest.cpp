/*
 * Fixes how the GameData and GA records are stored as JSON and how damaged or older text is read
 * back. In GameData a missing member becomes zero or false, one of the wrong type or beyond its
 * type takes its first-run value, and a number outside its range is brought to the nearest limit;
 * the last two are named in the warnings. Text that is not one complete JSON object makes FromJson
 * return false and leave the target as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/GA.h"
#include "game/GameData.h"

namespace {

// In the order in which they are stored; the test below compares by position, so a new field needs
// its name at the matching place.
const char* const kMembers[] = {"TotalCoins",
                                "TotalScore",
                                "TotalChestKeys",
                                "PlayerLevel",
                                "isSound",
                                "isMusic",
                                "isVibrate",
                                "StackHammerPowerUp",
                                "RefreshComingStacksPowerUp",
                                "SwapStacksPowerUp",
                                "GridHammerStacksPowerUp",
                                "RemoveAds"};

// No field here has its first-run value, so a field that a test expects to be reset cannot pass by
// chance.
GameData Unusual() {
    GameData d;
    d.TotalCoins = 1234;
    d.TotalScore = 77.5f;
    d.TotalChestKeys = 2;
    d.PlayerLevel = 9998;
    d.isSound = 0.25f;
    d.isMusic = 0;
    d.isVibrate = false;
    d.StackHammerPowerUp = 3;
    d.RefreshComingStacksPowerUp = 0;
    d.SwapStacksPowerUp = 7;
    d.GridHammerStacksPowerUp = 12;
    d.RemoveAds = true;
    return d;
}

// Compares the stored text, so listeners play no part and a field missing from ToJson() would not
// be noticed here.
void ExpectSameData(const GameData& a, const GameData& b) {
    EXPECT_EQ(a.ToJson(), b.ToJson());
}

TEST(GameDataTest, FirstRunValues) {
    GameData d = Unusual();
    d.ApplyFirstRunValues();
    EXPECT_EQ(d.TotalCoins, 10);
    EXPECT_EQ(d.TotalScore, 0);
    EXPECT_EQ(d.TotalChestKeys, 0);
    EXPECT_EQ(d.PlayerLevel, 0);
    EXPECT_EQ(d.isSound, 1);
    EXPECT_EQ(d.isMusic, 1);
    EXPECT_TRUE(d.isVibrate);
    EXPECT_EQ(d.StackHammerPowerUp, 1);
    EXPECT_EQ(d.RefreshComingStacksPowerUp, 1);
    EXPECT_EQ(d.SwapStacksPowerUp, 1);
    EXPECT_EQ(d.GridHammerStacksPowerUp, 1);
    EXPECT_FALSE(d.RemoveAds);
}

TEST(GameDataTest, PropertiesRaiseTheirEventOnlyOnARealChange) {
    GameData d;
    std::vector<float> coins, scores;
    d.OnCoinChanged.AddListener([&](float v) { coins.push_back(v); });
    d.OnScoreChanged.AddListener([&](float v) { scores.push_back(v); });
    d.SetTotalCoins(25);
    d.SetTotalCoins(25);  // equal: nothing
    d.SetTotalCoins(5);
    d.SetTotalScore(0);  // equal to the first-run 0
    d.SetTotalScore(3);
    d.TotalCoins = 99;  // direct writes (loading, first run) raise nothing
    d.ApplyFirstRunValues();
    d.CopyDataFrom(Unusual());
    EXPECT_EQ(coins, (std::vector<float>{25, 5}));
    EXPECT_EQ(scores, (std::vector<float>{3}));
    EXPECT_EQ(d.GetTotalCoins(), 1234);
    // Copying data keeps the listeners of the live record.
    d.SetTotalCoins(1);
    // The value goes from the copied 1234 to 1, a real change, so the old listener hears it.
    EXPECT_EQ(coins.back(), 1);
}

TEST(GameDataTest, StoredFormHasOneMemberPerFieldNamedAsTheField) {
    // ordered_json keeps the members as written; plain nlohmann::json would sort them by key and
    // hide a wrong order.
    auto doc = nlohmann::ordered_json::parse(Unusual().ToJson());
    ASSERT_EQ(doc.size(), 12u);
    std::size_t i = 0;
    for (auto it = doc.begin(); it != doc.end(); ++it, ++i) EXPECT_EQ(it.key(), kMembers[i]);
    // 1234 is a whole number, so this holds only if it is written with a decimal point, as 1234.0.
    EXPECT_TRUE(doc["TotalCoins"].is_number_float());
    EXPECT_TRUE(doc["isSound"].is_number_float());
    EXPECT_TRUE(doc["PlayerLevel"].is_number_integer());
    EXPECT_TRUE(doc["SwapStacksPowerUp"].is_number_integer());
    EXPECT_TRUE(doc["isVibrate"].is_boolean());
    EXPECT_TRUE(doc["RemoveAds"].is_boolean());
    EXPECT_EQ(doc["isSound"].get<float>(), 0.25f);

    GameData back;
    ASSERT_TRUE(GameData::FromJson(Unusual().ToJson(), back));
    ExpectSameData(back, Unusual());
}

TEST(GameDataTest, ReadingTakesAnyOrderIgnoresUnknownMembersAndZeroesMissingOnes) {
    struct Case {
        const char* name;
        const char* text;
        float coins;
        int level;
        float sound;
        bool vibrate;
        int hammer;
        bool removeAds;
    };
    // Missing means zero and not the first-run value: an empty object gives 0 coins rather than
    // 10, and vibrate false rather than true.
    const Case cases[] = {
        {"RemoveAds missing",
         R"({"TotalCoins":5.0,"TotalScore":0.0,"TotalChestKeys":0,"PlayerLevel":3,"isSound":1.0,"isMusic":1.0,)"
         R"("isVibrate":true,"StackHammerPowerUp":2,"RefreshComingStacksPowerUp":1,"SwapStacksPowerUp":1,)"
         R"("GridHammerStacksPowerUp":1})",
         5, 3, 1, true, 2, false},
        {"reversed order, unknown members",
         R"({"RemoveAds":true,"Gems":40,"OnCoinChanged":{"x":1},"PlayerLevel":8,"TotalCoins":20})", 20, 8, 0,
         false, 0, true},
        {"an empty object", "{}", 0, 0, 0, false, 0, false},
        {"an old record without the settings", R"({"TotalCoins":12,"PlayerLevel":1,"StackHammerPowerUp":4})",
         12, 1, 0, false, 4, false},
        {"integers where floats are stored", R"({"TotalCoins":7,"isSound":1})", 7, 0, 1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target starts full, so a missing member that kept its old value, such as 1234 coins,
        // would fail.
        GameData d = Unusual();
        std::string warnings;
        ASSERT_TRUE(GameData::FromJson(c.text, d, &warnings));
        EXPECT_TRUE(warnings.empty()) << warnings;
        EXPECT_EQ(d.TotalCoins, c.coins);
        EXPECT_EQ(d.PlayerLevel, c.level);
        EXPECT_EQ(d.isSound, c.sound);
        EXPECT_EQ(d.isVibrate, c.vibrate);
        EXPECT_EQ(d.StackHammerPowerUp, c.hammer);
        EXPECT_EQ(d.RemoveAds, c.removeAds);
    }
}

TEST(GameDataTest, WrongTypedMembersTakeTheirFirstRunValuesAndAreNamed) {
    GameData d;
    std::string warnings;
    ASSERT_TRUE(
        GameData::FromJson(R"({"TotalCoins":"lots","PlayerLevel":2.5,"isVibrate":1,"SwapStacksPowerUp":3,)"
                           R"("TotalChestKeys":99999999999})",
                           d, &warnings));
    // Text is no number, 2.5 no integer and 1 no boolean, and 99999999999 is past the 32-bit int
    // limit of 2147483647, so these four take first-run values while SwapStacksPowerUp loads as
    // written.
    EXPECT_EQ(d.TotalCoins, 10);
    EXPECT_EQ(d.PlayerLevel, 0);
    EXPECT_TRUE(d.isVibrate);
    EXPECT_EQ(d.TotalChestKeys, 0);
    EXPECT_EQ(d.SwapStacksPowerUp, 3);
    // The names come in stored order, not text order: TotalChestKeys is last in the text but
    // second here.
    EXPECT_EQ(warnings, "TotalCoins, TotalChestKeys, PlayerLevel, isVibrate");
}

// Values beyond their type never wrap or overflow (they take the first-run value), values outside
// their range are brought into it, and either way the rest of the record loads.
TEST(GameDataTest, EachMemberIsRangeCheckedOnItsOwn) {
    struct Case {
        const char* member;
        const char* value;
        double expected;
    };
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38.
    // 18446744073709551615 is 2^64 - 1 and would wrap to -1 in a cast to int. 2000000000 still
    // fits an int, so it is cut to the limit instead of replaced.
    const Case cases[] = {
        {"TotalCoins", "1e39", 10},  // beyond its type: the first-run value
        {"TotalCoins", "1e400", 10},
        {"TotalCoins", "-3", 0},  // outside its range: brought into it
        {"TotalScore", "1e39", 0},
        {"StackHammerPowerUp", "18446744073709551615", 1},
        {"SwapStacksPowerUp", "9223372036854775808", 1},
        {"TotalChestKeys", "3000000000", 0},
        {"TotalChestKeys", "-7", 0},
        {"PlayerLevel", "-1", 0},
        {"PlayerLevel", "2000000000", GameData::kMaxPlayerLevel},
        {"isSound", "1.5", 1},
        {"isMusic", "-0.5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.value);
        // The member under test comes last. For PlayerLevel the text then holds that key twice,
        // and the later value counts, so the check for 57 below is skipped in those cases.
        const std::string text =
            std::string(R"({"PlayerLevel":57,"RemoveAds":true,"GridHammerStacksPowerUp":4,)") + "\"" +
            c.member + "\":" + c.value + "}";
        GameData d;
        std::string warnings;
        ASSERT_TRUE(GameData::FromJson(text, d, &warnings));
        EXPECT_EQ(warnings, c.member);
        const nlohmann::json back = nlohmann::json::parse(d.ToJson());
        EXPECT_DOUBLE_EQ(back[c.member].get<double>(), c.expected);
        if (std::string(c.member) != "PlayerLevel") {
            EXPECT_EQ(d.PlayerLevel, 57);
        }
        EXPECT_TRUE(d.RemoveAds);
        EXPECT_EQ(d.GridHammerStacksPowerUp, 4);
    }
}

// Only numbers beyond double range are set aside; text that merely looks like one (inside a
// string, after an escaped quote) and numbers inside range are read as written.
TEST(GameDataTest, OnlyNumbersBeyondDoubleRangeAreSetAside) {
    const struct {
        const char* text;
        int level;
        const char* warnings;
    } cases[] = {
        {R"({"Note":"1e400","PlayerLevel":3})", 3, ""},
        {R"({"Note":"a \"quoted\" 1e400","PlayerLevel":3})", 3, ""},
        {R"({"Other":[1e400,{"x":-1e400}],"PlayerLevel":3})", 3, ""},
        {R"({"TotalScore":1e308,"PlayerLevel":3})", 3, "TotalScore"},
        {R"({"PlayerLevel":1E+400})", 0, "PlayerLevel"},
        {R"({"isSound":1e-400,"PlayerLevel":3})", 3, ""},  // underflows to 0: in range
    };
    // nlohmann refuses a number beyond double range as a parse error, so without special handling
    // one such value would cost the whole record. 1e308 does parse but is beyond a float, which is
    // why TotalScore is named.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GameData d;
        std::string warnings;
        ASSERT_TRUE(GameData::FromJson(c.text, d, &warnings));
        EXPECT_EQ(d.PlayerLevel, c.level);
        EXPECT_EQ(warnings, c.warnings);
    }
    // GA follows the same rule: the oversized number is no flag and gives false, and the other
    // flag still loads.
    GA ga;
    ASSERT_TRUE(GA::FromJson(R"({"MainMenu":1e400,"FirstLoading":true})", ga));
    EXPECT_TRUE(ga.FirstLoading);
    EXPECT_FALSE(ga.MainMenu);
}

TEST(GameDataTest, TextThatIsNotARecordYieldsNothingAndTouchesNothing) {
    // The last text has a zero byte inside. Its given length of 20 covers the 17 characters of a
    // valid record, the zero byte and two more, so a reader that stopped at the zero would wrongly
    // accept it.
    for (const std::string& text :
         {std::string(""), std::string("   "), std::string("{"), std::string(R"({"TotalCoins": 5)"),
          std::string("[]"), std::string("null"), std::string("42"), std::string("\"GameData\""),
          std::string("garbage"), std::string("{\"PlayerLevel\":3}\0junk", 20)}) {
        SCOPED_TRACE(text);
        GameData d = Unusual();
        EXPECT_FALSE(GameData::FromJson(text, d));
        ExpectSameData(d, Unusual());
    }
}

TEST(GATest, RoundTripMissingFlagsAndDamage) {
    GA ga;
    ga.FirstLoading = true;
    ga.GarageSelection = true;
    GA back;
    ASSERT_TRUE(GA::FromJson(ga.ToJson(), back));
    EXPECT_EQ(back, ga);
    auto doc = nlohmann::ordered_json::parse(ga.ToJson());
    std::vector<std::string> names;
    for (auto it = doc.begin(); it != doc.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"FirstLoading", "MainMenu", "LevelSelection",
                                               "CharacterSelection", "GarageSelection", "ModeSelection"}));

    GA partial;
    partial.ModeSelection = true;
    // ModeSelection was true and is not in the text, so it must come back false; Other is skipped.
    ASSERT_TRUE(GA::FromJson(R"({"MainMenu":true,"Other":1})", partial));
    EXPECT_EQ(partial, (GA{false, true, false, false, false, false}));

    GA kept = ga;
    EXPECT_FALSE(GA::FromJson("{\"FirstLoading\":tr", kept));
    EXPECT_EQ(kept, ga);
}

}  // namespace
