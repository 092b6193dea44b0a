/*
 * Turns a polyline into a triangle ribbon with two vertices per point, both placed on the point
 * itself. The tangent travels in the normal slot and the signed half width in uv.y, so the
 * widening is left to the shader. The mesh is set even when there is nothing to draw, which clears
 * an earlier line.
 */
#include "engine/render/line_geometry.h"

#include <vector>

#include "engine/render/mesh.h"

namespace engine {

void BuildLineMesh(Mesh& mesh, std::span<const Vec3> points, const LineStyle& style) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    const size_t n = points.size();
    if (n >= 2) {
        const size_t count = style.loop ? n + 1 : n;  // a loop repeats the first point at the end
        auto point = [&](size_t i) { return points[i % n]; };
        Vec3 lastTangent{1, 0, 0};
        for (size_t i = 0; i < count; ++i) {
            // At a joint the tangent is the average direction, which mitres the corner.
            const Vec3 prev = (i > 0) ? point(i - 1) : (style.loop ? point(n - 1) : point(0));
            // In a loop of 3 points, i = 0 and i = 3 both use points 2 and 1, so the two ends of
            // the seam get the same tangent.
            const Vec3 next = (i + 1 < count) ? point(i + 1) : (style.loop ? point(1) : point(i));
            const Vec3 d = next - prev;
            const float len = glm::length(d);
            const Vec3 tangent = len > 1e-9f ? d / len : lastTangent;  // repeated points keep the last one
            lastTangent = tangent;
            const float t = static_cast<float>(i) / (count - 1);
            const float half = 0.5f * glm::mix(style.startWidth, style.endWidth, t);
            const Color color = glm::mix(style.startColor, style.endColor, t);
            vertices.push_back({point(i), tangent, {t, -half}, color});
            vertices.push_back({point(i), tangent, {t, half}, color});
        }
        for (uint32_t i = 0; i + 1 < count; ++i) {
            const uint32_t a = i * 2;
            indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    mesh.Set(std::move(vertices), std::move(indices));
}

}  // namespace engine
