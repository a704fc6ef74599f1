#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Subsystem.h"

namespace engine {

// Plays clips through the installed AudioDevice. PlayOneShot overlaps with what is playing
// (each shot takes a voice of its own); Play restarts the source's own clip.
class AudioSource : public ComponentT<AudioSource> {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Only the source's own clip (Play), not its one-shots.
    bool isPlayingClip() const;
    // Applies volume/mute changes to voices already playing.
    void ApplyVolume();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Release();
    float gain(float scale = 1.0f) const { return mute ? 0.0f : volume * scale; }

    unsigned voice_ = 0;  // device source of Play()
    struct Shot {
        unsigned voice;
        float scale;
    };
    std::vector<Shot> shots_;

    ENGINE_FIELDS(clip, volume, loop, playOnAwake, mute)
    // A copy plays nothing yet: device voices belong to the original.
    ENGINE_RUNTIME(voice_, shots_)
};

// Keeps the audio device's clock running (the null device ends clips by it).
class AudioSystem : public Subsystem {
  public:
    static AudioSystem& Get();
    void OnTweens() override;
};

}  // namespace engine
