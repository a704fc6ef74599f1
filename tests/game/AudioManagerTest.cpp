/*
 * Checks AudioManager: a second one gives way to the first, and the static music and sound flags
 * decide whether a source plays. The flags outlive the engine, so they are set to on before and
 * after each test. The toggles also swap the sprite on the button they are given, which is how the
 * tests see the picture change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/sounds/AudioManager.h"

namespace {

class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioManager::IsSoundOn = AudioManager::IsMusicOn = true;
        m = engine.CreateGameObject("Audio")->AddComponent<AudioManager>();
        // Sprites are compared by pointer, so each of the four is an object of its own.
        m->SoundBtnEnabledImage = std::make_shared<engine::Sprite>();
        m->SoundBtnDisabledImage = std::make_shared<engine::Sprite>();
        m->MusicBtnEnabledImage = std::make_shared<engine::Sprite>();
        m->MusicBtnDisabledImage = std::make_shared<engine::Sprite>();
        engine::GameObject* b = engine.CreateGameObject("Button");
        image = b->AddComponent<engine::Image>();
        button = b->AddComponent<engine::Button>();
        button->targetGraphic = image;
    }
    void TearDown() override { AudioManager::IsSoundOn = AudioManager::IsMusicOn = true; }

    engine::Engine engine;
    AudioManager* m = nullptr;
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    // The clip's name is what PlaySingleBg gives the source's object.
    engine::AudioClipPtr tune = engine::Synth::Render("Tune", {{0, 2.0f, 440}});
};

TEST_F(AudioManagerTest, OneInstanceKeptAcrossScenes) {
    EXPECT_EQ(AudioManager::Instance.get(), m);
    engine.CreateGameObject("Audio2")->AddComponent<AudioManager>();
    // After one step the newcomer is gone and Instance still points to the first manager.
    engine.Step(0.016f);
    EXPECT_EQ(engine.FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(AudioManager::Instance.get(), m);
}

TEST_F(AudioManagerTest, MusicOffOnlyConfiguresAndTheToggleStartsIt) {
    // Music is off before the tune is asked for, so the source must be created and set up without
    // playing. The next toggle starts that same source with no second call to PlaySingleBg.
    m->MusicToggling(button);
    EXPECT_FALSE(AudioManager::IsMusicOn);
    EXPECT_EQ(image->sprite, m->MusicBtnDisabledImage);
    m->PlaySingleBg(tune, 0.4f, false);
    engine::AudioSource* s = m->SoundSource.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(&s->gameObject().transform().parent()->gameObject(), &m->gameObject())
        << "a child of the manager";
    EXPECT_EQ(s->gameObject().name(), "Tune");
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->volume, 0.4f);
    EXPECT_FALSE(s->isPlayingClip());
    m->MusicToggling(button);
    EXPECT_TRUE(s->isPlayingClip());
    EXPECT_EQ(image->sprite, m->MusicBtnEnabledImage);
    m->MusicToggling(button);
    EXPECT_FALSE(s->isPlayingClip()) << "music off pauses the tune";
}

TEST_F(AudioManagerTest, SoundToggleGatesEffectsAndFlipsThePicture) {
    m->SoundToggling(button);
    EXPECT_FALSE(AudioManager::IsSoundOn);
    EXPECT_EQ(image->sprite, m->SoundBtnDisabledImage);
    // With sound off the source is still made, but it stays silent.
    m->PlaySingleSfx(tune, 1);
    ASSERT_NE(m->SfxSource.get(), nullptr);
    EXPECT_FALSE(m->SfxSource->isPlayingClip());
    m->SoundToggling(button);
    EXPECT_EQ(image->sprite, m->SoundBtnEnabledImage);
    m->PlaySingleSfx(tune, 1);
    EXPECT_TRUE(m->SfxSource->isPlayingClip());
    EXPECT_FALSE(m->SfxSource->loop);
    m->StopSFx();
    EXPECT_FALSE(m->SfxSource->isPlayingClip());
}

}  // namespace
