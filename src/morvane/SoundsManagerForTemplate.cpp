/*
 * Gives the components of one template named sound effects that can be silenced together. A
 * component looks up its manager with Find and calls one of the PlaySound methods, which hands its
 * clip to Play. Play is the single gate: it checks this template's switch and then passes the clip
 * to the shared AudioManager. Table lists the same sounds as data, so code can go through them
 * without naming each one.
 */
#include "morvane/SoundsManagerForTemplate.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "morvane/AudioManager.h"

namespace Morvane {

// The search runs upwards from the component's own object, so each template can have its own
// manager and its own switch. The result is null when there is none above, and callers have to
// test it, as Slice::Move does.
SoundsManagerForTemplate* SoundsManagerForTemplate::Find(const engine::Component& c) {
    return c.gameObject().GetComponentInParent<SoundsManagerForTemplate>();
}

void SoundsManagerForTemplate::Play(const engine::AudioClipPtr& clip) const {
    // The switch is read at the moment of playing, so a change affects the next request and not a
    // sound already handed over.
    if (!thisTemplateCanPlaySounds) return;
    // Without an AudioManager the request is dropped silently, so a scene can run without one.
    if (AudioManager* player = AudioManager::Instance()) player->PlaySoundEffect(clip);
}

void SoundsManagerForTemplate::SetSoundEffects(bool isOn) {
    thisTemplateCanPlaySounds = isOn;
}

// This method and those below take no arguments and return nothing, which lets Table hold them all
// as one pointer type.
void SoundsManagerForTemplate::PlaySound_Stack_Appear() {
    Play(soundsEffect_Stack_Appear);
}
void SoundsManagerForTemplate::PlaySound_Stack_Match() {
    Play(soundsEffect_Stack_Match);
}
void SoundsManagerForTemplate::PlaySound_Stack_StartedToJump() {
    Play(soundsEffect_Stack_StartedToJump);
}
void SoundsManagerForTemplate::PlaySound_Stack_Jumped() {
    Play(soundsEffect_Stack_Jumped);
}
void SoundsManagerForTemplate::PlaySound_Stack_Selected() {
    Play(soundsEffect_Stack_Selected);
}
void SoundsManagerForTemplate::PlaySound_Stack_Moved() {
    Play(soundsEffect_Stack_Moved);
}
// The clip fields of this sound and of Stack_LockIn_Match begin with soundEffect_, the others with
// soundsEffect_; Table relies on the same spelling.
void SoundsManagerForTemplate::PlaySound_Stack_Clickable_FailedMatch() {
    Play(soundEffect_Stack_Clickable_FailedMatch);
}
void SoundsManagerForTemplate::PlaySound_Stack_LockIn_Match() {
    Play(soundEffect_Stack_LockIn_Match);
}
void SoundsManagerForTemplate::PlaySound_Grid_Unlocked() {
    Play(soundsEffect_Grid_Unlocked);
}
void SoundsManagerForTemplate::PlaySound_Grid_FailedToUnlock() {
    Play(soundsEffect_Grid_FailedToUnlock);
}
void SoundsManagerForTemplate::PlaySound_Button_Pressed() {
    Play(soundsEffect_Button_Pressed);
}
void SoundsManagerForTemplate::PlaySound_Button_Dealing() {
    Play(soundsEffect_Button_Dealing);
}
void SoundsManagerForTemplate::PlaySound_Level_Won() {
    Play(soundsEffect_Level_Won);
}
void SoundsManagerForTemplate::PlaySound_Level_Failed() {
    Play(soundsEffect_Level_Failed);
}
void SoundsManagerForTemplate::PlaySound_Slices_Filled() {
    Play(soundsEffect_Slices_Filled);
}
// Slice::Move calls this once for every slice that completes its glide.
void SoundsManagerForTemplate::PlaySound_Slices_PieceMoved() {
    Play(soundsEffect_Slices_PieceMoved);
}
void SoundsManagerForTemplate::PlaySound_Key_Clicked() {
    Play(soundsEffect_Key_Clicked);
}
void SoundsManagerForTemplate::PlaySound_Key_Unlocked() {
    Play(soundsEffect_Key_Unlocked);
}

// Each row ties a name to a clip field and to the method that plays that field. The two pointers
// in a row must belong to the same sound, and a new sound needs a field, a method and a row here.
const std::vector<SoundsManagerForTemplate::Entry>& SoundsManagerForTemplate::Table() {
    using S = SoundsManagerForTemplate;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The rows hold pointers to members, not to objects, so one table serves every manager
    // and has to be applied to a particular instance.
    static const std::vector<Entry> table = {
        {"Stack_Appear", &S::soundsEffect_Stack_Appear, &S::PlaySound_Stack_Appear},
        {"Stack_Match", &S::soundsEffect_Stack_Match, &S::PlaySound_Stack_Match},
        {"Stack_StartedToJump", &S::soundsEffect_Stack_StartedToJump, &S::PlaySound_Stack_StartedToJump},
        {"Stack_Jumped", &S::soundsEffect_Stack_Jumped, &S::PlaySound_Stack_Jumped},
        {"Stack_Selected", &S::soundsEffect_Stack_Selected, &S::PlaySound_Stack_Selected},
        {"Stack_Moved", &S::soundsEffect_Stack_Moved, &S::PlaySound_Stack_Moved},
        {"Stack_Clickable_FailedMatch", &S::soundEffect_Stack_Clickable_FailedMatch,
         &S::PlaySound_Stack_Clickable_FailedMatch},
        {"Stack_LockIn_Match", &S::soundEffect_Stack_LockIn_Match, &S::PlaySound_Stack_LockIn_Match},
        {"Grid_Unlocked", &S::soundsEffect_Grid_Unlocked, &S::PlaySound_Grid_Unlocked},
        {"Grid_FailedToUnlock", &S::soundsEffect_Grid_FailedToUnlock, &S::PlaySound_Grid_FailedToUnlock},
        {"Button_Pressed", &S::soundsEffect_Button_Pressed, &S::PlaySound_Button_Pressed},
        {"Button_Dealing", &S::soundsEffect_Button_Dealing, &S::PlaySound_Button_Dealing},
        {"Level_Won", &S::soundsEffect_Level_Won, &S::PlaySound_Level_Won},
        {"Level_Failed", &S::soundsEffect_Level_Failed, &S::PlaySound_Level_Failed},
        {"Slices_Filled", &S::soundsEffect_Slices_Filled, &S::PlaySound_Slices_Filled},
        {"Slices_PieceMoved", &S::soundsEffect_Slices_PieceMoved, &S::PlaySound_Slices_PieceMoved},
        {"Key_Clicked", &S::soundsEffect_Key_Clicked, &S::PlaySound_Key_Clicked},
        {"Key_Unlocked", &S::soundsEffect_Key_Unlocked, &S::PlaySound_Key_Unlocked},
    };
    return table;
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::SoundsManagerForTemplate);
