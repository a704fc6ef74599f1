/*
 * Runs one board cell: it merges like-coloured top pieces between neighbouring cells and clears a
 * long enough run from the top of a stack. A merge request first goes to the board's queue; once
 * the cell has its turn, a pass casts for neighbours, moves pieces one at a time and reports back
 * to the queue. Clearing detaches the run, removes its pieces one by one, fires an event on the
 * last and then makes every cell of the board ask for a new merge turn. The cell's child order is
 * the stack itself, with child 0 at the bottom and the last child on top.
 */
#include "morvane/CheckNeighbours.h"

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "morvane/ActiveStackContainersRandomManualRespawn.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/CollectedPiecesCounter.h"
#include "morvane/CollectedStacksCounter.h"
#include "morvane/ColorManager.h"
#include "morvane/DealStackButton.h"
#include "morvane/GridChildrenAreSelectable.h"
#include "morvane/HighlightMatchingStack.h"
#include "morvane/Host.h"
#include "morvane/LockInStack.h"
#include "morvane/MatchCompletedEffectSpawner.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/ParabolicJump.h"
#include "morvane/RenderAccess.h"
#include "morvane/ScaleDownAndDestroy.h"
#include "morvane/SelectableAfterPlaced.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SoundsManagerForTemplate.h"
#include "morvane/SphereCaster.h"
#include "morvane/UnlockedColors.h"

namespace Morvane {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The marker a blocked cell holds is no piece: it never gives or takes in a transfer.
bool IsBlockedCellMarker(const Transform* holder, const Transform* child) {
    if (!holder || !child) return false;
    const OccupiedGrid* grid = holder->gameObject().GetComponent<OccupiedGrid>();
    return grid && grid->GetOccupiedChildGrid() == &child->gameObject();
}

// Whether the holder's top child is a blocked cell's marker.
bool TopIsMarker(const Transform& holder) {
    return holder.childCount() > 0 && IsBlockedCellMarker(&holder, holder.GetChild(holder.childCount() - 1));
}

// A piece's colour lives only in its renderer's material; false without renderer or material.
bool PieceColor(const GameObject& go, Color& out) {
    const engine::MeshRenderer* r = go.GetComponent<engine::MeshRenderer>();
    if (!r || !r->hasMaterial()) return false;
    out = MaterialColor(r);
    return true;
}

}  // namespace

CheckNeighbours::CheckNeighbours() {
    // These names are what by-name calls use: SpawnNewFirstStackElement invokes
    // TryToRespawnActiveStackContainers through its string, so a renamed method needs its string
    // changed in both places.
    RegisterMethod("TryToSpawnCompletedEffect", [this] { TryToSpawnCompletedEffect(); });
    RegisterMethod("SpawnNewFirstStackElement", [this] { SpawnNewFirstStackElement(); });
    RegisterMethod("DisableThis", [this] { DisableThis(); });
    RegisterMethod("CheckIfChildrenAreAtCorrectPosition", [this] { CheckIfChildrenAreAtCorrectPosition(); });
    RegisterMethod("TryToRespawnActiveStackContainers", [this] { TryToRespawnActiveStackContainers(); });
    RegisterMethod("LockInStacks", [this] { LockInStacks(); });
    RegisterMethod("IncreaseCollectedCount", [this] { IncreaseCollectedCount(); });
}

void CheckNeighbours::Start() {
    FindPartners();
}

// Fills only the references that are still empty, so partners set beforehand are kept and repeated
// calls are cheap. Methods that need a partner call it again first, because they may run before
// Start. The queue is looked up below the showcase parent, so that parent has to be found before
// it.
void CheckNeighbours::FindPartners() {
    GameObject& go = gameObject();
    if (!sphereCaster) sphereCaster = go.GetComponent<SphereCaster>();
    if (!currentHighlighter) currentHighlighter = go.GetComponent<HighlightMatchingStack>();
    if (!showcaseParent) showcaseParent = go.GetComponentInParent<ShowcaseParent>();
    if (!queueManager)
        if (ShowcaseParent* root = showcaseParent.get())
            queueManager = root->gameObject().GetComponentInChildren<CheckNeighboursQueue>();
}

