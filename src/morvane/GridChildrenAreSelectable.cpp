/*
 * Handles taps on a board cell: a first tap lifts the top run of equal colour, a tap on another
 * cell sends that run there. Shared state sits in SelectAndJumpRoot, which names the lifted stack
 * and its colour. A tap goes through HandleTap to LevitateChildren or TryToJump; the latter,
 * called on the destination, decides and then runs StartToJump on the source cell, whose Jump
 * routine moves the pieces one by one. Children are ordered bottom to top, so the last child is
 * the top piece.
 */
#include "morvane/GridChildrenAreSelectable.h"

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/ColorManager.h"
#include "morvane/HideColor.h"
#include "morvane/LockedSlotsWithKey.h"
#include "morvane/ParabolicJump.h"
#include "morvane/SelectAndJumpRoot.h"
#include "morvane/SelectableAfterPlaced.h"
#include "morvane/SoundsManagerForTemplate.h"

namespace Morvane {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

ColorManager* PieceColor(const Transform& piece) {
    return piece.GetComponentInChildren<ColorManager>();
}

bool HasKeyLockedSlots(const GridChildrenAreSelectable& cell) {
    return cell.GetComponent<LockedSlotsWithKey>() != nullptr;
}

}  // namespace

void GridChildrenAreSelectable::Start() {
    if (const SelectAndJumpRoot* root = GetComponentInParent<SelectAndJumpRoot>())
        ifFailedThenSelectOtherStack = root->SelectsOtherStackIfFailed();
}

// A cell without CheckNeighbours has no limit. The test is strict: with a limit of 10, a cell
// holding 9 takes one more and a cell holding 10 does not.
bool GridChildrenAreSelectable::CanGetMoreStack(bool areThereLockedSlots) const {
    const CheckNeighbours* cell = GetComponent<CheckNeighbours>();
    if (!cell) return true;
    const int limit =
        areThereLockedSlots ? cell->maxCountOfStackChildrenIfHasLockedSlots : cell->maxCountOfStackChildren;
    return transform().childCount() < limit;
}

Vector3 GridChildrenAreSelectable::GetPos(int posIndex) const {
    return transform().position() +
           axisForStackingNextPos * distanceOfStackedObjects * static_cast<float>(posIndex);
}

// Jump calls this after parenting the piece here, so the count already includes the arrival: a
// cell that held 3 pieces uses index 4 + leaveEmptyStack.
Vector3 GridChildrenAreSelectable::GetNextEmptyPos() const {
    return GetPos(transform().childCount() + leaveEmptyStack);
}

// White doubles as the answer for an empty cell and for a top piece without a ColorManager, which
// is why TryToJump tests childCount() first.
Color GridChildrenAreSelectable::GetTopChildColor() const {
    const Transform& t = transform();
    if (t.childCount() == 0) return Color::white;
    const ColorManager* cm = PieceColor(*t.GetChild(t.childCount() - 1));
    return cm ? cm->GetColor() : Color::white;
}

bool GridChildrenAreSelectable::IsLevitating() const {
    for (const SelectableAfterPlaced* s : GetComponentsInChildren<SelectableAfterPlaced>())
        if (s->isLevitating) return true;
    return false;
}

void GridChildrenAreSelectable::LevitateChildren() {
    const Transform& t = transform();
    if (t.childCount() == 0) return;
    const Color top = GetTopChildColor();
    for (int i = t.childCount() - 1; i >= 0; --i) {
        const Transform& piece = *t.GetChild(i);
        const ColorManager* cm = PieceColor(piece);
        // The first different colour ends the run: with red, blue, blue from bottom to top, the
        // two blues are taken, or just the upper one when onlyOneCanBeSelectedAtOnce is set.
        if (!cm || cm->GetColor() != top) break;
        if (SelectableAfterPlaced* s = piece.GetComponentInChildren<SelectableAfterPlaced>())
            s->ChangeLevitation(SelectableAfterPlaced::kNoTarget);
        if (onlyOneCanBeSelectedAtOnce) break;
    }
}

void GridChildrenAreSelectable::PlayFailedMatchSound() {
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Stack_Clickable_FailedMatch();
}

void GridChildrenAreSelectable::Refuse(GridChildrenAreSelectable& source) {
    source.LevitateChildren();
    if (ifFailedThenSelectOtherStack) {
        LevitateChildren();
    } else if (auto* anim = GetComponent<engine::Animation>()) {
        anim->Play(paymentFailedAnimName);
    }
}

