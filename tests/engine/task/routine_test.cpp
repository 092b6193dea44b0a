// Tests: engine/task/task.cpp, engine/task/scheduler.cpp, engine/core/engine.cpp
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Drives coroutine tasks, delayed invokes and fixed updates by stepping an `Engine` a set number
// of frames, then compares counters and clock times with hand-computed values. The small tasks at
// the top write through pointers to the caller's locals, so those locals must outlive the frames
// that resume them.
Task<> CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

Task<int> Twice(int value) {
    co_await NextFrame();
    co_return value * 2;
}

Task<> AwaitChild(int* out) {
    const int v = co_await Twice(21);
    *out = v;
}

Task<> Failing() {
    co_await NextFrame();
    throw std::runtime_error("bad step");
}

// Both kinds of wait are stamped with unscaled time, so their results can be compared on one
// scale.
Task<> MarkAfter(float seconds, bool real, double* at) {
    if (real)
        co_await WaitRealSeconds(seconds);
    else
        co_await WaitSeconds(seconds);
    *at = Engine::current().clock().unscaledTime;
}

struct Owner : Component {};

class RoutineTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(RoutineTest, OwnedRoutineStopsWithItsOwnerWhileAFreeTaskGoesOn) {
    int owned = 0, free = 0;
    GameObject& go = GameObject::Create("owner");
    Routine r = go.AddComponent<Owner>().StartRoutine(CountFrames(&owned));
    Routine t = Tasks::Run(CountFrames(&free));
    EXPECT_EQ(owned, 1);  // ran at once up to its first wait
    // Each counter is 1 already, so two frames bring it to 3. The owned one stops there, while the
    // free one gains three more and reaches 6.
    engine.RunFrames(2, 0.02f);
    go.SetActive(false);
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(owned, 3);
    EXPECT_EQ(free, 6);
    EXPECT_EQ(r.state(), RoutineState::Aborted);
    EXPECT_EQ(t.state(), RoutineState::Running);
}

TEST_F(RoutineTest, AwaitedTaskReturnsItsValueAndFailuresEndTheRoutine) {
    int out = 0;
    Routine ok = Tasks::Run(AwaitChild(&out));
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    Routine bad = Tasks::Run(Failing(), "failing");
    engine.RunFrames(2, 0.02f);
    // The sink holds a reference to `errors`, so it is removed before that vector goes out of
    // scope.
    Log::SetSink({});
    EXPECT_EQ(out, 42);
    EXPECT_EQ(ok.state(), RoutineState::Succeeded);
    EXPECT_EQ(bad.state(), RoutineState::Failed);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad step"), std::string::npos);
}

TEST_F(RoutineTest, GameTimeWaitsStretchUnderTimeScaleButRealTimeWaitsDoNot) {
    double gameAt = -1, realAt = -1;
    Engine::current().clock().SetTimeScale(0.5f);
    Tasks::Run(MarkAfter(1.0f, false, &gameAt));
    Tasks::Run(MarkAfter(1.0f, true, &realAt));
    // 150 frames of 0.02 s make 3 s of real time. At half speed, one game second takes two real
    // ones, so both waits end within the run; the tolerance allows for one frame of lateness.
    engine.RunFrames(150, 0.02f);
    EXPECT_NEAR(realAt, 1.0, 0.021);
    EXPECT_NEAR(gameAt, 2.0, 0.021);
}

TEST_F(RoutineTest, InvokeRunsOnInactiveObjectsUnlessCancelledOrDestroyed) {
    struct Panel : Component {
        int shown = 0;
        Panel() {
            RegisterInvokable("Show", [this] { ++shown; });
        }
    };
    GameObject& go = GameObject::Create("panel");
    Panel& p = go.AddComponent<Panel>();
    go.SetActive(false);
    p.Invoke("Show", 0.1f);
    p.Invoke("Show", 0.3f);
    EXPECT_TRUE(p.IsInvoking("Show"));
    // This covers 0.2 s: the call due at 0.1 s has fired and the one due at 0.3 s is still
    // pending, for the cancel to remove.
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(p.shown, 1);
    p.CancelInvoke("Show");
    engine.RunFrames(20, 0.02f);
    EXPECT_EQ(p.shown, 1);
    EXPECT_THROW(p.Invoke("Missing", 0), std::invalid_argument);

    bool ran = false;
    p.Invoke([&] { ran = true; }, 0.1f);
    Destroy(go);
    engine.RunFrames(10, 0.02f);
    EXPECT_FALSE(ran);
}

TEST_F(RoutineTest, FixedStepsFollowGameTime) {
    struct Stepper : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Stepper& s = GameObject::Create("s").AddComponent<Stepper>();
    Engine::current().clock().SetFixedDeltaTime(0.02f);
    engine.RunFrames(50, 0.02f);
    EXPECT_EQ(s.steps, 50);
    Engine::current().clock().SetTimeScale(0.5f);
    // One real second at half speed is 0.5 s of game time, which holds 25 steps of 0.02 s on top
    // of the first 50.
    engine.RunFrames(50, 0.02f);
    EXPECT_EQ(s.steps, 75);
}

}  // namespace
}  // namespace engine
