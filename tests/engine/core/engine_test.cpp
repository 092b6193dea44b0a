// Tests: engine/core/engine.cpp, engine/time/time.cpp, engine/physics/physics_manager.cpp
// The frame loop as the game relies on it: the order of one frame's steps, the fixed step and its
// cap, delayed calls, and long frames: with a bound on the game time of a step, a frame longer
// than that runs as several equal steps, each a whole pass of the loop, drawn once; without one a
// frame is one step.

#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/touch_input.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;

std::vector<std::string> calls;

// Logs each of its hooks; its FixedUpdate and Update also say how many touches they see.
struct Probe : Component {
    GameObject* victim = nullptr;  // destroyed by the first Update
    void Start() override { calls.push_back("Start"); }
    void FixedUpdate() override { calls.push_back("FixedUpdate touches=" + std::to_string(Touches())); }
    void OnTriggerEnter(Collider&) override { calls.push_back("OnTriggerEnter"); }
    void Update() override {
        calls.push_back("Update touches=" + std::to_string(Touches()));
        if (victim) Destroy(*std::exchange(victim, nullptr));
    }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    static int Touches() { return Engine::current().service<TouchInput>().touchCount(); }
};

struct Victim : Component {
    void OnDestroy() override { calls.push_back("OnDestroy"); }
};

struct Stepper : Component {
    int steps = 0;
    float stepLength = 0;
    void FixedUpdate() override {
        ++steps;
        stepLength = Engine::current().clock().stepDeltaTime();
    }
};

Task<> ResumeNextFrame() {
    co_await NextFrame();
    calls.push_back("routine");
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    Engine engine;
};

// Each step sees what the earlier ones did: the fixed steps see this frame's touches, Update sees
// the physics contacts, LateUpdate comes after routines, delayed calls and tweens, and an object
// destroyed during the frame is freed last.
TEST_F(EngineTest, OneFrameRunsItsStepsInOrder) {
    GameObject& probeObject = GameObject::Create("probe");
    probeObject.AddComponent<BoxCollider>().setIsTrigger(true);
    Probe& probe = probeObject.AddComponent<Probe>();
    GameObject& body = GameObject::Create("body");
    body.AddComponent<BoxCollider>();
    body.AddComponent<Rigidbody>().setIsKinematic(true);
    GameObject& victim = GameObject::Create("victim");
    victim.AddComponent<Victim>();
    probe.victim = &victim;

    Touch touch;
    touch.position = {10, 10};
    Engine::current().service<TouchInput>().Inject(touch);
    Tasks::Run(ResumeNextFrame());
    probe.Invoke([] { calls.push_back("invoke"); }, 0);
    bool tweened = false;
    float value = 0;
    Tweens::To<float>([&] { return value; },
                      [&](float v) {
                          value = v;
                          if (!std::exchange(tweened, true)) calls.push_back("tween");
                      },
                      1.0f, 1.0f);

    engine.RunFrame(kDt);
    const std::vector<std::string> expected = {"Start",          "FixedUpdate touches=1",
                                               "OnTriggerEnter", "Update touches=1",
                                               "routine",        "invoke",
                                               "tween",          "LateUpdate",
                                               "OnDestroy"};
    EXPECT_EQ(calls, expected);
}

// The services' work runs where the frame's table puts it, whichever service was made first.
TEST_F(EngineTest, FrameHooksRunInTheirDeclaredPlacesWhateverOrderTheyWereSetIn) {
    struct Late : Component {
        void LateUpdate() override { calls.push_back("LateUpdate"); }
    };
    GameObject::Create("late").AddComponent<Late>();
    for (FrameHook kind : {FrameHook::Audio, FrameHook::Render, FrameHook::Animators, FrameHook::Tweens,
                           FrameHook::PhysicsInterpolation, FrameHook::PhysicsStep, FrameHook::PhysicsCatchUp,
                           FrameHook::Widgets, FrameHook::Keyboard, FrameHook::TouchInput})
        engine.SetFrameHook(kind, [kind] { calls.push_back(std::to_string(static_cast<int>(kind))); });
    engine.RunFrame(1.0f / 50);  // exactly one fixed step
    const auto name = [](FrameHook kind) { return std::to_string(static_cast<int>(kind)); };
    EXPECT_EQ(calls,
              (std::vector<std::string>{name(FrameHook::TouchInput), name(FrameHook::Keyboard),
                                        name(FrameHook::Widgets), name(FrameHook::PhysicsCatchUp),
                                        name(FrameHook::PhysicsStep), name(FrameHook::PhysicsInterpolation),
                                        name(FrameHook::Tweens), name(FrameHook::Animators), "LateUpdate",
                                        name(FrameHook::Render), name(FrameHook::Audio)}));
    EXPECT_THROW(engine.SetFrameHook(FrameHook::Tweens, [] {}), std::logic_error);  // one service per kind
}

