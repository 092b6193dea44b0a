/*
 * A Fixed viewpoint records its offset from the target in Start, and its Update places it at the
 * target plus that offset and the temporal one; a RelativeToTarget viewpoint becomes the target's
 * child instead. The zoom camera replaces both steps and blends its lens between two other
 * viewpoints.
 */
#include "game/camera/camera_controller.h"

#include "engine/core/game_object.h"
#include "game/util/transform_extensions.h"

namespace game {

void CameraController::Awake() {
    if (!myCamera) myCamera = gameObject().GetComponent<CameraLens>();
}

void CameraController::Start() {
    if (rotationType == Structs::CameraRotationType::RelativeToTarget) {
        transform().SetParent(target ? target.get() : nullptr, true);
    } else if (target) {
        // A camera at height 7 with its target at height 2 stays 5 units above it.
        offset_ = transform().position() - target->position();
    }
    initialized = true;
}

void CameraController::Update() {
    Follow();
}

void CameraController::Follow() {
    if (rotationType != Structs::CameraRotationType::Fixed || !target) return;
    transform().setPosition(target->position() + offset_ + temporalOffset_);
}

void ZoomGameCamera::Start() {
    initialized = true;
}

void ZoomGameCamera::Update() {
    if (!myCamera || !cameraZoomIn || !cameraZoomOut || !cameraZoomIn->myCamera || !cameraZoomOut->myCamera)
        return;
    const float f = zoomFactor ? zoomFactor() : 0.0f;
    LerpCamera(*myCamera, *cameraZoomIn->myCamera, *cameraZoomOut->myCamera, f);
}

}  // namespace game
