/*
 * Measures the game's generated sounds and checks the object that holds them. Rms, Peak and Tone
 * reduce 16-bit samples to levels between 0 and 1, and the tests use them to judge loudness, loop
 * points and melody. Clips come from GameClip, or from RenderGameClip where a fresh rendering is
 * wanted. The last test builds an engine with EnsureGameAudio and follows the catalogue through a
 * scene change and the engine's end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/GameAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/sounds/AudioClipsSource.h"
#include "game/sounds/SoundManager.h"

namespace {

// Magnitude of the lowest 16-bit sample. Dividing by it puts levels on a scale where 1.0 is full
// scale.
constexpr double kFull = 32768.0;

// Root mean square level of the samples from "from" up to but not including "to". An empty stretch
// gives 0 instead of dividing by zero.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) / kFull : 0;
}

// Largest absolute sample on the same scale. Widening to int first lets -32768 count as 32768,
// which 16 bits cannot hold.
double Peak(const std::vector<int16_t>& s) {
    int m = 0;
    for (int16_t v : s) m = std::max(m, std::abs(int(v)));
    return m / kFull;
}

// Strength of one frequency in a stretch of samples (Goertzel), normalised by its length.
double Tone(const std::vector<int16_t>& s, int rate, size_t from, size_t to, double freq) {
    const double w = 2 * M_PI * freq / rate, c = 2 * std::cos(w);
    double a = 0, b = 0;
    for (size_t i = from; i < to; ++i) {
        const double x = s[i] / kFull;
        // The recurrence acts as a resonator tuned to freq: a and b hold its last two outputs and
        // grow while the signal contains that frequency. The closing formula turns them into a
        // magnitude, and a steady sine of amplitude A comes out near A / 2.
        const double n = x + c * a - b;
        b = a;
        a = n;
    }
    return std::sqrt(a * a + b * b - c * a * b) / double(to - from);
}

// HEXPILE_WAV_DIR=folder writes every clip as a WAV file there, to listen to or plot.
void MaybeWriteWav(const engine::AudioClip& clip) {
    const char* dir = std::getenv("HEXPILE_WAV_DIR");
    // Without the variable nothing is written, so an ordinary test run leaves no files behind.
    if (!dir) return;
    std::ofstream out(std::string(dir) + "/" + clip.name() + ".wav", std::ios::binary);
    // Both helpers write a number's bytes as they lie in memory, which on a little-endian machine
    // is the order WAV uses.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // One channel of 16-bit samples, so two bytes for each sample.
    const uint32_t bytes = uint32_t(clip.sampleCount() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: the header is 44 bytes long, so 36
    // of them count, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM, and the next value is the channel count. The byte rate, block size
    // and bit depth below must agree with 16-bit mono.
    u16(1);
    u16(1);
    u32(uint32_t(clip.frequency()));
    u32(uint32_t(clip.frequency() * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(clip.samples().data()), bytes);
}

// Goes by the clip's name, so a new music clip needs "Music" in its name to be tested against the
// music limits rather than those for effects.
bool IsMusic(const std::string& name) {
    return name.find("Music") != std::string::npos;
}

TEST(GameAudioTest, EveryClipIsAudibleAndNeverClips) {
    for (const std::string& name : content::GameClipNames()) {
        engine::AudioClipPtr clip = content::GameClip(name);
        ASSERT_NE(clip, nullptr) << name;
        MaybeWriteWav(*clip);
        const auto& s = clip->samples();
        ASSERT_GT(s.size(), 0u) << name;
        const double rms = Rms(s, 0, s.size()), peak = Peak(s);
        EXPECT_GT(rms, 0.03) << name << " is too quiet";
        EXPECT_GT(peak, 0.15) << name;
        // Music has to stay about 3 dB below full scale, while effects may come close to it.
        EXPECT_LT(peak, IsMusic(name) ? 0.71 : 0.99) << name << " reaches full scale";
        if (IsMusic(name)) {
            EXPECT_GT(clip->length(), 10.0f) << name;
            EXPECT_LT(clip->length(), 30.0f) << name;
        } else {
            EXPECT_LT(clip->length(), 1.0f) << name << ": effects are short";
            // Starts and ends at rest: no click at either end.
            EXPECT_LT(std::abs(s.front()) / kFull, 0.02) << name;
            EXPECT_LT(std::abs(s.back()) / kFull, 0.02) << name;
        }
    }
    // An unknown name gives a null pointer rather than an error.
    EXPECT_EQ(content::GameClip("NoSuchClip"), nullptr);
}

TEST(GameAudioTest, ClipsAreTheSameOnEveryRender) {
    for (const std::string& name : content::GameClipNames()) {
        // Renders twice so that any randomness or state left over from the first rendering would
        // show. The second check ties the clip served by GameClip to the same samples.
        auto a = content::RenderGameClip(name), b = content::RenderGameClip(name);
        EXPECT_EQ(a->samples(), b->samples()) << name;
        EXPECT_EQ(a->samples(), content::GameClip(name)->samples()) << name;
    }
}

// The loop point must be inaudible: the jump from the last sample to the first is no bigger than
// the steps inside the music, and no bar of the loop is silent or much louder than the rest.
TEST(GameAudioTest, MusicLoopsSeamlesslyWithEvenLevels) {
    struct Case {
        const char* name;
        double bpm;
    } cases[] = {{"MainMenuMusic", 100}, {"GamePlayMusic", 112}};
    for (const Case& c : cases) {
        auto clip = content::GameClip(c.name);
        const auto& s = clip->samples();
        const int rate = clip->frequency();
        // Length of a bar of four beats in seconds. At 100 beats per minute it is 2.4, so the
        // eight bars last 19.2 seconds.
        const double bar = 4 * 60.0 / c.bpm;
        // Exactly eight bars long, so the beat carries on across the loop.
        EXPECT_NEAR(double(s.size()) / rate, 8 * bar, 1.0 / rate) << c.name;
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(int(s[i]) - int(s[i - 1])));
        std::sort(steps.begin(), steps.end());
        // The step that 99.9 percent of the steps do not exceed. Using it instead of the maximum
        // keeps a few extreme jumps from loosening the limit for the loop point.
        const int p999 = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(int(s.front()) - int(s.back())), p999) << c.name;
        // Rounded down to whole samples so that eight bars still fit. The few samples left at the
        // end are not measured.
        const size_t barLen = size_t(bar * rate);
        std::vector<double> bars;
        for (size_t b = 0; b + barLen <= s.size(); b += barLen) bars.push_back(Rms(s, b, b + barLen));
        ASSERT_EQ(bars.size(), 8u);
        const double lo = *std::min_element(bars.begin(), bars.end());
        const double hi = *std::max_element(bars.begin(), bars.end());
        EXPECT_GT(lo, 0.04) << c.name;
        EXPECT_LT(hi / lo, 2.0) << c.name;
    }
}

// A tune, not a drone: the first melody notes stand out at their own pitch against the
// semitone beside them.
TEST(GameAudioTest, MusicCarriesItsMelody) {
    struct Case {
        const char* name;
        double bpm;
        double beat;  // where a melody note sounds alone for a while
        int midi;
    } cases[] = {{"MainMenuMusic", 100, 0.1, 76},
                 {"MainMenuMusic", 100, 6.2, 76},
                 {"MainMenuMusic", 100, 4.2, 81},
                 {"GamePlayMusic", 112, 1.1, 83},
                 {"GamePlayMusic", 112, 9.1, 84}};
    for (const Case& c : cases) {
        auto clip = content::GameClip(c.name);
        const int rate = clip->frequency();
        // Turns the beat into a sample index: beat 6.2 at 100 per minute starts at 3.72 seconds.
        // The window then runs for a quarter of a second.
        const size_t from = size_t(c.beat * 60 / c.bpm * rate), to = from + size_t(0.25 * rate);
        const double f = engine::Synth::Midi(c.midi);
        const double at = Tone(clip->samples(), rate, from, to, f);
        // A semitone up is a factor of 2 to the power 1/12. The quarter-second window separates
        // tones about 4 Hz apart, and for note 76 the semitone is some 39 Hz away, so the note
        // itself hardly adds to this reading.
        const double beside = Tone(clip->samples(), rate, from, to, f * std::pow(2.0, 1.0 / 12));
        EXPECT_GT(at, 4 * beside) << c.name << " at beat " << c.beat;
    }
}

TEST(GameAudioTest, TheCatalogueIsMadeOnceAndKeptAcrossScenes) {
    // Declared outside the inner block so that the store outlives the engine that may use it.
    engine::PreferenceStore store;
    engine::PlayerPrefs::Use(&store);
    {
        engine::Engine e;
        e.scenes().RegisterScene("A", [](engine::Engine&) {});
        content::EnsureGameAudio(e);
        // The second call must find the existing objects and add nothing, which the two counts of
        // 1 below confirm.
        content::EnsureGameAudio(e);
        ASSERT_TRUE(AudioClipsSource::Instance);
        EXPECT_EQ(e.FindObjectsOfType<AudioClipsSource>().size(), 1u);
        EXPECT_EQ(e.FindObjectsOfType<SoundManager>().size(), 1u);
        const AudioClipsSource& c = *AudioClipsSource::Instance;
        for (const auto& clip : {c.MainMenuClip, c.GamePlayClip, c.GenericButtonClick, c.AddingCurrencyCoin,
                                 c.AddingPowerUp, c.MatchStackSound, c.UnlockGridSound, c.SwapSound})
            EXPECT_NE(clip, nullptr);
        EXPECT_EQ(c.MainMenuClip->name(), "MainMenuMusic");
        // Pairs each field name with the name of the clip it should hold. The two differ, so
        // ByName has to look up the field and not the clip.
        const std::pair<const char*, const char*> byField[] = {
            {"MainMenuClip", "MainMenuMusic"},     {"GamePlayClip", "GamePlayMusic"},
            {"GenericButtonClick", "ButtonClick"}, {"AddingCurrencyCoin", "Coin"},
            {"AddingPowerUp", "PowerUp"},          {"MatchStackSound", "Match"},
            {"UnlockGridSound", "Unlock"},         {"SwapSound", "Swap"}};
        for (const auto& [field, clip] : byField) {
            ASSERT_NE(c.ByName(field), nullptr) << field;
            EXPECT_EQ(c.ByName(field)->name(), clip);
        }
        EXPECT_EQ(c.ByName("NoSuchField"), nullptr);
        // Loading the empty scene would destroy ordinary scene objects. The catalogue and the
        // sound manager have to survive it, still one of each.
        e.scenes().LoadSceneNow("A");
        EXPECT_TRUE(AudioClipsSource::Instance) << "readable after a scene change";
        EXPECT_EQ(e.FindObjectsOfType<SoundManager>().size(), 1u);
    }
    // The engine was destroyed at the end of the block, and Instance must then test as false
    // instead of pointing at a dead object.
    EXPECT_FALSE(AudioClipsSource::Instance) << "gone with its run";
    engine::PlayerPrefs::Use(nullptr);
}

}  // namespace
