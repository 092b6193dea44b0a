#pragma once
// Routines are C++20 coroutines resumed by the frame loop. A Task<T> is a lazy coroutine: it runs
// when it is started as a routine (Component::StartRoutine, Tasks::Run) or awaited by another task,
// and a task awaiting another resumes when that one returns (its value) or throws (rethrown).
//
//     Task<> Countdown(Text& text) {
//         co_await WaitSeconds(1);      // game time
//         co_await NextFrame();
//         const WaitUntil started{[&] { return ready; }};
//         co_await started;             // a named wait: see below
//     }
//
// Keep coroutines plain (GCC 12): parameters by value, no captures in coroutine lambdas, and every
// co_await in a statement of its own.

#include "engine/task/coroutine.h"
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/object.h"

namespace engine {

enum class RoutineState { Running, Succeeded, Failed, Aborted };

namespace detail {

struct Wait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Condition };
    Kind kind = Kind::None;
    long step = 0;     // NextFrame: the step the wait began in (Clock::stepCount)
    double until = 0;  // GameTime / RealTime: clock value to reach
    std::function<bool()> condition;
};

struct RoutineRecord {
    std::coroutine_handle<> top;   // the routine's outermost coroutine (owned)
    std::coroutine_handle<> leaf;  // the coroutine currently suspended on `wait`
    Wait wait;
    RoutineState state = RoutineState::Running;
    ObjectId owner;  // invalid index for a free task
    bool hasOwner = false;
    int depth = 0;  // > 0 while the routine is being resumed
    std::string name;
    std::string error;  // why it failed
    ~RoutineRecord();
};

// The routine being resumed right now; waits register themselves on it.
RoutineRecord* CurrentRoutine();
void Suspend(std::coroutine_handle<> handle, Wait wait);

// Handing control straight to the next coroutine (symmetric transfer) needs tail calls, which
// WebAssembly has only with a feature the browser build leaves off for older phone browsers.
// There an awaiter resumes the next coroutine itself, one stack frame deeper per awaited task.
#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define HOPLINE_NO_SYMMETRIC_TRANSFER 1
#endif

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
#ifdef HOPLINE_NO_SYMMETRIC_TRANSFER
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            if (auto next = h.promise().continuation) next.resume();
        }
#else
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
#endif
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;
    template <typename U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() {}
};

}  // namespace detail

template <typename T = void>
class [[nodiscard]] Task {
  public:
    struct promise_type : detail::Promise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return handle_ && handle_.done(); }

    // Awaiting a task runs it inside the awaiting routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
#ifdef HOPLINE_NO_SYMMETRIC_TRANSFER
    void await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        handle_.resume();
    }
#else
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
#endif
    T await_resume() {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
    }

    // Hands the coroutine frame over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A started routine. Safe to keep after it ended; its state tells how it ended.
class Routine {
  public:
    Routine() = default;
    explicit Routine(std::shared_ptr<detail::RoutineRecord> r) : record_(std::move(r)) {}
    RoutineState state() const { return record_ ? record_->state : RoutineState::Aborted; }
    bool done() const { return state() != RoutineState::Running; }
    bool valid() const { return static_cast<bool>(record_); }
    // Why a failed routine failed.
    const std::string& error() const;
    void Stop();
    const detail::RoutineRecord* record() const { return record_.get(); }

    // Awaiting a routine waits (checked once per frame) until it has ended.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<detail::RoutineRecord> record_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Game-time seconds (scaled by the time scale). A non-positive span does not wait.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Real-time seconds, untouched by the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Checked now and then once per frame; continues in the first frame it holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Free-running tasks, bound to no object: they run until they finish or fail.
class Tasks {
  public:
    static Routine Run(Task<> task, std::string name = {});
};

}  // namespace engine
