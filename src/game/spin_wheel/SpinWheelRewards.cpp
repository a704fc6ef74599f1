/*
 * Holds a table of eight wheel sectors and grants a single reward. A power-up is added to the
 * player's stock, saved, and only then shown flying to its target; coins go through the manager's
 * AddCoins before their effect starts. The effect is therefore never needed for the reward to
 * count.
 */
#include "game/spin_wheel/SpinWheelRewards.h"

#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/PersistentDataManager.h"

// The table is built on the first call and later calls return the same object, so the reference
// can be kept.
const SpinWheelRewards& SpinWheelRewards::Default() {
    // Coins alternate with the four power-ups; the big prize sits opposite the small one.
    static const SpinWheelRewards wheel{{
        {"coin", Rewards::Coins, 50, 1.0f},
        {"hammer", Rewards::PowerUpStackHammer, 1, 0.9f},
        {"coin", Rewards::Coins, 100, 1.1f},
        {"refresh", Rewards::PowerUpRefresh, 1, 0.9f},
        {"coin", Rewards::Coins, 25, 0.9f},
        {"swap", Rewards::PowerUpSwapStack, 1, 0.9f},
        {"coin", Rewards::Coins, 200, 1.2f},
        {"lock", Rewards::PowerUpGridHammer, 1, 0.9f},
    }};
    return wheel;
}

// These names are not always the enumerator's own: PowerUpSwapStack answers "PowerUpSwap". A value
// outside the enum gives an empty string, not null.
const char* RewardIconType(Rewards kind) {
    switch (kind) {
        case Rewards::Coins:
            return "Coins";
        case Rewards::PowerUpStackHammer:
            return "PowerUpStackHammer";
        case Rewards::PowerUpRefresh:
            return "PowerUpRefresh";
        case Rewards::PowerUpSwapStack:
            return "PowerUpSwap";
        case Rewards::PowerUpGridHammer:
            return "PowerUpGridHammer";
    }
    return "";
}

// Without a persistence component this only logs a warning: the caller is not told, and the change
// stays in memory.
void SaveRecordNow() {
    if (PersistentDataManager* p = PersistentDataManager::instance.get())
        p->SaveGameData();
    else
        engine::Log::Warning("Player data not saved: no persistence component");
}

bool GrantReward(GameManager& gm, Rewards kind, int coins, engine::Transform* parent,
                 const engine::Vector3& endPos) {
    // GData is used unchecked, so it must be set before a reward is granted.
    GameData& d = *gm.GData;
    switch (kind) {
        case Rewards::Coins:
            gm.AddCoins(static_cast<float>(coins));
            gm.InstantiateCoinCollectEffect(endPos, parent);
            return true;
        case Rewards::PowerUpStackHammer:
            ++d.StackHammerPowerUp;
            // Saved before the effect starts, so the stock is written even if the game ends during
            // the animation.
            SaveRecordNow();
            gm.InstantiatePowerUpStackHammerCollectEffect(endPos, parent);
            return true;
        case Rewards::PowerUpRefresh:
            ++d.RefreshComingStacksPowerUp;
            SaveRecordNow();
            gm.InstantiatePowerUpRefreshCollectEffect(endPos, parent);
            return true;
        case Rewards::PowerUpSwapStack:
            ++d.SwapStacksPowerUp;
            SaveRecordNow();
            gm.InstantiatePowerUpSwapCollectEffect(endPos, parent);
            return true;
        case Rewards::PowerUpGridHammer:
            ++d.GridHammerStacksPowerUp;
            SaveRecordNow();
            gm.InstantiatePowerUpGridHammerCollectEffect(endPos, parent);
            return true;
    }
    // Reached only by a number cast to Rewards that matches no enumerator.
    return false;
}
