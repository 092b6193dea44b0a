// Tests: engine/physics/physics_world.cpp, engine/physics/bullet/dynamics_world.cpp, engine/physics/bullet/role_broadphase.cpp, engine/physics/bullet/shape_factory.cpp, engine/physics/bullet/shape_overlap.cpp, engine/physics/bullet/shape_raycast.cpp, engine/core/bounds.cpp
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/layer_mask.h"

namespace engine {
namespace {

// Runs PhysicsWorld on its own, without an Engine or components, to pin down what it reports about
// contacts, rays and body motion. The trigger tests share one rhythm: create bodies with the Box
// helper, place them with SetPose, call Step, then read triggerEnters(), which holds the enters of
// the latest step alone. The ray fixture and the bounds test call no Step, as a pose set by
// SetPose counts for them at once. Worlds are built afresh per test or table row, so no contact
// history carries over. Expected numbers follow from the geometry, mostly half extents added to or
// taken from a centre.
constexpr float kDt = 1.0f / 60;

// Takes half extents, so Vec3(0.5f) is a cube of side 1. Shape kind, mass and owner keep BodyDef's
// defaults; a test that needs others sets them on the returned def before CreateBody.
BodyDef Box(Vec3 position, Vec3 half, BodyType type = BodyType::Static, bool trigger = false, int layer = 0) {
    BodyDef def;
    def.shape.halfExtents = half;
    def.position = position;
    def.type = type;
    def.isTrigger = trigger;
    def.layer = layer;
    return def;
}

// The reference workload of bench/conga.md, on the bare world: its check values pin down what an
// enter is (shapes overlapping now and not after the previous step) and the floor ray casts.
struct CongaCase {
    // Followers behind the leader, so n + 1 bodies in all. With stack set they start together at
    // the leader's first point, otherwise strung out along the path behind it.
    int n;
    bool stack;
    long enters, hits;
};

class CongaReference : public testing::TestWithParam<CongaCase> {};

// Sends a leader hopping through a row of trigger cubes while body i repeats its path 6 * i frames
// later, shifted sideways by up to 0.5. Enters and floor hits are summed over all frames and
// compared with the table.
TEST_P(CongaReference, MatchesTheCheckValues) {
    const auto [n, stack, expectedEnters, expectedHits] = GetParam();
    const int m = 200, frames = 600;
    const float length = 3.0f * m;
    PhysicsWorld world;
    // The floor's top is y = 0 and it runs from z = -1.25 to 598.75, as the centre is 300 - 1.25
    // and the half length 300. A body behind -1.25 has nothing under it, which is why the
    // strung-out cases count fewer hits.
    world.CreateBody(Box({0, -0.5f, length / 2 - 1.25f}, {5, 0.5f, length / 2}, BodyType::Static, false, 0));
    for (int j = 0; j < m; ++j)
        world.CreateBody(Box({0, 1.5f, 3.0f * j + 1.5f}, Vec3(0.5f), BodyType::Static, true, 2));
    // One hop per 3 units of z, at 10 units a second. At s = 0 the centre is 0.25 high and the box
    // stands on the floor; at s = 0.5 it is 0.25 + 6 * 0.25 = 1.75 high, inside the trigger cubes
    // that span y from 1 to 2.
    auto leader = [](long k) {
        const float d = 10.0f * k / 60;
        const float s = d / 3 - std::floor(d / 3);
        return Vec3(0, 0.25f + 6 * s * (1 - s), d);
    };
    // Just enough samples for the last body, which reads 6 * n frames back. With n = 10 there are
    // 61 slots, and writing sample 1 overwrites sample -60, which no body needs any more.
    const long size = 6L * n + 1;
    // k can be negative and % keeps the sign of its left side, so size is added before a second %.
    // With size 61, k = -60 goes to -60, then 1, and stays 1.
    auto slot = [size](long k) { return ((k % size) + size) % size; };
    std::vector<Vec3> ring(size);
    for (long k = -6L * n; k <= 0; ++k) ring[slot(k)] = stack ? leader(0) : leader(k);
    std::vector<BodyId> bodies;
    for (int i = 0; i <= n; ++i)
        bodies.push_back(world.CreateBody(Box(ring[slot(-6L * i)] + Vec3(0.5f * std::sin(float(i)), 0, 0),
                                              Vec3(0.25f), BodyType::Kinematic, false, 1)));

    long enters = 0, hits = 0;
    for (long k = 1; k <= frames; ++k) {
        // Must come before the bodies are placed, because body 0 reads sample k itself.
        ring[slot(k)] = leader(k);
        for (int i = 0; i <= n; ++i) {
            const Vec3 p = ring[slot(k - 6L * i)] + Vec3(0.5f * std::sin(float(i)), 0, 0);
            world.SetPose(bodies[i], p, kIdentity);
            // The mask holds layer 0 alone, so the ray can meet the floor but neither the triggers
            // on layer 2 nor the bodies on layer 1. The null argument asks for a plain yes or no.
            if (world.Raycast(p, {0, -1, 0}, 5, 1u << 0, false, nullptr)) ++hits;
        }
        world.Step(kDt);
        enters += long(world.triggerEnters().size());
    }
    // Trigger j is reached at z = 3j + 0.75. For n = 10 the leader ends at z = 100 and has met 34
    // of them; the followers end 1 unit apart behind it with 33, 33, 33, 32, 32, 32, 31, 31, 31
    // and 30, in all 352.
    EXPECT_EQ(enters, expectedEnters);
    EXPECT_EQ(hits, expectedHits);
}

// The hits follow from the floor's end: sample k stands at z = k / 6, so it misses from k = -8
// down. Body i misses 6i - 8 times from i = 2 on, which for n = 10 sums to 252, and 11 * 600 - 252
// = 6348. Stacked bodies start above the floor and hit all 6600 times.
INSTANTIATE_TEST_SUITE_P(Physics, CongaReference,
                         testing::Values(CongaCase{10, true, 352, 6600}, CongaCase{10, false, 352, 6348},
                                         CongaCase{100, false, 1717, 31098}));

TEST(PhysicsWorldTriggers, EnterFiresOncePerContactStartAndAgainAfterSeparating) {
    PhysicsWorld world;
    const BodyId trigger = world.CreateBody(Box({0, 0, 0}, Vec3(0.5f), BodyType::Static, true));
    const BodyId body = world.CreateBody(Box({-3, 0, 0}, Vec3(0.5f), BodyType::Kinematic));
    // x of the body's centre per step: the faces touch exactly at |x| = 1, and at 1.01 the
    // bounds overlap (Bullet pads them) while the shapes do not.
    const std::vector<float> path = {-3, -1.01f, -1, -0.9f, -0.5f, 0, 0.9f, 1.2f, 0.8f, 0.8f, 3};
    // One character per step, so a single comparison checks the whole walk.
    std::string seen;
    for (float x : path) {
        world.SetPose(body, {x, 0, 0}, kIdentity);
        world.Step(kDt);
        seen += world.triggerEnters().empty() ? '.' : 'E';
        for (const TriggerEnter& e : world.triggerEnters()) {
            EXPECT_EQ(e.a, trigger);  // created first
            EXPECT_EQ(e.b, body);
        }
    }
    // The exact touch at -1 does not count; the first enter is at -0.9. Staying inside reports
    // nothing more, 1.2 parts the shapes, and 0.8 enters anew while its repeat stays silent.
    EXPECT_EQ(seen, "...E....E..");
}

struct PairCase {
    const char* name;
    BodyType typeA;
    bool triggerA;
    BodyType typeB;
    bool triggerB;
    bool enters;
};

class PhysicsWorldPairs : public testing::TestWithParam<PairCase> {};

// The table's rule is that at least one of the two is a trigger and at least one is not static.
TEST_P(PhysicsWorldPairs, OnlyPairsWithABodyAndATriggerReport) {
    const PairCase& c = GetParam();
    PhysicsWorld world;
    // Without this the dynamic bodies would fall between the steps.
    world.SetGravity({0, 0, 0});
    BodyDef a = Box({0, 0, 0}, Vec3(0.5f), c.typeA, c.triggerA);
    a.owner = ObjectId{7, 1};
    world.CreateBody(a);
    BodyDef b = Box({5, 0, 0}, Vec3(0.5f), c.typeB, c.triggerB);
    b.owner = ObjectId{8, 1};
    const BodyId idB = world.CreateBody(b);
    // This step runs with the pair 5 apart, so an enter in the next one can only come from the
    // move.
    world.Step(kDt);
    world.SetPose(idB, {0.5f, 0, 0}, kIdentity);
    world.Step(kDt);
    ASSERT_EQ(world.triggerEnters().size(), c.enters ? 1u : 0u);
    if (c.enters) {
        EXPECT_EQ(world.triggerEnters()[0].ownerA, (ObjectId{7, 1}));
        EXPECT_EQ(world.triggerEnters()[0].ownerB, (ObjectId{8, 1}));
    }
}

// The lambda turns the row names into test names, which GoogleTest wants unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsWorldPairs,
    testing::Values(
        PairCase{"StaticTriggerKinematic", BodyType::Static, true, BodyType::Kinematic, false, true},
        PairCase{"StaticTriggerDynamic", BodyType::Static, true, BodyType::Dynamic, false, true},
        PairCase{"KinematicTriggerStatic", BodyType::Kinematic, true, BodyType::Static, false, true},
        PairCase{"KinematicTriggerKinematic", BodyType::Kinematic, true, BodyType::Kinematic, false, true},
        PairCase{"KinematicTriggers", BodyType::Kinematic, true, BodyType::Kinematic, true, true},
        PairCase{"DynamicTriggerStatic", BodyType::Dynamic, true, BodyType::Static, false, true},
        PairCase{"StaticTriggerStatic", BodyType::Static, true, BodyType::Static, false, false},
        PairCase{"StaticTriggers", BodyType::Static, true, BodyType::Static, true, false},
        PairCase{"KinematicBodies", BodyType::Kinematic, false, BodyType::Kinematic, false, false}),
    [](const testing::TestParamInfo<PairCase>& info) { return info.param.name; });

TEST(PhysicsWorldTriggers, EntersOfOneStepAreInCreationOrder) {
    PhysicsWorld world;
    const BodyId bodyA = world.CreateBody(Box({10, 0, 0}, Vec3(0.5f), BodyType::Kinematic));
    const BodyId t1 = world.CreateBody(Box({0, 0, 0}, Vec3(2), BodyType::Static, true));
    const BodyId t2 = world.CreateBody(Box({0, 0, 0}, Vec3(2), BodyType::Static, true));
    const BodyId bodyB = world.CreateBody(Box({-10, 0, 0}, Vec3(0.5f), BodyType::Kinematic));
    world.Step(kDt);
    // The bodies move in the reverse of their creation order, so a list sorted by moves would
    // fail.
    world.SetPose(bodyB, {0, 0, 0}, kIdentity);
    world.SetPose(bodyA, {0.5f, 0, 0}, kIdentity);
    world.Step(kDt);
    const auto& e = world.triggerEnters();
    ASSERT_EQ(e.size(), 4u);
    // Ordered by the first body's creation, then the second's, with the earlier body as a. The two
    // kinematic bodies overlap as well, and so do the two static triggers, but neither pair
    // reports.
    const std::vector<std::pair<BodyId, BodyId>> expected = {
        {bodyA, t1}, {bodyA, t2}, {t1, bodyB}, {t2, bodyB}};
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].a, expected[i].first) << i;
        EXPECT_EQ(e[i].b, expected[i].second) << i;
    }
}

