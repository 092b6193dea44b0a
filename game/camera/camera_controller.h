#pragma once
// Virtual cameras: objects that only describe a viewpoint (a pose and a lens) and follow a target.
// The main camera blends to one of them at a time.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/camera/camera_lens.h"
#include "game/core/structs.h"
#include "game/core/update_order.h"

namespace game {

class CameraController : public engine::Component {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kAfterRunners;
    Structs::CameraRotationType rotationType = Structs::CameraRotationType::Fixed;
    engine::Ref<CameraLens> myCamera;  // the lens on this object
    engine::Ref<engine::Transform> target;
    bool initialized = false;

    // Replaces (does not add to) the extra world offset kept while following.
    void AddTemporalOffset(const engine::Vec3& temporalOffset) { temporalOffset_ = temporalOffset; }
    const engine::Vec3& temporalOffset() const { return temporalOffset_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    // The per-frame step, for whoever changes the target and cuts to this viewpoint in the same
    // frame: the cut must show where the new target puts it.
    void Follow();

  private:
    engine::Vec3 offset_{0};
    engine::Vec3 temporalOffset_{0};
};

class CameraForGameState : public CameraController {
  public:
    GameState gameState = GameState::Menu;
};

class CameraForTransition : public CameraController {};

// The game viewpoint: between a close and a far pose, by how high the runner's hops go.
class ZoomGameCamera : public CameraForGameState {
  public:
    engine::Ref<CameraController> cameraZoomIn;
    engine::Ref<CameraController> cameraZoomOut;
    // The player's runner's zoom factor (0 plain hops .. 1 full hops); the scene wires it.
    std::function<float()> zoomFactor;

    void Start() override;
    void Update() override;
};

}  // namespace game
