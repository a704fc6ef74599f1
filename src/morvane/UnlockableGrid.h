#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "morvane/CollectedCountListener.h"

namespace engine {
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace Morvane {

class CollectedPiecesCounter;
class OccupiedGrid;

// The buyable visual of a board cell: bought with the board's collected pieces, in one payment
// or (needToPayFullAmount off) in parts. Its parent goes when the cell opens. A cell may depend
// on others and stays covered until every one of them is bought.
class UnlockableGrid : public engine::ComponentT<UnlockableGrid, CollectedCountListener> {
  public:
    int price = 0;
    bool needToPayFullAmount = true;
    bool updateColorIfCanBuy = true;
    engine::Color buyableColor{0, 0, 0, 0};
    engine::Color defaultColor{0, 0, 0, 0};
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::GameObject> notBuyableGameobject;
    std::vector<engine::Ref<UnlockableGrid>> conditionallyUnlockableGrids;
    int tempPrice = 0;
    engine::Ref<engine::TextMesh> priceText;
    engine::Ref<CollectedPiecesCounter> currentMoneyManager;
    // Raised when the price has been paid in full (what scenes wire the unlocking to).
    engine::Event<> OnPurchased;
    engine::Event<> OnFailedPurchase;
    engine::Ref<OccupiedGrid> thisGrid;
    int countOfConditionalLocks = 0;

    UnlockableGrid();
    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEventData& e) override;

    void TryToBuyGrid();
    // False when nothing could be paid (a failed press).
    bool Buy(int payAmount);
    void Colorize();
    void HandleMoneyUpdated(int currentMoneyCount);
    void SubscribeForMoneyManager(CollectedPiecesCounter* newMoneyManager) override;
    void UpdatePriceText();
    void UnlockParentGrid();
    void PlayAnimationInParentGrid(const std::string& animName);
    void SetThisGridUnlockable(bool isUnlockable);
    void SetConditionallyUnlockableGridsUnlockable(bool isUnlockable);
    void AddConditionallyUnlockableGrid(UnlockableGrid* newGrid);
    void RemoveConditionallyUnlockableGrid(UnlockableGrid* newGrid);

    bool IsBought() const { return bought_; }

  private:
    void Unsubscribe();
    void Fail();
    engine::Ref<CollectedPiecesCounter> subscribedTo_;
    std::uint64_t subscription_ = 0;
    bool bought_ = false;
    ENGINE_FIELDS(price, needToPayFullAmount, updateColorIfCanBuy, buyableColor, defaultColor, renderer,
                  notBuyableGameobject, conditionallyUnlockableGrids, tempPrice, priceText,
                  currentMoneyManager, OnPurchased, OnFailedPurchase, thisGrid, countOfConditionalLocks)
    ENGINE_RUNTIME(subscribedTo_, subscription_, bought_)
};

}  // namespace Morvane
