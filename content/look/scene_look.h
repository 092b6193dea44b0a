#pragma once
// The game scene's light, fog, sky and palettes, and the rendering camera behind the main
// camera's lens.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/update_order.h"
#include "game/level/color_manager.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {
class CameraLens;
}

namespace content::look {

using Palettes = std::vector<game::ColorManager::PalettePtr>;

// The sun, the fog and the ColorManager that publishes the palettes.
void DressGameScene(const Palettes& palettes);

// Makes the object holding the main camera's lens a camera the renderer draws (tagged
// "MainCamera"), with the sky behind everything it sees.
void DressMainCamera(engine::GameObject& mainCamera);

// The lens is what the game's cameras blend; the engine camera draws with its field of view and
// culling mask. The pose is shared: both sit on one object.
class LensToCamera final : public engine::Component {
  public:
    static constexpr int kUpdateOrder = game::UpdateOrder::kAfterMainCamera;
    engine::Ref<game::CameraLens> lens;
    engine::Ref<engine::Camera> camera;
    void LateUpdate() override;
};

}  // namespace content::look
