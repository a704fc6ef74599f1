#pragma once

#include "engine/core/ComponentT.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// Lays its children out in a row, `distance` apart (centred on the object when isCentered):
// the offer slots use it, and their spacing slider changes it.
class SpaceChildrenEvenly : public engine::ComponentT<SpaceChildrenEvenly> {
  public:
    bool checkAlways = false;
    bool isCentered = false;
    engine::Vector3 distance{0, 0, 0};

    void OrderChildren();

    void Update() override {
        if (checkAlways) OrderChildren();
    }

    ENGINE_FIELDS(checkAlways, isCentered, distance)
};

}  // namespace Morvane
