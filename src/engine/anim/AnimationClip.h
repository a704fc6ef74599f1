#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// Keyframed property tracks, authored in code (designer data). Values between keys are linear;
// the active flag steps at its keys.
struct AnimationTrack {
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale, Active, Color };
    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};  // xyz, rgba, or v[0] != 0 for Active
    };

    std::string path;  // child path below the animated object, "" for the object itself
    Property property = Property::LocalPosition;
    std::vector<Key> keys;  // sorted by time

    AnimationTrack& Add(float time, const Vector3& v);
    AnimationTrack& Add(float time, const Color& c);
    AnimationTrack& Add(float time, bool active);
    void Sample(float time, float out[4]) const;
};

class AnimationClip {
  public:
    explicit AnimationClip(std::string name = "", float length = 1.0f, bool loop = false)
        : name(std::move(name)), length(length), loop(loop) {}

    AnimationTrack& AddTrack(AnimationTrack::Property property, std::string path = "");

    std::string name;
    float length;
    bool loop;
    std::vector<AnimationTrack> tracks;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
