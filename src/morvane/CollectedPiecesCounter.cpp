/*
 * Keeps a count that passes through SetCount on each change, which limits it, rewrites the text
 * and raises OnMoneyUpdated; the callers then store it. OnCollected comes only from
 * IncreaseCollectedCounter, so loading a count sets off no collection effects. The effect methods
 * are registered by name and can each be held back by a toggle.
 */
#include "morvane/CollectedPiecesCounter.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "morvane/CollectedCountListener.h"
#include "morvane/CollectedEffects.h"
#include "morvane/ShowcaseParent.h"

namespace Morvane {

CollectedPiecesCounter::CollectedPiecesCounter() {
    RegisterMethod("PlayAnimation", [this] { PlayAnimation(); });
    RegisterMethod("PlayParticle", [this] { PlayParticle(); });
    RegisterMethod("Move", [this] { Move(); });
    RegisterMethod("SaveCollectedCount", [this] { SaveCollectedCount(); });
    RegisterMethodWithArg<int>("IncreaseCollectedCounter", [this](int n) { IncreaseCollectedCounter(n); });
}

void CollectedPiecesCounter::OnEnable() {
    counter = gameObject().GetComponent<engine::Text>();
    // The stored count replaces this at once.
    if (engine::Text* text = counter.get()) text->text = std::to_string(0);
    // Loading comes before the cells are handed this counter, so GetCurrentMoneyCount already
    // gives the stored value when they subscribe.
    LoadCollectedCount();
    if (ShowcaseParent* root = gameObject().GetComponentInParent<ShowcaseParent>(true))
        for (CollectedCountListener* grid :
             root->gameObject().GetComponentsInChildren<CollectedCountListener>(true))
            grid->SubscribeForMoneyManager(this);
}

// A root named "BoardA" and an object named "Coins" give "MoneyCount_BoardACoins". Renaming either
// one leads to a different stored count.
std::string CollectedPiecesCounter::PreferenceKey() const {
    const ShowcaseParent* root = gameObject().GetComponentInParent<ShowcaseParent>(true);
    std::string key = playerPrefsPrefix;
    if (root) key.append(root->gameObject().name());
    key.append(gameObject().name());
    return key;
}

void CollectedPiecesCounter::LoadCollectedCount() {
    // A missing entry reads as 0, and a stored 1200 becomes 999. Adding 0 afterwards refreshes the
    // text and the subscribers and writes the limited value back.
    tempCount = std::clamp(engine::PlayerPrefs::GetInt(PreferenceKey(), 0), 0, kMaxCount);
    IncreaseCollectedCounterWithoutEffects(0);
}

void CollectedPiecesCounter::SetCount(int value) {
    // At 995, adding 10 gives 999 and the other 6 are lost; at 3, adding -5 gives 0.
    tempCount = std::clamp(value, 0, kMaxCount);
    // The text is looked up again when it went missing.
    if (!counter) counter = gameObject().GetComponent<engine::Text>();
    if (engine::Text* text = counter.get()) text->text = std::to_string(tempCount);
    OnMoneyUpdated.Invoke(tempCount);
}

void CollectedPiecesCounter::IncreaseCollectedCounter(int increaseBy) {
    // Stored at once as well: pieces collected after the last payment must survive a restart.
    SetCount(tempCount + increaseBy);
    SaveCollectedCount();
    OnCollected.Invoke();
}

void CollectedPiecesCounter::IncreaseCollectedCounterWithoutEffects(int increaseBy) {
    SetCount(tempCount + increaseBy);
    SaveCollectedCount();
}

void CollectedPiecesCounter::SaveCollectedCount() {
    engine::PlayerPrefs::SetInt(PreferenceKey(), tempCount);
}

// Once the option is on, a missing toggle blocks the effect just like one that is off.
bool CollectedPiecesCounter::Restricted(const engine::Ref<engine::Toggle>& toggle) const {
    if (!onlyInvokeEventsIfToggleIsOn) return false;
    const engine::Toggle* t = toggle.get();
    return !t || !t->isOn();
}

void CollectedPiecesCounter::PlayAnimation() {
    if (Restricted(animToggle)) return;
    if (engine::Animation* anim = animToPlay.get()) anim->Play();
}

void CollectedPiecesCounter::PlayParticle() {
    if (Restricted(particleToggle)) return;
    if (CollectedEffects* effects = collectedEffects.get()) effects->PlayCollectedEffect();
}

void CollectedPiecesCounter::Move() {
    if (!gameObject().activeInHierarchy() || Restricted(moveToggle)) return;
    if (engine::GameObject* burst = moneySpawnerUI.get()) burst->SetActive(true);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::CollectedPiecesCounter);
