#pragma once
// A small pool of worker threads for work that must not block the main thread (HTTP, compression).
// RunOnPool hands back a Task that completes on the main thread: its result is posted to
// MainThreadContext, so awaiters resume in a later Pump().

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/MainThread.h"
#include "engine/async/Task.h"

namespace wf {

class ThreadPool {
public:
    // Runs the job on a worker (started on first use: min(4, hardware threads), at least one). An
    // exception escaping a job is logged. At exit the workers finish their current job and are
    // joined; jobs still queued are dropped unrun.
    // A job is awaited unless it says otherwise: short work (reading a content bundle) that a simulated
    // run waits for after each frame. Network transfers are not awaited; they take the time they take.
    static void Enqueue(std::function<void()> job, bool awaited = true);
    static std::size_t WorkerCount();
    // Waits until no awaited job is queued or running, at most the timeout; true when none is. A simulated
    // run calls it after each frame, so that short jobs end in a foreseeable frame however slow the
    // machine (a sanitized build, a loaded one).
    static bool WaitIdle(std::chrono::milliseconds timeout);
    static bool IsWorkerThread();
};

// Runs fn on the pool; the task completes with its result (or faults with its exception, whatever the
// exception's type) on the main thread.
template <class F>
auto RunOnPool(F fn, bool awaited = true) -> Task<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    TaskCompletionSource<R> source;
    auto task = source.Task();
    ThreadPool::Enqueue(
        [work = std::make_shared<F>(std::move(fn)), source]() mutable {
            auto post = [&source](auto complete) {
                MainThreadContext::Post([source = std::move(source),
                                         complete = std::move(complete)]() mutable { complete(source); });
            };
            try {
                if constexpr (std::is_void_v<R>) {
                    (*work)();
                    post([](TaskCompletionSource<R>& s) { s.TrySetResult(); });
                } else {
                    auto value = std::make_shared<R>((*work)());
                    post([value](TaskCompletionSource<R>& s) { s.TrySetResult(std::move(*value)); });
                }
            } catch (...) {
                post([error = std::current_exception()](TaskCompletionSource<R>& s) {
                    s.TrySetException(error);
                });
            }
        },
        awaited);
    return task;
}

}  // namespace wf