// Each of its hooks logs its tag; it declares no update order, so it runs at 0.
struct Unordered : Component {
    std::string tag;
    explicit Unordered(std::string t) : tag(std::move(t)) {}
    void Awake() override { calls.push_back("awake " + tag); }
    void Start() override { calls.push_back("start " + tag); }
    void FixedUpdate() override { calls.push_back("fixed " + tag); }
    void Update() override { calls.push_back("update " + tag); }
    void LateUpdate() override { calls.push_back("late " + tag); }
};
template <int Order>
struct Ordered : Unordered {
    static constexpr int kUpdateOrder = Order;
    using Unordered::Unordered;
};
struct EarlyChild : Ordered<-1> {  // runs where its base does
    using Ordered::Ordered;
};

// Lower orders first whenever they were made, equal orders in creation order, in Start and every
// hook; a component made later joins its order's place, ahead of older ones of higher orders.
TEST_F(EngineTest, ComponentsRunByTheirTypesUpdateOrderThenByCreation) {
    GameObject& o = GameObject::Create("ordered");
    o.AddComponent<Ordered<1>>("late");
    o.AddComponent<Unordered>("plain");
    o.AddComponent<Ordered<-1>>("early");
    o.AddComponent<Ordered<0>>("zero");
    o.AddComponent<EarlyChild>("early child");
    const auto frame = [&](const std::vector<std::string>& starting, const std::vector<std::string>& order) {
        calls.clear();
        engine.RunFrame(1.0f / 50);  // exactly one fixed step
        std::vector<std::string> expected;
        for (const std::string& tag : starting) expected.push_back("start " + tag);
        for (const char* hook : {"fixed ", "update ", "late "})
            for (const std::string& tag : order) expected.push_back(hook + tag);
        EXPECT_EQ(calls, expected);
    };
    const std::vector<std::string> first = {"early", "early child", "plain", "zero", "late"};
    frame(first, first);

    o.AddComponent<Ordered<-1>>("new early");
    o.AddComponent<Ordered<-5>>("first");
    o.AddComponent<Unordered>("new plain");
    o.AddComponent<Ordered<3>>("last");
    frame({"first", "new early", "new plain", "last"},
          {"first", "early", "early child", "new early", "plain", "zero", "new plain", "late", "last"});
}

// A build's components wake in the same order, once the build ends.
TEST_F(EngineTest, ABuildWakesByUpdateOrderThenByCreation) {
    engine.BeginConstruction();
    GameObject& o = GameObject::Create("built");
    o.AddComponent<Ordered<1>>("late");
    o.AddComponent<Unordered>("plain");
    GameObject::Create("other").AddComponent<Ordered<-1>>("early");
    o.AddComponent<Unordered>("plain 2");
    EXPECT_TRUE(calls.empty());
    engine.EndConstruction();
    EXPECT_EQ(calls, (std::vector<std::string>{"awake early", "awake plain", "awake plain 2", "awake late"}));
}

TEST_F(EngineTest, FixedStepsKeepTheirLengthAndALongFrameRunsAtMostEight) {
    Stepper& s = GameObject::Create("s").AddComponent<Stepper>();
    engine.RunFrames(60, kDt);
    EXPECT_EQ(s.steps, 60);  // one step per frame at the step's own rate, with no drift
    EXPECT_FLOAT_EQ(s.stepLength, Engine::current().clock().fixedDeltaTime);

    // 0.3 s would be 18 steps; the frame runs 8 and drops the backlog, so the next frame does not
    // try to catch up with a burst.
    const int before = s.steps;
    engine.RunFrame(0.3f);
    EXPECT_EQ(s.steps - before, 8);
    engine.RunFrame(kDt);
    EXPECT_LE(s.steps - before, 10);

    // A frame longer than a third of a second is simulated as a third of a second.
    const double t = Engine::current().clock().time;
    engine.RunFrame(2.0f);
    EXPECT_NEAR(Engine::current().clock().time - t, 1.0 / 3.0, 1e-6);
}

