#include "content/look/mesh_bake.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace content::look {

using engine::Vec3;

std::shared_ptr<engine::Mesh> Bake(std::span<const MeshPart> parts) {
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const MeshPart& part : parts) {
        const auto base = static_cast<uint32_t>(vertices.size());
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (engine::Vertex v : part.mesh->vertices()) {
            v.position = Vec3(part.transform * engine::Vec4(v.position, 1));
            v.normal = glm::normalize(normalMatrix * v.normal);
            v.color *= part.color;
            vertices.push_back(v);
        }
        for (uint32_t i : part.mesh->indices()) indices.push_back(base + i);
    }
    return std::make_shared<engine::Mesh>(std::move(vertices), std::move(indices));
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
