#pragma once

#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}

namespace Morvane {

// Plays a named clip on the object's own animation component (the one it had at creation).
class AnimationPlayer : public engine::ComponentT<AnimationPlayer> {
  public:
    engine::Ref<engine::Animation> anim;

    AnimationPlayer();
    void Awake() override;
    void PlayAnimation(const std::string& nameOfAnimation);

    ENGINE_FIELDS(anim)
};

}  // namespace Morvane
