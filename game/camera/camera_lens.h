#pragma once
// The lens of a viewpoint or of the rendering camera: field of view and culling mask, with the
// screen projection the multiplier camera measures with. The pose is the object's Transform. The
// renderer's camera mirrors these values once it draws the scene; the game logic only needs them.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class CameraLens : public engine::Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    uint32_t cullingMask = ~0u;
    engine::Vec2 screenSize{540, 960};  // pixels of what it draws into

    // Pixels from the bottom-left corner; z is the distance in front (negative behind).
    engine::Vec3 WorldToScreenPoint(const engine::Vec3& world) const;
};

}  // namespace game
