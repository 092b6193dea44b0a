#pragma once
// The shared library's helpers that reach into the running scene: the main camera, physics
// bodies, the frame's touches and tweens.

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Rigidbody;
}

namespace game::VelmoraUtils {

// Where the main camera's ray through a screen point (pixels from the bottom-left) crosses the
// plane z = 0. A ray parallel to that plane gives a non-finite point. Throws std::runtime_error
// when no camera is tagged "MainCamera".
engine::Vec3 GetWorldPos(engine::Vec2 screenPos);

// Stills the body (no linear or angular velocity) and puts it at pos, unturned.
void ResetToPos(engine::Rigidbody& body, engine::Vec3 pos);
// Stills the body and unturns it where it is.
void Reset(engine::Rigidbody& body);

// True while any finger of this frame is held down (moved or stationary).
bool CheckTouchHold();

// Kills the tween where it is, without completing it; an empty or finished handle is left be.
void StopTweener(engine::Tween tween);

}  // namespace game::VelmoraUtils
