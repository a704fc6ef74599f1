#pragma once

#include "engine/core/ComponentT.h"

namespace Morvane {

// Detaches the object from its parent whenever it is enabled, keeping its world pose.
class UnparentOnEnable : public engine::ComponentT<UnparentOnEnable> {
  public:
    void OnEnable() override;

    ENGINE_FIELDS()
};

}  // namespace Morvane