TEST(PhysicsWorldTriggers, IgnoredLayerPairsDoNotReportUntilAllowedAgain) {
    PhysicsWorld world;
    world.CreateBody(Box({0, 0, 0}, Vec3(0.5f), BodyType::Static, true, 20));
    const BodyId body = world.CreateBody(Box({3, 0, 0}, Vec3(0.5f), BodyType::Kinematic, false, 21));
    world.layerCollision().SetIgnore(20, 21, true);
    world.Step(kDt);
    world.SetPose(body, {0.2f, 0, 0}, kIdentity);
    world.Step(kDt);
    EXPECT_TRUE(world.triggerEnters().empty());
    world.layerCollision().SetIgnore(20, 21, false);
    // Nothing has moved. The ignored overlap was not held as a contact, so allowing the layers
    // makes it a new one in this step.
    world.Step(kDt);
    EXPECT_EQ(world.triggerEnters().size(), 1u);
}

TEST(PhysicsWorldTriggers, DestroyedBodyLeavesAtOnce) {
    PhysicsWorld world;
    world.CreateBody(Box({0, 0, 0}, Vec3(0.5f), BodyType::Static, true));
    const BodyId body = world.CreateBody(Box({0.2f, 0, 0}, Vec3(0.5f), BodyType::Kinematic));
    world.Step(kDt);
    ASSERT_EQ(world.triggerEnters().size(), 1u);
    world.DestroyBody(body);
    EXPECT_FALSE(world.IsValid(body));
    world.DestroyBody(body);  // twice is harmless
    world.Step(kDt);
    EXPECT_TRUE(world.triggerEnters().empty());
    // A new body in the same place is a new contact, though it may reuse the slot.
    const BodyId again = world.CreateBody(Box({0.2f, 0, 0}, Vec3(0.5f), BodyType::Kinematic));
    // If the ids compared equal, an old id would reach the new body.
    EXPECT_FALSE(again == body);
    world.Step(kDt);
    EXPECT_EQ(world.triggerEnters().size(), 1u);
}

