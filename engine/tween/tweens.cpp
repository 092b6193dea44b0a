/*
 * Builds tween nodes and hands them to the current engine's TweenManager, which advances them
 * frame by frame. The base node turns time into eased progress. The nodes here capture what they
 * need in OnBegin, which runs once before the first ApplyAt, and write through the caller's setter
 * in ApplyAt. Value tweens share one template, with a mode choosing between absolute and additive
 * writes.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_node.h"

namespace engine {

namespace {

template <typename T>
T Mix(const T& a, const T& b, float t) {
    // a*(1-t) + b*t, rather than a + (b-a)*t, lands exactly on b at t = 1.
    return a * (1 - t) + b * t;
}
// Rounds to the nearest instead of truncating: from 0 to 10 at t = 0.25 gives 2.5, hence 3. The
// sum is done in double because a float cannot hold every int beyond 2^24.
template <>
int Mix(const int& a, const int& b, float t) {
    return static_cast<int>(std::lround(a * (1.0 - t) + b * static_cast<double>(t)));
}

// Part of `by` between the fractions done so far and now.
template <typename T>
T Step(const T& by, double from, double to) {
    return by * static_cast<float>(to - from);
}
// With `by` 3 in four equal steps the rounded totals run 0, 1, 2, 2, 3, so the steps are 1, 1, 0,
// 1. Rounding each 0.75 on its own would add 4.
template <>
int Step(const int& by, double from, double to) {
    // Whole units only, from the rounded totals, so the steps add up to exactly `by`.
    return static_cast<int>(std::lround(by * to) - std::lround(by * from));
}

enum class Mode { To, By, Blendable };

template <typename T>
class ValueTweener final : public detail::TweenNode {
  public:
    ValueTweener(TweenGetter<T> get, TweenSetter<T> set, T value, Mode mode)
        : get_(std::move(get)), set_(std::move(set)), value_(value), mode_(mode) {}

  private:
    void OnBegin() override {
        // A blendable tween has no fixed start: ApplyAt reads the live value at each step.
        if (mode_ == Mode::Blendable) return;
        start_ = get_();
        // Both ends are fixed from here on, so To and By overwrite whatever others write to the
        // value meanwhile, and a restarted loop begins at the same start_ again.
        end_ = mode_ == Mode::To ? value_ : start_ + value_;
    }
    void ApplyAt(int loop, double eased) override {
        if (mode_ != Mode::Blendable) {
            set_(Mix(start_, end_, static_cast<float>(eased)));
            return;
        }
        // Restart loops count on: going from 0.9 in loop 0 to 0.25 in loop 1 adds 0.35 of the
        // value. Yoyo progress arrives already mirrored, so `done` falls on the way back and the
        // step turns negative. Rewinding to 0 takes back what was added in the same way.
        double done = (loopType == LoopType::Restart ? loop : 0) + eased;
        set_(get_() + Step(value_, applied_, done));
        applied_ = done;
    }

    TweenGetter<T> get_;
    TweenSetter<T> set_;
    T value_;  // end value or offset
    Mode mode_;
    T start_{}, end_{};
    double applied_ = 0;  // blendable: fraction of value_ already added
};

class PunchTweener final : public detail::TweenNode {
  public:
    PunchTweener(TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 amplitude, int vibrato, float elasticity)
        : get_(std::move(get)),
          set_(std::move(set)),
          amplitude_(amplitude),
          vibrato_(std::max(vibrato, 1)),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
        ease = Ease::Linear;
    }

  private:
    void OnBegin() override { start_ = get_(); }
    void ApplyAt(int, double eased) override {
        // Past 1 the decay factor below would turn negative and flip the swing, so the start value
        // is written directly.
        if (eased >= 1) {
            set_(start_);
            return;
        }
        float p = static_cast<float>(eased);
        // One full sine wave per vibrato, shrinking linearly. With vibrato 10 the first peak is at
        // p = 0.025, at 0.975 of the amplitude; the opposite peak at p = 0.075 reaches -0.925 of
        // it, or -0.4625 with elasticity 0.5.
        float wave = std::sin(2 * std::numbers::pi_v<float> * vibrato_ * p);
        if (wave < 0) wave *= elasticity_;
        set_(start_ + amplitude_ * (wave * (1 - p)));
    }

    TweenGetter<Vec3> get_;
    TweenSetter<Vec3> set_;
    Vec3 amplitude_;
    int vibrato_;
    float elasticity_;
    Vec3 start_{};
};

// A negative duration becomes 0 too, which Seek treats as landing on the end as soon as the delay
// has passed.
Tween AddNode(std::shared_ptr<detail::TweenNode> node, float duration) {
    node->duration = std::max(0.0f, duration);  // also turns a NaN into 0
    return Engine::current().service<TweenManager>().Add(std::move(node));
}

template <typename T>
Tween MakeValue(TweenGetter<T> get, TweenSetter<T> set, T value, float duration, Mode mode) {
    return AddNode(std::make_shared<ValueTweener<T>>(std::move(get), std::move(set), value, mode), duration);
}

}  // namespace

// The type_identity_t wrappers keep the getter and setter out of deduction, so lambdas convert to
// std::function and T comes from `end` alone: passing 1 instead of 1.0f makes an int tween.
template <typename T>
Tween Tweens::To(TweenGetter<std::type_identity_t<T>> get, TweenSetter<std::type_identity_t<T>> set, T end,
                 float duration) {
    return MakeValue<T>(std::move(get), std::move(set), end, duration, Mode::To);
}

template <typename T>
Tween Tweens::By(TweenGetter<std::type_identity_t<T>> get, TweenSetter<std::type_identity_t<T>> set, T by,
                 float duration) {
    return MakeValue<T>(std::move(get), std::move(set), by, duration, Mode::By);
}

template <typename T>
Tween Tweens::BlendableBy(TweenGetter<std::type_identity_t<T>> get, TweenSetter<std::type_identity_t<T>> set,
                          T by, float duration) {
    return MakeValue<T>(std::move(get), std::move(set), by, duration, Mode::Blendable);
}

Tween Tweens::Punch(TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 amplitude, float duration, int vibrato,
                    float elasticity) {
    return AddNode(
        std::make_shared<PunchTweener>(std::move(get), std::move(set), amplitude, vibrato, elasticity),
        duration);
}

Sequence Tweens::NewSequence() {
    auto node = std::make_shared<detail::SequenceNode>();
    // Taken before the move below empties `node`. The handle stays weak, so it does not keep the
    // sequence alive. Members have to be added before the sequence first begins, since
    // SequenceNode::Add throws after that.
    std::weak_ptr<detail::TweenNode> weak = node;
    Engine::current().service<TweenManager>().Add(std::move(node));
    return Sequence(weak);
}

int Tweens::KillTarget(ObjectId target, bool complete) {
    return Engine::current().service<TweenManager>().KillTarget(target, complete);
}

int Tweens::Kill(std::string_view id, bool complete) {
    return Engine::current().service<TweenManager>().Kill(id, complete);
}

// The template bodies are visible only in this source file, so a value type needs an entry below
// or its callers fail to link.
#define HOPLINE_TWEEN_TYPE(T)                                               \
    template Tween Tweens::To<T>(TweenGetter<T>, TweenSetter<T>, T, float); \
    template Tween Tweens::By<T>(TweenGetter<T>, TweenSetter<T>, T, float); \
    template Tween Tweens::BlendableBy<T>(TweenGetter<T>, TweenSetter<T>, T, float);
HOPLINE_TWEEN_TYPE(float)
HOPLINE_TWEEN_TYPE(int)
HOPLINE_TWEEN_TYPE(Vec2)
HOPLINE_TWEEN_TYPE(Vec3)
HOPLINE_TWEEN_TYPE(Vec4)
#undef HOPLINE_TWEEN_TYPE

}  // namespace engine
