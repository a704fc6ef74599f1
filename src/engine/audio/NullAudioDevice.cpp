/*
 * Holds the process-wide audio device and the silent one used when none is installed. The silent
 * device keeps a record per voice id: Play sets a countdown to the clip's length, and Advance runs
 * it down until a one-shot ends. Calls with an unknown id change nothing.
 */
#include "engine/audio/NullAudioDevice.h"

#include <memory>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace engine {

// The slot of the current device lives beside the null device, the one it falls back to.
namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    auto& d = Slot();
    if (!d) d = std::make_unique<NullAudioDevice>();
    return *d;
}

// The previous device is destroyed here, so a reference from Current() must not be kept across
// this call.
void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    Slot() = std::move(device);
}

unsigned NullAudioDevice::CreateSource() {
    // Ids start at 1 because AudioSource takes 0 to mean no voice.
    unsigned id = next_++;
    voices_[id] = Voice{};
    return id;
}

void NullAudioDevice::DestroySource(unsigned source) {
    voices_.erase(source);
}

void NullAudioDevice::Play(unsigned source, AudioClip& clip, bool loop) {
    auto it = voices_.find(source);
    if (it == voices_.end()) return;
    it->second.playing = true;
    it->second.loop = loop;
    it->second.remaining = clip.length();
    ++plays_;
}

void NullAudioDevice::Stop(unsigned source) {
    auto it = voices_.find(source);
    if (it != voices_.end()) it->second.playing = false;
}

void NullAudioDevice::SetVolume(unsigned source, float volume) {
    auto it = voices_.find(source);
    if (it != voices_.end()) it->second.volume = volume;
}

bool NullAudioDevice::IsPlaying(unsigned source) {
    auto it = voices_.find(source);
    return it != voices_.end() && it->second.playing;
}

float NullAudioDevice::volume(unsigned source) const {
    auto it = voices_.find(source);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void NullAudioDevice::Advance(float unscaledDt) {
    if (paused_) return;
    for (auto& [id, v] : voices_) {
        if (!v.playing || v.loop) continue;
        // A 0.5 s clip advanced in steps of 0.2 s has 0.3, 0.1, then -0.1 left, and ends on the
        // third step.
        v.remaining -= unscaledDt;
        if (v.remaining <= 0) v.playing = false;
    }
}

}  // namespace engine
