#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as mono 16-bit PCM. Clips are made by our own synthesiser (Synth.h),
// so there are no sound files to ship or decode.
class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    std::size_t sampleCount() const { return samples_.size(); }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Length in seconds (the temporary sources of the template live length + 0.5 s).
    float length() const;

    // Opaque id the audio device gives the uploaded buffer; 0 until uploaded.
    unsigned deviceBuffer = 0;

  private:
    std::string name_;
    int sampleRate_;
    std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
