#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Morvane {

// The asset that names one object template per cell (or piece) shape. Boards and stacks each
// reference their own asset.
class GridTypes {
  public:
    enum class GridType { Square = 0, Hexagon = 1, Rectangle = 2, Coin = 3 };

    engine::Ref<engine::GameObject> gridPrefabSquare;
    engine::Ref<engine::GameObject> gridPrefabHexagon;
    engine::Ref<engine::GameObject> gridPrefabRectangle;
    engine::Ref<engine::GameObject> gridPrefabCoin;

    // The template of a shape (Coin, Rectangle, Hexagon, anything else Square).
    engine::GameObject* PrefabFor(GridType type) const;
};

}  // namespace Morvane
