/*
 * Leads the player of level 0 through three guided drops by limiting which stacks can reach the
 * cells and which cells are open, while a hand moves from stack to target. Start and LateUpdate
 * call Gate until the three stacks are found; after that, calls to CheckPointUpdated drive the
 * progress. The count in checkpoint releases the next stack and cell at 5 and 9 and ends the
 * tutorial at 16. stage_ is 0 before the first hand, 1 to 3 during the stages and 4 once finished,
 * and each hand's coroutine stops when stage_ moves on.
 */
#include "game/tutorial_handlers/TutorialHandler.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
#include "game/panel_handlers/UIHandler.h"
#include "morvane/Draggable.h"
#include "morvane/SphereCaster.h"

engine::Ref<TutorialHandler> TutorialHandler::instance;

namespace {

bool OnLevelZero() {
    const GameManager* gm = GameManager::instance.get();
    return gm && gm->GData && gm->GData->PlayerLevel == 0;
}

// The query of the stack offered in a slot (the slot's spawned container).
Morvane::SphereCaster* QueryIn(const engine::GameObject* slot) {
    if (!slot) return nullptr;
    for (const engine::Transform* c : slot->transform().children())
        if (auto* q = c->gameObject().GetComponent<Morvane::SphereCaster>()) return q;
    return slot->GetComponent<Morvane::SphereCaster>();
}

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}
void Show(const engine::Ref<engine::RectTransform>& r, bool on) {
    if (engine::RectTransform* t = r.get()) t->gameObject().SetActive(on);
}

}  // namespace

void TutorialHandler::Awake() {
    if (!instance) instance = this;
}

// Only the registered object clears the reference, so destroying a second handler leaves the first
// one in place.
void TutorialHandler::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void TutorialHandler::Start() {
    if (!OnLevelZero()) return;
    // The gating holds from the first frame: a drop in the first second must not run ahead of
    // the stages. Only the hand waits.
    Gate();
    StartRoutine(BeginAfterDelay());
}

engine::Routine TutorialHandler::BeginAfterDelay() {
    co_await engine::WaitForSeconds{kStartDelay};
    // If the player reached a later stage or skipped during the delay, stage_ is no longer 0 and
    // the first hand must not appear.
    if (stage_ == 0) ActivateFirst();
}

// Can be called repeatedly: stacks already found are kept, and nothing is limited until all three
// exist. The numbering is crossed: stage 1 drags Stack2 from From1, stage 2 Stack3 from From2, and
// stage 3 Stack1 from From3.
void TutorialHandler::Gate() {
    if (!Stack1) Stack1 = QueryIn(From3.get());
    if (!Stack2) Stack2 = QueryIn(From1.get());
    if (!Stack3) Stack3 = QueryIn(From2.get());
    if (gated_ || !Stack1 || !Stack2 || !Stack3) return;
    gated_ = true;
    for (Morvane::SphereCaster* q : {Stack1.get(), Stack2.get(), Stack3.get()}) CarryAhead(q);
    // Stack2 is never masked here, so its mask is the one later given back to Stack1 and Stack3.
    queryMask_ = Stack2->layerMask;
    // Only the first stage's stack reaches the cells, and only the first stage's cell is open.
    if (checkpoint < 5) Stack3->layerMask = 0;
    if (checkpoint < 9) Stack1->layerMask = 0;
    for (auto& c : PlayingGrid)
        if (engine::BoxCollider* b = c.get()) b->SetEnabled(false);
    Open(2);
    if (checkpoint >= 5) Open(0);
    if (checkpoint >= 9) Open(1);
}

// With the clearance at zero and carryOffset as the drag offset, the stack's lead matches the one
// LateUpdate subtracts to place the release markers.
void TutorialHandler::CarryAhead(Morvane::SphereCaster* stack) const {
    if (!stack) return;
    if (auto* drag = stack->gameObject().GetComponent<Morvane::Draggable>()) {
        drag->dragOffset = carryOffset;
        drag->fingerClearance = 0;
    }
}

