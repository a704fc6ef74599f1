#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class AudioSource;
class Button;
}  // namespace engine

// A self-contained alternative player with a sound toggle and a music toggle (two buttons whose
// pictures follow the flags). The game itself plays through SoundManager; this one is kept for
// screens that want the simpler toggles. One per run: a second copy destroys itself.
class AudioManager : public engine::ComponentT<AudioManager> {
  public:
    static engine::Ref<AudioManager> Instance;
    static bool IsSoundOn;  // true at program start
    static bool IsMusicOn;

    engine::SpritePtr SoundBtnEnabledImage;
    engine::SpritePtr SoundBtnDisabledImage;
    engine::SpritePtr MusicBtnEnabledImage;
    engine::SpritePtr MusicBtnDisabledImage;
    engine::Ref<engine::AudioSource> SfxSource;    // created on demand
    engine::Ref<engine::AudioSource> SoundSource;  // background music, created on demand

    void Awake() override;
    void OnDestroy() override;

    // The source if there is one, else a new child object of the manager carrying a fresh source.
    // Our sources are not positional, so `is3D` changes nothing (every caller passes false).
    engine::AudioSource* CheckNullAudioSource(engine::AudioSource* source, bool is3D);
    void setAudioPref(engine::AudioSource* source, const engine::AudioClipPtr& clip, bool loop, float volume);

    void PlaySingleBg(const engine::AudioClipPtr& clip, float v, bool loop);
    void PlaySingleSfx(const engine::AudioClipPtr& clip, float v);
    void PlayOnShot(const engine::AudioClipPtr& clip, float v, engine::AudioSource* source);
    void StopSingle();
    void StopSFx();
    void StopExtraSFx(engine::AudioSource* source);
    void ResumeBgSound();
    void SoundToggling(engine::Button* button);
    void MusicToggling(engine::Button* button);

    ENGINE_FIELDS(SoundBtnEnabledImage, SoundBtnDisabledImage, MusicBtnEnabledImage, MusicBtnDisabledImage,
                  SfxSource, SoundSource)

  private:
    bool bgPaused_ = false;  // StopSingle paused the music (resumed by PlaySingleBg)
    ENGINE_RUNTIME(bgPaused_)
};
