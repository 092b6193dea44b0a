/*
 * Queues one draw item when both mesh and material are set, and tracks whether the material is
 * this renderer's own. That flag makes material() copy only once; setSharedMaterial clears it, so
 * the next material() call copies again.
 */
#include "engine/render/mesh_renderer.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material)
    : mesh(std::move(m)), material_(std::move(material)) {}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!material_) throw std::logic_error("MeshRenderer on '" + name() + "' has no material");
    if (!ownMaterial_) {
        // Other holders of the shared material do not see edits made to this copy, which also has
        // its own serial.
        material_ = std::make_shared<Material>(*material_);
        ownMaterial_ = true;
    }
    return *material_;
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // No copy is made, so edits through the caller's pointer show here too.
    ownMaterial_ = material_ != nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mat4& m = transform().localToWorldMatrix();
    // Column 3 of the matrix is the object's world position.
    if (!mesh) return {Vec3(m[3]), Vec3(0)};
    return mesh->bounds().Transformed(m);
}

void MeshRenderer::AppendDraws(std::vector<DrawItem>& out) {
    if (!mesh || !material_) return;
    DrawItem item;
    item.mesh = mesh.get();
    item.farMesh = farMesh.get();
    item.farDistance = farDistance;
    item.material = material_.get();
    item.model = transform().localToWorldMatrix();
    item.tint = tint;
    item.layer = static_cast<uint32_t>(gameObject().layer());
    item.castShadow = castShadows;
    out.push_back(item);
}

}  // namespace engine
