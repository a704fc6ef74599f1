/*
 * Builds clips either complete or with only their length known, to be filled later.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

// A rate of 0 or less becomes 44100, so length() never divides by zero.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      count_(samples.size()),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      count_(sampleCount),
      ready_(false),
      announced_(true) {}

void AudioClip::SetSamples(std::vector<int16_t> samples) {
    // Padding with silence or cutting to count_ keeps the announced length true.
    samples.resize(count_, 0);
    samples_ = std::move(samples);
    ready_ = true;
}

float AudioClip::length() const {
    return static_cast<float>(count_) / static_cast<float>(sampleRate_);
}

}  // namespace engine