// --- requests and passes ------------------------------------------------------------------------

void CheckNeighbours::StartCheckNeighbourColorsCoroutine(float startDelay, bool isQueued) {
    // With isQueued false this only asks for a turn; with true the cell already has its turn and
    // the pass runs.
    StartRoutine(CheckNeighbourColors(startDelay, isQueued));
}

void CheckNeighbours::StartCheckingNeighboursFromPowerUp() {
    // A power-up's pass does not wait for a turn, so it is marked as outside the queue and reports
    // its end differently.
    StartRoutine(Pass(0, true));
}

engine::Routine CheckNeighbours::CheckNeighbourColors(float delay, bool isQueued) {
    if (isQueued) {
        co_await Pass(delay, false);
        co_return;
    }
    // The delay comes before queueing here, so a waiting request does not yet hold a place in the
    // queue.
    co_await engine::WaitForSeconds{delay};
    FindPartners();
    if (CheckNeighboursQueue* q = queueManager.get()) q->AddToQueue(this);
}

// One full merge pass over the neighbours. Whichever way the transfers go, it must reach the
// report at the end, since that is how the queue learns that the pass is over.
engine::Routine CheckNeighbours::Pass(float delay, bool outsideQueue) {
    co_await engine::WaitForSeconds{delay};
    FindPartners();
    // Held as references rather than raw pointers, because the transfers below wait between pieces
    // and a neighbour may be destroyed meanwhile.
    std::vector<engine::Ref<GameObject>> hits;
    if (SphereCaster* caster = sphereCaster.get())
        for (GameObject* hit : caster->CastSphere(transform().position())) hits.emplace_back(hit);
    // Neighbours are handled strictly one after another, so each one is compared with the stack as
    // the previous transfer left it.
    for (const auto& hit : hits) co_await CheckIfTopColorsMatch(hit);
    CheckNeighboursQueue* q = queueManager.get();
    if (!q) co_return;
    if (outsideQueue)
        q->OutsidePassEnded();
    else
        q->RemoveFromQueue(this);
}

// Allows a difference of 0.05 per channel: reds of 0.50 and 0.54 match, 0.50 and 0.56 do not.
// Alpha plays no part in the tolerance test.
bool CheckNeighbours::AreSimilar(const Color& a, const Color& b) {
    if (a == b) return true;
    return std::fabs(a.r - b.r) <= 0.05f && std::fabs(a.g - b.g) <= 0.05f && std::fabs(a.b - b.b) <= 0.05f;
}

