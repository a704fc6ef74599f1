/*
 * Works out which colours two pies share, moves slices of those colours one at a time from one pie
 * to the other, and clears a pie once enough lit slices of a single colour rest in it. The free
 * functions read the tree below a slice holder afresh on each call, so the objects themselves are
 * the shared state. A clear first strips the pie's colour components, which makes SlicesHolder
 * return null and so shuts the pie out of transfers while its slots shrink away.
 */
#include "morvane/CheckNeighboursSlices.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/CollectedPiecesCounter.h"
#include "morvane/ColorManager.h"
#include "morvane/HighlightMatchingStack.h"
#include "morvane/ScaleDownAndDestroy.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/Slice.h"
#include "morvane/SlicesOrderNextToEachOther.h"
#include "morvane/SoundsManagerForTemplate.h"

// The pie-slice half of the neighbour checker (isCheckingForSlices): the transfer of single
// slices between two pies and the clearing of a pie filled with one colour.

namespace Morvane {

using engine::Color;
using engine::GameObject;
using engine::Transform;

// --- slice holder queries ---------------------------------------------------------------------

std::vector<Color> GetSliceColorsList(const Transform* parentToCheck) {
    // Colours are kept in the order they are first met, and the transfer relies on that order when
    // it picks which shared colour to move first. Red, blue, red gives red, blue; a null parent
    // gives an empty list.
    std::vector<Color> colors;
    if (!parentToCheck) return colors;
    for (const ColorManager* cm : parentToCheck->GetComponentsInChildren<ColorManager>()) {
        const Color c = cm->GetColor();
        bool known = false;
        for (const Color& k : colors) known = known || k == c;
        if (!known) colors.push_back(c);
    }
    return colors;
}

std::vector<Color> GetSliceColors(const Transform* parentToCheck) {
    return GetSliceColorsList(parentToCheck);
}

// Room is judged by the coloured slices under the first child: with a maximum of 6, five leave
// room and six do not. A cell without children has room whatever the maximum is.
bool CheckNeighbours::CanGetMorePies() const {
    const Transform& t = transform();
    if (t.childCount() == 0) return true;
    const auto slices = t.GetChild(0)->GetComponentsInChildren<ColorManager>();
    return static_cast<int>(slices.size()) < maxCountOfStackChildren;
}

bool CheckNeighbours::HasSlices() const {
    return GetComponentInChildren<Slice>() != nullptr;
}

ColorManager* GetSliceWithColor(const Transform* slicesHolder, const Color& matchingColor) {
    if (!slicesHolder) return nullptr;
    for (ColorManager* cm : slicesHolder->GetComponentsInChildren<ColorManager>())
        if (cm->GetColor() == matchingColor) return cm;
    return nullptr;
}

Slice* GetEmptySlice(const Transform* slicesHolder) {
    if (!slicesHolder) return nullptr;
    for (Slice* s : slicesHolder->GetComponentsInChildren<Slice>(true)) {
        // A slice counts as lit only when its parents are active too, so a slice in a switched-off
        // slot is a free one.
        if (s->gameObject().activeInHierarchy()) continue;
        if (Transform* slot = s->transform().parent()) slot->gameObject().SetActive(true);
        return s;
    }
    return nullptr;
}

// Looks at the slots, the holder's direct children, and not at the slices inside them.
bool IsThereActiveSlice(const Transform* slicesHolder) {
    if (!slicesHolder) return false;
    for (const Transform* slot : slicesHolder->children())
        if (slot->gameObject().activeInHierarchy()) return true;
    return false;
}

// --- the cell in pie mode ------------------------------------------------------------------------

Transform* CheckNeighbours::SlicesHolder() const {
    // Both tests matter: a pie being cleared still has its children but no colour, and must not be
    // offered as a giver or receiver.
    const Transform& t = transform();
    if (t.childCount() == 0 || !GetComponentInChildren<ColorManager>()) return nullptr;
    Transform* pie = t.GetChild(0);
    return pie->childCount() > 0 ? pie->GetChild(0) : nullptr;
}

engine::Routine CheckNeighbours::CheckIfTopSlicesMatch(engine::Ref<GameObject> hit) {
    bool hasAtLeastOneMatch = false;
    CheckNeighbours* other = hit->GetComponent<CheckNeighbours>();
    const std::vector<Color> own = GetSliceColors(SlicesHolder());
    // A pie with two or more colours gives, which helps it towards one colour. With one colour or
    // none, this cell receives instead.
    bool thisGives = own.size() >= 2;
    // Two mixed pies would each give when checking the other and trade the same slices back
    // and forth for ever: between them, the pie holding fewer slices of the shared colour gives.
    if (thisGives && other && GetSliceColors(other->SlicesHolder()).size() >= 2) {
        const std::vector<Color> theirs = GetSliceColors(other->SlicesHolder());
        auto count = [](const Transform* holder, const Color& c) {
            int n = 0;
            if (holder)
                for (const ColorManager* cm : holder->GetComponentsInChildren<ColorManager>())
                    n += cm->GetColor() == c;
            return n;
        };
        for (const Color& c : own) {
            bool shared = false;
            for (const Color& t : theirs) shared = shared || t == c;
            if (!shared) continue;
            // With 2 red here and 3 there, 2 <= 3 and this cell gives; with 4 here it receives. On
            // a tie the cell running the check gives.
            thisGives = count(SlicesHolder(), c) <= count(other->SlicesHolder(), c);
            // The first shared colour settles the direction for the whole pass, even if other
            // shared colours follow.
            break;
        }
    }
    const engine::Ref<CheckNeighbours> giving = thisGives ? engine::Ref<CheckNeighbours>(this) : other;
    const engine::Ref<CheckNeighbours> receiving = thisGives ? other : engine::Ref<CheckNeighbours>(this);

    // Each turn moves one slice. Cells, holders and colours are looked up again every time,
    // because either pie may change or vanish during the wait at the end of a turn.
    for (;;) {
        CheckNeighbours* giver = giving.get();
        CheckNeighbours* receiver = receiving.get();
        if (!giver || !receiver) break;
        Transform* from = giver->SlicesHolder();
        Transform* to = receiver->SlicesHolder();
        if (!from || !to) break;
        if (!IsThereActiveSlice(from)) break;

        const std::vector<Color> giverColors = GetSliceColors(from);
        const std::vector<Color> receiverColors = GetSliceColors(to);
        const Color* shared = nullptr;
        for (const Color& g : giverColors) {
            for (const Color& r : receiverColors)
                if (g == r) shared = &g;
            if (shared) break;
        }
        if (!shared) break;
        const Color color = *shared;
        if (!receiver->CanGetMorePies()) break;

        ColorManager* given = GetSliceWithColor(from, color);
        if (!given) break;
        // A pie with every slot lit has no room, whatever the cell's capacity says.
        Slice* empty = GetEmptySlice(to);
        if (!empty) break;
        hasAtLeastOneMatch = true;
        // The receiving slice takes its colour before the move starts, so the next turn already
        // counts it among the receiver's colours.
        if (ColorManager* cm = empty->GetComponent<ColorManager>()) cm->ChangeColor(color);
        Transform& s = given->transform();
        if (Slice* givenSlice = given->GetComponent<Slice>())
            empty->MoveSlice(givenSlice, s.position(), s.rotation());
        else if (Transform* slot = s.parent())
            slot->gameObject().SetActive(false);  // the colour moved: the giver must not keep it

        co_await engine::WaitForSeconds{timeBetweenStackedObjectFly};
    }
    // Only a pass that moved something pays for this longer pause.
    if (hasAtLeastOneMatch) co_await engine::WaitForSeconds{timeBetweenChecks};
}

void CheckNeighbours::StartCheckMatchingSlicesInStack(bool isForcedCheck) {
    FindPartners();
    if (auto* order = GetComponentInChildren<SlicesOrderNextToEachOther>()) order->TryToOrderSlices();
    Transform& t = transform();
    if (t.childCount() == 0 || t.GetChild(0)->childCount() == 0) return;
    Transform* holder = t.GetChild(0)->GetChild(0);
    // Zero colours stops here as well as two or more, so a repeated call on a pie already being
    // cleared cannot start a second clear.
    if (GetSliceColors(holder).size() != 1) return;

    HighlightMatchingStack* highlighter = currentHighlighter.get();
    if (canHighlightThisGrid && highlighter) highlighter->Highlight(false);
    // A forced check or a highlightable cell gets past a cell that is barred from matching.
    if (!canMatchStackOnThisGrid && !isForcedCheck && !canHighlightThisGrid) return;

    if (static_cast<int>(GetComponentsInChildren<Slice>().size()) < countOfStacksNeededToMatch) return;
    // A slice still gliding (or a pie mid-reorder) is not at its resting place yet.
    const auto all = GetComponentsInChildren<Slice>(true);
    // Resting slices share the same local position within their slots, so one that differs from
    // the first means movement. Dark slices are compared too.
    for (const Slice* s : all)
        if (s->transform().localPosition() != all.front()->transform().localPosition()) return;

    TryToDisableHighlight();
    Transform* pie = t.GetChild(0);
    // The colour has to be read before the loop below destroys the components that hold it.
    if (ColorManager* first = pie->GetComponentInChildren<ColorManager>())
        latestMatchedColor = first->GetColor();
    // From now on the pie shows no colour to transfers or tests.
    for (ColorManager* cm : pie->GetComponentsInChildren<ColorManager>(true)) engine::DestroyImmediate(cm);
    StartRoutine(RemoveMatchingStackElementsSlices(&holder->gameObject(), 0));
}

// Waits 0.4 seconds, then shrinks one slot every 0.05 seconds, so six slots take about 0.7 seconds
// in all.
engine::Routine CheckNeighbours::RemoveMatchingStackElementsSlices(engine::Ref<GameObject> slicesHolder,
                                                                   int lastIndex) {
    TryToSpawnCompletedEffect();
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Slices_Filled();
    co_await engine::WaitForSeconds{0.4f};
    if (canHighlightThisGrid)
        if (HighlightMatchingStack* h = currentHighlighter.get()) h->Highlight(false);

    FindPartners();
    engine::Ref<CollectedPiecesCounter> collected;
    if (ShowcaseParent* root = showcaseParent.get())
        collected = root->gameObject().GetComponentInChildren<CollectedPiecesCounter>();
    std::vector<engine::Ref<GameObject>> slots;
    // The slots are listed up front, last child first, because the holder's children can change
    // during the waits. With 6 children and lastIndex 4, slots 5 and 4 are taken.
    if (GameObject* holder = slicesHolder.get()) {
        Transform& h = holder->transform();
        for (int i = h.childCount() - 1; i >= lastIndex && i >= 0; --i)
            slots.emplace_back(&h.GetChild(i)->gameObject());
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        if (GameObject* slot = slots[i].get()) {
            slot->AddComponent<ScaleDownAndDestroy>();
            ++clearedSlices_;
            if (CollectedPiecesCounter* counter = collected.get()) counter->IncreaseCollectedCounter(1);
            if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
                sounds->PlaySound_Stack_Match();
        }
        // Fires once, on the last listed slot, even if that slot is already gone; with no slots it
        // does not fire.
        if (i + 1 == slots.size()) OnRemovedMatchingStackElements.Invoke();
        co_await engine::WaitForSeconds{0.05f};
    }
    // The holder may have gone during the waits, and a pie that already carries the shrinking
    // component must not get a second one.
    if (GameObject* holder = slicesHolder.get())
        if (Transform* pie = holder->transform().parent())
            if (!pie->GetComponent<ScaleDownAndDestroy>())
                pie->gameObject().AddComponent<ScaleDownAndDestroy>();
}

}  // namespace Morvane
