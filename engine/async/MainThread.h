#pragma once
// The main-thread synchronisation context. Work posted from any thread, continuations deferred to a
// later frame and real-time timers all run on the main thread inside Pump(), which the frame loop calls
// once a frame (after the clock has advanced). What C# code posts to SynchronizationContext.Current
// goes through Post().

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/async/Continuation.h"

namespace wf {

class MainThreadContext {
public:
    using TimerId = std::uint64_t;

    // Queues work for the next Pump(). Safe from any thread.
    static void Post(std::function<void()> action);

    // Runs, in this order: the work posted before this call (work posted while it runs waits for the
    // next pump), the continuations deferred from earlier frames, then the timers that are due by
    // Time::RealtimeSinceStartup() (earliest due first, ties in the order set). An exception thrown by
    // posted work or a timer is logged and the rest still runs. The first thread to pump becomes the
    // main thread unless SetMainThread() named one; pumping from another thread is a std::logic_error.
    static void Pump();

    // Whether the caller is the main thread: the one named by SetMainThread() or the first to call
    // Pump(); until either happens, the thread that started the program.
    static bool IsMainThread();
    static void SetMainThread();

    // Drops everything queued, without running it (for tests). Dropped coroutine continuations destroy
    // their suspended frames.
    static void Reset();

    // Posted work, deferred continuations and timers waiting, in total.
    static std::size_t PendingCount();

    // The task machinery's side.
    static void PostContinuation(detail::Continuation continuation);
    // Runs in the first Pump() whose Time::FrameCount() is greater than the frame count now.
    static void QueueForNextFrame(detail::Continuation continuation);
    // Calls the callback in the first Pump() at which real time has advanced by delaySeconds from now.
    static TimerId AddTimer(double delaySeconds, std::function<void()> callback);
    // Removes a timer that has not run yet; false when it has run or was already removed.
    static bool CancelTimer(TimerId id);
};

}  // namespace wf