// Moves matching top pieces between this cell and one neighbour until the tops differ or a stop
// condition holds. The neighbour is taken by value so that the reference lives as long as the
// routine.
engine::Routine CheckNeighbours::CheckIfTopColorsMatch(engine::Ref<GameObject> hit) {
    bool hasAtLeastOneMatch = false;
    if (!hit) co_return;
    if (isCheckingForSlices) {
        co_await CheckIfTopSlicesMatch(hit);
        co_return;
    }

    // Who gives: this cell when its stack shows two colours, otherwise the neighbour.
    const Color top = GetTopChildColor(&transform());
    const Color second = GetSecondFromTopChildColor(&transform());
    // White stands for "no colour" here. A cell with red over blue gives its red away, which
    // uncovers the blue; a cell that is all red has no second colour and receives instead. The
    // direction is fixed before the loop, so it cannot flip while pieces move.
    const bool thisGives = top != second && top != Color::white && second != Color::white;
    const engine::Ref<GameObject> giving = thisGives ? engine::Ref<GameObject>(&gameObject()) : hit;
    const engine::Ref<GameObject> receiving = thisGives ? hit : engine::Ref<GameObject>(&gameObject());

    for (;;) {
        // Both cells are looked up again on each round, since either can be gone after the wait at
        // the end of the previous one.
        GameObject* giver = giving.get();
        GameObject* receiver = receiving.get();
        if (!giver || !receiver) break;
        Transform& from = giver->transform();
        Transform& to = receiver->transform();
        if (from.childCount() == 0) break;
        if (TopIsMarker(from) || TopIsMarker(to)) break;
        thisColor = GetTopChildColor(&to);
        // An empty receiver reads as white, so it does not attract a piece of another colour. The
        // colour is read again each round because the move has uncovered a new top on the giver.
        if (!AreSimilar(thisColor, GetTopChildColor(&from))) break;

        Transform* piece = from.GetChild(from.childCount() - 1);
        // A locked-in piece stays on its cell for good: a stack topped by one gives nothing.
        if (const LockInStack* lock = piece->gameObject().GetComponent<LockInStack>();
            lock && lock->IsLocked())
            break;
        CheckNeighbours* receiverChecker = receiver->GetComponent<CheckNeighbours>();
        // A full receiver takes nothing, and waiting for it to empty would hold the whole board's
        // queue for good: the transfer ends here.
        if (!receiverChecker || !receiverChecker->CanGetMoreStack()) break;

        hasAtLeastOneMatch = true;
        ParabolicJump* flight = piece->gameObject().GetComponent<ParabolicJump>();
        // The giver has to be recorded before the piece changes parent, as the piece's own parent
        // no longer tells where it came from afterwards.
        if (flight) flight->parentAtStartOfJump = giver;
        piece->SetParent(&to, true);
        // The piece is already the receiver's top child, so it takes the slot of its own index.
        // Alone on the cell it cannot measure from child 0 (that is itself, still over the giver):
        // it takes the cell's first slot instead.
        const int n = to.childCount();
        // For example, a receiver that held 3 pieces now has 4 children, so the piece lands 3
        // spacings above child 0.
        const Vector3 landing = n >= 2 ? to.GetChild(0)->position() + Vector3::up * distanceOfStackedObjects *
                                                                          static_cast<float>(n - 1)
                                       : receiverChecker->GetNextPosition();
        if (flight)
            flight->SimpleJump(landing, false);
        else
            piece->SetPosition(landing);

        // The parent has already changed, so this wait only staggers the flights; the next piece
        // may leave while this one is still in the air.
        co_await engine::WaitForSeconds{timeBetweenStackedObjectFly};
    }
    // Neighbours that gave or took nothing cost no extra pause.
    if (hasAtLeastOneMatch) co_await engine::WaitForSeconds{timeBetweenChecks};
}

// --- stack queries ------------------------------------------------------------------------------

Color CheckNeighbours::GetTopChildColor(const Transform* parentToCheck) {
    // White is the answer for an empty stack and for a top piece whose colour cannot be read, so
    // callers treat it as "nothing to compare".
    if (!parentToCheck || parentToCheck->childCount() == 0) return Color::white;
    Color c;
    if (!PieceColor(parentToCheck->GetChild(parentToCheck->childCount() - 1)->gameObject(), c))
        return Color::white;
    return c;
}

// Finds the first colour under the top run. From the top down, red, red, blue gives blue; a stack
// of one colour gives white. The comparison is exact, without the tolerance of AreSimilar, and a
// piece without a readable colour counts as white.
Color CheckNeighbours::GetSecondFromTopChildColor(const Transform* parentToCheck) const {
    if (!parentToCheck || parentToCheck->childCount() == 0) return Color::white;
    const int n = parentToCheck->childCount();
    Color top;
    if (!PieceColor(parentToCheck->GetChild(n - 1)->gameObject(), top)) return Color::white;
    if (transform().childCount() < 2) return Color::white;
    for (int i = n - 2; i >= 0; --i) {
        Color c = Color::white;
        PieceColor(parentToCheck->GetChild(i)->gameObject(), c);
        if (c != top) return c;
    }
    return Color::white;
}

bool CheckNeighbours::CanGetMoreStack() const {
    // The limit itself is not exceeded: at maxCountOfStackChildren the cell already refuses.
    return transform().childCount() < maxCountOfStackChildren;
}

// Expects the piece being placed to be a child already. With leaveEmptyStack at 0, a lone piece
// goes one spacing from the cell's own position, and the third of three goes two spacings from
// child 0. Measuring from child 0 keeps the spacing right when the bottom piece does not sit
// exactly at its slot.
Vector3 CheckNeighbours::GetNextPosition() const {
    const Transform& t = transform();
    const int n = t.childCount();
    if (n >= 2)
        return t.GetChild(0)->position() +
               stackDirection * distanceOfStackedObjects * static_cast<float>(n + leaveEmptyStack - 1);
    return t.position() + stackDirection * distanceOfStackedObjects * static_cast<float>(n + leaveEmptyStack);
}

