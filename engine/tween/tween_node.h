#pragma once
// Internals of engine/tween: the timeline nodes behind Tween handles. Not for use elsewhere.
//
// A node splits time from progress from apply: Seek(time) turns local time (start delay
// included) into a loop index and a 0..1 progress, the ease turns that into eased progress, and
// ApplyAt() writes the value. Sequences position their members by seeking them on their own
// timeline, so the same code serves top-level tweens and members.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine::detail {

class TweenNode {
  public:
    virtual ~TweenNode() = default;

    // Settings.
    double duration = 0;  // one loop, seconds
    float delay = 0;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool hasTarget = false;
    ObjectId target;
    std::string id;
    std::function<void()> onComplete;

    // State.
    double time = 0;  // local time of a top-level node, delay included
    bool began = false;
    bool completed = false;
    bool killed = false;
    bool nested = false;  // owned by a sequence, advanced only through it

    bool Infinite() const { return loops < 0; }
    // Delay plus all loops; infinite for endless loops.
    double Length() const;
    bool TargetAlive() const { return !hasTarget || Object::Resolve(target) != nullptr; }
    bool Running() const { return !killed && !completed; }

    // Top-level step.
    void Advance(double dt) {
        time += dt;
        Seek(time);
    }
    // Places the node at local time t; a node whose target is gone is killed instead, without
    // completing. Negative or within the delay, a node that had begun goes
    // back to its start state (a sequence rewinding). Runs OnComplete when reaching the end.
    void Seek(double t);
    // Jumps to the end (of the current loop, for endless loops) and runs OnComplete.
    void Finish();
    void Kill(bool complete);

  protected:
    // Called once, when the first loop begins (start values are read here).
    virtual void OnBegin() {}
    // loop counts from 0; eased is the eased progress within it, already mirrored for yoyo.
    virtual void ApplyAt(int loop, double eased) = 0;

  private:
    // False (and the node killed) once its target is gone or it was killed.
    bool CheckTarget();
    void Begin();
    void Place(int loop, double rawProgress);
    void Complete();
};

// A zero-length member that runs its callback when the timeline passes it going forward.
class CallbackNode final : public TweenNode {
  public:
    explicit CallbackNode(std::function<void()> callback) { onComplete = std::move(callback); }

  private:
    void ApplyAt(int, double) override {}
};

class SequenceNode final : public TweenNode {
  public:
    SequenceNode() { ease = Ease::Linear; }

    // Throws std::logic_error when the sequence already began or the member cannot join.
    void Add(double start, std::shared_ptr<TweenNode> member, bool updateLastStart);
    void Extend(double seconds);
    // Recomputes the duration from the members, whose settings may have changed since they were
    // added; throws when one of them now loops forever.
    void Settle();
    double lastStart = 0;

  private:
    struct Member {
        double start;
        std::shared_ptr<TweenNode> node;
    };
    void OnBegin() override { Settle(); }
    void ApplyAt(int loop, double eased) override;
    // Moves the timeline position to `to`. Going forward it stops at every member's end on the
    // way, so completions and callbacks run in timeline order even within one long step.
    void MoveTo(double to);
    // Seeks the members whose span lies between the position and `to`: in start order going
    // forward, in reverse order going backward.
    void Sweep(double to);

    std::vector<Member> members_;  // sorted by start, stable
    std::vector<double> ends_;     // members' end times, sorted
    double intervalEnd_ = 0;       // end of the latest AppendInterval
    double position_ = -1;         // timeline position; negative before the start
    int loop_ = 0;
};

}  // namespace engine::detail
