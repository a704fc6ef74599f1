#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Morvane {

// The template's effect player: every effect gets a fresh audio source of its own on
// soundEffectSource, removed half a second after its clip ends, so effects overlap freely.
// Not the game's sound manager: the template's boards play through this one.
class AudioManager : public engine::ComponentT<AudioManager> {
  public:
    bool canPlaySounds = true;
    engine::Ref<engine::GameObject> soundEffectSource;
    std::vector<engine::AudioClipPtr> soundEffects;

    // The last one created; null once it is destroyed.
    static AudioManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    void PlaySoundEffect(const engine::AudioClipPtr& soundClip);
    // The first clip of soundEffects with exactly this name; nothing when there is none.
    void PlaySoundEffect(const std::string& nameOfSoundClip);
    // For the rest of the run: nothing plays, and what is playing stops now.
    void DisableAllSoundEffects();

    // Temporary sources alive on soundEffectSource right now.
    int ActiveSourceCount() const;

    ENGINE_FIELDS(canPlaySounds, soundEffectSource, soundEffects)
};

}  // namespace Morvane
