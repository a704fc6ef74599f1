#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"

// The coin shop: six packs granted without payment (a product decision kept as is).
class ShopPanelHandler : public engine::ComponentT<ShopPanelHandler> {
  public:
    static constexpr int kPacks = 6;
    static constexpr int kPackCoins[kPacks] = {100, 250, 500, 750, 1000, 1250};
    void BuyPack(int pack);
    void Close();
    ENGINE_FIELDS()
};
