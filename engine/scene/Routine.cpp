#include "engine/scene/Routine.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

struct SchedulerState {
    std::vector<std::shared_ptr<detail::RoutineState>> running;
    long long fixedSteps = 0;
    // Whether a routine may wait for the end of the frame or a fixed step: set by each such wait, cleared
    // by the walk that resumes them all (a fixed-step wait not due yet sets it again), so that the walks
    // for those waits pass over frames where nothing waits for them.
    bool endOfFrameWaits = false;
    bool fixedStepWaits = false;
};

SchedulerState& Sched() {
    static SchedulerState s;
    return s;
}

// How many walks over the routines are under way (a routine's step may tick the engine), and the states
// a reset let go of while one was: the walks still hold them.
int& Walking() {
    static int depth = 0;
    return depth;
}
std::vector<std::shared_ptr<detail::RoutineState>>& LetGoWhileWalking() {
    static std::vector<std::shared_ptr<detail::RoutineState>> states;
    return states;
}

void DestroyFrames(detail::RoutineState& st) {
    while (!st.stack.empty()) {
        auto h = st.stack.back();
        st.stack.pop_back();
        h.destroy();
    }
    st.running = false;
    if (st.counted && st.owner) --st.owner->RunningRoutineCount();
    st.counted = false;
}

// Runs the innermost routine until the whole chain waits or ends.
void Drive(detail::RoutineState& st) {
    st.resuming = true;
    while (!st.stack.empty() && !st.stopRequested) {
        auto h = st.stack.back();
        std::size_t depth = st.stack.size();
        st.wait = detail::RoutineWait::None;
        h.resume();
        if (h.promise().exception) {
            Debug::LogException(h.promise().exception);
            st.stopRequested = true;
            break;
        }
        if (h.done()) {
            st.stack.pop_back();
            h.destroy();
            continue;  // the parent goes on at once
        }
        if (st.stack.size() > depth) continue;  // a nested routine was pushed: run its first step
        break;                                  // waiting
    }
    st.resuming = false;
    if (st.stopRequested || st.stack.empty()) DestroyFrames(st);
}

detail::RoutinePromise::WaitAwaiter SetWait(detail::RoutineState* st, detail::RoutineWait wait) {
    st->wait = wait;
    st->waitFrame = Time::FrameCount();
    st->fixedStepsAtWait = Sched().fixedSteps;
    if (wait == detail::RoutineWait::EndOfFrame) Sched().endOfFrameWaits = true;
    if (wait == detail::RoutineWait::FixedUpdate) Sched().fixedStepWaits = true;
    return {};
}

bool IsDue(const detail::RoutineState& st) {
    using W = detail::RoutineWait;
    if (st.waitFrame >= Time::FrameCount()) return false;
    switch (st.wait) {
        case W::NextFrame:
            return true;
        case W::Seconds:
            return Time::TimeSinceStart() >= st.waitUntil;
        case W::Realtime:
            return Time::RealtimeSinceStartup() >= st.waitUntil;
        case W::Until:
            return st.predicate();
        case W::While:
            return !st.predicate();
        default:
            return false;
    }
}

template <class Pred>
void ResumeWhere(Pred due) {
    // Routines started while stepping wait for the next step. The list owns the states, and none leaves
    // it before the outermost walk ends (a reset hands them over until then), so plain pointers serve.
    // Each walk under way holds a list of its own; they are kept for the walks of later frames.
    static std::vector<std::vector<detail::RoutineState*>> spare;
    struct Walk {
        std::vector<detail::RoutineState*> snapshot;
        Walk() {
            ++Walking();
            if (!spare.empty()) {
                snapshot = std::move(spare.back());
                spare.pop_back();
            }
        }
        ~Walk() {
            snapshot.clear();
            spare.push_back(std::move(snapshot));
            if (--Walking() == 0) LetGoWhileWalking().clear();
        }
    } walk;
    std::vector<detail::RoutineState*>& snapshot = walk.snapshot;
    snapshot.reserve(Sched().running.size());
    for (const auto& st : Sched().running) snapshot.push_back(st.get());
    for (detail::RoutineState* st : snapshot) {
        if (!st->running || st->resuming) continue;
        bool resume = false;
        try {
            resume = due(*st);
        } catch (...) {
            Debug::LogException(std::current_exception());
            DestroyFrames(*st);
            continue;
        }
        if (resume) Drive(*st);
    }
    if (Walking() > 1) return;  // the outermost walk tidies the list
    auto& r = Sched().running;
    r.erase(std::remove_if(r.begin(), r.end(), [](auto& s) { return !s->running; }), r.end());
}

}  // namespace

