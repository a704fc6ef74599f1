/*
 * Checks when a scene load takes effect within a frame and what outlives it, by registering
 * builder lambdas, loading them and stepping the engine. Probe components write lifecycle calls to
 * the shared Calls() list, so a test can compare the whole order of a swap. LoadSceneNow builds
 * inside the call, while LoadScene and LoadSceneAsync leave the work to the end of the next Step.
 * The last tests look inside a builder, where added components wait for Awake but instantiated
 * copies do not.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Probe.h"
#include "engine/core/Resources.h"

namespace engine::test {
namespace {

using Seq = std::vector<std::string>;

// Requests a load from inside Update, so a test can see the rest of that frame still run on the
// old scene.
class Loader : public ComponentT<Loader> {
  public:
    std::string target;
    std::shared_ptr<AsyncOperation> op;
    void Update() override {
        if (!target.empty()) {
            op = gameObject().engine().scenes().LoadSceneAsync(target);
            // Makes the request one-shot: without this, a further Update would ask for the same
            // scene again.
            target.clear();
            Calls().push_back("requested");
        }
    }

    ENGINE_FIELDS(target, op)
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The list is a static shared by the whole process, so entries from an earlier test would
        // otherwise leak into this one.
        Calls().clear();
        e.scenes().RegisterScene("A", [](Engine& en) {
            AddProbe(en.CreateGameObject("a"), "a");
            en.CreateGameObject("loader")->AddComponent<Loader>();
        });
        e.scenes().RegisterScene("B", [](Engine& en) { AddProbe(en.CreateGameObject("b"), "b"); });
    }
    Engine e;
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndKeepsDontDestroyOnLoad) {
    ASSERT_TRUE(e.scenes().LoadSceneNow("A"));
    GameObject* keeper = e.CreateGameObject("keeper");
    GameObject* kept = e.CreateGameObject("keptChild", &keeper->transform());
    DontDestroyOnLoad(kept);  // marks its root
    // Gets a's Start out of the way, so the compared frame holds just Update and LateUpdate for
    // it.
    e.Step(0.016f);
    Calls().clear();

    Loader* loader = e.FindObjectOfType<Loader>();
    loader->target = "B";
    e.Step(0.016f);
    // The old scene still updated this frame, then went away; the new one awoke at step 12.
    EXPECT_EQ(Calls(), (Seq{"a:Update", "requested", "a:LateUpdate", "a:OnDisable", "a:OnDestroy", "b:Awake",
                            "b:OnEnable"}));
    EXPECT_EQ(e.scenes().activeSceneName(), "B");
    // keptChild is not counted because it hangs below keeper, and keeper stays ahead of the new
    // scene's root.
    ASSERT_EQ(e.roots().size(), 2u);
    EXPECT_EQ(e.roots()[0], keeper);
    EXPECT_EQ(e.roots()[1]->name(), "b");
    Calls().clear();
    e.Step(0.016f);
    EXPECT_EQ(Filtered({"Start"}), (Seq{"b:Start"}));
}

class Ticker : public ComponentT<Ticker> {
  public:
    int ticks = 0;
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }

    ENGINE_FIELDS(ticks)
};

TEST_F(SceneTest, RoutinesOnKeptObjectsRunOnAcrossLoadsOthersStop) {
    ASSERT_TRUE(e.scenes().LoadSceneNow("A"));
    Ticker* kept = e.CreateGameObject("kept")->AddComponent<Ticker>();
    DontDestroyOnLoad(kept->gameObject());
    // A Ref reads as false once its object is destroyed, so it can still be tested after the load,
    // when a raw pointer would dangle.
    Ref<Ticker> gone = e.CreateGameObject("gone")->AddComponent<Ticker>();
    kept->StartRoutine(kept->Tick());
    gone->StartRoutine(gone->Tick());
    e.scenes().LoadScene("B");
    e.Step(0.016f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(e.routines().liveCount(), 1u);
    e.Step(0.016f);
    // One tick ran inside StartRoutine and one in each Step; the load in the first Step cost none.
    EXPECT_EQ(kept->ticks, 3);
}

TEST_F(SceneTest, AsyncLoadReportsDoneAndUnknownScenesFail) {
    ASSERT_TRUE(e.scenes().LoadSceneNow("A"));
    auto op = e.scenes().LoadSceneAsync("B");
    EXPECT_FALSE(op->isDone);
    e.Step(0.016f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);

    auto bad = e.scenes().LoadSceneAsync("Nowhere");
    // An unknown name completes at once as failed, and the further Step shows that the active
    // scene stays in place.
    EXPECT_TRUE(bad->isDone);
    EXPECT_TRUE(bad->failed);
    e.Step(0.016f);
    EXPECT_EQ(e.scenes().activeSceneName(), "B");
}

class Configured : public ComponentT<Configured> {
  public:
    int speed = 0;
    // -1 means Awake has not run, which a speed of 0 could not show.
    int speedAtAwake = -1;
    void Awake() override { speedAtAwake = speed; }

    ENGINE_FIELDS(speed, speedAtAwake)
};

TEST_F(SceneTest, BuilderFieldsAreSetBeforeAwake) {
    e.scenes().RegisterScene(
        "C", [](Engine& en) { en.CreateGameObject("x")->AddComponent<Configured>()->speed = 5; });
    e.scenes().LoadSceneNow("C");
    EXPECT_EQ(e.FindObjectOfType<Configured>()->speedAtAwake, 5);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A singleton in the game's style: Instance is set in Awake.
class Singleton : public ComponentT<Singleton> {
  public:
    static inline Singleton* instance = nullptr;
    bool enabledSeen = false;
    void Awake() override { instance = this; }
    void OnEnable() override { enabledSeen = true; }
    void OnDestroy() override {
        // The check keeps an old instance from clearing the pointer after a newer one has taken it
        // over.
        if (instance == this) instance = nullptr;
    }
    ENGINE_FIELDS(enabledSeen)
};

TEST(SceneBuild, InstantiateInABuilderWakesTheCopyBeforeItReturns) {
    Engine e;
    e.templates().Add("Manager", [](GameObject& root) { root.AddComponent<Singleton>(); });
    Singleton* seen = nullptr;
    bool enabledSeen = false;
    Configured* added = nullptr;
    e.scenes().RegisterScene("Level", [&](Engine& en) {
        added = en.CreateGameObject("x")->AddComponent<Configured>();
        GameObject* copy = Instantiate(*Resources::Load("Manager"));
        seen = Singleton::instance;
        // Copied while the builder still runs, to prove OnEnable came before Instantiate returned
        // and not just before the load finished.
        enabledSeen = seen && seen->enabledSeen;
        EXPECT_EQ(seen, copy->GetComponent<Singleton>());
        EXPECT_EQ(added->speedAtAwake, -1);  // added components still wait for the scope
        added->speed = 3;
    });
    e.scenes().LoadSceneNow("Level");
    EXPECT_NE(seen, nullptr);
    EXPECT_TRUE(enabledSeen);
    EXPECT_EQ(added->speedAtAwake, 3);
}

}  // namespace
}  // namespace engine::test
