#include "game/camera/camera_lens.h"

#include <cmath>

#include "engine/core/transform.h"

namespace game {

engine::Vec3 CameraLens::WorldToScreenPoint(const engine::Vec3& world) const {
    const engine::Vec3 local = transform().InverseTransformPoint(world);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float aspect = screenSize.x / screenSize.y;
    // A point on the camera plane has no projection; report it far off screen.
    const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    const float ny = local.y / (z * tanHalf);
    const float nx = local.x / (z * tanHalf * aspect);
    return {(nx * 0.5f + 0.5f) * screenSize.x, (ny * 0.5f + 0.5f) * screenSize.y, local.z};
}

}  // namespace game
