#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GameData;
class GameManager;
namespace engine {
class Transform;
struct Vector3;
}  // namespace engine

// What a reward gives.
enum class Rewards : std::int32_t {
    Coins = 0,
    PowerUpStackHammer = 1,
    PowerUpRefresh = 2,
    PowerUpSwapStack = 3,
    PowerUpGridHammer = 4,
};

// One sector of the spin wheel (designer data).
struct TheRewards {
    std::string Icon;  // icon atlas name
    Rewards theReward = Rewards::Coins;
    std::int32_t Amount = 0;  // shown on the wheel; the coins granted for Coins
    float TheScale = 1.0f;    // uniform scale of the icon on the wheel
};

// The wheel's eight sectors, index = sector index.
struct SpinWheelRewards {
    static constexpr int kSectors = 8;
    std::vector<TheRewards> SpinRewards;

    // The shipped wheel.
    static const SpinWheelRewards& Default();
};

// The reward icon type a grant flies ("Coins", "PowerUpStackHammer", "PowerUpRefresh",
// "PowerUpSwap", "PowerUpGridHammer").
const char* RewardIconType(Rewards kind);

// Grants one reward and saves the record at once: coins through the manager's AddCoins (which
// saves), a power-up as one more in stock (power-up rows give one whatever their amount), then
// flies its icon under `parent` to `endPos`. Returns false for an unknown kind (nothing granted).
bool GrantReward(GameManager& gm, Rewards kind, int coins, engine::Transform* parent,
                 const engine::Vector3& endPos);

// Writes the player record to the store and the disk now (a kill right after a grant keeps it).
void SaveRecordNow();
