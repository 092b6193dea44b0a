#include "engine/render/mesh_slicer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// Exact positions as keys: cut points are computed the same way by every triangle that shares an
// edge, so equal edges give bit-equal points and no tolerance is needed to join them.
using PointKey = std::tuple<float, float, float>;
PointKey KeyOf(const Vec3& p) {
    return {p.x, p.y, p.z};
}
bool Before(const Vec3& a, const Vec3& b) {
    return KeyOf(a) < KeyOf(b);
}

// One half under construction.
struct Half {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::unordered_map<uint32_t, uint32_t> fromSource;  // source vertex -> vertex here
    std::unordered_map<uint64_t, uint32_t> fromEdge;    // source edge -> its cut vertex here

    uint32_t Add(const Vertex& v) {
        vertices.push_back(v);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
};

class Slicer {
  public:
    Slicer(const Mesh& mesh, const Vec3& point, const Vec3& normal)
        : mesh_(mesh), normal_(glm::normalize(normal)), offset_(glm::dot(normal_, point)) {
        // Distances this close to zero are on the plane: a vertex that lies on it is shared by both
        // halves instead of spawning a sliver triangle.
        const float size = glm::length(mesh.bounds().size());
        const float epsilon = 1e-6f * std::max(1.0f, size);
        distance_.reserve(mesh.vertices().size());
        for (const Vertex& v : mesh.vertices()) {
            const float d = glm::dot(normal_, v.position) - offset_;
            distance_.push_back(std::abs(d) < epsilon ? 0.0f : d);
        }
    }

    std::optional<MeshSlice> Run() {
        const auto [lo, hi] = std::minmax_element(distance_.begin(), distance_.end());
        if (lo == distance_.end() || *lo >= 0 || *hi <= 0) return std::nullopt;

        const auto& idx = mesh_.indices();
        for (size_t t = 0; t + 2 < idx.size(); t += 3) Triangle({idx[t], idx[t + 1], idx[t + 2]});

        MeshSlice slice;
        slice.upperCapStart = upper_.indices.size();
        slice.lowerCapStart = lower_.indices.size();
        for (const std::vector<Vec3>& loop : Loops()) {
            Cap(upper_, loop, -normal_);
            Cap(lower_, loop, normal_);
        }
        slice.upper = std::make_shared<Mesh>(std::move(upper_.vertices), std::move(upper_.indices));
        slice.lower = std::make_shared<Mesh>(std::move(lower_.vertices), std::move(lower_.indices));
        return slice;
    }

  private:
    void Triangle(const std::array<uint32_t, 3>& tri) {
        const std::array<float, 3> d{distance_[tri[0]], distance_[tri[1]], distance_[tri[2]]};
        const bool above = d[0] > 0 || d[1] > 0 || d[2] > 0;
        const bool below = d[0] < 0 || d[1] < 0 || d[2] < 0;
        if (above && below) {
            Clip(upper_, tri, d, 1);
            Clip(lower_, tri, d, -1);
            CutSegment(tri, d);
            return;
        }
        if (!above && !below) {
            // Lying in the plane: it belongs to the half it faces away from.
            const auto& v = mesh_.vertices();
            const Vec3 n =
                glm::cross(v[tri[1]].position - v[tri[0]].position, v[tri[2]].position - v[tri[0]].position);
            Keep(glm::dot(n, normal_) > 0 ? lower_ : upper_, tri);
            return;
        }
        Keep(above ? upper_ : lower_, tri);
        // An edge lying in the plane bounds the cross-section; the triangle on the other side of
        // it is skipped so that the edge is counted once.
        if (above) {
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3;
                if (d[i] == 0 && d[j] == 0) segments_.push_back({Position(tri[i]), Position(tri[j])});
            }
        }
    }

    void Keep(Half& half, const std::array<uint32_t, 3>& tri) {
        for (uint32_t i : tri) half.indices.push_back(SourceVertex(half, i));
    }

