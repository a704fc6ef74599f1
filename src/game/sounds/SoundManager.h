#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "game/sounds/SingletonSounds.h"

namespace engine {
class AudioSource;
}

// Every sound of the game goes through the one SoundManager: a music source and an effects
// source on its own object, on/off switches and the two volumes. Reach it through
// SingletonSounds<SoundManager>::instance() (or SoundManager::instance()); the first access
// creates it when no scene carries one, and it stays across scene loads.
class SoundManager : public engine::ComponentT<SoundManager>, public SingletonSounds<SoundManager> {
  public:
    static constexpr const char* kTypeName = "SoundManager";
    static constexpr const char* kSettingsKey = "sounds_settings_key";

    using SingletonSounds<SoundManager>::instance;

    SoundManager();

    // Music played by Play().
    engine::AudioClipPtr DefaultBGClip() const { return _defaultBGClip; }
    void SetDefaultBGClip(engine::AudioClipPtr clip) { _defaultBGClip = std::move(clip); }

    void PlayBackgroundMusic(const engine::AudioClipPtr& clip);
    void StopBackgroundMusic(const engine::AudioClipPtr& clip);
    // A one-shot over whatever plays, at the effects volume.
    void PlayEffect(const engine::AudioClipPtr& clip);
    // Makes the clip the effects source's own, looping or not, whatever the switches say.
    void PlayEffect(const engine::AudioClipPtr& clip, bool status);
    void PlayVocal(const engine::AudioClipPtr& clip);
    void StopEffect(const engine::AudioClipPtr& clip);
    bool IsEffectsPlaying() const;
    void Play();
    void Stop();
    void Pause();
    void Resume();
    // A full-screen ad is on screen: both sources fall silent (muted, not stopped) until it goes
    // away. The player's switches and volumes stay as they are.
    void SetSilencedByAd(bool silenced);
    bool silencedByAd() const { return silencedByAd_; }

    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float v);
    float EffectsVolume() const { return _effectsVolume; }
    void SetEffectsVolume(float v);
    bool EnableSounds() const { return _soundEnabled; }
    void SetEnableSounds(bool v);
    bool MusicEnabled() const { return _musicEnabled; }
    void SetMusicEnabled(bool v);
    bool EffectsEnabled() const { return _effectEnabled; }
    void SetEffectsEnabled(bool v);
    void PersistSetting();

    engine::AudioSource* musicSource() const;
    engine::AudioSource* effectsSource() const;
    // What is heard: the clip the music source plays (null when silent or stopped), volumes and
    // how often each effect was started this run (the sim dump's "sound").
    nlohmann::json State() const;
    const std::map<std::string, int>& effectPlays() const { return effectPlays_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void Ensure();

    engine::AudioClipPtr _defaultBGClip;
    bool _soundEnabled = true;
    bool _effectEnabled = true;
    bool _musicEnabled = true;
    engine::Ref<engine::AudioSource> _BGAudioSource;
    engine::Ref<engine::AudioSource> _FGAudioSource;
    float _effectsVolume = 0;
    float _musicVolume = 0;

    std::map<std::string, int> effectPlays_;
    bool silencedByAd_ = false;
    ENGINE_FIELDS()
    ENGINE_RUNTIME(_defaultBGClip, _soundEnabled, _effectEnabled, _musicEnabled, _BGAudioSource,
                   _FGAudioSource, _effectsVolume, _musicVolume, effectPlays_, silencedByAd_)
};
