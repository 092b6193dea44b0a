#pragma once
// The one rendering camera. A switch blends it from the viewpoint it shows to a new one with an
// ease-in-out curve (or cuts, for tiny durations or a different culling mask); between switches
// it trails the current viewpoint at cameraSpeed.

#include "engine/core/object.h"
#include "engine/task/task.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_lens.h"
#include "game/core/update_order.h"
#include "game/util/singleton.h"

namespace game {

class MainCamera : public Singleton<MainCamera> {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kMainCamera;
    engine::Ref<CameraLens> mainCamera;  // the lens on this object
    engine::Ref<CameraController> currentCamera;
    engine::Ref<CameraController> nextCamera;  // set while a switch runs

    // The viewpoint shown is the one the camera manager picks for Game; the runner waits for it.
    bool IsGameCamera() const;

    // A null target is ignored; a new switch abandons the one running.
    void SwitchCamera(CameraController* targetCamera, float transitionDuration);

    void OnAwake() override;
    void LateUpdate() override;

  private:
    static engine::Task<> Switch(engine::Ref<MainCamera> self, engine::Ref<CameraController> targetCamera,
                                 float transitionDuration);
};

}  // namespace game
