// Tests: engine/render/line_geometry.cpp
#include "engine/render/line_geometry.h"

#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace engine {
namespace {

// Builds line strips from short point lists and checks the vertex data that carries their shape.
// Each point gives a pair of vertices with the signed half-width in uv.y and the line's tangent in
// normal, so widths 0.2 and 0.6 show up as -0.1 at the first vertex and 0.3 at the last.
TEST(LineGeometry, TwoVerticesPerPointWithWidthAndColourAlongTheLine) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    LineStyle style;
    style.startWidth = 0.2f;
    style.endWidth = 0.6f;
    style.startColor = colors::red;
    style.endColor = colors::white;
    Mesh mesh;
    BuildLineMesh(mesh, points, style);
    ASSERT_EQ(mesh.vertices().size(), 6u);
    EXPECT_EQ(mesh.triangleCount(), 4u);
    const auto& v = mesh.vertices();
    EXPECT_FLOAT_EQ(v[0].uv.y, -0.1f);
    EXPECT_FLOAT_EQ(v[5].uv.y, 0.3f);
    EXPECT_FLOAT_EQ(v[2].color.y, 0.5f);  // half way from red to white
    // The corner's tangent is the average of its two segments.
    EXPECT_NEAR(v[2].normal.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(v[2].normal.y, std::sqrt(0.5f), 1e-5f);
}

TEST(LineGeometry, LoopClosesAndRepeatedOrTooFewPointsAreSafe) {
    const std::vector<Vec3> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    LineStyle loop;
    loop.loop = true;
    Mesh mesh;
    BuildLineMesh(mesh, square, loop);
    EXPECT_EQ(mesh.triangleCount(), 8u);  // four segments

    // Segments of no length have no direction to normalise, so a unit tangent must come from
    // elsewhere; a NaN would fail this check too.
    const std::vector<Vec3> repeated{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    BuildLineMesh(mesh, repeated, {});
    for (const Vertex& v : mesh.vertices()) EXPECT_NEAR(glm::length(v.normal), 1, 1e-5f);

    // The mesh still holds the previous line, so zero triangles also shows that a build replaces
    // the old contents.
    BuildLineMesh(mesh, std::vector<Vec3>{{1, 2, 3}}, {});
    EXPECT_EQ(mesh.triangleCount(), 0u);
}

}  // namespace
}  // namespace engine
