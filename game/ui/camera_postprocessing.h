#pragma once
// Runs a material over its camera's finished image and publishes the result as the global
// texture "_RenderTex". The camera must draw into a texture (RenderTex gives it one); a camera
// that draws to the screen gets the pass but publishes nothing.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace game {

class CameraPostprocessing final : public engine::Component {
  public:
    std::shared_ptr<engine::Material> material;

    void OnEnable() override;
    void OnDisable() override;
    // Hands the material to the camera and publishes its texture every frame, just before the
    // cameras draw, so a texture given to the camera later (RenderTex does so at its start) and
    // a material set after creation are picked up too.
    void LateUpdate() override;

  private:
    engine::Ref<engine::Camera> camera;
};

}  // namespace game
