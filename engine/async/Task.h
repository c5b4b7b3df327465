#pragma once
// Task<T>: the game's asynchronous operations, as C++20 coroutines shaped like C# async methods.
//
// - Eager: calling a coroutine that returns Task<T> runs its body at once, up to its first suspension.
// - A Task is a cheap copyable handle to shared state; it can be awaited any number of times, by any
//   number of awaiters. It ends completed, faulted (an exception) or cancelled (a body that threw
//   OperationCanceledException or a type derived from it, or a cancelled source). Awaiting a faulted or
//   cancelled task rethrows its exception in the awaiter; awaiting a completed one continues at once.
// - When a task ends on the main thread its awaiters resume right there, in the order they awaited;
//   when it ends on another thread their resumptions are posted to MainThreadContext.
//
// Lifetime of coroutine frames: a frame is destroyed as soon as its body has finished. A suspended
// frame is owned by what it waits on, not by the handles of its own task: dropping every handle of a
// suspended task leaves it running, and its frame goes when it finishes. If what it waits on goes away
// without ever completing (the last copy of a TaskCompletionSource dropped, a deferred continuation
// dropped by MainThreadContext::Reset, a coroutine whose own frame was destroyed that way, a Delay(-1)
// nobody can cancel), the waiting frame is destroyed without resuming: its locals are destroyed, no
// further code of it runs, and its own task stays pending for good, which in turn releases whatever
// waits on it. (A frame that itself holds the only source of what it awaits keeps itself alive until
// that source completes.)
//
// Unobserved faults: when the last handle of a faulted task whose exception nobody looked at (no
// await, no Result() or Exception(), no ContinueWith, no WhenAll over it) goes away,
// TaskScheduler::UnobservedTaskException is raised with the exception, on the thread that dropped it.

#include <atomic>
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Continuation.h"
#include "engine/async/MainThread.h"
#include "engine/core/Event.h"

namespace wf {

// A pending task reports WaitingForActivation, as .NET reports an async method's task.
enum class TaskStatus { WaitingForActivation, RanToCompletion, Faulted, Canceled };

class TaskScheduler {
public:
    // Raised with the exception of a faulted task that nobody observed, when its last handle goes.
    static Event<std::exception_ptr>& UnobservedTaskException;
};

inline constexpr const char* kTaskAlreadyCompletedMessage =
    "An attempt was made to transition a task to a final state when it had already completed.";

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

struct VoidResult {};
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, VoidResult, T>;

constexpr bool IsFinal(TaskStatus status) {
    return status != TaskStatus::WaitingForActivation;
}

// Runs the continuations on this thread when it is the main thread, else posts them there in order.
void RunContinuations(std::vector<Continuation>& continuations);
// Destroys them (on the main thread: posted when called from another one).
void DropContinuations(std::vector<Continuation>& continuations);
void ReportUnobserved(const std::exception_ptr& error) noexcept;
bool IsCancellation(const std::exception_ptr& error);
std::exception_ptr MakeCanceled(const CancellationToken& token);
[[noreturn]] void ThrowInvalidTask();
[[noreturn]] void ThrowNotCompleted();
[[noreturn]] void ThrowAlreadyCompleted();

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase() {
        if (_status.load() == TaskStatus::Faulted && !_observed.load()) ReportUnobserved(_error);
    }

    TaskStatus Status() const noexcept { return _status.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return IsFinal(Status()); }
    void MarkObserved() noexcept { _observed.store(true); }

    // Adds work to run when the task ends. False, leaving it untouched, when the task has already
    // ended; when the task can never end, the work is dropped (a waiting frame is destroyed).
    bool Enqueue(Continuation& continuation) {
        std::unique_lock lock(_mutex);
        if (IsCompleted()) return false;
        if (_abandoned) {
            lock.unlock();
            continuation.Reset();
            return true;
        }
        _continuations.push_back(std::move(continuation));
        return true;
    }

    // What would complete the task is gone: release everything that waits on it.
    void Abandon() {
        std::vector<Continuation> waiting;
        {
            std::lock_guard lock(_mutex);
            if (IsCompleted() || _abandoned) return;
            _abandoned = true;
            waiting.swap(_continuations);
        }
        DropContinuations(waiting);
    }

