/*
 * Plays the game's music and effects through two audio sources on its own object. Ensure creates
 * them and reads the stored sound setting; the play, stop, volume and enable methods go through it
 * first, so they work even before Awake. Volume, enabling and the ad mute are separate settings on
 * a source, so changing one leaves the others as they were. State reports the outcome as JSON.
 */
#include "game/sounds/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

// "True"/"false"/" TRUE " -> the flag; anything else leaves `out` alone.
bool ParseBool(std::string text, bool& out) {
    // Taking unsigned char matters: std::isspace is undefined for negative char values other than
    // EOF.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() gives the position just after the last non-blank character, so only trailing blanks
    // are erased.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true")
        out = true;
    else if (text == "false")
        out = false;
    else
        return false;
    return true;
}

// Writes words that ParseBool accepts, so a stored flag reads back unchanged.
const char* BoolText(bool v) {
    return v ? "True" : "False";
}

}  // namespace

SoundManager::SoundManager() = default;

void SoundManager::Awake() {
    Ensure();
}

// Creation runs once, in Awake, or earlier when the manager is used inside the scene build that
// created it (Awake waits for the build to finish).
void SoundManager::Ensure() {
    // Keeps repeated calls from adding a second pair of sources.
    if (_FGAudioSource && _BGAudioSource) return;
    // Effects first, then music: the order the sources sit on the object.
    _FGAudioSource = gameObject().AddComponent<engine::AudioSource>();
    _BGAudioSource = gameObject().AddComponent<engine::AudioSource>();
    // The current flag is also the default text, so a missing key or an unreadable value leaves it
    // as it is.
    bool stored = _soundEnabled;
    if (ParseBool(engine::PlayerPrefs::GetString(kSettingsKey, BoolText(_soundEnabled)), stored))
        _soundEnabled = stored;
}

void SoundManager::OnDestroy() {
    // After this, instance() answers null for the rest of the run instead of creating a new
    // manager.
    OnInstanceDestroyed(this);
}

engine::AudioSource* SoundManager::musicSource() const {
    return _BGAudioSource.get();
}

engine::AudioSource* SoundManager::effectsSource() const {
    return _FGAudioSource.get();
}

void SoundManager::PlayBackgroundMusic(const engine::AudioClipPtr& clip) {
    Ensure();
    auto* bg = _BGAudioSource.get();
    // With music off or a null clip, the source keeps whatever it had.
    if (!_musicEnabled || !clip || !bg) return;
    bg->clip = clip;
    bg->loop = true;
    // A disabled source makes no sound at all.
    if (bg->enabled()) bg->Play();
}

// The clip need not be the one playing: there is a single music source, and it stops with this
// clip loaded. A null clip or disabled music leaves the source alone.
void SoundManager::StopBackgroundMusic(const engine::AudioClipPtr& clip) {
    Ensure();
    auto* bg = _BGAudioSource.get();
    if (!_musicEnabled || !clip || !bg) return;
    bg->clip = clip;
    bg->loop = true;
    bg->Stop();
}

void SoundManager::PlayEffect(const engine::AudioClipPtr& clip) {
    Ensure();
    auto* fg = _FGAudioSource.get();
    if (!_effectEnabled || !clip || !fg || !fg->enabled()) return;
    // Played as a one-shot, without assigning the source's clip as the other overload does.
    fg->PlayOneShot(clip);
    // Counted only after the clip went to the source; State reports these totals under "effects".
    ++effectPlays_[clip->name()];
}

// Plays through the source's own clip, with `status` choosing whether it loops. Clip and loop are
// set even when a null clip or a disabled source then prevents playing.
void SoundManager::PlayEffect(const engine::AudioClipPtr& clip, bool status) {
    Ensure();
    auto* fg = _FGAudioSource.get();
    if (!fg) return;
    fg->clip = clip;
    fg->loop = status;
    if (!clip || !fg->enabled()) return;
    fg->Play();
    ++effectPlays_[clip->name()];
}

// Stops the effects source first, so a vocal cuts off what it was playing. On a disabled source
// the clip is loaded but neither played nor counted.
void SoundManager::PlayVocal(const engine::AudioClipPtr& clip) {
    Ensure();
    auto* fg = _FGAudioSource.get();
    if (!_soundEnabled || !clip || !fg) return;
    fg->Stop();
    fg->clip = clip;
    if (!fg->enabled()) return;
    fg->Play();
    ++effectPlays_[clip->name()];
}

