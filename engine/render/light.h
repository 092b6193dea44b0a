#pragma once
// The scene's directional light: it shines along its transform's forward. The first active and
// enabled one lights the frame; without any, a default light from above.

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class Light final : public Component {
  public:
    Color color{1};
    float intensity = 0.8f;

    DirectionalLight directional() const;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
