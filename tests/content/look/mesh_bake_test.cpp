// Tests: content/look/mesh_bake.cpp
#include "content/look/mesh_bake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace content::look {
namespace {

using engine::Mesh;
using engine::Vec3;

// Triangles of the baked mesh whose corners all lie within `radius` of `centre`.
size_t TrianglesNear(const Mesh& mesh, const Vec3& centre, float radius) {
    size_t n = 0;
    for (size_t i = 0; i + 2 < mesh.indices().size(); i += 3)
        n += std::all_of(&mesh.indices()[i], &mesh.indices()[i] + 3, [&](uint32_t v) {
            return glm::distance(mesh.vertices()[v].position, centre) <= radius;
        });
    return n;
}

const auto kCube = Mesh::Cube();
const auto kSphere = Mesh::Sphere(10, 7);

constexpr size_t kAll = SIZE_MAX;

struct HiddenCase {
    const char* what;
    MeshPart outer, inner;
    size_t innerKept;  // of the inner part's own triangles; all the outer's stay
};

void PrintTo(const HiddenCase& c, std::ostream* os) {
    *os << c.what;
}

class BakeHiddenTest : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(BakeHiddenTest, AFaceGoesOnlyWhenAClosedConvexPartHoldsItWhole) {
    const HiddenCase& c = GetParam();
    const auto baked = Bake({c.outer, c.inner});
    const size_t own = c.inner.mesh->triangleCount();
    EXPECT_EQ(baked->triangleCount(), c.outer.mesh->triangleCount() + (c.innerKept == kAll ? own : c.innerKept))
        << c.what;
    // Every vertex left is one a kept face uses.
    std::vector<bool> used(baked->vertices().size());
    for (uint32_t i : baked->indices()) used.at(i) = true;
    EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](bool u) { return u; })) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, BakeHiddenTest,
    ::testing::Values(
        HiddenCase{"a bead in a box", {kCube, Place(Vec3(0), {}, Vec3(2))}, {kSphere, Place(Vec3(0.3f))}, 0},
        HiddenCase{"a box in a sphere", {kSphere, Place(Vec3(0), {}, Vec3(3))}, {kCube, Place(Vec3(0.1f))}, 0},
        // Its edges stick out through the faces: seen in part, so none of it goes.
        HiddenCase{"a turned box through a box", {kCube, Place(Vec3(0))}, {kCube, Place(Vec3(0), {0, 45, 0}, Vec3(1.2f))},
                   kAll},
        // Faces on the other's surface are seen from outside.
        HiddenCase{"a box in an equal box", {kCube, Place(Vec3(0))}, {kCube, Place(Vec3(0))}, kAll},
        // A flat square bounds no inside, whatever lies behind it.
        HiddenCase{"a bead behind a square", {Mesh::Quad(), Place(Vec3(0), {}, Vec3(4))},
                   {kSphere, Place({0, 0, 0.5f}, {}, Vec3(0.5f))}, kAll},
        // A ring is not convex: its hole hides nothing.
        HiddenCase{"a bead in a ring's hole", {Torus(2, 0.5f, 16, 8), Place(Vec3(0))},
                   {kSphere, Place(Vec3(0), {}, Vec3(0.5f))}, kAll}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BakeTest, OnlyTheCoveredPartOfOneSphereInAnotherGoes) {
    // Hair over a head: the cap's underside is in the head, the head's crown in the cap.
    const auto baked = Bake({{kSphere, Place(Vec3(0), {}, Vec3(1))}, {kSphere, Place({0, 0.3f, 0}, {}, Vec3(1))}});
    EXPECT_LT(baked->triangleCount(), 2 * kSphere->triangleCount());
    EXPECT_GT(TrianglesNear(*baked, {0, -0.5f, 0}, 0.6f), 0u);  // the chin still shows
    EXPECT_GT(TrianglesNear(*baked, {0, 0.8f, 0}, 0.6f), 0u);   // and so does the top of the cap
}

}  // namespace
}  // namespace content::look
