// Tests: engine/physics/bullet/role_broadphase.cpp
#include "engine/physics/bullet/role_broadphase.h"

#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include <set>

namespace engine::bullet {
namespace {

// Proxies as the physics world makes them: a box, its role and layer in the filter group.
class RoleBroadphaseTest : public ::testing::Test {
  protected:
    // The box is a cube of side 2 * half, so two default ones overlap when their centres are less
    // than 1 apart on each axis. Role and layer are packed together into the filter group, while
    // the mask depends on the role alone.
    btBroadphaseProxy* Add(Role role, btVector3 centre, int layer = 0, float half = 0.5f) {
        const btVector3 h(half, half, half);
        return broadphase.createProxy(centre - h, centre + h, BOX_SHAPE_PROXYTYPE, nullptr,
                                      FilterGroup(role, layer), FilterMask(role), nullptr);
    }
    // Replaces the box but leaves the pair cache to the next Step. A proxy made with another half
    // size must pass it again, or it shrinks to the default.
    void Move(btBroadphaseProxy* p, btVector3 centre, float half = 0.5f) {
        const btVector3 h(half, half, half);
        broadphase.setAabb(p, centre - h, centre + h, nullptr);
    }
    // Reads the cache as it stands, so moves and layer changes show only after Step.
    bool Paired(btBroadphaseProxy* a, btBroadphaseProxy* b) {
        return broadphase.getOverlappingPairCache()->findPair(a, b) != nullptr;
    }
    int Pairs() { return broadphase.getOverlappingPairCache()->getNumOverlappingPairs(); }
    // Stands in for the pair search of a world step; no dispatcher is needed, as these pairs carry
    // no collision algorithms.
    void Step() { broadphase.calculateOverlappingPairs(nullptr); }

