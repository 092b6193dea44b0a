#pragma once
// A camera above the floor that renders it into a texture for the floor shaders: at start it
// centres itself over the object tagged "Grid", fits its orthographic view to the floor's depth,
// renders into a texture whose long side is 4096 pixels with the floor's proportions, and
// publishes "_RenderTex_ST" (view width, view height, centre x, centre z; world units) and
// "_CameraMatrix" (its projection). Without a usable "Grid" it warns and stays off.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class MeshRenderer;
class RenderTexture;
}  // namespace engine

namespace game {

class RenderTex final : public engine::Component {
  public:
    static constexpr int kLongSide = 4096;  // pixels

    engine::Mat4 projectionMatrix{1};  // captured during set-up

    void Start() override;
    // The texture goes with this component: the camera stops drawing into it and the shaders
    // stop seeing it.
    void OnDestroy() override;

    void Setup();
    const std::shared_ptr<engine::RenderTexture>& texture() const { return rt; }

  private:
    engine::Ref<engine::MeshRenderer> floorMeshRenderer;
    std::shared_ptr<engine::RenderTexture> rt;
    engine::Vec3 center{0};
    float sizeX = 0;  // world extent along x, then pixels, then view width in world units
    float sizeY = 0;  // world extent along z, then pixels, then view height in world units
    float maxSize = 0;
    engine::Ref<engine::Camera> myCamera;
};

}  // namespace game
