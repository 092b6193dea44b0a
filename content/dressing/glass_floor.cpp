#include "content/dressing/glass_floor.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "content/dressing/dressing_shaders.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/floor_breaker.h"

namespace content::dressing {

namespace {

constexpr float kTileSide = 1.8f;  // world units

// The unit cube made into a pane of the tile's width and depth, its top on the tile's top.
std::shared_ptr<engine::Mesh> Pane(const engine::Vec3& size) {
    const std::shared_ptr<engine::Mesh> cube = engine::Mesh::Cube();
    std::vector<engine::Vertex> vertices = cube->vertices();
    const engine::Vec3 scale(size.x, kPaneThickness, size.z);
    const engine::Vec3 offset(0, (size.y - kPaneThickness) * 0.5f, 0);
    for (engine::Vertex& v : vertices) v.position = v.position * scale + offset;
    return std::make_shared<engine::Mesh>(std::move(vertices), cube->indices());
}

// One material per pane size (panes of a size batch together), tiles about kTileSide across.
struct GlassMaterials final : engine::Service {
    std::map<std::pair<float, float>, std::shared_ptr<engine::Material>> bySize;
};

const std::shared_ptr<engine::Material>& GlassFor(const engine::Vec3& size) {
    auto& material = engine::Engine::current().service<GlassMaterials>().bySize[{size.x, size.z}];
    if (!material) {
        material = std::make_shared<engine::Material>(GetShader(DressingShader::Glass));
        material->SetVector("_Tiles", {std::max(1.0f, std::round(size.x / kTileSide)),
                                       std::max(1.0f, std::round(size.z / kTileSide)), 0, 0});
    }
    return material;
}

}  // namespace

void DressGlass(engine::GameObject& tile, const PieceObject& data) {
    tile.AddComponent<engine::MeshRenderer>(Pane(data.size), GlassFor(data.size));
    tile.AddComponent<game::BreakableFloor>();
}

}  // namespace content::dressing
