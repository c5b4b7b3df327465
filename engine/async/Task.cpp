#include "engine/async/Task.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/system/Log.h"

namespace wf {

// Never destroyed: tasks dropped during static destruction may still report to it.
Event<std::exception_ptr>& TaskScheduler::UnobservedTaskException = *new Event<std::exception_ptr>();

namespace detail {

void RunContinuations(std::vector<Continuation>& continuations) {
    if (continuations.empty()) return;
    if (MainThreadContext::IsMainThread()) {
        for (auto& continuation : continuations) continuation.Run();
    } else {
        for (auto& continuation : continuations) MainThreadContext::PostContinuation(std::move(continuation));
    }
    continuations.clear();
}

void DropContinuations(std::vector<Continuation>& continuations) {
    if (continuations.empty()) return;
    if (MainThreadContext::IsMainThread()) {
        continuations.clear();
        return;
    }
    // Frames are destroyed on the main thread, where their code runs.
    auto dropped = std::make_shared<std::vector<Continuation>>(std::move(continuations));
    continuations.clear();
    MainThreadContext::Post([dropped] { dropped->clear(); });
}

void ReportUnobserved(const std::exception_ptr& error) noexcept {
    try {
        TaskScheduler::UnobservedTaskException.Invoke(error);
    } catch (...) {
        try {
            Debug::LogException(std::current_exception());
        } catch (...) {
        }
    }
}

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::exception_ptr MakeCanceled(const CancellationToken& token) {
    return std::make_exception_ptr(TaskCanceledException(token));
}

void ThrowInvalidTask() {
    throw std::logic_error("The task is not valid: it was default-constructed.");
}

void ThrowNotCompleted() {
    throw std::logic_error("The task has not completed yet; it cannot be waited for on the main thread.");
}

void ThrowAlreadyCompleted() {
    throw std::logic_error(kTaskAlreadyCompletedMessage);
}

}  // namespace detail

Task<void> CompletedTask() {
    static const Task<void> completed = [] {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->TrySetResult();
        return detail::TaskAccess::Make(std::move(state));
    }();
    return completed;
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    return detail::WhenAllOf<void>(std::move(tasks));
}

Task<void> Delay(int milliseconds, CancellationToken token) {
    if (milliseconds < -1) throw std::out_of_range(kDelayOutOfRangeMessage);
    if (token.IsCancellationRequested()) return FromCanceled<void>(token);
    if (milliseconds == 0) return CompletedTask();

    // Owned by the timer and by the token's callback; once neither can fire, the delay can never end.
    struct DelayCore {
        detail::Producer<void> done;
        MainThreadContext::TimerId timer = 0;
        CancellationTokenRegistration registration;
    };
    // The timer's hold on the delay. Dropped unfired (MainThreadContext::Reset drops every timer) it
    // abandons the delay even though the token could still cancel it: the token's source is often owned
    // by a frame that waits on this delay, and that frame, the source and the delay would otherwise keep
    // each other alive for good.
    struct TimerHold {
        explicit TimerHold(std::shared_ptr<DelayCore> c) : core(std::move(c)) {}
        TimerHold(const TimerHold&) = delete;
        std::shared_ptr<DelayCore> core;
        ~TimerHold() {
            if (core->done.State()->IsCompleted()) return;
            core->registration.Dispose();
            core->done.State()->Abandon();
        }
    };
    auto core = std::make_shared<DelayCore>();
    auto task = detail::TaskAccess::Make(core->done.State());
    if (milliseconds > 0) {
        auto hold = std::make_shared<TimerHold>(core);
        core->timer = MainThreadContext::AddTimer(milliseconds / 1000.0, [hold] {
            hold->core->registration.Dispose();
            hold->core->done.State()->TrySetResult();
        });
    }
    if (token.CanBeCanceled()) {
        core->registration = token.Register([core, weak = detail::WeakCancellationToken(token)] {
            if (core->done.State()->TrySetCanceled(detail::MakeCanceled(weak.Lock())) && core->timer)
                MainThreadContext::CancelTimer(core->timer);
        });
    }
    return task;
}

Task<void> Delay(TimeSpan delay, CancellationToken token) {
    return Delay(detail::DelayMilliseconds(delay), std::move(token));
}

Task<void> YieldFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await Yield();
}

}  // namespace wf