    // The part of the triangle on one side (sign +1 or -1), as a polygon in the triangle's winding,
    // fanned into triangles.
    void Clip(Half& half, const std::array<uint32_t, 3>& tri, const std::array<float, 3>& d, float sign) {
        std::array<uint32_t, 4> polygon{};
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            if (sign * d[i] >= 0) polygon[count++] = SourceVertex(half, tri[i]);
            if (d[i] * d[j] < 0) polygon[count++] = CutVertex(half, tri[i], tri[j]);
        }
        for (int k = 1; k + 1 < count; ++k)
            half.indices.insert(half.indices.end(), {polygon[0], polygon[k], polygon[k + 1]});
    }

    // Where the plane crosses a triangle that it splits: two points, each a vertex on the plane
    // or a crossed edge.
    void CutSegment(const std::array<uint32_t, 3>& tri, const std::array<float, 3>& d) {
        std::array<Vec3, 2> ends{};
        int count = 0;
        for (int i = 0; i < 3 && count < 2; ++i) {
            const int j = (i + 1) % 3;
            if (d[i] == 0) ends[count++] = Position(tri[i]);
            if (count < 2 && d[i] * d[j] < 0) ends[count++] = Cut(tri[i], tri[j]).position;
        }
        if (count == 2) segments_.push_back(ends);
    }

    uint32_t SourceVertex(Half& half, uint32_t source) {
        auto [it, added] = half.fromSource.try_emplace(source, 0);
        if (added) it->second = half.Add(mesh_.vertices()[source]);
        return it->second;
    }

    uint32_t CutVertex(Half& half, uint32_t a, uint32_t b) {
        const uint64_t key = (uint64_t{std::min(a, b)} << 32) | std::max(a, b);
        auto [it, added] = half.fromEdge.try_emplace(key, 0);
        if (added) it->second = half.Add(Cut(a, b));
        return it->second;
    }

    // The crossing point of edge a-b, interpolated from the end that sorts first by position, so
    // that every triangle sharing the edge (even through copies of its vertices) gets the same
    // point.
    Vertex Cut(uint32_t a, uint32_t b) const {
        const auto& v = mesh_.vertices();
        if (Before(v[b].position, v[a].position)) std::swap(a, b);
        const float t = distance_[a] / (distance_[a] - distance_[b]);
        const Vertex &va = v[a], &vb = v[b];
        Vertex cut;
        cut.position = va.position + (vb.position - va.position) * t;
        cut.normal = glm::normalize(va.normal + (vb.normal - va.normal) * t);
        cut.uv = va.uv + (vb.uv - va.uv) * t;
        cut.color = va.color + (vb.color - va.color) * t;
        return cut;
    }

    Vec3 Position(uint32_t i) const { return mesh_.vertices()[i].position; }

    // Chains the cut segments into closed loops. Chains that do not close (an open surface such
    // as a single quad) bound no area and are dropped.
    std::vector<std::vector<Vec3>> Loops() const {
        std::map<PointKey, int> ids;
        std::vector<Vec3> points;
        auto id = [&](const Vec3& p) {
            auto [it, added] = ids.try_emplace(KeyOf(p), static_cast<int>(points.size()));
            if (added) points.push_back(p);
            return it->second;
        };
        std::vector<std::pair<int, int>> edges;
        for (const auto& s : segments_) {
            const int a = id(s[0]), b = id(s[1]);
            if (a != b) edges.emplace_back(a, b);
        }
        std::vector<std::vector<int>> touching(points.size());
        for (int e = 0; e < static_cast<int>(edges.size()); ++e) {
            touching[edges[e].first].push_back(e);
            touching[edges[e].second].push_back(e);
        }

        std::vector<bool> used(edges.size(), false);
        std::vector<std::vector<Vec3>> loops;
        for (int first = 0; first < static_cast<int>(edges.size()); ++first) {
            if (used[first]) continue;
            used[first] = true;
            const int start = edges[first].first;
            int at = edges[first].second;
            std::vector<int> loop{start};
            while (at != start) {
                loop.push_back(at);
                int next = -1;
                for (int e : touching[at])
                    if (!used[e]) {
                        next = e;
                        break;
                    }
                if (next < 0) break;
                used[next] = true;
                at = edges[next].first == at ? edges[next].second : edges[next].first;
            }
            if (at != start) continue;
            std::vector<Vec3> positions;
            for (int p : loop) positions.push_back(points[p]);
            if (positions.size() >= 3) loops.push_back(std::move(positions));
        }
        return loops;
    }

    // A fan around the loop's centre rather than from one of its points: the loop keeps every
    // point where a face edge crossed the plane (also those in the middle of a straight run), so
    // the cap shares each edge with the sides exactly, and no fan triangle is flat.
    void Cap(Half& half, std::vector<Vec3> loop, const Vec3& facing) {
        // Newell's normal gives the loop's turning sense; the fan must wind clockwise seen from
        // outside the half, that is with its cross product along `facing`.
        Vec3 turning{0}, centre{0};
        for (size_t i = 0; i < loop.size(); ++i) {
            turning += glm::cross(loop[i], loop[(i + 1) % loop.size()]);
            centre += loop[i];
        }
        centre /= static_cast<float>(loop.size());
        if (glm::dot(turning, facing) < 0) std::reverse(loop.begin(), loop.end());

        const Vec3 u = glm::normalize(glm::cross(facing, std::abs(facing.y) < 0.9f ? kUp : kRight));
        const Vec3 v = glm::cross(facing, u);
        auto add = [&](const Vec3& p) {
            return half.Add({p, facing, {glm::dot(p, u), glm::dot(p, v)}, Color(1)});
        };
        const uint32_t hub = add(centre);
        const uint32_t first = static_cast<uint32_t>(half.vertices.size());
        for (const Vec3& p : loop) add(p);
        const auto count = static_cast<uint32_t>(loop.size());
        for (uint32_t k = 0; k < count; ++k)
            half.indices.insert(half.indices.end(), {hub, first + k, first + (k + 1) % count});
    }

    const Mesh& mesh_;
    Vec3 normal_;
    float offset_;
    std::vector<float> distance_;
    Half upper_, lower_;
    std::vector<std::array<Vec3, 2>> segments_;
};

}  // namespace

std::optional<MeshSlice> SliceMesh(const Mesh& mesh, const Vec3& point, const Vec3& normal) {
    if (glm::length(normal) < 1e-12f) return std::nullopt;
    return Slicer(mesh, point, normal).Run();
}

std::optional<MeshSlice> SliceObject(const GameObject& object, const Vec3& point, const Vec3& normal) {
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh) return std::nullopt;
    const Transform& t = object.transform();
    // Normals go into local space with the transpose of the local-to-world matrix, which keeps
    // them perpendicular to the plane under non-uniform scale.
    const Vec3 localNormal = glm::transpose(glm::mat3(t.localToWorldMatrix())) * normal;
    return SliceMesh(*renderer->mesh, t.InverseTransformPoint(point), localNormal);
}

GameObject& CreateHalf(const GameObject& source, std::shared_ptr<Mesh> half,
                       std::shared_ptr<Material> material, std::string name) {
    const Transform& from = source.transform();
    GameObject& object = GameObject::Create(std::move(name), from.parent());
    object.transform().setLocalPosition(from.localPosition());
    object.transform().setLocalRotation(from.localRotation());
    object.transform().setLocalScale(from.localScale());
    object.AddComponent<MeshRenderer>(std::move(half), std::move(material));
    return object;
}

}  // namespace engine
