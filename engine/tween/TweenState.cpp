/*
 * Plays a tween or a sequence through its delay and passes and runs its callbacks. Time comes in
 * through Advance, or through GotoLocal when a sequence drives a nested tween; both lead to
 * GotoElapsed, which splits it into passes and renders them. A value tween renders through its
 * plugin, a sequence through Timeline, which calls GotoLocal on its entries, so nesting is
 * recursive. Callbacks may kill the tween in the middle of a step, which is why active is tested
 * again after them, while a Complete asked for meanwhile waits until the busy count is back at
 * zero.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/tween/Tweening.h"

namespace wf::detail {

namespace {

// Clock steps add up in float seconds; a pass or a delay this close to its end counts as ended.
constexpr double kEps = 1e-5;

// Counts a tween as busy while it plays, so that Complete called from its own callbacks waits until
// the current step is over (also when a callback throws).
struct BusyScope {
    explicit BusyScope(TweenState& s) : state(s) { ++state.busy; }
    ~BusyScope() { --state.busy; }
    TweenState& state;
};

void Run(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

TweenState::TweenState(TweenKind kind_) : kind(kind_) {}
TweenState::~TweenState() = default;

bool TweenState::LinkAlive() const {
    if (!hasLink) return true;
    auto handle = link.lock();
    return handle && handle->object;
}

// The delay is counted once: a delay of 0.5 and 3 passes of 2 give 6.5.
double TweenState::TotalLength() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

bool TweenState::Matches(const TweenId& idOrTarget) const {
    // An empty id matches nothing, so it does not catch the tweens that have no id either.
    if (idOrTarget.IsNone()) return false;
    if (!id.IsNone() && id == idOrTarget) return true;
    const void* address = idOrTarget.Address();
    return address && target == address;
}

float TweenState::EvalEase(float t) const {
    if (curve) return curve->Evaluate(t);
    return EaseEvaluate(ease, t, overshoot, period);
}

void TweenState::Advance(double delta) {
    if (!active || paused || complete) return;
    {
        BusyScope scope(*this);
        if (!started) {
            // With a delay of 0.5, 0.4 of it waited and a step of 0.25, the tween starts and 0.15
            // seconds are left to play.
            if (elapsedDelay + delta < delay - kEps) {
                elapsedDelay += delta;
                return;
            }
            // What the frame had beyond the delay already plays.
            delta = std::max(0.0, elapsedDelay + delta - delay);
            elapsedDelay = delay;
            Startup();
        }
        if (active && !complete) GotoElapsed(elapsed + delta, false);
    }
    // Outside the scope, so that the count has dropped and a waiting Complete can go ahead.
    FinishBusy();
}

// The position counts from the start of the tween's slot and includes the delay: with a delay of
// 1, 2.5 means 1.5 seconds played. It may lie before or after the present one.
void TweenState::GotoLocal(double position) {
    if (!active) return;
    if (position < delay - kEps) {
        // Back into (or still inside) the delay: a tween that already played shows its start.
        if (initialised && (elapsed > 0 || completedLoops > 0 || complete)) GotoElapsed(0, false);
        elapsedDelay = std::max(0.0, position);
        return;
    }
    elapsedDelay = delay;
    if (!started) {
        Startup();
        if (!active) return;
    }
    GotoElapsed(std::max(0.0, position - delay), false);
}

void TweenState::Startup() {
    started = true;
    // RewindNow clears started but not initialised, so a replayed tween keeps the start values it
    // read first.
    if (!initialised) {
        initialised = true;
        if (kind == TweenKind::Tweener) {
            if (plugin && LinkAlive()) plugin->Startup(relative);
        } else {
            // Timeline stops at the first entry that starts later than its position, which is
            // right only in this order.
            std::stable_sort(entries.begin(), entries.end(),
                             [](const SequenceEntry& a, const SequenceEntry& b) {
                                 if (a.start != b.start) return a.start < b.start;
                                 return a.order < b.order;
                             });
        }
    }
    Run(onStart);
}

void TweenState::GotoElapsed(double target, bool forceEnd) {
    if (!active) return;
    // Already at its end: only a move back changes anything.
    if (complete && target >= elapsed - kEps) return;
    bool wasComplete = complete;
    {
        BusyScope scope(*this);
        if (target < elapsed - kEps && !forceEnd) {
            // Backwards: only a sequence's timeline (or a rewind) moves a tween back.
            target = std::max(0.0, target);
            // With a duration of 2, target 3 is pass 1 at 0.5. Lowering completedLoops lets the
            // passes be counted again on the way forward.
            int index = duration > kEps ? static_cast<int>(std::floor(target / duration)) : 0;
            if (loops >= 0) index = std::min(index, std::max(0, loops - 1));
            completedLoops = index;
            beginPassPending = false;
            complete = false;
            wasComplete = false;
            double within = duration > kEps ? (target - index * duration) / duration : 0.0;
            RenderPass(index, std::clamp(within, 0.0, 1.0));
            elapsed = target;
        } else {
            double total = loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
            if (forceEnd && loops < 0) total = (completedLoops + 1) * duration;
            double goal = std::min(target, total);
            // Each pass the step crosses is played to its end. With a duration of 0.1 and enough
            // loops, a step from 0 to 0.35 finishes three passes, with onStepComplete after each,
            // and shows the fourth half way.
            while (active) {
                if (duration <= kEps) {
                    if (beginPassPending) {
                        beginPassPending = false;
                        BeginPass(completedLoops);
                        if (!active) break;
                    }
                    RenderPass(completedLoops, 1.0);
                    if (!active) break;
                    ++completedLoops;
                    Run(onStepComplete);
                    if (!active) break;
                    if ((loops >= 0 && completedLoops >= loops) || forceEnd) {
                        complete = true;
                        break;
                    }
                    beginPassPending = true;
                    // An endless tween without length plays one pass per update.
                    if (loops < 0) break;
                    continue;
                }
                // Seconds into the pass, not a fraction as in the branch above.
                double within = goal - completedLoops * duration;
                // A frame that ends right on a pass boundary leaves the pass ended; the next pass begins
                // (rewinding a sequence's timeline) with the next update.
                if (beginPassPending && within <= kEps) break;
                if (beginPassPending) {
                    beginPassPending = false;
                    BeginPass(completedLoops);
                    if (!active) break;
                }
                double passEnd = (completedLoops + 1) * duration;
                if (goal >= passEnd - kEps) {
                    RenderPass(completedLoops, 1.0);
                    if (!active) break;
                    ++completedLoops;
                    // Taken from the pass count instead of summed from steps, so that rounding
                    // does not build up from pass to pass.
                    elapsed = passEnd;
                    Run(onStepComplete);
                    if (!active) break;
                    if ((loops >= 0 && completedLoops >= loops) || (forceEnd && loops < 0)) {
                        complete = true;
                        break;
                    }
                    beginPassPending = true;
                } else {
                    RenderPass(completedLoops, within / duration);
                    elapsed = goal;
                    break;
                }
            }
        }
        if (active) Run(onUpdate);
        // Only on the step that reaches the end. A nested tween stays alive, since its sequence
        // may play back over it.
        if (active && complete && !wasComplete) {
            Run(onComplete);
            NotifyEnd();
            if (active && !nested && autoKill) KillNow();
        }
    }
    FinishBusy();
}

void TweenState::RenderPass(int loopIndex, double t) {
    // Mirrored before the ease, so the way back retraces the same values: pass 1 at 0.25 shows
    // progress 0.75.
    bool backward = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    double progress = backward ? 1.0 - t : t;
    if (kind == TweenKind::Tweener) {
        if (!plugin || !LinkAlive()) return;
        int increment = loopType == LoopType::Incremental ? loopIndex : 0;
        plugin->Render(
            static_cast<float>(progress), [this](float x) { return EvalEase(x); }, increment, snapping);
    } else {
        Timeline(static_cast<double>(EvalEase(static_cast<float>(progress))) * duration);
    }
}

void TweenState::BeginPass(int) {
    if (kind != TweenKind::Sequence) return;
    if (loopType == LoopType::Yoyo) {
        // The next pass plays the timeline the other way; every entry may act again.
        for (auto& e : entries) e.done = false;
        return;
    }
    // Rewind: later entries first, so that where entries overlap the earliest one's start value wins.
    for (std::size_t i = entries.size(); i-- > 0 && active;) {
        auto& e = entries[i];
        if (e.tween && e.tween->initialised) e.tween->GotoLocal(0);
        e.done = false;
    }
    timelinePos = 0;
}

void TweenState::Timeline(double position) {
    // Equality counts as forward, so a step that stays in place can still run entries due there,
    // such as those at time 0.
    bool forward = position >= timelinePos;
    timelinePos = position;
    if (forward) {
        for (std::size_t i = 0; i < entries.size() && active; ++i) {
            auto& e = entries[i];
            if (e.start > position + kEps) break;
            if (e.isCallback) {
                if (!e.done) {
                    e.done = true;
                    Run(e.callback);
                }
                continue;
            }
            if (!e.tween || e.done) continue;
            // A step that leaps over the entry still lands on its end: start 1, length 2 and
            // position 4 give 2, and done then keeps it from being driven again.
            double local = std::min(position - e.start, e.length);
            if (local >= e.length - kEps) {
                local = e.length;
                e.done = true;
            }
            e.tween->GotoLocal(std::max(0.0, local));
        }
        return;
    }
    for (std::size_t i = entries.size(); i-- > 0 && active;) {
        auto& e = entries[i];
        if (e.isCallback) {
            if (!e.done && position <= e.start + kEps) {
                e.done = true;
                Run(e.callback);
            }
            continue;
        }
        if (!e.tween || !e.tween->initialised) continue;
        double local = std::clamp(position - e.start, 0.0, e.length);
        // Back inside its length, the entry has to follow the next forward move again.
        if (local < e.length - kEps) e.done = false;
        e.tween->GotoLocal(local);
    }
}

void TweenState::CompleteNow() {
    if (!active || complete) return;
    // A step is still working with the counters; FinishBusy calls this again once the step is
    // through.
    if (busy > 0) {
        pendingComplete = true;
        return;
    }
    {
        BusyScope scope(*this);
        if (!started) {
            elapsedDelay = delay;
            Startup();
        }
        if (active && !complete) {
            // For an endless tween this is the end of the current pass: 4 passes done at a
            // duration of 2 give 10.
            double goal = loops < 0 ? (completedLoops + 1) * duration : duration * loops;
            GotoElapsed(goal, true);
        }
    }
    FinishBusy();
}

void TweenState::KillNow() {
    if (!active) return;
    // Cleared before anything is called, so a second kill from a callback returns at once and the
    // loops that test active stop.
    active = false;
    paused = true;
    OnKilled(*this);
    // Nested tweens go first, so their onKill runs before the sequence's own.
    for (auto& e : entries)
        if (e.tween) e.tween->KillNow();
    Run(onKill);
    NotifyEnd();
}

// Ends the tween and its entries like KillNow, but runs no onKill and wakes no waiters.
void TweenState::Drop() {
    if (!active) return;
    active = false;
    paused = true;
    for (auto& e : entries)
        if (e.tween) e.tween->Drop();
}

void TweenState::RewindNow() {
    // A step in progress would write its own counters over the reset ones.
    if (!active || busy > 0) return;
    if (initialised) {
        if (kind == TweenKind::Tweener) {
            if (started) RenderPass(0, 0.0);
        } else {
            for (std::size_t i = entries.size(); i-- > 0 && active;) {
                auto& e = entries[i];
                if (e.tween && e.tween->initialised) e.tween->GotoLocal(0);
                e.done = false;
            }
            timelinePos = 0;
        }
    }
    elapsed = 0;
    elapsedDelay = 0;
    completedLoops = 0;
    beginPassPending = false;
    complete = false;
    started = false;
    paused = true;
}

// Frees what the closures captured, down through nested entries. With no plugin left, a value
// tween can no longer write.
void TweenState::ReleaseCallbacks() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    endWaiters.clear();
    plugin.reset();
    for (auto& e : entries) {
        e.callback = nullptr;
        if (e.tween) e.tween->ReleaseCallbacks();
    }
}

void TweenState::FinishBusy() {
    if (busy > 0 || !active) return;
    if (pendingComplete) {
        // Cleared first, because CompleteNow ends in FinishBusy itself. Completing comes before
        // killing, so that onComplete still runs when both are waiting.
        pendingComplete = false;
        CompleteNow();
    }
    if (pendingKill) {
        pendingKill = false;
        KillNow();
    }
}

void TweenState::NotifyEnd() {
    // Moved out first: a waiter may add another while the list runs, and the kill that follows a
    // completion must not call the same waiters again.
    auto waiters = std::move(endWaiters);
    endWaiters.clear();
    for (auto& w : waiters) Run(w);
}

}  // namespace wf::detail
