#pragma once

#include <cstddef>
#include <cstdint>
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

    // RenderLoop done a few notes at a time, so a frame loop can spread the work over frames.
    // The clip exists (with its length) from the start and gets its samples at the last step;
    // they are the same as RenderLoop's.
    class LoopJob {
      public:
        LoopJob(const std::string& name, std::vector<Note> notes, float length, float peak = 0.8f,
                int sampleRate = kSampleRate);
        // Mixes notes until about `sampleBudget` samples were written; true once the clip is
        // complete.
        bool Step(std::size_t sampleBudget);
        bool done() const { return done_; }
        const AudioClipPtr& clip() const { return clip_; }

      private:
        std::vector<Note> notes_;
        float peak_;
        int sampleRate_;
        std::vector<float> mix_;
        std::size_t next_ = 0;  // the first note not mixed yet
        std::uint32_t noise_;   // the noise generator's state between steps
        AudioClipPtr clip_;
        bool done_ = false;
    };

    // The game's named sounds ("Click", "Pop", "Merge", "Coins", "Unlock", "Swap", "Hammer",
    // "Win", "Fail", "Reward", "Whoosh", "MenuMusic", "GameMusic"). Unknown names give nullptr.
    static AudioClipPtr Preset(const std::string& name);
    static std::vector<std::string> PresetNames();

    // Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float Midi(int note);
};

}  // namespace engine
