#include "game/panel_handlers/LuckyBoxPanelHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/GameData.h"
#include "game/GameManager.h"

void UIDissolve::Play() {
    effectFactor = 0;
    playing_ = true;
    Apply();
}

void UIDissolve::Update() {
    if (!playing_) return;
    effectFactor = std::min(1.0f, effectFactor + engine::Time::deltaTime() / std::max(duration, 1e-3f));
    if (effectFactor >= 1) playing_ = false;
    Apply();
}

void UIDissolve::Apply() {
    const float f = effectOn ? effectFactor : 0.0f;
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
        group->alpha = 1 - f;
    else if (engine::Image* img = target.get())
        img->color.a = 1 - f;
    const float s = 1 + 0.3f * f;
    gameObject().transform().SetLocalScale({s, s, 1});
}

LuckyBoxPanelHandler::LuckyBoxPanelHandler() {
    RegisterMethod("GetMoreKeys", [this] { GetMoreKeys(); });
    RegisterMethod("Close", [this] { Close(); });
    RegisterMethodWithArg<int>("OnCrateClick", [this](int i) { OnCrateClick(i); });
}

void LuckyBoxPanelHandler::OnEnable() {
    GameManager* gm = GameManager::instance.get();
    GData = gm ? gm->GData : &GameData::Shared();
    currentSelection = -1;
    GData->TotalChestKeys = kKeys;
    FlushChestReward();
    for (std::size_t k = 0; k < KeysImgs.size(); ++k) StartKeyFade(k, false);
    for (auto& glow : CrateBGEffect)
        if (engine::GameObject* g = glow.get()) g->SetActive(true);
    for (auto& c : CrateImgs) {
        UIDissolve* d = c.get();
        if (!d) continue;
        d->effectFactor = 0;
        d->effectOn = false;
        d->Apply();
        if (auto* b = d->gameObject().GetComponent<engine::Button>()) b->interactable = true;
    }
    for (auto& img : RewardImgs)
        if (engine::Image* i = img.get()) i->gameObject().SetActive(false);
    for (auto& txt : RewardTxt)
        if (engine::Text* t = txt.get()) t->gameObject().SetActive(false);
    // Coin prizes only: the record has no gem balance, so a gem prize would be shown and never
    // given.
    for (std::size_t i = 0; i < CrateImgs.size(); ++i) {
        rand = engine::Random::Global().Range(kCoinPrizeMin, kCoinPrizeEnd);
        const ChestRewards prize{0, rand};
        if (i < RewardImgs.size())
            if (engine::Image* img = RewardImgs[i].get()) img->sprite = CoinSprite;
        if (i < RewardTxt.size())
            if (engine::Text* t = RewardTxt[i].get()) t->text = std::to_string(prize.Reward);
        _chestRewards.push_back(prize);
    }
}

void LuckyBoxPanelHandler::OnDisable() {
    if (GData) GData->TotalChestKeys = 0;
}

void LuckyBoxPanelHandler::FlushChestReward() {
    while (!_chestRewards.empty()) _chestRewards.pop_back();
}

void LuckyBoxPanelHandler::OnCrateClick(int index) {
    if (index < 0 || index >= static_cast<int>(CrateImgs.size())) return;
    UIDissolve* crate = CrateImgs[static_cast<std::size_t>(index)].get();
    auto* button = crate ? crate->gameObject().GetComponent<engine::Button>() : nullptr;
    // An opened crate has nothing left to give.
    if (button && !button->interactable) return;
    ++currentSelection;
    if (currentSelection > kKeys - 1) return;
    const auto i = static_cast<std::size_t>(index);
    if (crate) {
        crate->effectOn = true;
        crate->Play();
    }
    if (button) button->interactable = false;
    if (i < CrateBGEffect.size())
        if (engine::GameObject* g = CrateBGEffect[i].get()) g->SetActive(false);
    if (i < RewardImgs.size())
        if (engine::Image* img = RewardImgs[i].get()) img->gameObject().SetActive(true);
    if (i < RewardTxt.size())
        if (engine::Text* t = RewardTxt[i].get()) t->gameObject().SetActive(true);
    StartKeyFade(static_cast<std::size_t>(currentSelection), true);
    if (i < _chestRewards.size() && _chestRewards[i].CoinOrGem == 0)
        if (GameManager* gm = GameManager::instance.get())
            gm->AddCoins(static_cast<float>(_chestRewards[i].Reward));
}

void LuckyBoxPanelHandler::GetMoreKeys() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        engine::Log::Info("GetMoreKeys: no game manager, nothing shown");
        return;
    }
    engine::Ref<LuckyBoxPanelHandler> self(this);
    gm->ShowRewarded([self] {
        if (LuckyBoxPanelHandler* h = self.get()) h->OnRewardVideoSuccess();
    });
}

void LuckyBoxPanelHandler::OnRewardVideoSuccess() {
    if (engine::Button* b = RewardedBtn.get()) b->interactable = false;
    currentSelection = -1;
    if (GData) GData->TotalChestKeys = kKeys;
    for (std::size_t k = 0; k < KeysImgs.size(); ++k) StartKeyFade(k, false);
}

void LuckyBoxPanelHandler::Close() {
    gameObject().SetActive(false);
}

void LuckyBoxPanelHandler::StartKeyFade(std::size_t key, bool fadeOut) {
    if (key >= KeysImgs.size()) return;
    if (keyFades_.size() < KeysImgs.size()) keyFades_.resize(KeysImgs.size());
    // One fade per key at a time: a key used while it still fades in must not end up lit.
    if (keyFades_[key]) StopRoutine(keyFades_[key]);
    keyFades_[key] = StartRoutine(KeyFade(KeysImgs[key], fadeOut));
}

engine::Routine LuckyBoxPanelHandler::KeyFade(engine::Ref<engine::Image> img, bool fadeOut) {
    auto apply = [&img](float a) {
        if (engine::Image* i = img.get()) i->color.a = a;
    };
    if (fadeOut) {
        float alpha = 1;
        while (alpha > 0.3f) {
            alpha = std::clamp(alpha - engine::Time::deltaTime() / fadeDuration, 0.0f, 1.0f);
            apply(alpha);
            co_await engine::NextFrame{};
        }
    } else {
        float alpha = 0;
        while (alpha < 1) {
            alpha = std::clamp(alpha + engine::Time::deltaTime() / fadeDuration, 0.0f, 1.0f);
            apply(alpha);
            co_await engine::NextFrame{};
        }
    }
}
