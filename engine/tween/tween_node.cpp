#include "engine/tween/tween_node.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine::detail {

double TweenNode::Length() const {
    if (duration <= 0) return delay;
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

void TweenNode::Begin() {
    if (began) return;
    began = true;
    OnBegin();
}

void TweenNode::Place(int loop, double rawProgress) {
    double p = (loopType == LoopType::Yoyo && (loop & 1)) ? 1 - rawProgress : rawProgress;
    // Linear stays in double: a sequence maps it back to a time on its timeline.
    ApplyAt(loop, ease == Ease::Linear ? p : Evaluate(ease, static_cast<float>(p)));
}

void TweenNode::Complete() {
    if (completed) return;
    completed = true;
    // A copy, so the callback may replace or clear its own slot while it runs.
    if (auto callback = onComplete) callback();
}

bool TweenNode::CheckTarget() {
    if (!TargetAlive()) killed = true;  // quietly: nothing of a dead object may be touched
    return !killed;
}

void TweenNode::Seek(double t) {
    if (!CheckTarget()) return;
    if (t < delay) {
        if (began) Place(0, 0);
        completed = false;
        return;
    }
    Begin();
    double local = t - delay;
    int lastLoop = Infinite() ? 0 : loops - 1;
    // A zero-length tween lands on its end at once, whatever its loops.
    if (duration <= 0 || (!Infinite() && local >= duration * loops)) {
        Place(lastLoop, 1);
        Complete();
        return;
    }
    completed = false;
    double whole = std::floor(local / duration);
    double raw = std::clamp((local - whole * duration) / duration, 0.0, 1.0);
    Place(static_cast<int>(std::min(whole, double(INT_MAX))), raw);
}

void TweenNode::Finish() {
    if (!CheckTarget() || completed) return;
    Begin();  // first: a sequence settles its length here
    if (!Infinite() || duration <= 0) {
        time = Length();
        Seek(time);
        return;
    }
    double whole = std::floor(std::max(0.0, time - delay) / duration);
    Place(static_cast<int>(std::min(whole, double(INT_MAX))), 1);
    Complete();
}

void TweenNode::Kill(bool complete) {
    if (killed) return;
    if (complete) Finish();
    killed = true;
}

void SequenceNode::Add(double start, std::shared_ptr<TweenNode> member, bool updateLastStart) {
    if (began) throw std::logic_error("a sequence cannot change once it has begun");
    if (member->nested) throw std::logic_error("a tween can belong to one sequence only");
    if (member->began || member->time > 0 || !member->Running()) {
        throw std::logic_error("a tween that already ran cannot join a sequence");
    }
    if (member->Infinite() && member->duration > 0) {
        throw std::logic_error("a tween that loops forever cannot join a sequence");
    }
    member->nested = true;
    auto at = std::upper_bound(members_.begin(), members_.end(), start,
                               [](double s, const Member& m) { return s < m.start; });
    members_.insert(at, Member{start, std::move(member)});
    if (updateLastStart) lastStart = start;
    Settle();
}

void SequenceNode::Extend(double seconds) {
    if (began) throw std::logic_error("a sequence cannot change once it has begun");
    Settle();
    intervalEnd_ = duration + std::max(0.0, seconds);
    duration = intervalEnd_;
}

void SequenceNode::Settle() {
    duration = intervalEnd_;
    ends_.clear();
    for (const Member& m : members_) {
        if (auto* inner = dynamic_cast<SequenceNode*>(m.node.get())) inner->Settle();
        if (m.node->Infinite() && m.node->duration > 0) {
            throw std::logic_error("a tween that loops forever cannot be part of a sequence");
        }
        ends_.push_back(m.start + m.node->Length());
        duration = std::max(duration, ends_.back());
    }
    std::sort(ends_.begin(), ends_.end());
}

void SequenceNode::ApplyAt(int loop, double eased) {
    double to = std::clamp(eased, 0.0, 1.0) * duration;
    if (loop != loop_) {
        // Play out the loop being left, then start the new one from its own beginning. Loops
        // skipped entirely within one long step are not replayed.
        bool backward = loopType == LoopType::Yoyo && (loop_ & 1);
        MoveTo(backward ? 0 : duration);
        if (loopType == LoopType::Restart) MoveTo(-1);
        loop_ = loop;
    }
    MoveTo(to);
}

void SequenceNode::MoveTo(double to) {
    if (to > position_) {
        for (auto e = std::upper_bound(ends_.begin(), ends_.end(), position_); e != ends_.end() && *e < to;
             ++e) {
            Sweep(*e);
            if (killed) return;
        }
    }
    Sweep(to);
}

void SequenceNode::Sweep(double to) {
    double lo = std::min(position_, to), hi = std::max(position_, to);
    auto crosses = [&](const Member& m) { return m.start <= hi && m.start + m.node->Length() >= lo; };
    if (to >= position_) {
        for (size_t i = 0; i < members_.size(); ++i) {
            // Copy: a member's callback may kill the sequence, which keeps its members alive.
            Member m = members_[i];
            if (killed) return;
            if (crosses(m)) m.node->Seek(to - m.start);
        }
    } else {
        for (size_t i = members_.size(); i-- > 0;) {
            Member m = members_[i];
            if (killed) return;
            if (crosses(m)) m.node->Seek(to - m.start);
        }
    }
    position_ = to;
}

}  // namespace engine::detail