    bool TrySetException(std::exception_ptr error) {
        return TryComplete(TaskStatus::Faulted, [&] { StoreError(std::move(error)); });
    }
    bool TrySetCanceled(std::exception_ptr error) {
        return TryComplete(TaskStatus::Canceled, [&] { StoreError(std::move(error)); });
    }

    // The stored fault or cancellation, without marking it observed.
    const std::exception_ptr& Error() const noexcept { return _error; }

    std::exception_ptr ObserveFault() noexcept {
        MarkObserved();
        return Status() == TaskStatus::Faulted ? _error : nullptr;
    }

protected:
    // Ends the task with the outcome that store() writes (under the lock), then runs what waited.
    template <class Store>
    bool TryComplete(TaskStatus status, Store&& store) {
        std::vector<Continuation> waiting;
        if (!End(status, store, waiting)) return false;
        RunContinuations(waiting);
        return true;
    }

    // As TryComplete, but a lone coroutine awaiter on the main thread is handed back to be resumed by
    // symmetric transfer instead of from inside this call: long chains of awaits do not grow the stack.
    template <class Store>
    std::coroutine_handle<> CompleteAndTransfer(TaskStatus status, Store&& store) {
        std::vector<Continuation> waiting;
        if (End(status, store, waiting) && waiting.size() == 1 && MainThreadContext::IsMainThread())
            if (auto next = waiting.front().Release()) return next;
        RunContinuations(waiting);
        return std::noop_coroutine();
    }

    void StoreError(std::exception_ptr error) { _error = std::move(error); }

    // Throws the stored outcome unless the task ran to completion.
    void CheckOutcome() {
        MarkObserved();
        switch (Status()) {
            case TaskStatus::RanToCompletion:
                return;
            case TaskStatus::Faulted:
            case TaskStatus::Canceled:
                std::rethrow_exception(_error);
            case TaskStatus::WaitingForActivation:
                ThrowNotCompleted();
        }
    }

private:
    template <class Store>
    bool End(TaskStatus status, Store& store, std::vector<Continuation>& waiting) {
        std::lock_guard lock(_mutex);
        if (IsCompleted()) return false;
        store();
        _status.store(status, std::memory_order_release);
        waiting.swap(_continuations);
        return true;
    }

private:
    mutable std::mutex _mutex;
    std::atomic<TaskStatus> _status{TaskStatus::WaitingForActivation};
    std::atomic<bool> _observed{false};
    bool _abandoned = false;
    std::exception_ptr _error;
    std::vector<Continuation> _continuations;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    template <class... Args>
    bool TrySetResult(Args&&... args) {
        return TryComplete(TaskStatus::RanToCompletion, [&] { _value.emplace(std::forward<Args>(args)...); });
    }

    // The result (rethrowing a fault or cancellation); marks the task observed.
    const Stored<T>& Get() {
        CheckOutcome();
        return *_value;
    }
    // The result of a task known to have run to completion.
    const Stored<T>& Value() const { return *_value; }

