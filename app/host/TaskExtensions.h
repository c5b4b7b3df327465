#pragma once
// Continuations on the main-thread context: ContinueInContextWith posts its continuation to
// wf::MainThreadContext (it runs in the next pump of the frame loop), and ApplyTaskExceptionLogger
// writes the failure of a task nobody awaits to the engine console.

#include <exception>
#include <functional>
#include <memory>

#include "engine/async/MainThread.h"
#include "engine/async/Task.h"

namespace wf::app {

inline constexpr const char* kTaskCancelledMessage = "Task cancelled";

// A continuation of the task, posted to the main-thread context when the task ends. The returned
// task ends when the continuation has run (faulted when it threw).
template <class T>
wf::Task<void> ContinueInContextWith(const wf::Task<T>& task,
                                     std::function<void(const wf::Task<T>&)> action) {
    wf::TaskCompletionSource<void> done;
    (void)task.ContinueWith([done, action = std::move(action)](const wf::Task<T>& ended) {
        wf::MainThreadContext::Post([done, action, ended]() mutable {
            try {
                action(ended);
                done.TrySetResult();
            } catch (...) {
                done.TrySetException(std::current_exception());
            }
        });
    });
    return done.Task();
}

namespace detail {
void LogTaskOutcome(std::exception_ptr fault, bool canceled, bool logIfCanceled);
}

// When the task fails, writes its failure to the engine console as an exception; when it was
// cancelled and logIfCanceled is set, writes the error "Task cancelled". Returns the continuation.
template <class T>
wf::Task<void> ApplyTaskExceptionLogger(const wf::Task<T>& task, bool logIfCanceled = false) {
    return ContinueInContextWith<T>(task, [logIfCanceled](const wf::Task<T>& ended) {
        detail::LogTaskOutcome(ended.Exception(), ended.IsCanceled(), logIfCanceled);
    });
}

}  // namespace wf::app
