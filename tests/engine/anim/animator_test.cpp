// Tests: engine/anim/animator.cpp, engine/anim/animator_controller.cpp
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The expected numbers below count on this step: "fly" turns 9 degrees in a frame and "jump" lasts
// five frames.
constexpr float kDt = 0.1f;

// A body whose arm the states hold at different heights: idle 1, jump 3; "fly" swings the arm
// round the y axis over its length; "loose" leaves the arm alone.
class AnimatorTest : public ::testing::Test {
  protected:
    // Order matters: the pose functions capture the bone's index, and the transitions use the
    // indices AddState returns.
    void SetUp() override {
        controller->AddParameter("jump", AnimatorParameterType::Trigger);
        controller->AddParameter("fall", AnimatorParameterType::Trigger);
        controller->AddParameter("superman", AnimatorParameterType::Float);
        // Starts out true, so a jump returns to idle by itself unless a test clears it.
        controller->AddParameter("grounded", AnimatorParameterType::Bool, 1);
        controller->AddParameter("pose", AnimatorParameterType::Int);
        int arm = controller->AddBone("Torso/Arm");
        // Makes a pose function that ignores the time and only sets the arm's height. It leaves
        // the rotation alone, which the cross-fade test relies on.
        auto hold = [arm](float y) {
            return [arm, y](float, PoseTarget& p) { p.SetLocalPosition(arm, {0, y, 0}); };
        };
        idle = controller->AddState("idle", hold(1));
        jump = controller->AddState("jump", hold(3), 0.5f, false);
        fly = controller->AddState(
            "fly",
            [arm](float t, PoseTarget& p) {
                p.SetLocalEulerAngles(arm, {0, 90 * t, 0});
            },
            1, false);
        loose = controller->AddState("loose", nullptr);
        controller->AddAnyStateTransition(jump, 0).OnTrigger("jump");
        // Both must hold: the jump has played its full length of 0.5 and "grounded" is true.
        controller->AddTransition(jump, idle, 0).AfterExitTime(1).When("grounded", ConditionMode::If);
        controller->AddTransition(jump, loose, 0).OnTrigger("fall");
        controller->AddTransition(idle, fly, 0).When("superman", ConditionMode::Greater, 1.5f);
        controller->AddTransition(fly, loose, 0).When("pose", ConditionMode::Equals, 2);

        // The names and nesting spell the bone path "Torso/Arm" given to the controller above.
        GameObject& torso = GameObject::Create("Torso", &body.transform());
        arm_ = &GameObject::Create("Arm", &torso.transform()).transform();
        animator = &body.AddComponent<Animator>(controller);
    }
    Vec3 ArmPosition() const { return arm_->localPosition(); }
    float ArmYaw() const { return arm_->localEulerAngles().y; }

    // Declared first, so it is constructed before body's initialiser creates a game object, and
    // destroyed after the other members.
    Engine engine;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    GameObject& body = GameObject::Create("body");
    Transform* arm_ = nullptr;
    Animator* animator = nullptr;
    int idle = 0, jump = 0, fly = 0, loose = 0;
};

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
    engine.RunFrame(kDt);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(ArmPosition().y, 1);

    // Parameters can be set by hash as well as by name; the other tests use names.
    animator->SetTrigger(Animator::StringToHash("jump"));
    engine.RunFrame(kDt);
    EXPECT_EQ(animator->currentStateName(), "jump");
    EXPECT_EQ(ArmPosition().y, 3);
    engine.RunFrames(5, kDt);  // the jump's exit time passed
    EXPECT_EQ(animator->currentStateName(), "idle");
    engine.RunFrames(10, kDt);
    EXPECT_EQ(animator->currentStateName(), "idle") << "the trigger fired twice";
}

TEST_F(AnimatorTest, UnusedTriggersWaitForATransitionThatTestsThem) {
    // The trigger stays set through these frames and through the one that enters "jump". It is
    // used in the frame after that, so the two instant transitions do not chain within one frame.
    animator->SetTrigger("fall");  // nothing leaves idle on "fall"
    engine.RunFrames(3, kDt);
    EXPECT_EQ(animator->currentStateName(), "idle");
    animator->SetTrigger("jump");
    engine.RunFrame(kDt);
    EXPECT_EQ(animator->currentStateName(), "jump");
    engine.RunFrame(kDt);
    EXPECT_EQ(animator->currentStateName(), "loose");

    animator->Play("jump");
    animator->SetTrigger("fall");
    // With the trigger cleared the jump stays; left set, it would lead to "loose" as above.
    animator->ResetTrigger("fall");
    engine.RunFrame(kDt);
    EXPECT_EQ(animator->currentStateName(), "jump");
}

