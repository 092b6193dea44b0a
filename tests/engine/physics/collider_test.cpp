// Tests: engine/physics/collider.cpp, engine/physics/physics_manager.cpp
#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_manager.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Checks trigger contacts, raycasts and collider shapes against a running physics world. The
// fixture builds two kinds of object: a coin, which is a trigger with two listeners, and a runner,
// a box that the tests move through its transform; listeners on both write to one log. A test
// changes an object, runs a frame so that the physics world catches up and reports contacts, and
// then reads the log or casts a ray. Where a frame would hide the point, the test queries at once
// or syncs the transforms by itself.
constexpr float kDt = 1.0f / 60;

// Writes "<name> saw <other's tag>" for each trigger contact it hears of.
struct ContactLog : Component {
    // Borrowed from the fixture and shared by both sides of a contact, so the order of calls
    // across objects can be compared.
    std::vector<std::string>* log;
    std::string name;
    // Optional extra step, run after the line is logged, so a callback that destroys something
    // still leaves its own record.
    std::function<void(Collider&)> then;
    ContactLog(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void OnTriggerEnter(Collider& other) override {
        log->push_back(name + " saw " + other.gameObject().tag());
        if (then) then(other);
    }
};

class ColliderTest : public testing::Test {
  protected:
    GameObject& Coin(Vec3 at) {
        GameObject& go = GameObject::Create("coin");
        go.setTag("Collectable");
        go.transform().setPosition(at);
        go.AddComponent<BoxCollider>().setIsTrigger(true);
        go.AddComponent<ContactLog>(&log, "coin");
        // A second listener on the same object shows that a contact reaches every component, not
        // just the first one found.
        go.AddComponent<ContactLog>(&log, "coin2");
        return go;
    }
    // A runner: a box moved by its Transform, with a kinematic body.
    GameObject& Runner(Vec3 at) {
        GameObject& go = GameObject::Create("runner");
        go.setTag("Player");
        go.transform().setPosition(at);
        go.AddComponent<BoxCollider>();
        // Kinematic, so the simulation does not move it and its place is the one the test sets.
        go.AddComponent<Rigidbody>().setIsKinematic(true);
        go.AddComponent<ContactLog>(&log, "runner");
        return go;
    }
    Engine engine;
    std::vector<std::string> log;
};

TEST_F(ColliderTest, TriggerEnterReachesEveryComponentOfBothSidesOncePerContact) {
    Coin({0, 0, 0});
    GameObject& runner = Runner({-3, 0, 0});
    // The coin's listeners come first, in the order they were added, then the runner's.
    const std::vector<std::string> contact = {"coin saw Player", "coin2 saw Player",
                                              "runner saw Collectable"};
    struct Step {
        float x;
        bool enters;
    };
    // The contact begins at -0.5 and goes on through 0 and 0.5 without being reported again. At 3
    // the boxes are apart, so the move to 0.2 is a new contact, and staying there is not.
    for (const Step& step : {Step{-3, false}, Step{-0.5f, true}, Step{0, false}, Step{0.5f, false},
                             Step{3, false}, Step{0.2f, true}, Step{0.2f, false}}) {
        // Cleared at each step, so that each frame is judged by its own entries.
        log.clear();
        runner.transform().setPosition({step.x, 0, 0});
        engine.RunFrame(kDt);
        EXPECT_EQ(log, step.enters ? contact : std::vector<std::string>{}) << "runner at x = " << step.x;
    }
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique.
struct RemovalCase {
    const char* name;
    std::function<void(GameObject&)> remove;
};

class ColliderRemoval : public ColliderTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(ColliderRemoval, TakesTheColliderOutOfTheWorldInTheSameFrame) {
    GameObject& coin = Coin({0, 0, 0});
    GameObject& runner = Runner({-3, 0, 0});
    engine.RunFrame(kDt);
    auto& physics = engine.service<PhysicsManager>();
    RaycastHit hit;
    // The coin is a trigger, which a ray passes through by default, so hits on triggers are asked
    // for. This hit proves that the collider was in the world before it is removed.
    ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, ~0u, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider.get(), coin.GetComponent<Collider>());

    GetParam().remove(coin);
    // No frame lies between the removal and this query, so the collider has to leave the world at
    // once, even where the object itself is freed later.
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10, ~0u, QueryTriggerInteraction::Collide));
    // Puts the runner where the coin was; a collider left behind would now report a contact.
    runner.transform().setPosition({0, 0, 0});
    engine.RunFrame(kDt);
    engine.RunFrame(kDt);
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ColliderRemoval,
    testing::Values(
        RemovalCase{"Deactivated", [](GameObject& go) { go.SetActive(false); }},
        RemovalCase{"Disabled", [](GameObject& go) { go.GetComponent<Collider>()->setEnabled(false); }},
        RemovalCase{"ObjectDestroyed", [](GameObject& go) { Destroy(go); }},
        RemovalCase{"ColliderDestroyed", [](GameObject& go) { Destroy(go.GetComponent<Collider>()); }}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

TEST_F(ColliderTest, ACallbackThatDestroysTheOtherSideSilencesIt) {
    GameObject& coin = Coin({0, 0, 0});
    Runner({0.2f, 0, 0});
    // The coin, created first, hears first, and takes the runner away.
    coin.GetComponent<ContactLog>()->then = [](Collider& other) { Destroy(other.gameObject()); };
    engine.RunFrame(kDt);
    // The second coin listener and the runner's would have come next; both are dropped because one
    // side of the contact has been destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"coin saw Player"}));
    log.clear();
    engine.RunFrame(kDt);
    EXPECT_TRUE(log.empty());
}

TEST_F(ColliderTest, ReenabledColliderIsANewContact) {
    GameObject& coin = Coin({0, 0, 0});
    Runner({0.2f, 0, 0});
    engine.RunFrame(kDt);
    ASSERT_EQ(log.size(), 3u);
    coin.SetActive(false);
    // This frame runs without the coin's collider, so the old contact ends. Neither object moves,
    // yet switching the coin on again brings three more entries.
    engine.RunFrame(kDt);
    coin.SetActive(true);
    engine.RunFrame(kDt);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(ColliderTest, ShapesFollowTransformScaleAndCentre) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& go = GameObject::Create("box", &parent.transform());
    go.transform().setLocalScale({2, 1, 1});
    auto& box = go.AddComponent<BoxCollider>();
    box.setCenter({1, 0, 0});
    box.setSize({1, 2, 3});
    // The scale applies to centre and size alike: centre (1, 0, 0) becomes (2, 0, 0) and size (1,
    // 2, 3) becomes (2, 2, 3), so the box spans x from 1 to 3, y from -1 to 1 and z from -1.5 to
    // 1.5.
    Bounds b = box.bounds();
    EXPECT_NEAR(glm::length(b.min() - Vec3(1, -1, -1.5f)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(b.max() - Vec3(3, 1, 1.5f)), 0, 1e-5f);

    parent.transform().setPosition({0, 10, 0});  // moving the parent moves the collider
    // With scale 4 the box spans x from 2 to 6. A ray at x = 4.5 therefore hits the new shape but
    // would miss the old one, which ended at 3.
    go.transform().setLocalScale({4, 1, 1});
    auto& physics = engine.service<PhysicsManager>();
    EXPECT_FALSE(physics.Raycast({4.5f, 20, 0}, {0, -1, 0}));  // not caught up yet
    // Hands the pending transform changes to the physics world without running a frame.
    physics.SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({4.5f, 20, 0}, {0, -1, 0}, hit));
    // The parent lifts the box to y from 9 to 11, so a ray starting at 20 meets its top after 9.
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
    EXPECT_EQ(hit.collider.get(), &box);

    const auto& layers = engine.service<LayerNames>();
    go.setLayer(layers.NameToLayer("Water"));
    engine.RunFrame(kDt);
    // On its new layer the box is hit only if the mask includes that layer; a mask of "Default"
    // alone no longer finds it.
    EXPECT_FALSE(physics.Raycast({4.5f, 20, 0}, {0, -1, 0}, 50, layers.GetMask({"Default"})));
    EXPECT_TRUE(physics.Raycast({4.5f, 20, 0}, {0, -1, 0}, 50, layers.GetMask({"Default", "Water"})));
}

TEST_F(ColliderTest, OtherShapesScaleWithTheirObject) {
    GameObject& go = GameObject::Create("shapes");
    go.transform().setLocalScale({1, 3, 2});
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.setRadius(0.5f);
    EXPECT_NEAR(sphere.bounds().size().x, 3, 1e-4f);  // the largest scale
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.setDirection(1);
    EXPECT_NEAR(capsule.bounds().size().y, 6, 1e-4f);  // height 2 along y, scaled by 3
    EXPECT_NEAR(capsule.bounds().size().x, 2, 1e-4f);  // radius 0.5 by the larger other scale
    auto& mesh = go.AddComponent<MeshCollider>();
    EXPECT_EQ(mesh.bounds().size(), Vec3(0));  // no vertices: not in the world
    // The points span 0 to 1 on each axis, so the size of the bounds equals the object's scale,
    // (1, 3, 2).
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    EXPECT_NEAR(glm::length(mesh.bounds().size() - Vec3(1, 3, 2)), 0, 1e-4f);
}

TEST_F(ColliderTest, RaycastHonoursTriggerSettings) {
    Coin({0, 0, 0});
    GameObject& floor = GameObject::Create("floor");
    // Directly below the coin, so the name of the object hit tells whether the ray stopped at the
    // trigger or went through it.
    floor.transform().setPosition({0, -2, 0});
    floor.AddComponent<BoxCollider>();
    auto& physics = engine.service<PhysicsManager>();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "floor");
    // Changes what a query does when it does not say how to treat triggers.
    physics.queriesHitTriggers = true;
    ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "coin");
    // A setting given in the call wins over the world's flag, which is still on here.
    ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, ~0u, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "floor");
}

}  // namespace
}  // namespace engine
