#pragma once

class GameData;

// The four power-ups: their stocks in the player data, their prices, and the shop operations
// behind the shop panels (buy with coins, watch an advertisement, grant one).
enum class PowerUp { StackHammer = 0, RefreshComingStacks = 1, SwapStacks = 2, GridHammerStacks = 3 };

namespace PowerUpShop {

inline constexpr int kCount = 4;

// 50, 10, 50, 75 coins.
int Price(PowerUp p);
// The stock field of the player data ("StackHammerPowerUp", ...).
int& Stock(GameData& data, PowerUp p);
int StockOf(const GameData& data, PowerUp p);
const char* Name(PowerUp p);

// Buy with coins: the coin test, then the coins are taken and one is granted (saved at once).
// Too few coins: nothing happens and the shop panel stays open.
void Purchase(PowerUp p);
// The coins sufficed: take them, grant one, save.
void CanBuy(PowerUp p);
// A rewarded advertisement whose payout grants one.
void WatchVideo(PowerUp p);
// Stock + 1, close the power-up's shop panel, refresh the level's texts.
void Grant(PowerUp p);
void NotEnoughCoins();

}  // namespace PowerUpShop
