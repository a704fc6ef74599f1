/*
 * Two routes lead to one more power-up, and both end in Grant. With coins, Purchase has the game
 * manager test the price, CanBuy then has it take the coins, and Grant is the callback of that
 * payment. With an advertisement, Grant is the payout callback. Without a game manager these
 * operations do nothing.
 */
#include "game/PowerUpShop.h"

#include "engine/log/Log.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GamePlayHud.h"
#include "game/PersistentDataManager.h"

namespace PowerUpShop {

int Price(PowerUp p) {
    switch (p) {
        case PowerUp::StackHammer:
            return 50;
        case PowerUp::RefreshComingStacks:
            return 10;
        case PowerUp::SwapStacks:
            return 50;
        case PowerUp::GridHammerStacks:
            return 75;
    }
    // Reached only by a value outside the enum, such as a cast 4; the named ones have returned
    // above.
    return 0;
}

// Returns a reference so that Grant can increment the field in place. A reference needs some field
// to bind to, so the last case shares the final return with out-of-range values.
int& Stock(GameData& data, PowerUp p) {
    switch (p) {
        case PowerUp::StackHammer:
            return data.StackHammerPowerUp;
        case PowerUp::RefreshComingStacks:
            return data.RefreshComingStacksPowerUp;
        case PowerUp::SwapStacks:
            return data.SwapStacksPowerUp;
        case PowerUp::GridHammerStacks:
            break;
    }
    return data.GridHammerStacksPowerUp;
}

int StockOf(const GameData& data, PowerUp p) {
    // The cast lets one switch serve both accessors; the field is only read here and returned as a
    // copy.
    return Stock(const_cast<GameData&>(data), p);
}

const char* Name(PowerUp p) {
    switch (p) {
        case PowerUp::StackHammer:
            return "StackHammerPowerUp";
        case PowerUp::RefreshComingStacks:
            return "RefreshComingStacksPowerUp";
        case PowerUp::SwapStacks:
            return "SwapStacksPowerUp";
        case PowerUp::GridHammerStacks:
            break;
    }
    return "GridHammerStacksPowerUp";
}

void Purchase(PowerUp p) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->CanBuyFromCash(
        Price(p), [p] { CanBuy(p); }, [] { NotEnoughCoins(); });
}

void CanBuy(PowerUp p) {
    if (GameManager* gm = GameManager::instance.get()) gm->BuyFromCash(Price(p), [p] { Grant(p); });
}

void WatchVideo(PowerUp p) {
    if (GameManager* gm = GameManager::instance.get()) gm->ShowRewarded([p] { Grant(p); });
}

void Grant(PowerUp p) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    // The increment comes before the save so that, with both managers on the same record, a stock
    // of 2 is written as 3.
    ++Stock(*gm->GData, p);
    // A power-up paid by an advertisement is on disk at once (an app is often killed, not quit).
    if (PersistentDataManager* store = PersistentDataManager::instance.get()) store->SaveGameData();
    GamePlayHud& hud = GamePlayHud::Get();
    switch (p) {
        case PowerUp::StackHammer:
            hud.CloseStackHammerPowerUpShopPanel();
            break;
        case PowerUp::RefreshComingStacks:
            hud.CloseRefreshComingStacksPowerUpShopPanel();
            break;
        case PowerUp::SwapStacks:
            hud.CloseSwapStacksPowerUp();
            break;
        case PowerUp::GridHammerStacks:
            hud.CloseGridHammerStacksPowerUpShopPanel();
            break;
    }
    hud.UpdateStats();
}

void NotEnoughCoins() {}

}  // namespace PowerUpShop
