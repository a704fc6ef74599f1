#pragma once

#include "engine/core/ComponentT.h"

namespace Morvane {

// Numbered pop-ups of the collected counter: each collection shows the next child; all of them
// hide 0.7 s after the last collection, or at once when every child has been used.
class CollectedEffects : public engine::ComponentT<CollectedEffects> {
  public:
    int tempEffectIndex = 0;

    CollectedEffects();
    void PlayCollectedEffect();
    void ResetEffects();
    ENGINE_FIELDS(tempEffectIndex)
};

}  // namespace Morvane
