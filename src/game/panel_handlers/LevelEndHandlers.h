#pragma once

#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The end panels slow game time almost to a stop (never 0, so every timer keeps its meaning);
// their own buttons keep working.
namespace engine {
class RectTransform;
class Text;
}  // namespace engine

inline constexpr float kEndPanelTimeScale = 0.00001f;
inline constexpr float kNoInternetTimeScale = 0.0001f;
inline constexpr int kSecondChancePrice = 50;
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

// On the fail panel: offers the level's one second chance (coins or a rewarded advertisement).
class LevelFailHandler : public engine::ComponentT<LevelFailHandler> {
  public:
    engine::Ref<engine::GameObject> SaveBtnRewarded, SaveBtn, HomeBtn;
    // What the panel says: the offer of the second chance, or, once it is used, that the level
    // is lost; the card takes the height of what it shows (no gap where the save buttons were).
    engine::Ref<engine::Text> Message;
    engine::Ref<engine::RectTransform> Card;
    std::string secondChanceText = "Clear two cells and go on?";
    std::string finalText = "Level failed";
    float secondChanceCardHeight = 0;  // 0: leave the card as it is
    float finalCardHeight = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnContinueBtnClick();
    void CanBuyFromCoins();
    void NotEnoughCash() {}
    void OnSaveBtnClick();
    void OnRewardSuccess();
    void OnHomeBtnClick();
    ENGINE_FIELDS(SaveBtnRewarded, SaveBtn, HomeBtn, Message, Card, secondChanceText, finalText,
                  secondChanceCardHeight, finalCardHeight)
};

// The overlay the network check puts over any scene while the device is offline.
class NoInternetPanelHandler : public engine::ComponentT<NoInternetPanelHandler> {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCloseBtnClick();
    // The close button is Panel/Card/Retry under the handler's object; each copy wires its own.
    ENGINE_FIELDS()

  private:
    bool slowed_ = false;
    ENGINE_RUNTIME(slowed_)
};
