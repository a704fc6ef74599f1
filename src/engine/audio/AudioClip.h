#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as mono 16-bit PCM. Clips are made by our own synthesiser (Synth.h),
// so there are no sound files to ship or decode.
//
// A clip may be announced before its samples exist (the music is rendered after the first
// frame): its length is known, `ready()` is false and `samples()` empty until `SetSamples`. A
// device asked to play it then starts it as soon as it is ready.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
  public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
    // A clip of `sampleCount` samples still being rendered.
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    std::size_t sampleCount() const { return count_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    bool ready() const { return ready_; }
    // Completes an announced clip; `samples` must hold sampleCount() samples.
    void SetSamples(std::vector<int16_t> samples);
    // An announced clip's samples may leave the CPU once a device holds them (the tunes are the
    // largest things the game keeps); the length stays.
    bool releasable() const { return announced_; }
    void ReleaseSamples() { std::vector<int16_t>().swap(samples_); }
    // Length in seconds (the temporary sources of the template live length + 0.5 s).
    float length() const;

    // Opaque id the audio device gives the uploaded buffer; 0 until uploaded.
    unsigned deviceBuffer = 0;

  private:
    std::string name_;
    int sampleRate_;
    std::size_t count_;
    std::vector<int16_t> samples_;
    bool ready_ = true;
    bool announced_ = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
