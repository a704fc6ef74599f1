#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

class GameData;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One crate's prize: CoinOrGem 0 = coins, 1 = gems; Reward = the amount.
struct ChestRewards {
    std::int32_t CoinOrGem = 0;
    std::int32_t Reward = 0;
};

// A crate opening: eats the image away over `duration` (it fades and swells), driven by
// effectFactor 0..1; with the effect off the image shows whole.
class UIDissolve : public engine::ComponentT<UIDissolve> {
  public:
    engine::Ref<engine::Image> target;
    float effectFactor = 0;
    bool effectOn = false;
    float duration = 0.8f;
    ENGINE_FIELDS(target, effectFactor, effectOn, duration)

    void Play();
    void Update() override;
    void Apply();

  private:
    bool playing_ = false;
    ENGINE_RUNTIME(playing_)
};

// The lucky box: a row of crates with hidden coin prizes. Opening the panel gives three keys; each
// crate click uses one and grants its prize (saved at once); a rewarded ad refills three keys once
// per menu visit. Closing the panel sets the stored keys to 0.
class LuckyBoxPanelHandler : public engine::ComponentT<LuckyBoxPanelHandler> {
  public:
    static constexpr int kKeys = 3;
    static constexpr int kCoinPrizeMin = 100, kCoinPrizeEnd = 150;  // 100 ... 149 coins

    GameData* GData = nullptr;
    std::vector<engine::Ref<engine::Image>> KeysImgs;
    std::vector<engine::Ref<UIDissolve>> CrateImgs;  // each on the crate's button
    std::vector<engine::Ref<engine::GameObject>> CrateBGEffect;
    std::vector<engine::Ref<engine::Image>> RewardImgs;
    std::vector<engine::Ref<engine::Text>> RewardTxt;
    engine::SpritePtr CoinSprite, GemSprite;
    engine::Ref<engine::Button> RewardedBtn;
    float fadeDuration = 1.0f;
    int currentSelection = -1;
    ENGINE_FIELDS(KeysImgs, CrateImgs, CrateBGEffect, RewardImgs, RewardTxt, CoinSprite, GemSprite,
                  RewardedBtn, fadeDuration, currentSelection)

    std::vector<ChestRewards> _chestRewards;
    int rand = 0;

    LuckyBoxPanelHandler();
    void OnEnable() override;
    void OnDisable() override;

    void OnCrateClick(int index);
    void GetMoreKeys();
    void OnRewardVideoSuccess();
    void FlushChestReward();
    void Close();
    // The key fade routine: one image, to 0.3 (fading out) or to 1 (fading in).
    engine::Routine KeyFade(engine::Ref<engine::Image> img, bool fadeOut);

  private:
    void StartKeyFade(std::size_t key, bool fadeOut);
    std::vector<engine::RoutineHandle> keyFades_;
    ENGINE_RUNTIME(GData, _chestRewards, rand, keyFades_)
};
