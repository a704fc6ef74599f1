/*
 * Each frame OnInput gathers platform events into InputState, and OnPointerEvents then replays the
 * recorded pointer transitions as one gesture: Press, any number of Moves, Release. Press asks the
 * providers what lies under the point and stores that object in pressTarget_, which receives the
 * gesture's later events wherever the pointer goes. MakeEvent fills the event data from the shared
 * gesture fields, so the order in which Press, Move and Release update those fields decides what
 * handlers see. OnInput has to run first, since it clears the previous frame's transitions.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/WorldPointerPicker.h"

namespace engine {

InputSystem::InputSystem() : worldPicker_(std::make_unique<WorldPointerPicker>()) {
    AddTargetProvider(worldPicker_.get(), kWorldOrder);
}

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Install(Engine& engine) {
    if (InputSystem* existing = engine.GetSubsystem<InputSystem>()) return *existing;
    return engine.AddSubsystem<InputSystem>();
}

InputSystem* InputSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSubsystem<InputSystem>() : nullptr;
}

void InputSystem::AddTargetProvider(PointerTargetProvider* provider, int order) {
    if (!provider) return;
    // Removing first keeps one entry per provider, so adding it again only changes its order.
    RemoveTargetProvider(provider);
    // upper_bound lands after equal orders: with 10, 10 and 1000 registered, another 10 goes in at
    // index 2.
    auto at = std::upper_bound(providers_.begin(), providers_.end(), order,
                               [](int o, const Provider& p) { return o < p.order; });
    providers_.insert(at, Provider{provider, order});
}

void InputSystem::RemoveTargetProvider(PointerTargetProvider* provider) {
    std::erase_if(providers_, [&](const Provider& p) { return p.provider == provider; });
}

PointerPick InputSystem::Pick(Vector2 screen) const {
    int order = 0;
    return PickWithOrder(screen, order);
}

PointerPick InputSystem::PickWithOrder(Vector2 screen, int& order) const {
    // A provider may add or remove providers while claiming; walk a copy.
    const std::vector<Provider> providers = providers_;
    for (const Provider& p : providers) {
        PointerPick pick;
        // A claim ends the walk even when pick.object is null, which lets a provider block what
        // lies below without receiving events.
        if (p.provider->ClaimPointer(screen, pick)) {
            order = p.order;
            return pick;
        }
    }
    // An unclaimed point reports the world's order, so Press does not count it as taken by the UI.
    order = kWorldOrder;
    return {};
}

GameObject* InputSystem::pressTarget() const {
    return pressTarget_.get();
}

void InputSystem::OnInput() {
    state_.BeginFrame();
    scratch_.clear();
    if (source_) source_(scratch_);
    // Events queued by hand (tests, the sim) come after what the backend reported.
    scratch_.insert(scratch_.end(), queued_.begin(), queued_.end());
    // Emptied before the tap runs, so anything the tap enqueues waits for the next frame.
    queued_.clear();
    if (tap_ && !scratch_.empty()) tap_(scratch_);
    for (const PlatformEvent& e : scratch_) state_.Apply(e);
}

void InputSystem::OnPointerEvents() {
    // Handlers cannot touch the state, but copy anyway: the list is tiny and this keeps the loop
    // independent of whatever the handlers do.
    const std::vector<InputState::PointerTransition> transitions = state_.pointerTransitions();
    for (const auto& t : transitions) {
        switch (t.kind) {
            case InputState::PointerTransition::Kind::Down:
                // Set before Press, whose OnPointerDown event already carries it.
                touch_ = t.touch;
                Press(t.position);
                break;
            case InputState::PointerTransition::Kind::Move:
                Move(t.position);
                break;
            case InputState::PointerTransition::Kind::Up:
                Release(t.position, false);
                break;
            case InputState::PointerTransition::Kind::Cancel:
                Release(t.position, true);
                break;
        }
    }
}

PointerEventData InputSystem::MakeEvent(Vector2 at, const PointerPick& pick) const {
    PointerEventData e;
    e.position = at;
    // Measured from lastPosition_, so callers build the event before moving that field on; Press
    // sets it to the press point first and gets a zero delta.
    e.delta = at - lastPosition_;
    e.pressPosition = pressPosition_;
    e.button = 0;
    e.pressTarget = pressTarget_.get();
    e.currentTarget = pick.object;
    e.worldPosition = pick.worldPosition;
    e.hasWorldPosition = pick.hasWorldPosition;
    e.dragging = dragging_;
    e.touch = touch_;
    return e;
}

void InputSystem::Press(Vector2 at) {
    if (pressed_) Release(at, true);  // a lost release: close the old gesture first
    int order = kWorldOrder;
    const PointerPick pick = PickWithOrder(at, order);
    pressTakenByUi_ = order < kWorldOrder;
    pressed_ = true;
    dragging_ = false;
    pressTarget_ = pick.object;
    pressPosition_ = at;
    lastPosition_ = at;
    Send(pressTarget_, &Component::OnPointerDown, MakeEvent(at, pick));
}

void InputSystem::Move(Vector2 to) {
    if (!pressed_) return;
    // Squared lengths avoid a square root. At threshold 10, a move of (6, 8) gives 100 and is not
    // yet a drag, while (7, 8) gives 113 and is. Once set, the flag lasts until release, even if
    // the pointer returns.
    if (!dragging_ && (to - pressPosition_).SqrMagnitude() > dragThreshold_ * dragThreshold_)
        dragging_ = true;
    if (pressTarget_) Send(pressTarget_, &Component::OnDrag, MakeEvent(to, Pick(to)));
    lastPosition_ = to;
}

void InputSystem::Release(Vector2 at, bool cancelled) {
    if (!pressed_) return;
    const PointerPick pick = Pick(at);
    // Built while pressTarget_ and dragging_ still hold the gesture, as both are reset below.
    PointerEventData e = MakeEvent(at, pick);
    e.cancelled = cancelled;
    const Ref<GameObject> target = pressTarget_;
    const bool dragged = dragging_;
    // The gesture is over before the handlers run.
    pressed_ = false;
    dragging_ = false;
    pressTarget_ = nullptr;
    lastPosition_ = at;
    Send(target, &Component::OnPointerUp, e);
    if (dragged)
        Send(target, &Component::OnEndDrag, e);
    else if (!cancelled && target && pick.object == target.get())
        Send(target, &Component::OnPointerClick, e);
}

void InputSystem::Send(const Ref<GameObject>& target, Handler handler, const PointerEventData& e) {
    GameObject* object = target.get();
    if (!object) return;
    // Handlers may add, remove or destroy components (even the object): hold weak handles.
    std::vector<Ref<Component>> receivers;
    for (Component* c : object->components()) receivers.emplace_back(c);
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        // Checked at each component's turn, because an earlier handler may have disabled or
        // destroyed it.
        if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
        (c->*handler)(e);
    }
}

}  // namespace engine
