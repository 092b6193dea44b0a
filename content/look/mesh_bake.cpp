#include "content/look/mesh_bake.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace content::look {

using engine::Vec3;

namespace {

// The inside of a closed convex part, as the planes of its faces with their normals pointing out.
// A part that is open, flat or not convex has none, and hides nothing.
class Solid {
  public:
    Solid(std::span<const engine::Vertex> vertices, std::span<const uint32_t> indices) {
        std::vector<std::array<uint32_t, 3>> faces;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::array<uint32_t, 3> f{indices[i], indices[i + 1], indices[i + 2]};
            const Point a = At(vertices, f[0]), b = At(vertices, f[1]), c = At(vertices, f[2]);
            if (a != b && b != c && c != a) faces.push_back(f);  // not one collapsed at a pole
        }
        if (faces.empty() || !Closed(vertices, faces)) return;
        Vec3 centre(0);
        for (const engine::Vertex& v : vertices) {
            centre += v.position;
            low_ = glm::min(low_, v.position);
            high_ = glm::max(high_, v.position);
        }
        centre /= static_cast<float>(vertices.size());
        for (const auto& f : faces) {
            const Vec3 a = vertices[f[0]].position;
            Vec3 n = glm::normalize(glm::cross(vertices[f[1]].position - a, vertices[f[2]].position - a));
            if (glm::dot(n, a - centre) < 0) n = -n;
            planes_.push_back({n, glm::dot(n, a)});
        }
        for (const engine::Vertex& v : vertices)
            for (const Plane& p : planes_)
                if (p.Height(v.position) > kSlack) {
                    planes_.clear();
                    return;
                }
    }

    // Strictly inside: a point on the surface may still be seen.
    bool Holds(const Vec3& point) const {
        if (planes_.empty() || glm::any(glm::lessThan(point, low_)) || glm::any(glm::greaterThan(point, high_)))
            return false;  // the box around it settles most points at once
        return std::all_of(planes_.begin(), planes_.end(), [&](const Plane& p) { return p.Height(point) < -kSlack; });
    }

  private:
    static constexpr float kSlack = 1e-4f;

    struct Plane {
        Vec3 normal;
        float offset;
        float Height(const Vec3& point) const { return glm::dot(normal, point) - offset; }
    };

    // Positions on a grid a slack wide: parts split their vertices at creases and seams.
    using Point = std::array<long, 3>;
    static Point At(std::span<const engine::Vertex> vertices, uint32_t i) {
        const Vec3& p = vertices[i].position;
        return {std::lround(p.x / kSlack), std::lround(p.y / kSlack), std::lround(p.z / kSlack)};
    }

    // Every edge is shared by exactly two faces. Positions a rounding apart only make a closed
    // part look open.
    static bool Closed(std::span<const engine::Vertex> vertices, const std::vector<std::array<uint32_t, 3>>& faces) {
        std::map<std::pair<Point, Point>, int> edges;
        for (const auto& f : faces)
            for (int k = 0; k < 3; ++k) ++edges[std::minmax(At(vertices, f[k]), At(vertices, f[(k + 1) % 3]))];
        return std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.second == 2; });
    }

    std::vector<Plane> planes_;
    Vec3 low_{std::numeric_limits<float>::max()}, high_{std::numeric_limits<float>::lowest()};
};

}  // namespace

std::shared_ptr<engine::Mesh> Bake(std::span<const MeshPart> parts) {
    std::vector<engine::Vertex> vertices;
    std::vector<size_t> first;  // each part's first vertex, then the end
    for (const MeshPart& part : parts) {
        first.push_back(vertices.size());
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (engine::Vertex v : part.mesh->vertices()) {
            v.position = Vec3(part.transform * engine::Vec4(v.position, 1));
            v.normal = glm::normalize(normalMatrix * v.normal);
            v.color *= part.color;
            vertices.push_back(v);
        }
    }
    first.push_back(vertices.size());
    std::vector<Solid> solids;
    for (size_t p = 0; p < parts.size(); ++p)
        solids.emplace_back(std::span(vertices).subspan(first[p], first[p + 1] - first[p]),
                            parts[p].mesh->indices());

    // A face wholly inside another part is never seen, yet a software driver still sets up its
    // triangles: it is left out, and so are the vertices only such faces used.
    std::vector<uint32_t> indices;
    std::vector<bool> used(vertices.size());
    for (size_t p = 0; p < parts.size(); ++p) {
        const std::vector<uint32_t>& own = parts[p].mesh->indices();
        for (size_t t = 0; t + 2 < own.size(); t += 3) {
            const size_t corners[3] = {first[p] + own[t], first[p] + own[t + 1], first[p] + own[t + 2]};
            auto inside = [&](size_t q) {
                return q != p && std::all_of(std::begin(corners), std::end(corners),
                                             [&](size_t i) { return solids[q].Holds(vertices[i].position); });
            };
            bool hidden = false;
            for (size_t q = 0; q < parts.size() && !hidden; ++q) hidden = inside(q);
            if (hidden) continue;
            for (size_t i : corners) {
                indices.push_back(static_cast<uint32_t>(i));
                used[i] = true;
            }
        }
    }
    std::vector<uint32_t> moved(vertices.size());
    std::vector<engine::Vertex> kept;
    for (size_t i = 0; i < vertices.size(); ++i)
        if (used[i]) {
            moved[i] = static_cast<uint32_t>(kept.size());
            kept.push_back(vertices[i]);
        }
    for (uint32_t& i : indices) i = moved[i];
    return std::make_shared<engine::Mesh>(std::move(kept), std::move(indices));
}

engine::Mat4 Place(const Vec3& position, const Vec3& euler, const Vec3& scale) {
    return glm::translate(engine::Mat4(1), position) * glm::mat4_cast(engine::Euler(euler)) *
           glm::scale(engine::Mat4(1), scale);
}

std::shared_ptr<engine::Mesh> Torus(float radius, float tube, int segments, int sides) {
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int i = 0; i <= segments; ++i) {
        const float a = kTau * i / segments;
        const Vec3 out{std::cos(a), std::sin(a), 0};
        for (int j = 0; j <= sides; ++j) {
            const float b = kTau * j / sides;
            const Vec3 n = out * std::cos(b) + Vec3(0, 0, std::sin(b));
            vertices.push_back(
                {out * radius + n * tube, n, {float(i) / segments, float(j) / sides}, {1, 1, 1, 1}});
        }
    }
    const auto at = [&](int i, int j) { return static_cast<uint32_t>(i * (sides + 1) + j); };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            uint32_t q[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            for (const auto& t :
                 {std::array<uint32_t, 3>{q[0], q[1], q[2]}, std::array<uint32_t, 3>{q[0], q[2], q[3]}}) {
                // Front faces are those whose (b - a) x (c - a) points out along the normal.
                const Vec3 face = glm::cross(vertices[t[1]].position - vertices[t[0]].position,
                                             vertices[t[2]].position - vertices[t[0]].position);
                const bool outward = glm::dot(face, vertices[t[0]].normal) > 0;
                indices.insert(indices.end(), {t[0], outward ? t[1] : t[2], outward ? t[2] : t[1]});
            }
        }
    return std::make_shared<engine::Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace content::look
