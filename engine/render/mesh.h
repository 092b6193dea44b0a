#pragma once
// Triangle meshes. Front faces wind clockwise as seen from outside (the left-handed convention),
// and the primitives match the usual editor sizes: unit cube, sphere of radius 0.5, capsule and
// cylinder 2 high, 10 x 10 ground plane facing +Y, unit quad in XY facing -Z (towards a camera
// that looks along +Z).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/math.h"
#include "engine/render/gpu_slot.h"

namespace engine {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Color color{1};
};

class Mesh {
  public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
        Set(std::move(vertices), std::move(indices));
    }

    // Separate streams, as an importer or the slicer produces them; normals and uvs may be empty
    // (normals are then computed per face, uvs left at zero). Throws on mismatched sizes or an
    // index out of range.
    static std::shared_ptr<Mesh> FromArrays(std::span<const Vec3> positions, std::span<const Vec3> normals,
                                            std::span<const Vec2> uvs, std::span<const uint32_t> indices);

    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Capsule(int segments = 24, int rings = 8);
    static std::shared_ptr<Mesh> Cylinder(int segments = 24);
    // Radius 0.5 in the XZ plane, facing up.
    static std::shared_ptr<Mesh> Disc(int segments = 24);
    // 10 x 10 units across x and z, facing up, in cells x cells squares: more cells for shaders
    // that work per vertex, one for those that light and fog each pixel (the built-in ones).
    static std::shared_ptr<Mesh> Plane(int cells = 10);
    static std::shared_ptr<Mesh> Quad();

    // Replaces the contents; throws std::invalid_argument when the index count is not a multiple
    // of three or an index is out of range.
    void Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    // Flat normals from the triangles (each vertex takes the normal of the last face using it).
    void RecalculateNormals();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    const Bounds& bounds() const { return bounds_; }
    // Bumped by every change; the GPU copy is refreshed when it differs.
    uint64_t version() const { return version_; }
    GpuSlot& gpu() const { return gpu_; }
    // Creation order, for sorting draws: an address would order them differently every run.
    uint64_t serial() const { return serial_; }

  private:
    static uint64_t NextSerial();

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint64_t version_ = 0;
    uint64_t serial_ = NextSerial();
    mutable GpuSlot gpu_;
};

}  // namespace engine
