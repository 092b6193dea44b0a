/*
 * Moves the rendering lens between viewpoints. SwitchCamera starts a routine that cuts or blends
 * over several frames, with nextCamera set meanwhile; LateUpdate follows currentCamera once
 * nextCamera is null again, so the two never drive the lens in the same phase of a switch.
 */
#include "game/camera/main_camera.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/camera/camera_manager.h"
#include "game/core/game_parameters.h"
#include "game/util/easings.h"
#include "game/util/transform_extensions.h"

namespace game {

void MainCamera::OnAwake() {
    if (!mainCamera) mainCamera = gameObject().GetComponent<CameraLens>();
}

bool MainCamera::IsGameCamera() const {
    CameraManager* manager = CameraManager::Instance();
    if (!manager || !currentCamera) return false;
    // currentCamera changes as a switch ends, so a blend into the Game viewpoint answers false
    // until then, except on the very first switch.
    return currentCamera.get() == manager->CameraFor(GameState::Game);
}

void MainCamera::SwitchCamera(CameraController* targetCamera, float transitionDuration) {
    if (!targetCamera) return;
    // With nothing shown yet, the target doubles as the starting viewpoint, since Switch
    // dereferences currentCamera.
    if (!currentCamera) currentCamera = targetCamera;
    StopAllRoutines();
    StartRoutine(Switch(engine::Ref<MainCamera>(this), engine::Ref<CameraController>(targetCamera),
                        transitionDuration),
                 "SwitchCamera");
}

engine::Task<> MainCamera::Switch(engine::Ref<MainCamera> self, engine::Ref<CameraController> targetCamera,
                                  float transitionDuration) {
    self->nextCamera = targetCamera;
    CameraLens& lens = *self->mainCamera;
    // A culling mask has no in-between values, so a differing one forces a cut.
    if (transitionDuration <= 0.001f || lens.cullingMask != targetCamera->myCamera->cullingMask) {
        LerpCamera(lens, *self->currentCamera->myCamera, *targetCamera->myCamera, 1);
        lens.cullingMask = targetCamera->myCamera->cullingMask;
        self->currentCamera = targetCamera;
        self->nextCamera = nullptr;
        co_return;
    }
    float t = 0;
    for (;;) {
        // With duration 1 and steps of 0.25, it blends at 0, 0.25, 0.5 and 0.75, then hands over;
        // LateUpdate closes the remaining gap.
        if (t >= transitionDuration) {
            self->currentCamera = self->nextCamera;
            self->nextCamera = nullptr;
            co_return;
        }
        // Both viewpoints may be gone when a level is torn down mid-switch.
        if (!self->currentCamera || !self->nextCamera) co_return;
        LerpCamera(lens, *self->currentCamera->myCamera, *self->nextCamera->myCamera,
                   Easings::EaseInOutCubic(t / transitionDuration));
        t += engine::Engine::current().clock().stepDeltaTime();
        co_await engine::NextFrame{};
    }
}

void MainCamera::LateUpdate() {
    if (nextCamera || !currentCamera || !mainCamera) return;
    const float f =
        engine::Engine::current().clock().stepDeltaTime() * GameParameters::Instance().cameraSpeed;
    LerpPositionAndRotation(mainCamera->transform(), currentCamera->transform(), f);
}

}  // namespace game