    // A coroutine's outcome is stored as its body ends and published once its frame is gone, so that
    // awaiters resume after the body's locals have been destroyed.
    template <class U>
    void StageResult(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    void StageError(std::exception_ptr error) { _staged = std::move(error); }
    std::coroutine_handle<> PublishStaged() {
        if (!_staged) {
            return CompleteAndTransfer(TaskStatus::RanToCompletion, [this] {
                if constexpr (std::is_void_v<T>) _value.emplace();
            });
        }
        auto status = IsCancellation(_staged) ? TaskStatus::Canceled : TaskStatus::Faulted;
        return CompleteAndTransfer(status, [this] { StoreError(std::exchange(_staged, nullptr)); });
    }

private:
    std::optional<Stored<T>> _value;
    std::exception_ptr _staged;
};

// The one producer of a task: completes it, and abandons it when destroyed uncompleted.
template <class T>
class Producer {
public:
    Producer() : _state(std::make_shared<TaskState<T>>()) {}
    Producer(const Producer&) = delete;
    Producer& operator=(const Producer&) = delete;
    ~Producer() { _state->Abandon(); }
    const std::shared_ptr<TaskState<T>>& State() const noexcept { return _state; }

private:
    std::shared_ptr<TaskState<T>> _state;
};

// Builds and opens task handles for the helpers below.
struct TaskAccess {
    template <class T>
    static Task<T> Make(std::shared_ptr<TaskState<T>> state) {
        return Task<T>(std::move(state));
    }
    template <class T>
    static const std::shared_ptr<TaskState<T>>& State(const Task<T>& task) {
        if (!task._state) ThrowInvalidTask();
        return task._state;
    }
};

// Adds the work to run when the task ends, or runs it now when it has ended.
template <class T>
void WhenDone(TaskState<T>& state, std::function<void()> work) {
    Continuation continuation(std::move(work));
    if (!state.Enqueue(continuation)) continuation.Run();
}

template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}
    bool await_ready() const noexcept { return _state->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> waiting) {
        // Dropping the continuation (a task that can never end) destroys this awaiter with its frame.
        auto state = _state;
        Continuation continuation(waiting);
        if (state->Enqueue(continuation)) return true;
        continuation.Release();
        return false;
    }
    T await_resume() {
        if constexpr (std::is_void_v<T>) {
            _state->Get();
        } else {
            return _state->Get();
        }
    }

private:
    std::shared_ptr<TaskState<T>> _state;
};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : _state(std::make_shared<TaskState<T>>()) {}
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    // Destroyed before the body finished: the frame was dropped by what it waited on.
    ~TaskPromiseBase() {
        if (_state) _state->Abandon();
    }

    Task<T> get_return_object() { return TaskAccess::Make(_state); }
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> frame) noexcept {
            auto state = std::move(static_cast<TaskPromiseBase&>(frame.promise())._state);
            frame.destroy();
            return state->PublishStaged();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _state->StageError(std::current_exception()); }

protected:
    std::shared_ptr<TaskState<T>> _state;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    void return_value(const T& value) { this->_state->StageResult(value); }
    void return_value(T&& value) { this->_state->StageResult(std::move(value)); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ResultType = T;

    // An invalid task: every query and await on it throws std::logic_error.
    Task() = default;

    bool IsValid() const noexcept { return _state != nullptr; }
    bool IsCompleted() const { return State().IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    TaskStatus Status() const { return State().Status(); }

    // The result; rethrows the fault or cancellation; std::logic_error while pending (there is no
    // blocking wait on the main thread). Returns a copy: the task may be read many times.
    T Result() const {
        if constexpr (std::is_void_v<T>) {
            State().Get();
        } else {
            return State().Get();
        }
    }
    // The fault of a faulted task, else null.
    std::exception_ptr Exception() const { return State().ObserveFault(); }

    // Calls the continuation with this task when it ends (at once when it has ended). The returned
    // task ends when the continuation has run, faulted if it threw.
    Task<void> ContinueWith(std::function<void(const Task<T>&)> continuation) const;

    detail::TaskAwaiter<T> operator co_await() const {
        return detail::TaskAwaiter<T>(detail::TaskAccess::State(*this));
    }

    friend bool operator==(const Task& a, const Task& b) noexcept { return a._state == b._state; }

private:
    friend struct detail::TaskAccess;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}
    detail::TaskState<T>& State() const { return *detail::TaskAccess::State(*this); }

    std::shared_ptr<detail::TaskState<T>> _state;
};

// A task completed by hand. Copies of a source are the same source; when the last copy goes away
// before the task ended, the task can never end (see the lifetime rule above).
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _producer(std::make_shared<detail::Producer<T>>()) {}

    wf::Task<T> Task() const { return detail::TaskAccess::Make(State()); }

    void SetResult(T value) {
        if (!TrySetResult(std::move(value))) detail::ThrowAlreadyCompleted();
    }
    bool TrySetResult(T value) { return State()->TrySetResult(std::move(value)); }

    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) detail::ThrowAlreadyCompleted();
    }
    bool TrySetException(std::exception_ptr error) { return State()->TrySetException(std::move(error)); }

    void SetCanceled(const CancellationToken& token = {}) {
        if (!TrySetCanceled(token)) detail::ThrowAlreadyCompleted();
    }
    bool TrySetCanceled(const CancellationToken& token = {}) {
        return State()->TrySetCanceled(detail::MakeCanceled(token));
    }

