#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One crate's prize. Only coins: the player record has no gem balance, and a prize is shown
// only when it is granted.
struct ChestRewards {
    int Reward = 0;  // coins
};

// The lucky box: three keys open three crates; a rewarded advertisement gives three more keys
// once per menu visit. Every opening grants at once (and saves); the stored key count lets the
// menu reopen a box the player left by quitting.
class LuckyBoxPanelHandler : public engine::ComponentT<LuckyBoxPanelHandler> {
  public:
    std::vector<engine::Ref<engine::Image>> KeysImgs;
    std::vector<engine::Ref<engine::Button>> CrateBtns;
    std::vector<engine::Ref<engine::GameObject>> CrateBGEffect;  // glow behind each closed crate
    std::vector<engine::Ref<engine::GameObject>> CrateLids;      // hidden once a crate is open
    std::vector<engine::Ref<engine::GameObject>> RewardImgs;
    std::vector<engine::Ref<engine::Text>> RewardTxt;
    engine::Ref<engine::Button> RewardedBtn;
    float fadeDuration = 1;
    int currentSelection = -1;
    std::vector<ChestRewards> _chestRewards;

    static constexpr int kKeys = 3;

    void OnEnable() override;
    void OnDisable() override;
    void OnCrateClick(int index);
    void GetMoreKeys();
    void OnRewardVideoSuccess();
    void FlushChestReward() { _chestRewards.clear(); }
    void Close();

    ENGINE_FIELDS(KeysImgs, CrateBtns, CrateBGEffect, CrateLids, RewardImgs, RewardTxt, RewardedBtn,
                  fadeDuration, currentSelection, _chestRewards)

  private:
    void Fade(size_t key, bool fadeOut);
    engine::Routine FadeKey(size_t key, int generation, bool fadeOut);
    bool moreKeysUsed_ = false;
    std::vector<int> fadeGeneration_;  // a newer fade of the same key ends the older one
    ENGINE_RUNTIME(moreKeysUsed_, fadeGeneration_)
};

// The daily reward of calendar day `day` (from 0): power-ups and coins, day 6 two of them.
// Saved at once. Returns what was granted, as reward-icon names ("Coins", "PowerUpSwap", ...).
std::vector<const char*> GrantDailyReward(int day);
