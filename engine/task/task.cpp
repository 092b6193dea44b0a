/*
 * Turns co_await into waits the scheduler can test. Each await_suspend describes what it waits
 * for, and Suspend stores that with the coroutine's handle in the record of the routine being
 * resumed. Nothing is tested here: Scheduler::Tick compares the stored values with the clock or
 * calls the condition.
 */
#include "engine/task/task.h"

#include <stdexcept>

#include "engine/core/engine.h"

namespace engine {

namespace detail {

namespace {
// One pointer for the whole process, not one per thread, so routines have to be resumed on a
// single thread.
RoutineRecord* current = nullptr;
}

RoutineRecord* CurrentRoutine() {
    return current;
}

// Set by the scheduler around every resume (see Scheduler::Resume).
void SetCurrentRoutine(RoutineRecord* record) {
    current = record;
}

// Reached with a frame still held when the scheduler went away first. Frames of awaited tasks go
// too, since their Task objects live inside the outer frame.
RoutineRecord::~RoutineRecord() {
    if (top) top.destroy();
}

void Suspend(std::coroutine_handle<> handle, Wait wait) {
    RoutineRecord* record = current;
    if (!record) throw std::logic_error("a wait was awaited outside of a routine; start it as a routine");
    record->leaf = handle;
    record->wait = std::move(wait);
}

}  // namespace detail

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    detail::Wait w;
    w.kind = detail::Wait::Kind::NextFrame;
    w.step = Engine::current().clock().stepCount;
    detail::Suspend(h, std::move(w));
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    detail::Wait w;
    w.kind = detail::Wait::Kind::GameTime;
    // Stored as a clock value, not a countdown: 0.5 seconds awaited at time 2 is ready in the
    // first tick at 2.5 or later.
    w.until = Engine::current().clock().time + seconds;
    detail::Suspend(h, std::move(w));
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<> h) const {
    detail::Wait w;
    w.kind = detail::Wait::Kind::RealTime;
    w.until = Engine::current().clock().unscaledTime + seconds;
    detail::Suspend(h, std::move(w));
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    detail::Wait w;
    w.kind = detail::Wait::Kind::Condition;
    w.condition = condition;
    detail::Suspend(h, std::move(w));
}

void WaitWhile::await_suspend(std::coroutine_handle<> h) const {
    detail::Wait w;
    w.kind = detail::Wait::Kind::Condition;
    w.condition = [c = condition] { return !c(); };
    detail::Suspend(h, std::move(w));
}

void Routine::Stop() {
    // Called by a routine on itself, this only marks it: the code runs on to its next suspension
    // and is freed then.
    if (record_ && record_->state == RoutineState::Running) Engine::current().scheduler().Abort(*record_);
}

const std::string& Routine::error() const {
    static const std::string none;
    return record_ ? record_->error : none;
}

void Routine::await_suspend(std::coroutine_handle<> h) {
    detail::Wait w;
    w.kind = detail::Wait::Kind::Condition;
    // Sharing the record keeps the state readable after the scheduler drops it. Failure and abort
    // end the wait as success does and nothing is rethrown, so the awaiting code must look at
    // state().
    w.condition = [r = record_] { return r->state != RoutineState::Running; };
    detail::Suspend(h, std::move(w));
}

// The task runs up to its first wait before this returns.
Routine Tasks::Run(Task<> task, std::string name) {
    return Engine::current().scheduler().Start(std::move(task), nullptr, std::move(name));
}

}  // namespace engine
