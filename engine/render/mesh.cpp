/*
 * Holds triangle meshes on the CPU and generates the primitive shapes. Outside arrays and
 * generated shapes alike reach a mesh through Set, which checks the indices, stores the data and
 * derives the bounds, so later code can index the vertices without checking again. The primitives
 * gather vertices and indices in a Builder, whose helpers add rectangles, lathed surfaces and
 * discs, and then hand both lists to a new mesh. Changes to the contents raise the version
 * counter, which tells users of a mesh that their copy is stale.
 */
#include "engine/render/mesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

// The counter is atomic, so meshes created on different threads still get distinct serials. The
// first one is 1.
uint64_t Mesh::NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Both checks run before any member is touched, so a throw leaves the old contents, bounds and
// version in place. Two empty lists are valid and give default bounds.
void Mesh::Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument(
            fmt::format("mesh: {} indices is not a whole number of triangles", indices.size()));
    for (uint32_t i : indices)
        if (i >= vertices.size())
            throw std::invalid_argument(
                fmt::format("mesh: index {} out of range ({} vertices)", i, vertices.size()));
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    bounds_ = {};
    if (!vertices_.empty()) {
        // Starts from the first vertex rather than from zero, which would stretch the box to the
        // origin for a mesh that lies away from it.
        Vec3 lo = vertices_[0].position, hi = lo;
        for (const Vertex& v : vertices_) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    ++version_;
}

void Mesh::RecalculateNormals() {
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        Vertex& a = vertices_[indices_[t]];
        Vertex& b = vertices_[indices_[t + 1]];
        Vertex& c = vertices_[indices_[t + 2]];
        // Clockwise front faces: this cross product points out of the front.
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product's length is twice the triangle's area, so this test also keeps the
        // division below away from zero.
        const float len = glm::length(n);
        if (len < 1e-12f) continue;  // degenerate triangle: keep what the vertices had
        a.normal = b.normal = c.normal = n / len;
    }
    ++version_;
}

std::shared_ptr<Mesh> Mesh::FromArrays(std::span<const Vec3> positions, std::span<const Vec3> normals,
                                       std::span<const Vec2> uvs, std::span<const uint32_t> indices) {
    if (!normals.empty() && normals.size() != positions.size())
        throw std::invalid_argument(
            fmt::format("mesh: {} normals for {} positions", normals.size(), positions.size()));
    if (!uvs.empty() && uvs.size() != positions.size())
        throw std::invalid_argument(
            fmt::format("mesh: {} uvs for {} positions", uvs.size(), positions.size()));
    std::vector<Vertex> vertices(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        vertices[i].position = positions[i];
        if (!normals.empty()) vertices[i].normal = normals[i];
        if (!uvs.empty()) vertices[i].uv = uvs[i];
    }
    auto mesh =
        std::make_shared<Mesh>(std::move(vertices), std::vector<uint32_t>(indices.begin(), indices.end()));
    // Must follow construction, which has checked the indices this relies on. A vertex used only
    // by degenerate triangles, or by none, keeps the default normal (0, 1, 0). The mesh ends at
    // version 2 on this path, and at 1 when normals were supplied.
    if (normals.empty()) mesh->RecalculateNormals();
    return mesh;
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Builder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t Add(const Vec3& p, const Vec3& n, const Vec2& uv) {
        vertices.push_back({p, n, uv, Color(1)});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Quad a-b-c-d given clockwise as seen from its front.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Splits along the a-c diagonal; both triangles keep the quad's clockwise order.
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }

    // A flat rectangle facing `normal`; `up` is its up as seen from the front.
    void Face(const Vec3& center, const Vec3& normal, const Vec3& up, float halfWidth, float halfHeight) {
        // Needs unit, perpendicular normal and up, or the face comes out scaled. For normal (0, 0,
        // -1) and up (0, 1, 0) this gives (1, 0, 0).
        const Vec3 right = glm::cross(up, -normal);  // the viewer's right, looking at the front
        const Vec3 u = right * halfWidth, v = up * halfHeight;
        const uint32_t bl = Add(center - u - v, normal, {0, 0});
        const uint32_t tl = Add(center - u + v, normal, {0, 1});
        const uint32_t tr = Add(center + u + v, normal, {1, 1});
        const uint32_t br = Add(center + u - v, normal, {1, 0});
        Quad(bl, tl, tr, br);
    }

    // A surface of revolution around +Y: profile(t) gives (radius, y) and the outward normal in
    // the XY half-plane, for t from 0 (bottom) to 1 (top).
    template <typename Profile>
    void Lathe(int segments, int rows, Profile profile, float v0 = 0, float v1 = 1) {
        // Indices are offset by what is already there, so one builder can take several surfaces in
        // turn.
        const uint32_t first = static_cast<uint32_t>(vertices.size());
        for (int r = 0; r <= rows; ++r) {
            const float t = static_cast<float>(r) / rows;
            const auto [radius, y, nr, ny] = profile(t);
            // One vertex more than segments: the last lies where the first does, up to rounding,
            // but has u = 1 instead of 0, so the texture does not run backwards across the seam.
            for (int s = 0; s <= segments; ++s) {
                const float a = 2 * kPi * s / segments;
                const Vec3 dir{std::sin(a), 0, std::cos(a)};
                Add(dir * radius + Vec3(0, y, 0), glm::normalize(dir * nr + Vec3(0, ny, 0)),
                    {static_cast<float>(s) / segments, v0 + (v1 - v0) * t});
            }
        }
        const uint32_t stride = segments + 1;
        for (int r = 0; r < rows; ++r)
            for (int s = 0; s < segments; ++s) {
                // With 3 segments the stride is 4; for first = 0, r = 1, s = 2, lo is 6 and hi is
                // 10, giving the quad 7, 11, 10, 6.
                const uint32_t lo = first + r * stride + s, hi = lo + stride;
                // Angle grows from +Z towards +X: seen from outside that runs leftwards.
                Quad(lo + 1, hi + 1, hi, lo);
            }
    }

    // A flat disc at height y facing up (+1) or down (-1).
    void Disc(int segments, float radius, float y, float facing) {
        const Vec3 n{0, facing, 0};
        const uint32_t center = Add({0, y, 0}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * s / segments;
            Add({std::sin(a) * radius, y, std::cos(a) * radius}, n,
                {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        }
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = first + s, b = first + s + 1;
            // The rim runs from +Z towards +X, clockwise seen from above, so a disc facing down
            // needs the order swapped.
            if (facing > 0)
                indices.insert(indices.end(), {center, a, b});
            else
                indices.insert(indices.end(), {center, b, a});
        }
    }

    // Moves both lists out, so a builder makes one mesh.
    std::shared_ptr<Mesh> Build() { return std::make_shared<Mesh>(std::move(vertices), std::move(indices)); }
};

}  // namespace

