/*
 * Deals offer stacks onto board cells in a routine that runs over many frames. A press or a call
 * by name reaches TryToDeal, which starts DealCards unless a deal is running or a piece is
 * levitating. isDealing is set for the length of the routine and is what IsDealingCards reports to
 * the showcase root. Objects can disappear during the waits, so the routine holds cells and pieces
 * as Ref and checks them again before use.
 */
#include "morvane/DealStackButton.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "morvane/ActiveStackContainersRespawn.h"
#include "morvane/ColorManager.h"
#include "morvane/GridChildrenAreSelectable.h"
#include "morvane/LockedSlotsWithKey.h"
#include "morvane/ParabolicJump.h"
#include "morvane/SelectableAfterPlaced.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SoundsManagerForTemplate.h"
#include "morvane/StackContainerRandomSpawn.h"

namespace Morvane {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

DealStackButton::DealStackButton() {
    RegisterMethod("TryToDeal", [this] { TryToDeal(); });
}

void DealStackButton::Start() {
    if (!stackContainerHolder)
        if (ShowcaseParent* root = GetComponentInParent<ShowcaseParent>())
            stackContainerHolder = root->gameObject().GetComponentInChildren<ActiveStackContainersRespawn>();
    ChooseDealButtonAppearance();
    anim = GetComponent<engine::Animation>();
}

// The button is either a UI object or a scene object, and this switches one form on and the other
// off. Texts are searched from the parent, so labels placed beside the button follow along.
void DealStackButton::ChooseDealButtonAppearance() {
    if (GameObject* ui = dealUI.get()) ui->SetActive(isUsingDealUI);
    const bool inScene = !isUsingDealUI;
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(inScene);
    if (Transform* parent = transform().parent())
        for (engine::Text* text : parent->GetComponentsInChildren<engine::Text>(true))
            text->SetEnabled(inScene);
    if (engine::Collider* c = GetComponent<engine::Collider>()) c->SetEnabled(inScene);
}

void DealStackButton::OnPointerDown(const engine::PointerEventData& /*e*/) {
    TryToDeal();
}

void DealStackButton::TryToDeal() {
    engine::Log::Info("Trying to Deal..");
    const ShowcaseParent* root = GetComponentInParent<ShowcaseParent>();
    if (isDealing || (root && root->IsSelectableLevitating())) return;
    if (engine::Animation* a = anim.get()) a->Play();
    StartRoutine(DealCards());
}

// Uses the same lookup as GetStack, so an index below this count is valid there as long as the
// containers have not changed in between.
int DealStackButton::RandomContainerCount() const {
    const ActiveStackContainersRespawn* holder = stackContainerHolder.get();
    return holder ? static_cast<int>(
                        holder->gameObject().GetComponentsInChildren<StackContainerRandomSpawn>().size())
                  : 0;
}

// Returns a copy of the child list, because dealing moves the pieces to another parent and would
// shift the indexes of a live one. A missing holder or an index out of range gives an empty list.
std::vector<Transform*> DealStackButton::GetStack(int index) {
    std::vector<Transform*> pieces;
    ActiveStackContainersRespawn* holder = stackContainerHolder.get();
    if (!holder) return pieces;
    const auto containers = holder->gameObject().GetComponentsInChildren<StackContainerRandomSpawn>();
    if (index < 0 || index >= static_cast<int>(containers.size())) return pieces;
    const Transform& c = containers[static_cast<size_t>(index)]->transform();
    for (int i = 0; i < c.childCount(); ++i) pieces.push_back(c.GetChild(i));
    engine::Log::Info("DEAL_Returning " + std::to_string(index) + " Stack.");
    return pieces;
}

// A piece without a ColorManager is treated as a wrapper and its first child is made selectable
// instead; a wrapper without children is ignored. A SelectableAfterPlaced that is already there
// keeps its own offset.
void DealStackButton::MakeSelectable(GameObject& piece) const {
    GameObject* target = &piece;
    if (!piece.GetComponent<ColorManager>()) {
        if (piece.transform().childCount() == 0) return;
        target = &piece.transform().GetChild(0)->gameObject();
    }
    if (target->GetComponent<SelectableAfterPlaced>()) return;
    target->AddComponent<SelectableAfterPlaced>()->levitateAmountLocalOffset =
        selectableAfterPlacedLevitateAmountLocalOffset;
}

engine::Routine DealStackButton::DealCards() {
    isDealing = true;
    engine::Log::Info("DEAL_Starting To Deal Cards.");
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Button_Pressed();
    // The cells are gathered after this pause, so the deal works from the board as it is then.
    co_await engine::WaitForSeconds{0.5f};

    std::vector<engine::Ref<GridChildrenAreSelectable>> cells;
    if (ShowcaseParent* root = GetComponentInParent<ShowcaseParent>())
        for (GridChildrenAreSelectable* g : root->GetActiveGridsWhichCanBeDealtCardToo())
            cells.emplace_back(g);
    engine::Log::Info("DEAL_There are " + std::to_string(cells.size()) + " Active Grids.");

    // Cell i takes offer stack i: cells beyond the last offer stack get nothing this deal.
    const int deals = std::min(static_cast<int>(cells.size()), RandomContainerCount());
    // With five cells and three offer stacks, three deals are made. Three stacks of ten pieces
    // take about 0.5 + 3 * (10 * 0.05 + 0.1) = 2.3 s.
    for (int i = 0; i < deals; ++i) {
        std::vector<engine::Ref<GameObject>> pieces;
        for (Transform* p : GetStack(i)) pieces.emplace_back(&p->gameObject());
        // The list runs from bottom to top, so a stack A, B, C is dealt as C, B, A and ends up
        // reversed on the cell.
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            GameObject* piece = it->get();
            GridChildrenAreSelectable* cell = cells[static_cast<size_t>(i)].get();
            // Room is asked for again before each piece, since the ones dealt before it have
            // joined the cell. A refused piece stays in its offer container, and the wait below
            // still passes.
            if (piece && cell && cell->CanGetMoreStack(cell->GetComponent<LockedSlotsWithKey>() != nullptr)) {
                piece->transform().SetParent(&cell->transform(), true);
                // This sets a world position after the change of parent and before the jump, so
                // the piece is already one unit above the button when its flight starts.
                if (startDealingFromStartPos)
                    piece->transform().SetPosition(transform().position() + Vector3(0, 1, 0));
                if (ParabolicJump* flight = piece->GetComponentInChildren<ParabolicJump>())
                    flight->SimpleJump(cell->GetNextEmptyPos(), false);
                if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
                    sounds->PlaySound_Button_Dealing();
                if (canSelectStackOnceDealt) MakeSelectable(*piece);
            }
            co_await engine::WaitForSeconds{0.05f};
        }
        // The containers are looked up again because time has passed since the count was taken; an
        // index that no longer exists is skipped.
        if (ActiveStackContainersRespawn* holder = stackContainerHolder.get()) {
            const auto containers = holder->gameObject().GetComponentsInChildren<StackContainerRandomSpawn>();
            if (i < static_cast<int>(containers.size())) containers[static_cast<size_t>(i)]->spawn = true;
        }
        co_await engine::WaitForSeconds{0.1f};
    }
    engine::Log::Info("DEAL_Finished Dealing Cards.");
    isDealing = false;
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::DealStackButton);