namespace detail {

RoutineState::~RoutineState() {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

Routine RoutinePromise::get_return_object() {
    return Routine(RoutineCoroutine::from_promise(*this));
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) {
    return SetWait(state, RoutineWait::NextFrame);
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSeconds w) {
    state->waitUntil = Time::TimeSinceStart() + w.seconds;
    return SetWait(state, RoutineWait::Seconds);
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSecondsRealtime w) {
    state->waitUntil = Time::RealtimeSinceStartup() + w.seconds;
    return SetWait(state, RoutineWait::Realtime);
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitUntil w) {
    state->predicate = std::move(w.predicate);
    return SetWait(state, RoutineWait::Until);
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitWhile w) {
    state->predicate = std::move(w.predicate);
    return SetWait(state, RoutineWait::While);
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForEndOfFrame) {
    return SetWait(state, RoutineWait::EndOfFrame);
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForFixedUpdate) {
    return SetWait(state, RoutineWait::FixedUpdate);
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(Routine&& nested) {
    auto h = nested.Release();
    if (h) {
        h.promise().state = state;
        state->stack.push_back(h);
    }
    state->wait = RoutineWait::None;
    return {};
}

}  // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto st = _state.lock();
    return st && st->running;
}

std::shared_ptr<detail::RoutineState> RoutineScheduler::Start(Component* owner, Routine routine) {
    auto st = std::make_shared<detail::RoutineState>();
    st->owner = owner;
    auto h = routine.Release();
    if (!h) {
        st->running = false;
        return st;
    }
    h.promise().state = st.get();
    st->stack.push_back(h);
    Drive(*st);
    if (st->running) {
        Sched().running.push_back(st);
        if (owner) {
            ++owner->RunningRoutineCount();
            st->counted = true;
        }
    }
    return st;
}

void RoutineScheduler::Stop(const std::shared_ptr<detail::RoutineState>& state) {
    if (!state || !state->running) return;
    if (state->resuming) {
        state->stopRequested = true;  // frames are destroyed when the running step suspends
        return;
    }
    DestroyFrames(*state);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    if (owner && owner->RunningRoutineCount() == 0) return;
    auto snapshot = Sched().running;
    for (auto& st : snapshot)
        if (st->owner == owner) Stop(st);
}

void RoutineScheduler::StepFrame() {
    ResumeWhere(IsDue);
}

void RoutineScheduler::OnFixedStepDone() {
    ++Sched().fixedSteps;
}

void RoutineScheduler::StepFixed() {
    if (!Sched().fixedStepWaits) return;
    Sched().fixedStepWaits = false;
    long long steps = Sched().fixedSteps;
    ResumeWhere([steps](const detail::RoutineState& st) {
        if (st.wait != detail::RoutineWait::FixedUpdate) return false;
        if (st.fixedStepsAtWait < steps) return true;
        Sched().fixedStepWaits = true;  // waits for a later step
        return false;
    });
}

void RoutineScheduler::StepEndOfFrame() {
    if (!Sched().endOfFrameWaits) return;
    Sched().endOfFrameWaits = false;
    ResumeWhere([](const detail::RoutineState& st) { return st.wait == detail::RoutineWait::EndOfFrame; });
}

std::size_t RoutineScheduler::RunningCount() {
    std::size_t n = 0;
    for (auto& st : Sched().running)
        if (st->running) ++n;
    return n;
}

void RoutineScheduler::Reset() {
    auto all = std::move(Sched().running);
    Sched() = SchedulerState{};
    for (auto& st : all) {
        if (!st->resuming) {
            DestroyFrames(*st);
            continue;
        }
        // The routine that asked for the reset ends its step later, when its owner may already be gone
        // with the world (the owner can no longer find it to stop it): it counts on no owner any more.
        st->counted = false;
        st->owner = nullptr;
    }
    if (Walking() > 0) {
        auto& kept = LetGoWhileWalking();
        kept.insert(kept.end(), std::make_move_iterator(all.begin()), std::make_move_iterator(all.end()));
    }
}

}  // namespace wf