// Gate() switched every cell off; opening one gives back what the level set. A locked cell stays
// shut (its lock opens it: the score, an ad or a power-up), and so does a cell the shape leaves out.
void TutorialHandler::Open(size_t index) {
    if (index >= PlayingGrid.size()) return;
    engine::BoxCollider* b = PlayingGrid[index].get();
    if (!b || !b->gameObject().activeSelf()) return;
    // A handler whose type is None does not count as a lock, so its cell is opened.
    if (const auto* lock = b->gameObject().GetComponent<DisabledGridHandler>();
        lock && lock->MyLockType != DisabledGridHandler::LockedGridType::None)
        return;
    b->SetEnabled(true);
}

// Each threshold is tested for equality after a step of one, so it fires once: the fifth call
// starts stage 2, four more start stage 3 and another seven finish. Calls after the end are
// ignored.
void TutorialHandler::CheckPointUpdated() {
    if (stage_ >= 4) return;
    checkpoint += 1;
    if (checkpoint == 5) {
        if (Stack3) Stack3->layerMask = queryMask_;
        FirstCheckPointCompleted();
    }
    if (checkpoint == 9) {
        if (Stack1) Stack1->layerMask = queryMask_;
        SecondCheckPointCompleted();
    }
    if (checkpoint == 16) ThirdCheckPointCompleted();
}

void TutorialHandler::Skip() {
    if (stage_ >= 4) return;
    // queryMask_ is filled in by Gate, so there is a mask to give back only after gating. Stack2
    // kept its own.
    if (gated_)
        for (Morvane::SphereCaster* q : {Stack1.get(), Stack3.get()})
            if (q) q->layerMask = queryMask_;
    // Hides all three stages because any of them may be showing; the call below then opens the
    // cells and sets stage_ to 4.
    for (int s = 1; s <= 3; ++s) Deactivate(s);
    ThirdCheckPointCompleted();
}

void TutorialHandler::FirstCheckPointCompleted() {
    Open(0);
    DeactivateFirst();
    ActivateSecond();
}

void TutorialHandler::SecondCheckPointCompleted() {
    Open(1);
    DeactivateSecond();
    ActivateThird();
}

void TutorialHandler::ThirdCheckPointCompleted() {
    for (size_t i = 0; i < PlayingGrid.size(); ++i) Open(i);
    DeactivateThird();
}

void TutorialHandler::ActivateFirst() {
    Activate(1);
}
void TutorialHandler::ActivateSecond() {
    Activate(2);
}
void TutorialHandler::ActivateThird() {
    Activate(3);
}
void TutorialHandler::DeactivateFirst() {
    Deactivate(1);
}
void TutorialHandler::DeactivateSecond() {
    Deactivate(2);
}
void TutorialHandler::DeactivateThird() {
    Deactivate(3);
    stage_ = 4;
    if (UIHandler* ui = UIHandler::instance.get()) ui->OnTutorialComplete();
    // The words go with the hands.
    if (UIHandler* ui = UIHandler::instance.get()) Show(ui->TutorialPanel, false);
}

// `stage` must be 1 to 3, as it indexes the arrays below. Setting stage_ first ends the previous
// hand's loop, and currentTarget has to be set before MoveImage starts, since that reads it.
void TutorialHandler::Activate(int stage) {
    stage_ = stage;
    const engine::Ref<engine::RectTransform>* hand[] = {&Hand1, &Hand2, &Hand3};
    const engine::Ref<engine::RectTransform>* from[] = {&startTransform1, &startTransform2, &startTransform3};
    const engine::Ref<engine::RectTransform>* to[] = {&targetTransform1, &targetTransform2,
                                                      &targetTransform3};
    const engine::Ref<engine::RectTransform>* glow[] = {&targetGlow1, &targetGlow2, &targetGlow3};
    const int i = stage - 1;
    Show(*from[i], true);
    Show(*to[i], true);
    Show(*glow[i], true);
    LateUpdate();  // markers on their objects before the hand starts there
    if (engine::RectTransform* h = hand[i]->get())
        if (engine::RectTransform* s = from[i]->get()) h->anchoredPosition = s->anchoredPosition;
    currentTarget = *to[i];
    Show(*hand[i], true);
    StartRoutine(MoveImage(stage));
}

