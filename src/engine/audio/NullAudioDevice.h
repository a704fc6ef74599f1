#pragma once

#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Headless mixer: remembers what each source plays and ends a non-looping clip once its length
// has passed on the device clock (unscaled time, like a real sound card).
class NullAudioDevice : public AudioDevice {
  public:
    unsigned CreateSource() override;
    void DestroySource(unsigned source) override;
    void Play(unsigned source, AudioClip& clip, bool loop) override;
    void Stop(unsigned source) override;
    void SetVolume(unsigned source, float volume) override;
    bool IsPlaying(unsigned source) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }
    void Advance(float unscaledDt) override;
    long playCount() const override { return plays_; }

    float volume(unsigned source) const;

  private:
    struct Voice {
        bool playing = false;
        bool loop = false;
        float remaining = 0;
        float volume = 1;
    };
    std::unordered_map<unsigned, Voice> voices_;
    unsigned next_ = 1;
    long plays_ = 0;
    bool paused_ = false;
};

}  // namespace engine
