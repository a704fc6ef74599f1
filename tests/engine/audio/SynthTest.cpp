/*
 * Renders short clips from note lists and checks their length, loudness and repeatability, then
 * uses such clips to test the clock of the silent audio device. The last test compares a loop
 * built in small steps with the same loop rendered in one call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"

using engine::Synth;

TEST(Synth, ClipLastsUntilTheLastNoteEnds) {
    // The note that ends last sets the length, whatever its place in the list: 0.1 + 0.2 = 0.3 s,
    // which is 300 samples at 1000 per second.
    auto clip = Synth::Render("t", {Synth::Note{0.1f, 0.2f, 440}, Synth::Note{0.0f, 0.05f, 880}}, 1000);
    EXPECT_EQ(clip->sampleCount(), 300u);
    EXPECT_FLOAT_EQ(clip->length(), 0.3f);
    // Silence before the first note starts, sound inside it.
    int peak = 0;
    for (size_t i = 100; i < 300; ++i) peak = std::max(peak, std::abs(static_cast<int>(clip->samples()[i])));
    EXPECT_GT(peak, 1000);
}

TEST(Synth, LoudOverlapsAreSoftClippedNotWrapped) {
    std::vector<Synth::Note> notes(8, Synth::Note{0, 0.05f, 100, 0, 1.0f, Synth::Wave::Square, 0, 0});
    auto clip = Synth::Render("loud", notes, 8000);
    for (int16_t s : clip->samples()) EXPECT_LE(std::abs(static_cast<int>(s)), 32000);
    // A 100 Hz wave at 8000 samples per second has a period of 80, so sample 10 lies in the first
    // half; a wrapped sum could come out negative here.
    EXPECT_GT(clip->samples()[10], 30000);  // square high half stays positive
}

TEST(Synth, EveryPresetRendersAndIsDeterministic) {
    for (const auto& name : Synth::PresetNames()) {
        auto a = Synth::Preset(name);
        auto b = Synth::Preset(name);
        ASSERT_TRUE(a) << name;
        EXPECT_GT(a->length(), 0.02f) << name;
        EXPECT_EQ(a->samples(), b->samples()) << name;
    }
    EXPECT_EQ(Synth::Preset("NoSuchSound"), nullptr);
}

TEST(NullAudioDevice, OneShotEndsAfterItsLengthAndLoopsDoNot) {
    engine::NullAudioDevice dev;
    auto clip = Synth::Render("c", {Synth::Note{0, 0.5f, 440}}, 1000);
    unsigned once = dev.CreateSource(), loop = dev.CreateSource();
    dev.Play(once, *clip, false);
    dev.Play(loop, *clip, true);
    // The 0.5 s clip has 0.1 s left after this. The paused second does not count, and the later
    // 0.2 s brings the total to 0.6 s.
    dev.Advance(0.4f);
    EXPECT_TRUE(dev.IsPlaying(once));
    dev.SetPaused(true);
    dev.Advance(1.0f);  // a paused device does not run its clock
    EXPECT_TRUE(dev.IsPlaying(once));
    dev.SetPaused(false);
    dev.Advance(0.2f);
    EXPECT_FALSE(dev.IsPlaying(once));
    EXPECT_TRUE(dev.IsPlaying(loop));
    dev.Stop(loop);
    EXPECT_FALSE(dev.IsPlaying(loop));
    // Counts the two Play calls, whether or not their sounds have ended since.
    EXPECT_EQ(dev.playCount(), 2);
}

// A loop rendered a little at a time is announced at once with its final length and, once the
// last step ran, holds exactly the samples of the one-call render (noise included).
TEST(Synth, LoopRenderedInStepsIsTheSameLoop) {
    std::vector<Synth::Note> notes;
    for (int i = 0; i < 40; ++i)
        notes.push_back({i * 0.05f, 0.3f, 200.0f + 20 * i, 0, 0.3f,
                         i % 3 ? Synth::Wave::Noise : Synth::Wave::Saw, 0.01f, 0.1f});
    notes.push_back({1.8f, 0.6f, 330, 0, 0.4f, Synth::Wave::Triangle, 0.01f, 0.2f});  // rings past the end
    const engine::AudioClipPtr whole = Synth::RenderLoop("Loop", notes, 2.0f, 0.7f);
    Synth::LoopJob job("Loop", notes, 2.0f, 0.7f);
    ASSERT_TRUE(job.clip());
    // The clip is handed out before its samples exist: sampleCount() and length() already give the
    // final size while samples() is empty, so a reader of samples must check ready() first.
    EXPECT_FALSE(job.clip()->ready());
    EXPECT_TRUE(job.clip()->samples().empty());
    EXPECT_EQ(job.clip()->sampleCount(), whole->sampleCount());
    EXPECT_FLOAT_EQ(job.clip()->length(), 2.0f);
    int steps = 0;
    while (!job.Step(1000)) ++steps;
    EXPECT_GT(steps, 5) << "a small budget takes several steps";
    EXPECT_TRUE(job.clip()->ready());
    EXPECT_EQ(job.clip()->samples(), whole->samples());
    EXPECT_TRUE(job.Step(1000)) << "a finished job stays finished";

    Synth::LoopJob empty("Empty", {}, 0.0f);
    EXPECT_TRUE(empty.Step(1));
    EXPECT_TRUE(empty.clip()->ready());
    EXPECT_EQ(empty.clip()->sampleCount(), 0u);
}
