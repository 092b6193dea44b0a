// Tests: engine/render/mesh.cpp, engine/core/bounds.cpp
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// Checks the ready-made meshes, meshes built from arrays and the box transform without creating a
// render device. One parameterised test runs over a table that pairs a factory with the size its
// mesh must have, so a new shape needs only a new row. The factory is stored as a function and
// called inside the test, so no mesh is built while the table itself is set up. The box test works
// out the right answer the slow way, corner by corner, and compares.
struct Primitive {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vec3 size;
};

class Primitives : public ::testing::TestWithParam<Primitive> {};

// Culling keeps clockwise faces: every triangle must wind clockwise seen from outside, which for
// this left-handed world means its cross product points along its outward normal.
TEST_P(Primitives, WindClockwiseFromOutsideAndHaveTheUsualSize) {
    const auto mesh = GetParam().make();
    ASSERT_GT(mesh->triangleCount(), 0u);
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    int checked = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) < 1e-7f) continue;  // the sphere's poles
        // The sum of the three corner normals stands for the outward direction. It needs no
        // normalising, since only the sign of the dot product counts.
        EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
        ++checked;
    }
    // Without this a mesh whose triangles were all skipped as degenerate would pass untested.
    EXPECT_GT(checked, 0);
    const Vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
    EXPECT_NEAR(glm::length(mesh->bounds().center), 0, 1e-4f);
}

// The row's name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(All, Primitives,
                         ::testing::Values(Primitive{"Cube", [] { return Mesh::Cube(); }, {1, 1, 1}},
                                           Primitive{"Sphere", [] { return Mesh::Sphere(); }, {1, 1, 1}},
                                           Primitive{"Capsule", [] { return Mesh::Capsule(); }, {1, 2, 1}},
                                           Primitive{"Cylinder", [] { return Mesh::Cylinder(); }, {1, 2, 1}},
                                           Primitive{"Disc", [] { return Mesh::Disc(); }, {1, 0, 1}},
                                           Primitive{"Plane", [] { return Mesh::Plane(); }, {10, 0, 10}},
                                           Primitive{"Quad", [] { return Mesh::Quad(); }, {1, 1, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST(Mesh, QuadFacesTheCameraThatLooksAlongPlusZ) {
    EXPECT_EQ(Mesh::Quad()->vertices()[0].normal, -kForward);
}

TEST(Mesh, FromArraysChecksItsInputAndComputesMissingNormals) {
    const std::vector<Vec3> p{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const std::vector<uint32_t> tri{0, 1, 2};
    const auto mesh = Mesh::FromArrays(p, {}, {}, tri);
    // The edges from the first point are (0, 1, 0) and (1, 1, 0), and their cross product is (0,
    // 0, -1).
    EXPECT_NEAR(mesh->vertices()[0].normal.z, -1, 1e-6f);  // clockwise seen from -Z faces -Z
    EXPECT_THROW(Mesh::FromArrays(p, std::vector<Vec3>{{0, 0, 1}}, {}, tri), std::invalid_argument);
    // Three points allow indices 0 to 2, so 3 is just past the end.
    EXPECT_THROW(Mesh::FromArrays(p, {}, {}, std::vector<uint32_t>{0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(Mesh::FromArrays(p, {}, {}, std::vector<uint32_t>{0, 1}), std::invalid_argument);
}

TEST(Bounds, TransformedBoxHoldsEveryTransformedCorner) {
    const Bounds b{{1, 2, 3}, {0.5f, 1, 2}};
    const Mat4 m = glm::translate(Mat4(1), Vec3(4, -1, 2)) * glm::mat4_cast(Euler(30, 45, 10)) *
                   glm::scale(Mat4(1), Vec3(2, 0.5f, 1));
    const Bounds t = b.Transformed(m);
    Vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs: i = 5 gives (+, -, +), the corner (1.5, 1, 5).
        const Vec3 corner = b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec3 w = Vec3(m * Vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    // Both faces must match on each axis, so a box that holds the corners but is too large fails
    // as well.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(t.min()[axis], lo[axis], 1e-4f);
        EXPECT_NEAR(t.max()[axis], hi[axis], 1e-4f);
    }
}

}  // namespace
}  // namespace engine
