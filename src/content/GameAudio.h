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
// Puts every clip into the catalogue's fields.
void FillAudioClips(AudioClipsSource& clips);

// The long-lived audio of the game, for the first scene and for scenes opened directly: the clip
// catalogue on an object kept across scene loads (unless one is registered) and the sound manager.
void EnsureGameAudio(engine::Engine& e);

}  // namespace content
