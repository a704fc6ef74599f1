/*
 * Keeps a seven-step reward cycle in two preference keys, the index of the next day and the UTC
 * date of the last claim, and draws the tiles and button from them. The component caches neither
 * value: Refresh rereads the store on enabling and after a claim.
 */
#include "game/panel_handlers/DailyRewardCalendar.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/GameManager.h"
#include "game/panel_handlers/DateTimeHandler.h"
#include "game/panel_handlers/MainMenuHandler.h"

namespace {
std::string Today() {
    return DateTimeHandler::FormatUtcDate(DateTimeHandler::NowUtc());
}
}  // namespace

void DailyRewardCalendar::OnEnable() {
    Refresh();
}

int DailyRewardCalendar::NextDay() const {
    const int d = engine::PlayerPrefs::GetInt(kNextDayKey, 0);
    return d >= 0 && d < kDays ? d : 0;  // a damaged value starts the week over
}

bool DailyRewardCalendar::CanClaim() const {
    return engine::PlayerPrefs::GetString(kLastClaimKey, "") != Today();
}

void DailyRewardCalendar::Claim() {
    if (!CanClaim()) return;
    // Read before the store is advanced, since NextDay would then give the following day. Day 6
    // wraps: (6 + 1) % 7 stores 0.
    const int day = NextDay();
    // The calendar's record first: a kill right after the grant must not allow a second claim.
    engine::PlayerPrefs::SetInt(kNextDayKey, (day + 1) % kDays);
    engine::PlayerPrefs::SetString(kLastClaimKey, Today());
    engine::PlayerPrefs::Save();
    if (MainMenuHandler* m = MainMenuHandler::instance.get()) m->ClaimDailyReward(day);
    Refresh();
}

void DailyRewardCalendar::Close() {
    if (GameManager* gm = GameManager::instance.get())
        gm->CloseDailyReward();
    else
        gameObject().SetActive(false);
}

void DailyRewardCalendar::Refresh() {
    const int next = NextDay();
    const bool open = CanClaim();
    for (int i = 0; i < static_cast<int>(DayTxt.size()); ++i)
        if (engine::Text* t = DayTxt[static_cast<size_t>(i)].get())
            t->text = i < next ? "Done" : "Day " + std::to_string(i + 1);
    for (int i = 0; i < static_cast<int>(Tiles.size()); ++i)
        if (engine::GameObject* g = Tiles[static_cast<size_t>(i)].get())
            if (auto* img = g->GetComponent<engine::Image>())
                img->color.a = i < next ? 0.45f : (i == next && open ? 1.0f : 0.8f);
    if (engine::Button* b = ClaimBtn.get()) b->interactable = open;
}

ENGINE_FIELD_CODE(DailyRewardCalendar);