// --- clearing -----------------------------------------------------------------------------------

void CheckNeighbours::TryToDisableHighlight() {
    if (!canHighlightThisGrid) return;
    // A stack that still has enough pieces for a match keeps its highlight here; the run count
    // decides about it.
    if (transform().childCount() >= countOfStacksNeededToMatch) return;
    if (HighlightMatchingStack* h = currentHighlighter.get()) h->Highlight(false);
}

// Decides whether the top run is long enough, then highlights it, clears it or both, depending on
// the cell's flags. A forced check clears even where canMatchStackOnThisGrid is off.
void CheckNeighbours::StartCheckMatchingColorsInStack(bool isForcedCheck) {
    // On a pie cell the clearing pass is the pie test (which also closes the gaps a given slice
    // left): a pie holds no stack of pieces to count.
    if (isCheckingForSlices) {
        StartCheckMatchingSlicesInStack(isForcedCheck);
        return;
    }
    FindPartners();
    HighlightMatchingStack* highlighter = currentHighlighter.get();
    if (canHighlightThisGrid && highlighter) highlighter->Highlight(false);

    Transform& t = transform();
    if (!canMatchStackOnThisGrid && !isForcedCheck && !canHighlightThisGrid) return;
    const int n = t.childCount();
    if (n == 0) return;
    // Without a ColorManager on the top piece there is no run to count.
    if (!t.GetChild(n - 1)->gameObject().GetComponent<ColorManager>()) return;

    // This colour comes from the top piece's material, while the run below is counted by
    // ColorManager colours. The two must be exactly equal for a piece to count.
    const Color top = GetTopChildColor(&t);
    TryToDisableHighlight();

    // Only the top run counts: removal always takes the top run, so clearing because of a longer
    // run further down would throw away the wrong pieces.
    int run = 0;
    int firstBelow = -1;
    for (int i = n - 1; i >= 0; --i) {
        ColorManager* cm = t.GetChild(i)->gameObject().GetComponent<ColorManager>();
        if (!cm || cm->GetColor() != top) {
            firstBelow = i;
            break;
        }
        ++run;
    }
    if (run < countOfStacksNeededToMatch) return;
    // This is the index of the first piece that does not belong to the run, or 0 when the whole
    // stack matches. With blue, blue, red, red, red from the bottom, the run is 3 and the index is
    // 1; the removal looks at 4, 3 and 2 and stops at 1 because its colour differs.
    const int lastIndex = firstBelow >= 0 ? firstBelow : 0;

    if (canHighlightThisGrid && highlighter) highlighter->Highlight(true);
    if (canMatchStackOnThisGrid || isForcedCheck) StartRoutine(RemoveMatchingStackElements(lastIndex));
}