// Puts each shape 0.02 outside and then 0.02 inside its touching point, so a larger collision
// margin around a shape would already report at the first pose.
TEST(PhysicsWorldTriggers, SphereCapsuleAndHullShapesOverlapExactly) {
    struct Case {
        ShapeDef::Kind kind;
        float touchingX;  // centre x at which the shape just touches the unit trigger cube's face
    };
    const std::vector<Vec3> cube = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                    {0.5f, 0.5f, -0.5f},   {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                    {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};
    // 0.8 is the cube's half side 0.5 plus the radius 0.3. The capsule stands along y, so its side
    // touches at the same x as the sphere. The hull is a second unit cube, hence 0.5 + 0.5.
    for (const Case& c : {Case{ShapeDef::Kind::Sphere, 0.8f}, Case{ShapeDef::Kind::Capsule, 0.8f},
                          Case{ShapeDef::Kind::ConvexHull, 1.0f}}) {
        PhysicsWorld world;
        world.CreateBody(Box({0, 0, 0}, Vec3(0.5f), BodyType::Static, true));
        BodyDef def;
        def.type = BodyType::Kinematic;
        def.shape.kind = c.kind;
        def.shape.radius = 0.3f;
        def.shape.height = 2;
        def.shape.points = cube;
        def.position = {c.touchingX + 0.02f, 0, 0};
        const BodyId body = world.CreateBody(def);
        world.Step(kDt);
        EXPECT_TRUE(world.triggerEnters().empty()) << int(c.kind);
        world.SetPose(body, {c.touchingX - 0.02f, 0, 0}, kIdentity);
        world.Step(kDt);
        EXPECT_EQ(world.triggerEnters().size(), 1u) << int(c.kind);
    }
}

// A small course: floor on layer 6, a wall on layer 7 at z = 10, a trigger and a kinematic body
// on layer 8 in between.
class PhysicsWorldRays : public testing::Test {
  public:
    // The ray cases count on these faces: floor top at y = 0, wall front at z = 10, trigger front
    // at z = 4.5, mover front at z = 6.5. The trigger shares layer 7 with the wall, so the mask
    // cannot tell them apart and the triggers flag has to.
    void SetUp() override {
        floor = world.CreateBody(Box({0, -0.5f, 0}, {10, 0.5f, 20}, BodyType::Static, false, 6));
        wall = world.CreateBody(Box({0, 1, 10.5f}, {10, 1, 0.5f}, BodyType::Static, false, 7));
        trigger = world.CreateBody(Box({0, 1, 5}, {1, 1, 0.5f}, BodyType::Static, true, 7));
        mover = world.CreateBody(Box({3, 1, 7}, Vec3(0.5f), BodyType::Kinematic, false, 8));
    }
    PhysicsWorld world;
    BodyId floor, wall, trigger, mover;
};

TEST_F(PhysicsWorldRays, ReportsTheNearestHitOnTheMaskedLayers) {
    struct Case {
        const char* name;
        Vec3 origin, direction;
        float maxDistance;
        uint32_t mask;
        bool triggers;
        BodyId PhysicsWorldRays::*expected;  // null: no hit
        // In world units whatever the length of direction: the first case passes {0, -3, 0} and
        // still expects 2.
        float distance;
    };
    // A ray that starts inside a body does not hit it, a zero direction hits nothing even with all
    // layers in the mask, and an infinite length is accepted.
    const std::vector<Case> cases = {
        {"down onto the floor", {1, 2, 1}, {0, -3, 0}, 5, 1u << 6, false, &PhysicsWorldRays::floor, 2},
        {"floor too far", {1, 2, 1}, {0, -1, 0}, 1.5f, 1u << 6, false, nullptr, 0},
        {"floor masked out", {1, 2, 1}, {0, -1, 0}, 5, 1u << 7, false, nullptr, 0},
        {"trigger ignored", {0, 1, 0}, {0, 0, 1}, 50, 1u << 7, false, &PhysicsWorldRays::wall, 10},
        {"trigger asked for", {0, 1, 0}, {0, 0, 1}, 50, 1u << 7, true, &PhysicsWorldRays::trigger, 4.5f},
        {"moving body",
         {3, 1, 0},
         {0, 0, 1},
         50,
         (1u << 7) | (1u << 8),
         false,
         &PhysicsWorldRays::mover,
         6.5f},
        {"moving body masked out", {3, 1, 0}, {0, 0, 1}, 50, 1u << 7, false, &PhysicsWorldRays::wall, 10},
        {"starts inside the floor", {1, -0.5f, 1}, {0, 1, 0}, 50, 1u << 6, false, nullptr, 0},
        {"zero direction", {1, 2, 1}, {0, 0, 0}, 5, ~0u, false, nullptr, 0},
        {"infinite length", {0, 1, 0}, {0, 0, 1}, INFINITY, 1u << 7, false, &PhysicsWorldRays::wall, 10},
    };
    for (const Case& c : cases) {
        RayHit hit;
        const bool got = world.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers, &hit);
        ASSERT_EQ(got, c.expected != nullptr) << c.name;
        // Without a hit, expected is null and must not be dereferenced below.
        if (!got) continue;
        EXPECT_EQ(hit.body, this->*c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        const Vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0, 1e-4f) << c.name;
        // The rays that hit meet a face head-on, so the normal is the reversed direction and the
        // dot product is 1.
        EXPECT_NEAR(glm::dot(hit.normal, -glm::normalize(c.direction)), 1, 1e-4f) << c.name;
    }
}

