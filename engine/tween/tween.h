#pragma once
// Handles to running tweens. A handle never dangles: once its tween has finished or been killed
// (and even after the manager is gone) IsActive() is false and every call is a no-op.
//
// Settings are applied fluently right after creation:
//   Tweens::To(get, set, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(done);

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

namespace detail {
class TweenNode;
class SequenceNode;
}  // namespace detail

// Restart plays every loop forward from the start; Yoyo plays every other loop backward.
enum class LoopType { Restart, Yoyo };

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

    // Still to run: neither finished nor killed.
    bool IsActive() const;
    // Stops the tween. With complete, it first jumps to its end value (an endless loop: the end
    // of the loop it is in) and runs OnComplete; without, it stays where it is and OnComplete
    // never runs.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    // Seconds before the first loop begins; the start value is read when it begins.
    Tween& SetDelay(float seconds);
    // count 1 (or 0) plays once; -1 repeats forever (never completes on its own). A tween of
    // zero duration completes on its first step whatever its loops.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Advance on real time instead of game time.
    Tween& SetUnscaled(bool unscaled = true);
    // The tween dies with its target (killed, without completing, once the object is gone) and
    // is found by Tweens::KillTarget.
    Tween& SetTarget(ObjectId target);
    Tween& SetTarget(const Object& target) { return SetTarget(target.id()); }
    Tween& SetId(std::string id);
    Tween& OnComplete(std::function<void()> callback);

  protected:
    std::shared_ptr<detail::TweenNode> Lock() const { return node_.lock(); }

  private:
    friend class Sequence;
    std::weak_ptr<detail::TweenNode> node_;
};

// Tweens composed on one timeline. Members are taken over by the sequence (they no longer run
// on their own) and must not have started; a sequence is built before its first frame.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenNode> node) : Tween(std::move(node)) {}

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same start time as the last Append, Insert or AppendCallback.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

  private:
    std::shared_ptr<detail::SequenceNode> LockSequence() const;
    static std::shared_ptr<detail::TweenNode> Member(const Tween& tween);
};

}  // namespace engine
