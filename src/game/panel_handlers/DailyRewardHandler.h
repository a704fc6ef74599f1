#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The daily-reward calendar: seven day tiles and a claim button. One claim per UTC calendar date;
// the days run 0 ... 6 and start again. The claim is written to the store (and the disk) before
// the menu's ClaimDailyReward(day) grants it (and saves), so a kill right after a claim loses
// neither the claim nor its reward.
class DailyRewardCalendar : public engine::ComponentT<DailyRewardCalendar> {
  public:
    static constexpr int kDays = 7;
    static constexpr const char* DayKey = "DailyRewardDay";              // the next day to claim
    static constexpr const char* LastClaimKey = "DailyRewardLastClaim";  // "2026-12-24", UTC

    std::vector<engine::Ref<engine::Image>> DayTiles;  // one per day
    std::vector<engine::Ref<engine::Text>> DayTxt;
    engine::Ref<engine::Button> ClaimBtn;
    engine::Ref<engine::Text> StatusTxt;
    engine::Event<int> OnClaim;  // the day claimed, after the menu's ClaimDailyReward(day)
    ENGINE_FIELDS(DayTiles, DayTxt, ClaimBtn, StatusTxt, OnClaim)

    DailyRewardCalendar();
    void OnEnable() override;

    // The day a claim now would give, and whether one may be made today.
    static int NextDay();
    static bool CanClaimToday();
    void Claim();
    void Close();
    void Refresh();
};
