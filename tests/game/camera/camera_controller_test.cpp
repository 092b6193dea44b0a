// Tests: game/camera/camera_controller.cpp
#include "game/camera/camera_controller.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {
namespace {

using engine::Vec3;

// Runs camera viewpoints through whole engine frames and checks where they end up when they follow
// a target at an offset or ride along as its child. Viewpoint sets the position, mode and target
// before any frame runs, because the controller takes its starting pose on its first frame. Each
// test therefore runs one frame before it moves the target.
class CameraControllerTest : public ::testing::Test {
  protected:
    CameraController& Viewpoint(Vec3 at, engine::Transform* target, Structs::CameraRotationType type) {
        engine::GameObject& o = engine::GameObject::Create("view");
        o.transform().setPosition(at);
        auto& view = o.AddComponent<CameraController>();
        view.rotationType = type;
        view.target = target;
        return view;
    }
    void Frame() { engine.RunFrame(1.0f / 60); }

    // Must stay above target: members initialise in declaration order, and creating a game object
    // needs a running engine.
    engine::Engine engine;
    engine::Transform& target = engine::GameObject::Create("target").transform();
};

// A fixed viewpoint keeps the offset it started at from its target, plus the temporal offset,
// which each call replaces: it does not pile up.
TEST_F(CameraControllerTest, FixedViewpointFollowsAtItsOffsetPlusTheLatestTemporalOffset) {
    target.setPosition({1, 0, 0});
    CameraController& view = Viewpoint({1, 5, -10}, &target, Structs::CameraRotationType::Fixed);
    Frame();
    ASSERT_TRUE(view.initialized);
    // The offset taken on the first frame is (1, 5, -10) - (1, 0, 0) = (0, 5, -10), so the view
    // should land on (4, 5, -8).
    target.setPosition({4, 0, 2});
    Frame();
    EXPECT_EQ(view.transform().position(), Vec3(4, 5, -8));

    view.AddTemporalOffset({0, 2, 0});
    view.AddTemporalOffset({0, 2, 0});
    Frame();
    EXPECT_EQ(view.temporalOffset(), Vec3(0, 2, 0));
    EXPECT_EQ(view.transform().position(), Vec3(4, 7, -8));
    view.AddTemporalOffset({0, 0, 0});
    Frame();
    EXPECT_EQ(view.transform().position(), Vec3(4, 5, -8));

    // Without a target it stays where it is put.
    CameraController& loose = Viewpoint({7, 7, 7}, nullptr, Structs::CameraRotationType::Fixed);
    // A temporal offset has no effect on a view with no target to follow.
    loose.AddTemporalOffset({0, 3, 0});
    Frame();
    Frame();
    EXPECT_EQ(loose.transform().position(), Vec3(7, 7, 7));
}

TEST_F(CameraControllerTest, RelativeViewpointRidesWithItsTargetKeepingItsStartingPose) {
    target.setPosition({0, 0, 5});
    CameraController& view = Viewpoint({0, 3, 0}, &target, Structs::CameraRotationType::RelativeToTarget);
    Frame();
    EXPECT_EQ(view.transform().parent(), &target);
    EXPECT_EQ(view.transform().position(), Vec3(0, 3, 0));
    target.setPosition({0, 0, 15});
    target.setRotation(engine::Euler(0, 90, 0));
    // No frame runs in between: the parent link alone carries the view. Its local offset (0, 3,
    // -5) turns to (-5, 3, 0) under the 90 degree yaw, and adding (0, 0, 15) gives the expected
    // point.
    EXPECT_LT(glm::distance(view.transform().position(), Vec3(-5, 3, 15)), 1e-4f);
}

}  // namespace
}  // namespace game
