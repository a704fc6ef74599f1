#pragma once

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "morvane/ActiveStackContainersRespawn.h"
#include "morvane/DealingButton.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Morvane {

// The dealing button of the tap-to-sort variant: deals the i-th offer stack onto the i-th free
// dealable cell, top piece first, one piece every 0.05 s, and has each offer stack made anew.
// While it deals, taps on the board and the merge button are ignored.
class DealStackButton : public engine::ComponentT<DealStackButton, DealingButton> {
  public:
    engine::Vector3 selectableAfterPlacedLevitateAmountLocalOffset{0, 1, 0};
    bool startDealingFromStartPos = true;
    bool canSelectStackOnceDealt = true;
    engine::Ref<ActiveStackContainersRespawn> stackContainerHolder;
    engine::Ref<engine::Animation> anim;
    bool isDealing = false;
    bool isUsingDealUI = false;
    engine::Ref<engine::GameObject> dealUI;

    DealStackButton();
    void Start() override;
    void ChooseDealButtonAppearance();
    void TryToDeal();
    engine::Routine DealCards();
    // The pieces (bottom first) of the index-th random container under the refill controller.
    std::vector<engine::Transform*> GetStack(int index);
    bool IsDealingCards() const override { return isDealing; }

    void OnPointerDown(const engine::PointerEventData& e) override;

  private:
    int RandomContainerCount() const;
    void MakeSelectable(engine::GameObject& piece) const;

    ENGINE_FIELDS(selectableAfterPlacedLevitateAmountLocalOffset, startDealingFromStartPos,
                  canSelectStackOnceDealt, stackContainerHolder, anim, isDealing, isUsingDealUI, dealUI)
};

}  // namespace Morvane
