#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// Added at run time to a piece (or container) that is being removed: shrinks its object to nothing
// over `duration` seconds of game time, then destroys it. While it exists the object counts as
// being destroyed (ShowcaseParent::IsAnyStackDestroying).
class ScaleDownAndDestroy : public engine::ComponentT<ScaleDownAndDestroy> {
  public:
    float duration = 0.1f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether any component of this kind is active and enabled: kept on OnEnable/OnDisable, so
    // asking every frame walks no scene.
    static bool AnyActive();

  private:
    engine::Routine ShrinkAndDestroy();

    ENGINE_FIELDS(duration)
};

}  // namespace Morvane