// Clears in two steps: the whole run is collected and detached first, then its pieces are handled
// one at a time with waits between them. The run is measured again from the current stack, so
// lastIndex serves only as a lower bound.
engine::Routine CheckNeighbours::RemoveMatchingStackElements(int lastIndex) {
    if (canHighlightThisGrid)
        if (HighlightMatchingStack* h = currentHighlighter.get()) h->Highlight(false);

    Transform& t = transform();
    std::vector<engine::Ref<GameObject>> matching;
    const int n = t.childCount();
    if (n > 0) {
        if (ColorManager* topCm = t.GetChild(n - 1)->gameObject().GetComponent<ColorManager>()) {
            const Color c = topCm->GetColor();
            for (int i = n - 1; i >= lastIndex && i >= 0; --i) {
                GameObject& piece = t.GetChild(i)->gameObject();
                ColorManager* cm = piece.GetComponent<ColorManager>();
                if (!cm || cm->GetColor() != c) break;
                matching.emplace_back(&piece);
            }
        }
    }
    // Off the cell at once: checks running meanwhile must not see the run any more. Locking
    // pieces stay.
    for (auto& p : matching)
        if (!p->GetComponent<LockInStack>()) p->transform().SetParent(nullptr, true);
    CollectedPiecesCounter* collected = nullptr;
    FindPartners();
    if (ShowcaseParent* root = showcaseParent.get())
        collected = root->gameObject().GetComponentInChildren<CollectedPiecesCounter>();
    // Kept as a reference because the counter is used after waits, during which it may be
    // destroyed.
    const engine::Ref<CollectedPiecesCounter> collectedRef(collected);

    for (size_t i = 0; i < matching.size(); ++i) {
        if (GameObject* piece = matching[i].get()) {
            ColorManager* cm = piece->GetComponent<ColorManager>();
            const Color c = cm ? cm->GetColor() : Color::white;
            // SpawnNewFirstStackElement derives the replacement's colour from this, so it has to
            // be set before the event below fires.
            latestMatchedColor = c;
            if (LockInStack* lock = piece->GetComponent<LockInStack>()) {
                bool listed = false;
                // A locking piece stays on the cell and can be matched again before LockInStacks
                // empties the list, so it is entered only once.
                for (const auto& l : lockableStack) listed = listed || l.get() == lock;
                if (!listed) lockableStack.emplace_back(lock);
            } else {
                piece->AddComponent<ScaleDownAndDestroy>();
            }
            if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
                sounds->PlaySound_Stack_Match();
            TryToSpawnMatchParticle(piece->transform().position(), c);
            if (CollectedPiecesCounter* counter = collectedRef.get()) counter->IncreaseCollectedCounter(1);
            Host::Get().PieceCleared();
        }
        // Fires once per clear, while the last piece is handled and before its wait. It depends on
        // the index alone, so it still fires when that piece has been destroyed meanwhile; an
        // empty run does not fire it.
        if (i + 1 == matching.size()) OnRemovedMatchingStackElements.Invoke();
        co_await engine::WaitForSeconds{timeBetweenMatchingRemoves};
    }

    // The uncovered stacks may merge now: every cell of the board asks for a turn.
    if (Transform* parent = t.parent()) {
        // These are requests, not passes: each cell goes through the queue, so the cells do not
        // all merge at once.
        for (CheckNeighbours* cell : parent->gameObject().GetComponentsInChildren<CheckNeighbours>())
            cell->StartCheckNeighbourColorsCoroutine(0, false);
    } else {
        StartCheckNeighbourColorsCoroutine(0, false);
    }
    if (const ShowcaseParent* root = showcaseParent.get()) root->CheckProgressBars();
}

void CheckNeighbours::TryToSpawnMatchParticle(Vector3 positionToSpawn, Color particleColor) {
    const GameObject* prefab = matchParticlePrefab.get();
    if (!prefab) return;
    GameObject* fx = engine::Instantiate(*prefab, positionToSpawn, engine::Quaternion::identity);
    // The effect's first renderer (its particle renderer) takes the piece's colour.
    if (engine::Renderer* r = fx->GetComponentInChildren<engine::Renderer>(true))
        if (engine::Material* m = r->material()) m->SetColor(particleColor);
    engine::Destroy(fx, 1.0f);
}

void CheckNeighbours::TryToSpawnCompletedEffect() {
    for (MatchCompletedEffectSpawner* s : gameObject().GetComponentsInChildren<MatchCompletedEffectSpawner>())
        s->SpawnEffect();
}

void CheckNeighbours::TryToRespawnActiveStackContainers() {
    FindPartners();
    if (ShowcaseParent* root = showcaseParent.get())
        if (auto* refill =
                root->gameObject().GetComponentInChildren<ActiveStackContainersRandomManualRespawn>())
            refill->TryToRespawn(0, 0);
}

