/*
 * Sells one board cell for the pieces held by a CollectedPiecesCounter. A press runs from
 * OnPointerDown through TryToBuyGrid to Buy, which takes pieces from the counter, lowers tempPrice
 * and raises OnPurchased once nothing is owed; a refused press ends in Fail. Start fills in the
 * references and tempPrice before it draws the price and colour, then subscribes to the counter so
 * that the cell is recoloured when the money changes. Cells can also hold each other back through
 * a count of locks and a cover object that blocks buying while it is active.
 */
#include "morvane/UnlockableGrid.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "morvane/CollectedPiecesCounter.h"
#include "morvane/FollowObject.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/RenderAccess.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SoundsManagerForTemplate.h"

namespace Morvane {

namespace {

// Skips a text on the root itself, so a result is found on a child; null when there is none.
engine::TextMesh* FirstText(engine::GameObject& root, bool includeInactive) {
    for (engine::TextMesh* t : root.GetComponentsInChildren<engine::TextMesh>(includeInactive))
        if (&t->gameObject() != &root) return t;
    return nullptr;
}

}  // namespace

UnlockableGrid::UnlockableGrid() {
    // The strings are separate from the C++ names: renaming a method does not change the name it
    // is registered under.
    RegisterMethod("TryToBuyGrid", [this] { TryToBuyGrid(); });
    RegisterMethod("Colorize", [this] { Colorize(); });
    RegisterMethod("UpdatePriceText", [this] { UpdatePriceText(); });
    RegisterMethod("UnlockParentGrid", [this] { UnlockParentGrid(); });
    RegisterMethodWithArg<std::string>("PlayAnimationInParentGrid",
                                       [this](const std::string& n) { PlayAnimationInParentGrid(n); });
    RegisterMethodWithArg<bool>("SetThisGridUnlockable", [this](bool on) { SetThisGridUnlockable(on); });
    RegisterMethodWithArg<bool>("SetConditionallyUnlockableGridsUnlockable",
                                [this](bool on) { SetConditionallyUnlockableGridsUnlockable(on); });
}

void UnlockableGrid::Start() {
    engine::GameObject& go = gameObject();
    if (!thisGrid) thisGrid = go.GetComponentInParent<OccupiedGrid>(true);
    // A cell with no grid above it may hang under a FollowObject instead. The grid is then taken
    // from the followed object and marked as occupied.
    if (!thisGrid)
        if (FollowObject* follower = go.GetComponentInParent<FollowObject>(true))
            if (engine::GameObject* cell = follower->objectToFollow.get())
                if (OccupiedGrid* grid = cell->GetComponent<OccupiedGrid>()) {
                    thisGrid = grid;
                    grid->setGridOccupied = true;
                }

    if (!renderer) renderer = go.GetComponent<engine::MeshRenderer>();
    // Has to be read before the first Colorize, which overwrites the material's colour.
    defaultColor = MaterialColor(renderer.get());

    if (!currentMoneyManager)
        if (ShowcaseParent* root = go.GetComponentInParent<ShowcaseParent>(true))
            currentMoneyManager = root->gameObject().GetComponentInChildren<CollectedPiecesCounter>(true);
    if (!priceText) priceText = FirstText(go, false);

    // tempPrice is what is still owed, while price stays as set. The text and the colour below
    // both read tempPrice, so it comes first.
    tempPrice = price;
    UpdatePriceText();
    Colorize();
    SetConditionallyUnlockableGridsUnlockable(false);
    // The counter may have subscribed this cell already when it was enabled; subscribing again
    // must not leave a second handler behind.
    if (CollectedPiecesCounter* counter = currentMoneyManager.get()) SubscribeForMoneyManager(counter);
}

void UnlockableGrid::OnDestroy() {
    // The listener captures this, so it must be off the counter before the object goes.
    Unsubscribe();
}

void UnlockableGrid::OnPointerDown(const engine::PointerEventData&) {
    TryToBuyGrid();
}

void UnlockableGrid::Unsubscribe() {
    // The counter subscribed to is kept apart from currentMoneyManager, so the handler comes off
    // the right one even if that field has been changed since.
    if (CollectedPiecesCounter* old = subscribedTo_.get()) old->OnMoneyUpdated.RemoveListener(subscription_);
    subscribedTo_ = nullptr;
    subscription_ = 0;
}

void UnlockableGrid::SubscribeForMoneyManager(CollectedPiecesCounter* newMoneyManager) {
    Unsubscribe();
    currentMoneyManager = newMoneyManager;
    if (!newMoneyManager) return;
    subscribedTo_ = newMoneyManager;
    subscription_ =
        newMoneyManager->OnMoneyUpdated.AddListener([this](int count) { HandleMoneyUpdated(count); });
}

void UnlockableGrid::HandleMoneyUpdated(int) {
    Colorize();
}

void UnlockableGrid::Fail() {
    engine::Log::Info("PURCHASE_4");
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Grid_FailedToUnlock();
    OnFailedPurchase.Invoke();
}

void UnlockableGrid::TryToBuyGrid() {
    const CollectedPiecesCounter* counter = currentMoneyManager.get();
    // A missing counter counts as no money, which fails the press unless nothing is owed.
    const int money = counter ? counter->GetCurrentMoneyCount() : 0;
    engine::Log::Info("PURCHASE_1");
    const engine::GameObject* cover = notBuyableGameobject.get();
    if (!cover || !cover->activeInHierarchy()) {
        if (needToPayFullAmount && money >= tempPrice) {
            engine::Log::Info("PURCHASE_2");
            if (Buy(money)) return;
        } else if (!needToPayFullAmount) {
            engine::Log::Info("PURCHASE_3");
            if (Buy(money)) return;
        }
    }
    Fail();
}

bool UnlockableGrid::Buy(int payAmount) {
    // Clamped between 0 and what is owed. With part payments, 50 owed and 20 pieces held, this
    // pays 20 and leaves 30 owed; a later press with 45 pieces pays 30 and opens the cell.
    const int pay = std::max(0, std::min(tempPrice, payAmount));
    // Nothing paid towards a price still owed is a failed press, not a purchase.
    if (pay == 0 && tempPrice > 0) return false;
    if (CollectedPiecesCounter* counter = currentMoneyManager.get())
        counter->IncreaseCollectedCounterWithoutEffects(-pay);
    tempPrice -= pay;
    UpdatePriceText();
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Grid_Unlocked();
    // A part payment only lowers the price: the cell opens when the last of it is paid.
    if (tempPrice == 0 && !bought_) {
        bought_ = true;
        OnPurchased.Invoke();
    }
    return true;
}

void UnlockableGrid::Colorize() {
    engine::MeshRenderer* r = renderer.get();
    if (!updateColorIfCanBuy || !r) return;
    const CollectedPiecesCounter* counter = currentMoneyManager.get();
    const int money = counter ? counter->GetCurrentMoneyCount() : 0;
    // Cells that take part payments keep defaultColor however much money there is.
    SetMaterialColor(r, needToPayFullAmount && money >= tempPrice ? buyableColor : defaultColor);
}

void UnlockableGrid::UpdatePriceText() {
    // Start searches active texts only; this second search takes inactive ones too.
    if (!priceText) priceText = FirstText(gameObject(), true);
    if (engine::TextMesh* text = priceText.get()) text->SetText(std::to_string(tempPrice));
}

void UnlockableGrid::UnlockParentGrid() {
    engine::Transform* parent = transform().parent();
    if (OccupiedGrid* grid = thisGrid.get()) grid->UnlockThisGrid(parent ? &parent->gameObject() : nullptr);
}

void UnlockableGrid::PlayAnimationInParentGrid(const std::string& animName) {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    // The search starts at the parent and goes upwards. If it finds nothing and the parent follows
    // another object, it is repeated from that object.
    engine::Animation* anim = parent->gameObject().GetComponentInParent<engine::Animation>(true);
    if (!anim)
        if (FollowObject* follower = parent->gameObject().GetComponent<FollowObject>())
            if (engine::GameObject* cell = follower->objectToFollow.get())
                anim = cell->GetComponentInParent<engine::Animation>(true);
    if (anim) anim->Play(animName);
}

void UnlockableGrid::SetThisGridUnlockable(bool isUnlockable) {
    if (engine::GameObject* cover = notBuyableGameobject.get()) cover->SetActive(!isUnlockable);
}

void UnlockableGrid::SetConditionallyUnlockableGridsUnlockable(bool isUnlockable) {
    for (const auto& ref : conditionallyUnlockableGrids) {
        UnlockableGrid* grid = ref.get();
        if (!grid) break;
        // Locks add up over the cells that list this one. If two list it, their Start calls bring
        // the count to 2; one release leaves 1, so the cover goes back on below, and the second
        // reaches 0 and leaves it off.
        grid->countOfConditionalLocks += isUnlockable ? -1 : 1;
        grid->SetThisGridUnlockable(isUnlockable);
        if (grid->countOfConditionalLocks > 0) grid->SetThisGridUnlockable(false);
    }
}

void UnlockableGrid::AddConditionallyUnlockableGrid(UnlockableGrid* newGrid) {
    if (!newGrid) return;
    for (const auto& ref : conditionallyUnlockableGrids)
        if (ref.get() == newGrid) return;
    std::vector<engine::Ref<UnlockableGrid>> kept;
    // Rebuilding the list also drops references whose cell no longer exists.
    for (const auto& ref : conditionallyUnlockableGrids)
        if (ref) kept.push_back(ref);
    kept.emplace_back(newGrid);
    conditionallyUnlockableGrids = std::move(kept);
    newGrid->SetThisGridUnlockable(false);
}

void UnlockableGrid::RemoveConditionallyUnlockableGrid(UnlockableGrid* newGrid) {
    bool listed = false;
    for (const auto& ref : conditionallyUnlockableGrids)
        if (newGrid && ref.get() == newGrid) listed = true;
    // A null or unlisted cell stops here, so its cover is left alone.
    if (!listed) return;
    std::vector<engine::Ref<UnlockableGrid>> kept;
    for (const auto& ref : conditionallyUnlockableGrids)
        if (ref && ref.get() != newGrid) kept.push_back(ref);
    conditionallyUnlockableGrids = std::move(kept);
    newGrid->SetThisGridUnlockable(true);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::UnlockableGrid);
