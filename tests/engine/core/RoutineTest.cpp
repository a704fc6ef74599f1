#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/time/Time.h"

namespace engine::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Routines that write "<label>@<frame>" marks so tests can read when each step ran.
class Runner : public ComponentT<Runner> {
  public:
    std::vector<std::string> marks;

    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine Wait(float t) {
        Mark("begin");
        co_await WaitForSeconds{t};
        Mark("end");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Mark("f" + std::to_string(i));
            co_await NextFrame{};
        }
        Mark("done");
    }
    Routine AtEnd() {
        Mark("pre");
        co_await EndOfFrame{};
        Mark("eof");
        co_await EndOfFrame{};
        Mark("eof2");
    }
    Routine Child(std::string name) {
        Mark(name + ".in");
        co_await NextFrame{};
        Mark(name + ".out");
    }
    Routine Parent() {
        Mark("parent.in");
        co_await Child("a");
        Mark("parent.mid");
        co_await Child("b");
        Mark("parent.out");
    }
    Routine Quick() {
        Mark("quick");
        co_return;
    }
    Routine ParentOfQuick() {
        co_await Quick();
        Mark("after-quick");  // no suspension in between: same frame
        co_await NextFrame{};
    }
    // Stops every routine of this component from inside one of them.
    Routine Stopper() {
        Mark("stopper");
        co_await NextFrame{};
        StopAllRoutines();
        Mark("after-stop");  // runs on to the next wait
        co_await NextFrame{};
        Mark("never");
    }
    Routine Forever(std::string name) {
        for (;;) {
            Mark(name);
            co_await NextFrame{};
        }
    }
    Routine Thrower() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }

    ENGINE_FIELDS(marks)
};

// Starts a routine on another component from inside its own routine.
class Starter : public ComponentT<Starter> {
  public:
    Runner* other = nullptr;
    Routine Go() {
        co_await NextFrame{};
        other->StartRoutine(other->Wait(0.0f));
        other->Mark("starter-continues");
    }

    ENGINE_FIELDS(other)
};

class RoutineTest : public ::testing::Test {
  protected:
    void Steps(int n) {
        for (int i = 0; i < n; ++i) e.Step(kDt);
    }
    Engine e;
    GameObject* g = e.CreateGameObject("g");
    Runner* r = g->AddComponent<Runner>();
};

TEST_F(RoutineTest, WaitForSecondsResumesInTheFirstFrameWhoseClockHasPassed) {
    struct Case {
        float wait;
        int frames;  // frames after the one it started in
    };
    // A wait of 0 lasts one frame; 0.05 s at 60 fps is three frames; 0.051 s needs a fourth.
    // Negative and NaN waits count as 0 rather than never (or always) being due.
    for (Case c : {Case{0.0f, 1}, Case{0.01f, 1}, Case{0.05f, 3}, Case{0.051f, 4}, Case{0.5f, 30},
                   Case{-1.0f, 1}, Case{std::nanf(""), 1}}) {
        Engine local;
        Runner* run = local.CreateGameObject("x")->AddComponent<Runner>();
        local.Step(kDt);
        run->StartRoutine(run->Wait(c.wait));
        ASSERT_EQ(run->marks, (std::vector<std::string>{"begin@1"}));  // synchronous to the wait
        for (int i = 0; i < c.frames + 1; ++i) local.Step(kDt);
        EXPECT_EQ(run->marks.back(), "end@" + std::to_string(1 + c.frames)) << "wait " << c.wait;
    }
}

TEST_F(RoutineTest, WaitsCountScaledGameTime) {
    e.clock().SetTimeScale(0.5f);
    r->StartRoutine(r->Wait(0.05f));  // 0.05 s of game time = 6 frames at half speed
    Steps(5);
    EXPECT_EQ(r->marks.size(), 1u);
    Steps(1);
    EXPECT_EQ(r->marks.back(), "end@6");

    // A tiny scale still advances the clock (no float stall): 1e-5 * 1/60 per frame.
    e.clock().SetTimeScale(0.00001f);
    const double before = e.clock().time();
    Steps(1000);
    EXPECT_NEAR(e.clock().time() - before, 1000 * kDt * 0.00001, 1e-9);
}

TEST_F(RoutineTest, NextFrameEndOfFrameAndNesting) {
    r->StartRoutine(r->Frames(2));
    r->StartRoutine(r->Parent());
    r->StartRoutine(r->ParentOfQuick());
    EXPECT_EQ(r->marks,
              (std::vector<std::string>{"f0@0", "parent.in@0", "a.in@0", "quick@0", "after-quick@0"}));
    r->marks.clear();
    Steps(3);
    EXPECT_EQ(r->marks, (std::vector<std::string>{"f1@1", "a.out@1", "parent.mid@1", "b.in@1", "done@2",
                                                  "b.out@2", "parent.out@2"}));

    r->marks.clear();
    r->StartRoutine(r->AtEnd());  // between frames: the next frame's end
    Steps(1);
    EXPECT_EQ(r->marks, (std::vector<std::string>{"pre@3", "eof@4"}));
    Steps(1);
    EXPECT_EQ(r->marks.back(), "eof2@5");
}

