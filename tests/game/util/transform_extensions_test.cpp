// Tests: game/util/transform_extensions.cpp
#include "game/util/transform_extensions.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// Exercises the free functions that set, reset, copy, search and interpolate transforms, using
// objects that live in a running engine. A test poses its objects, calls one helper at a time and
// reads the result back through the transform, often in the other space (world or local) from the
// one written, so that mixing the two up would show. Positions are compared by distance with a
// small tolerance, because they pass through parent matrices and interpolation in floating point.
// Frames are run only where a physics body is moved, since that pose changes in the physics step
// and not in the call.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_LT(glm::distance(a, b), 1e-4f) << a.x << "," << a.y << "," << a.z;
}
// A quaternion and its negation are the same rotation, so the absolute value of the dot product is
// compared. The threshold lets through a difference of about half a degree.
void ExpectSameRotation(engine::Quat a, engine::Quat b) {
    EXPECT_GT(std::abs(glm::dot(a, b)), 0.99999f);
}

class TransformExtensionsTest : public ::testing::Test {
  protected:
    // Members are initialised in declaration order, so the engine has to stay above the parent:
    // GameObject::Create takes no engine argument and runs while the fixture is being built.
    engine::Engine engine;
    Transform& parent = GameObject::Create("parent").transform();
};

TEST_F(TransformExtensionsTest, SettersChangeOneComponent) {
    parent.setPosition({1, 2, 3});
    parent.setLocalScale({2, 2, 2});
    Transform& child = GameObject::Create("child", &parent).transform();
    // With the parent at (1, 2, 3) and scaled by 2, local (1, 1, 1) lies at world (3, 4, 5).
    child.setLocalPosition({1, 1, 1});

    SetYPosition(child, 10);
    // The world x and z stay at 3 and 5. Local y becomes (10 - 2) / 2 = 4, which is the 4 in the
    // local check below.
    ExpectNear(child.position(), {3, 10, 5});
    SetXLocalPosition(child, -1);
    AddZLocalPosition(child, 0.5f);
    ExpectNear(child.localPosition(), {-1, 4, 1.5f});
    SetZLocalScale(child, 3);
    // Flipping negates the x scale, here 1 to -1, and leaves y and the z just set alone.
    FlipXScale(child);
    ExpectNear(child.localScale(), {-1, 1, 3});
}

TEST_F(TransformExtensionsTest, RectangleSettersChangeOneComponent) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas();
    engine::ui::RectTransform& rect = engine::ui::CreateRect("icon", canvas.rectTransform());
    rect.setAnchoredPosition({10, 20});
    SetXAnchoredPosition(rect, -30);
    SetYAnchoredPosition(rect, 5);
    EXPECT_EQ(rect.anchoredPosition(), engine::Vec2(-30, 5));
    SetZAnchoredPosition(rect, 7);  // depth only
    EXPECT_EQ(rect.anchoredPosition(), engine::Vec2(-30, 5));
    EXPECT_EQ(rect.transform().localPosition().z, 7);

    // The local position is read back by the layout as a new anchored position.
    const Vec3 local = rect.transform().localPosition();
    // The offsets are added to a copy read beforehand, so the test needs no knowledge of how local
    // and anchored positions differ: x goes from -30 to -30 + 100 = 70 and y from 5 to 5 - 50 =
    // -45.
    SetXLocalPosition(rect, local.x + 100);
    SetYLocalPosition(rect, local.y - 50);
    SetZLocalPosition(rect, -2);
    EXPECT_NEAR(rect.anchoredPosition().x, 70, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, -45, 1e-3f);
    EXPECT_EQ(rect.transform().localPosition().z, -2);
}

