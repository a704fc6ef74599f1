/*
 * Runs the crate box and grants the daily rewards. Opening the panel refills the keys and draws
 * one prize per crate up front; a click then only reveals and pays the prize at that crate's
 * index. currentSelection is the index of the last key spent, -1 for none, and both the dimmed key
 * image and the stored key count follow from it. GrantDailyReward stands apart from the panel and
 * changes the player record through the game manager.
 */
#include "game/panel_handlers/LuckyBoxPanelHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/PersistentDataManager.h"

namespace {
void SavePlayer() {
    if (PersistentDataManager* p = PersistentDataManager::instance.get()) p->SaveGameData();
}
GameData* Data() {
    GameManager* gm = GameManager::instance.get();
    return gm ? gm->GData : nullptr;
}
}  // namespace

void LuckyBoxPanelHandler::OnEnable() {
    currentSelection = -1;
    moreKeysUsed_ = false;
    if (GameData* d = Data()) {
        d->TotalChestKeys = kKeys;
        SavePlayer();
    }
    // Must come before the draw below: prizes are appended, so leftovers would keep the low
    // indexes and the crates would pay old amounts.
    FlushChestReward();
    for (size_t k = 0; k < KeysImgs.size(); ++k) Fade(k, false);
    for (auto& g : CrateBGEffect)
        if (auto* o = g.get()) o->SetActive(true);
    for (auto& g : CrateLids)
        if (auto* o = g.get()) o->SetActive(true);
    for (auto& b : CrateBtns)
        if (auto* x = b.get()) x->interactable = true;
    for (auto& g : RewardImgs)
        if (auto* o = g.get()) o->SetActive(false);
    if (auto* b = RewardedBtn.get()) b->interactable = true;
    engine::Random& rng = engine::Random::Global();
    for (size_t i = 0; i < CrateBtns.size(); ++i) {
        // The draw keeps its shape (one in two, then the amount); every prize is coins.
        (void)rng.Range(0, 100);
        ChestRewards prize{rng.Range(100, 150)};
        if (i < RewardTxt.size())
            if (engine::Text* t = RewardTxt[i].get()) t->text = std::to_string(prize.Reward);
        _chestRewards.push_back(prize);
    }
}

// Closing drops the unspent keys from the record, so they don't make MainMenuHandler, which opens
// the box by itself at more than 2 stored keys, show it again.
void LuckyBoxPanelHandler::OnDisable() {
    if (GameData* d = Data()) {
        d->TotalChestKeys = 0;
        SavePlayer();
    }
}

void LuckyBoxPanelHandler::OnCrateClick(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _chestRewards.size()) return;
    // Tested before a key is counted, so a second click on an open crate costs nothing. The index
    // fits CrateBtns too, as OnEnable drew one prize per button.
    if (auto* b = CrateBtns[static_cast<size_t>(index)].get(); b && !b->interactable) return;  // open already
    currentSelection += 1;
    // The first three crates bring this to 0, 1 and 2; a fourth makes it 3, which is put back to
    // 2, and the crate stays closed.
    if (currentSelection > 2) {
        currentSelection = 2;
        return;  // out of keys
    }
    const size_t i = static_cast<size_t>(index);
    if (auto* b = CrateBtns[i].get()) b->interactable = false;
    if (i < CrateBGEffect.size())
        if (auto* o = CrateBGEffect[i].get()) o->SetActive(false);
    if (i < CrateLids.size())
        if (auto* o = CrateLids[i].get()) o->SetActive(false);
    if (i < RewardImgs.size())
        if (auto* o = RewardImgs[i].get()) o->SetActive(true);
    if (static_cast<size_t>(currentSelection) < KeysImgs.size())
        Fade(static_cast<size_t>(currentSelection), true);
    if (GameData* d = Data()) {
        // The first crate leaves 3 - 1 - 0 = 2 keys, the third 0. Set before the coins are added
        // and the record saved, so the prize isn't stored with its key still unspent.
        d->TotalChestKeys = kKeys - 1 - currentSelection;
        if (GameManager* gm = GameManager::instance.get())
            gm->AddCoins(static_cast<float>(_chestRewards[i].Reward));
        SavePlayer();
    }
}