TEST_F(PhysicsWorldRays, FollowsMovedBodiesAndRotatedShapes) {
    world.SetPose(mover, {0, 1, 2}, Euler(0, 45, 0));
    RayHit hit;
    // Turned 45 degrees, the cube shows a face to the diagonal ray and an edge to a ray along z.
    ASSERT_TRUE(world.Raycast({-5, 1, 2 - 5}, {1, 0, 1}, 50, 1u << 8, false, &hit));
    // The centre is 5 * sqrt(2) = 7.071 away along the diagonal and the face half a side nearer,
    // at 6.571.
    EXPECT_NEAR(hit.distance, 5 * std::sqrt(2.0f) - 0.5f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - glm::normalize(Vec3(-1, 0, -1))), 0, 1e-4f);
    ASSERT_TRUE(world.Raycast({0, 1, -3}, {0, 0, 1}, 50, 1u << 8, false, &hit));
    // 5 to the centre less half the cube's diagonal, 0.707, leaves 4.293.
    EXPECT_NEAR(hit.distance, 5 - 0.5f * std::sqrt(2.0f), 1e-4f);
    world.SetPose(floor, {0, -10.5f, 0}, kIdentity);
    ASSERT_TRUE(world.Raycast({1, 2, 1}, {0, -1, 0}, 50, 1u << 6, false, &hit));
    // A static body can be moved too: its top is now at -10, which is 12 below the ray's start at
    // 2.
    EXPECT_NEAR(hit.distance, 12, 1e-4f);
}

