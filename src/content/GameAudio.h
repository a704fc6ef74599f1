#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class AudioClipsSource;
namespace engine {
class Engine;
}

// The game's sounds, all synthesised here (designer data as code): two looping tunes and six
// short effects. Each clip is made once per process and shared.
namespace content {

// "MainMenuMusic", "GamePlayMusic", "ButtonClick", "Coin", "PowerUp", "Match", "Unlock", "Swap".
std::vector<std::string> GameClipNames();
// The clip of that name; nullptr for an unknown one.
engine::AudioClipPtr GameClip(const std::string& name);
// A fresh render of the clip, not the shared one (tests compare renders).
engine::AudioClipPtr RenderGameClip(const std::string& name);
// With `on`, GameClip announces each tune at once (its length known, no samples yet) and leaves
// the rendering to RenderPendingMusic, so the first frame does not wait for the music (the play
// session does this; tests and `sim` render at once). A device starts a tune when it is ready.
void RenderMusicInFrames(bool on);
// Renders the announced tunes, in the order they were asked for, for about `budgetMs`; true once
// none is left. The names of the tunes finished in this call go to `finished`.
bool RenderPendingMusic(double budgetMs, std::vector<std::string>* finished = nullptr);
// Puts every clip into the catalogue's fields.
void FillAudioClips(AudioClipsSource& clips);

// The long-lived audio of the game, for the first scene and for scenes opened directly: the clip
// catalogue on an object kept across scene loads (unless one is registered) and the sound manager.
void EnsureGameAudio(engine::Engine& e);

}  // namespace content
