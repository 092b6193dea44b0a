// Tests: engine/physics/rigidbody.cpp, engine/physics/physics_manager.cpp
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_manager.h"

namespace engine {
namespace {

// Drives physics the way a game does, through GameObjects with Rigidbody and collider components
// and whole Engine frames. A test sets up components, runs frames, then reads the Transform, where
// the simulated pose arrives; control also flows the other way, as a Transform that is moved
// carries its body along. The Rigidbody needs a collider to have a body in the world, and the two
// may be added in either order. GoogleTest builds the fixture anew for each test, so objects and
// the clock's time scale do not leak between tests.
constexpr float kDt = 1.0f / 60;

class RigidbodyTest : public testing::Test {
  protected:
    // The box is 1 thick and centred at y = -0.5, so its top is y = 0 and a unit box rests with
    // its centre at 0.5.
    GameObject& Floor() {
        GameObject& floor = GameObject::Create("floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().setSize({20, 1, 20});
        return floor;
    }
    Engine engine;
};

// A half of a cut floor tile, thrown apart the way the breakable floor does it.
TEST_F(RigidbodyTest, ConstraintsOf98HoldPositionXAndRotationYZUnderAnExplosion) {
    // The return type is spelled out because a deduced one would drop the reference. Constraints
    // are set before the collider exists, so they must survive until the body is made.
    auto debris = [](float x, uint32_t constraints) -> GameObject& {
        GameObject& go = GameObject::Create("half");
        go.transform().setPosition({x, 5, 0});
        auto& rb = go.AddComponent<Rigidbody>();
        rb.setInterpolation(RigidbodyInterpolation::Interpolate);
        rb.setConstraints(constraints);
        go.AddComponent<MeshCollider>().SetVertices({{-1, -0.2f, -1},
                                                     {1, -0.2f, -1},
                                                     {-1, -0.2f, 1},
                                                     {1, -0.2f, 1},
                                                     {-1, 0.2f, -1},
                                                     {1, 0.2f, -1},
                                                     {-1, 0.2f, 1},
                                                     {1, 0.2f, 1}});
        rb.AddForce(kUp * 50.0f);
        // The centre lies below the tile and off to its -x and -z side, so the blast pushes
        // towards +x, +y and +z and also turns the tile. It acts on this Rigidbody only.
        rb.AddExplosionForce(400, {x - 1.5f, 4, -1.5f}, 20);
        return go;
    };
    // 98 is 64 + 32 + 2; the raw number is used below as well.
    ASSERT_EQ(kFreezePositionX | kFreezeRotationY | kFreezeRotationZ, 98u);
    GameObject& frozen = debris(0, 98);
    GameObject& free = debris(10, kConstraintsNone);
    engine.RunFrames(30, kDt);

    // The same blast pushes a free half sideways and spins it about every axis.
    ASSERT_GT(free.transform().position().x, 10.05f);
    ASSERT_GT(std::abs(free.transform().rotation().y) + std::abs(free.transform().rotation().z), 1e-3f);

    const Vec3 p = frozen.transform().position();
    const Quat q = frozen.transform().rotation();
    EXPECT_EQ(p.x, 0);
    EXPECT_GT(p.z, 0.05f);
    EXPECT_NEAR(q.y, 0, 1e-6f);
    EXPECT_NEAR(q.z, 0, 1e-6f);
    EXPECT_GT(std::abs(q.x), 1e-3f) << "the pitch stays free";
    auto& rb = *frozen.GetComponent<Rigidbody>();
    rb.setVelocity({3, 3, 3});
    // The frozen axis is dropped from a set velocity at once, with no frame run in between.
    EXPECT_EQ(rb.velocity().x, 0);
}

TEST_F(RigidbodyTest, DynamicBodyFallsOntoTheFloorThroughItsTransform) {
    Floor();
    GameObject& box = GameObject::Create("box");
    box.transform().setPosition({0, 3, 0});
    auto& rb = box.AddComponent<Rigidbody>();  // before its collider: it waits for one
    EXPECT_EQ(rb.velocity(), Vec3(0));
    box.AddComponent<BoxCollider>();
    engine.RunFrames(10, kDt);
    EXPECT_LT(box.transform().position().y, 3);
    EXPECT_LT(rb.velocity().y, 0);
    // 4 more seconds, time to land and then lie still long enough to fall asleep.
    engine.RunFrames(240, kDt);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(rb.IsSleeping());

    box.transform().setPosition({5, 4, 0});  // moving the Transform teleports the body
    engine.RunFrame(kDt);
    EXPECT_NEAR(box.transform().position().x, 5, 1e-4f);
    EXPECT_FALSE(rb.IsSleeping());
}

TEST_F(RigidbodyTest, KinematicBodyMovesByMovePositionAndPushesDynamicOnes) {
    Floor();
    GameObject& pusher = GameObject::Create("pusher");
    pusher.transform().setPosition({-3, 0.5f, 0});
    pusher.AddComponent<BoxCollider>();
    auto& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.setIsKinematic(true);
    GameObject& crate = GameObject::Create("crate");
    crate.transform().setPosition({0, 0.5f, 0});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();

    for (int i = 1; i <= 60; ++i) {
        // 0.05 per frame, or 3 units a second. The pusher meets the crate at x = -1, on frame 40,
        // and ends at x = 0.
        kinematic.MovePosition({-3 + 0.05f * i, 0.5f, 0});
        engine.RunFrame(kDt);
        // Checked on each frame, so a pose that lags by one frame fails at once.
        ASSERT_NEAR(pusher.transform().position().x, -3 + 0.05f * i, 1e-4f);
    }
    EXPECT_GT(crate.transform().position().x, 0.5f);            // pushed ahead of the pusher
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-5f);  // not pushed back itself