TEST(PhysicsWorldRaysShapes, HitSpheresCapsulesAndHullsOnTheirSurface) {
    PhysicsWorld world;
    BodyDef def;
    def.shape.kind = ShapeDef::Kind::Sphere;
    def.shape.radius = 0.5f;
    def.position = {0, 0, 0};
    world.CreateBody(def);
    def.shape.kind = ShapeDef::Kind::Capsule;
    // The full height with both caps included; the radius is still the sphere's 0.5.
    def.shape.height = 3;
    def.position = {5, 0, 0};
    world.CreateBody(def);
    def.shape.kind = ShapeDef::Kind::ConvexHull;
    def.shape.points = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 2, 0}};
    def.position = {10, 0, 0};
    world.CreateBody(def);
    RayHit hit;
    ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, ~0u, false, &hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ASSERT_TRUE(world.Raycast({5, 5, 0}, {0, -1, 0}, 10, ~0u, false, &hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);  // the top cap at 1.5
    ASSERT_TRUE(world.Raycast({10, 5, 0}, {0, -1, 0}, 10, ~0u, false, &hit));
    EXPECT_NEAR(hit.distance, 3, 1e-3f);  // the apex, with no margin added around the hull
}

// Force and Impulse divide by mass, Force and Acceleration scale with the step. With mass 2 and a
// push of 6 the four modes give 0.05, 0.1, 3 and 6.
TEST(PhysicsWorldBodies, ForceModesChangeVelocityByMassAndStep) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step, mass 2, push of 6 along x
    };
    for (const Case& c : {Case{ForceMode::Force, 6 / 2.0f * kDt}, Case{ForceMode::Acceleration, 6 * kDt},
                          Case{ForceMode::Impulse, 6 / 2.0f}, Case{ForceMode::VelocityChange, 6}}) {
        PhysicsWorld world;
        BodyDef def = Box({0, 0, 0}, Vec3(0.5f), BodyType::Dynamic);
        def.mass = 2;
        const BodyId id = world.CreateBody(def);
        // With gravity off, y can be compared with an exact 0 below.
        world.SetUseGravity(id, false);
        world.AddForce(id, {6, 0, 0}, c.mode);
        world.Step(kDt);
        EXPECT_NEAR(world.linearVelocity(id).x, c.expected, 1e-4f) << int(c.mode);
        EXPECT_EQ(world.linearVelocity(id).y, 0) << int(c.mode);
    }
}