void TutorialHandler::Deactivate(int stage) {
    const engine::Ref<engine::RectTransform>* hand[] = {&Hand1, &Hand2, &Hand3};
    const engine::Ref<engine::RectTransform>* from[] = {&startTransform1, &startTransform2, &startTransform3};
    const engine::Ref<engine::RectTransform>* to[] = {&targetTransform1, &targetTransform2,
                                                      &targetTransform3};
    const engine::Ref<engine::RectTransform>* glow[] = {&targetGlow1, &targetGlow2, &targetGlow3};
    const int i = stage - 1;
    Show(*hand[i], false);
    Show(*from[i], false);
    Show(*to[i], false);
    Show(*glow[i], false);
}

// Keeps its own references to the hand and start marker, so waking from the pause after a stage
// change moves only this stage's hand before the loop ends.
engine::Routine TutorialHandler::MoveImage(int stage) {
    const engine::Ref<engine::RectTransform> hand = stage == 1 ? Hand1 : stage == 2 ? Hand2 : Hand3;
    const engine::Ref<engine::RectTransform> start = stage == 1   ? startTransform1
                                                     : stage == 2 ? startTransform2
                                                                  : startTransform3;
    // A finished stage's hand is hidden; its loop ends with it.
    while (stage_ == stage) {
        engine::RectTransform* h = hand.get();
        engine::RectTransform* target = currentTarget.get();
        if (!h || !target) co_return;
        // Read again on each pass because LateUpdate keeps moving the marker along with its
        // object.
        const engine::Vector2 to = target->anchoredPosition;
        h->anchoredPosition =
            engine::Vector2::MoveTowards(h->anchoredPosition, to, speed * engine::Time::deltaTime());
        if (engine::Vector2::Distance(h->anchoredPosition, to) < 0.1f) {
            co_await engine::WaitForSeconds{restartDelay};
            if (engine::RectTransform* hh = hand.get())
                if (engine::RectTransform* s = start.get()) hh->anchoredPosition = s->anchoredPosition;
        }
        co_await engine::NextFrame{};
    }
}

// If the camera, the object or the marker is missing, the marker stays where it was.
void TutorialHandler::Follow(const engine::Ref<engine::GameObject>& world,
                             const engine::Ref<engine::RectTransform>& marker, engine::Vector3 offset) {
    engine::Camera* cam = engine::Camera::main();
    const engine::GameObject* w = world.get();
    engine::RectTransform* m = marker.get();
    if (!cam || !w || !m) return;
    const engine::Vector3 p = cam->WorldToScreenPoint(w->transform().position() + offset);
    // The HUD canvas keeps its reference width: one unit is screen width / 1080 pixels.
    const float unit = static_cast<float>(engine::Camera::screenWidth()) / 1080.0f;
    m->anchoredPosition = engine::Vector2(p.x / unit, p.y / unit);
}

void TutorialHandler::LateUpdate() {
    if (!gated_ && OnLevelZero()) Gate();
    // Where to let go: the point on the ground the carried stack rides carryOffset ahead of.
    const engine::Vector3 release(-carryOffset.x, 0, -carryOffset.z);
    Follow(From1, startTransform1);
    Follow(To1, targetTransform1, release);
    Follow(To1, targetGlow1);
    Follow(From2, startTransform2);
    Follow(To2, targetTransform2, release);
    Follow(To2, targetGlow2);
    Follow(From3, startTransform3);
    Follow(To3, targetTransform3, release);
    Follow(To3, targetGlow3);
}

ENGINE_FIELD_CODE(TutorialHandler);
