/*
 * Plays overlapping sound effects by giving each one a new audio source that is destroyed on a
 * timer. Playing by name looks the clip up and hands it to the clip version, and both respect
 * canPlaySounds. The latest manager to wake is the shared instance.
 */
#include "morvane/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Objects.h"

namespace Morvane {

namespace {
engine::Ref<AudioManager> gInstance;
}

AudioManager* AudioManager::Instance() {
    return gInstance.get();
}

void AudioManager::Awake() {
    gInstance = this;
}

void AudioManager::OnDestroy() {
    // An older manager being destroyed must not clear a newer one's registration.
    if (gInstance.get() == this) gInstance = nullptr;
}

void AudioManager::PlaySoundEffect(const engine::AudioClipPtr& soundClip) {
    if (!canPlaySounds || !soundClip) return;
    engine::GameObject* host = soundEffectSource.get();
    if (!host) host = &gameObject();
    auto* source = host->AddComponent<engine::AudioSource>();
    source->clip = soundClip;
    source->Play();
    // A clip of 2 seconds keeps its source for 2.5 seconds.
    engine::Destroy(source, soundClip->length() + 0.5f);
}

void AudioManager::PlaySoundEffect(const std::string& nameOfSoundClip) {
    if (!canPlaySounds) return;
    for (const auto& clip : soundEffects)
        if (clip && clip->name() == nameOfSoundClip) {
            PlaySoundEffect(clip);
            return;
        }
}

void AudioManager::DisableAllSoundEffects() {
    canPlaySounds = false;
    engine::GameObject* host = soundEffectSource.get();
    if (!host) host = &gameObject();
    // This removes every audio source on the host, including any that PlaySoundEffect did not add.
    for (engine::AudioSource* s : host->GetComponents<engine::AudioSource>()) engine::DestroyImmediate(s);
}

int AudioManager::ActiveSourceCount() const {
    const engine::GameObject* host = soundEffectSource.get();
    if (!host) host = &gameObject();
    return static_cast<int>(host->GetComponents<engine::AudioSource>().size());
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::AudioManager);
