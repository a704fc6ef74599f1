/*
 * Runs the prize wheel from drawing a sector to paying it out. TurnWheel picks the stop angle and
 * sets _isStarted, Update eases the wheel there frame by frame, and GiveAwardByAngle turns the
 * resting angle back into a sector and grants its row of SpinRewards. The angle is the only link
 * between draw and prize, so the angle table, SectorForAngle and the row order must agree. While
 * _isStarted is set, closing the panel and starting a rewarded turn are both ignored.
 */
#include "game/spin_wheel/SpinWheelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/PersistentDataManager.h"
#include "game/panel_handlers/MainMenuHandler.h"

const std::array<TheRewards, 8>& SpinRewards() {
    static const std::array<TheRewards, 8> rows = {{{Rewards::Coins, 50, 1},
                                                    {Rewards::PowerUpStackHammer, 1, 1},
                                                    {Rewards::Coins, 20, 1},
                                                    {Rewards::PowerUpRefresh, 1, 1},
                                                    {Rewards::Coins, 100, 1},
                                                    {Rewards::PowerUpSwapStack, 1, 1},
                                                    {Rewards::Coins, 30, 1},
                                                    {Rewards::PowerUpGridHammer, 1, 1}}};
    return rows;
}

// Does nothing without a GameManager or for an index outside 0 to 7. Coins return early because
// AddCoins already saves; the power-up cases fall out of the switch to the save below.
void ClaimSpinWheelReward(int index) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || index < 0 || index >= 8) return;
    const TheRewards& row = SpinRewards()[static_cast<size_t>(index)];
    GameData& d = *gm->GData;
    switch (row.theReward) {
        case Rewards::Coins:
            gm->AddCoins(static_cast<float>(row.Amount));  // saves
            return;
        case Rewards::PowerUpStackHammer:
            d.StackHammerPowerUp += 1;
            break;
        case Rewards::PowerUpRefresh:
            d.RefreshComingStacksPowerUp += 1;
            break;
        case Rewards::PowerUpSwapStack:
            d.SwapStacksPowerUp += 1;
            break;
        case Rewards::PowerUpGridHammer:
            d.GridHammerStacksPowerUp += 1;
            break;
    }
    // A power-up won is on disk at once, not at the next coin change.
    if (PersistentDataManager* p = PersistentDataManager::instance.get()) p->SaveGameData();
}

int SectorForAngle(int a) {
    if (a > 0 || a < -315 || a % 45 != 0) return -1;
    return -a / 45;
}

void SpinWheelManager::Awake() {
    // Stops at the shorter of the label list and the eight rows, so a scene with fewer labels
    // still works.
    for (size_t i = 0; i < RewardTxt.size() && i < 8; ++i)
        if (engine::Text* t = RewardTxt[i].get()) t->text = std::to_string(SpinRewards()[i].Amount);
    SetAngle(0);
}

void SpinWheelManager::SetAngle(float z) {
    angle_ = z;
    if (engine::GameObject* c = Circle.get())
        c->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, z));
    // The sectors are laid round the centre by angle (sector i sits 45 i degrees on from the
    // pointer at the top), so the wheel reads the same whatever the UI does with rotations.
    for (size_t i = 0; i < RewardIcons.size(); ++i)
        if (engine::GameObject* g = RewardIcons[i].get())
            if (auto* rt = g->GetComponent<engine::RectTransform>()) {
                // The 90 puts sector 0 at the top when z is 0. With z = -135, sector 3 gets 90 +
                // 135 - 135 = 90 degrees and so stands at the pointer, at (0, kRadius).
                const float deg = 90.0f + 45.0f * static_cast<float>(i) + z;
                const float rad = deg * 3.14159265f / 180.0f;
                rt->anchoredPosition = {kRadius * std::cos(rad), kRadius * std::sin(rad)};
            }
}

