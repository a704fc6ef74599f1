/*
 * Checks AudioSource playback against a silent device that keeps time without real output. The
 * fixture installs the device before a test creates its engine and sources; the sources start
 * voices on it, and Engine::Step moves its clock.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto d = std::make_unique<NullAudioDevice>();
        // Install takes ownership, so this plain pointer is kept for reading counters and is valid
        // only until TearDown.
        dev = d.get();
        AudioDevice::Install(std::move(d));
    }
    // Each test's Engine is a local of the test body, so it is gone before the device is removed
    // here.
    void TearDown() override { AudioDevice::Install(nullptr); }
    NullAudioDevice* dev = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheDeviceClock) {
    Engine e;
    auto* src = e.CreateGameObject("sfx")->AddComponent<AudioSource>();
    auto clip = Synth::Render("beep", {Synth::Note{0, 0.3f, 440}}, 1000);
    src->PlayOneShot(clip);
    src->PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(dev->playCount(), 2);
    // Unscaled time drives sound: a frozen game clock does not hold a clip.
    e.clock().SetTimeScale(0.00001f);
    // 0.4 s of unscaled time outlasts the 0.3 s clip, while game time barely moves.
    for (int i = 0; i < 4; ++i) e.Step(0.1f);
    EXPECT_FALSE(src->isPlaying());
    src->PlayOneShot(clip);  // reuses a finished voice
    // The count is of plays started, so it keeps rising after earlier shots have ended.
    EXPECT_EQ(dev->playCount(), 3);
}

TEST_F(AudioSourceTest, LoopingMusicStopsWithTheObjectAndMuteSilences) {
    Engine e;
    GameObject* g = e.CreateGameObject("music");
    auto* src = g->AddComponent<AudioSource>();
    src->clip = Synth::Render("loop", {Synth::Note{0, 0.2f, 220}}, 1000);
    src->loop = true;
    src->Play();
    // One second is five times the clip's 0.2 s, so a source that did not loop would have stopped.
    for (int i = 0; i < 10; ++i) e.Step(0.1f);
    EXPECT_TRUE(src->isPlaying());
    g->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    g->SetActive(true);
    src->Play();
    src->mute = true;
    // No Step follows the change of mute, so the volume is applied by hand. Muting silences the
    // voice but does not end it.
    src->ApplyVolume();
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioSourceTest, CopiesDoNotShareVoices) {
    Engine e;
    GameObject* g = e.CreateGameObject("a");
    auto* src = g->AddComponent<AudioSource>();
    src->clip = Synth::Render("c", {Synth::Note{0, 1.0f, 220}}, 1000);
    src->Play();
    GameObject* copy = e.Instantiate(*g);
    auto* other = copy->GetComponent<AudioSource>();
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isPlaying());
    other->Play();
    // No time passes in this test, so only a voice shared with the copy could make the copy stop
    // here.
    src->Stop();
    EXPECT_TRUE(other->isPlaying());
    EXPECT_EQ(other->clip, src->clip);
}

}  // namespace
}  // namespace engine
