/*
 * Checks a sound player and the per-board table of event sounds that plays through it. Playing an
 * effect creates a source of its own, which stays until half a second after the clip's length, so
 * the tests count active sources to learn what was played. The table finds the player through
 * AudioManager::Instance(), which follows the most recently created one. Sound can be switched off
 * for the whole player or for a single table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "morvane/AudioManager.h"
#include "morvane/SoundsManagerForTemplate.h"

namespace {

using engine::GameObject;
using Morvane::AudioManager;
using Morvane::SoundsManagerForTemplate;

// Steps of 10 ms are short enough to land between the source end times, which lie 50 ms apart in
// the overlap test.
constexpr float kDt = 1.0f / 100.0f;

// A clip of `seconds` of silence.
engine::AudioClipPtr Clip(const char* name, float seconds) {
    // At 1000 samples per second, a clip of 0.2 s gets 200 samples, and its length follows from
    // that count.
    return std::make_shared<engine::AudioClip>(name, 1000,
                                               std::vector<int16_t>(static_cast<size_t>(seconds * 1000)));
}

// Members are built in the order they are declared, so the engine must stay first: the objects and
// components after it are created through it.
struct Scene {
    engine::Engine engine;
    GameObject* player = engine.CreateGameObject("AudioManager");
    AudioManager* audio = player->AddComponent<AudioManager>();
    GameObject* board = engine.CreateGameObject("Board");
    SoundsManagerForTemplate* table = board->AddComponent<SoundsManagerForTemplate>();
    Scene() {
        audio->soundEffectSource = player;
        // Each table entry holds a pointer to a clip member, so this loop fills every event's
        // field without naming them one by one.
        for (const auto& e : SoundsManagerForTemplate::Table()) table->*e.clip = Clip(e.event, 0.2f);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole number of steps; without it, a quotient such as
        // 4.9999 would lose a step.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) engine.Step(kDt);
    }
    int Sources() const { return audio->ActiveSourceCount(); }
};

TEST(AudioManager, TheLastCreatedIsTheInstanceUntilItIsDestroyed) {
    Scene s;
    EXPECT_EQ(AudioManager::Instance(), s.audio);
    GameObject* second = s.engine.CreateGameObject("Second");
    auto* later = second->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance(), later);
    engine::DestroyImmediate(second);
    // Destroying the current instance leaves none, even though the first player still exists;
    // there is no fallback to the older one.
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

TEST(AudioManager, OverlappingEffectsGetTheirOwnSourcesThatGoHalfASecondAfterTheClip) {
    Scene s;
    s.table->PlaySound_Stack_Jumped();
    s.Run(0.05f);
    s.table->PlaySound_Stack_Jumped();
    EXPECT_EQ(s.Sources(), 2);
    // The first source goes 0.2 + 0.5 s after it started, the second 50 ms later.
    s.Run(0.6f);
    // The clock is at 0.65 s. The first source ends at 0.7 s and the second at 0.75 s, so the
    // checks at 0.72 s and 0.77 s find one and then none.
    EXPECT_EQ(s.Sources(), 2);
    s.Run(0.07f);
    EXPECT_EQ(s.Sources(), 1);
    s.Run(0.05f);
    EXPECT_EQ(s.Sources(), 0);
}

TEST(AudioManager, PlaysByNameTheFirstClipOfThatName) {
    Scene s;
    auto first = Clip("x", 0.1f), second = Clip("x", 0.3f);
    // Another name comes first and the wanted one appears twice with different lengths, so the
    // time at which the source ends reveals which clip was chosen.
    s.audio->soundEffects = {Clip("y", 0.1f), first, second};
    s.audio->PlaySoundEffect("nope");
    EXPECT_EQ(s.Sources(), 0);
    s.audio->PlaySoundEffect("x");
    ASSERT_EQ(s.Sources(), 1);
    // The first "x" is 0.1 s long: its source is gone after 0.6 s, the second's would still be there.
    s.Run(0.62f);
    EXPECT_EQ(s.Sources(), 0);
    // Names are matched with their case, so this plays nothing.
    s.audio->PlaySoundEffect("X");
    EXPECT_EQ(s.Sources(), 0);
}

TEST(AudioManager, DisablingStopsWhatPlaysAndEverythingLater) {
    Scene s;
    s.table->PlaySound_Level_Won();
    s.table->PlaySound_Stack_Match();
    ASSERT_EQ(s.Sources(), 2);
    s.audio->DisableAllSoundEffects();
    // The sources go at once instead of waiting for their clips to end.
    EXPECT_EQ(s.Sources(), 0);
    s.table->PlaySound_Level_Won();
    // This goes straight to the player, past the table, so the switch must work in the player
    // itself.
    s.audio->PlaySoundEffect(Clip("z", 0.1f));
    s.audio->PlaySoundEffect("Stack_Match");
    EXPECT_EQ(s.Sources(), 0);
    s.Run(1.0f);
    // Time passing does not turn the sound on again.
    EXPECT_FALSE(s.audio->canPlaySounds);
}

TEST(SoundsManagerForTemplate, EveryEventPlaysItsOwnClip) {
    Scene s;
    const auto& table = SoundsManagerForTemplate::Table();
    // The loop below would pass on an empty table, so the size is pinned first; adding or removing
    // an event means changing this number.
    ASSERT_EQ(table.size(), 18u);
    for (const auto& e : table) {
        // Only this event's clip is set: the operation must reach exactly that field.
        for (const auto& other : table) s.table->*other.clip = nullptr;
        s.table->*e.clip = Clip(e.event, 0.1f);
        // No time passes in this loop, so earlier sources are still active and only the increase
        // by one counts.
        const int before = s.Sources();
        (s.table->*e.play)();
        EXPECT_EQ(s.Sources(), before + 1) << e.event;
    }
}

TEST(SoundsManagerForTemplate, ASilencedTableIsQuietWhileAnotherBoardStillPlays) {
    Scene s;
    GameObject* otherBoard = s.engine.CreateGameObject("Other");
    auto* other = otherBoard->AddComponent<SoundsManagerForTemplate>();
    other->soundsEffect_Key_Unlocked = Clip("k", 0.1f);
    // This silences one table only, unlike DisableAllSoundEffects(), which stops the player that
    // both boards share.
    s.table->SetSoundEffects(false);
    for (const auto& e : SoundsManagerForTemplate::Table()) (s.table->*e.play)();
    EXPECT_EQ(s.Sources(), 0);
    other->PlaySound_Key_Unlocked();
    EXPECT_EQ(s.Sources(), 1);
    s.table->SetSoundEffects(true);
    s.table->PlaySound_Key_Unlocked();
    // The source from the other board is still active because no frame has run, so the second one
    // is the newly enabled table's.
    EXPECT_EQ(s.Sources(), 2);
}

TEST(SoundsManagerForTemplate, ComponentsFindTheNearestTableAboveThemAndSkipWithoutOne) {
    Scene s;
    // The table sits two levels above the piece, and the cell between them has none, so the search
    // must go on past the first parent.
    GameObject* cell = s.engine.CreateGameObject("Cell", &s.board->transform());
    GameObject* piece = s.engine.CreateGameObject("Piece", &cell->transform());
    auto* probe = piece->AddComponent<AudioManager>();  // any component will do
    EXPECT_EQ(SoundsManagerForTemplate::Find(*probe), s.table);
    GameObject* loose = s.engine.CreateGameObject("Loose");
    EXPECT_EQ(SoundsManagerForTemplate::Find(*loose->AddComponent<AudioManager>()), nullptr);
    // Without a player the table's operations do nothing and do not fail.
    engine::DestroyImmediate(piece);
    engine::DestroyImmediate(loose);
    // The probes are players too, and each became the current instance when it was added. They are
    // destroyed along with the scene's own player so that none is left.
    engine::DestroyImmediate(s.player);
    // There is nothing to compare here: the test passes if the call returns normally.
    s.table->PlaySound_Stack_Match();
}

}  // namespace
