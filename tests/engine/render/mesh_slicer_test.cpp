// Tests: engine/render/mesh_slicer.cpp
#include "engine/render/mesh_slicer.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// Divergence theorem: positive for a closed mesh whose faces wind clockwise from outside.
double Volume(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    double sum = 0;
    // Each triangle and the origin span a tetrahedron of signed volume a . (b x c) / 6. Over a
    // closed mesh the parts outside it cancel, so the origin need not lie inside. Doubles keep
    // rounding well below the 1e-5 tolerances used below.
    for (size_t t = 0; t < idx.size(); t += 3)
        sum += glm::dot(glm::dvec3(v[idx[t]].position),
                        glm::cross(glm::dvec3(v[idx[t + 1]].position), glm::dvec3(v[idx[t + 2]].position)));
    return sum / 6;
}

// Closed and consistently wound: with vertices joined by position, every directed edge of a
// non-degenerate triangle is matched by exactly one edge running the other way.
::testing::AssertionResult Watertight(const Mesh& mesh) {
    using Key = std::tuple<float, float, float>;
    std::map<Key, int> ids;
    // Positions must match exactly to share an id, so a cap has to reuse the very floats of the
    // cut edge. A point one rounding step away would count as a separate vertex and leave the edge
    // open.
    auto id = [&](const Vec3& p) { return ids.try_emplace({p.x, p.y, p.z}, int(ids.size())).first->second; };
    std::map<std::pair<int, int>, int> directed;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        // The cross product's length is twice the area. Slivers are left out with all three of
        // their edges, so their neighbours must still match each other without them.
        if (glm::length(glm::cross(b - a, c - a)) < 1e-9f) continue;
        const int ia = id(a), ib = id(b), ic = id(c);
        ++directed[{ia, ib}];
        ++directed[{ib, ic}];
        ++directed[{ic, ia}];
    }
    for (const auto& [edge, count] : directed) {
        auto back = directed.find({edge.second, edge.first});
        const int reverse = back == directed.end() ? 0 : back->second;
        // An open border has no reverse edge, and a triangle wound the wrong way makes its
        // neighbour's edge run twice in one direction. Either one fails here.
        if (count != 1 || reverse != 1)
            return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second << " used "
                                                 << count << " times, back " << reverse << " times";
    }
    return ::testing::AssertionSuccess();
}

struct Cut {
    const char* name;
    Vec3 point, normal;
    double upperVolume;  // < 0: only the sum is known
};

class CubeCuts : public ::testing::TestWithParam<Cut> {};

TEST_P(CubeCuts, GiveTwoClosedHalvesOnEitherSideWhoseVolumesAddUp) {
    const auto cube = Mesh::Cube();
    const Cut& cut = GetParam();
    const auto slice = SliceMesh(*cube, cut.point, cut.normal);
    ASSERT_TRUE(slice);
    EXPECT_TRUE(Watertight(*slice->upper));
    EXPECT_TRUE(Watertight(*slice->lower));
    const double upper = Volume(*slice->upper), lower = Volume(*slice->lower);
    // An empty mesh has no edges and would pass Watertight, so the volumes must be checked as
    // well. Inside-out halves would come out negative.
    EXPECT_GT(upper, 0);
    EXPECT_GT(lower, 0);
    EXPECT_NEAR(upper + lower, 1.0, 1e-5);
    if (cut.upperVolume >= 0) {
        EXPECT_NEAR(upper, cut.upperVolume, 1e-5);
    }

    // The cuts give normals of any length, such as {1, 2, 3}; with unit length the dot products
    // below are true distances from the plane.
    const Vec3 n = glm::normalize(cut.normal);
    auto side = [&](const Mesh& m, float sign) {
        for (const Vertex& v : m.vertices()) EXPECT_GE(sign * glm::dot(v.position - cut.point, n), -1e-5f);
    };
    side(*slice->upper, 1);
    side(*slice->lower, -1);

    // The caps lie in the plane and face away from their own half.
    auto caps = [&](const Mesh& m, size_t start, const Vec3& facing) {
        // Cap triangles fill the index list from start to its end. Without this check a missing
        // cap would skip the loop and pass.
        ASSERT_LT(start, m.indices().size());
        for (size_t i = start; i < m.indices().size(); ++i) {
            const Vertex& v = m.vertices()[m.indices()[i]];
            EXPECT_NEAR(glm::dot(v.position - cut.point, n), 0, 1e-5f);
            EXPECT_NEAR(glm::dot(v.normal, facing), 1, 1e-5f);
        }
    };
    caps(*slice->upper, slice->upperCapStart, -n);
    caps(*slice->lower, slice->lowerCapStart, n);
}

INSTANTIATE_TEST_SUITE_P(Slicer, CubeCuts,
                         ::testing::Values(Cut{"Middle", {0, 0, 0}, {0, 0, 1}, 0.5},
                                           Cut{"OffCentre", {0, 0.3f, 0}, {0, 1, 0}, 0.2},
                                           // Through two opposite edges: the plane meets vertices exactly.
                                           Cut{"Diagonal", {0, 0, 0}, {1, 0, -1}, 0.5},
                                           Cut{"Oblique", {0.1f, -0.05f, 0.2f}, {1, 2, 3}, -1},
                                           // Through a corner only on one side: a triangular cap.
                                           Cut{"Corner", {0.3f, 0.3f, 0.3f}, {1, 1, 1}, 0.036}),
                         [](const auto& info) { return info.param.name; });

