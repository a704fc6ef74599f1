/*
 * Links the settings controls to the player's GameData. OnEnable copies the stored values into the
 * controls; the change handlers write new values back, pass volumes on to SoundManager and save.
 * When there is no GameManager or no data, they return without doing anything.
 */
#include "game/panel_handlers/SettingPanelHandler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/PersistentDataManager.h"
#include "game/sounds/SoundManager.h"

namespace {
GameData* Data() {
    GameManager* gm = GameManager::instance.get();
    return gm ? gm->GData : nullptr;
}
void SavePlayer() {
    if (PersistentDataManager* p = PersistentDataManager::instance.get()) p->SaveGameData();
}
}  // namespace

void SettingPanelHandler::OnEnable() {
    const GameData* d = Data();
    if (!d) return;
    // Set without notifying, so that filling the panel does not run the change handlers and save
    // again.
    if (engine::Slider* s = SoundSlider.get()) s->SetValueWithoutNotify(d->isSound);
    if (engine::Slider* s = MusicSlider.get()) s->SetValueWithoutNotify(d->isMusic);
    if (engine::Toggle* t = VibrationToggle.get()) t->SetIsOnWithoutNotify(d->isVibrate);
}

void SettingPanelHandler::OnSoundChanged(float v) {
    GameData* d = Data();
    if (!d) return;
    d->isSound = v;
    SoundManager::instance()->SetEffectsVolume(v);
    SavePlayer();
}

void SettingPanelHandler::OnMusicChanged(float v) {
    GameData* d = Data();
    if (!d) return;
    d->isMusic = v;
    SoundManager::instance()->SetMusicVolume(v);
    SavePlayer();
}

void SettingPanelHandler::OnVibrationChanged() {
    GameData* d = Data();
    if (!d) return;
    // Flips the stored flag rather than reading the toggle, then makes the toggle show the result.
    // A notifying write there could flip the flag back.
    d->isVibrate = !d->isVibrate;
    if (engine::Toggle* t = VibrationToggle.get()) t->SetIsOnWithoutNotify(d->isVibrate);
    SavePlayer();
}

void SettingPanelHandler::Close() {
    gameObject().SetActive(false);
}

ENGINE_FIELD_CODE(SettingPanelHandler);
