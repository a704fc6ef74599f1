/*
 * Each component polls game state in LateUpdate and writes to its UI objects only when the wanted
 * value differs from the present one. The two hints turn objects on or off from the state of the
 * wheel or the box, and do nothing while a needed reference is empty. The coin counter keeps its
 * own clock and runs the displayed number towards the balance in GameManager. None of them changes
 * game state.
 */
#include "content/MenuFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/panel_handlers/LuckyBoxPanelHandler.h"
#include "game/spin_wheel/SpinWheelManager.h"

namespace content {

void SpinTurnHint::LateUpdate() {
    const SpinWheelManager* w = wheel.get();
    engine::GameObject* h = hint.get();
    if (!w || !h) return;
    const engine::Button* turn = w->TurnButton.get();
    // An unusable button counts as used only while _isStarted is false, so a started spin does not
    // bring up the line.
    const bool used = turn && !turn->interactable && !w->_isStarted;
    if (h->activeSelf() != used) h->SetActive(used);
}

void LuckyBoxKeysHint::LateUpdate() {
    const LuckyBoxPanelHandler* b = box.get();
    engine::GameObject* g = bubble.get();
    if (!b || !g) return;
    const bool out = b->currentSelection >= LuckyBoxPanelHandler::kKeys - 1;
    if (g->activeSelf() != out) g->SetActive(out);
    if (!out) return;
    const engine::Button* more = b->RewardedBtn.get();
    const bool canWatch = more && more->interactable && more->gameObject().activeInHierarchy();
    if (engine::Text* t = text.get()) {
        const char* words = canWatch ? "No keys left!\nWatch a video for 3 more" : "No keys left!";
        if (t->text != words) t->text = words;
    }
    if (engine::GameObject* p = tail.get(); p && p->activeSelf() != canWatch) p->SetActive(canWatch);
}

namespace {
float Coins() {
    const GameManager* gm = GameManager::instance.get();
    return gm && gm->GData ? gm->GData->TotalCoins : 0.0f;
}
std::string Whole(float v) {
    return std::to_string(static_cast<long long>(std::lround(v)));
}
}  // namespace

void CountingCoins::OnEnable() {
    shown_ = from_ = target_ = Coins();
    // Starting at kEnd makes a newly enabled balance appear at once, without a count.
    clock_ = kEnd;
    if (engine::Text* t = text.get()) t->text = Whole(shown_);
}

void CountingCoins::LateUpdate() {
    const float now = Coins();
    if (now != target_) {
        // Counting restarts from the number on screen, so a change in mid-count causes no jump.
        from_ = shown_;
        target_ = now;
        clock_ = 0;
    }
    if (clock_ < kEnd) {
        clock_ += engine::Time::deltaTime();
        // The number holds until kStart, then moves evenly: at 1.25 s u is 0.5, so 100 to 300
        // shows 200.
        const float u = std::clamp((clock_ - kStart) / (kEnd - kStart), 0.0f, 1.0f);
        shown_ = from_ + (target_ - from_) * u;
    } else {
        shown_ = target_;
    }
    if (engine::Text* t = text.get()) {
        const std::string s = Whole(shown_);
        if (t->text != s) t->text = s;
    }
}

}  // namespace content

ENGINE_FIELD_CODE(content::SpinTurnHint);
ENGINE_FIELD_CODE(content::LuckyBoxKeysHint);
ENGINE_FIELD_CODE(content::CountingCoins);