TEST_F(TransformExtensionsTest, ResetAndCopyPlacement) {
    parent.setPosition({5, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    Transform& child = GameObject::Create("child", &parent).transform();
    child.setLocalPosition({1, 2, 3});
    child.setLocalEulerAngles({10, 20, 30});
    child.setLocalScale({4, 4, 4});
    // The position is reset in world space, but rotation and scale in local space. A local zero
    // would leave the child at the parent's (5, 0, 0) and fail the first check.
    ResetTransform(child);
    ExpectNear(child.position(), {0, 0, 0});
    ExpectSameRotation(child.localRotation(), engine::kIdentity);
    ExpectNear(child.localScale(), {1, 1, 1});

    Transform& other = GameObject::Create("other").transform();
    SetPositionAndRotation(other, child);
    ExpectNear(other.position(), child.position());
    // The child's world rotation is now the parent's 90 degree yaw while its local one is
    // identity, so copying the local rotation to the unparented object would fail here.
    ExpectSameRotation(other.rotation(), child.rotation());
    // The offset is (0, 3, 4), whose length is 5.
    EXPECT_FLOAT_EQ(DistanceTo(parent, {5, 3, 4}), 5);
}

TEST_F(TransformExtensionsTest, AddChildAndGetOrAddChild) {
    parent.setPosition({1, 2, 3});
    parent.setEulerAngles({0, 90, 0});
    GameObject& child = AddChild(parent, "hat");
    EXPECT_EQ(child.transform().parent(), &parent);
    // The new child sits on its parent's origin but does not take on its yaw; its local rotation
    // has to cancel the parent's 90 degrees.
    ExpectNear(child.transform().position(), {1, 2, 3});
    ExpectSameRotation(child.transform().rotation(), engine::kIdentity);  // world rotation kept

    // Comparing addresses shows that the existing child was returned and no second one of the same
    // name was made.
    EXPECT_EQ(&GetOrAddChild(parent, "hat"), &child.transform());
    Transform& feather = GetOrAddChild(child.transform(), "feather");
    // A slash in the name steps down one level per part, so the grandchild is found from the
    // parent.
    EXPECT_EQ(&GetOrAddChild(parent, "hat/feather"), &feather);
    Transform& added = GetOrAddChild(parent, "scarf");
    EXPECT_EQ(added.name(), "scarf");
    // Only hat and scarf count: feather belongs to hat, and the repeated lookups created nothing.
    EXPECT_EQ(parent.childCount(), 2);
}

TEST_F(TransformExtensionsTest, FindChildByRecursionPrefersDirectChildrenThenFirstSubtree) {
    // parent -> a -> a1 -> target (deep, in the first subtree)
    //        -> b -> target (shallow, in a later subtree)
    Transform& a = GameObject::Create("a", &parent).transform();
    Transform& a1 = GameObject::Create("a1", &a).transform();
    Transform& deep = GameObject::Create("target", &a1).transform();
    Transform& b = GameObject::Create("b", &parent).transform();
    Transform& shallow = GameObject::Create("target", &b).transform();
    // Neither direct child is called "target", so the search goes down all of a's subtree before
    // it looks at b. The deeper match therefore wins over the shallower one.
    EXPECT_EQ(FindChildByRecursion(&parent, "target"), &deep);
    EXPECT_EQ(FindChildByRecursion(&b, "target"), &shallow);
    EXPECT_EQ(FindChildByRecursion(&parent, "b"), &b);
    EXPECT_EQ(FindChildByRecursion(&parent, "nobody"), nullptr);
    // A null root is a valid argument and simply finds nothing.
    EXPECT_EQ(FindChildByRecursion(nullptr, "a"), nullptr);
}

// An empty component type of the test's own, so the parent cannot already carry one when the first
// call is made.
struct Marker : engine::Component {};

TEST_F(TransformExtensionsTest, GetOrAddComponentAddsOnce) {
    Marker& first = GetOrAddComponent<Marker>(parent);
    EXPECT_EQ(&GetOrAddComponent<Marker>(parent), &first);
    EXPECT_EQ(parent.gameObject().GetComponents<Marker>().size(), 1u);
}

TEST_F(TransformExtensionsTest, LerpSteps) {
    Transform& follower = GameObject::Create("follower").transform();
    Transform& target = GameObject::Create("target").transform();
    target.SetPositionAndRotation({10, 0, 0}, engine::Euler(0, 90, 0));

    // A step of 0 must leave the follower exactly where it started.
    LerpPositionAndRotation(follower, target, 0);
    ExpectNear(follower.position(), {0, 0, 0});
    ExpectSameRotation(follower.rotation(), engine::kIdentity);
    LerpPositionAndRotation(follower, target, 0.5f);
    ExpectNear(follower.position(), {5, 0, 0});
    ExpectSameRotation(follower.rotation(), engine::Euler(0, 45, 0));
    // Steps above 1 are clamped to 1. Without that, 3 would carry x from 5 to 5 + 3 * 5 = 20, past
    // the target.
    LerpPositionAndRotation(follower, target, 3);
    ExpectNear(follower.position(), {10, 0, 0});
    ExpectSameRotation(follower.rotation(), target.rotation());

    // Between source and target whatever the follower's own pose.
    Transform& source = GameObject::Create("source").transform();
    source.setPosition({0, 4, 0});
    // The follower stands at (10, 0, 0) from the step before, yet the result is the midpoint of
    // (0, 4, 0) and (10, 0, 0).
    LerpPositionAndRotation(follower, source, target, 0.5f);
    ExpectNear(follower.position(), {5, 2, 0});
    ExpectSameRotation(follower.rotation(), engine::Euler(0, 45, 0));

    // Only z differs from the end point, so a quarter step gives 0 + 0.25 * 10 = 2.5.
    LerpPosition(follower, Vec3(5, 2, 10), 0.25f);
    ExpectNear(follower.position(), {5, 2, 2.5f});
    // Negative steps are clamped to 0, so the follower stays put instead of moving away from the
    // source.
    LerpPosition(follower, source, -1);
    ExpectNear(follower.position(), {5, 2, 2.5f});
}

TEST_F(TransformExtensionsTest, LerpCameraPlacesTheCameraBetweenTwoOthers) {
    auto camera = [](const char* name, Vec3 position, float yaw, float fov) -> engine::Camera& {
        engine::Camera& c = GameObject::Create(name).AddComponent<engine::Camera>();
        c.transform().SetPositionAndRotation(position, engine::Euler(0, yaw, 0));
        c.fieldOfView = fov;
        return c;
    };
    engine::Camera& source = camera("source", {0, 0, 0}, 0, 40);
    engine::Camera& target = camera("target", {10, 0, 0}, 90, 80);
    // The lens starts with a pose and field of view unlike either end, so any influence of its own
    // state would show in the results.
    engine::Camera& lens = camera("lens", {-7, 3, 9}, 200, 20);
    LerpCamera(lens, source, target, 0.5f);
    // Halfway from 40 to 80. The step is clamped for the field of view as well: without it, -1
    // would give 0 and 4 would give 200 in the calls below.
    EXPECT_FLOAT_EQ(lens.fieldOfView, 60);
    ExpectNear(lens.transform().position(), {5, 0, 0});
    ExpectSameRotation(lens.transform().rotation(), engine::Euler(0, 45, 0));
    LerpCamera(lens, source, target, -1);
    EXPECT_FLOAT_EQ(lens.fieldOfView, 40);
    ExpectNear(lens.transform().position(), {0, 0, 0});
    LerpCamera(lens, source, target, 4);
    EXPECT_FLOAT_EQ(lens.fieldOfView, 80);
    ExpectSameRotation(lens.transform().rotation(), target.transform().rotation());
}

TEST_F(TransformExtensionsTest, LerpPositionAndRotationMovesABodyThroughPhysics) {
    GameObject& crate = GameObject::Create("crate");
    crate.AddComponent<engine::BoxCollider>();
    engine::Rigidbody& body = crate.AddComponent<engine::Rigidbody>();
    // A kinematic body is not driven by gravity or other forces, so any change of position comes
    // from the requested moves.
    body.setIsKinematic(true);
    Transform& target = GameObject::Create("target").transform();
    target.SetPositionAndRotation({10, 0, 0}, engine::Euler(0, 90, 0));
    engine.RunFrame(1.0f / 60);

    LerpPositionAndRotation(body, target, 0.5f);
    ExpectNear(crate.transform().position(), {0, 0, 0});  // a move, carried out by the next step
    engine.RunFrame(1.0f / 60);
    ExpectNear(crate.transform().position(), {5, 0, 0});
    ExpectSameRotation(crate.transform().rotation(), engine::Euler(0, 45, 0));
    // The body is at x = 5 by now; an unclamped step of 2 would take it to 15 instead of the
    // target's 10.
    LerpPositionAndRotation(body, target, 2);
    engine.RunFrame(1.0f / 60);
    ExpectNear(crate.transform().position(), {10, 0, 0});
    ExpectSameRotation(crate.transform().rotation(), target.rotation());
}

}  // namespace
}  // namespace game
