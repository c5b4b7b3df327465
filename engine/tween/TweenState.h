#pragma once
// The library's inside: the state shared by a tween's handles, and the value plugins that read and write
// the animated value. Only the tween sources include this.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace wf {
struct ObjectHandle;
}

namespace wf::detail {

enum class TweenKind { Tweener, Sequence };

// Reads the start value when the tween starts and writes the value for a progress of one pass.
class ValuePlugin {
public:
    using EaseFn = std::function<float(float)>;
    virtual ~ValuePlugin() = default;
    virtual void Startup(bool relative) = 0;
    // t: linear progress in [0, 1] of the pass (already reversed for a backward pass); ease: the tween's
    // ease; increment: passes completed so far for incremental loops, else 0.
    virtual void Render(float t, const EaseFn& ease, int increment, bool snapping) = 0;
};

struct SequenceEntry {
    double start = 0;
    double length = 0;
    std::shared_ptr<TweenState> tween;  // empty for a callback or an interval
    std::function<void()> callback;
    bool isCallback = false;
    int order = 0;
    bool done = false;  // in the current pass: the callback ran, or the tween reached its end
};

struct TweenState : std::enable_shared_from_this<TweenState> {
    using Callback = std::function<void()>;

    explicit TweenState(TweenKind kind_);
    ~TweenState();

    TweenKind kind;

    // Settings.
    float delay = 0;
    double duration = 0;  // one pass
    int loops = 1;        // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultBackOvershoot;
    float period = 0;
    std::shared_ptr<AnimationCurve> curve;
    TweenId id;
    const void* target = nullptr;
    std::weak_ptr<ObjectHandle> link;
    bool hasLink = false;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool snapping = false;
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::vector<Callback> endWaiters;  // run once when the tween completes or is killed

    // Playing state.
    bool active = true;
    bool paused = false;
    bool started = false;      // the delay is over in the current play
    bool initialised = false;  // start values read (once)
    bool complete = false;
    bool nested = false;
    double elapsedDelay = 0;
    double elapsed = 0;  // without the delay, every pass
    int completedLoops = 0;
    bool beginPassPending = false;  // a pass ended; the next one begins with the next step forward
    int busy = 0;
    bool pendingComplete = false;
    bool pendingKill = false;

    // Value tweens.
    std::unique_ptr<ValuePlugin> plugin;

    // Sequences.
    std::vector<SequenceEntry> entries;
    double lastStart = 0;  // where Join puts the next entry
    double timelinePos = 0;
    int nextOrder = 0;
    int prependOrder = 0;
    unsigned generation = 0;  // the library reset this tween was created after

    // ---- behaviour ----
    bool LinkAlive() const;
    double TotalLength() const;  // delay + every pass (infinite for endless loops)
    bool Matches(const TweenId& idOrTarget) const;
    float EvalEase(float t) const;

    // Root update by delta seconds.
    void Advance(double delta);
    // Places a nested tween at a position of its slot (delay included).
    void GotoLocal(double position);
    // Plays forward (or back) to `target` seconds after the delay.
    void GotoElapsed(double target, bool forceEnd);
    void Startup();
    void CompleteNow();
    // Kills it and its nested tweens, running OnKill.
    void KillNow();
    // Library reset: inactive at once, no callbacks.
    void Drop();
    void RewindNow();
    // Lets go of the callbacks and the value plugin of a killed tween (they may hold handles to it).
    void ReleaseCallbacks();

private:
    void RenderPass(int loopIndex, double t);
    void BeginPass(int loopIndex);
    void Timeline(double position);
    void FinishBusy();
    void NotifyEnd();
};

// Library side: registers a new tween with the manager (capacity accounting, root list).
std::shared_ptr<TweenState> NewTweener(std::unique_ptr<ValuePlugin> plugin, double duration);
std::shared_ptr<TweenState> NewSequence();
// Capacity accounting and clean-up of a killed tween.
void OnKilled(TweenState& state);
bool WarningsAllowed();
void Warn(const std::string& message);

}  // namespace wf::detail
