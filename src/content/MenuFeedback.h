#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class LuckyBoxPanelHandler;
class SpinWheelManager;

// What the menu's panels tell the player beyond their buttons (designer data as code).
namespace content {

// Once the wheel's free turn is used (the turn button stays unusable for the rest of the
// visit), a line says the next free turn comes with the next visit of the menu.
class SpinTurnHint : public engine::ComponentT<SpinTurnHint> {
  public:
    engine::Ref<SpinWheelManager> wheel;
    engine::Ref<engine::GameObject> hint;
    void LateUpdate() override;
    ENGINE_FIELDS(wheel, hint)
};

// With every key used, the crates still glow and a tap opens nothing: a bubble over the
// more-keys button says so and points at the button while it can still be used.
class LuckyBoxKeysHint : public engine::ComponentT<LuckyBoxKeysHint> {
  public:
    engine::Ref<LuckyBoxPanelHandler> box;
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::GameObject> tail;  // the bubble's point, down to the button
    engine::Ref<engine::Text> text;
    void LateUpdate() override;
    ENGINE_FIELDS(box, bubble, tail, text)
};

// A coin balance that counts up to the player's coins while a bought pack's coin flies to it
// (the reward icon arrives from 1 s to 1.5 s after the purchase).
class CountingCoins : public engine::ComponentT<CountingCoins> {
  public:
    static constexpr float kStart = 0.9f, kEnd = 1.6f;
    engine::Ref<engine::Text> text;
    void OnEnable() override;
    void LateUpdate() override;
    float shown() const { return shown_; }
    ENGINE_FIELDS(text)

  private:
    float shown_ = 0, from_ = 0, target_ = 0, clock_ = 0;
    ENGINE_RUNTIME(shown_, from_, target_, clock_)
};

}  // namespace content
