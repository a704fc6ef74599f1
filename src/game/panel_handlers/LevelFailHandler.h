#pragma once

#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

inline constexpr int kSecondChancePrice = 50;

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
