#pragma once
// Handles to tweens and sequences. A tween is a shared object owned by the tweening library while it is
// active; a handle may be kept in a field, tested and killed. A handle of a killed tween stays safe to use:
// IsActive() reads false and Kill does nothing. A default-constructed handle holds no tween and behaves
// like a killed one.
//
// Settings (SetDelay, SetEase, SetLoops…) are meant to be given right after creation, before the tween's
// first update; they return the same handle so that they chain:
//   Tweening::To(get, set, 1.0f, 0.2f).SetEase(Ease::OutBack).SetId(group).SetUpdate(true);
//
// Nested tweens: a tween appended to (or inserted into) a sequence belongs to that sequence from then on.
// It plays on the sequence's timeline, global kills by id or target do not see it (they see the sequence's
// own id and target), and Kill/Complete on its own handle only log a warning: kill the sequence instead.
// Its delay, loops and ease still apply inside its slot of the timeline (give them before nesting it: the
// slot's length is taken when it is added). An endless tween plays once when nested.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace wf {

class AnimationCurve;
class Object;
class Tween;
class Sequence;
struct WaitWhile;
template <class T>
class Task;

enum class LoopType {
    Restart,      // every pass plays from the start value
    Yoyo,         // every other pass plays backwards
    Incremental,  // every pass continues from where the previous one ended (value tweens; a sequence
                  // restarts)
};

namespace detail {
struct TweenState;
}

template <class Self>
class TweenHandle {
public:
    using Callback = std::function<void()>;

    // ---- settings (fluent) ----

    // Seconds waited before the tween starts; the start value is read when the delay is over.
    Self& SetDelay(float seconds);
    // An id to kill or find the tween by (any object's address, a string or an integer).
    Self& SetId(TweenId id);
    // The object the tween animates; global kills match it as well as the id.
    Self& SetTarget(const void* target);
    template <class T>
    Self& SetTarget(T* target) {
        return SetTarget(TweenId::Normalise(target));
    }
    // Kills the tween (without completing it) once the object is destroyed. Transform tweens link their
    // transform themselves.
    Self& SetLink(const Object* object);
    // true: advance by unscaled real time (goes on at time scale 0); false: by game time.
    Self& SetUpdate(bool independentUpdate);
    // Number of passes: 1 plays once, -1 repeats without end. 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetEase(Ease ease);
    // Back overshoot, Elastic amplitude or Flash count.
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    // Elastic amplitude and period.
    Self& SetEase(Ease ease, float amplitude, float period);
    // The curve's value at the progress (0..1) is the eased progress.
    Self& SetEase(const AnimationCurve& curve);
    // Whether the library kills the tween when it completes (default true). A tween kept alive can be
    // restarted or rewound.
    Self& SetAutoKill(bool autoKill = true);
    // Value tweens: the end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // Value tweens: values are rounded to whole units.
    Self& SetSnapping(bool snapping = true);

    // Runs once, when the tween starts (after its delay, before its first value is written).
    Self& OnStart(Callback callback);
    // Runs after every update in which the tween wrote a value.
    Self& OnUpdate(Callback callback);
    // Runs at the end of every pass (loop).
    Self& OnStepComplete(Callback callback);
    // Runs once, when the tween reaches its end (or is completed by Complete/Kill(true)).
    Self& OnComplete(Callback callback);
    // Runs once, when the tween is killed (also after it auto-kills on completion).
    Self& OnKill(Callback callback);

    // ---- control ----

    // Removes the tween from the library; with complete true it first jumps to its end (OnComplete
    // runs). Values are left where they are otherwise. Does nothing when it is no longer active.
    void Kill(bool complete = false) const;
    // Jumps to the end value (the end of the current pass for endless loops) and runs OnComplete.
    void Complete() const;
    void Pause() const;
    void Play() const;
    // Back to the start (values rewritten to their start values) and paused.
    void Rewind() const;
    // Back to the start and playing again (the delay is waited again).
    void Restart() const;

    // ---- state ----

    bool IsActive() const;    // not killed
    bool IsPlaying() const;   // active, not paused and not complete
    bool IsComplete() const;  // reached its end (stays true for an auto-killed tween)
    bool IsNested() const;    // belongs to a sequence
    // Seconds played, without the delay; with includeLoops false only within the current pass.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one pass, or of every pass with includeLoops (infinity for endless loops); without
    // the delay.
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    const TweenId& Id() const;
    const void* Target() const;

    // For a routine: `co_await tween.WaitForCompletion();` resumes once the tween completed or was killed.
    WaitWhile WaitForCompletion() const;
    // A task that ends when the tween completes or is killed.
    Task<void> AsyncWaitForCompletion() const;

    // Holds a tween (which may since have been killed).
    explicit operator bool() const { return static_cast<bool>(_state); }
    const std::shared_ptr<detail::TweenState>& State() const { return _state; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenState> state) : _state(std::move(state)) {}
    Self& Me() { return static_cast<Self&>(*this); }

    std::shared_ptr<detail::TweenState> _state;
};

// A tween of any kind: a value tween, or a sequence viewed as a tween.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : TweenHandle(std::move(state)) {}
    friend bool operator==(const Tween& a, const Tween& b) { return a._state == b._state; }
};

// An ordered timeline of tweens, intervals and callbacks, played as one tween. Entries may be added until
// the sequence starts (its first update); the sequence's ease (default Linear) applies to the whole
// timeline. Callbacks and tweens at the same time run in the order they were added.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenState> state) : TweenHandle(std::move(state)) {}
    operator Tween() const { return Tween(_state); }
    friend bool operator==(const Sequence& a, const Sequence& b) { return a._state == b._state; }

    // Adds the tween at the end of the timeline.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence) { return Append(Tween(sequence)); }
    // Adds the tween at the start time of the last appended (or joined, or prepended) entry.
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence) { return Join(Tween(sequence)); }
    // Adds the tween at the given time of the timeline (overlapping whatever is there).
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& Insert(float atTime, const Sequence& sequence) { return Insert(atTime, Tween(sequence)); }
    // Shifts everything later by the tween's length and puts the tween first.
    Sequence& Prepend(const Tween& tween);
    Sequence& Prepend(const Sequence& sequence) { return Prepend(Tween(sequence)); }
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
};

extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

}  // namespace wf
