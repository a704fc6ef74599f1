/*
 * Turns the release of a tap into a search over the cells below the showcase root, taken in the
 * order the lookup returns them. The first pass wants a matching top colour; only if it finds
 * none, and canJumpToEmptyGrid is set, does a second pass take an empty cell. A hit goes through
 * JumpTo and raises OnStartedToJump, while a piece that may not move or finds no cell ends in the
 * failure sound and OnFailedMatch.
 */
#include "morvane/Clickable.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/ColorManager.h"
#include "morvane/ParabolicJump.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SoundsManagerForTemplate.h"

namespace Morvane {

namespace {

void JumpTo(engine::GameObject& piece, CheckNeighbours& cell) {
    // The piece is already a child of the cell when GetNextPosition is called. Without a
    // ParabolicJump it still changes parent, but no flight starts.
    piece.transform().SetParent(&cell.transform(), true);
    if (ParabolicJump* flight = piece.GetComponent<ParabolicJump>())
        flight->SimpleJump(cell.GetNextPosition(), false);
}

}  // namespace

void Clickable::OnPointerUp(const engine::PointerEventData& /*e*/) {
    engine::Log::Info("Clicked..");
    if (!canClick) return;
    engine::Transform& t = transform();
    engine::Transform* own = t.parent();
    // Sibling indexes start at 0, so among four children only index 3 is on top. A piece without a
    // parent never counts as on top.
    const bool onTop = own && t.GetSiblingIndex() == own->childCount() - 1;
    if (!canSelectOnlyIfTopChild || onTop) {
        const ColorManager* cm = GetComponent<ColorManager>();
        const engine::Color color = cm ? cm->GetColor() : engine::Color::white;
        ShowcaseParent* root = GetComponentInParent<ShowcaseParent>();
        const auto cells = root ? root->gameObject().GetComponentsInChildren<CheckNeighbours>()
                                : std::vector<CheckNeighbours*>{};
        // The piece's own cell always shows its colour on top: hopping in place is no move.
        for (CheckNeighbours* cell : cells) {
            if (&cell->transform() == own) continue;
            // Empty cells have no top child to compare, so they are left to the second pass.
            if (cell->transform().childCount() == 0) continue;
            if (CheckNeighbours::GetTopChildColor(&cell->transform()) != color) continue;
            engine::Log::Info("Matched..");
            JumpTo(gameObject(), *cell);
            OnStartedToJump.Invoke();
            return;
        }
        if (canJumpToEmptyGrid)
            for (CheckNeighbours* cell : cells)
                if (cell->transform().childCount() == 0) {
                    JumpTo(gameObject(), *cell);
                    OnStartedToJump.Invoke();
                    return;
                }
    }
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Stack_Clickable_FailedMatch();
    OnFailedMatch.Invoke();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::Clickable);
