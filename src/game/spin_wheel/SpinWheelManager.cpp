#include "game/spin_wheel/SpinWheelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/IconAtlas.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/GameManager.h"
#include "game/panel_handlers/SpinPanelHandler.h"
#include "game/spin_wheel/SpinWheelRewards.h"

namespace {
void SetUsable(const engine::Ref<engine::Button>& b, bool usable) {
    if (engine::Button* p = b.get()) p->interactable = usable;
}
}  // namespace

SpinWheelManager::SpinWheelManager() {
    RegisterMethod("TurnWheel", [this] { TurnWheel(); });
    RegisterMethod("SpinThroughReward", [this] { SpinThroughReward(); });
}

const SpinWheelRewards& SpinWheelManager::rewards() const {
    return SWR ? *SWR : SpinWheelRewards::Default();
}

void SpinWheelManager::Start() {
    // Each sector shows its row's icon and amount.
    const auto& rows = rewards().SpinRewards;
    for (std::size_t i = 0; i < RewardIcons.size() && i < rows.size(); ++i) {
        const TheRewards& row = rows[i];
        if (engine::Image* img = RewardIcons[i].get()) {
            img->sprite = engine::IconAtlas::Get().Find(row.Icon);
            img->gameObject().transform().SetLocalScale({row.TheScale, row.TheScale, row.TheScale});
            if (auto* rt = img->gameObject().GetComponent<engine::RectTransform>()) {
                const float aspect = img->sprite ? img->sprite->aspect : 1.0f;
                rt->sizeDelta = {kIconNativeSize * aspect, kIconNativeSize};
            }
        }
        if (i < RewardTxt.size())
            if (engine::Text* t = RewardTxt[i].get()) t->text = std::to_string(row.Amount);
    }
    SetWheelAngle(_startAngle);
}

void SpinWheelManager::TurnWheel() {
    StartTurn(engine::Random::Global().Range(0, SpinWheelRewards::kSectors));
}

void SpinWheelManager::StartTurn(int k) {
    _currentLerpRotationTime = 0;
    _sectorsAngles = {45, 90, 135, 180, 225, 270, 315, 360};
    k = std::clamp(k, 0, SpinWheelRewards::kSectors - 1);
    _finalAngle = -(_sectorsAngles[static_cast<std::size_t>(k)] + kFullTurns);
    _isStarted = true;
    SetUsable(CloseBtn, false);
    SetUsable(TurnButton, false);
    SetUsable(RewardedButton, false);
}

void SpinWheelManager::SpinThroughReward() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        engine::Log::Info("SpinThroughReward: no game manager, nothing shown");
        return;
    }
    engine::Ref<SpinWheelManager> self(this);
    gm->ShowRewarded([self] {
        if (SpinWheelManager* w = self.get()) w->OnWatchVideoComplete();
    });
}

void SpinWheelManager::OnWatchVideoComplete() {
    SpinningFromRewarded = true;
    TurnWheel();
}

float SpinWheelManager::Ease(float u) {
    return std::clamp(u * u * u * (u * (6 * u - 15) + 10), 0.0f, 1.0f);
}

int SpinWheelManager::SectorForAngle(int angle, int current) {
    if (angle > 0 || angle < -315 || angle % 45 != 0) return current;
    return -angle / 45;
}

void SpinWheelManager::Update() {
    if (!_isStarted) return;
    _currentLerpRotationTime += engine::Time::deltaTime();
    if (_currentLerpRotationTime > kSpinSeconds || wheelAngle_ == _finalAngle) {
        _currentLerpRotationTime = kSpinSeconds;
        _isStarted = false;
        _startAngle = std::fmod(_finalAngle, 360.0f);
        GiveAwardByAngle();
    }
    const float e = Ease(_currentLerpRotationTime / kSpinSeconds);
    SetWheelAngle(_startAngle + (_finalAngle - _startAngle) * e);
}

void SpinWheelManager::GiveAwardByAngle() {
    const int a = static_cast<int>(_startAngle);
    engine::Log::Info(std::to_string(a));
    RewardIndex = SectorForAngle(a, RewardIndex);
    if (SpinPanelHandler* p = SpinPanel.get()) p->ClaimSpinWheelReward(RewardIndex);
    SpinningFromRewarded = false;
    SetUsable(CloseBtn, true);
    SetUsable(RewardedButton, true);
}

void SpinWheelManager::ActivateSpinWheel(bool /*isNew*/) {
    if (engine::Button* b = RewardedButton.get()) b->gameObject().SetActive(true);
}

void SpinWheelManager::SetWheelAngle(float z) {
    wheelAngle_ = z;
    if (engine::GameObject* c = Circle.get())
        c->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, z));
    // Sector i sits 45 i degrees anticlockwise from the pointer at rest, so a stop at -45 i puts it
    // under the pointer.
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    for (std::size_t i = 0; i < SectorNodes.size(); ++i) {
        engine::RectTransform* rt = SectorNodes[i].get();
        if (!rt) continue;
        const float th = (45.0f * static_cast<float>(i) + z) * kDeg;
        rt->anchoredPosition = {-std::sin(th) * SectorRadius, std::cos(th) * SectorRadius};
    }
}
