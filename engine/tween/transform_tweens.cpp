/*
 * Builds tweens on a transform's position or scale out of getter and setter closures. The helpers
 * wrap one property as such a pair, the DO functions pass the pair to a Tweens factory, and
 * SetTarget then ties the result to the transform, which the raw pointers in the closures depend
 * on.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace engine {

namespace {

// Accessors of one transform property. The raw pointer is safe: the tween is the transform's
// target and never runs after the transform is gone.
TweenGetter<Vec3> Position(Transform& t) {
    // Captures the address by value, because the closure outlives this call and its reference
    // parameter.
    return [p = &t] { return p->position(); };
}
TweenSetter<Vec3> SetPosition(Transform& t) {
    return [p = &t](Vec3 v) { p->setPosition(v); };
}
TweenGetter<Vec3> LocalPosition(Transform& t) {
    return [p = &t] { return p->localPosition(); };
}
TweenSetter<Vec3> SetLocalPosition(Transform& t) {
    return [p = &t](Vec3 v) { p->setLocalPosition(v); };
}
TweenGetter<Vec3> LocalScale(Transform& t) {
    return [p = &t] { return p->localScale(); };
}
TweenSetter<Vec3> SetLocalScale(Transform& t) {
    return [p = &t](Vec3 v) { p->setLocalScale(v); };
}

}  // namespace

Tween DOMove(Transform& transform, const Vec3& to, float duration) {
    // Writes all three axes at once, so two of these on one transform overwrite each other's
    // result.
    return Tweens::To<Vec3>(Position(transform), SetPosition(transform), to, duration).SetTarget(transform);
}

Tween DOLocalMove(Transform& transform, const Vec3& to, float duration) {
    return Tweens::To<Vec3>(LocalPosition(transform), SetLocalPosition(transform), to, duration)
        .SetTarget(transform);
}

Tween DOLocalMoveY(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return Tweens::To<float>([t] { return t->localPosition().y; },
                             [t](float v) {
                                 // Reads the position afresh and replaces only y, so x and z set
                                 // by others meanwhile survive: at (3, 0, 5) with v = 2 it writes
                                 // (3, 2, 5).
                                 Vec3 p = t->localPosition();
                                 p.y = v;
                                 t->setLocalPosition(p);
                             },
                             y, duration)
        .SetTarget(transform);
}

Tween DOBlendableMoveBy(Transform& transform, const Vec3& by, float duration) {
    // Takes an offset, not a destination, unlike DOMove.
    return Tweens::BlendableBy<Vec3>(Position(transform), SetPosition(transform), by, duration)
        .SetTarget(transform);
}

Tween DOScale(Transform& transform, float uniform, float duration) {
    // The Vec3 argument selects the other overload, so this does not call itself.
    return DOScale(transform, Vec3(uniform), duration);
}

Tween DOScale(Transform& transform, const Vec3& to, float duration) {
    return Tweens::To<Vec3>(LocalScale(transform), SetLocalScale(transform), to, duration)
        .SetTarget(transform);
}

Tween DOPunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Tweens::Punch(LocalScale(transform), SetLocalScale(transform), punch, duration, vibrato,
                         elasticity)
        .SetTarget(transform);
}

Tween DOPunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato,
                      float elasticity) {
    // Works on the local position, so the shake happens in the parent's space and follows a moving
    // parent.
    return Tweens::Punch(LocalPosition(transform), SetLocalPosition(transform), punch, duration, vibrato,
                         elasticity)
        .SetTarget(transform);
}

}  // namespace engine
