#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

struct SpinWheelRewards;
namespace engine {
class Text;
}

// The spin-wheel panel: grants the sector the wheel stopped on (saved at once) and flies its icon
// from the panel to the menu's coin text.
class SpinPanelHandler : public engine::ComponentT<SpinPanelHandler> {
  public:
    engine::Ref<engine::Text> CoinTxt;  // the menu's coin text: where the icons fly
    ENGINE_FIELDS(CoinTxt)

    const SpinWheelRewards* SWR = nullptr;  // the shipped wheel unless set

    SpinPanelHandler();
    void ClaimSpinWheelReward(int index);
    void OnCloseBtnClick();

  private:
    ENGINE_RUNTIME(SWR)
};
