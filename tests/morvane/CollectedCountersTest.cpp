/*
 * Checks that counts, pickup effects and level progress follow their rules for range, storage and
 * timing. Each case builds a small scene in its own engine, calls the component directly and reads
 * back its fields, its label or which objects are active. Frames are stepped by hand, and only
 * where a delay or a first update matters. Stored preferences and log lines outlive an engine, so
 * the fixtures wipe what they depend on before the component under test is attached. The stacks
 * counter is tested on top of the level switcher, because its targets are looked up by the
 * switcher's current level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "morvane/AudioManager.h"
#include "morvane/CollectedEffects.h"
#include "morvane/CollectedPiecesCounter.h"
#include "morvane/CollectedStacksCounter.h"
#include "morvane/LevelManager.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SoundsManagerForTemplate.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using Morvane::CollectedPiecesCounter;

// A 10 ms frame is fine enough to bracket the hiding of the effects between 0.69 s and 0.72 s.
constexpr float kDt = 0.01f;

// The engine must stay the first member, because the initializer of root already creates an object
// in it. The names "BoardA" and "Coins" matter too: both end up in the preference key that the
// storage test spells out.
struct CounterBoard {
    engine::Engine engine;
    GameObject* root = engine.CreateGameObject("BoardA");
    GameObject* holder = nullptr;
    CollectedPiecesCounter* counter = nullptr;
    engine::Text* text = nullptr;

    // Passing false keeps the stored preferences, which is how a test plays a restart after an
    // earlier board.
    explicit CounterBoard(bool fresh = true) {
        if (fresh) PlayerPrefs::DeleteAll();
        root->AddComponent<Morvane::ShowcaseParent>();
        holder = engine.CreateGameObject("Coins", &root->transform());
        // The holder is switched on only after the label and the counter are both attached, so its
        // activation sees the complete object. The label is expected to be right when the
        // constructor returns, without a frame being stepped.
        holder->SetActive(false);
        text = holder->AddComponent<engine::Text>();
        counter = holder->AddComponent<CollectedPiecesCounter>();
        holder->SetActive(true);
    }
    std::string Shown() const { return text->text; }
};

// Both ends clamp instead of wrapping or refusing the change: 997 + 5 would be 1002 and gives 999,
// 4 - 10 would be -6 and gives 0.
TEST(CollectedPiecesCounter, CountStaysWithinZeroAnd999) {
    struct Case {
        int start, add, count;
    };
    for (const Case c : {Case{997, 5, 999}, Case{4, -10, 0}, Case{0, 1, 1}, Case{999, 1, 999}}) {
        CounterBoard b;
        b.counter->tempCount = c.start;
        b.counter->IncreaseCollectedCounterWithoutEffects(c.add);
        EXPECT_EQ(b.counter->GetCurrentMoneyCount(), c.count) << c.start << " + " << c.add;
        EXPECT_EQ(b.Shown(), std::to_string(c.count));
    }
}

TEST(CollectedPiecesCounter, IsStoredPerBoardAndCounterAndPiecesCollectedSinceThePaymentSurviveARestart) {
    {
        CounterBoard b;
        EXPECT_EQ(b.counter->PreferenceKey(), "MoneyCount_BoardACoins");
        EXPECT_EQ(b.Shown(), "0");
        b.counter->IncreaseCollectedCounterWithoutEffects(5);  // a payment stores
        // These three come after the payment and must not be lost with the board: 5 + 3 gives the
        // 8 read back below.
        for (int i = 0; i < 3; ++i) b.counter->IncreaseCollectedCounter(1);
    }
    CounterBoard again(false);
    EXPECT_EQ(again.counter->GetCurrentMoneyCount(), 8);
    EXPECT_EQ(again.Shown(), "8");
    // A damaged value is brought back into range.
    PlayerPrefs::SetInt("MoneyCount_BoardACoins", 5000);
    CounterBoard damaged(false);
    EXPECT_EQ(damaged.counter->GetCurrentMoneyCount(), 999);
}

TEST(CollectedPiecesCounter, TellsSubscribersAndRaisesOnCollectedOnlyForCollections) {
    CounterBoard b;
    std::vector<int> told;
    int collected = 0;
    b.counter->OnMoneyUpdated.AddListener([&](int n) { told.push_back(n); });
    b.counter->OnCollected.AddListener([&] { ++collected; });
    b.counter->IncreaseCollectedCounter(2);
    b.counter->IncreaseCollectedCounterWithoutEffects(-1);
    // Listeners get the new total, not the change: 0 + 2 = 2, then 2 - 1 = 1. The collected event
    // fires once per call, not once per piece, so adding 2 counts as one.
    EXPECT_EQ(told, (std::vector<int>{2, 1}));
    EXPECT_EQ(collected, 1);
}

TEST(CollectedPiecesCounter, ResponsesRunOnlyWhileTheirToggleIsOnWhenSoRestricted) {
    struct Case {
        bool restricted;
        // With the restriction on, a missing toggle counts the same as one that is off.
        int toggle;  // -1 none, 0 off, 1 on
        bool shows;
    };
    for (const Case c :
         {Case{false, -1, true}, Case{true, -1, false}, Case{true, 0, false}, Case{true, 1, true}}) {
        CounterBoard b;
        GameObject* burst = b.engine.CreateGameObject("Burst");
        burst->SetActive(false);
        b.counter->moneySpawnerUI = burst;
        b.counter->onlyInvokeEventsIfToggleIsOn = c.restricted;
        if (c.toggle >= 0) {
            auto* t = b.engine.CreateGameObject("MoveToggle")->AddComponent<engine::Toggle>();
            t->SetIsOnWithoutNotify(c.toggle == 1);
            b.counter->moveToggle = t;
        }
        b.counter->Move();
        EXPECT_EQ(burst->activeSelf(), c.shows) << c.restricted << " " << c.toggle;
    }
    // Move on a counter whose own object is inactive must leave the burst off.
    CounterBoard hidden;
    GameObject* burst = hidden.engine.CreateGameObject("Burst");
    burst->SetActive(false);
    hidden.counter->moneySpawnerUI = burst;
    hidden.holder->SetActive(false);
    hidden.counter->Move();
    EXPECT_FALSE(burst->activeSelf());
}

TEST(CollectedEffects, QuickCollectionsShowOneChildEachAndAllHideTogether) {
    engine::Engine e;
    GameObject* fx = e.CreateGameObject("Effects");
    auto* effects = fx->AddComponent<Morvane::CollectedEffects>();
    std::vector<GameObject*> kids;
    for (int i = 0; i < 5; ++i) {
        kids.push_back(e.CreateGameObject("+1", &fx->transform()));
        kids.back()->SetActive(false);
    }
    for (int i = 0; i < 3; ++i) {
        effects->PlayCollectedEffect();
        e.Step(kDt);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(kids[static_cast<size_t>(i)]->activeSelf(), i < 3) << i;
    // The third call was made just before the last step, so its moment lies one frame back. The
    // calls are a frame apart, so a delay of about 0.7 s counted from the first one would already
    // have hidden everything by the check at 0.69 s; the wait therefore runs from the latest call.
    const float third = engine::Time::time() - kDt;
    while (engine::Time::time() < third + 0.69f) e.Step(kDt);
    EXPECT_TRUE(kids[2]->activeSelf());
    while (engine::Time::time() < third + 0.72f) e.Step(kDt);
    for (auto* k : kids) EXPECT_FALSE(k->activeSelf());
    EXPECT_EQ(effects->tempEffectIndex, 0);
    // Using the last child resets at once.
    for (int i = 0; i < 5; ++i) effects->PlayCollectedEffect();
    for (auto* k : kids) EXPECT_FALSE(k->activeSelf());
    // Without children nothing happens.
    auto* empty = e.CreateGameObject("None")->AddComponent<Morvane::CollectedEffects>();
    empty->PlayCollectedEffect();
    EXPECT_EQ(empty->tempEffectIndex, 0);
}

struct Levels {
    engine::Engine engine;
    GameObject* root = engine.CreateGameObject("Switcher");
    Morvane::LevelManager* manager = nullptr;
    std::vector<GameObject*> levels, cleared, failed;

    // The stored index is written before the manager is attached, and the level list is filled
    // before the first step. The panels are created but not handed over, so a test that needs them
    // fills the manager's lists itself.
    explicit Levels(int stored, int n = 3) {
        PlayerPrefs::DeleteAll();
        engine::Log::ClearLines();
        PlayerPrefs::SetInt("Switcher_Level", stored);
        manager = root->AddComponent<Morvane::LevelManager>();
        for (int i = 0; i < n; ++i) {
            levels.push_back(engine.CreateGameObject("Level " + std::to_string(i)));
            manager->levels.emplace_back(levels.back());
            cleared.push_back(engine.CreateGameObject("Cleared"));
            failed.push_back(engine.CreateGameObject("Failed"));
        }
        engine.Step(kDt);
    }
    // Returns -1 when no level is active and -2 when several are, so a switch that leaves the old
    // level on cannot pass as a valid index.
    int Shown() const {
        int shown = -1;
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    void Next() {
        manager->LoadNextLevel(0.2f);
        // Runs 0.05 s past the requested 0.2 s delay, so the switch is done when this returns.
        const float end = engine::Time::time() + 0.25f;
        while (engine::Time::time() < end) engine.Step(kDt);
    }
};

// With three levels the valid indices are 0 to 2, so 3 is the first one rejected. The start index
// must take the corrected value as well, since the cycling rule below depends on it.
TEST(LevelManager, AStoredLevelOutsideTheListStartsAtLevelZero) {
    struct Case {
        int stored, shown;
        bool warned;
    };
    for (const Case c :
         {Case{0, 0, false}, Case{2, 2, false}, Case{3, 0, true}, Case{17, 0, true}, Case{-4, 0, true}}) {
        Levels l(c.stored);
        EXPECT_EQ(l.manager->tempLevelIndex, c.shown) << c.stored;
        EXPECT_EQ(l.Shown(), c.shown) << c.stored;
        EXPECT_EQ(l.manager->levelIndexAtStart, c.shown);
        bool warned = false;
        for (const auto& line : engine::Log::Lines())
            warned = warned || line.find("stored level") != std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.stored;
    }
}

TEST(LevelManager, CyclesOnceRoundFromWhereItStartedThenOnlyStores) {
    Levels l(2);
    l.Next();
    EXPECT_EQ(l.Shown(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Switcher_Level"), 0);
    l.Next();
    EXPECT_EQ(l.Shown(), 1);
    // Starting at 2, the steps show 0 and then 1. The next would be 2, where the round began, so
    // level 1 stays on screen and only the stored value moves on to 2.
    l.Next();
    EXPECT_EQ(l.Shown(), 1);
    EXPECT_EQ(l.manager->tempLevelIndex, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Switcher_Level"), 2);
}

TEST(LevelManager, MovingOnHidesThePanelsAndPanelsOutsideTheirListsAreSkipped) {
    Levels l(0);
    // The lists are deliberately shorter than the three levels: two cleared panels and one failed
    // panel.
    l.manager->levelClearedPanels = {l.cleared[0], l.cleared[1]};
    l.manager->levelFailedPanels = {l.failed[0]};
    for (auto* p : l.cleared) p->SetActive(false);
    for (auto* p : l.failed) p->SetActive(false);
    l.manager->ActivateLevelFailedPanel();
    EXPECT_TRUE(l.failed[0]->activeSelf());
    // Opening the cleared panel also has to close the failed one of the same level.
    l.manager->ActivateLevelClearedPanel();
    EXPECT_TRUE(l.cleared[0]->activeSelf());
    EXPECT_FALSE(l.failed[0]->activeSelf());
    l.Next();
    EXPECT_FALSE(l.cleared[0]->activeSelf());
    l.Next();  // level 2: no panels listed for it
    l.manager->ActivateLevelClearedPanel();
    l.manager->ActivateLevelFailedPanel();
    EXPECT_FALSE(l.cleared[1]->activeSelf());
    // With no levels at all the switcher neither shows nor fails.
    Levels none(4, 0);
    none.Next();
    EXPECT_EQ(none.manager->tempLevelIndex, 0);
}

TEST(LevelManager, PanelsPlayTheWonAndFailedSoundsOfTheTableOnItsOwnObject) {
    Levels l(0);
    auto* player = l.engine.CreateGameObject("AudioManager")->AddComponent<Morvane::AudioManager>();
    auto* table = l.root->AddComponent<Morvane::SoundsManagerForTemplate>();
    table->soundsEffect_Level_Won =
        std::make_shared<engine::AudioClip>("won", 1000, std::vector<int16_t>(100));
    table->soundsEffect_Level_Failed =
        std::make_shared<engine::AudioClip>("lost", 1000, std::vector<int16_t>(100));
    l.manager->ActivateLevelClearedPanel();
    l.manager->ActivateLevelFailedPanel();
    // Neither panel list is filled here, so the sounds must not depend on a panel being present. A
    // count of 2 means the second sound got its own source instead of replacing the first.
    EXPECT_EQ(player->ActiveSourceCount(), 2);
}

TEST(CollectedStacksCounter, RaisesTheGoalOncePerVisitOfALevel) {
    Levels l(0);
    auto* stacks = l.root->AddComponent<Morvane::CollectedStacksCounter>();
    // Targets are per level index: two stacks for level 0, one for level 1, none for level 2.
    stacks->needToCollect = {2, 1};
    int goals = 0;
    stacks->OnCollectedAll.AddListener([&] { ++goals; });
    l.engine.Step(kDt);
    // The counter has found the manager on its own object by now; the rest of the test relies on
    // that link.
    ASSERT_EQ(stacks->levelManager.get(), l.manager);
    stacks->IncreaseCollectedStacks(1);
    EXPECT_EQ(goals, 0);
    stacks->IncreaseCollectedStacks(1);
    stacks->IncreaseCollectedStacks(1);
    stacks->IncreaseCollectedStacks(1);
    // The second stack reaches the target of 2 and raises the goal. The third and fourth still add
    // to the count, but must not raise it again.
    EXPECT_EQ(goals, 1);
    EXPECT_EQ(stacks->tempCollectedCount[0], 4);
    l.Next();
    stacks->IncreaseCollectedStacks(1);
    // Level 1 starts its own count, so a single stack meets its target of 1.
    EXPECT_EQ(goals, 2);
    // Level 2 has no target: nothing is counted and nothing fails.
    l.Next();
    stacks->IncreaseCollectedStacks(1);
    EXPECT_EQ(goals, 2);
}

}  // namespace
