// The frame loop as the game relies on it: the order of one frame's steps, the fixed step and its
// cap on long frames, and delayed calls.

#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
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
    void FixedUpdate() override {
        calls.push_back("FixedUpdate touches=" + std::to_string(Input::touchCount()));
    }
    void OnTriggerEnter(Collider&) override { calls.push_back("OnTriggerEnter"); }
    void Update() override {
        calls.push_back("Update touches=" + std::to_string(Input::touchCount()));
        if (victim) Destroy(*std::exchange(victim, nullptr));
    }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
};

struct Victim : Component {
    void OnDestroy() override { calls.push_back("OnDestroy"); }
};

struct Stepper : Component {
    int steps = 0;
    float stepLength = 0;
    void FixedUpdate() override {
        ++steps;
        stepLength = Time::deltaTime();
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
    Input::Inject(touch);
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

TEST_F(EngineTest, FixedStepsKeepTheirLengthAndALongFrameRunsAtMostEight) {
    Stepper& s = GameObject::Create("s").AddComponent<Stepper>();
    engine.RunFrames(60, kDt);
    EXPECT_EQ(s.steps, 60);  // one step per frame at the step's own rate, with no drift
    EXPECT_FLOAT_EQ(s.stepLength, Time::fixedDeltaTime());

    // 0.3 s would be 18 steps; the frame runs 8 and drops the backlog, so the next frame does not
    // try to catch up with a burst.
    const int before = s.steps;
    engine.RunFrame(0.3f);
    EXPECT_EQ(s.steps - before, 8);
    engine.RunFrame(kDt);
    EXPECT_LE(s.steps - before, 10);

    // A frame longer than a third of a second is simulated as a third of a second.
    const double t = Time::timeAsDouble();
    engine.RunFrame(2.0f);
    EXPECT_NEAR(Time::timeAsDouble() - t, 1.0 / 3.0, 1e-6);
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
}

}  // namespace
}  // namespace engine
