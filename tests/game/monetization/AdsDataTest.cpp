#include <gtest/gtest.h>

#include <vector>

#include "game/monetization_data/AdsData.h"

namespace {

using DravellMonetization::AdsData;

// A step of the banner bookkeeping as the monetization manager drives it: a success is followed
// by the priority question and then SetBannerPriority; a failure only removes.
struct Step {
    bool success;
    int index;
    std::vector<int> list;  // afterwards
    int min;
    bool changed;  // GetBannerPriority() between OnBannerLoadSuccess and SetBannerPriority
};

void RunSteps(const std::vector<Step>& steps, bool big) {
    AdsData d;
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        bool changed = false;
        if (s.success) {
            big ? d.OnBigBannerLoadSuccess(s.index) : d.OnBannerLoadSuccess(s.index);
            changed = big ? d.GetBigBannerPriority() : d.GetBannerPriority();
            big ? d.SetBigBannerPriority() : d.SetBannerPriority();
        } else {
            big ? d.OnBigBannerLoadFail(s.index) : d.OnBannerLoadFail(s.index);
        }
        EXPECT_EQ(big ? d.CurrentBigBannerPriorities : d.CurrentBannerPriorities, s.list);
        EXPECT_EQ(big ? d.GetCurrentBigBanner() : d.GetCurrentBanner(), s.min);
        EXPECT_EQ(changed, s.changed);
        EXPECT_EQ(big ? d.GetPrevBigBanner() : d.GetPrevBanner(), s.min)
            << "processed loads leave prev == min";
    }
}

TEST(AdsDataTest, BannerPriorityBookkeeping) {
    const std::vector<std::vector<Step>> tables = {
        // The one network: loads never change the best one.
        {{true, 0, {0}, 0, false}, {true, 0, {0}, 0, false}},
        // Loads of 2, 1, 2; a failure of 1 keeps the minimum until the next success.
        {{true, 2, {2}, 2, true},
         {true, 1, {2, 1}, 1, true},
         {true, 2, {2, 1}, 1, false},
         {false, 1, {2}, 1, false},
         {false, 5, {2}, 1, false},
         {true, 3, {2, 3}, 2, true}},
        // Failure of an absent index on an empty list.
        {{false, 0, {}, 0, false}, {true, 0, {0}, 0, false}, {false, 0, {}, 0, false}},
    };
    for (bool big : {false, true})
        for (const auto& t : tables) RunSteps(t, big);
}

TEST(AdsDataTest, StartValuesAndPassThroughs) {
    AdsData d;
    EXPECT_FALSE(d.GoogleAdsInitialized);
    EXPECT_FALSE(d.OstraAdsInitialized);
    EXPECT_FALSE(d.GetBanner());
    EXPECT_FALSE(d.GetBigBanner());
    EXPECT_FALSE(d.GetBannerPriority());
    d.SetBanner(true);
    EXPECT_TRUE(d.CanShowBanner);
    EXPECT_FALSE(d.CanShowBigBanner);
    EXPECT_TRUE(d.GetInterstitialResult(true));
    EXPECT_FALSE(d.GetRewardedResult(false));
}

}  // namespace
