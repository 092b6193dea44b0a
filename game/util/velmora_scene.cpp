/*
 * Small scene helpers that act at once on the main camera, a physics body, the current touches or
 * a tween, and keep no state of their own.
 */
#include "game/util/velmora_scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/rigidbody.h"
#include "engine/platform/touch_input.h"
#include "engine/render/camera.h"

namespace game::VelmoraUtils {

engine::Vec3 GetWorldPos(engine::Vec2 screenPos) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) throw std::runtime_error("GetWorldPos: no camera is tagged \"MainCamera\"");
    const engine::Ray ray = camera->ScreenPointToRay(screenPos);
    // Solves origin.z + t * direction.z = 0 for t: an origin z of -10 and a direction z of 0.5
    // give t = 20.
    return ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
}

void ResetToPos(engine::Rigidbody& body, engine::Vec3 pos) {
    Reset(body);
    body.setPosition(pos);
}

void Reset(engine::Rigidbody& body) {
    body.setVelocity(engine::Vec3(0));
    body.setAngularVelocity(engine::Vec3(0));
    body.setRotation(engine::kIdentity);
}

bool CheckTouchHold() {
    const auto& touches = engine::Engine::current().service<engine::TouchInput>().touches();
    // A touch in any other phase does not count, and with no touches the answer is false.
    return std::any_of(touches.begin(), touches.end(), [](const engine::Touch& touch) {
        return touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary;
    });
}

void StopTweener(engine::Tween tween) {
    tween.Kill(false);
}

}  // namespace game::VelmoraUtils
