#pragma once
// Cuts a triangle mesh in two along a plane. Triangles that cross the plane are split, and each
// half is closed over the cut with a cap built from the cross-section: the cut edges are chained
// into loops and each loop is filled with a triangle fan around its centre, so the caps are exact
// for convex cross-sections (floor slabs, boxes, rounded pieces), not for ones with holes.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

class GameObject;
class Material;

struct MeshSlice {
    std::shared_ptr<Mesh> upper;  // the side the plane's normal points to
    std::shared_ptr<Mesh> lower;
    // The cap triangles come last: from these index positions on, so that a renderer can draw
    // them with a cross-section material of their own.
    size_t upperCapStart = 0;
    size_t lowerCapStart = 0;
};

// The plane passes through `point` with normal `normal`, both in the mesh's own space. Nothing
// when the plane leaves every vertex on one side (touching a face counts as missing) or the
// normal is zero.
std::optional<MeshSlice> SliceMesh(const Mesh& mesh, const Vec3& point, const Vec3& normal);

// Cuts the mesh that the object's MeshRenderer draws, by a plane given in world space. Nothing
// when the object has no renderer or mesh, or the plane misses.
std::optional<MeshSlice> SliceObject(const GameObject& object, const Vec3& point, const Vec3& normal);

// A new object that shows one half in place of the source: created under the source's parent
// with its local position, rotation and scale, drawn with `material` (the cap included).
GameObject& CreateHalf(const GameObject& source, std::shared_ptr<Mesh> half,
                       std::shared_ptr<Material> material, std::string name);

}  // namespace engine
