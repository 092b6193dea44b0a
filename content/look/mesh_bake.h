#pragma once
// Low-poly meshes made once from the engine's primitives: parts placed, sized and coloured
// (vertex colours) and merged into one mesh, so a body part or a prop is one renderer and many
// of them batch into one instanced draw. Parts are opaque solids: faces of one that lie wholly
// inside another closed, convex part are left out.

#include <initializer_list>
#include <memory>
#include <span>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace content::look {

struct MeshPart {
    std::shared_ptr<const engine::Mesh> mesh;
    engine::Mat4 transform{1};  // no mirroring: a negative scale would turn faces inside out
    engine::Color color{1};     // multiplies the part's vertex colours
};

std::shared_ptr<engine::Mesh> Bake(std::span<const MeshPart> parts);
inline std::shared_ptr<engine::Mesh> Bake(std::initializer_list<MeshPart> parts) {
    return Bake(std::span<const MeshPart>(parts.begin(), parts.size()));
}

// Translate * rotate (Euler degrees) * scale, the order a Transform applies them.
engine::Mat4 Place(const engine::Vec3& position, const engine::Vec3& euler = engine::Vec3(0),
                   const engine::Vec3& scale = engine::Vec3(1));

// A ring in the XY plane facing -Z: `radius` to the middle of the tube, tube radius `tube`.
std::shared_ptr<engine::Mesh> Torus(float radius, float tube, int segments, int sides);

}  // namespace content::look
