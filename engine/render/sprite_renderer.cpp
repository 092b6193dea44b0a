/*
 * Turns a sprite into one draw item per AppendDraws call, from a quad shared by all sprite
 * renderers, a material of its own and a matrix scaled by the texture's size.
 */
#include "engine/render/sprite_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
const Mesh& SpriteQuad() {
    static const std::shared_ptr<Mesh> quad = Mesh::Quad();
    return *quad;
}
}  // namespace

SpriteRenderer::SpriteRenderer() : material_(std::make_shared<Material>(BuiltinShader::UnlitTexture)) {
    material_->state = {BlendMode::Alpha, CullMode::Off, true, false, queue::kTransparent};
}

void SpriteRenderer::AppendDraws(std::vector<DrawItem>& out) {
    // Also keeps the divisions below away from zero.
    if (!sprite || pixelsPerUnit <= 0) return;
    material_->setMainTexture(sprite);
    // A 200 pixel wide sprite at 100 pixels per unit is 2 units wide, or -2 when flipped. The
    // negative scale mirrors the quad and turns its winding, which is fine because culling is off.
    const Vec3 size{sprite->width() / pixelsPerUnit * (flipX ? -1 : 1),
                    sprite->height() / pixelsPerUnit * (flipY ? -1 : 1), 1};
    DrawItem item;
    // The item only borrows the mesh and material, so this renderer must outlive its use.
    item.mesh = &SpriteQuad();
    item.material = material_.get();
    item.model = glm::scale(transform().localToWorldMatrix(), size);
    item.tint = color;
    item.layer = static_cast<uint32_t>(gameObject().layer());
    out.push_back(item);
}

}  // namespace engine
