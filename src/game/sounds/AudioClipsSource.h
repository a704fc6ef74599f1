#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

// The game's clips, set per scene object (the content fills them with synthesised sounds).
// The first catalogue created while none is registered becomes Instance; callers read clips only
// through it and skip their sound when it is null.
class AudioClipsSource : public engine::ComponentT<AudioClipsSource> {
  public:
    static engine::Ref<AudioClipsSource> Instance;

    engine::AudioClipPtr MainMenuClip;
    engine::AudioClipPtr GamePlayClip;
    engine::AudioClipPtr GenericButtonClick;
    engine::AudioClipPtr AddingCurrencyCoin;
    engine::AudioClipPtr AddingPowerUp;
    engine::AudioClipPtr MatchStackSound;
    engine::AudioClipPtr UnlockGridSound;
    engine::AudioClipPtr SwapSound;

    // The clip of a field by the field's name ("GamePlayClip", "SwapSound"); null for an unknown
    // name or an empty field.
    engine::AudioClipPtr ByName(const std::string& field) const;

    void Awake() override;
    ENGINE_FIELDS(MainMenuClip, GamePlayClip, GenericButtonClick, AddingCurrencyCoin, AddingPowerUp,
                  MatchStackSound, UnlockGridSound, SwapSound)
};
