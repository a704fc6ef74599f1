/*
 * Renders lists of notes to 16-bit clips. Each note runs an oscillator through a linear attack and
 * release and is added to a float mix, which a last pass limits and converts to integers. Render
 * makes a sound in one go and soft-clips it; LoopJob wraps note tails round to the start, can
 * spread the mixing over several Step calls and scales the result by one gain. Preset picks a note
 * list by name and hands it to Render.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// A fixed linear congruential generator keeps the noise identical on every platform.
struct Lcg {
    uint32_t s = 0x2545F491u;
    float Next() {
        s = s * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 to just under 2, so the result runs from -1 to
        // just under 1.
        return static_cast<float>(s >> 8) / 8388608.0f - 1.0f;
    }
};

// The phase counts whole cycles and only its fraction picks the point on the wave: 2.25 reads a
// sine at its crest. Noise ignores it and draws a new value per call.
float Oscillator(Synth::Wave w, float phase, Lcg& noise) {
    float p = phase - std::floor(phase);
    switch (w) {
        case Synth::Wave::Sine:
            return std::sin(p * kTwoPi);
        case Synth::Wave::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Synth::Wave::Square:
            return p < 0.5f ? 0.6f : -0.6f;
        case Synth::Wave::Saw:
            return (2.0f * p - 1.0f) * 0.6f;
        case Synth::Wave::Noise:
            return noise.Next();
    }
    return 0;
}

using N = Synth::Note;
using W = Synth::Wave;

// Notes overlap when dur is longer than step: with 0.06 and 0.12, four notes start at 0, 0.06,
// 0.12 and 0.18, and the last ends at 0.30 s.
std::vector<N> Arpeggio(const std::vector<int>& midi, float step, float dur, float vol, W wave) {
    std::vector<N> notes;
    for (size_t i = 0; i < midi.size(); ++i)
        notes.push_back(N{i * step, dur, Synth::Midi(midi[i]), 0, vol, wave, 0.005f, dur * 0.6f});
    return notes;
}

// A gentle looping tune: a bass line and a melody over four bars.
std::vector<N> MusicLoop(const std::vector<int>& melody, const std::vector<int>& bass, float beat) {
    // The melody has one entry per beat, with 0 as a rest, and each bass entry spans four beats.
    // At beat 0.3, 16 melody and 4 bass entries both cover 4.8 s.
    std::vector<N> notes;
    for (size_t i = 0; i < melody.size(); ++i)
        if (melody[i] > 0)
            notes.push_back(
                N{i * beat, beat * 0.9f, Synth::Midi(melody[i]), 0, 0.16f, W::Triangle, 0.01f, beat * 0.5f});
    for (size_t i = 0; i < bass.size(); ++i)
        notes.push_back(N{i * beat * 4, beat * 3.8f, Synth::Midi(bass[i]), 0, 0.14f, W::Sine, 0.02f, beat});
    return notes;
}

}  // namespace

// Twelve semitones double the frequency: note 69 is 440 Hz and 81 is 880 Hz.
float Synth::Midi(int note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

namespace {

// Adds one note into `mix`; samples past its end wrap to the start when `wrap` is set. Returns
// the number of samples written.
size_t MixNote(const Synth::Note& n, int sampleRate, bool wrap, std::vector<float>& mix, Lcg& noise) {
    const size_t total = mix.size();
    const auto first = static_cast<size_t>(n.start * sampleRate);
    const auto count = static_cast<size_t>(n.duration * sampleRate);
    const float f1 = n.endFrequency > 0 ? n.endFrequency : n.frequency;
    float phase = 0;
    size_t i = 0;
    for (; i < count && (wrap || first + i < total); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        const float u = n.duration > 0 ? t / n.duration : 1.0f;
        float env = 1.0f;
        if (n.attack > 0 && t < n.attack) env = t / n.attack;
        const float tail = n.duration - t;
        if (n.release > 0 && tail < n.release) env = std::min(env, std::max(0.0f, tail / n.release));
        const float freq = n.frequency + (f1 - n.frequency) * u;
        // Summing the phase sample by sample keeps the wave continuous while the frequency glides.
        phase += freq / sampleRate;
        // With wrap set and a mix of 100 samples, a note of 20 starting at 90 fills 90 to 99, then
        // 0 to 9. Callers must keep an empty mix out, as the modulo would divide by zero.
        mix[(first + i) % total] += Oscillator(n.wave, phase, noise) * env * n.volume;
    }
    return i;
}

void MixNotes(const std::vector<Synth::Note>& notes, int sampleRate, bool wrap, std::vector<float>& mix) {
    Lcg noise;
    for (const auto& n : notes) MixNote(n, sampleRate, wrap, mix, noise);
}

}  // namespace

AudioClipPtr Synth::Render(const std::string& name, const std::vector<Note>& notes, int sampleRate) {
    float end = 0;
    for (const auto& n : notes) end = std::max(end, n.start + n.duration);
    const auto total = static_cast<size_t>(std::ceil(end * sampleRate));
    std::vector<float> mix(total, 0.0f);
    if (total > 0) MixNotes(notes, sampleRate, false, mix);
    std::vector<int16_t> pcm(total);
    for (size_t i = 0; i < total; ++i) {
        // Soft clip so overlapping notes never wrap around.
        const float v = std::tanh(mix[i]);
        // tanh stays within -1 to 1, so the value fits 16 bits: a mix of 1.0 becomes 0.762 and
        // then 24371.
        pcm[i] = static_cast<int16_t>(std::lround(v * 32000.0f));
    }
    return std::make_shared<AudioClip>(name, sampleRate, std::move(pcm));
}

AudioClipPtr Synth::RenderLoop(const std::string& name, const std::vector<Note>& notes, float length,
                               float peak, int sampleRate) {
    LoopJob job(name, notes, length, peak, sampleRate);
    job.Step(SIZE_MAX);
    return job.clip();
}

// The clip gets its full length here, before any sample exists, so it can be handed out early.
Synth::LoopJob::LoopJob(const std::string& name, std::vector<Note> notes, float length, float peak,
                        int sampleRate)
    : notes_(std::move(notes)),
      peak_(peak),
      sampleRate_(sampleRate),
      mix_(static_cast<size_t>(std::lround(std::max(length, 0.0f) * sampleRate)), 0.0f),
      noise_(Lcg{}.s),
      clip_(std::make_shared<AudioClip>(name, sampleRate, mix_.size())) {}

// The budget is tested only between notes, so one step can overrun it by almost a whole note. The
// extra 1 per note makes even an empty note use some budget.
bool Synth::LoopJob::Step(std::size_t sampleBudget) {
    if (done_) return true;
    Lcg noise{noise_};
    size_t written = 0;
    if (!mix_.empty())
        while (next_ < notes_.size() && written < sampleBudget)
            written += MixNote(notes_[next_++], sampleRate_, true, mix_, noise) + 1;
    // Carrying the noise state over makes the samples the same however the work is split into
    // steps.
    noise_ = noise.s;
    if (next_ < notes_.size() && !mix_.empty()) return false;
    // One gain for the whole loop (no pumping): the loudest sample lands at `peak`, unless the
    // mix is already quieter than that.
    float loudest = 0;
    for (float v : mix_) loudest = std::max(loudest, std::fabs(v));
    // With peak 0.8, a loudest sample of 1.6 gives gain 0.5, while 0.4 keeps gain 1, so quiet
    // loops aren't raised. The 16-bit cast below needs peak to be at most 1.
    const float gain = loudest > peak_ && loudest > 0 ? peak_ / loudest : 1.0f;
    std::vector<int16_t> pcm(mix_.size());
    for (size_t i = 0; i < mix_.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(mix_[i] * gain * 32767.0f));
    mix_ = {};
    notes_ = {};
    clip_->SetSamples(std::move(pcm));
    done_ = true;
    return true;
}

std::vector<std::string> Synth::PresetNames() {
    return {"Click", "Pop",  "Merge",  "Coins",  "Unlock",    "Swap",     "Hammer",
            "Win",   "Fail", "Reward", "Whoosh", "MenuMusic", "GameMusic"};
}

AudioClipPtr Synth::Preset(const std::string& name) {
    std::vector<N> n;
    if (name == "Click") {
        n = {N{0, 0.05f, 1200, 800, 0.4f, W::Triangle, 0.001f, 0.03f}};
    } else if (name == "Pop") {
        n = {N{0, 0.09f, 500, 900, 0.5f, W::Sine, 0.002f, 0.05f}};
    } else if (name == "Merge") {
        n = {N{0, 0.08f, Midi(76), 0, 0.35f, W::Sine, 0.002f, 0.05f},
             N{0.0f, 0.08f, Midi(83), 0, 0.15f, W::Triangle, 0.002f, 0.05f}};
    } else if (name == "Coins") {
        n = Arpeggio({84, 88, 91, 96}, 0.06f, 0.12f, 0.3f, W::Square);
    } else if (name == "Unlock") {
        n = Arpeggio({67, 71, 74, 79}, 0.07f, 0.18f, 0.35f, W::Triangle);
    } else if (name == "Swap") {
        n = {N{0, 0.18f, 300, 700, 0.3f, W::Sine, 0.01f, 0.08f},
             N{0.09f, 0.18f, 700, 300, 0.25f, W::Sine, 0.01f, 0.08f}};
    } else if (name == "Hammer") {
        // A square wave falling from 180 to 60 Hz under a noise burst, whose frequency stays 0
        // because noise doesn't use it.
        n = {N{0, 0.12f, 180, 60, 0.6f, W::Square, 0.001f, 0.08f},
             N{0, 0.1f, 0, 0, 0.3f, W::Noise, 0.001f, 0.08f}};
    } else if (name == "Win") {
        n = Arpeggio({72, 76, 79, 84, 88}, 0.11f, 0.35f, 0.35f, W::Triangle);
    } else if (name == "Fail") {
        n = Arpeggio({67, 63, 60, 55}, 0.16f, 0.4f, 0.3f, W::Saw);
    } else if (name == "Reward") {
        n = Arpeggio({79, 83, 86, 91, 95}, 0.05f, 0.2f, 0.3f, W::Sine);
    } else if (name == "Whoosh") {
        n = {N{0, 0.25f, 0, 0, 0.25f, W::Noise, 0.08f, 0.15f}};
    } else if (name == "MenuMusic") {
        n = MusicLoop({72, 0, 76, 79, 77, 0, 74, 0, 72, 0, 76, 79, 81, 79, 77, 76}, {48, 53, 55, 48}, 0.3f);
    } else if (name == "GameMusic") {
        n = MusicLoop({67, 71, 74, 71, 69, 72, 76, 72, 67, 71, 74, 79, 77, 74, 72, 71}, {43, 45, 48, 43},
                      0.28f);
    } else {
        return nullptr;
    }
    return Render(name, n);
}

}  // namespace engine
