#include "content/GameAudio.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "game/sounds/AudioClipsSource.h"
#include "game/sounds/SoundManager.h"

namespace content {

namespace {

using engine::Synth;
using N = Synth::Note;
using W = Synth::Wave;

// A melody note: start and length in beats, MIDI pitch.
struct Tone {
    float beat;
    float beats;
    int midi;
};

struct Song {
    float bpm;
    int bars;  // of four beats
    std::vector<Tone> melody;
    std::vector<std::vector<int>> chords;  // one triad per half bar
    std::vector<int> bass;                 // one root per half bar
};

// Arranges a song into notes: a soft two-voice lead, a sustained pad, a plucked arpeggio, a
// bouncing bass and light drums (kick on 1 and 3, a closed hat on the off-beats).
std::vector<N> Arrange(const Song& s) {
    const float beat = 60.0f / s.bpm;
    std::vector<N> n;
    for (const Tone& t : s.melody) {
        const float start = t.beat * beat, dur = t.beats * beat * 0.95f;
        const float f = Synth::Midi(t.midi);
        n.push_back(N{start, dur, f, 0, 0.20f, W::Triangle, 0.012f, std::min(0.25f, dur * 0.6f)});
        // A quiet octave above gives the lead a bell-like edge.
        n.push_back(N{start, dur * 0.7f, f * 2, 0, 0.035f, W::Sine, 0.004f, dur * 0.5f});
    }
    const int halves = s.bars * 2;
    for (int h = 0; h < halves; ++h) {
        const float start = h * 2 * beat;
        const auto& chord = s.chords[static_cast<size_t>(h) % s.chords.size()];
        for (int m : chord)
            n.push_back(N{start, 2 * beat, Synth::Midi(m), 0, 0.045f, W::Triangle, 0.15f, 0.4f});
        // Arpeggio in eighths: root, fifth, third, fifth.
        const int order[4] = {0, 2, 1, 2};
        for (int e = 0; e < 4; ++e)
            n.push_back(N{start + e * beat * 0.5f, beat * 0.45f, Synth::Midi(chord[order[e]] + 12), 0, 0.05f,
                          W::Sine, 0.003f, beat * 0.35f});
        const int root = s.bass[static_cast<size_t>(h) % s.bass.size()];
        n.push_back(N{start, beat * 0.9f, Synth::Midi(root), 0, 0.22f, W::Sine, 0.008f, beat * 0.4f});
        n.push_back(N{start + beat * 1.5f, beat * 0.45f, Synth::Midi(root + 12), 0, 0.12f, W::Sine, 0.008f,
                      beat * 0.3f});
    }
    for (int b = 0; b < s.bars * 4; ++b) {
        const float start = b * beat;
        if (b % 2 == 0) n.push_back(N{start, 0.16f, 140, 45, 0.30f, W::Sine, 0.002f, 0.12f});
        n.push_back(N{start + beat * 0.5f, 0.04f, 0, 0, 0.035f, W::Noise, 0.001f, 0.035f});
    }
    return n;
}

std::unique_ptr<Synth::LoopJob> MusicJob(const std::string& name, const Song& s) {
    const float length = s.bars * 4 * 60.0f / s.bpm;
    return std::make_unique<Synth::LoopJob>(name, Arrange(s), length, 0.7f);
}

engine::AudioClipPtr Music(const std::string& name, const Song& s) {
    auto job = MusicJob(name, s);
    job->Step(SIZE_MAX);
    return job->clip();
}

// C major, 100 bpm: C Am F G | C Am F-G C. A calm, singable line for the menu.
Song MenuSong() {
    Song s;
    s.bpm = 100;
    s.bars = 8;
    s.melody = {{0, 1, 76},       {1, .5f, 74}, {1.5f, .5f, 72}, {2, 1, 76},   {3, 1, 79},      {4, 1.5f, 81},
                {5.5f, .5f, 79},  {6, 2, 76},   {8, 1, 77},      {9, .5f, 76}, {9.5f, .5f, 74}, {10, 1, 72},
                {11, 1, 69},      {12, 1, 71},  {13, 1, 74},     {14, 2, 79},  {16, 1, 76},     {17, .5f, 74},
                {17.5f, .5f, 72}, {18, 1, 76},  {19, 1, 79},     {20, 1, 81},  {21, 1, 84},     {22, .5f, 83},
                {22.5f, .5f, 81}, {23, 1, 76},  {24, 1, 77},     {25, 1, 81},  {26, 1, 79},     {27, 1, 74},
                {28, 3, 72}};
    const std::vector<int> C{60, 64, 67}, Am{57, 60, 64}, F{53, 57, 60}, G{55, 59, 62};
    s.chords = {C, C, Am, Am, F, F, G, G, C, C, Am, Am, F, G, C, C};
    s.bass = {36, 36, 45, 45, 41, 41, 43, 43, 36, 36, 45, 45, 41, 43, 36, 36};
    return s;
}

// G major, 112 bpm: G Em C D | G Em C-D G. Brighter and busier for play.
Song GameSong() {
    Song s;
    s.bpm = 112;
    s.bars = 8;
    s.melody = {{0, .5f, 74},     {.5f, .5f, 79},   {1, 1, 83},       {2, .5f, 81},    {2.5f, .5f, 79},
                {3, 1, 74},       {4, .5f, 76},     {4.5f, .5f, 79},  {5, 1, 83},      {6, .5f, 81},
                {6.5f, .5f, 79},  {7, 1, 76},       {8, .5f, 76},     {8.5f, .5f, 79}, {9, 1, 84},
                {10, .5f, 83},    {10.5f, .5f, 81}, {11, 1, 79},      {12, 1, 78},     {13, 1, 81},
                {14, .5f, 81},    {14.5f, .5f, 83}, {15, 1, 81},      {16, .5f, 74},   {16.5f, .5f, 79},
                {17, 1, 83},      {18, .5f, 81},    {18.5f, .5f, 79}, {19, 1, 74},     {20, .5f, 76},
                {20.5f, .5f, 79}, {21, .5f, 83},    {21.5f, .5f, 86}, {22, 1, 83},     {23, 1, 79},
                {24, .5f, 76},    {24.5f, .5f, 79}, {25, 1, 84},      {26, .5f, 83},   {26.5f, .5f, 81},
                {27, 1, 78},      {28, 2.5f, 79}};
    const std::vector<int> G{55, 59, 62}, Em{52, 55, 59}, C{52, 55, 60}, D{50, 54, 57};
    s.chords = {G, G, Em, Em, C, C, D, D, G, G, Em, Em, C, D, G, G};
    s.bass = {43, 43, 40, 40, 48, 48, 50, 50, 43, 43, 40, 40, 48, 50, 43, 43};
    return s;
}

engine::AudioClipPtr Make(const std::string& name) {
    if (name == "MainMenuMusic") return Music(name, MenuSong());
    if (name == "GamePlayMusic") return Music(name, GameSong());
    std::vector<N> n;
    if (name == "ButtonClick") {
        // A short wooden tick.
        n = {N{0, 0.045f, 1400, 900, 0.35f, W::Triangle, 0.001f, 0.035f},
             N{0, 0.02f, 3200, 0, 0.06f, W::Sine, 0.001f, 0.015f}};
    } else if (name == "Coin") {
        // Two bright notes, B5 then E6, the second ringing.
        n = {N{0, 0.08f, Synth::Midi(83), 0, 0.22f, W::Square, 0.002f, 0.02f},
             N{0.075f, 0.32f, Synth::Midi(88), 0, 0.22f, W::Square, 0.002f, 0.25f},
             N{0.075f, 0.32f, Synth::Midi(100), 0, 0.06f, W::Sine, 0.002f, 0.25f}};
    } else if (name == "PowerUp") {
        // A rising arpeggio over an upward sweep.
        const int steps[5] = {72, 76, 79, 84, 88};
        for (int i = 0; i < 5; ++i)
            n.push_back(N{i * 0.055f, 0.16f, Synth::Midi(steps[i]), 0, 0.2f, W::Triangle, 0.003f, 0.1f});
        n.push_back(N{0, 0.35f, 300, 1200, 0.08f, W::Sine, 0.02f, 0.12f});
    } else if (name == "Match") {
        // A soft pop with a chime on top.
        n = {N{0, 0.09f, 420, 880, 0.4f, W::Sine, 0.002f, 0.06f},
             N{0.01f, 0.22f, Synth::Midi(88), 0, 0.09f, W::Sine, 0.002f, 0.18f}};
    } else if (name == "Unlock") {
        // G major arpeggio with a shimmer, the cell opening.
        const int steps[4] = {67, 71, 74, 79};
        for (int i = 0; i < 4; ++i)
            n.push_back(N{i * 0.07f, 0.28f, Synth::Midi(steps[i]), 0, 0.22f, W::Triangle, 0.003f, 0.2f});
        n.push_back(N{0.21f, 0.4f, Synth::Midi(91), 0, 0.05f, W::Sine, 0.01f, 0.3f});
    } else if (name == "Swap") {
        // Two crossing sweeps: one stack up, the other down.
        n = {N{0, 0.18f, 300, 700, 0.28f, W::Sine, 0.01f, 0.08f},
             N{0.09f, 0.18f, 700, 300, 0.24f, W::Sine, 0.01f, 0.08f},
             N{0, 0.27f, 0, 0, 0.03f, W::Noise, 0.06f, 0.15f}};
    } else {
        return nullptr;
    }
    return Synth::Render(name, n);
}

std::unique_ptr<Synth::LoopJob> MusicJobFor(const std::string& name) {
    if (name == "MainMenuMusic") return MusicJob(name, MenuSong());
    if (name == "GamePlayMusic") return MusicJob(name, GameSong());
    return nullptr;
}

struct Made {
    std::mutex lock;
    std::map<std::string, engine::AudioClipPtr> clips;
    bool inFrames = false;
    std::vector<std::unique_ptr<Synth::LoopJob>> pending;  // in the order they were asked for
};

Made& Shared() {
    static Made made;
    return made;
}

}  // namespace

void RenderMusicInFrames(bool on) {
    Made& m = Shared();
    std::lock_guard<std::mutex> guard(m.lock);
    m.inFrames = on;
}

bool RenderPendingMusic(double budgetMs, std::vector<std::string>* finished) {
    Made& m = Shared();
    std::lock_guard<std::mutex> guard(m.lock);
    const auto start = std::chrono::steady_clock::now();
    // Steps of about 20 ms of sound keep each check of the clock cheap and the overrun small.
    constexpr std::size_t kStepSamples = Synth::kSampleRate / 50;
    while (!m.pending.empty()) {
        if (m.pending.front()->Step(kStepSamples)) {
            if (finished) finished->push_back(m.pending.front()->clip()->name());
            m.pending.erase(m.pending.begin());
        }
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >=
            budgetMs)
            break;
    }
    return m.pending.empty();
}

