// Tests: game/util/velmora_scene.cpp
#include "game/util/velmora_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/touch_input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {

using namespace VelmoraUtils;
using engine::Vec3;

// Runs the scene helpers against a live engine. Each test builds the objects it needs, then moves
// time on in fixed steps of 1/60 s, so physics, touch and tween states are reached by counting
// frames and not by waiting. Results are either compared with a point worked out by hand or read
// before and after further frames, to show that something has stopped.
constexpr float kDt = 1.0f / 60;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_LT(glm::distance(a, b), 1e-3f) << a.x << "," << a.y << "," << a.z;
}

class VelmoraSceneTest : public ::testing::Test {
  protected:
    engine::Camera& MainCamera(Vec3 position, Vec3 lookAt) {
        engine::GameObject& go = engine::GameObject::Create("camera");
        go.setTag("MainCamera");
        go.transform().setPosition(position);
        go.transform().setRotation(engine::LookRotation(lookAt - position));
        return go.AddComponent<engine::Camera>();
    }
    engine::Vec2 Screen() const {
        return engine::Vec2(engine::Engine::current().service<engine::Renderer>().screenSize());
    }
    // Runs a frame after injecting, so the engine has already processed the phase when the caller
    // checks.
    void Touch(engine::TouchPhase phase) {
        engine::Touch t;
        t.phase = phase;
        t.position = {10, 10};
        engine::Engine::current().service<engine::TouchInput>().Inject(t);
        engine.RunFrame(kDt);
    }

    engine::Engine engine;
};

TEST_F(VelmoraSceneTest, GetWorldPosMeetsThePlaneZZero) {
    // Must come before MainCamera, since it needs a scene with no camera.
    EXPECT_THROW(GetWorldPos({0, 0}), std::runtime_error);
    MainCamera({0, 0, -10}, {0, 0, 0});
    ExpectNear(GetWorldPos(Screen() / 2.0f), {0, 0, 0});
    // The top edge of a 60 degree view, 10 units ahead.
    ExpectNear(GetWorldPos({Screen().x / 2, Screen().y}), {0, 10 * std::tan(glm::radians(30.0f)), 0});
}

TEST_F(VelmoraSceneTest, GetWorldPosFromATiltedCamera) {
    // The view axis drops 8 while going 6 forward, so it meets z = 0 at y = 0, 10 units along the
    // ray though the plane is only 6 away in z.
    MainCamera({3, 8, -6}, {3, 0, 0});
    ExpectNear(GetWorldPos(Screen() / 2.0f), {3, 0, 0});
}

TEST_F(VelmoraSceneTest, ResetStillsAndUnturnsTheBody) {
    engine::GameObject& go = engine::GameObject::Create("crate");
    go.AddComponent<engine::BoxCollider>();
    auto& body = go.AddComponent<engine::Rigidbody>();
    // With gravity on, the body would fall after the reset and the position check would fail.
    body.setUseGravity(false);
    go.transform().setPosition({1, 2, 3});
    body.setVelocity({4, 0, 0});
    body.setAngularVelocity({0, 3, 0});
    engine.RunFrames(5, kDt);
    // Five frames at 4 units per second add about 0.33 to x, so this proves the body was moving
    // before the reset.
    ASSERT_GT(body.position().x, 1.1f);

    Reset(body);
    // Taken right after the reset, so any velocity left over would show as drift in the next five
    // frames.
    const Vec3 where = body.position();
    engine.RunFrames(5, kDt);
    ExpectNear(body.position(), where);
    ExpectNear(body.velocity(), Vec3(0));
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(body.rotation(), engine::kIdentity)), 0.99999f);

    body.setVelocity({0, 0, 2});
    body.setRotation(engine::Euler(0, 90, 0));
    ResetToPos(body, {-5, 0, 1});
    engine.RunFrames(5, kDt);
    ExpectNear(go.transform().position(), {-5, 0, 1});
    ExpectNear(body.angularVelocity(), Vec3(0));
    EXPECT_GT(std::abs(glm::dot(go.transform().rotation(), engine::kIdentity)), 0.99999f);
}

TEST_F(VelmoraSceneTest, CheckTouchHoldWhileAFingerStaysDown) {
    engine.RunFrame(kDt);
    EXPECT_FALSE(CheckTouchHold());
    Touch(engine::TouchPhase::Began);
    EXPECT_FALSE(CheckTouchHold());  // just down: not held yet
    // A frame with no new touch event turns the finger from just down to stationary.
    engine.RunFrame(kDt);
    EXPECT_TRUE(CheckTouchHold());  // stationary
    Touch(engine::TouchPhase::Moved);
    EXPECT_TRUE(CheckTouchHold());
    Touch(engine::TouchPhase::Ended);
    EXPECT_FALSE(CheckTouchHold());
}

TEST_F(VelmoraSceneTest, StopTweenerKillsWithoutCompleting) {
    float value = 0;
    bool completed = false;
    engine::Tween tween =
        engine::Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    tween.OnComplete([&] { completed = true; });
    engine.RunFrames(30, kDt);
    const float reached = value;
    ASSERT_GT(reached, 0.2f);
    StopTweener(tween);
    // Together with the first 30 frames this makes 1.5 s, past the tween's 1 s, so a tween still
    // alive would have moved the value and completed.
    engine.RunFrames(60, kDt);
    EXPECT_EQ(value, reached);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    StopTweener(tween);  // already dead
    StopTweener({});     // no tween at all
}

}  // namespace
}  // namespace game