TEST(PhysicsWorldBodies, DynamicBodyComesToRestOnTheFloorAndSleeps) {
    PhysicsWorld world;
    world.CreateBody(Box({0, -0.5f, 0}, {5, 0.5f, 5}));
    const BodyId box = world.CreateBody(Box({0, 2, 0}, Vec3(0.5f), BodyType::Dynamic));
    // 5 seconds, enough for the fall and for the quiet spell Bullet wants before it lets a body
    // sleep.
    for (int i = 0; i < 300; ++i) world.Step(kDt);
    EXPECT_NEAR(world.position(box).y, 0.5f, 0.02f);
    EXPECT_TRUE(world.IsSleeping(box));
    world.WakeUp(box);
    EXPECT_FALSE(world.IsSleeping(box));
}

TEST(PhysicsWorldBodies, RejectsBadDefinitionsAndSteps) {
    PhysicsWorld world;
    BodyDef bad = Box({0, 0, 0}, {-1, 1, 1});
    EXPECT_THROW(world.CreateBody(bad), std::invalid_argument);
    BodyDef hull;
    hull.shape.kind = ShapeDef::Kind::ConvexHull;
    EXPECT_THROW(world.CreateBody(hull), std::invalid_argument);
    BodyDef massless = Box({0, 0, 0}, Vec3(1), BodyType::Dynamic);
    massless.mass = 0;
    EXPECT_THROW(world.CreateBody(massless), std::invalid_argument);
    EXPECT_THROW(world.Step(0), std::invalid_argument);
    // A refused definition must leave no half-made body behind.
    EXPECT_EQ(world.bodyCount(), 0u);
}

TEST(PhysicsWorldBodies, BoundsCoverTheShapeAtItsPose) {
    PhysicsWorld world;
    const BodyId id = world.CreateBody(Box({1, 2, 3}, {1, 0.5f, 0.25f}));
    Bounds b = world.bounds(id);
    // Centre minus half extents: (1, 2, 3) - (1, 0.5, 0.25) = (0, 1.5, 2.75). The tolerance leaves
    // no room for padding.
    EXPECT_NEAR(glm::length(b.min() - Vec3(0, 1.5f, 2.75f)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(b.max() - Vec3(2, 2.5f, 3.25f)), 0, 1e-5f);
    world.SetPose(id, {0, 0, 0}, Euler(0, 90, 0));
    b = world.bounds(id);
    // A quarter turn about y swaps the extents: 2 * 0.25 along x and 2 * 1 along z.
    EXPECT_NEAR(b.size().x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2, 1e-4f);
}

}  // namespace
}  // namespace engine