    RoleBroadphase broadphase;
};

TEST_F(RoleBroadphaseTest, OnlyRolesThatCanMatterArePaired) {
    struct Case {
        Role a, b;
        bool paired;
    };
    // Lists each unordered pair of the four roles once. A mover pairs with every role; apart from
    // that, only a static trigger and a kinematic body pair.
    const Case cases[] = {
        {kStaticSolid, kStaticSolid, false},
        {kStaticSolid, kStaticTrigger, false},
        {kStaticSolid, kKinematic, false},
        {kStaticSolid, kMover, true},
        {kStaticTrigger, kStaticTrigger, false},
        {kStaticTrigger, kKinematic, true},
        {kStaticTrigger, kMover, true},
        {kKinematic, kKinematic, false},
        {kKinematic, kMover, true},
        {kMover, kMover, true},
    };
    for (const Case& c : cases) {
        // A new broadphase per row, so the pair count is that row's alone.
        RoleBroadphase fresh;
        auto add = [&](Role role, float x) {
            return fresh.createProxy(btVector3(x - 0.5f, -0.5f, -0.5f), btVector3(x + 0.5f, 0.5f, 0.5f),
                                     BOX_SHAPE_PROXYTYPE, nullptr, FilterGroup(role, 0), FilterMask(role),
                                     nullptr);
        };
        btBroadphaseProxy* a = add(c.a, 0);
        // Spans x from 0.1 to 1.1 and so overlaps a by 0.4, while the third box at 5 touches
        // neither. Any pair beyond a and b would therefore come from a wrong overlap test.
        btBroadphaseProxy* b = add(c.b, 0.6f);
        btBroadphaseProxy* apart = add(c.b, 5);
        fresh.calculateOverlappingPairs(nullptr);
        auto* pairs = fresh.getOverlappingPairCache();
        EXPECT_EQ(pairs->findPair(a, b) != nullptr, c.paired) << "roles " << c.a << " and " << c.b;
        EXPECT_EQ(pairs->getNumOverlappingPairs(), c.paired ? 1 : 0) << "roles " << c.a << " and " << c.b;
        EXPECT_EQ(pairs->findPair(a, apart), nullptr);
    }
}

// A body that stands still does not ask again each step, so whatever changes around it must
// make it ask: a trigger made or moved onto it, a mover coming to it.
TEST_F(RoleBroadphaseTest, AStillBodyFindsWhatIsMadeOrMovedOntoIt) {
    btBroadphaseProxy* still = Add(kKinematic, {0, 0, 0});
    btBroadphaseProxy* trigger = Add(kStaticTrigger, {10, 0, 0});
    btBroadphaseProxy* mover = Add(kMover, {-10, 0, 0});
    Step();
    EXPECT_EQ(Pairs(), 0);
    // The trigger's near face is now at 0.3, inside the still box that reaches 0.5.
    Move(trigger, {0.8f, 0, 0});
    Step();
    EXPECT_TRUE(Paired(still, trigger));
    Move(mover, {-0.8f, 0, 0});
    Step();
    EXPECT_TRUE(Paired(still, mover));
    btBroadphaseProxy* late = Add(kStaticTrigger, {0.5f, 0.8f, 0});
    Step();
    EXPECT_TRUE(Paired(still, late));
    // The still body with each of the other three. The mover ends at x = -0.3, clear of both
    // triggers, and the two static triggers overlap but do not pair.
    EXPECT_EQ(Pairs(), 3);
}

// Movers' leaves are kept a little larger than their boxes; a pair is their boxes overlapping.
TEST_F(RoleBroadphaseTest, APairEndsWhenTheBoxesPartEvenByLessThanTheLeafsMargin) {
    btBroadphaseProxy* floor = Add(kStaticSolid, {0, 0, 0});
    btBroadphaseProxy* mover = Add(kMover, {0.9f, 0, 0});
    Step();
    ASSERT_TRUE(Paired(floor, mover));
    // The floor ends at 0.5 and the mover now starts at 0.52, a gap of 0.02. At 0.9 before it
    // overlapped by 0.1, and at 0.99 below it overlaps again by 0.01.
    Move(mover, {1.02f, 0, 0});
    Step();
    EXPECT_FALSE(Paired(floor, mover));
    Move(mover, {0.99f, 0, 0});
    Step();
    EXPECT_TRUE(Paired(floor, mover));
}

TEST_F(RoleBroadphaseTest, LayersTheMatrixIgnoresDoNotPairAndAChangeTakesEffectAtTheNextStep) {
    btBroadphaseProxy* trigger = Add(kStaticTrigger, {0, 0, 0}, 3);
    btBroadphaseProxy* body = Add(kKinematic, {0.5f, 0, 0}, 7);
    // Set after the proxies exist, so the matrix has to be consulted when pairs are made and not
    // only when a proxy is created.
    broadphase.layers().SetIgnore(3, 7, true);
    Step();
    EXPECT_FALSE(Paired(trigger, body));
    broadphase.layers().SetIgnore(3, 7, false);
    Step();
    EXPECT_TRUE(Paired(trigger, body));
    // The layers are given in the other order, and neither proxy moves: an existing pair must
    // still be dropped by the change alone.
    broadphase.layers().SetIgnore(7, 3, true);
    Step();
    EXPECT_FALSE(Paired(trigger, body));
}

TEST_F(RoleBroadphaseTest, ADestroyedProxyTakesItsPairsAndLeavesTheOthersWhole) {
    btBroadphaseProxy* trigger = Add(kStaticTrigger, {0, 0, 0});
    btBroadphaseProxy* first = Add(kKinematic, {0.1f, 0, 0});
    btBroadphaseProxy* second = Add(kMover, {0.2f, 0, 0});
    btBroadphaseProxy* third = Add(kKinematic, {0.3f, 0, 0});
    Step();
    ASSERT_EQ(Pairs(), 5);  // the trigger with each, and the mover with each kinematic body
    broadphase.destroyProxy(first, nullptr);
    broadphase.destroyProxy(third, nullptr);
    // Checked before any Step: destroying a proxy removes its pairs at once, leaving only the
    // trigger with the mover.
    EXPECT_EQ(Pairs(), 1);
    Move(second, {0.4f, 0, 0});
    // Added after the removals to show that new proxies still pair. It reaches x = 0.2 and the
    // mover now starts at -0.1, so these two overlap as well as each meeting the trigger.
    btBroadphaseProxy* fourth = Add(kKinematic, {-0.3f, 0, 0});
    Step();
    EXPECT_TRUE(Paired(trigger, second));
    EXPECT_TRUE(Paired(trigger, fourth));
    EXPECT_TRUE(Paired(second, fourth));
    EXPECT_EQ(Pairs(), 3);
}

// Kinematic bodies are in no tree the step keeps up to date; a query must still see them where
// they are now, and a ray only the roles it asks for.
TEST_F(RoleBroadphaseTest, QueriesSeeKinematicBodiesWhereTheyAreNowAndRaysOnlyTheRolesAsked) {
    btBroadphaseProxy* body = Add(kKinematic, {0, 0, 0});
    btBroadphaseProxy* wall = Add(kStaticSolid, {0, 0, 5});
    Step();
    // No Step follows, so the queries below must read the new box and not one stored at the last
    // step.
    Move(body, {0, 0, 10});

    struct Collect : btBroadphaseAabbCallback {
        std::set<btBroadphaseProxy*> seen;
        bool process(const btBroadphaseProxy* p) override {
            seen.insert(const_cast<btBroadphaseProxy*>(p));
            // True tells Bullet to go on with further proxies; stopping early would hide extra
            // ones.
            return true;
        }
    };
    Collect atOld, atNew;
    // The wall spans z from 4.5 to 5.5, outside both query boxes, so only the moved body can turn
    // up.
    broadphase.aabbTest(btVector3(-1, -1, -1), btVector3(1, 1, 1), atOld);
    broadphase.aabbTest(btVector3(-1, -1, 9), btVector3(1, 1, 11), atNew);
    EXPECT_TRUE(atOld.seen.empty());
    EXPECT_EQ(atNew.seen, std::set<btBroadphaseProxy*>{body});

    // The ray runs from z = -5 to 15, through the wall at 5 and the body at 10. It reports
    // candidates without stopping at the nearest, and the set ignores order and repeats.
    auto ray = [&](int roles) {
        std::set<btBroadphaseProxy*> hit;
        broadphase.Ray(roles, btVector3(0, 0, -5), btVector3(0, 0, 1), 20,
                       [&](btBroadphaseProxy* p) { hit.insert(p); });
        return hit;
    };
    EXPECT_EQ(ray(kStaticSolid), std::set<btBroadphaseProxy*>{wall});
    EXPECT_EQ(ray(kKinematic), std::set<btBroadphaseProxy*>{body});
    // Roles are bits, so asking for two of them gives the union.
    EXPECT_EQ(ray(kStaticSolid | kKinematic), (std::set<btBroadphaseProxy*>{wall, body}));
    EXPECT_TRUE(ray(kStaticTrigger | kMover).empty());
}

}  // namespace
}  // namespace engine::bullet
