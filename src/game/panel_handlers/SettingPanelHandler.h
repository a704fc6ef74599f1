#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

// The menu's settings: effects and music sliders, the vibration switch. Stored at every change.
class SettingPanelHandler : public engine::ComponentT<SettingPanelHandler> {
  public:
    engine::Ref<engine::Slider> SoundSlider, MusicSlider;
    engine::Ref<engine::Toggle> VibrationToggle;
    void OnEnable() override;
    void OnSoundChanged(float v);
    void OnMusicChanged(float v);
    void OnVibrationChanged();
    void Close();
    ENGINE_FIELDS(SoundSlider, MusicSlider, VibrationToggle)
};
