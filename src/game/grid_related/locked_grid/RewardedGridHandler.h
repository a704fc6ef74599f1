#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The icon of a cell that opens after a rewarded advertisement: a tap asks to watch one.
class RewardedGridHandler : public engine::ComponentT<RewardedGridHandler> {
  public:
    engine::Ref<engine::GameObject> ToBeEffectedGrid;
    float localXRotation = 0;

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;

    // Ignored while the stack hammer, grid hammer or swap waits for its tap.
    void OnSpriteClicked();
    // The reward: the cell opens and the icon goes.
    void OnUnlock();

    ENGINE_FIELDS(ToBeEffectedGrid, localXRotation)
};
