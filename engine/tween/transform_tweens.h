#pragma once
// Tween shortcuts for transforms. Each tween takes the transform as its target: it stops (without
// completing) when the transform is destroyed, and Tweens::KillTarget(transform) kills it.

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

// World position.
Tween DOMove(Transform& transform, const Vec3& to, float duration);
Tween DOLocalMove(Transform& transform, const Vec3& to, float duration);
Tween DOLocalMoveY(Transform& transform, float y, float duration);
// Moves the world position by `by`, adding to other moves running at the same time.
Tween DOBlendableMoveBy(Transform& transform, const Vec3& by, float duration);
// Local scale.
Tween DOScale(Transform& transform, float uniform, float duration);
Tween DOScale(Transform& transform, const Vec3& to, float duration);
// Shake the local scale or local position and settle back where it began (see Tweens::Punch).
Tween DOPunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tween DOPunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1);

}  // namespace engine
