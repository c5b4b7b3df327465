/*
 * Builds and drives tweens: handles configure a shared TweenState, value plugins read and write
 * the animated value, and one Manager holds the tweens that play on their own. A factory call
 * makes a plugin and registers its state; the engine's tween phase then calls Tweening::Update,
 * which advances a snapshot of that list. Adding a tween to a sequence marks it nested, after
 * which the update loop skips it and its handle refuses direct control. Killed states wait in a
 * second list, so that their callbacks are destroyed after the callback that killed them has
 * returned. Entry points call EnsureInit before touching the Manager, because an engine reset also
 * resets the library.
 */
#include "engine/tween/Tweening.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/async/Task.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/system/Log.h"
#include "engine/tween/TweenState.h"

namespace wf {

namespace detail {

namespace {

constexpr int kDefaultTweenersCapacity = 200;
constexpr int kDefaultSequencesCapacity = 50;

// The live counts include nested tweens, since adoption by a sequence doesn't change them; they
// can therefore be higher than the totals reported by TotalActiveTweens.
struct Manager {
    std::vector<std::shared_ptr<TweenState>> roots;   // tweens that play on their own (and some killed)
    std::vector<std::shared_ptr<TweenState>> killed;  // waiting to let go of their callbacks
    std::weak_ptr<int> hookToken;                     // expires when the engine drops its phase hooks
    bool installed = false;
    bool updating = false;
    // The roots as an update found them, kept between updates so that a frame makes no new list.
    std::vector<std::shared_ptr<TweenState>> frameRoots;
    // Stamped on each registered state. A reset raises it, so a kill of an older tween can't lower
    // the counts of the new generation.
    unsigned generation = 1;
    int tweenersCapacity = kDefaultTweenersCapacity;
    int sequencesCapacity = kDefaultSequencesCapacity;
    int liveTweeners = 0;
    int liveSequences = 0;
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;
    TweenLogBehaviour logBehaviour = TweenLogBehaviour::Default;
};

Manager& M() {
    static Manager m;
    return m;
}

// Destroying callbacks can run destructors of captured objects, and these may come back into the
// library. The list is moved out first, so that a state added to m.killed meanwhile doesn't
// disturb the loop; it waits for the next release.
void ReleaseKilled() {
    auto& m = M();
    auto killed = std::move(m.killed);
    m.killed.clear();
    for (auto& k : killed) k->ReleaseCallbacks();
}

// Drops dead tweens and those that a sequence adopted; the latter live on through the sequence's
// entries. Update calls this after its loop, when no tween is being advanced.
void Compact() {
    auto& m = M();
    m.roots.erase(
        std::remove_if(m.roots.begin(), m.roots.end(),
                       [](const std::shared_ptr<TweenState>& s) { return !s->active || s->nested; }),
        m.roots.end());
    ReleaseKilled();
}

// Moves the roots out before dropping them, then puts every setting back to its default. The phase
// hook isn't touched, so after a plain Reset the library goes on being updated.
void ResetState() {
    auto& m = M();
    auto roots = std::move(m.roots);
    m.roots.clear();
    for (auto& r : roots) {
        r->Drop();
        m.killed.push_back(r);
    }
    // From here on, OnKilled ignores the dropped tweens, whose share of the counts is cleared in
    // the next line.
    ++m.generation;
    m.liveTweeners = m.liveSequences = 0;
    m.tweenersCapacity = kDefaultTweenersCapacity;
    m.sequencesCapacity = kDefaultSequencesCapacity;
    m.defaultEase = Ease::OutQuad;
    m.defaultAutoKill = true;
    m.logBehaviour = TweenLogBehaviour::Default;
    // During an update a callback of one of these tweens may be on the stack, and destroying it
    // would pull its captures away. Compact releases them at the end of that update.
    if (!m.updating) ReleaseKilled();
}

// Cheap to call repeatedly: it returns at once while the hook is in place. The first call installs
// the hook; a call after the engine dropped it resets the library and installs a new one.
void EnsureInit() {
    auto& m = M();
    if (m.installed && !m.hookToken.expired()) return;
    // The engine was reset (it dropped every phase hook): so is the library.
    if (m.installed) ResetState();
    // Once this function returns, only the hook's lambda owns the token, so the weak reference in
    // the Manager expires exactly when the hook is destroyed. Storing a shared_ptr in the Manager
    // would hide the engine's reset.
    auto token = std::make_shared<int>(0);
    m.hookToken = token;
    Engine::AddPhaseHook(EnginePhase::Tweens,
                         [token] { Tweening::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    m.installed = true;
}

// Doubles, but never returns less than needed: capacity 200 with 201 live gives 400, and capacity
// 0 with 1 live gives 1.
int Grow(int capacity, int needed) {
    return std::max(needed, capacity > 0 ? capacity * 2 : 1);
}

// The capacities are thresholds for the warning and reserve no memory. Both kinds are checked
// together, so that one message reports both old and new values.
void CheckCapacity() {
    auto& m = M();
    if (m.liveTweeners <= m.tweenersCapacity && m.liveSequences <= m.sequencesCapacity) return;
    int oldTweeners = m.tweenersCapacity, oldSequences = m.sequencesCapacity;
    if (m.liveTweeners > m.tweenersCapacity) m.tweenersCapacity = Grow(m.tweenersCapacity, m.liveTweeners);
    if (m.liveSequences > m.sequencesCapacity)
        m.sequencesCapacity = Grow(m.sequencesCapacity, m.liveSequences);
    if (WarningsAllowed())
        Debug::LogWarning(fmt::format(
            "Tween capacity reached: it grew from {}/{} to {}/{} (tweens/sequences). Set a larger capacity "
            "with Tweening::SetTweensCapacity at start-up.",
            oldTweeners, oldSequences, m.tweenersCapacity, m.sequencesCapacity));
}

// The state joins the roots even if it's about to be nested; Adopt marks it later and Compact
// removes it. Auto-kill is taken from the library's default at this moment, so later changes of
// the default don't reach existing tweens.
std::shared_ptr<TweenState> Register(std::shared_ptr<TweenState> state) {
    auto& m = M();
    state->generation = m.generation;
    state->autoKill = m.defaultAutoKill;
    if (state->kind == TweenKind::Tweener)
        ++m.liveTweeners;
    else
        ++m.liveSequences;
    m.roots.push_back(state);
    CheckCapacity();
    return state;
}

// Kill on behalf of a handle or a global kill; completing first when asked.
void KillState(const std::shared_ptr<TweenState>& s, bool complete) {
    if (!s || !s->active) return;
    if (complete) {
        if (s->busy > 0) {
            // Inside its own callbacks: the current step ends first (its OnComplete runs if it reached
            // the end), then the tween completes and goes.
            s->pendingComplete = true;
            s->pendingKill = true;
            return;
        }
        s->CompleteNow();
    }
    // Completing runs user callbacks, which may already have killed the tween, so the flag is read
    // again to avoid a second kill.
    if (s->active) s->KillNow();
}

// Returns true when the caller must stop. The state must not be null, so callers test the handle
// first.
bool RefuseNested(const std::shared_ptr<TweenState>& s, const char* what) {
    if (!s->nested) return false;
    Warn(fmt::format("{}: a tween nested in a sequence is controlled through its sequence; nothing was done.",
                     what));
    return true;
}

// ---- value plugins ----

template <class T>
T Interpolate(const T& a, const T& b, float t) {
    // The factor isn't clamped: an ease result above 1 or below 0 carries the value past its ends,
    // which overshooting eases need.
    return a + (b - a) * t;
}
template <>
double Interpolate(const double& a, const double& b, float t) {
    return a + (b - a) * static_cast<double>(t);
}
template <>
int Interpolate(const int& a, const int& b, float t) {
    // Works in double and rounds to the nearest integer, halves away from zero. From 0 to 10 at
    // 0.25 gives 2.5 and so 3; a plain cast would give 2 and would reach the end value only at the
    // very end.
    return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t)));
}

float Snap(float v) {
    return std::round(v);
}
double Snap(double v) {
    return std::round(v);
}
// Lets LerpPlugin<int> compile with the same Render as the other types; an int is already whole.
int Snap(int v) {
    return v;
}
Vector2 Snap(Vector2 v) {
    return {std::round(v.x), std::round(v.y)};
}
Vector3 Snap(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
Vector4 Snap(Vector4 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)};
}
Color Snap(Color c) {
    return {std::round(c.r), std::round(c.g), std::round(c.b), std::round(c.a)};
}

// Animates any type that has +, - and a product with float, or its own Interpolate. The start is
// read in Startup and not in the constructor, so a tween begins from the value found when it
// starts playing.
template <class T>
class LerpPlugin final : public ValuePlugin {
public:
    LerpPlugin(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : _getter(std::move(getter)), _setter(std::move(setter)), _endSetting(endValue) {}

    void Startup(bool relative) override {
        _start = _getter ? _getter() : T{};
        // With a start of 5 and a setting of 10, a relative tween ends at 15 and an absolute one
        // at 10. The setting itself stays unchanged.
        _end = relative ? _start + _endSetting : _endSetting;
    }

    void Render(float t, const EaseFn& ease, int increment, bool snapping) override {
        T change = _end - _start;
        T from = _start, to = _end;
        // Each completed pass moves both ends by the whole change: 0 to 10 with increment 2 runs
        // from 20 to 30. Repeated addition asks no integer product of T, but its cost grows with
        // the number of passes.
        for (int i = 0; i < increment; ++i) {
            from = from + change;
            to = to + change;
        }
        // The ease shapes the fraction before interpolation, and snapping comes last, so that it
        // rounds the value actually written.
        T value = Interpolate(from, to, ease(t));
        if (snapping) value = Snap(value);
        if (_setter) _setter(value);
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _endSetting{};
    T _start{};
    T _end{};
};

// Animates only the alpha of a color. Startup keeps just the alpha, and the other channels are
// never stored.
class AlphaPlugin final : public ValuePlugin {
public:
    AlphaPlugin(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha)
        : _getter(std::move(getter)), _setter(std::move(setter)), _endSetting(endAlpha) {}

    void Startup(bool relative) override {
        _start = _getter ? _getter().a : 0.0f;
        _end = relative ? _start + _endSetting : _endSetting;
    }

    void Render(float t, const EaseFn& ease, int increment, bool snapping) override {
        float change = _end - _start;
        float a = Interpolate(_start + change * static_cast<float>(increment),
                              _end + change * static_cast<float>(increment), ease(t));
        if (snapping) a = std::round(a);
        // The color is read afresh for each write, so changes that other code makes to red, green
        // or blue during the tween survive. Without a getter they come from a default Color.
        Color c = _getter ? _getter() : Color{};
        c.a = a;
        if (_setter) _setter(c);
    }

private:
    std::function<Color()> _getter;
    std::function<void(Color)> _setter;
    float _endSetting = 0, _start = 0, _end = 0;
};

// Moves through a list of points, each with its own duration. Unlike in the other plugins, the
// ease is applied to each segment separately, so the motion eases in and out between every two
// points.
class ArrayPlugin final : public ValuePlugin {
public:
    ArrayPlugin(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                std::vector<Vector3> points, std::vector<float> durations, bool offsets)
        : _getter(std::move(getter)),
          _setter(std::move(setter)),
          _points(std::move(points)),
          _durations(std::move(durations)),
          _offsets(offsets) {
        // Render indexes the durations by point, so the sizes must match: missing durations become
        // 0 and surplus ones are cut. Negative ones become 0, which keeps the running total from
        // going backwards.
        _durations.resize(_points.size(), 0.0f);
        for (auto& d : _durations) d = std::max(0.0f, d);
    }

    // Supplies the tween's duration in ToArray and turns progress back into seconds in Render;
    // both must use the same sum or the segments would drift from their durations.
    double Length() const {
        double total = 0;
        for (float d : _durations) total += d;
        return total;
    }

    void Startup(bool relative) override {
        _start = _getter ? _getter() : Vector3{};
        _targets = _points;
        // Offsets count from the start value, not from the point before: start 5 with offsets 1
        // and 3 gives targets 6 and 8. Setting both flags still adds the start once. Working on a
        // copy leaves the given points as they were.
        if (_offsets || relative)
            for (auto& p : _targets) p = _start + p;
    }

    // The increment is unnamed because it has no effect here: each pass runs through the same
    // points.
    void Render(float t, const EaseFn& ease, int, bool snapping) override {
        Vector3 value = _start;
        if (!_targets.empty()) {
            double total = Length();
            // The end lands on the last point itself, free of rounding and of the ease. With a
            // total of 0 any progress gives the last point, which also avoids the empty segments
            // below.
            if (t >= 1.0f || total <= 0) {
                value = _targets.back();
            } else {
                double time = std::max(0.0, static_cast<double>(t) * total);
                double from = 0;
                for (std::size_t i = 0; i < _targets.size(); ++i) {
                    double d = _durations[i];
                    // Durations 1 and 3 at t 0.5 give time 2: the first segment ends at 1, so the
                    // second is taken with local (2 - 1) / 3, about 0.33. A time exactly on a
                    // border belongs to the earlier segment at its end. The last segment takes
                    // whatever rounding leaves over.
                    if (time <= from + d || i + 1 == _targets.size()) {
                        // A segment without length jumps straight to its target instead of
                        // dividing by zero.
                        float local = d > 0 ? static_cast<float>(std::min(1.0, (time - from) / d)) : 1.0f;
                        Vector3 a = i == 0 ? _start : _targets[i - 1];
                        value = Interpolate(a, _targets[i], ease(local));
                        break;
                    }
                    from += d;
                }
            }
        }
        if (snapping) value = Snap(value);
        if (_setter) _setter(value);
    }

private:
    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    std::vector<Vector3> _points;
    std::vector<float> _durations;
    bool _offsets;
    Vector3 _start{};
    std::vector<Vector3> _targets;
};

// Follows a path at a speed set by the ease alone. Startup measures the path into a table of arc
// lengths; Render turns eased progress into a distance and looks up the matching spot. A plain
// curve parameter would move faster through long segments than through short ones.
class PathPlugin final : public ValuePlugin {
public:
    PathPlugin(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
               std::vector<Vector3> waypoints, PathType type, int resolution)
        : _getter(std::move(getter)),
          _setter(std::move(setter)),
          _waypoints(std::move(waypoints)),
          _type(type),
          _resolution(std::max(1, resolution)) {}

    void Startup(bool relative) override {
        Vector3 start = _getter ? _getter() : Vector3{};
        // The path begins at the value read now, so one waypoint is enough for a segment. Relative
        // waypoints are all offsets from that start, not from each other.
        _points.clear();
        _points.push_back(start);
        for (auto& w : _waypoints) _points.push_back(relative ? start + w : w);
        BuildTable();
    }

    void Render(float t, const EaseFn& ease, int, bool snapping) override {
        Vector3 value = At(ease(t));
        // Forces the exact last waypoint at the end of a pass, even if a custom ease doesn't
        // return 1 there.
        if (t >= 1.0f && !_points.empty()) value = _points.back();
        if (snapping) value = Snap(value);
        if (_setter) _setter(value);
    }

private:
    struct Sample {
        double length;  // arc length from the start up to this sample
        int segment;
        float u;  // parameter within the segment
    };

    // Returns the position within the segment between _points[segment] and the next one, so
    // segment + 1 must be a valid index. On both path types u 0 gives the first of the two points
    // and u 1 the second, which makes neighbouring segments meet.
    Vector3 Point(int segment, float u) const {
        const Vector3& p1 = _points[segment];
        const Vector3& p2 = _points[segment + 1];
        if (_type == PathType::Linear) return Interpolate(p1, p2, u);
        // Catmull-Rom; the ends get mirrored control points so that the curve leaves and arrives straight.
        int last = static_cast<int>(_points.size()) - 1;
        Vector3 p0 = segment > 0 ? _points[segment - 1] : p1 * 2.0f - p2;
        Vector3 p3 = segment + 2 <= last ? _points[segment + 2] : p2 * 2.0f - p1;
        float u2 = u * u, u3 = u2 * u;
        return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
    }

    // Walks each segment in _resolution steps and adds up the straight distances. Lengths never
    // decrease, as the binary search in At requires. Two segments at resolution 10 give 21
    // samples, counting the one at the start.
    void BuildTable() {
        _samples.clear();
        _samples.push_back({0, 0, 0});
        double length = 0;
        int segments = static_cast<int>(_points.size()) - 1;
        for (int s = 0; s < segments; ++s) {
            Vector3 previous = _points[s];
            for (int k = 1; k <= _resolution; ++k) {
                float u = static_cast<float>(k) / static_cast<float>(_resolution);
                Vector3 p = Point(s, u);
                length += static_cast<double>(Vector3::Distance(previous, p));
                _samples.push_back({length, s, u});
                previous = p;
            }
        }
        _length = length;
    }

    // Progress is a fraction of the path's length and is clamped, so an overshooting ease stops at
    // the path's ends instead of leaving it.
    Vector3 At(float progress) const {
        if (_points.size() < 2) return _points.empty() ? Vector3{} : _points.front();
        // All points coincide, so there is no length to divide up.
        if (_length <= 0) return progress >= 1 ? _points.back() : _points.front();
        double target = std::clamp(static_cast<double>(progress), 0.0, 1.0) * _length;
        // Finds the first sample at or beyond the wanted distance; the spot lies between it and
        // the one before. Distance 0 finds the first sample, which has no predecessor, hence the
        // next test.
        auto it = std::lower_bound(_samples.begin(), _samples.end(), target,
                                   [](const Sample& s, double v) { return s.length < v; });
        if (it == _samples.begin()) return _points.front();
        if (it == _samples.end()) return _points.back();
        const Sample& b = *it;
        const Sample& a = *(it - 1);
        // When the two samples lie in different segments, the earlier one is the end of the
        // previous segment (u 1), which is the same spot as u 0 of this one. Using its own u would
        // interpolate backwards.
        float uStart = a.segment == b.segment ? a.u : 0.0f;
        double span = b.length - a.length;
        // Samples at lengths 2 and 4 with u 0.2 and 0.4 give f 0.5 and u 0.3 for a distance of 3.
        // The curve is evaluated again at that u, so the result lies on the curve and not on the
        // chord between samples.
        float f = span > 0 ? static_cast<float>((target - a.length) / span) : 1.0f;
        return Point(b.segment, uStart + (b.u - uStart) * f);
    }

    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    std::vector<Vector3> _waypoints;
    PathType _type;
    int _resolution;
    std::vector<Vector3> _points;
    std::vector<Sample> _samples;
    double _length = 0;
};

// Callers name T explicitly, which fixes the plugin's type and so the Interpolate and Snap it
// uses.
template <class T>
Tween MakeLerp(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    auto plugin = std::make_unique<LerpPlugin<T>>(std::move(getter), std::move(setter), endValue);
    return Tween(NewTweener(std::move(plugin), duration));
}

// ---- sequence building ----

bool CanChange(const std::shared_ptr<TweenState>& s, const char* what) {
    if (!s || !s->active) return false;
    if (s->initialised || s->nested) {
        Warn(fmt::format("{}: a sequence can't be changed once it started or was nested; ignored.", what));
        return false;
    }
    return true;
}

// Takes the tween out of the library's own list into the sequence; false when it can't be nested.
bool Adopt(const std::shared_ptr<TweenState>& sequence, const std::shared_ptr<TweenState>& tween,
           const char* what) {
    if (!tween || !tween->active) {
        Warn(fmt::format("{}: the tween was killed or is empty; ignored.", what));
        return false;
    }
    if (tween == sequence || tween->nested) {
        Warn(fmt::format("{}: the tween already belongs to a sequence; ignored.", what));
        return false;
    }
    // Elapsed delay counts as started too: a tween that has waited for part of its delay no longer
    // fits the slot length, which includes the whole delay.
    if (tween->initialised || tween->elapsedDelay > 0) {
        Warn(fmt::format("{}: the tween already started playing; ignored.", what));
        return false;
    }
    // A slot needs a finite length, so the loop count is brought down to 1 before SlotLength is
    // taken.
    if (tween->loops < 0) {
        Warn(fmt::format("{}: an endless tween plays once inside a sequence.", what));
        tween->loops = 1;
    }
    // The flag is enough to take it out of play: the update and the global operations skip nested
    // tweens, and Compact erases it from the roots.
    tween->nested = true;
    // A pause set earlier would otherwise stay for good, since Play on the handle refuses nested
    // tweens.
    tween->paused = false;
    return true;
}

// Time the tween takes up in its sequence: delay 0.5, duration 2 and 3 loops give 6.5.
double SlotLength(const TweenState& t) {
    return t.delay + t.duration * std::max(1, t.loops);
}

// Common end of all the building methods. A start before 0 moves to 0, and the sequence grows only
// if the entry ends beyond it: in a sequence of 3 seconds, 1 second placed at 1 leaves 3, placed
// at 2.5 gives 3.5.
void AddEntry(TweenState& s, double start, std::shared_ptr<TweenState> tween, std::function<void()> callback,
              bool isCallback, bool first) {
    SequenceEntry e;
    e.start = std::max(0.0, start);
    // Must be read before the pointer is moved into the entry on the next line. Callbacks take no
    // time.
    e.length = tween ? SlotLength(*tween) : 0.0;
    e.tween = std::move(tween);
    e.callback = std::move(callback);
    e.isCallback = isCallback;
    // Added entries get 0, 1, 2 and prepended ones -1, -2, so entries with the same start can
    // still be told apart: the latest prepend has the lowest number.
    e.order = first ? -(++s.prependOrder) : s.nextOrder++;
    s.duration = std::max(s.duration, e.start + e.length);
    s.entries.push_back(std::move(e));
}

// Makes room at the front: all entries keep their distances, and the duration grows by the same
// amount.
void Shift(TweenState& s, double by) {
    for (auto& e : s.entries) e.start += by;
    s.duration += by;
}

}  // namespace

// Takes over the plugin. Negative durations become 0, and the default ease is copied now, so it
// can still be replaced on the handle.
std::shared_ptr<TweenState> NewTweener(std::unique_ptr<ValuePlugin> plugin, double duration) {
    EnsureInit();
    auto s = std::make_shared<TweenState>(TweenKind::Tweener);
    s->plugin = std::move(plugin);
    s->duration = std::max(0.0, duration);
    s->ease = M().defaultEase;
    return Register(std::move(s));
}

std::shared_ptr<TweenState> NewSequence() {
    EnsureInit();
    auto s = std::make_shared<TweenState>(TweenKind::Sequence);
    // The library's default ease isn't used here: it would bend the sequence's time on top of the
    // eases of the nested tweens.
    s->ease = Ease::Linear;
    return Register(std::move(s));
}

// The state must be owned by a shared_ptr, as shared_from_this requires. Holding it in the killed
// list keeps its callbacks alive, as the kill may come from within one of them.
void OnKilled(TweenState& state) {
    auto& m = M();
    if (state.generation == m.generation) {
        if (state.kind == TweenKind::Tweener)
            --m.liveTweeners;
        else
            --m.liveSequences;
    }
    m.killed.push_back(state.shared_from_this());
}

bool WarningsAllowed() {
    return M().logBehaviour != TweenLogBehaviour::ErrorsOnly;
}

void Warn(const std::string& message) {
    if (WarningsAllowed()) Debug::LogWarning(message);
}

}  // namespace detail

using detail::M;
using detail::TweenState;

// ---- handles ----

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (_state) _state->delay = std::max(0.0f, seconds);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetId(TweenId id) {
    if (_state) _state->id = std::move(id);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const void* target) {
    if (_state) _state->target = target;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetLink(const Object* object) {
    // The link is weak and doesn't keep the object's handle alive. hasLink is kept apart, because
    // an expired weak pointer looks the same as one that was never set. Passing null removes the
    // link.
    if (_state) {
        _state->hasLink = object != nullptr;
        _state->link = object ? std::weak_ptr<ObjectHandle>(object->Handle()) : std::weak_ptr<ObjectHandle>();
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool independentUpdate) {
    if (_state) _state->unscaled = independentUpdate;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (_state) {
        // The sequence already stored a slot length worked out from the old loop count.
        if (_state->nested) {
            detail::Warn("SetLoops: the tween is already nested in a sequence; ignored.");
            return Me();
        }
        // Zero counts as one pass and every negative number as endless, so other code sees either
        // -1 or at least 1.
        _state->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        _state->loopType = type;
    }
    return Me();
}

// Also clears what an earlier SetEase left behind: amplitude, period and curve.
template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (_state) {
        _state->ease = ease;
        _state->overshoot = kDefaultBackOvershoot;
        _state->period = 0;
        _state->curve.reset();
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    // Has to come first: it puts the overshoot back to its default and would wipe the value set
    // below.
    SetEase(ease);
    if (_state) _state->overshoot = overshootOrAmplitude;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float amplitude, float period) {
    SetEase(ease);
    if (_state) {
        _state->overshoot = amplitude;
        _state->period = period;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(const AnimationCurve& curve) {
    // Keeps its own copy of the curve, so the caller's may change or go away.
    if (_state) {
        _state->ease = Ease::INTERNAL_Custom;
        _state->curve = std::make_shared<AnimationCurve>(curve);
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (_state) _state->autoKill = autoKill;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    if (_state) _state->relative = relative;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetSnapping(bool snapping) {
    if (_state) _state->snapping = snapping;
    return Me();
}

// The callback setters, unlike the other setters, refuse a killed tween. Its callbacks are let go
// once, and a new one that captures a handle to this tween would form an ownership cycle with
// nothing left to break it.
template <class Self>
Self& TweenHandle<Self>::OnStart(Callback callback) {
    if (_state && _state->active) _state->onStart = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(Callback callback) {
    if (_state && _state->active) _state->onUpdate = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(Callback callback) {
    if (_state && _state->active) _state->onStepComplete = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(Callback callback) {
    if (_state && _state->active) _state->onComplete = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(Callback callback) {
    if (_state && _state->active) _state->onKill = std::move(callback);
    return Me();
}

// Const because it changes the shared state and not the handle: all copies of the handle see the
// result. An empty handle or a repeated kill does nothing.
template <class Self>
void TweenHandle<Self>::Kill(bool complete) const {
    if (!_state || !_state->active) return;
    if (detail::RefuseNested(_state, "Kill")) return;
    detail::KillState(_state, complete);
}

template <class Self>
void TweenHandle<Self>::Complete() const {
    if (!_state || !_state->active) return;
    if (detail::RefuseNested(_state, "Complete")) return;
    _state->CompleteNow();
}

template <class Self>
void TweenHandle<Self>::Pause() const {
    if (_state && _state->active && !detail::RefuseNested(_state, "Pause")) _state->paused = true;
}

template <class Self>
void TweenHandle<Self>::Play() const {
    if (_state && _state->active && !detail::RefuseNested(_state, "Play")) _state->paused = false;
}

template <class Self>
void TweenHandle<Self>::Rewind() const {
    if (_state && _state->active && !detail::RefuseNested(_state, "Rewind")) _state->RewindNow();
}

template <class Self>
void TweenHandle<Self>::Restart() const {
    if (!_state || !_state->active || detail::RefuseNested(_state, "Restart")) return;
    // The pause is lifted even if the tween was paused before the restart, which is the difference
    // from Rewind.
    _state->RewindNow();
    _state->paused = false;
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return _state && _state->active;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    return _state && _state->active && !_state->paused && !_state->complete;
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    return _state && _state->complete;
}

template <class Self>
bool TweenHandle<Self>::IsNested() const {
    return _state && _state->nested;
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    if (!_state) return 0;
    if (includeLoops) return static_cast<float>(_state->elapsed);
    // Once complete, the finished passes cover the whole elapsed time and the subtraction below
    // would give 0 instead of a full pass.
    if (_state->complete) return static_cast<float>(_state->duration);
    // Duration 2 with 5 seconds elapsed and 2 passes done gives 1 second into the third pass.
    return static_cast<float>(_state->elapsed - _state->completedLoops * _state->duration);
}

// The delay isn't included. An endless tween still has a finite length for one pass; only the
// length with loops is infinite.
template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    if (!_state) return 0;
    if (!includeLoops) return static_cast<float>(_state->duration);
    if (_state->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(_state->duration * _state->loops);
}

template <class Self>
float TweenHandle<Self>::Delay() const {
    return _state ? _state->delay : 0.0f;
}

template <class Self>
int TweenHandle<Self>::Loops() const {
    return _state ? _state->loops : 0;
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    return _state ? _state->completedLoops : 0;
}

template <class Self>
const TweenId& TweenHandle<Self>::Id() const {
    // The method returns a reference, so an empty handle needs an id that outlives the call.
    static const TweenId kNone;
    return _state ? _state->id : kNone;
}

template <class Self>
const void* TweenHandle<Self>::Target() const {
    return _state ? _state->target : nullptr;
}

template <class Self>
WaitWhile TweenHandle<Self>::WaitForCompletion() const {
    // The condition holds its own reference to the state, so it stays valid after the handle is
    // gone. A kill ends the wait as well as a completion, and an empty handle doesn't wait at all.
    auto state = _state;
    return WaitWhile{[state] { return state && state->active && !state->complete; }};
}

template <class Self>
Task<void> TweenHandle<Self>::AsyncWaitForCompletion() const {
    TaskCompletionSource<void> source;
    // The waiters run at the end of the tween; one added after that could wait forever, so the
    // task is handed back already finished.
    if (!_state || !_state->active || _state->complete) {
        source.SetResult();
        return source.Task();
    }
    // The source is copied into the waiter and shares its task with the one returned. The Try form
    // does nothing if the task already has a result.
    _state->endWaiters.push_back([source]() mutable { source.TrySetResult(); });
    return source.Task();
}

// The member templates are defined in this source, so other sources link against these two
// instantiations. A further handle type needs its own line here.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

// ---- sequences ----

Sequence& Sequence::Append(const Tween& tween) {
    auto t = tween.State();
    // The order matters: Adopt marks the tween as nested, so the sequence has to be checked first.
    // Otherwise a refused Append would leave a tween that neither plays nor belongs to a sequence.
    if (!detail::CanChange(_state, "Append") || !detail::Adopt(_state, t, "Append")) return *this;
    double start = _state->duration;
    // Remembered for Join: after appending A (2 s) and B (1 s), a joined C starts at 2 together
    // with B.
    _state->lastStart = start;
    detail::AddEntry(*_state, start, t, nullptr, false, false);
    return *this;
}

// Leaves lastStart alone, so several joins in a row all start together. In an empty sequence the
// tween starts at 0.
Sequence& Sequence::Join(const Tween& tween) {
    auto t = tween.State();
    if (!detail::CanChange(_state, "Join") || !detail::Adopt(_state, t, "Join")) return *this;
    detail::AddEntry(*_state, _state->lastStart, t, nullptr, false, false);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    auto t = tween.State();
    if (!detail::CanChange(_state, "Insert") || !detail::Adopt(_state, t, "Insert")) return *this;
    double start = std::max(0.0f, atTime);
    // A Join that follows starts with the inserted tween, not with the last appended one.
    _state->lastStart = start;
    detail::AddEntry(*_state, start, t, nullptr, false, false);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    auto t = tween.State();
    if (!detail::CanChange(_state, "Prepend") || !detail::Adopt(_state, t, "Prepend")) return *this;
    // Shifting comes before adding, or the new entry would be moved too. Prepending 1 second to a
    // sequence of 2 moves its first entry from 0 to 1, makes the duration 3 and fills 0 to 1 with
    // the new tween.
    detail::Shift(*_state, detail::SlotLength(*t));
    _state->lastStart = 0;
    detail::AddEntry(*_state, 0, t, nullptr, false, true);
    return *this;
}

// Adds no entry, just length at the end: after 2 seconds of tweens and an interval of 1, the next
// Append starts at 3, while a Join starts at 2, where the interval begins.
Sequence& Sequence::AppendInterval(float seconds) {
    if (!detail::CanChange(_state, "AppendInterval")) return *this;
    _state->lastStart = _state->duration;
    _state->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!detail::CanChange(_state, "PrependInterval")) return *this;
    detail::Shift(*_state, std::max(0.0f, seconds));
    _state->lastStart = 0;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (!detail::CanChange(_state, "AppendCallback")) return *this;
    _state->lastStart = _state->duration;
    detail::AddEntry(*_state, _state->duration, nullptr, std::move(callback), true, false);
    return *this;
}

// Nothing is shifted, since a callback takes no time; its negative order number sets it before the
// entries already at 0.
Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    if (!detail::CanChange(_state, "PrependCallback")) return *this;
    _state->lastStart = 0;
    detail::AddEntry(*_state, 0, nullptr, std::move(callback), true, true);
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (!detail::CanChange(_state, "InsertCallback")) return *this;
    double at = std::max(0.0f, atTime);
    _state->lastStart = at;
    detail::AddEntry(*_state, at, nullptr, std::move(callback), true, false);
    return *this;
}

// ---- the library ----

Tween Tweening::ToValue(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                        float duration) {
    return detail::MakeLerp<float>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweening::ToValue(std::function<double()> getter, std::function<void(double)> setter, double endValue,
                        float duration) {
    return detail::MakeLerp<double>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweening::ToValue(std::function<int()> getter, std::function<void(int)> setter, int endValue,
                        float duration) {
    return detail::MakeLerp<int>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweening::ToValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                        Vector2 endValue, float duration) {
    return detail::MakeLerp<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweening::ToValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        Vector3 endValue, float duration) {
    return detail::MakeLerp<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweening::ToValue(std::function<Vector4()> getter, std::function<void(Vector4)> setter,
                        Vector4 endValue, float duration) {
    return detail::MakeLerp<Vector4>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweening::ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                        float duration) {
    return detail::MakeLerp<Color>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweening::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                        float duration) {
    auto plugin = std::make_unique<detail::AlphaPlugin>(std::move(getter), std::move(setter), endAlpha);
    return Tween(detail::NewTweener(std::move(plugin), duration));
}

Tween Tweening::ToArray(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        std::vector<Vector3> points, std::vector<float> durations, bool pointsAreOffsets) {
    auto plugin = std::make_unique<detail::ArrayPlugin>(
        std::move(getter), std::move(setter), std::move(points), std::move(durations), pointsAreOffsets);
    // Read before the plugin is moved away. Inside the call below, the order in which the
    // arguments are evaluated wouldn't be guaranteed.
    double length = plugin->Length();
    return Tween(detail::NewTweener(std::move(plugin), length));
}

Tween Tweening::ToPath(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       std::vector<Vector3> waypoints, float duration, PathType pathType, PathMode,
                       int resolution) {
    // The path mode only matters for orienting along the path, which these tweens don't do.
    auto plugin = std::make_unique<detail::PathPlugin>(std::move(getter), std::move(setter),
                                                       std::move(waypoints), pathType, resolution);
    return Tween(detail::NewTweener(std::move(plugin), duration));
}

Sequence Tweening::CreateSequence() {
    return Sequence(detail::NewSequence());
}

int Tweening::Kill(const TweenId& idOrTarget, bool complete) {
    detail::EnsureInit();
    // Killing runs callbacks that may create tweens or reset the library and so change the list;
    // the copy keeps the loop valid and the states alive. The flags are tested at each step,
    // because an earlier callback may have killed or nested a later tween.
    auto roots = M().roots;
    int count = 0;
    for (auto& s : roots) {
        if (!s->active || s->nested || !s->Matches(idOrTarget)) continue;
        // Counted even if KillState only notes the request because the tween is inside its own
        // callbacks.
        ++count;
        detail::KillState(s, complete);
    }
    return count;
}

int Tweening::KillAll(bool complete) {
    detail::EnsureInit();
    auto roots = M().roots;
    int count = 0;
    for (auto& s : roots) {
        if (!s->active || s->nested) continue;
        ++count;
        detail::KillState(s, complete);
    }
    return count;
}

int Tweening::Complete(const TweenId& idOrTarget) {
    detail::EnsureInit();
    auto roots = M().roots;
    int count = 0;
    for (auto& s : roots) {
        // Tweens that are complete but kept alive are passed over and not counted.
        if (!s->active || s->nested || s->complete || !s->Matches(idOrTarget)) continue;
        ++count;
        s->CompleteNow();
    }
    return count;
}

int Tweening::Pause(const TweenId& idOrTarget) {
    detail::EnsureInit();
    int count = 0;
    // Only a flag is set and no callback runs, so the list can be walked without a copy. Tweens
    // already paused don't count.
    for (auto& s : M().roots) {
        if (!s->active || s->nested || s->paused || !s->Matches(idOrTarget)) continue;
        s->paused = true;
        ++count;
    }
    return count;
}

int Tweening::Play(const TweenId& idOrTarget) {
    detail::EnsureInit();
    int count = 0;
    for (auto& s : M().roots) {
        if (!s->active || s->nested || !s->paused || !s->Matches(idOrTarget)) continue;
        s->paused = false;
        ++count;
    }
    return count;
}

bool Tweening::IsTweening(const TweenId& idOrTarget, bool alsoPlaying) {
    detail::EnsureInit();
    for (auto& s : M().roots) {
        if (!s->active || s->nested || !s->Matches(idOrTarget)) continue;
        // With alsoPlaying, a paused or completed match isn't enough and the search goes on to the
        // next one.
        if (!alsoPlaying || (!s->paused && !s->complete)) return true;
    }
    return false;
}

int Tweening::TotalPlayingTweens() {
    detail::EnsureInit();
    return static_cast<int>(std::count_if(M().roots.begin(), M().roots.end(), [](const auto& s) {
        return s->active && !s->nested && !s->paused && !s->complete;
    }));
}

int Tweening::TotalActiveTweens() {
    detail::EnsureInit();
    return static_cast<int>(std::count_if(M().roots.begin(), M().roots.end(),
                                          [](const auto& s) { return s->active && !s->nested; }));
}

// Nothing is allocated or checked at once. If the new value lies below the number of live tweens,
// the next tween created raises it again, with a warning if those are allowed.
void Tweening::SetTweensCapacity(int tweeners, int sequences) {
    detail::EnsureInit();
    M().tweenersCapacity = std::max(0, tweeners);
    M().sequencesCapacity = std::max(0, sequences);
}

int Tweening::TweenersCapacity() {
    detail::EnsureInit();
    return M().tweenersCapacity;
}

int Tweening::SequencesCapacity() {
    detail::EnsureInit();
    return M().sequencesCapacity;
}

Ease Tweening::DefaultEase() {
    detail::EnsureInit();
    return M().defaultEase;
}

// EnsureInit must run before the assignment: after an engine reset, a later call would otherwise
// reset the library and throw the new default away.
void Tweening::SetDefaultEase(Ease ease) {
    detail::EnsureInit();
    M().defaultEase = ease;
}

bool Tweening::DefaultAutoKill() {
    detail::EnsureInit();
    return M().defaultAutoKill;
}

void Tweening::SetDefaultAutoKill(bool autoKill) {
    detail::EnsureInit();
    M().defaultAutoKill = autoKill;
}

TweenLogBehaviour Tweening::LogBehaviour() {
    detail::EnsureInit();
    return M().logBehaviour;
}

void Tweening::SetLogBehaviour(TweenLogBehaviour behaviour) {
    detail::EnsureInit();
    M().logBehaviour = behaviour;
}

bool Tweening::WarningsAllowed() {
    detail::EnsureInit();
    return detail::WarningsAllowed();
}

void Tweening::Init() {
    detail::EnsureInit();
}

void Tweening::Reset() {
    detail::ResetState();
}

void Tweening::Update(float deltaTime, float unscaledDeltaTime) {
    auto& m = M();
    // A callback that calls Update would otherwise advance tweens in the middle of their step and
    // overwrite the list being walked.
    if (m.updating) return;
    m.updating = true;
    // Tweens created from callbacks start in the next update.
    std::vector<std::shared_ptr<TweenState>>& roots = m.frameRoots;
    // The copy also holds a reference to each state, so a tween that a callback kills or resets
    // stays valid until the loop is done.
    roots.assign(m.roots.begin(), m.roots.end());
    for (auto& s : roots) {
        // Read when each tween's turn comes, so a kill, pause or nesting by an earlier tween's
        // callback takes effect in this same update.
        if (!s->active || s->nested || s->paused || s->complete) continue;
        if (!s->LinkAlive()) {
            // A tween whose linked object is gone is killed without completing and without another
            // step, so its setter isn't called on behalf of that object.
            s->KillNow();
            continue;
        }
        try {
            s->Advance(s->unscaled ? unscaledDeltaTime : deltaTime);
        } catch (...) {
            // A throwing getter, setter or callback ends its own tween only.
            Debug::LogException(std::current_exception());
            // OnKill may throw as well. An exception that left this loop would leave m.updating
            // set, and every later Update would return at once.
            try {
                s->KillNow();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
    m.updating = false;
    detail::Compact();
    // Drops the references, so finished tweens can be freed now and not in the next frame, but
    // keeps the vector's memory for reuse.
    roots.clear();
}

}  // namespace wf