void LuckyBoxPanelHandler::GetMoreKeys() {
    if (moreKeysUsed_) return;
    engine::Ref<LuckyBoxPanelHandler> self(this);
    if (GameManager* gm = GameManager::instance.get())
        gm->ShowRewarded([self] {
            if (auto* h = self.get()) h->OnRewardVideoSuccess();
        });
}

void LuckyBoxPanelHandler::OnRewardVideoSuccess() {
    // Checked again here because the flag is set only on payout: two advertisements asked for
    // before either pays still give one refill.
    if (moreKeysUsed_) return;
    moreKeysUsed_ = true;
    if (auto* b = RewardedBtn.get()) b->interactable = false;
    currentSelection = -1;
    if (GameData* d = Data()) {
        d->TotalChestKeys = kKeys;
        SavePlayer();
    }
    for (size_t k = 0; k < KeysImgs.size(); ++k) Fade(k, false);
}

void LuckyBoxPanelHandler::Close() {
    gameObject().SetActive(false);
}

void LuckyBoxPanelHandler::Fade(size_t key, bool fadeOut) {
    if (fadeGeneration_.size() < KeysImgs.size()) fadeGeneration_.resize(KeysImgs.size(), 0);
    if (key >= fadeGeneration_.size()) return;
    // Raising the count makes a FadeKey already running for this key stop at its next check,
    // instead of both writing the same image's alpha.
    StartRoutine(FadeKey(key, ++fadeGeneration_[key], fadeOut));
}

engine::Routine LuckyBoxPanelHandler::FadeKey(size_t key, int generation, bool fadeOut) {
    float alpha = fadeOut ? 1.0f : 0.0f;
    // Alpha moves by deltaTime / fadeDuration a frame. Fading out ends once it is 0.3 or less, so
    // with a duration of 1 it takes about 0.7 s. Zero or less can't be divided by, so a huge step
    // stands in and ends the fade almost at once.
    const float step = fadeDuration > 0 ? 1.0f / fadeDuration : 1e6f;
    while ((fadeOut ? alpha > 0.3f : alpha < 1.0f) && fadeGeneration_[key] == generation) {
        alpha = std::clamp(alpha + (fadeOut ? -1.0f : 1.0f) * engine::Time::deltaTime() * step, 0.0f, 1.0f);
        if (engine::Image* img = KeysImgs[key].get()) img->color.a = alpha;
        co_await engine::NextFrame{};
    }
}

std::vector<const char*> GrantDailyReward(int day) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return {};
    GameData& d = *gm->GData;
    std::vector<const char*> shown;
    auto coins = [&](int n) {
        gm->AddCoins(static_cast<float>(n));
        shown.push_back("Coins");
    };
    auto power = [&](int& stock, const char* icon) {
        stock += 1;
        shown.push_back(icon);
    };
    switch (day) {
        case 0:
            power(d.StackHammerPowerUp, "PowerUpStackHammer");
            break;
        case 1:
            coins(30);
            break;
        case 2:
            power(d.SwapStacksPowerUp, "PowerUpSwap");
            break;
        case 3:
            coins(40);
            break;
        case 4:
            power(d.RefreshComingStacksPowerUp, "PowerUpRefresh");
            break;
        case 5:
            coins(50);
            break;
        case 6: {
            engine::Random& rng = engine::Random::Global();
            // The tests below cover a from 0 to 2 and b from 3 to 4, one prize each: a = 2 with b
            // = 3 gives a swap and a refresh.
            const int a = rng.Range(0, 3);
            const int b = rng.Range(3, 5);
            if (a == 2) power(d.SwapStacksPowerUp, "PowerUpSwap");
            if (a == 1) power(d.StackHammerPowerUp, "PowerUpStackHammer");
            if (a == 0) coins(40);
            if (b == 4) power(d.GridHammerStacksPowerUp, "PowerUpGridHammer");
            if (b == 3) power(d.RefreshComingStacksPowerUp, "PowerUpRefresh");
            break;
        }
        default:
            // An unknown day grants nothing and skips the save.
            return {};
    }
    if (PersistentDataManager* p = PersistentDataManager::instance.get()) p->SaveGameData();
    return shown;
}

ENGINE_FIELD_CODE(LuckyBoxPanelHandler);
