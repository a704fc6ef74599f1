/*
 * Registers the first live catalogue as Instance and finds a clip by the text of its field name,
 * so callers can ask for a sound with a plain string.
 */
#include "game/sounds/AudioClipsSource.h"

#include <utility>

#include "engine/core/Component.h"

engine::Ref<AudioClipsSource> AudioClipsSource::Instance;

void AudioClipsSource::Awake() {
    if (!Instance) Instance = this;
}

engine::AudioClipPtr AudioClipsSource::ByName(const std::string& field) const {
    // A new clip field needs a row here, or ByName answers null for it. Names must match exactly,
    // including case.
    const std::pair<const char*, const engine::AudioClipPtr AudioClipsSource::*> fields[] = {
        {"MainMenuClip", &AudioClipsSource::MainMenuClip},
        {"GamePlayClip", &AudioClipsSource::GamePlayClip},
        {"GenericButtonClick", &AudioClipsSource::GenericButtonClick},
        {"AddingCurrencyCoin", &AudioClipsSource::AddingCurrencyCoin},
        {"AddingPowerUp", &AudioClipsSource::AddingPowerUp},
        {"MatchStackSound", &AudioClipsSource::MatchStackSound},
        {"UnlockGridSound", &AudioClipsSource::UnlockGridSound},
        {"SwapSound", &AudioClipsSource::SwapSound},
    };
    for (const auto& [name, member] : fields)
        if (field == name) return this->*member;
    return nullptr;
}

ENGINE_FIELD_CODE(AudioClipsSource);
