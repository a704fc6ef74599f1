#pragma once

#include <array>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

enum class Rewards {
    Coins = 0,
    PowerUpStackHammer = 1,
    PowerUpRefresh = 2,
    PowerUpSwapStack = 3,
    PowerUpGridHammer = 4
};

// One sector of the wheel.
struct TheRewards {
    Rewards theReward = Rewards::Coins;
    int Amount = 0;  // shown on the wheel; the coins granted for a coin row
    float TheScale = 1;
};

// The wheel's eight sectors (designer data), index = sector.
const std::array<TheRewards, 8>& SpinRewards();

// Grants a sector's reward (a power-up row always grants one) and saves at once.
void ClaimSpinWheelReward(int index);

// The sector a stop angle names: 0 -> 0, -45 -> 1, ... -315 -> 7; -1 for any other angle.
int SectorForAngle(int wholeAngle);

// The spin wheel: one free turn per menu visit, more for rewarded advertisements. A turn eases
// over 4 s from where the last one stopped to five full turns plus the drawn sector.
class SpinWheelManager : public engine::ComponentT<SpinWheelManager> {
  public:
    engine::Ref<engine::GameObject> Circle;
    engine::Ref<engine::Button> CloseBtn, TurnButton, RewardedButton;
    std::vector<engine::Ref<engine::GameObject>> RewardIcons;  // one per sector, placed round the wheel
    std::vector<engine::Ref<engine::Text>> RewardTxt;
    bool _isStarted = false;
    std::vector<float> _sectorsAngles;
    float _finalAngle = 0, _startAngle = 0, _currentLerpRotationTime = 0;
    int RewardIndex = 0;
    bool SpinningFromRewarded = false;

    static constexpr float kSpinSeconds = 4.0f;
    static constexpr float kRadius = 250.0f;  // canvas units from the wheel's centre to a sector

    void Awake() override;
    void Update() override;
    void TurnWheel();
    void SpinThroughReward();
    void OnWatchVideoComplete();
    void GiveAwardByAngle();
    void OnCloseBtnClick();
    // The wheel's current angle (degrees about z).
    float angle() const { return angle_; }

    ENGINE_FIELDS(Circle, CloseBtn, TurnButton, RewardedButton, RewardIcons, RewardTxt, _isStarted,
                  _sectorsAngles, _finalAngle, _startAngle, _currentLerpRotationTime, RewardIndex,
                  SpinningFromRewarded)

  private:
    void SetAngle(float z);
    float angle_ = 0;
    ENGINE_RUNTIME(angle_)
};