TEST_F(EngineTest, AnUpdateSeesItsFrameAndAFixedUpdateItsStep) {
    struct Both : Component {
        float frame = 0, step = 0;
        void Update() override { frame = Engine::current().clock().stepDeltaTime(); }
        void FixedUpdate() override { step = Engine::current().clock().stepDeltaTime(); }
    };
    Both& b = GameObject::Create("both").AddComponent<Both>();
    engine.RunFrame(0.05f);  // three fixed steps in one frame
    EXPECT_FLOAT_EQ(b.frame, 0.05f);
    EXPECT_FLOAT_EQ(b.step, engine.clock().fixedDeltaTime);
}

TEST_F(EngineTest, TheClockRefusesAStepOrRateThatCannotRun) {
    Clock& clock = engine.clock();
    for (float bad : {0.0f, -0.01f, NAN})
        EXPECT_THROW(clock.SetFixedDeltaTime(bad), std::invalid_argument) << bad;
    for (float bad : {-0.5f, NAN}) EXPECT_THROW(clock.SetTimeScale(bad), std::invalid_argument) << bad;
    clock.SetTimeScale(0);  // a pause is a rate
    clock.SetFixedDeltaTime(0.02f);
    EXPECT_EQ(clock.timeScale, 0);
    EXPECT_EQ(clock.fixedDeltaTime, 0.02f);
}

TEST_F(EngineTest, DelayedCallsRunEarliestFirstAndOnlyOnceAFrame) {
    Component& owner = GameObject::Create("owner").AddComponent<Victim>();
    for (const auto& [name, delay] : {std::pair{"a", 0.3f}, {"b", 0.1f}, {"c", 0.1f}, {"d", 0.2f}})
        owner.Invoke([name = std::string(name)] { calls.push_back(name); }, delay);
    engine.RunFrame(0.32f);  // all four are due in this one frame
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c", "d", "a"}));

    // A call scheduled from inside a delayed call waits for the next frame, even with no delay:
    // one that reschedules itself runs once a frame rather than looping in one.
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs < 100) owner.Invoke(again, 0);
    };
    owner.Invoke(again, 0);
    engine.RunFrame(kDt);
    EXPECT_EQ(runs, 1);
    engine.RunFrames(2, kDt);
    EXPECT_EQ(runs, 3);

    // A call that cancels another due in the same frame keeps it from running.
    calls.clear();
    owner.Invoke([&] { calls.push_back("late"); }, 0.2f, "late");
    owner.Invoke(
        [&] {
            calls.push_back("cancel");
            owner.CancelInvoke("late");
        },
        0.1f);
    engine.RunFrame(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
}

struct StepLog : Component {
    std::vector<float> dts;
    std::vector<TouchPhase> touches;
    float rateAfterFirst = -1;  // set in the first Update when >= 0
    void Update() override {
        dts.push_back(Engine::current().clock().stepDeltaTime());
        for (const Touch& t : Engine::current().service<TouchInput>().touches()) touches.push_back(t.phase);
        if (rateAfterFirst >= 0 && dts.size() == 1) Engine::current().clock().SetTimeScale(rateAfterFirst);
    }
};

