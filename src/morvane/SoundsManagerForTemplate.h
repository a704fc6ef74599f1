#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentT.h"

namespace Morvane {

// The sound table of one puzzle set-up: one clip per template event. Components find it on
// themselves or their nearest ancestor (Find) and call the event's PlaySound_ operation; a board
// without one, or a scene without the template's AudioManager, stays silent.
class SoundsManagerForTemplate : public engine::ComponentT<SoundsManagerForTemplate> {
  public:
    // Authoring-time clip list; nothing reads these while playing.
    bool updateToWavs = false;
    std::vector<engine::AudioClipPtr> wavs;
    bool thisTemplateCanPlaySounds = true;
    engine::AudioClipPtr soundsEffect_Stack_Appear;
    engine::AudioClipPtr soundsEffect_Stack_Match;
    engine::AudioClipPtr soundsEffect_Stack_StartedToJump;
    engine::AudioClipPtr soundsEffect_Stack_Jumped;
    engine::AudioClipPtr soundsEffect_Stack_Selected;
    engine::AudioClipPtr soundsEffect_Stack_Moved;
    engine::AudioClipPtr soundEffect_Stack_Clickable_FailedMatch;
    engine::AudioClipPtr soundEffect_Stack_LockIn_Match;
    engine::AudioClipPtr soundsEffect_Grid_Unlocked;
    engine::AudioClipPtr soundsEffect_Grid_FailedToUnlock;
    engine::AudioClipPtr soundsEffect_Button_Pressed;
    engine::AudioClipPtr soundsEffect_Button_Dealing;
    engine::AudioClipPtr soundsEffect_Level_Won;
    engine::AudioClipPtr soundsEffect_Level_Failed;
    engine::AudioClipPtr soundsEffect_Slices_Filled;
    engine::AudioClipPtr soundsEffect_Slices_PieceMoved;
    engine::AudioClipPtr soundsEffect_Key_Clicked;
    engine::AudioClipPtr soundsEffect_Key_Unlocked;

    // The table on `c`'s object or its nearest ancestor carrying one; null when there is none.
    static SoundsManagerForTemplate* Find(const engine::Component& c);

    void PlaySound_Stack_Appear();
    void PlaySound_Stack_Match();
    void PlaySound_Stack_StartedToJump();
    void PlaySound_Stack_Jumped();
    void PlaySound_Stack_Selected();
    void PlaySound_Stack_Moved();
    void PlaySound_Stack_Clickable_FailedMatch();
    void PlaySound_Stack_LockIn_Match();
    void PlaySound_Grid_Unlocked();
    void PlaySound_Grid_FailedToUnlock();
    void PlaySound_Button_Pressed();
    void PlaySound_Button_Dealing();
    void PlaySound_Level_Won();
    void PlaySound_Level_Failed();
    void PlaySound_Slices_Filled();
    void PlaySound_Slices_PieceMoved();
    void PlaySound_Key_Clicked();
    void PlaySound_Key_Unlocked();

    void SetSoundEffects(bool isOn);

    // Every event name ("Stack_Appear" ...) with its clip field, in table order (authoring, tests).
    struct Entry {
        const char* event;
        engine::AudioClipPtr SoundsManagerForTemplate::*clip;
        void (SoundsManagerForTemplate::*play)();
    };
    static const std::vector<Entry>& Table();

  private:
    void Play(const engine::AudioClipPtr& clip) const;
    ENGINE_FIELDS(updateToWavs, wavs, thisTemplateCanPlaySounds, soundsEffect_Stack_Appear,
                  soundsEffect_Stack_Match, soundsEffect_Stack_StartedToJump, soundsEffect_Stack_Jumped,
                  soundsEffect_Stack_Selected, soundsEffect_Stack_Moved,
                  soundEffect_Stack_Clickable_FailedMatch, soundEffect_Stack_LockIn_Match,
                  soundsEffect_Grid_Unlocked, soundsEffect_Grid_FailedToUnlock, soundsEffect_Button_Pressed,
                  soundsEffect_Button_Dealing, soundsEffect_Level_Won, soundsEffect_Level_Failed,
                  soundsEffect_Slices_Filled, soundsEffect_Slices_PieceMoved, soundsEffect_Key_Clicked,
                  soundsEffect_Key_Unlocked)
};

}  // namespace Morvane