    kinematic.setIsKinematic(false);  // dynamic from rest, on the floor it already stands on
    engine.RunFrames(30, kDt);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, InterpolationShowsThePoseBetweenStepsInSlowMotion) {
    GameObject& go = GameObject::Create("ball");
    go.AddComponent<SphereCollider>();
    auto& rb = go.AddComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({6, 0, 0});  // 0.1 per step
    rb.setInterpolation(RigidbodyInterpolation::Interpolate);
    Engine::current().clock().SetTimeScale(0.5f);
    engine.RunFrame(kDt);  // the scale applies from this frame's time on: half a step, none taken
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        engine.RunFrame(kDt);
        xs.push_back(go.transform().position().x);
    }
    // Steps fall on every other frame; between them the body shows half-way poses.
    ASSERT_EQ(xs.size(), 4u);
    // Only differences are compared, so it does not matter how far the shown pose trails the
    // simulation. Half a step at 0.1 per step is 0.05; without interpolation the differences would
    // alternate between 0 and 0.1.
    EXPECT_NEAR(xs[1] - xs[0], 0.05f, 1e-4f);
    EXPECT_NEAR(xs[2] - xs[1], 0.05f, 1e-4f);
    EXPECT_NEAR(xs[3] - xs[2], 0.05f, 1e-4f);
}

TEST_F(RigidbodyTest, RemovingTheDrivenColliderHandsTheBodyToTheNextOne) {
    GameObject& go = GameObject::Create("two shapes");
    auto& first = go.AddComponent<BoxCollider>();
    auto& second = go.AddComponent<SphereCollider>();
    auto& rb = go.AddComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({0, 0, 3});
    // The body was using the box, the first collider; disabling it makes the sphere take over.
    first.setEnabled(false);
    EXPECT_NEAR(rb.velocity().z, 3, 1e-5f);  // carried over to the sphere
    engine.RunFrames(6, kDt);
    // 6 frames at 3 units a second: 0.1 * 3 = 0.3.
    EXPECT_NEAR(go.transform().position().z, 0.3f, 1e-3f);
    EXPECT_NEAR(second.bounds().center.z, 0.3f, 1e-3f);
    rb.setEnabled(false);  // no Rigidbody: a static collider that stays put
    engine.RunFrames(6, kDt);
    // Had the velocity lived on, z would now be near 0.6.
    EXPECT_NEAR(go.transform().position().z, 0.3f, 1e-3f);
}

}  // namespace
}  // namespace engine
