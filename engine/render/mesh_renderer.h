#pragma once
// Draws a mesh with a material at its transform. Renderers with the same mesh and material are
// drawn together in one instanced draw, so prefer shared materials; material() makes this
// renderer its own copy the first time it is asked for (for a colour of its own).

#include <memory>

#include "engine/core/bounds.h"
#include "engine/render/renderable.h"

namespace engine {

class Material;
class Mesh;

class MeshRenderer final : public Renderable {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    std::shared_ptr<Mesh> mesh;
    // A coarser mesh, drawn instead where the renderer is farther than farDistance (world
    // units) from the camera: a far small thing costs a software driver as much per triangle as
    // a near one.
    std::shared_ptr<Mesh> farMesh;
    float farDistance = 0;
    bool castShadows = false;  // a blob shadow on the ground below
    Color tint{1};             // per-renderer colour factor that keeps batching

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one, made on first use.
    Material& material();
    // Makes `material` this renderer's own.
    void setMaterial(std::shared_ptr<Material> material);

    // World-space box around the mesh (zero-size at the object's position without a mesh).
    Bounds bounds() const;
    void AppendDraws(std::vector<DrawItem>& out) override;

  private:
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
};

}  // namespace engine
