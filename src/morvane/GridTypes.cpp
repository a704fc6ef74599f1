/*
 * Picks the template reference for a shape with a switch; a slot left empty in the asset yields
 * null, so callers must check.
 */
#include "morvane/GridTypes.h"

namespace Morvane {

engine::GameObject* GridTypes::PrefabFor(GridType type) const {
    switch (type) {
        case GridType::Coin:
            return gridPrefabCoin.get();
        case GridType::Rectangle:
            return gridPrefabRectangle.get();
        case GridType::Hexagon:
            return gridPrefabHexagon.get();
        default:
            return gridPrefabSquare.get();
    }
}

}  // namespace Morvane
