/*
 * Turns play requests into voices on the current AudioDevice: one voice for the source's own clip
 * and a growing pool for one-shots. Voices are created on first need and kept for reuse, and id 0
 * means there is none. Disabling only stops them, while destruction gives them back to the device.
 * The audio subsystem, fetched when a source awakes, advances the device's clock.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::Awake() {
    AudioSystem::Get();
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    AudioDevice& d = AudioDevice::Current();
    if (voice_ == 0) voice_ = d.CreateSource();
    if (voice_ == 0) return;
    // Set before the start, so the clip doesn't begin at the voice's previous gain.
    d.SetVolume(voice_, gain());
    d.Play(voice_, *clip, loop);
}

void AudioSource::Stop() {
    AudioDevice& d = AudioDevice::Current();
    if (voice_) d.Stop(voice_);
    for (const auto& s : shots_) d.Stop(s.voice);
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    if (!shot) return;
    AudioDevice& d = AudioDevice::Current();
    // Reuse a finished voice before asking the device for another.
    unsigned voice = 0;
    for (auto& s : shots_)
        if (!d.IsPlaying(s.voice)) {
            voice = s.voice;
            // ApplyVolume reads this scale later, so a reused voice must take on the new shot's
            // value.
            s.scale = volumeScale;
            break;
        }
    if (voice == 0) {
        voice = d.CreateSource();
        if (voice == 0) return;
        shots_.push_back({voice, volumeScale});
    }
    d.SetVolume(voice, gain(volumeScale));
    d.Play(voice, *shot, false);
}

bool AudioSource::isPlaying() const {
    AudioDevice& d = AudioDevice::Current();
    if (voice_ && d.IsPlaying(voice_)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [&](const Shot& s) { return d.IsPlaying(s.voice); });
}

bool AudioSource::isPlayingClip() const {
    return voice_ && AudioDevice::Current().IsPlaying(voice_);
}

void AudioSource::ApplyVolume() {
    AudioDevice& d = AudioDevice::Current();
    if (voice_) d.SetVolume(voice_, gain());
    for (const auto& s : shots_) d.SetVolume(s.voice, gain(s.scale));
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Release();
}

void AudioSource::Release() {
    AudioDevice& d = AudioDevice::Current();
    if (voice_) d.DestroySource(voice_);
    for (const auto& s : shots_) d.DestroySource(s.voice);
    // OnDestroy and the destructor both come here; with the ids cleared, the second call has
    // nothing left to destroy.
    voice_ = 0;
    shots_.clear();
}

AudioSystem& AudioSystem::Get() {
    Engine& e = Engine::Current();
    if (auto* a = e.GetSubsystem<AudioSystem>()) return *a;
    return e.AddSubsystem<AudioSystem>();
}

void AudioSystem::OnTweens() {
    AudioDevice::Current().Advance(Engine::Current().clock().unscaledDeltaTime());
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::AudioSource);