void GridChildrenAreSelectable::TryToJump() {
    SelectAndJumpRoot* root = GetComponentInParent<SelectAndJumpRoot>();
    GridChildrenAreSelectable* source = root ? root->GetTempSelectedGridStack() : nullptr;
    if (!source) return;
    const Color lifted = root->GetLevitatingColor();
    // Room is not checked here; Jump tests it for each piece as the cell fills.
    if (transform().childCount() == 0 || GetTopChildColor() == lifted) {
        source->StartToJump(this);
        return;
    }
    if (HasKeyLockedSlots(*this)) {
        const int count = static_cast<int>(GetComponentsInChildren<ColorManager>().size());
        const CheckNeighbours* cell = GetComponent<CheckNeighbours>();
        const int capacity = cell ? cell->maxCountOfStackChildren : 999;
        if (count < capacity) {
            // A white top on a key-locked cell with room accepts any colour.
            if (GetTopChildColor() == Color::white) {
                source->StartToJump(this);
                return;
            }
            PlayFailedMatchSound();
            source->LevitateChildren();
            if (ifFailedThenSelectOtherStack) {
                LevitateChildren();
            } else {
                if (auto* anim = GetComponent<engine::Animation>()) anim->Play(paymentFailedAnimName);
                PlayFailedMatchSound();
            }
            return;
        }
        Refuse(*source);
        return;
    }
    PlayFailedMatchSound();
    Refuse(*source);
}

void GridChildrenAreSelectable::StartToJump(GridChildrenAreSelectable* targetGrid) {
    // Ends a Jump still running on this cell, so two routines do not move the same run.
    StopAllRoutines();
    StartRoutine(Jump(targetGrid));
}

engine::Routine GridChildrenAreSelectable::Jump(engine::Ref<GridChildrenAreSelectable> targetGrid) {
    Transform& t = transform();
    const Color top = GetTopChildColor();
    // The run is collected first because reparenting changes the child list, and held as Refs
    // because pieces may go during the waits.
    std::vector<engine::Ref<ParabolicJump>> run;
    for (int i = t.childCount() - 1; i >= 0; --i) {
        const Transform& piece = *t.GetChild(i);
        const ColorManager* cm = PieceColor(piece);
        if (!cm || cm->GetColor() != top) break;
        // With one piece lifted at a time only that piece goes; the rest of the run stays.
        if (onlyOneCanBeSelectedAtOnce && !run.empty()) break;
        if (ParabolicJump* flight = piece.GetComponentInChildren<ParabolicJump>()) run.emplace_back(flight);
    }

    for (size_t k = 0; k < run.size(); ++k) {
        ParabolicJump* flight = run[k].get();
        GridChildrenAreSelectable* target = targetGrid.get();
        if (!flight || !target) continue;
        SelectableAfterPlaced* selectable =
            flight->gameObject().GetComponentInChildren<SelectableAfterPlaced>();
        // Tested again for each piece: with a limit of 10 and 8 pieces there, a run of 3 sends two
        // and the third stays behind.
        if (target->CanGetMoreStack(HasKeyLockedSlots(*target))) {
            Transform& piece = flight->transform();
            // Read before SetParent below, which would make this the new cell.
            flight->parentAtStartOfJump = piece.parent() ? &piece.parent()->gameObject() : nullptr;
            piece.SetParent(&target->transform(), true);
            if (selectable) {
                // A lift still under way would finish on the new cell and mark the piece lifted.
                selectable->CancelLevitation();
                selectable->SetLevitating(false);
                selectable->SetOutline(false);
            }
            flight->SimpleJump(target->GetNextEmptyPos(), false);
            // A hidden next piece is uncovered and ends the run, staying on the old cell; one that
            // was not hidden follows as usual. After the last jump, the piece now on top is
            // uncovered instead.
            if (k + 1 < run.size()) {
                if (ParabolicJump* next = run[k + 1].get())
                    if (HideColor* hidden = next->GetComponent<HideColor>()) {
                        const bool wasHidden = hidden->isHidingColor;
                        hidden->ShowColor();
                        if (wasHidden) co_return;
                    }
            } else if (t.childCount() > 0) {
                if (HideColor* hidden = t.GetChild(t.childCount() - 1)->GetComponent<HideColor>())
                    hidden->ShowColor();
            }
            // Spaces the jumps: a run of 3 starts at about 0, 0.05 and 0.1 s.
            co_await engine::WaitForSeconds{0.05f};
        } else {
            engine::Log::Info("DOES NOT HAVE EMPTY SLOTS");
            if (selectable) selectable->ChangeLevitation(SelectableAfterPlaced::kNoTarget);
        }
    }
}

void GridChildrenAreSelectable::HandleTap() {
    const SelectAndJumpRoot* root = GetComponentInParent<SelectAndJumpRoot>();
    // Without a root, when nothing is lifted, or when the lifted run is this cell's own, the tap
    // goes to this cell's stack; otherwise this cell is the destination.
    if (!root || !root->IsSelectableLevitating() || IsLevitating())
        LevitateChildren();
    else
        TryToJump();
}

// Unlike in OnPointerDown, a tap arriving here is not refused while a stack rotates.
void GridChildrenAreSelectable::HandlePieceTap() {
    const SelectAndJumpRoot* root = GetComponentInParent<SelectAndJumpRoot>();
    if (root && (root->IsDealing() || root->IsAnyStackJumping())) return;
    HandleTap();
}

void GridChildrenAreSelectable::OnPointerDown(const engine::PointerEventData& /*e*/) {
    engine::Log::Info("ClickedOn_v2");
    const SelectAndJumpRoot* root = GetComponentInParent<SelectAndJumpRoot>();
    if (root && (root->IsDealing() || root->IsAnyStackJumping() || root->IsAnyStackRotating())) return;
    HandleTap();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::GridChildrenAreSelectable);
