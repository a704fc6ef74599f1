#pragma once

#include <functional>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/grid_related/locked_grid/ScoreLock.h"

// The icon of a score-locked cell: opens at its threshold (50, 100, 200 for the level's first,
// second and third score lock) or earlier with the grid hammer.
class LockedGridHandler : public engine::ComponentT<LockedGridHandler, ScoreLock> {
  public:
    engine::Ref<engine::GameObject> ToBeEffectedGrid;
    float localXRotation = 0;
    engine::Ref<engine::GameObject> ScoreNeededToUnlock;  // 3-D text showing the threshold

    void OnEnable() override;
    void Update() override;

    // The threshold is reached: sound, the cell opens, text and icon go.
    void OnUnlock() override;
    // Grid hammer: the cell opens, OnSuccess runs (uses up the power-up), text and icon go.
    void OnPowerUpUseRequest(const std::function<void()>& OnSuccess) override;

    // The threshold text the n-th score lock of a level shows (n from 1), or empty for none.
    static const char* ThresholdText(int n);

    ENGINE_FIELDS(ToBeEffectedGrid, localXRotation, ScoreNeededToUnlock)

  private:
    void DestroyIcon();
};
