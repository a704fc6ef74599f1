#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Small additive synthesiser for the game's sounds: every effect and music loop is made from
// notes at start-up, deterministically, so builds ship no audio files.
class Synth {
  public:
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    struct Note {
        float start = 0;         // seconds from the clip start
        float duration = 0.1f;   // seconds, attack and release included
        float frequency = 440;   // Hz at the note start
        float endFrequency = 0;  // Hz at the note end (0: same as frequency) for sweeps
        float volume = 0.5f;     // 0..1
        Wave wave = Wave::Sine;
        float attack = 0.005f;
        float release = 0.05f;
    };

    static constexpr int kSampleRate = 44100;

    // Mixes the notes into one clip; the clip lasts until the last note ends.
    static AudioClipPtr Render(const std::string& name, const std::vector<Note>& notes,
                               int sampleRate = kSampleRate);

    // A loop of exactly `length` seconds: whatever rings past the end is folded back onto the
    // start, so the clip repeats without a gap or a click. A gentle limiter keeps peaks at or below
    // `peak` (0..1 of full scale) without changing quieter passages.
    static AudioClipPtr RenderLoop(const std::string& name, const std::vector<Note>& notes, float length,
                                   float peak = 0.8f, int sampleRate = kSampleRate);

    // The game's named sounds ("Click", "Pop", "Merge", "Coins", "Unlock", "Swap", "Hammer",
    // "Win", "Fail", "Reward", "Whoosh", "MenuMusic", "GameMusic"). Unknown names give nullptr.
    static AudioClipPtr Preset(const std::string& name);
    static std::vector<std::string> PresetNames();

    // Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float Midi(int note);
};

}  // namespace engine