void SpinWheelManager::TurnWheel() {
    _currentLerpRotationTime = 0;
    _sectorsAngles = {45, 90, 135, 180, 225, 270, 315, 360};
    const int k = engine::Random::Global().Range(0, 8);
    // The 1800 is five full turns, and the minus sign matches the range SectorForAngle accepts.
    // Drawing k = 2 gives -(135 + 1800) = -1935, which rests at -135, sector 3; k = 7 gives -2160,
    // which rests at 0, sector 0.
    _finalAngle = -(_sectorsAngles[static_cast<size_t>(k)] + 1800.0f);
    _isStarted = true;
    for (auto* b : {CloseBtn.get(), TurnButton.get(), RewardedButton.get()})
        if (b) b->interactable = false;
}

void SpinWheelManager::Update() {
    if (!_isStarted) return;
    _currentLerpRotationTime += engine::Time::deltaTime();
    // The wheel's angle reads back as a rotation does, within [0, 360): a turn that draws the
    // sector it stands on still makes its five full turns.
    float shown = std::fmod(angle_, 360.0f);
    if (shown < 0) shown += 360.0f;
    if (_currentLerpRotationTime > kSpinSeconds || shown == _finalAngle) {
        _currentLerpRotationTime = kSpinSeconds;
        _isStarted = false;
        // fmod keeps the sign, so -1935 becomes -135. This must come before GiveAwardByAngle,
        // which reads _startAngle, and it is also where the next turn starts.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        SetAngle(_finalAngle);
        GiveAwardByAngle();
        return;
    }
    const float u = _currentLerpRotationTime / kSpinSeconds;
    // An ease curve with no speed at either end: u = 0.5 gives 0.125 * 4 = 0.5, half the way. The
    // clamp keeps rounding from carrying the wheel past its stop.
    const float e = std::clamp(u * u * u * (u * (6 * u - 15) + 10), 0.0f, 1.0f);
    SetAngle(_startAngle + (_finalAngle - _startAngle) * e);
}

void SpinWheelManager::GiveAwardByAngle() {
    // The stop angles are whole multiples of 45, which a float holds exactly, so the cast loses
    // nothing.
    const int a = static_cast<int>(_startAngle);
    engine::Log::Info(std::to_string(a));
    if (const int sector = SectorForAngle(a); sector >= 0) RewardIndex = sector;
    ClaimSpinWheelReward(RewardIndex);
    // The prize flies from the wheel to the coin counter (over every panel: its own canvas).
    static const char* const kIcons[] = {"Coins", "PowerUpStackHammer", "PowerUpRefresh", "PowerUpSwap",
                                         "PowerUpGridHammer"};
    GameManager* gm = GameManager::instance.get();
    MainMenuHandler* menu = MainMenuHandler::instance.get();
    // The icon is looked up by the reward's enum value, so kIcons must keep the order of Rewards.
    if (gm && menu && menu->CoinTxt && RewardIndex >= 0 && RewardIndex < 8)
        gm->ShowRewardEffect(
            kIcons[static_cast<int>(SpinRewards()[static_cast<size_t>(RewardIndex)].theReward)],
            menu->CoinTxt->transform().position(), nullptr);
    SpinningFromRewarded = false;
    // TurnButton is left disabled here; further turns come through RewardedButton.
    if (auto* b = CloseBtn.get()) b->interactable = true;
    if (auto* b = RewardedButton.get()) b->interactable = true;
    if (MainMenuHandler* m = MainMenuHandler::instance.get()) m->OnCoinValueChange(0);
}

void SpinWheelManager::SpinThroughReward() {
    // The callback goes through a Ref and checks it, so it does nothing if the wheel can no longer
    // be reached when the advertisement ends.
    engine::Ref<SpinWheelManager> self(this);
    if (GameManager* gm = GameManager::instance.get())
        gm->ShowRewarded([self] {
            if (SpinWheelManager* w = self.get()) w->OnWatchVideoComplete();
        });
}

void SpinWheelManager::OnWatchVideoComplete() {
    if (_isStarted) return;  // one payout, one turn
    SpinningFromRewarded = true;
    TurnWheel();
}

void SpinWheelManager::OnCloseBtnClick() {
    if (_isStarted) return;
    gameObject().SetActive(false);
}

ENGINE_FIELD_CODE(SpinWheelManager);
