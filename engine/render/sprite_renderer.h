#pragma once
// A textured quad in the object's XY plane, facing -Z, sized by the texture's pixels per unit and
// centred on the object. See-through where the texture is.

#include <memory>

#include "engine/render/renderable.h"

namespace engine {

class Material;
class Mesh;
class Texture2D;

class SpriteRenderer final : public Renderable {
  public:
    SpriteRenderer();

    std::shared_ptr<const Texture2D> sprite;
    Color color{1};
    float pixelsPerUnit = 100;
    bool flipX = false, flipY = false;

    void AppendDraws(std::vector<DrawItem>& out) override;

  private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
