#pragma once
// Creating tweens in the current engine's TweenManager. Values are reached through a getter and
// a setter, so anything can be tweened; engine/tween/transform_tweens.h has the shortcuts for
// transforms. The start value is read when the tween begins (after its delay), not at creation.
//
// Supported value types: float, int, Vec2, Vec3, Color (an int tween rounds to the nearest).

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

template <typename T>
using TweenGetter = std::function<T()>;
template <typename T>
using TweenSetter = std::function<void(T)>;

class Tweens {
  public:
    // From the current value to `end`.
    template <typename T>
    static Tween To(TweenGetter<std::type_identity_t<T>> get, TweenSetter<std::type_identity_t<T>> set, T end,
                    float duration);
    // From the current value to the current value plus `by`.
    template <typename T>
    static Tween By(TweenGetter<std::type_identity_t<T>> get, TweenSetter<std::type_identity_t<T>> set, T by,
                    float duration);
    // Adds `by` over the duration step by step on top of whatever else changes the value in the
    // meantime, so several blendable moves (and other writers) add up. Restart loops add `by`
    // again each loop; yoyo loops go back and forth.
    template <typename T>
    static Tween BlendableBy(TweenGetter<std::type_identity_t<T>> get,
                             TweenSetter<std::type_identity_t<T>> set, T by, float duration);
    // Shakes the value away from where it began by up to `amplitude`, `vibrato` times over the
    // duration (at least once), decaying to land exactly on the start value at the end.
    // Elasticity 0..1 sets how far each swing goes past the start the other way. Linear ease
    // unless set otherwise: the decay is built in.
    static Tween Punch(TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 amplitude, float duration,
                       int vibrato = 10, float elasticity = 1);

    static Sequence NewSequence();

    static int KillTarget(ObjectId target, bool complete = false);
    static int KillTarget(const Object& target, bool complete = false) {
        return KillTarget(target.id(), complete);
    }
    static int Kill(std::string_view id, bool complete = false);
};

}  // namespace engine