// All effects share one source, so stopping does not depend on which clip is passed.
void SoundManager::StopEffect(const engine::AudioClipPtr& /*clip*/) {
    Ensure();
    if (auto* fg = _FGAudioSource.get()) fg->Stop();
}

bool SoundManager::IsEffectsPlaying() const {
    auto* fg = _FGAudioSource.get();
    return fg && fg->isPlayingClip();
}

void SoundManager::Play() {
    if (!_defaultBGClip) {
        engine::Log::Warning("Default Audio Clip is required for SoundManager ");
        return;
    }
    PlayBackgroundMusic(_defaultBGClip);
}

// Does the same as Pause: both sources are disabled until Resume. The stored setting changes only
// through PersistSetting.
void SoundManager::Stop() {
    SetEnableSounds(false);
}

void SoundManager::Pause() {
    SetEnableSounds(false);
}

void SoundManager::Resume() {
    SetEnableSounds(true);
}

// Muting leaves the volumes and enable flags alone, so lifting it brings back the current levels,
// including one set during the silence.
void SoundManager::SetSilencedByAd(bool silenced) {
    Ensure();
    silencedByAd_ = silenced;
    for (engine::AudioSource* src : {_BGAudioSource.get(), _FGAudioSource.get()})
        if (src) {
            src->mute = silenced;
            src->ApplyVolume();
        }
}

void SoundManager::SetMusicVolume(float v) {
    Ensure();
    // The kept value has only a lower bound, while the source is also capped at 1: 1.5 is reported
    // as 1.5 but plays at 1.0, and -0.2 becomes 0 in both.
    _musicVolume = std::max(v, 0.0f);
    if (auto* bg = _BGAudioSource.get()) {
        bg->volume = std::min(_musicVolume, 1.0f);
        bg->ApplyVolume();
    }
}

void SoundManager::SetEffectsVolume(float v) {
    Ensure();
    _effectsVolume = std::max(v, 0.0f);
    if (auto* fg = _FGAudioSource.get()) {
        fg->volume = std::min(_effectsVolume, 1.0f);
        fg->ApplyVolume();
    }
}

// Switches both sources but not the separate music and effects flags, which PlayBackgroundMusic
// and PlayEffect(clip) check for themselves.
void SoundManager::SetEnableSounds(bool v) {
    Ensure();
    _soundEnabled = v;
    if (auto* fg = _FGAudioSource.get()) fg->SetEnabled(v);
    if (auto* bg = _BGAudioSource.get()) bg->SetEnabled(v);
}

void SoundManager::SetMusicEnabled(bool v) {
    Ensure();
    _musicEnabled = v;
    if (auto* bg = _BGAudioSource.get()) bg->SetEnabled(v);
}

void SoundManager::SetEffectsEnabled(bool v) {
    Ensure();
    _effectEnabled = v;
    if (auto* fg = _FGAudioSource.get()) fg->SetEnabled(v);
}

// Stores only _soundEnabled, the setting Ensure reads back; volumes and the music and effects
// flags are not written here.
void SoundManager::PersistSetting() {
    engine::PlayerPrefs::SetString(kSettingsKey, BoolText(_soundEnabled));
    engine::PlayerPrefs::Save();
}

nlohmann::json SoundManager::State() const {
    nlohmann::json music = nullptr;
    auto* bg = _BGAudioSource.get();
    // Stays null unless an enabled source is playing a clip. A muted tune still counts as playing,
    // and its silence shows in the source volumes.
    if (bg && bg->clip && bg->enabled() && bg->isPlayingClip()) music = bg->clip->name();
    auto* fg = _FGAudioSource.get();
    // What the sources play at: until a screen sets the volumes the sources keep their own 1.
    // (a muted source plays at 0).
    nlohmann::json heard = {
        {"music", bg ? nlohmann::json(bg->mute ? 0.0f : bg->volume) : nlohmann::json(nullptr)},
        {"effects", fg ? nlohmann::json(fg->mute ? 0.0f : fg->volume) : nlohmann::json(nullptr)}};
    return {{"music", music},
            {"musicVolume", _musicVolume},
            {"effectsVolume", _effectsVolume},
            {"sourceVolumes", heard},
            {"silencedByAd", silencedByAd_},
            {"soundEnabled", _soundEnabled},
            {"musicEnabled", _musicEnabled},
            {"effectsEnabled", _effectEnabled},
            {"effects", effectPlays_}};
}

ENGINE_FIELD_CODE(SoundManager);
