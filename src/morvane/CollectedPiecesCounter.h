#pragma once

#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Text;
class Toggle;
}  // namespace engine

namespace Morvane {

class CollectedEffects;

// A board's own currency: every cleared piece adds one, bought cells spend it. Kept in 0..999
// and stored per board and counter ("MoneyCount_" + showcase root name + counter name).
class CollectedPiecesCounter : public engine::ComponentT<CollectedPiecesCounter> {
  public:
    engine::Event<> OnCollected;
    std::string playerPrefsPrefix = "MoneyCount_";
    // Told the new count after every change (bought cells subscribe and unsubscribe themselves).
    engine::Event<int> OnMoneyUpdated;
    int tempCount = 0;
    engine::Ref<engine::Text> counter;
    engine::Ref<engine::Animation> animToPlay;
    engine::Ref<CollectedEffects> collectedEffects;
    engine::Ref<engine::GameObject> moneySpawnerUI;
    bool onlyInvokeEventsIfToggleIsOn = false;
    engine::Ref<engine::Toggle> animToggle;
    engine::Ref<engine::Toggle> particleToggle;
    engine::Ref<engine::Toggle> moveToggle;

    static constexpr int kMaxCount = 999;

    CollectedPiecesCounter();
    void OnEnable() override;

    std::string PreferenceKey() const;
    void LoadCollectedCount();
    void IncreaseCollectedCounter(int increaseBy);
    void IncreaseCollectedCounterWithoutEffects(int increaseBy);
    void SaveCollectedCount();
    int GetCurrentMoneyCount() const { return tempCount; }

    // Responses a designer wires to OnCollected.
    void PlayAnimation();
    void PlayParticle();
    void Move();

  private:
    void SetCount(int value);
    bool Restricted(const engine::Ref<engine::Toggle>& toggle) const;
    ENGINE_FIELDS(OnCollected, playerPrefsPrefix, OnMoneyUpdated, tempCount, counter, animToPlay,
                  collectedEffects, moneySpawnerUI, onlyInvokeEventsIfToggleIsOn, animToggle, particleToggle,
                  moveToggle)
};

}  // namespace Morvane
