#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The daily-reward calendar: seven days in a row, one claim per UTC calendar date; the claim
// goes to the menu's ClaimDailyReward(day). The next day and the date of the last claim are
// kept in the preference store (saved at the claim).
class DailyRewardCalendar : public engine::ComponentT<DailyRewardCalendar> {
  public:
    static constexpr const char* kNextDayKey = "DailyRewardNextDay";
    static constexpr const char* kLastClaimKey = "DailyRewardLastClaimDate";
    static constexpr int kDays = 7;

    std::vector<engine::Ref<engine::Text>> DayTxt;       // per day: "Day 1" ... or "Done"
    std::vector<engine::Ref<engine::GameObject>> Tiles;  // per day: dimmed once claimed
    engine::Ref<engine::Button> ClaimBtn;

    void OnEnable() override;
    bool CanClaim() const;
    int NextDay() const;
    void Claim();
    void Close();
    void Refresh();

    ENGINE_FIELDS(DayTxt, Tiles, ClaimBtn)
};
