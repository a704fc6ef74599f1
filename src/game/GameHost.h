#pragma once

#include "morvane/Host.h"

// The game's side of the template's Host: the player's level and vibration from the game
// manager, the power-up modes, the score and the quiet-board notifications from the level's
// gameplay controller. Without a live controller (menus, showcase) the template sees no
// power-ups and nothing is scored.
class GameHost : public Morvane::Host {
  public:
    int PlayerLevel() const override;
    void Vibrate() override;
    bool StackHammerPowerUp() const override;
    bool SwapStacksPowerUp() const override;
    bool GridHammerStacksPowerUp() const override;
    bool RefreshComingStacksPowerUp() const override;
    void OnStackPieceDestroy() override;
    void StartFindingSameStackAndDeletionProcess() override;
    void StartCheckForFail() override;
    void CheckPointUpdated() override;

    // The level the template sees instead of the player's when >= 0: a daily attempt plays as a
    // full-difficulty level whoever plays it, so its offers are the same for everyone.
    int levelForTemplate = -1;

    static GameHost& Shared();
};
