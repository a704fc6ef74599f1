#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct SpinWheelRewards;
class SpinPanelHandler;
namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The spin wheel: a turn eases over 4 s through five full turns to a sector drawn at random, and
// the sector under the pointer when it stops is granted. The free turn button works once per menu
// visit (it is not made usable again while the menu lives); later turns come from rewarded ads.
class SpinWheelManager : public engine::ComponentT<SpinWheelManager> {
  public:
    static constexpr float kSpinSeconds = 4.0f;
    static constexpr float kFullTurns = 1800.0f;  // five turns, in degrees
    // The size, in reference units, a sector icon gets before its designer scale.
    static constexpr float kIconNativeSize = 110.0f;

    engine::Ref<engine::GameObject> Circle;
    engine::Ref<engine::Button> CloseBtn, TurnButton, RewardedButton;
    std::vector<engine::Ref<engine::Image>> RewardIcons;
    std::vector<engine::Ref<engine::Text>> RewardTxt;
    bool _isStarted = false;
    std::vector<float> _sectorsAngles;
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    int RewardIndex = 0;
    bool SpinningFromRewarded = false;
    // Where the grants go, and the drawing of the wheel: one node per sector, laid on a ring of
    // `SectorRadius` around the wheel's centre at the wheel's angle (UI images do not rotate).
    engine::Ref<SpinPanelHandler> SpinPanel;
    std::vector<engine::Ref<engine::RectTransform>> SectorNodes;
    float SectorRadius = 300.0f;
    ENGINE_FIELDS(Circle, CloseBtn, TurnButton, RewardedButton, RewardIcons, RewardTxt, _isStarted,
                  _sectorsAngles, _finalAngle, _startAngle, _currentLerpRotationTime, RewardIndex,
                  SpinningFromRewarded, SpinPanel, SectorNodes, SectorRadius)

    // The wheel's rows; the shipped wheel unless set (the game manager's SWR).
    const SpinWheelRewards* SWR = nullptr;

    SpinWheelManager();
    void Start() override;
    void Update() override;

    void TurnWheel();
    // TurnWheel with the draw k (0..7) given: the turn's target and state.
    void StartTurn(int k);
    void SpinThroughReward();
    void OnWatchVideoComplete();
    void GiveAwardByAngle();
    void ActivateSpinWheel(bool isNew);
    void PlayerCameFirstTime() { ActivateSpinWheel(false); }
    void CompareDays() { ActivateSpinWheel(false); }

    // The turn's easing: u^3 (u (6u - 15) + 10), clamped to 0..1.
    static float Ease(float u);
    // The sector a stop angle (whole degrees) names; `current` for an angle that names none.
    static int SectorForAngle(int angle, int current);
    // The wheel's z angle as last set.
    float wheelAngle() const { return wheelAngle_; }
    const SpinWheelRewards& rewards() const;

  private:
    void SetWheelAngle(float z);
    float wheelAngle_ = 0;
    ENGINE_RUNTIME(SWR, wheelAngle_)
};
