#include "game/sounds/AudioClipsSource.h"

engine::Ref<AudioClipsSource> AudioClipsSource::Instance;

void AudioClipsSource::Awake() {
    if (!Instance) Instance = this;
}
