// Tests: engine/core/transform.cpp, engine/core/math.cpp
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A parent shrunk to nothing (a body handed to a follower inside the cannon) must not fill its
// children with NaN: a collapsed axis has no inverse, and the child lands on the parent's origin.
TEST(TransformCollapsedScale, ReparentAndPlaceStayFinite) {
    Engine engine;
    Transform& shrunk = GameObject::Create("shrunk").transform();
    shrunk.setPosition({1, 2, 3});
    shrunk.setEulerAngles({0, 90, 0});
    Transform& child = GameObject::Create("child").transform();
    child.setPosition({5, 6, 7});

    for (const Vec3 scale : {Vec3(0), Vec3(1, 0, 1)}) {
        shrunk.setLocalScale(scale);
        child.SetParent(nullptr);
        child.setPosition({5, 6, 7});
        child.SetParent(&shrunk, true);
        EXPECT_TRUE(Finite(child.localPosition())) << scale.y;
        child.setPosition({4, 4, 4});
        EXPECT_TRUE(Finite(child.localPosition())) << scale.y;
        EXPECT_TRUE(Finite(child.position())) << scale.y;
    }
    // Only the collapsed axis is lost: y of the parent's frame is 0, x and z are kept.
    EXPECT_NEAR(child.position().x, 4, 1e-5);
    EXPECT_NEAR(child.position().y, 2, 1e-5);
    EXPECT_NEAR(child.position().z, 4, 1e-5);
    // A regular parent still inverts exactly.
    shrunk.setLocalScale({2, 3, 4});
    child.setPosition({4, 4, 4});
    EXPECT_NEAR(glm::distance(child.position(), Vec3(4, 4, 4)), 0, 1e-5);
}

}  // namespace
}  // namespace engine