// Puts a new stack or piece on a cleared cell, coloured by what follows latestMatchedColor in the
// unlocked colours. A board with the random refill controller uses that and returns; otherwise one
// piece is created from spawnNewElementPrefab, and without that prefab nothing happens.
void CheckNeighbours::SpawnNewFirstStackElement() {
    FindPartners();
    UnlockedColors* unlocked = gameObject().GetComponentInParent<UnlockedColors>();
    ShowcaseParent* root = showcaseParent.get();
    // Boards whose slots follow cells refill the cleared cell through their own controller.
    if (auto* refill =
            root ? root->gameObject().GetComponentInChildren<ActiveStackContainersRandomManualRespawn>()
                 : nullptr) {
        const Color next = unlocked ? unlocked->GetNextColor(latestMatchedColor) : Color::white;
        refill->RespawnAtPosition(&gameObject(), 4, next);
        // The cleared cell is refilled first; the board's general refill follows a second later
        // and is found by its registered name.
        Invoke("TryToRespawnActiveStackContainers", 1.0f);
        return;
    }
    const GameObject* prefab = spawnNewElementPrefab.get();
    if (!prefab) return;
    Transform& t = transform();
    GameObject* piece = engine::Instantiate(*prefab, t.position(), engine::Quaternion::identity);
    piece->transform().SetParent(&t, true);
    piece->transform().Rotate(rotateNewElementAfterSpawn, engine::Space::Self);
    // The slot of its index, as a transferred piece takes it; alone on the cell (the usual case
    // after a clear) it cannot measure from child 0, which is itself: the cell's first slot.
    const int n = t.childCount();
    Vector3 pos = n >= 2 ? t.GetChild(0)->position() +
                               Vector3::up * distanceOfStackedObjects * static_cast<float>(n - 1)
                         : GetNextPosition();
    // The piece is set down directly instead of flying, so its flight offset is added by hand.
    if (const ParabolicJump* flight = piece->GetComponent<ParabolicJump>())
        pos = pos + flight->targetPositionOffset;
    piece->transform().SetPosition(pos);
    // On a board dealt by a button, the replacement piece can be tapped like the dealt ones.
    if (const DealStackButton* deal =
            root ? root->gameObject().GetComponentInChildren<DealStackButton>() : nullptr;
        deal && deal->canSelectStackOnceDealt && !piece->GetComponent<SelectableAfterPlaced>())
        piece->AddComponent<SelectableAfterPlaced>();
    // Without an unlocked-colour list the piece keeps its template's colour.
    if (ColorManager* cm = piece->GetComponent<ColorManager>(); cm && unlocked) {
        const Color next = unlocked->GetNextColor(latestMatchedColor);
        cm->ChangeColor(next);
        // The number follows the colour, so both are set from the same value.
        cm->SetUpNumberInStackBasedOnColor(next);
    }
}

void CheckNeighbours::LockInStacks() {
    std::vector<engine::Ref<LockInStack>> locking;
    // The list is emptied before any piece is locked, so a piece added during the loop waits for
    // the next call and cannot disturb the iteration.
    locking.swap(lockableStack);
    for (const auto& ref : locking) {
        LockInStack* lock = ref.get();
        if (!lock) continue;  // destroyed meanwhile
        lock->LockIn();
        // Only a piece that has left the cell is attached again; one still on it keeps its place
        // in the child order, and so in the stack.
        if (lock->transform().parent() != &transform()) lock->transform().SetParent(&transform(), true);
    }
}

void CheckNeighbours::IncreaseCollectedCount() {
    if (CollectedStacksCounter* stacks = gameObject().GetComponentInParent<CollectedStacksCounter>())
        stacks->IncreaseCollectedStacks(1);
}

void CheckNeighbours::DisableThis() {
    // Only colliders on the cell object itself go off; those on its pieces stay as they are.
    for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) c->SetEnabled(false);
    SetEnabled(false);
}

// --- select-and-jump -----------------------------------------------------------------------------

void CheckNeighbours::CheckIfChildrenAreAtCorrectPosition() {
    GridChildrenAreSelectable* grid = GetComponent<GridChildrenAreSelectable>();
    if (!grid) return;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& piece = t.GetChild(i)->gameObject();
        if (!piece.GetComponentInChildren<ColorManager>()) continue;
        // Slots are numbered from 1, so child 0 belongs in slot 1. A skipped child without a
        // ColorManager still uses up its number.
        const Vector3 slot = grid->GetPos(i + 1);
        if (piece.transform().position() == slot) continue;
        if (ParabolicJump* flight = piece.GetComponentInChildren<ParabolicJump>())
            flight->SimpleMove(slot, false);
    }
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::CheckNeighbours);
