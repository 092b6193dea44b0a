#pragma once
// Gives its object's renderer a material picked at random from a list each time it is enabled,
// so repeated props do not all look alike.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class RandomMaterialFromList final : public engine::Component {
  public:
    std::vector<std::shared_ptr<engine::Material>> materials;  // an empty list gives no material

    void Awake() override;
    void OnEnable() override;

  private:
    engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace game
