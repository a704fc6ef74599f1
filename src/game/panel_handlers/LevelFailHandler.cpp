/*
 * Runs the fail panel: showing it slows the game and, while GamePlayHandler has exactly 1 in
 * TotalLives, offers to go on for coins or an advertisement. Both ways end in OnRewardSuccess,
 * which hides the panel and then has GamePlayHandler give the life. The callbacks handed to the
 * game manager hold a Ref to the handler instead of a bare pointer, so a late answer finds null
 * once the panel is gone.
 */
#include "game/panel_handlers/LevelFailHandler.h"

#include "engine/core/Component.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/GamePlayHandler.h"
#include "game/panel_handlers/EndPanelTime.h"
#include "game/panel_handlers/UIHandler.h"

namespace {
GameManager* GM() {
    return GameManager::instance.get();
}
void RefreshCoins() {
    if (UIHandler* ui = UIHandler::instance.get()) ui->UpdateTotalCoinTxt();
}
}  // namespace

void LevelFailHandler::OnEnable() {
    const GamePlayHandler* gp = GamePlayHandler::instance.get();
    // With no GamePlayHandler the panel takes its final form, as it does for a life count other
    // than 1.
    const bool secondChance = gp && gp->TotalLives == 1;
    if (auto* b = SaveBtn.get()) b->SetActive(secondChance);
    if (auto* b = SaveBtnRewarded.get()) b->SetActive(secondChance);
    if (auto* b = HomeBtn.get()) b->SetActive(true);
    if (auto* t = Message.get()) t->text = secondChance ? secondChanceText : finalText;
    if (auto* card = Card.get())
        if (const float h = secondChance ? secondChanceCardHeight : finalCardHeight; h > 0)
            card->sizeDelta = engine::Vector2(card->sizeDelta.x, h);
    // The fail event goes out only when no second chance is offered; a showing that still offers
    // one sends nothing.
    if (!secondChance)
        if (GameManager* gm = GM()) gm->LevelFailEvent();
    engine::Time::SetTimeScale(kEndPanelTimeScale);
}

void LevelFailHandler::OnDisable() {
    engine::Time::SetTimeScale(1);
}

// Buying takes two steps: CanBuyFromCash gets the price of 50 and two callbacks, and the first of
// them leads to CanBuyFromCoins, which makes the BuyFromCash call.
void LevelFailHandler::OnContinueBtnClick() {
    engine::Ref<LevelFailHandler> self(this);
    if (GameManager* gm = GM())
        gm->CanBuyFromCash(
            kSecondChancePrice,
            [self] {
                if (auto* h = self.get()) h->CanBuyFromCoins();
            },
            [self] {
                if (auto* h = self.get()) h->NotEnoughCash();
            });
}

void LevelFailHandler::CanBuyFromCoins() {
    engine::Ref<LevelFailHandler> self(this);
    if (GameManager* gm = GM())
        gm->BuyFromCash(kSecondChancePrice, [self] {
            if (auto* h = self.get()) h->OnRewardSuccess();
        });
}

void LevelFailHandler::OnSaveBtnClick() {
    // The advertisement may pay out after the level has gone: the handle then reads null.
    engine::Ref<LevelFailHandler> self(this);
    if (GameManager* gm = GM())
        gm->ShowRewarded([self] {
            if (auto* h = self.get()) h->OnRewardSuccess();
        });
}

void LevelFailHandler::OnRewardSuccess() {
    // Paid once: a repeated payout for the same panel finds it hidden and does nothing.
    if (!gameObject().activeSelf()) return;
    // Hidden before the life is given, so the check above already stops a second payout.
    gameObject().SetActive(false);
    RefreshCoins();
    if (GamePlayHandler* gp = GamePlayHandler::instance.get()) gp->OnGivenLife();
}

void LevelFailHandler::OnHomeBtnClick() {
    if (GameManager* gm = GM()) {
        gm->ChangeScene("MainMenu");
        gm->ShowInterstitial();
    }
}

ENGINE_FIELD_CODE(LevelFailHandler);
