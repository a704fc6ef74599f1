/*
 * Plays one background tune and one effect through sources it creates when first needed, gated by
 * two static flags. PlaySingleBg and PlaySingleSfx get their source from CheckNullAudioSource,
 * load it through setAudioPref, and start it only if their flag is on. The toggles flip a flag and
 * change the button's picture to match. Awake claims Instance and OnDestroy releases it, so one
 * manager lives on across scene loads.
 */
#include "game/sounds/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

engine::Ref<AudioManager> AudioManager::Instance;
bool AudioManager::IsSoundOn = true;
bool AudioManager::IsMusicOn = true;

namespace {

void ShowSprite(engine::Button* button, const engine::SpritePtr& sprite) {
    if (!button) return;
    // Prefers the button's target graphic; if that is not an Image, one on the button's own object
    // is used.
    auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.get());
    if (!image) image = button->GetComponent<engine::Image>();
    if (image) image->sprite = sprite;
}

}  // namespace

void AudioManager::Awake() {
    // A later manager removes its own object and returns before touching Instance, so the first
    // one stays in charge.
    if (Instance && Instance.get() != this) {
        engine::Engine::Current().Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::Engine::Current().DontDestroyOnLoad(&gameObject());
}

void AudioManager::OnDestroy() {
    // A duplicate removed by Awake also ends up here, and the check keeps it from clearing the
    // survivor's Instance.
    if (Instance.get() == this) Instance = nullptr;
}

engine::AudioSource* AudioManager::CheckNullAudioSource(engine::AudioSource* source, bool /*is3D*/) {
    if (source) return source;
    // Parented to the manager, so the new source stays with it across scene loads.
    engine::GameObject* holder = engine::Engine::Current().CreateGameObject("AudioSource", &transform());
    return holder->AddComponent<engine::AudioSource>();
}

void AudioManager::setAudioPref(engine::AudioSource* source, const engine::AudioClipPtr& clip, bool loop,
                                float volume) {
    if (!source) return;
    // A null clip keeps the object's old name, though the source's clip is still cleared below.
    if (clip) source->gameObject().SetName(clip->name());
    source->playOnAwake = true;
    source->loop = loop;
    source->volume = volume;
    source->clip = clip;
    source->ApplyVolume();
}

void AudioManager::PlaySingleBg(const engine::AudioClipPtr& clip, float v, bool loop) {
    SoundSource = CheckNullAudioSource(SoundSource.get(), false);
    engine::AudioSource* s = SoundSource.get();
    if (!IsMusicOn) {
        // With music off the source is still loaded, so that MusicToggling can start this clip
        // later. It will then loop, whatever `loop` says.
        setAudioPref(s, clip, true, v);
        return;
    }
    setAudioPref(s, clip, loop, v);
    // Our sources cannot hold a paused position: a paused tune starts again from its beginning.
    bgPaused_ = false;
    s->Play();
}

void AudioManager::PlaySingleSfx(const engine::AudioClipPtr& clip, float v) {
    SfxSource = CheckNullAudioSource(SfxSource.get(), false);
    engine::AudioSource* s = SfxSource.get();
    if (!IsSoundOn) {
        setAudioPref(s, clip, true, v);
        return;
    }
    setAudioPref(s, clip, false, v);
    if (!s->isPlayingClip()) s->Play();
}

void AudioManager::PlayOnShot(const engine::AudioClipPtr& /*clip*/, float /*v*/,
                              engine::AudioSource* source) {
    if (!IsSoundOn) return;
    source = CheckNullAudioSource(source, false);
    if (!source->isPlayingClip()) source->Play();
}

void AudioManager::StopSingle() {
    engine::AudioSource* s = SoundSource.get();
    if (s && s->isPlayingClip()) {
        s->Stop();
        bgPaused_ = true;
    }
}

void AudioManager::StopSFx() {
    if (auto* s = SfxSource.get()) s->Stop();
}

void AudioManager::StopExtraSFx(engine::AudioSource* source) {
    if (source) source->Stop();
}

void AudioManager::ResumeBgSound() {
    engine::AudioSource* s = SoundSource.get();
    if (IsSoundOn && s && !s->isPlayingClip()) s->Play();
}

void AudioManager::SoundToggling(engine::Button* button) {
    IsSoundOn = !IsSoundOn;
    ShowSprite(button, IsSoundOn ? SoundBtnEnabledImage : SoundBtnDisabledImage);
}

void AudioManager::MusicToggling(engine::Button* button) {
    IsMusicOn = !IsMusicOn;
    if (!IsMusicOn) {
        StopSingle();
        ShowSprite(button, MusicBtnDisabledImage);
        return;
    }
    engine::AudioSource* s = SoundSource.get();
    // Starts the clip last loaded, including one that PlaySingleBg was given while music was off.
    // Without a source only the flag and the picture change.
    if (s && !s->isPlayingClip()) s->Play();
    ShowSprite(button, MusicBtnEnabledImage);
}

ENGINE_FIELD_CODE(AudioManager);
