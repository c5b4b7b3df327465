#pragma once
// Resumable routines of components: coroutines that wait for frames, game or real time, conditions, the
// end of the frame, a fixed step, or a nested routine. Every wait resumes at the earliest on the next frame,
// even when its condition already holds (except the end-of-frame wait, which ends the current frame).

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wf {

class Component;
class Routine;

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
// Constructed, not aggregates: g++ 12 destroys an aggregate temporary of a co_await in a loop twice,
// which frees a predicate too big for std::function's own buffer twice.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

namespace detail {

enum class RoutineWait { None, NextFrame, Seconds, Realtime, Until, While, EndOfFrame, FixedUpdate };

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

// One running chain of routines: the routine started by the component and the nested ones it awaits.
struct RoutineState {
    Component* owner = nullptr;
    std::vector<RoutineCoroutine> stack;  // outermost first
    RoutineWait wait = RoutineWait::None;
    double waitUntil = 0;
    std::function<bool()> predicate;
    long long waitFrame = 0;  // the frame in which the wait began
    long long fixedStepsAtWait = 0;
    bool running = true;
    bool resuming = false;
    bool stopRequested = false;
    bool counted = false;  // counted in its owner's running routines
    ~RoutineState();
};

struct RoutinePromise {
    RoutineState* state = nullptr;
    std::exception_ptr exception;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(WaitForFixedUpdate);
    WaitAwaiter await_transform(Routine&& nested);
};

}  // namespace detail

// The value a routine coroutine returns; start it with Component::StartRoutine or await it from another
// routine (then it runs nested and stops with its parent).
class Routine {
public:
    using promise_type = detail::RoutinePromise;
    Routine() = default;
    explicit Routine(detail::RoutineCoroutine h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    detail::RoutineCoroutine Release() { return std::exchange(_handle, {}); }
    bool IsValid() const { return static_cast<bool>(_handle); }

private:
    detail::RoutineCoroutine _handle;
};

// Refers to a started routine; reads not running once it finished or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const;
    std::shared_ptr<detail::RoutineState> State() const { return _state.lock(); }

private:
    std::weak_ptr<detail::RoutineState> _state;
};

// The engine's routine scheduler (driven by the frame loop).
class RoutineScheduler {
public:
    static std::shared_ptr<detail::RoutineState> Start(Component* owner, Routine routine);
    static void Stop(const std::shared_ptr<detail::RoutineState>& state);
    static void StopOwnedBy(const Component* owner);
    // Resumes routines waiting for a frame, time or a condition (after the updates).
    static void StepFrame();
    // Resumes routines waiting for a fixed step (after each fixed step).
    static void StepFixed();
    // Resumes routines waiting for the end of the frame.
    static void StepEndOfFrame();
    static void OnFixedStepDone();
    static std::size_t RunningCount();
    static void Reset();
};

}  // namespace wf