// The halves are compared with the volume of the faceted mesh itself, since 32 x 16 facets enclose
// less than a true sphere.
TEST(Slicer, KeepsTheVolumeOfARoundMesh) {
    const auto sphere = Mesh::Sphere(32, 16);
    const auto slice = SliceMesh(*sphere, {0.1f, 0.05f, 0}, {0.3f, 1, 0.2f});
    ASSERT_TRUE(slice);
    EXPECT_NEAR(Volume(*slice->upper) + Volume(*slice->lower), Volume(*sphere), 1e-5);
}

// A result needs geometry strictly on both sides. The first two planes leave the whole cube on one
// side and then on the other; a zero normal defines no plane, and an empty mesh has nothing to
// split.
TEST(Slicer, GivesNothingWhenThePlaneMissesOrOnlyTouches) {
    const auto cube = Mesh::Cube();
    EXPECT_FALSE(SliceMesh(*cube, {0, 0, 2}, {0, 0, 1}));
    EXPECT_FALSE(SliceMesh(*cube, {0, 0, -2}, {0, 0, 1}));
    EXPECT_FALSE(SliceMesh(*cube, {0, 0, 0.5f}, {0, 0, 1}));  // along a face
    EXPECT_FALSE(SliceMesh(*cube, {0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(SliceMesh(Mesh(), {0, 0, 0}, {0, 1, 0}));
}

TEST(Slicer, SplitsAnOpenSurfaceWithoutCappingIt) {
    const auto plane = Mesh::Plane();
    const auto slice = SliceMesh(*plane, {0.5f, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(slice);
    // A cap start equal to the index count means an empty cap range, which is how an uncapped half
    // is reported.
    EXPECT_EQ(slice->upperCapStart, slice->upper->indices().size());
    EXPECT_EQ(slice->lowerCapStart, slice->lower->indices().size());
    // The plane mesh runs from x = -5 to 5, so a cut at 0.5 leaves 4.5 above and 5.5 below.
    EXPECT_NEAR(slice->upper->bounds().size().x, 4.5f, 1e-5f);
    EXPECT_NEAR(slice->lower->bounds().size().x, 5.5f, 1e-5f);
}

TEST(Slicer, ObjectsAreCutInWorldSpaceAndHalvesTakeTheSourcePlace) {
    Engine engine;
    GameObject& parent = GameObject::Create("Level");
    parent.transform().setPosition({0, 0, 10});
    GameObject& slab = GameObject::Create("Slab", &parent.transform());
    slab.transform().setLocalPosition({1, 0, 0});
    slab.transform().setLocalEulerAngles({0, 90, 0});
    slab.transform().setLocalScale({4, 1, 2});  // 4 wide along local x, now along world -z
    const auto material = std::make_shared<Material>(BuiltinShader::Lit);
    slab.AddComponent<MeshRenderer>(Mesh::Cube(), material);

    // World z = 11 is local x = -0.25 of the unit cube: the plane leaves a quarter above it.
    const auto slice = SliceObject(slab, {0, 0, 11}, {0, 0, 1});
    ASSERT_TRUE(slice);
    // The halves stay in the mesh's own unscaled space, so the volumes add up to the unit cube's 1
    // and not to the slab's world volume of 4 x 1 x 2 = 8.
    EXPECT_NEAR(Volume(*slice->upper), 0.25, 1e-5);
    EXPECT_NEAR(Volume(*slice->lower), 0.75, 1e-5);
    // The slab is centred at z = 10 and reaches 2 each way, from 8 to 12, so a plane at z = 20
    // misses it.
    EXPECT_FALSE(SliceObject(slab, {0, 0, 20}, {0, 0, 1}));
    EXPECT_FALSE(SliceObject(parent, {0, 0, 10}, {0, 0, 1}));  // no renderer

    GameObject& half = CreateHalf(slab, slice->upper, material, "Slab upper");
    // The half hangs under the same parent with the same local values. Taking the source's world
    // position as a local one would add the parent's offset of 10 twice.
    EXPECT_EQ(half.transform().parent(), &parent.transform());
    EXPECT_EQ(half.transform().localPosition(), slab.transform().localPosition());
    EXPECT_EQ(half.transform().localScale(), slab.transform().localScale());
    EXPECT_EQ(half.GetComponent<MeshRenderer>()->sharedMaterial(), material);
    // The half's mesh keeps the source's frame: its world box is the far quarter of the slab.
    const Bounds box = half.GetComponent<MeshRenderer>()->bounds();
    // Local x from -0.5 to -0.25, scaled by 4 and turned onto world -z, is 2 to 1 beyond the
    // centre at z = 10, hence 11 to 12.
    EXPECT_NEAR(box.min().z, 11, 1e-4f);
    EXPECT_NEAR(box.max().z, 12, 1e-4f);
}

}  // namespace
}  // namespace engine
