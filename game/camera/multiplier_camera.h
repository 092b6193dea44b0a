#pragma once
// Shifts one state viewpoint back until the whole flying line fits on screen (EndMultiplier), and
// clears the shift when a level starts (Game).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_lens.h"
#include "game/core/structs.h"

namespace game {

class MultiplierCamera : public engine::Component {
  public:
    // The back-off gives up after this many one-unit steps (a follower that cannot be brought
    // into frame, for instance one behind the camera).
    static constexpr int kMaxBackSteps = 200;

    engine::Ref<CameraForGameState> cameraForGameState;
    engine::Ref<CameraLens> camera;

    void Awake() override;
    void OnChangeGameState(GameState gameState);
};

}  // namespace game
