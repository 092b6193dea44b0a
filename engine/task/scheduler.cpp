/*
 * Runs coroutines through records shared with the Routine handles, so a state and error can still
 * be read after a routine has left the list. Start takes over the coroutine frame and runs it to
 * its first wait; Tick tests each stored wait and resumes those that are ready; Finish turns the
 * outcome into a state. A frame must not be destroyed while it is executing, so depth counts the
 * resumes in progress and Abort leaves the freeing to Resume while it is above zero.
 */
#include "engine/task/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {
void SetCurrentRoutine(RoutineRecord* record);
}

Scheduler::~Scheduler() {
    // Only the state changes here; a remaining frame is destroyed with its record, once the last
    // handle to it is gone.
    for (auto& r : routines_) r->state = RoutineState::Aborted;
}

Routine Scheduler::Start(Task<> task, Component* owner, std::string name) {
    auto record = std::make_shared<detail::RoutineRecord>();
    record->top = task.release();
    record->name = std::move(name);
    if (owner) {
        record->owner = owner->id();
        record->hasOwner = true;
    }
    // An empty or moved-from task has nothing to run: it counts as succeeded and never enters the
    // list.
    if (!record->top) {
        record->state = RoutineState::Succeeded;
        return Routine(record);
    }
    // Listed before its first resume, so that an AbortOwnedBy or Clear called from inside that
    // resume finds it.
    routines_.push_back(record);
    Resume(*record, record->top);
    return Routine(record);
}

void Scheduler::Resume(detail::RoutineRecord& record, std::coroutine_handle<> handle) {
    // Resumes nest when a routine starts another, so the outer routine is put back afterwards and
    // its next wait lands on its own record.
    detail::RoutineRecord* previous = detail::CurrentRoutine();
    detail::SetCurrentRoutine(&record);
    ++record.depth;
    // Cleared before resuming, because the coroutine stores its next wait during the call;
    // clearing afterwards would erase it.
    record.wait = {};
    handle.resume();
    --record.depth;
    detail::SetCurrentRoutine(previous);
    if (record.state == RoutineState::Aborted) {
        if (record.depth == 0 && record.top) {
            record.top.destroy();
            record.top = {};
        }
        return;
    }
    if (record.top.done()) Finish(record);
}

void Scheduler::Finish(detail::RoutineRecord& record) {
    // The record holds an untyped handle. Rebuilding the typed one is valid because Start accepts
    // only Task<>, so the promise type is known.
    auto promise = std::coroutine_handle<Task<>::promise_type>::from_address(record.top.address());
    if (auto error = promise.promise().error) {
        record.state = RoutineState::Failed;
        std::string owner = "no object";
        if (record.hasOwner)
            if (auto* c = dynamic_cast<Component*>(Object::Resolve(record.owner)))
                owner = "'" + c->name() + "'";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            record.error = e.what();
            Log::Error("routine {} on {} failed: {}", record.name.empty() ? "(unnamed)" : record.name, owner,
                       e.what());
        } catch (...) {
            record.error = "an exception of an unknown type";
            Log::Error("routine {} on {} failed", record.name.empty() ? "(unnamed)" : record.name, owner);
        }
    } else {
        record.state = RoutineState::Succeeded;
    }
    record.top.destroy();
    // Cleared so that the record's destructor does not destroy the frame a second time.
    record.top = {};
}

void Scheduler::Abort(detail::RoutineRecord& record) {
    if (record.state != RoutineState::Running) return;
    // Set before the frame is destroyed: if a local's destructor stops this routine again, the
    // check above returns at once.
    record.state = RoutineState::Aborted;
    // A routine aborted from inside its own resume is freed when that resume returns.
    if (record.depth == 0 && record.top) {
        record.top.destroy();
        record.top = {};
    }
}

void Scheduler::AbortOwnedBy(ObjectId owner) {
    for (auto& r : routines_)
        if (r->hasOwner && r->owner == owner) Abort(*r);
}

void Scheduler::Tick(long step, double gameTime, double realTime) {
    using Kind = detail::Wait::Kind;
    // Routines started during this tick already ran up to their first wait.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // A resumed routine may start others and make the vector reallocate; this copy keeps the
        // record alive and reachable.
        std::shared_ptr<detail::RoutineRecord> record = routines_[i];
        if (record->state != RoutineState::Running || record->depth > 0) continue;
        if (record->hasOwner && !Object::Resolve(record->owner)) {
            Abort(*record);
            continue;
        }
        const detail::Wait& w = record->wait;
        bool ready = false;
        try {
            switch (w.kind) {
                case Kind::None:
                    ready = true;
                    break;
                case Kind::NextFrame:
                    // Strictly greater: a wait begun in step 7 is ready from step 8, never again
                    // within step 7.
                    ready = step > w.step;
                    break;
                case Kind::GameTime:
                    ready = gameTime >= w.until;
                    break;
                case Kind::RealTime:
                    ready = realTime >= w.until;
                    break;
                case Kind::Condition:
                    ready = w.condition();
                    break;
            }
        } catch (const std::exception& e) {
            Log::Error("routine {} failed in its wait condition: {}", record->name, e.what());
            Abort(*record);
            // Abort frees the frame but acts only on a running routine and marks it aborted, so
            // the failure is written over that afterwards.
            record->state = RoutineState::Failed;
            record->error = e.what();
            continue;
        }
        // Resumes the innermost suspended coroutine, not the outermost; when it returns, its
        // continuation carries on the task awaiting it.
        if (ready) Resume(*record, record->leaf);
    }
    std::erase_if(routines_,
                  [](const auto& r) { return r->state != RoutineState::Running && r->depth == 0; });
}

void Scheduler::Clear() {
    for (auto& r : routines_) Abort(*r);
    // A routine calling this from its own resume survives the clearing, as Start or Tick still
    // holds its record.
    routines_.clear();
}

size_t Scheduler::running() const {
    return static_cast<size_t>(std::count_if(
        routines_.begin(), routines_.end(), [](const auto& r) { return r->state == RoutineState::Running; }));
}

}  // namespace engine
