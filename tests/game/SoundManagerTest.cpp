/*
 * Exercises SoundManager through a real engine, with an audio device that notes each voice started
 * and preferences held in a store owned by the fixture. The first groups of tests follow the
 * manager's lifetime: created on first access, kept across scene loads, refused once it has been
 * destroyed until a new engine exists. The rest set volumes and switches or ask for sounds, then
 * compare the manager's own state with its two sources and with what reached the device. Stored
 * settings are put in place before the first access, because the manager reads them when it is
 * created. The last test covers how AudioClipsSource fills its shared Instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/sounds/AudioClipsSource.h"
#include "game/sounds/SoundManager.h"

namespace {

// Remembers which device voices were started, so overlapping one-shots can be seen.
class RecordingDevice : public engine::NullAudioDevice {
  public:
    void Play(unsigned source, engine::AudioClip& clip, bool loop) override {
        started.push_back(source);
        // Still forwarded to the base device, so queries such as IsPlaying keep working for the
        // recorded voices.
        engine::NullAudioDevice::Play(source, clip, loop);
    }
    std::vector<unsigned> started;
};

// Gives each test its own store, device and engine. The store is a member declared before the
// engine, so it is also destroyed after it.
class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(&store);
        auto d = std::make_unique<RecordingDevice>();
        // The raw pointer has to be taken before the move: Install receives the unique_ptr and d
        // is empty afterwards.
        device = d.get();
        engine::AudioDevice::Install(std::move(d));
        engine = std::make_unique<engine::Engine>();
        // Scene A adds nothing and scene B adds exactly one object, which makes object counts
        // across a scene change predictable.
        engine->scenes().RegisterScene("A", [](engine::Engine&) {});
        engine->scenes().RegisterScene("B", [](engine::Engine& e) { e.CreateGameObject("SceneB"); });
        engine->scenes().LoadSceneNow("A");
    }
    void TearDown() override {
        // The engine goes first because taking it down runs OnDestroy hooks, and those may still
        // play sounds or read preferences. The device and the store stay installed until that is
        // over.
        engine.reset();
        engine::AudioDevice::Install(nullptr);
        engine::PlayerPrefs::Use(nullptr);
    }
    // Compares whole lines, so expected texts must match to the last character, trailing spaces
    // included.
    static bool Logged(const std::string& text) {
        auto lines = engine::Log::Lines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    static int CountWithPrefix(const std::string& prefix) {
        int n = 0;
        // rfind with position 0 can only match at the start of the line; each match adds the
        // comparison's true as 1.
        for (const auto& l : engine::Log::Lines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    engine::PreferenceStore store;
    // Not owned: valid only while the device installed in SetUp is, that is until TearDown
    // replaces it.
    RecordingDevice* device = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::AudioClipPtr tune = engine::Synth::Render("Tune", {{0, 2.0f, 440}});
    engine::AudioClipPtr blip = engine::Synth::Render("Blip", {{0, 0.2f, 880}});
};

TEST_F(SoundManagerTest, FirstAccessCreatesOneKeptObjectAndLaterAccessReusesIt) {
    SoundManager* first = SoundManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "(singleton) SoundManager");
    EXPECT_EQ(CountWithPrefix("[Singleton] An instance of SoundManager is needed in the scene, so '"), 1);
    // Counted after the first access, so the manager's own object is already part of the baseline.
    const auto objects = engine->objectCount();

    engine->scenes().LoadSceneNow("B");
    SoundManager* again = SoundManager::instance();
    EXPECT_EQ(again, first);
    EXPECT_EQ(engine->FindObjectsOfType<SoundManager>().size(), 1u);
    // Scene B added one object; the manager added none.
    EXPECT_EQ(engine->objectCount(), objects + 1);
    // Both sources live on the manager's object: effects first, then music.
    auto sources = first->gameObject().GetComponents<engine::AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], first->effectsSource());
    EXPECT_EQ(sources[1], first->musicSource());
}

TEST_F(SoundManagerTest, SceneInstanceIsUsedAndDuplicatesReported) {
    engine->CreateGameObject("Sounds")->AddComponent<SoundManager>();
    SoundManager* m = SoundManager::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "Sounds");
    EXPECT_TRUE(Logged("[Singleton] Using instance already created: Sounds"));
}

TEST_F(SoundManagerTest, TwoInScenesReportsTheErrorAndKeepsTheFirst) {
    auto* a = engine->CreateGameObject("One")->AddComponent<SoundManager>();
    engine->CreateGameObject("Two")->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::instance(), a);
    EXPECT_TRUE(
        Logged("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
               "Reopening the scene might fix it."));
}

TEST_F(SoundManagerTest, AccessAfterDestructionWarnsAndReturnsNullUntilTheNextRun) {
    SoundManager* m = SoundManager::instance();
    // Destroys the whole object rather than the component, while the engine itself keeps running.
    engine->DestroyImmediate(&m->gameObject());
    EXPECT_EQ(SoundManager::instance(), nullptr);
    EXPECT_TRUE(
        Logged("[Singleton] Instance 'SoundManager' already destroyed on application quit. Won't create "
               "again - returning null."));
    // A new engine is a new run.
    engine.reset();
    // The old engine was reset on its own line first. Assigning directly would construct the new
    // engine while the old one was still alive.
    engine = std::make_unique<engine::Engine>();
    EXPECT_NE(SoundManager::instance(), nullptr);
}

// A component that plays a sound as it goes, as screens do when the game closes.
class SoundOnDestroy : public engine::ComponentT<SoundOnDestroy> {
  public:
    engine::AudioClipPtr clip;
    // Static because the component is gone by the time the test looks. The counts carry over
    // between engines, so the test sets them to zero at its start.
    static inline int asked = 0, got = 0;
    void OnDestroy() override {
        ++asked;
        if (SoundManager* m = SoundManager::instance()) {
            ++got;
            m->PlayEffect(clip);
        }
    }
    ENGINE_FIELDS(clip)
};

TEST_F(SoundManagerTest, ClosingTheGameNeverCreatesAManager) {
    SoundOnDestroy::asked = SoundOnDestroy::got = 0;
    engine->CreateGameObject("Screen")->AddComponent<SoundOnDestroy>()->clip = blip;
    engine.reset();  // no manager existed: none may be made while the scene is taken down
    // Shows that the hook really ran; without this, a got of 0 would prove nothing.
    EXPECT_EQ(SoundOnDestroy::asked, 1);
    EXPECT_EQ(SoundOnDestroy::got, 0);

    engine = std::make_unique<engine::Engine>();
    SoundManager::instance();
    engine->CreateGameObject("Screen")->AddComponent<SoundOnDestroy>()->clip = blip;
    engine.reset();  // the screen goes after the manager was made: fine either way, no crash
    EXPECT_EQ(SoundOnDestroy::asked, 2);
}

TEST_F(SoundManagerTest, VolumesStoreTheClampedBelowValueAndGiveTheSourceAtMostOne) {
    // The two limits apply in different places. Setting -0.5 stores 0 and gives the source 0,
    // while 1.7 is stored as 1.7 and only the source is held to 1.
    struct Case {
        float set, stored, source;
    } cases[] = {
        {-0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.4f, 0.4f, 0.4f}, {1.0f, 1.0f, 1.0f}, {1.7f, 1.7f, 1.0f}};
    SoundManager* m = SoundManager::instance();
    for (const Case& c : cases) {
        m->SetMusicVolume(c.set);
        m->SetEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(m->MusicVolume(), c.stored) << c.set;
        EXPECT_FLOAT_EQ(m->EffectsVolume(), c.stored) << c.set;
        EXPECT_FLOAT_EQ(m->musicSource()->volume, c.source) << c.set;
        EXPECT_FLOAT_EQ(m->effectsSource()->volume, c.source) << c.set;
        // Volumes never touch the switches.
        EXPECT_TRUE(m->MusicEnabled());
        EXPECT_TRUE(m->EffectsEnabled());
    }
    // Zero silences an already playing tune without stopping it.
    m->SetMusicVolume(1);
    m->PlayBackgroundMusic(tune);
    m->SetMusicVolume(0);
    EXPECT_TRUE(m->musicSource()->isPlayingClip());
    // The tune was the last thing started, so the back of the list is the music voice.
    EXPECT_FLOAT_EQ(device->volume(device->started.back()), 0.0f);
}

TEST_F(SoundManagerTest, MusicLoopsAndStopObeysTheMusicSwitch) {
    SoundManager* m = SoundManager::instance();
    m->PlayBackgroundMusic(tune);
    EXPECT_TRUE(m->musicSource()->loop);
    EXPECT_TRUE(m->musicSource()->isPlayingClip());
    m->SetMusicEnabled(false);
    // A disabled source is silent: the switch itself stopped it, and nothing restarts it.
    EXPECT_FALSE(m->musicSource()->isPlayingClip());
    m->PlayBackgroundMusic(tune);
    EXPECT_FALSE(m->musicSource()->isPlayingClip()) << "music switch off: play is ignored";
    // The general switch enables both sources again but leaves the music switch off: music that
    // plays now (started on the source itself) is not stopped through the manager.
    m->SetEnableSounds(true);
    EXPECT_FALSE(m->MusicEnabled());
    m->musicSource()->Play();
    // Stops with a different clip from the one playing, so the check on the source's clip below
    // would also notice a swap.
    m->StopBackgroundMusic(blip);
    EXPECT_TRUE(m->musicSource()->isPlayingClip()) << "music switch off: stop is ignored";
    EXPECT_EQ(m->musicSource()->clip, tune);
    m->SetMusicEnabled(true);
    m->StopBackgroundMusic(tune);
    EXPECT_FALSE(m->musicSource()->isPlayingClip());
    // A missing clip does nothing, silently.
    m->PlayBackgroundMusic(nullptr);
    EXPECT_FALSE(m->musicSource()->isPlayingClip());
}

TEST_F(SoundManagerTest, EffectsOverlapAndObeyTheEffectsSwitch) {
    SoundManager* m = SoundManager::instance();
    m->PlayEffect(blip);
    m->PlayEffect(blip);
    ASSERT_EQ(device->started.size(), 2u);
    EXPECT_NE(device->started[0], device->started[1]);
    EXPECT_TRUE(device->IsPlaying(device->started[0]));
    EXPECT_TRUE(device->IsPlaying(device->started[1]));
    // One-shots are not the source's own clip.
    EXPECT_FALSE(m->IsEffectsPlaying());
    EXPECT_EQ(m->effectsSource()->clip, nullptr);
    // Plays are counted under the clip's name, and both one-shots used "Blip".
    EXPECT_EQ(m->effectPlays().at("Blip"), 2);

    m->SetEffectsEnabled(false);
    EXPECT_FALSE(m->effectsSource()->enabled());
    m->SetEnableSounds(true);  // sources on again, effects switch still off
    m->PlayEffect(blip);
    EXPECT_EQ(device->started.size(), 2u) << "effects switch off: one-shots are silent";
    // With true as second argument the clip loops on the source itself instead of as a one-shot.
    // That path ignores the effects switch, so the started count goes from 2 to 3 and
    // IsEffectsPlaying now reports true.
    m->PlayEffect(blip, true);
    EXPECT_EQ(device->started.size(), 3u);
    EXPECT_TRUE(m->effectsSource()->loop);
    EXPECT_TRUE(m->IsEffectsPlaying());
    m->StopEffect(nullptr);
    EXPECT_FALSE(m->IsEffectsPlaying());
}

TEST_F(SoundManagerTest, StoredFalseSilencesOnlyVocals) {
    engine::PlayerPrefs::SetString(SoundManager::kSettingsKey, " false ");
    SoundManager* m = SoundManager::instance();
    EXPECT_FALSE(m->EnableSounds());
    m->PlayVocal(blip);
    EXPECT_TRUE(device->started.empty());
    m->PlayEffect(blip);
    m->PlayBackgroundMusic(tune);
    // One voice for the effect and one for the music; the vocal before them added none.
    EXPECT_EQ(device->started.size(), 2u);
    EXPECT_TRUE(m->musicSource()->isPlayingClip());
}

TEST_F(SoundManagerTest, StoredSwitchParsing) {
    // Only the word false, in any of these spellings and with leading spaces, turns the switch
    // off. Unrecognised text such as "nope" or "0" leaves it on.
    struct Case {
        const char* stored;
        bool enabled;
    } cases[] = {{"True", true}, {"FALSE", false}, {"  False", false},
                 {"nope", true}, {"", true},       {"0", true}};
    for (const Case& c : cases) {
        // The setting is read at creation, so each case needs a new engine and with it a new
        // manager.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine::PlayerPrefs::SetString(SoundManager::kSettingsKey, c.stored);
        EXPECT_EQ(SoundManager::instance()->EnableSounds(), c.enabled) << "'" << c.stored << "'";
    }
}

TEST_F(SoundManagerTest, PersistSettingWritesTheSwitchAsText) {
    SoundManager* m = SoundManager::instance();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SoundManager::kSettingsKey)) << "creation reads, never writes";
    m->Pause();
    EXPECT_FALSE(m->effectsSource()->enabled());
    EXPECT_FALSE(m->musicSource()->enabled());
    m->PersistSetting();
    // Written with a capital letter; the reading side accepts other spellings too.
    EXPECT_EQ(engine::PlayerPrefs::GetString(SoundManager::kSettingsKey), "False");
    m->Resume();
    m->PersistSetting();
    EXPECT_EQ(engine::PlayerPrefs::GetString(SoundManager::kSettingsKey), "True");
}

TEST_F(SoundManagerTest, PlayNeedsADefaultClip) {
    SoundManager* m = SoundManager::instance();
    m->Play();
    EXPECT_TRUE(Logged("Default Audio Clip is required for SoundManager "));
    EXPECT_TRUE(device->started.empty());
    m->SetDefaultBGClip(tune);
    m->Play();
    EXPECT_TRUE(m->musicSource()->isPlayingClip());
    EXPECT_EQ(m->musicSource()->clip, tune);
}

TEST_F(SoundManagerTest, FirstCatalogueRegistersAndReplacesOnlyADestroyedOne) {
    auto* first = engine->CreateGameObject("Clips1")->AddComponent<AudioClipsSource>();
    auto* second = engine->CreateGameObject("Clips2")->AddComponent<AudioClipsSource>();
    EXPECT_EQ(AudioClipsSource::Instance.get(), first);
    engine->DestroyImmediate(&first->gameObject());
    // The second catalogue is still alive but does not move up: having found the place taken when
    // it was added, it stays unregistered. The place remains empty until the third one is added.
    EXPECT_EQ(AudioClipsSource::Instance.get(), nullptr);
    auto* third = engine->CreateGameObject("Clips3")->AddComponent<AudioClipsSource>();
    EXPECT_EQ(AudioClipsSource::Instance.get(), third);
    (void)second;
}

}  // namespace
