#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Subsystem.h"

namespace engine {

// Plays named keyframed clips on its object and the children the tracks name, on game time
// (a time scale of 0.00001 all but freezes them). Clips are shared designer data.
class Animation : public ComponentT<Animation> {
  public:
    // Name of the default clip; it plays on enable when playAutomatically is on.
    std::string clip;
    bool playAutomatically = true;

    void AddClip(AnimationClipPtr c, const std::string& name);
    AnimationClipPtr GetClip(const std::string& name) const;
    std::size_t clipCount() const { return clips_.size(); }

    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the named clip from its start; false (nothing changes) when there is no such clip.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;

    // Advances the playing clip by dt seconds of game time and applies it.
    void Tick(float dt);

  private:
    void Apply(const AnimationClip& c, float t);

    std::vector<std::pair<std::string, AnimationClipPtr>> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;

    ENGINE_FIELDS(clip, playAutomatically, clips_)
    ENGINE_RUNTIME(current_, time_, playing_)
};

// Steps every playing Animation at step 7 of the frame.
class Animations : public Subsystem {
  public:
    static Animations& Get();
    void OnTweens() override;
};

}  // namespace engine
