/*
 * Checks coins that scatter and then fly to an icon, and a chooser that shows one of several money
 * looks with its matching toggles. The coin tests switch a burst object on, run the game clock to
 * times just before and just after an expected event, and compare speeds, positions and active
 * flags. The chooser tests set an index and read back which look and toggles are active.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Toggle.h"
#include "morvane/MoneyChooserUI.h"
#include "morvane/MoneyImageMoving.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Morvane::MoneyImageMoving;

// One step is 10 ms, so checks at 0.29 and 0.31 s sit one step either side of 0.30 s.
constexpr float kDt = 0.01f;

struct Burst {
    // Comes first because the icon and burst initialisers below already create objects in it.
    engine::Engine engine;
    GameObject* icon = engine.CreateGameObject("Icon");
    GameObject* burst = engine.CreateGameObject("Burst");
    std::vector<MoneyImageMoving*> coins;

    explicit Burst(int n, Vector3 restAt = Vector3(0, 0, 0)) {
        // A fixed seed makes any random draw the same on each run.
        engine::Random::InitState(5);
        icon->transform().SetPosition({3, 0, 0});
        // The burst stays off while the coins are built, so their speed, distance and target are
        // in place before a test switches it on.
        burst->SetActive(false);
        for (int i = 0; i < n; ++i) {
            GameObject* c = engine.CreateGameObject("Coin", &burst->transform());
            c->transform().SetPosition(restAt);
            auto* m = c->AddComponent<MoneyImageMoving>();
            m->speed = 10;
            m->distance = 0.5f;
            m->moneyTargetTransform = icon;
            coins.push_back(m);
        }
    }
    // Steps until the game clock reaches t (seconds since the engine started).
    void RunTo(float t) {
        while (engine::Time::time() < t - 1e-4f) engine.Step(kDt);
    }
};

TEST(MoneyImageMoving, CoinsSetOffStaggeredAtThreePointFourTimesTheirSpeedAndTheLastHidesTheBurst) {
    Burst b(5);
    // No step has run yet, so the clock times below are also delays since the burst was switched
    // on.
    b.burst->SetActive(true);
    b.RunTo(0.29f);
    for (auto* c : b.coins) EXPECT_FLOAT_EQ(c->speed, 10.0f);
    b.RunTo(0.31f);
    // 10 x 3.4 = 34 marks a coin that has set off; the second one still has its first speed at
    // this moment.
    EXPECT_FLOAT_EQ(b.coins[0]->speed, 34.0f);
    EXPECT_FLOAT_EQ(b.coins[1]->speed, 10.0f);
    b.RunTo(0.39f);
    EXPECT_FLOAT_EQ(b.coins[1]->speed, 34.0f);
    EXPECT_FLOAT_EQ(b.coins[4]->speed, 10.0f);
    b.RunTo(0.63f);
    EXPECT_FLOAT_EQ(b.coins[4]->speed, 34.0f);

    // Every coin ends exactly on the icon; the burst goes 0.5 s after the last one in sibling order.
    float lastArrival = -1;
    while (b.coins.back()->canMove && engine::Time::time() < 3.0f) b.engine.Step(kDt);
    lastArrival = engine::Time::time();
    // Tells a real arrival from the loop giving up at 3 s.
    ASSERT_FALSE(b.coins.back()->canMove);
    for (auto* c : b.coins) EXPECT_EQ(c->transform().position(), Vector3(3, 0, 0));
    b.RunTo(lastArrival + 0.48f);
    EXPECT_TRUE(b.burst->activeSelf());
    b.RunTo(lastArrival + 0.53f);
    EXPECT_FALSE(b.burst->activeSelf());
}

TEST(MoneyImageMoving, ASecondBurstStartsFromRestAtTheFirstSpeedEvenForACoinRestingAtTheOrigin) {
    Burst b(2, Vector3(0, 0, 0));
    // Set before the burst is switched on, so 2 is the resting scale that the second start has to
    // bring back after the change to 1 below.
    b.coins[0]->transform().SetLocalScale({2, 2, 2});
    b.burst->SetActive(true);
    b.RunTo(0.5f);
    ASSERT_NE(b.coins[0]->transform().position(), Vector3(0, 0, 0));
    b.coins[0]->transform().SetLocalScale({1, 1, 1});
    // Switched off mid-flight and on again: the pending start and the sped-up speed are gone.
    b.burst->SetActive(false);
    b.burst->SetActive(true);
    // Checked before any further step: switching the burst on must itself restore speed and scale.
    EXPECT_FLOAT_EQ(b.coins[0]->speed, 10.0f);
    EXPECT_EQ(b.coins[0]->transform().localScale(), Vector3(2, 2, 2));
    const float again = engine::Time::time();
    b.RunTo(again + 0.29f);
    EXPECT_FLOAT_EQ(b.coins[0]->speed, 10.0f);
    b.RunTo(again + 0.31f);
    // Multiplying the leftover speed again would give 34 x 3.4 = 115.6.
    EXPECT_FLOAT_EQ(b.coins[0]->speed, 34.0f);  // not 34 x 3.4
    // The scatter target was drawn around the resting place, not where the coin had flown to.
    EXPECT_LE(Vector3::Distance(b.coins[1]->targetPos, Vector3(0, 0, 0)), 0.5f * 1.4143f);
}

struct Looks {
    engine::Engine engine;
    GameObject* root = engine.CreateGameObject("Money");
    Morvane::MoneyChooserUI* chooser = root->AddComponent<Morvane::MoneyChooserUI>();
    std::vector<GameObject*> looks, toggles;
    Looks() {
        for (int i = 0; i < 3; ++i) {
            looks.push_back(engine.CreateGameObject("Look" + std::to_string(i + 1)));
            chooser->moneysUI.emplace_back(looks.back());
        }
        std::vector<engine::Ref<GameObject>>* lists[3] = {&chooser->moneys1Toggles, &chooser->moneys2Toggles,
                                                          &chooser->moneys3Toggles};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j) {
                // Toggles are stored flat, two per look: 0 and 1 for the first, 2 and 3 for the
                // second, 4 and 5 for the third.
                toggles.push_back(engine.CreateGameObject("Toggle"));
                lists[i]->emplace_back(toggles.back());
            }
    }
    // Which look is shown (1..3), 0 when not exactly one, -1 when the toggles disagree.
    int Shown() const {
        int shown = 0;
        for (int i = 0; i < 3; ++i)
            if (looks[static_cast<size_t>(i)]->activeSelf()) shown = shown ? -2 : i + 1;
        // Toggle i belongs to look i / 2 + 1, so toggle 4 must be on exactly when look 3 is shown.
        for (int i = 0; i < 6; ++i)
            if (toggles[static_cast<size_t>(i)]->activeSelf() != (i / 2 + 1 == shown)) return -1;
        return shown;
    }
};

TEST(MoneyChooserUI, SliderRoundsHalvesToEvenAndOtherIndexesChangeNothing) {
    struct Case {
        float slider;
        int shown;
    };
    // 2.5 going to 2 while 1.5 also goes to 2 is what separates this rounding from half-up, which
    // would give 3 for 2.5. Each case gets its own Looks, so no result carries over.
    for (const Case c : {Case{1.0f, 1}, Case{2.5f, 2}, Case{1.5f, 2}, Case{2.6f, 3}, Case{3.4f, 3}}) {
        Looks l;
        l.chooser->OverWriteValue_MoneyIndex(c.slider);
        EXPECT_EQ(l.Shown(), c.shown) << c.slider;
    }
    Looks l;
    l.chooser->OverWriteValue_MoneyIndex(2.0f);
    // 3.6 rounds to 4, just past the last look. All four values run on one chooser, so look 2 has
    // to survive each of them.
    for (float outside : {0.0f, 3.6f, -1.0f, 7.0f}) {
        l.chooser->OverWriteValue_MoneyIndex(outside);
        EXPECT_EQ(l.Shown(), 2) << outside;
    }
}

TEST(MoneyChooserUI, AShortLookListIsShownAsFarAsItGoes) {
    Looks l;
    l.chooser->moneysUI.resize(1);
    // Index 3 has no look left after the resize, yet the first look must still go off and the
    // third toggle list, which starts at toggle 4, must still come on.
    l.chooser->displayMoneyIndex = 3;
    l.chooser->UpdateMoneyUI();
    EXPECT_FALSE(l.looks[0]->activeSelf());
    EXPECT_TRUE(l.toggles[4]->activeSelf());
}

}  // namespace
