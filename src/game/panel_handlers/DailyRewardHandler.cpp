/*
 * Runs a week of reward tiles from the stored day index and last claim date, read again on each
 * call so that the panel holds no state of its own to go stale. Claim records the claim, lets the
 * menu grant the reward, tells the OnClaim listeners and then redraws. Refresh turns the same two
 * values into tile colours, the button state and the status line.
 */
#include "game/panel_handlers/DailyRewardHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/GameManager.h"
#include "game/panel_handlers/DateTimeHandler.h"
#include "game/panel_handlers/MenuHandlers.h"

namespace {
std::string Today() {
    return DateTimeHandler::FormatUtcDate(DateTimeHandler::NowUtc());
}
// The labels follow the day cases of GrantDailyReward, so a change to a reward there needs its
// label changed here too.
const char* kDayLabels[DailyRewardCalendar::kDays] = {"Hammer",  "30", "Swap",   "40",
                                                      "Refresh", "50", "2 gifts"};
}  // namespace

DailyRewardCalendar::DailyRewardCalendar() {
    RegisterMethod("Claim", [this] { Claim(); });
    RegisterMethod("Close", [this] { Close(); });
}

void DailyRewardCalendar::OnEnable() {
    Refresh();
}

int DailyRewardCalendar::NextDay() {
    const int d = engine::PlayerPrefs::GetInt(DayKey, 0);
    return d >= 0 && d < kDays ? d : 0;
}

bool DailyRewardCalendar::CanClaimToday() {
    // ISO dates compare as text; a clock set back never gives a second claim for a date.
    return engine::PlayerPrefs::GetString(LastClaimKey, "") < Today();
}

void DailyRewardCalendar::Claim() {
    if (!CanClaimToday()) {
        engine::Log::Info("Daily reward already claimed today");
        return;
    }
    // Taken before DayKey moves on; the menu and OnClaim both receive this value. After day 6 the
    // stored index becomes (6 + 1) % 7 = 0.
    const int day = NextDay();
    engine::PlayerPrefs::SetString(LastClaimKey, Today());
    engine::PlayerPrefs::SetInt(DayKey, (day + 1) % kDays);
    // A failed write is only logged: the reward is still granted.
    if (!engine::PlayerPrefs::Store().Save()) engine::Log::Warning("Daily reward claim not written to disk");
    if (MainMenuHandler* menu = MainMenuHandler::instance.get()) menu->ClaimDailyReward(day);
    OnClaim.Invoke(day);
    Refresh();
}

void DailyRewardCalendar::Close() {
    if (GameManager* gm = GameManager::instance.get()) {
        gm->CloseDailyReward();
    } else {
        gameObject().SetActive(false);
    }
}

void DailyRewardCalendar::Refresh() {
    const int next = NextDay();
    const bool can = CanClaimToday();
    const engine::Color done{0.55f, 0.80f, 0.55f, 1}, today{1.0f, 0.78f, 0.25f, 1},
        later{0.86f, 0.89f, 0.95f, 1};
    // Stops at the shorter of kDays and the list, so a panel with fewer tiles is not read past its
    // end.
    for (int d = 0; d < kDays && d < static_cast<int>(DayTiles.size()); ++d) {
        engine::Image* tile = DayTiles[static_cast<std::size_t>(d)].get();
        if (!tile) continue;
        // Days before the next one are this week's claimed ones.
        tile->color = d < next ? done : (d == next && can ? today : later);
    }
    for (int d = 0; d < kDays && d < static_cast<int>(DayTxt.size()); ++d)
        if (engine::Text* t = DayTxt[static_cast<std::size_t>(d)].get()) t->text = kDayLabels[d];
    if (engine::Button* b = ClaimBtn.get()) b->interactable = can;
    // The index counts from 0 and the text from 1: next = 0 reads "Day 1 is ready".
    if (engine::Text* s = StatusTxt.get())
        s->text = can ? "Day " + std::to_string(next + 1) + " is ready" : "Come back tomorrow";
}
