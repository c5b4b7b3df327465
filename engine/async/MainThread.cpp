#include "engine/async/MainThread.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

// Real time is a double of seconds summed frame by frame; a delay of exactly N frames' worth must not
// miss its frame through rounding.
constexpr double kTimerSlack = 1e-9;

struct Deferred {
    std::int64_t frame;
    detail::Continuation continuation;
};

struct Timer {
    double due;
    std::function<void()> callback;
};

struct Context {
    std::mutex mutex;
    std::vector<detail::Continuation> posted;
    std::vector<Deferred> deferred;
    std::map<MainThreadContext::TimerId, Timer> timers;  // by id, which is the order they were set
    MainThreadContext::TimerId nextTimer = 0;
    // Most frames find nothing to run: these let a pump see so without the lock. Written under it: the
    // posted and deferred work waiting, and a time no timer is due before (never later than the earliest
    // due; a cancelled timer may leave it earlier, which only costs a look under the lock).
    std::atomic<std::size_t> queued{0};
    std::atomic<double> timersFrom{std::numeric_limits<double>::infinity()};
    std::atomic<bool> claimed{false};
};

void NoteQueued(Context& c) {
    c.queued.store(c.posted.size() + c.deferred.size(), std::memory_order_release);
}

// Never destroyed: coroutine frames and timers still queued at exit must not reach a dead context.
Context& Ctx() {
    static Context* context = new Context;
    return *context;
}

std::atomic<std::thread::id>& MainId() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}
// Dynamic initialisation runs on the thread that starts the program.
[[maybe_unused]] const bool kMainIdInitialised = (MainId(), true);

void RunLogged(detail::Continuation& work) {
    try {
        work.Run();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

}  // namespace

void MainThreadContext::Post(std::function<void()> action) {
    if (!action) return;
    PostContinuation(detail::Continuation(std::move(action)));
}

void MainThreadContext::PostContinuation(detail::Continuation continuation) {
    auto& c = Ctx();
    std::lock_guard lock(c.mutex);
    c.posted.push_back(std::move(continuation));
    NoteQueued(c);
}

void MainThreadContext::QueueForNextFrame(detail::Continuation continuation) {
    auto& c = Ctx();
    std::lock_guard lock(c.mutex);
    c.deferred.push_back({Time::FrameCount(), std::move(continuation)});
    NoteQueued(c);
}

MainThreadContext::TimerId MainThreadContext::AddTimer(double delaySeconds, std::function<void()> callback) {
    auto& c = Ctx();
    double due = Time::RealtimeSinceStartup() + delaySeconds;
    std::lock_guard lock(c.mutex);
    TimerId id = ++c.nextTimer;
    c.timers.emplace(id, Timer{due, std::move(callback)});
    if (due < c.timersFrom.load(std::memory_order_relaxed))
        c.timersFrom.store(due, std::memory_order_release);
    return id;
}

bool MainThreadContext::CancelTimer(TimerId id) {
    auto& c = Ctx();
    std::function<void()> dropped;  // destroyed outside the lock: it may own tasks that cascade
    {
        std::lock_guard lock(c.mutex);
        auto it = c.timers.find(id);
        if (it == c.timers.end()) return false;
        dropped = std::move(it->second.callback);
        c.timers.erase(it);
    }
    return true;
}

void MainThreadContext::SetMainThread() {
    auto& c = Ctx();
    std::lock_guard lock(c.mutex);
    MainId().store(std::this_thread::get_id());
    c.claimed.store(true, std::memory_order_release);
}

bool MainThreadContext::IsMainThread() {
    return MainId().load() == std::this_thread::get_id();
}

void MainThreadContext::Pump() {
    auto& c = Ctx();
    if (c.claimed.load(std::memory_order_acquire)) {
        if (MainId().load() != std::this_thread::get_id())
            throw std::logic_error("MainThreadContext::Pump must be called on the main thread.");
        // Nothing posted or deferred and no timer due: nothing to take the lock for. Work another thread
        // queues meanwhile waits for the next pump, as it would behind the lock.
        if (c.queued.load(std::memory_order_acquire) == 0 &&
            Time::RealtimeSinceStartup() + kTimerSlack < c.timersFrom.load(std::memory_order_acquire))
            return;
    }
    std::vector<detail::Continuation> batch;
    {
        std::lock_guard lock(c.mutex);
        if (!c.claimed.load(std::memory_order_relaxed)) {
            MainId().store(std::this_thread::get_id());
            c.claimed.store(true, std::memory_order_release);
        } else if (MainId().load() != std::this_thread::get_id()) {
            throw std::logic_error("MainThreadContext::Pump must be called on the main thread.");
        }
        batch.swap(c.posted);
        NoteQueued(c);
    }
    for (auto& work : batch) RunLogged(work);
    batch.clear();

    const std::int64_t frame = Time::FrameCount();
    {
        std::lock_guard lock(c.mutex);
        auto due = std::stable_partition(c.deferred.begin(), c.deferred.end(),
                                         [frame](const Deferred& d) { return d.frame >= frame; });
        for (auto it = due; it != c.deferred.end(); ++it) batch.push_back(std::move(it->continuation));
        c.deferred.erase(due, c.deferred.end());
        NoteQueued(c);
    }
    for (auto& work : batch) RunLogged(work);
    batch.clear();

    const double now = Time::RealtimeSinceStartup() + kTimerSlack;
    std::vector<std::pair<double, TimerId>> dueTimers;
    {
        std::lock_guard lock(c.mutex);
        // The due ones leave in this pump; the others set when the next one may be due.
        double from = std::numeric_limits<double>::infinity();
        for (auto& [id, timer] : c.timers) {
            if (timer.due <= now)
                dueTimers.emplace_back(timer.due, id);
            else
                from = std::min(from, timer.due);
        }
        c.timersFrom.store(from, std::memory_order_release);
    }
    std::stable_sort(dueTimers.begin(), dueTimers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [due, id] : dueTimers) {
        detail::Continuation work;
        {
            std::lock_guard lock(c.mutex);
            auto it = c.timers.find(id);
            if (it == c.timers.end()) continue;  // cancelled by an earlier timer of this pump
            work = detail::Continuation(std::move(it->second.callback));
            c.timers.erase(it);
        }
        RunLogged(work);
    }
}

void MainThreadContext::Reset() {
    auto& c = Ctx();
    // Dropping a continuation can destroy frames whose destructors queue or cancel more work.
    for (;;) {
        std::vector<detail::Continuation> posted;
        std::vector<Deferred> deferred;
        std::map<TimerId, Timer> timers;
        {
            std::lock_guard lock(c.mutex);
            if (c.posted.empty() && c.deferred.empty() && c.timers.empty()) return;
            posted.swap(c.posted);
            deferred.swap(c.deferred);
            timers.swap(c.timers);
            NoteQueued(c);
            c.timersFrom.store(std::numeric_limits<double>::infinity(), std::memory_order_release);
        }
    }
}

std::size_t MainThreadContext::PendingCount() {
    auto& c = Ctx();
    std::lock_guard lock(c.mutex);
    return c.posted.size() + c.deferred.size() + c.timers.size();
}

}  // namespace wf