std::vector<std::string> GameClipNames() {
    return {"MainMenuMusic", "GamePlayMusic", "ButtonClick", "Coin", "PowerUp", "Match", "Unlock", "Swap"};
}

engine::AudioClipPtr RenderGameClip(const std::string& name) {
    return Make(name);
}

engine::AudioClipPtr GameClip(const std::string& name) {
    Made& m = Shared();
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.clips.find(name);
    if (it != m.clips.end()) return it->second;
    engine::AudioClipPtr clip;
    if (auto job = m.inFrames ? MusicJobFor(name) : nullptr) {
        clip = job->clip();
        m.pending.push_back(std::move(job));
    } else {
        clip = Make(name);
    }
    if (clip) m.clips[name] = clip;
    return clip;
}

void FillAudioClips(AudioClipsSource& c) {
    c.MainMenuClip = GameClip("MainMenuMusic");
    c.GamePlayClip = GameClip("GamePlayMusic");
    c.GenericButtonClick = GameClip("ButtonClick");
    c.AddingCurrencyCoin = GameClip("Coin");
    c.AddingPowerUp = GameClip("PowerUp");
    c.MatchStackSound = GameClip("Match");
    c.UnlockGridSound = GameClip("Unlock");
    c.SwapSound = GameClip("Swap");
}

void EnsureGameAudio(engine::Engine& e) {
    if (!AudioClipsSource::Instance) {
        engine::GameObject* holder = e.CreateGameObject("AudioClips");
        auto* clips = holder->AddComponent<AudioClipsSource>();
        FillAudioClips(*clips);
        // Placed on a kept object: every scene reads the same catalogue.
        e.DontDestroyOnLoad(holder);
        if (!AudioClipsSource::Instance) AudioClipsSource::Instance = clips;
    }
    SoundManager::instance();
}

}  // namespace content