private:
    const std::shared_ptr<detail::TaskState<T>>& State() const { return _producer->State(); }
    std::shared_ptr<detail::Producer<T>> _producer;
};

template <>
class TaskCompletionSource<void> {
public:
    TaskCompletionSource() : _producer(std::make_shared<detail::Producer<void>>()) {}

    wf::Task<void> Task() const { return detail::TaskAccess::Make(State()); }

    void SetResult() {
        if (!TrySetResult()) detail::ThrowAlreadyCompleted();
    }
    bool TrySetResult() { return State()->TrySetResult(); }

    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) detail::ThrowAlreadyCompleted();
    }
    bool TrySetException(std::exception_ptr error) { return State()->TrySetException(std::move(error)); }

    void SetCanceled(const CancellationToken& token = {}) {
        if (!TrySetCanceled(token)) detail::ThrowAlreadyCompleted();
    }
    bool TrySetCanceled(const CancellationToken& token = {}) {
        return State()->TrySetCanceled(detail::MakeCanceled(token));
    }

private:
    const std::shared_ptr<detail::TaskState<void>>& State() const { return _producer->State(); }
    std::shared_ptr<detail::Producer<void>> _producer;
};

template <class T>
Task<void> Task<T>::ContinueWith(std::function<void(const Task<T>&)> continuation) const {
    auto state = detail::TaskAccess::State(*this);
    state->MarkObserved();
    auto done = std::make_shared<detail::Producer<void>>();
    auto result = detail::TaskAccess::Make(done->State());
    detail::WhenDone(*state, [state, done, continuation = std::move(continuation)] {
        try {
            continuation(detail::TaskAccess::Make(state));
            done->State()->TrySetResult();
        } catch (...) {
            done->State()->TrySetException(std::current_exception());
        }
    });
    return result;
}

// ---- ready-made tasks ----

template <class T>
Task<T> FromResult(T value) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TrySetResult(std::move(value));
    return detail::TaskAccess::Make(std::move(state));
}

Task<void> CompletedTask();

// A faulted task (an OperationCanceledException given here faults it too, as in .NET).
template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TrySetException(std::move(error));
    return detail::TaskAccess::Make(std::move(state));
}

// A cancelled task; awaiting it throws TaskCanceledException carrying the token.
template <class T = void>
Task<T> FromCanceled(const CancellationToken& token = {}) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TrySetCanceled(detail::MakeCanceled(token));
    return detail::TaskAccess::Make(std::move(state));
}

// ---- combinators ----

namespace detail {

template <class T>
void CheckTasks(const std::vector<Task<T>>& tasks) {
    for (auto& task : tasks)
        if (!task.IsValid()) throw std::invalid_argument("The tasks argument included a null value.");
}

template <class T>
struct WhenAllCore {
    using Result = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;
    explicit WhenAllCore(std::vector<Task<T>> all) : tasks(std::move(all)), remaining(tasks.size()) {}

    void OneDone() {
        if (remaining.fetch_sub(1) == 1) Finish();
    }
    void Finish() {
        const TaskStateBase* canceled = nullptr;
        for (auto& task : tasks) {
            auto& state = *TaskAccess::State(task);
            if (state.Status() == TaskStatus::Faulted) {
                done.State()->TrySetException(state.Error());
                return;
            }
            if (state.Status() == TaskStatus::Canceled && !canceled) canceled = &state;
        }
        if (canceled) {
            done.State()->TrySetCanceled(canceled->Error());
        } else if constexpr (std::is_void_v<T>) {
            done.State()->TrySetResult();
        } else {
            std::vector<T> results;
            results.reserve(tasks.size());
            for (auto& task : tasks) results.push_back(TaskAccess::State(task)->Value());
            done.State()->TrySetResult(std::move(results));
        }
    }

