#pragma once
// Keeps the started routines and resumes them once per frame, in the order they were started.
// Owner-bound routines are aborted when their component stops being active and enabled.

#include <memory>
#include <string>
#include <vector>

#include "engine/task/task.h"

namespace engine {

class Component;

class Scheduler {
  public:
    ~Scheduler();
    Routine Start(Task<> task, Component* owner, std::string name);
    void Tick(long step, double gameTime, double realTime);
    void Abort(detail::RoutineRecord& record);
    void AbortOwnedBy(ObjectId owner);
    size_t running() const;
    void Clear();

  private:
    void Resume(detail::RoutineRecord& record, std::coroutine_handle<> handle);
    void Finish(detail::RoutineRecord& record);
    std::vector<std::shared_ptr<detail::RoutineRecord>> routines_;
};

}  // namespace engine
