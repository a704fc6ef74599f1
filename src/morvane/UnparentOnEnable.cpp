/*
 * Makes the object a root by giving its transform a null parent on enable.
 */
#include "morvane/UnparentOnEnable.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Morvane {

void UnparentOnEnable::OnEnable() {
    transform().SetParent(nullptr, true);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::UnparentOnEnable);
