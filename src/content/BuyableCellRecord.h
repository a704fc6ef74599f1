#pragma once

#include "engine/core/ComponentT.h"

namespace content {

// Scene data on a cell that is bought with collected pieces: remembers, for the sim dump, that the
// cell was buyable and whether it has been bought (its buyable visual is gone once it is).
class BuyableCellRecord : public engine::ComponentT<BuyableCellRecord> {
  public:
    int price = 0;
    bool bought = false;

    ENGINE_FIELDS(price, bought)
};

}  // namespace content