Task<> CountSteps(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

class FrameStepsTest : public ::testing::Test {
  protected:
    FrameStepsTest() {
        engine.SetFrameHook(FrameHook::Render, [this] { ++drawn; });
    }
    Engine engine;
    StepLog& log = GameObject::Create("log").AddComponent<StepLog>();
    int drawn = 0;
};

TEST_F(FrameStepsTest, ALongFrameRunsAsEqualStepsOfTheBoundAndIsDrawnOnce) {
    struct Case {
        const char* what;
        float bound, dt, rate, rateAfterFirst;
        int maxSteps;
        std::vector<float> steps;  // game seconds of each
    };
    const float inf = INFINITY;
    const Case cases[] = {
        {"no bound", inf, 0.3f, 1, -1, 64, {0.3f}},
        {"a short frame", 0.05f, 1.0f / 60, 1, -1, 64, {1.0f / 60}},
        {"exactly the bound", 1.0f / 30, 1.0f / 30, 1, -1, 64, {1.0f / 30}},
        {"six steps", 0.05f, 0.3f, 1, -1, 64, {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}},
        {"slow motion needs fewer", 0.05f, 0.3f, 0.5f, -1, 64, {0.05f, 0.05f, 0.05f}},
        {"a frame cut to the longest", 0.1f, 1.0f, 1, -1, 64, {1.0f / 12, 1.0f / 12, 1.0f / 12, 1.0f / 12}},
        {"paused", 0.05f, 0.3f, 0, -1, 64, {0}},
        {"the rate read anew each step", 0.05f, 0.3f, 1, 0.2f, 64, {0.05f, 0.05f}},
        {"no more steps than allowed", 0.01f, 0.3f, 1, -1, 4, {0.075f, 0.075f, 0.075f, 0.075f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clock& clock = engine.clock();
        clock.maximumStepTime = c.bound;
        clock.maxStepsPerFrame = c.maxSteps;
        clock.timeScale = c.rate;
        log.dts.clear();
        log.rateAfterFirst = c.rateAfterFirst;
        drawn = 0;
        const long frames = clock.frameCount, steps = clock.stepCount;
        const double realBefore = clock.unscaledTime;
        engine.RunFrame(c.dt);
        ASSERT_EQ(log.dts.size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i) EXPECT_NEAR(log.dts[i], c.steps[i], 1e-6f) << i;
        EXPECT_NEAR(clock.unscaledTime - realBefore, std::min(c.dt, clock.maximumDeltaTime), 1e-6);
        EXPECT_EQ(drawn, 1);
        EXPECT_EQ(clock.frameCount, frames + 1);
        EXPECT_EQ(clock.stepCount, steps + static_cast<long>(c.steps.size()));
    }
}

// The steps after the first are frames without new input: a finger put down reports Began once,
// then Stationary. Routines waiting for the next frame go on each step.
TEST_F(FrameStepsTest, LaterStepsSeeAHeldFingerAsStationaryAndResumeRoutines) {
    engine.clock().maximumStepTime = 0.1f;
    int resumed = 0;
    Routine counting = Tasks::Run(CountSteps(&resumed));
    Touch down;
    down.fingerId = 2;
    Engine::current().service<TouchInput>().Inject(down);
    engine.RunFrame(0.3f);
    EXPECT_EQ(log.touches,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Stationary}));
    EXPECT_EQ(resumed, 4);  // once when started, then once per step
    counting.Stop();
}

// A body moved by its Update, 10 units a second, across a trigger 0.2 deep: a third of a second
// in one step jumps from before it to past it; in steps of 1/30 s it goes through it, once.
struct Mover : Component {
    void Update() override {
        transform().Translate(Vec3(0, 0, 10 * Engine::current().clock().stepDeltaTime()));
    }
};
struct Touched : Component {
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

TEST_F(FrameStepsTest, ABodyMovedInStepsMeetsATriggerItWouldHaveSteppedOver) {
    for (const float bound : {INFINITY, 1.0f / 30}) {
        SCOPED_TRACE(bound);
        engine.clock().maximumStepTime = bound;
        GameObject& gate = GameObject::Create("gate");
        gate.transform().setPosition({0, 0, 2});
        auto& box = gate.AddComponent<BoxCollider>();
        box.setSize({4, 4, 0.2f});
        box.setIsTrigger(true);
        Touched& touched = gate.AddComponent<Touched>();
        GameObject& body = GameObject::Create("body");
        body.AddComponent<SphereCollider>().setRadius(0.25f);
        body.AddComponent<Rigidbody>().setIsKinematic(true);
        body.AddComponent<Mover>();
        engine.RunFrames(3, 1.0f / 3);  // from z 0 to 10, the gate at 2
        EXPECT_EQ(touched.enters, std::isinf(bound) ? 0 : 1);
        Destroy(gate);
        Destroy(body);
        engine.RunFrame(0);
    }
}

}  // namespace
}  // namespace engine
