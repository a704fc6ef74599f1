#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerTargetProvider.h"
#include "engine/input/WorldPointerPicker.h"

namespace engine {

class Component;
class Engine;
class GameObject;

// The engine's input: turns the platform's events into InputState at step 2 (OnInput) and
// dispatches pointer gestures to components at step 3 (OnPointerEvents).
//
// A gesture starts when the primary button goes down. The point is offered to the target
// providers in ascending order (UI providers first, the world picker - main camera ray against
// colliders, triggers never - last); the first that claims it names the pressed object.
// That object's active and enabled components then get:
//   OnPointerDown  at the press;
//   OnDrag         on every movement while the button is held;
//   OnPointerUp    at the release, wherever on the screen it happens;
//   OnEndDrag      after OnPointerUp, when the pointer went further than dragThreshold;
//   OnPointerClick after OnPointerUp, when it did not and the release is over the same object.
class InputSystem : public Subsystem {
  public:
    // Order of the built-in world picker; UI providers use smaller numbers.
    static constexpr int kWorldOrder = 1000;
    static constexpr float kDefaultDragThreshold = 10.0f;  // screen pixels

    // Events come from `source` each frame (a backend's PollEvents) and from Enqueue().
    using EventSource = std::function<void(std::vector<PlatformEvent>& out)>;

    InputSystem();
    ~InputSystem() override;

    // The engine's input system, added (with the world picker) on first use.
    static InputSystem& Install(Engine& engine);
    // The current engine's input system, or null.
    static InputSystem* Current();

    void SetEventSource(EventSource source) { source_ = std::move(source); }
    void Enqueue(const PlatformEvent& e) { queued_.push_back(e); }
    // Sees every event the frame takes in, in order, before the state applies them (a replay
    // recorder). One tap at a time; an empty function removes it.
    using EventTap = std::function<void(const std::vector<PlatformEvent>& events)>;
    void SetTap(EventTap tap) { tap_ = std::move(tap); }

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }

    // Providers are not owned; remove one before it dies. Equal orders keep insertion order.
    void AddTargetProvider(PointerTargetProvider* provider, int order);
    void RemoveTargetProvider(PointerTargetProvider* provider);

    // What the providers say lies under `screen` (pixels, origin bottom-left).
    PointerPick Pick(Vector2 screen) const;

    // The built-in world picker (its layer mask narrows what taps can hit).
    WorldPointerPicker& worldPicker() { return *worldPicker_; }

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // The gesture under way, if any.
    bool pressed() const { return pressed_; }
    GameObject* pressTarget() const;
    // The last press was claimed before the world (a UI control or a panel over the board took
    // it): code that reads the pointer itself must not take it for a tap on the world.
    bool pressTakenByUi() const { return pressTakenByUi_; }

    void OnInput() override;
    void OnPointerEvents() override;

  private:
    struct Provider {
        PointerTargetProvider* provider;
        int order;
    };
    using Handler = void (Component::*)(const PointerEventData&);

    void Press(Vector2 at);
    void Move(Vector2 to);
    // A cancelled gesture (focus lost, touch cancelled) gets OnPointerUp / OnEndDrag, marked
    // cancelled, but never a click.
    void Release(Vector2 at, bool cancelled);
    static void Send(const Ref<GameObject>& target, Handler handler, const PointerEventData& e);
    PointerEventData MakeEvent(Vector2 at, const PointerPick& pick) const;
    // Pick, also telling the order of the provider that claimed (kWorldOrder and above: the world).
    PointerPick PickWithOrder(Vector2 screen, int& order) const;

    InputState state_;
    EventSource source_;
    EventTap tap_;
    std::vector<PlatformEvent> queued_;
    std::vector<PlatformEvent> scratch_;
    std::vector<Provider> providers_;
    std::unique_ptr<WorldPointerPicker> worldPicker_;
    float dragThreshold_ = kDefaultDragThreshold;

    bool pressed_ = false;
    bool dragging_ = false;
    bool touch_ = false;  // the gesture under way is a finger's
    bool pressTakenByUi_ = false;
    Ref<GameObject> pressTarget_;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
};

}  // namespace engine
