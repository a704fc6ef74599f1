#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}  // namespace engine

// The loading screen: a 3 s bar, and "GamePlay" loaded in the background after 1 s.
class LoadingHandler : public engine::ComponentT<LoadingHandler> {
  public:
    engine::Ref<engine::Slider> theSlider;
    static constexpr float kBarSeconds = 3.0f;
    static constexpr float kWaitSeconds = 1.0f;
    void Start() override;
    ENGINE_FIELDS(theSlider)
};
