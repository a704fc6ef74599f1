#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"

inline constexpr int kLevelCompleteCoins = 10;

// On the level-complete panel: moves the player on a level and pays 10 coins when shown.
class LevelCompleteHandler : public engine::ComponentT<LevelCompleteHandler> {
  public:
    void OnEnable() override;
    void OnDisable() override;
    // Continue: back to the menu, then an interstitial.
    void NextLevel();
    ENGINE_FIELDS()
};
