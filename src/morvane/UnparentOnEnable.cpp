/*
 * Makes the object a root each time it is enabled.
 */
#include "morvane/UnparentOnEnable.h"

#include "engine/core/Transform.h"

namespace Morvane {

void UnparentOnEnable::OnEnable() {
    transform().SetParent(nullptr, true);
}

}  // namespace Morvane
