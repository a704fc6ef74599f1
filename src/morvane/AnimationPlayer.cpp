/*
 * Plays clips by name on an animation component cached in Awake, and does nothing when that
 * reference is empty.
 */
#include "morvane/AnimationPlayer.h"

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Morvane {

AnimationPlayer::AnimationPlayer() {
    // Registered so that the call can also be made by name.
    RegisterMethodWithArg<std::string>("PlayAnimation", [this](std::string name) { PlayAnimation(name); });
}

void AnimationPlayer::Awake() {
    anim = GetComponent<engine::Animation>();
}

void AnimationPlayer::PlayAnimation(const std::string& nameOfAnimation) {
    if (auto* a = anim.get()) a->Play(nameOfAnimation);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::AnimationPlayer);
