// Tests: engine/render/camera_view.cpp
#include "engine/render/camera_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct ScreenCase {
    const char* name;
    CameraView camera;
    Vec2 target;
    Vec3 world;
    Vec3 screen;  // worked out by hand
};

CameraView Perspective90At(Vec3 position, Quat rotation = kIdentity) {
    CameraView c;
    c.position = position;
    c.rotation = rotation;
    c.fieldOfView = 90;  // tan(45) = 1: the half-height at distance d is d
    return c;
}

CameraView Ortho(float size) {
    CameraView c;
    c.orthographic = true;
    c.orthographicSize = size;
    return c;
}

CameraView WithViewport(CameraView c, Rect r) {
    c.viewport = r;
    return c;
}

class WorldToScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(WorldToScreen, MatchesTheHandWorkedPoint) {
    const ScreenCase& c = GetParam();
    ExpectNear(c.camera.WorldToScreenPoint(c.world, c.target), c.screen);
    // And back: the screen point (with its depth) names the same world point.
    ExpectNear(c.camera.ScreenToWorldPoint(c.screen, c.target), c.world);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldToScreen,
    ::testing::Values(
        // Square target, 10 in front: the half-width is 10, so x = 10 is the right edge.
        ScreenCase{"RightEdge", Perspective90At({0, 0, -10}), {100, 100}, {10, 0, 0}, {100, 50, 10}},
        ScreenCase{"LowerRightQuarter", Perspective90At({0, 0, -10}), {100, 100}, {5, -5, 0}, {75, 25, 10}},
        // Portrait 100 x 200: aspect 0.5, half-width at distance 4 is 2.
        ScreenCase{"Portrait", Perspective90At({0, 0, 0}), {100, 200}, {1, 2, 4}, {75, 150, 4}},
        // Turned to look along +X: world -Z is then the screen's right.
        ScreenCase{"LookingAlongX",
                   Perspective90At({0, 0, 0}, Euler(0, 90, 0)),
                   {100, 100},
                   {10, 0, -5},
                   {75, 50, 10}},
        // Orthographic, half-height 5 over 100 px, width 200 px: 10 units across.
        ScreenCase{"Orthographic", Ortho(5), {200, 100}, {5, 2.5f, 7}, {150, 75, 7}},
        // A viewport in the right half of a 200 x 100 target: its own centre is x = 150.
        ScreenCase{"Viewport",
                   WithViewport(Perspective90At({0, 0, -10}), {0.5f, 0, 0.5f, 1}),
                   {200, 100},
                   {0, 0, 0},
                   {150, 50, 10}}),
    [](const auto& info) { return info.param.name; });

TEST(CameraView, PointsBehindTheCameraHaveNegativeDepthAndThePlaneOfTheCameraStaysFinite) {
    const CameraView c = Perspective90At({0, 0, 0});
    EXPECT_LT(c.WorldToScreenPoint({0, 0, -3}, {100, 100}).z, 0);
    const Vec3 onPlane = c.WorldToScreenPoint({1, 0, 0}, {100, 100});
    EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

TEST(CameraView, ScreenPointToRayPassesThroughThePixelsWorldPoint) {
    for (const CameraView& c : {Perspective90At({1, 2, -3}, Euler(10, 20, 0)), Ortho(4)}) {
        const Vec3 world{0.5f, 1, 6};
        const Vec3 s = c.WorldToScreenPoint(world, {300, 500});
        const Ray ray = c.ScreenPointToRay({s.x, s.y}, {300, 500});
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
    }
}

TEST(CameraView, ProjectionMatrixTakesTheAspectAndSurvivesADegenerateOne) {
    CameraView c = Perspective90At({0, 0, 0});
    const Mat4 p = c.projectionMatrix(0.5f);
    EXPECT_NEAR(p[1][1], 1, 1e-5f);  // cot(45)
    EXPECT_NEAR(p[0][0], 2, 1e-5f);  // cot(45) / aspect
    const Mat4 bad = c.projectionMatrix(0);
    EXPECT_TRUE(std::isfinite(bad[0][0]));
}

}  // namespace
}  // namespace engine