// Faces share no vertices, because each corner needs a separate normal and uv per face: 24
// vertices and 36 indices.
std::shared_ptr<Mesh> Mesh::Cube() {
    Builder b;
    b.Face({0, 0, 0.5f}, kForward, kUp, 0.5f, 0.5f);
    b.Face({0, 0, -0.5f}, -kForward, kUp, 0.5f, 0.5f);
    b.Face({0.5f, 0, 0}, kRight, kUp, 0.5f, 0.5f);
    b.Face({-0.5f, 0, 0}, -kRight, kUp, 0.5f, 0.5f);
    b.Face({0, 0.5f, 0}, kUp, kForward, 0.5f, 0.5f);
    b.Face({0, -0.5f, 0}, -kUp, -kForward, 0.5f, 0.5f);
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
    Builder b;
    // At least two rows are needed, since a single one would join pole to pole with no radius
    // between. The profile's unit circle point serves as normal and, halved, as position.
    b.Lathe(std::max(segments, 3), std::max(rings, 2), [](float t) {
        const float polar = kPi * (1 - t);  // from the south pole up
        const float r = std::sin(polar), y = std::cos(polar);
        return std::array<float, 4>{0.5f * r, 0.5f * y, r, y};
    });
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Capsule(int segments, int rings) {
    Builder b;
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Bottom cap, straight side, top cap: radius 0.5, total height 2.
    auto cap = [](float base, float sign) {
        return [base, sign](float t) {
            // The bottom cap runs from pi to pi/2 (y from -1 to -0.5), the top cap from pi/2 to 0
            // (y from 0.5 to 1), so both go upwards as Lathe's winding requires.
            const float polar = sign > 0 ? kPi * 0.5f * (1 - t) : kPi * (1 - 0.5f * t);
            const float r = std::sin(polar), y = std::cos(polar);
            return std::array<float, 4>{0.5f * r, base + 0.5f * y, r, y};
        };
    };
    b.Lathe(segments, rings, cap(-0.5f, -1), 0.0f, 0.25f);
    b.Lathe(
        segments, 1,
        [](float t) {
            return std::array<float, 4>{0.5f, -0.5f + t, 1, 0};
        },
        0.25f, 0.75f);
    b.Lathe(segments, rings, cap(0.5f, 1), 0.75f, 1.0f);
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
    Builder b;
    segments = std::max(segments, 3);
    // The wall and the discs have their own rim vertices, which keeps the edge between them sharp
    // in the shading.
    b.Lathe(segments, 1, [](float t) { return std::array<float, 4>{0.5f, -1 + 2 * t, 1, 0}; });
    b.Disc(segments, 0.5f, 1, 1);
    b.Disc(segments, 0.5f, -1, -1);
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Disc(int segments) {
    Builder b;
    b.Disc(std::max(segments, 3), 0.5f, 0, 1);
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Plane(int cells) {
    Builder b;
    cells = std::max(cells, 1);
    const float size = 10.0f / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add({x * size - 5.0f, 0, z * size - 5.0f}, kUp, {x / float(cells), z / float(cells)});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Rows hold cells + 1 vertices. With 10 cells, x = 2 and z = 3 give i = 35 and the
            // quad 35, 46, 47, 36.
            const uint32_t i = z * (cells + 1) + x;
            // Seen from above with +Z up the screen: i is bottom-left, i + cells + 1 top-left.
            b.Quad(i, i + cells + 1, i + cells + 2, i + 1);
        }
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Quad() {
    Builder b;
    b.Face({0, 0, 0}, -kForward, kUp, 0.5f, 0.5f);
    return b.Build();
}

}  // namespace engine