    std::vector<Task<T>> tasks;
    std::atomic<std::size_t> remaining;
    Producer<Result> done;
};

template <class T>
auto WhenAllOf(std::vector<Task<T>> tasks) {
    CheckTasks(tasks);
    auto core = std::make_shared<WhenAllCore<T>>(std::move(tasks));
    auto result = TaskAccess::Make(core->done.State());
    if (core->tasks.empty()) {
        core->Finish();
        return result;
    }
    for (auto& task : core->tasks) {
        auto& state = *TaskAccess::State(task);
        state.MarkObserved();  // its fault, if any, reaches the combined task
        WhenDone(state, [core] { core->OneDone(); });
    }
    return result;
}

}  // namespace detail

// Ends when every task has ended: faulted with the first fault in list order if any faulted, else
// cancelled if any was cancelled, else completed with the results in list order.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    return detail::WhenAllOf<T>(std::move(tasks));
}
Task<void> WhenAll(std::vector<Task<void>> tasks);

template <class T, class... Rest>
requires(std::same_as<Rest, Task<T>>&&...) auto WhenAll(Task<T> first, Rest... rest) {
    return WhenAll(std::vector<Task<T>>{std::move(first), std::move(rest)...});
}

// Ends with the first task to end (whatever its outcome); when several have already ended, the first
// of them in list order. An empty list is std::invalid_argument.
template <class T>
Task<Task<T>> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("The tasks argument contains no tasks.");
    detail::CheckTasks(tasks);
    for (auto& task : tasks)
        if (task.IsCompleted()) return FromResult(task);
    auto done = std::make_shared<detail::Producer<Task<T>>>();
    auto result = detail::TaskAccess::Make(done->State());
    for (auto& task : tasks) {
        detail::WhenDone(*detail::TaskAccess::State(task),
                         [done, task] { done->State()->TrySetResult(task); });
    }
    return result;
}

template <class T, class... Rest>
requires(std::same_as<Rest, Task<T>>&&...) Task<Task<T>> WhenAny(Task<T> first, Rest... rest) {
    return WhenAny(std::vector<Task<T>>{std::move(first), std::move(rest)...});
}

// ---- time ----

// Ends once real time (Time::RealtimeSinceStartup, checked in MainThreadContext::Pump) has advanced by
// the delay. 0 is an already completed task; -1 never ends unless the token is cancelled; below -1
// throws std::out_of_range. Cancelling the token ends it cancelled at once, inside Cancel().
Task<void> Delay(int milliseconds, CancellationToken token = {});
// The same, in whole milliseconds of the span (truncated, as .NET does).
Task<void> Delay(TimeSpan delay, CancellationToken token = {});

// Awaitable that resumes in the first MainThreadContext::Pump() of a later frame: awaited in frame N,
// the coroutine continues in the first pump whose Time::FrameCount() is greater than N.
struct YieldAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        MainThreadContext::QueueForNextFrame(detail::Continuation(waiting));
    }
    void await_resume() const noexcept {}
};
inline YieldAwaitable Yield() {
    return {};
}

// Resumes n frames later (at once for n <= 0).
Task<void> YieldFrames(int frames);

// Ends like the task, or cancelled as soon as the token is (the task itself goes on).
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    auto& state = detail::TaskAccess::State(task);
    if (state->IsCompleted() || !token.CanBeCanceled()) return task;
    if (token.IsCancellationRequested()) return FromCanceled<T>(token);
    struct Core {
        detail::Producer<T> done;
        CancellationTokenRegistration registration;
    };
    auto core = std::make_shared<Core>();
    auto result = detail::TaskAccess::Make(core->done.State());
    core->registration = token.Register([core, weak = detail::WeakCancellationToken(token)] {
        core->done.State()->TrySetCanceled(detail::MakeCanceled(weak.Lock()));
    });
    state->MarkObserved();
    detail::WhenDone(*state, [core, state] {
        core->registration.Dispose();
        switch (state->Status()) {
            case TaskStatus::RanToCompletion:
                if constexpr (std::is_void_v<T>) {
                    core->done.State()->TrySetResult();
                } else {
                    core->done.State()->TrySetResult(state->Value());
                }
                break;
            case TaskStatus::Faulted:
                core->done.State()->TrySetException(state->Error());
                break;
            default:
                core->done.State()->TrySetCanceled(state->Error());
                break;
        }
    });
    return result;
}

}  // namespace wf
