/*
 * Implements the Tween and Sequence handles, which lock a shared node and change it in place. If
 * the lock yields nothing, setters and sequence calls do nothing and still return the handle, so
 * chains keep working. Sequence calls turn their argument into a node and give it a start time in
 * the sequence.
 */
#include "engine/tween/tween.h"

#include <stdexcept>

#include "engine/tween/tween_node.h"

namespace engine {

bool Tween::IsActive() const {
    auto node = Lock();
    return node && node->Running();
}

void Tween::Kill(bool complete) {
    if (auto node = Lock()) node->Kill(complete);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto node = Lock()) node->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto node = Lock()) node->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto node = Lock()) {
        // Any negative count is stored as -1 and zero becomes 1, so loops is never 0.
        node->loops = count < 0 ? -1 : std::max(count, 1);
        node->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto node = Lock()) node->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(ObjectId target) {
    if (auto node = Lock()) {
        node->target = target;
        // Set together with the id, so the node can tell whether a target was given.
        node->hasTarget = true;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto node = Lock()) node->id = std::move(id);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto node = Lock()) node->onComplete = std::move(callback);
    return *this;
}

std::shared_ptr<detail::SequenceNode> Sequence::LockSequence() const {
    // The cast is unchecked: a Sequence must only ever hold a SequenceNode.
    return std::static_pointer_cast<detail::SequenceNode>(Lock());
}

std::shared_ptr<detail::TweenNode> Sequence::Member(const Tween& tween) {
    auto node = tween.Lock();
    // Throws rather than skipping, but callers get here only if the sequence itself could be
    // locked.
    if (!node) throw std::invalid_argument("cannot add a finished or empty tween to a sequence");
    return node;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto seq = LockSequence()) seq->Add(seq->duration, Member(tween), true);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // Starts at lastStart, where Append starts at the current duration.
    if (auto seq = LockSequence()) seq->Add(seq->lastStart, Member(tween), false);
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    // The time counts from the sequence's start, whatever its length; a negative one becomes 0.
    if (auto seq = LockSequence()) seq->Add(std::max(0.0f, seconds), Member(tween), true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto seq = LockSequence()) seq->Extend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto seq = LockSequence()) {
        // Wrapped as a node, a callback takes the same path as a tween and needs no Member check.
        seq->Add(seq->duration, std::make_shared<detail::CallbackNode>(std::move(callback)), true);
    }
    return *this;
}

}  // namespace engine
