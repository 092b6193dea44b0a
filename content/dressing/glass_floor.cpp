#include "content/dressing/glass_floor.h"

#include <memory>
#include <vector>

#include "content/dressing/dressing_shaders.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/floor_breaker.h"

namespace content::dressing {

namespace {

// The unit cube made into a pane of the tile's width and depth, its top on the tile's top.
std::shared_ptr<engine::Mesh> Pane(const engine::Vec3& size) {
    const std::shared_ptr<engine::Mesh> cube = engine::Mesh::Cube();
    std::vector<engine::Vertex> vertices = cube->vertices();
    const engine::Vec3 scale(size.x, kPaneThickness, size.z);
    const engine::Vec3 offset(0, (size.y - kPaneThickness) * 0.5f, 0);
    for (engine::Vertex& v : vertices) v.position = v.position * scale + offset;
    return std::make_shared<engine::Mesh>(std::move(vertices), cube->indices());
}

}  // namespace

void DressGlass(engine::GameObject& tile, const PieceObject& data) {
    static const auto material = std::make_shared<engine::Material>(GetShader(DressingShader::Glass));
    tile.AddComponent<engine::MeshRenderer>(Pane(data.size), material);
    tile.AddComponent<game::BreakableFloor>();
}

}  // namespace content::dressing
