#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Morvane {

// Destroys its object after a delay (detached first); when it goes, switches the listed objects
// on and off and raises OnDestroyDo.
class DestroyGameobject : public engine::ComponentT<DestroyGameobject> {
  public:
    std::vector<engine::Ref<engine::GameObject>> onDestroyEnable;
    std::vector<engine::Ref<engine::GameObject>> onDestroyDisable;
    engine::Event<> OnDestroyDo;

    DestroyGameobject();
    void DestroyObject(float delay);
    void OnDestroy() override;

    ENGINE_FIELDS(onDestroyEnable, onDestroyDisable, OnDestroyDo)
};

}  // namespace Morvane