TEST_F(AnimatorTest, ParameterConditions) {
    // Greater is strict: 1.5 does not pass a threshold of 1.5.
    animator->SetFloat("superman", 1.5f);
    engine.RunFrame(kDt);
    EXPECT_EQ(animator->currentStateName(), "idle");
    animator->SetFloat("superman", 2);
    engine.RunFrame(kDt);
    EXPECT_EQ(animator->currentStateName(), "fly");
    EXPECT_EQ(animator->GetFloat("superman"), 2);

    animator->SetInteger("pose", 1);
    engine.RunFrame(kDt);
    EXPECT_EQ(animator->currentStateName(), "fly");
    animator->SetInteger("pose", 2);
    engine.RunFrame(kDt);
    EXPECT_EQ(animator->currentStateName(), "loose");

    // An exit time alone is not enough while "grounded" is false.
    animator->SetBool("grounded", false);
    animator->SetTrigger("jump");
    // Ten frames are twice the length of the jump, so its exit time is long past.
    engine.RunFrames(10, kDt);
    EXPECT_EQ(animator->currentStateName(), "jump");
    animator->SetBool("grounded", true);
    // The exit time is a minimum, not a moment that can be missed: the transition is taken as soon
    // as the other condition holds.
    engine.RunFrame(kDt);
    EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(AnimatorTest, CrossFadesBlendByWeight) {
    AnimatorController& c = *controller;
    // A fade of 0.2 takes two frames and one of 0.4 takes four. They are added after the animator
    // was created and still take effect, since it shares this controller.
    c.AddAnyStateTransition(fly, 0.2f).When("pose", ConditionMode::Equals, 5);
    c.AddTransition(fly, idle, 0.4f).When("pose", ConditionMode::Equals, 6);
    engine.RunFrame(kDt);
    animator->SetInteger("pose", 5);
    engine.RunFrame(kDt);  // half way from idle (arm at y 1, yaw 0) into fly
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(ArmPosition().y, 0.5f + 0.5f * 0);  // fly leaves the position to the rest pose (0)
    EXPECT_NEAR(ArmYaw(), 4.5f, 1e-3);                  // half of fly's 9 degrees at t = 0.1
    // "pose" is still 5, so the any-state condition still holds, yet the fade has to finish rather
    // than start again into the state it is already entering.
    engine.RunFrame(kDt);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(ArmPosition().y, 0);
    EXPECT_NEAR(ArmYaw(), 18, 1e-3);

    animator->SetInteger("pose", 6);
    engine.RunFrame(kDt);  // a quarter back to idle
    // Idle has weight 0.1 / 0.4 = 0.25 and holds the arm at 1, while fly contributes the rest
    // position 0. Fly keeps running as it fades out, so its yaw has reached 27 degrees at t = 0.3,
    // and idle leaves the yaw at rest.
    EXPECT_FLOAT_EQ(ArmPosition().y, 0.25f);
    EXPECT_NEAR(ArmYaw(), 0.75f * 27, 0.05);
}

TEST_F(AnimatorTest, BonesLeftAloneStayWithTheGame) {
    animator->Play("jump");
    animator->SetTrigger("fall");
    engine.RunFrame(kDt);
    engine.RunFrame(kDt);
    EXPECT_EQ(animator->currentStateName(), "loose");
    EXPECT_EQ(ArmPosition(), Vec3(0));  // let go of: back to its rest pose
    // Once the bone has been put back to rest the animator stops writing it, so a position set by
    // the game survives later frames.
    arm_->setLocalPosition({7, 7, 7});
    engine.RunFrames(3, kDt);
    EXPECT_EQ(ArmPosition(), Vec3(7));
}

TEST_F(AnimatorTest, RunsOnGameTimeOnlyWhileEnabled) {
    animator->SetFloat("superman", 2);
    engine.RunFrame(kDt);
    engine.RunFrame(kDt);
    // The frame that enters "fly" already counts: two frames make t = 0.2, and 90 * 0.2 = 18.
    EXPECT_NEAR(ArmYaw(), 18, 1e-3);
    Engine::current().clock().SetTimeScale(0);
    engine.RunFrames(3, kDt);
    EXPECT_NEAR(ArmYaw(), 18, 1e-3);
    Engine::current().clock().SetTimeScale(1);
    animator->setSpeed(2);
    // At speed 2 one frame adds 0.2, so t goes from 0.2 to 0.4.
    engine.RunFrame(kDt);
    EXPECT_NEAR(ArmYaw(), 36, 1e-3);
    body.SetActive(false);
    engine.RunFrames(2, kDt);
    body.SetActive(true);
    // The inactive frames add nothing, and state, time and speed are all kept: t goes from 0.4 to
    // 0.6.
    engine.RunFrame(kDt);
    EXPECT_NEAR(ArmYaw(), 54, 1e-3);
}

TEST_F(AnimatorTest, MisuseIsReported) {
    // Unknown names and wrong types throw instead of being ignored. "jump" is a trigger, so
    // SetFloat rejects it, and ConditionMode::If does not accept a float parameter.
    EXPECT_THROW(animator->SetTrigger("jumpp"), std::invalid_argument);
    EXPECT_THROW(animator->SetFloat("jump", 1), std::invalid_argument);
    EXPECT_THROW(animator->Play("swim"), std::invalid_argument);
    EXPECT_THROW(controller->AddTransition(idle, 99), std::out_of_range);
    EXPECT_THROW(controller->AddTransition(idle, jump).When("superman", ConditionMode::If),
                 std::invalid_argument);
    EXPECT_THROW(controller->AddParameter("jump", AnimatorParameterType::Float), std::invalid_argument);
    EXPECT_THROW(controller->AddState("zero", nullptr, 0), std::invalid_argument);

    std::vector<std::string> warnings;
    auto old = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    auto other = std::make_shared<AnimatorController>();
    int tail = other->AddBone("Tail");
    other->AddState("wag", [tail](float, PoseTarget& p) { p.SetLocalPosition(tail, {1, 0, 0}); });
    GameObject::Create("tailless").AddComponent<Animator>(other);
    engine.RunFrames(2, kDt);
    // Put back before the assertion, which may leave the test early: the sink holds a reference to
    // the local warnings.
    Log::SetSink(old);
    // Two frames ran without the bone, but it is reported once, naming both bone and object.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Tail"), std::string::npos);
    EXPECT_NE(warnings[0].find("tailless"), std::string::npos);
}

}  // namespace
}  // namespace engine