TEST_F(RoutineTest, RoutineStartedByAnotherRunsToItsFirstWaitAtOnce) {
    Starter* s = e.CreateGameObject("s")->AddComponent<Starter>();
    s->other = r;
    s->StartRoutine(s->Go());
    Steps(1);
    EXPECT_EQ(r->marks, (std::vector<std::string>{"begin@1", "starter-continues@1"}));
    Steps(1);
    EXPECT_EQ(r->marks.back(), "end@2");
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideReapsEveryRoutineSafely) {
    r->StartRoutine(r->Forever("x"));
    r->StartRoutine(r->Stopper());
    r->StartRoutine(r->Forever("y"));
    Steps(3);
    EXPECT_EQ(r->marks, (std::vector<std::string>{"x@0", "stopper@0", "y@0", "x@1", "after-stop@1"}));
    EXPECT_EQ(r->runningRoutineCount(), 0u);
    EXPECT_EQ(e.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineByHandleStopsOnlyThatOne) {
    RoutineHandle hx = r->StartRoutine(r->Forever("x"));
    r->StartRoutine(r->Forever("y"));
    Steps(1);
    r->StopRoutine(hx);
    r->StopRoutine(hx);  // twice is harmless
    r->marks.clear();
    Steps(1);
    EXPECT_EQ(r->marks, (std::vector<std::string>{"y@2"}));
}

TEST_F(RoutineTest, RoutinesSurviveComponentDisableButNotObjectDeactivationOrDestruction) {
    r->StartRoutine(r->Forever("x"));
    r->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(r->marks.back(), "x@1");

    g->SetActive(false);
    EXPECT_EQ(r->runningRoutineCount(), 0u);
    g->SetActive(true);
    r->marks.clear();
    Steps(1);
    EXPECT_TRUE(r->marks.empty());

    r->StartRoutine(r->Forever("z"));
    Destroy(g);
    Steps(1);  // destroyed at the end of this frame: it still ran once
    EXPECT_EQ(e.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    g->SetActive(false);
    RoutineHandle h = r->StartRoutine(r->Forever("x"));
    EXPECT_FALSE(h);
    EXPECT_TRUE(r->marks.empty());
}

TEST_F(RoutineTest, ExceptionsAreNotSwallowed) {
    r->StartRoutine(r->Thrower());
    r->StartRoutine(r->Forever("x"));
    EXPECT_THROW(e.Step(kDt), std::runtime_error);
    EXPECT_EQ(r->runningRoutineCount(), 1u);  // the other routine is kept
    r->marks.clear();
    e.Step(kDt);  // and the engine carries on
    EXPECT_EQ(r->marks, (std::vector<std::string>{"x@2"}));
}

TEST_F(RoutineTest, DeactivatingAnAncestorStopsRoutinesBelowIt) {
    GameObject* child = e.CreateGameObject("child", &g->transform());
    Runner* cr = child->AddComponent<Runner>();
    cr->StartRoutine(cr->Forever("c"));
    r->StartRoutine(r->Forever("p"));
    g->SetActive(false);
    EXPECT_EQ(cr->runningRoutineCount(), 0u);
    EXPECT_EQ(r->runningRoutineCount(), 0u);
    EXPECT_EQ(e.routines().liveCount(), 0u);
}

class Caller : public ComponentT<Caller> {
  public:
    std::vector<std::string> fired;
    Caller() {
        RegisterMethod("Ping", [this] { fired.push_back("Ping@" + std::to_string(Time::frameCount())); });
        RegisterMethod("StopPing", [this] { CancelInvoke("Ping"); });
    }

    ENGINE_FIELDS(fired)
};

TEST_F(RoutineTest, InvokesRunOnGameTimeAndCancelByName) {
    Caller* c = e.CreateGameObject("c")->AddComponent<Caller>();
    c->Invoke("Ping", 0.05f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    Steps(3);
    EXPECT_EQ(c->fired, (std::vector<std::string>{"Ping@3"}));
    EXPECT_FALSE(c->IsInvoking("Ping"));

    c->fired.clear();
    c->InvokeRepeating("Ping", 0.0f, 0.1f);
    c->Invoke("StopPing", 0.25f);
    Steps(20);
    // Due at game times 0.05 (the call's frame, so it runs in the next one), 0.15 and 0.25; the
    // schedule does not drift with the late first call. StopPing lands at 0.30.
    EXPECT_EQ(c->fired, (std::vector<std::string>{"Ping@4", "Ping@9", "Ping@15"}));

    c->Invoke("Ping", 0.1f);
    c->gameObject().SetActive(false);  // deactivation cancels pending calls
    EXPECT_FALSE(c->IsInvoking());
    c->gameObject().SetActive(true);
    c->fired.clear();
    Steps(10);
    EXPECT_TRUE(c->fired.empty());

    c->Invoke("Missing", 0.0f);  // refused with a warning
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(RoutineTest, InvokesAndRoutinesResumeInTheOrderTheySuspended) {
    Caller* c = e.CreateGameObject("c")->AddComponent<Caller>();
    c->RegisterMethod("Mark", [this] { r->Mark("invoke"); });
    r->StartRoutine(r->Forever("a"));
    c->Invoke("Mark", 0.0f);
    r->StartRoutine(r->Forever("b"));
    r->marks.clear();
    Steps(1);
    EXPECT_EQ(r->marks, (std::vector<std::string>{"a@1", "invoke@1", "b@1"}));
}

TEST_F(RoutineTest, ClonesRegisterTheirOwnMethods) {
    Caller* c = e.CreateGameObject("c")->AddComponent<Caller>();
    GameObject* copy = Instantiate(c->gameObject());
    Caller* cc = copy->GetComponent<Caller>();
    cc->CallMethod("Ping");
    EXPECT_TRUE(c->fired.empty());
    EXPECT_EQ(cc->fired.size(), 1u);
}

}  // namespace
}  // namespace engine::test
