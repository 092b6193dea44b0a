#pragma once
// Base of components that put something in the draw list. They are listed with the Renderer
// while active and enabled; a subclass that overrides OnEnable or OnDisable calls these too.

#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class Renderable : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    // Appends this frame's draw items (mesh, material, model matrix, layer...).
    virtual void AppendDraws(std::vector<DrawItem>& out) = 0;

  private:
    friend class Renderer;
    size_t registryIndex_ = 0;  // where the Renderer keeps it
};

}  // namespace engine
