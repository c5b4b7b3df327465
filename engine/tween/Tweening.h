#pragma once
// The tweening library: value tweens through a getter and a setter, sequences, global kills and settings.
// Tweens advance in the engine's tween phase (after the late updates), by game time or, with
// SetUpdate(true), by unscaled real time. A tween created between two frames has its first update in the
// next tween phase, which already advances it by that frame's delta; a tween created inside the tween
// phase (from a callback) starts in the next one. Callbacks run inside the phase; creating and killing
// tweens from them is safe.

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

namespace wf {

// How much the library writes to the console.
enum class TweenLogBehaviour { ErrorsOnly, Default, Verbose };

// How a path goes through its waypoints.
enum class PathType { Linear, CatmullRom };
// The axes a path's orientation would follow; positions always move in full 3D.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

class Tweening {
public:
    // ---- value tweens ----

    // Tweens the value read by getter to endValue over duration seconds, writing it through setter. The
    // value type is the getter's: float, double, int, Vector2, Vector3, Vector4 or Color. The start value
    // is read when the tween starts (after its delay, on its first update).
    template <class Getter, class Setter, class End>
    static Tween To(Getter&& getter, Setter&& setter, const End& endValue, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        return ToValue(std::function<T()>(std::forward<Getter>(getter)),
                       std::function<void(T)>(std::forward<Setter>(setter)), static_cast<T>(endValue),
                       duration);
    }
    static Tween ToValue(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                         float duration);
    static Tween ToValue(std::function<double()> getter, std::function<void(double)> setter, double endValue,
                         float duration);
    static Tween ToValue(std::function<int()> getter, std::function<void(int)> setter, int endValue,
                         float duration);
    static Tween ToValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                         Vector2 endValue, float duration);
    static Tween ToValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         Vector3 endValue, float duration);
    static Tween ToValue(std::function<Vector4()> getter, std::function<void(Vector4)> setter,
                         Vector4 endValue, float duration);
    static Tween ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                         float duration);
    // Tweens only the alpha of a colour (red, green and blue are written back as read each update).
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration);

    // Visits the points one after the other, durations[i] seconds to reach points[i] (the tween lasts their
    // sum; missing durations count as 0). With pointsAreOffsets the points are offsets from the value at
    // the tween's start (a shake around the start value). The ease applies to each step.
    static Tween ToArray(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         std::vector<Vector3> points, std::vector<float> durations,
                         bool pointsAreOffsets = false);

    // Moves the value along a path that starts at the value at the tween's start and goes through every
    // waypoint, at constant speed (arc length measured with `resolution` samples per segment).
    static Tween ToPath(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        std::vector<Vector3> waypoints, float duration, PathType pathType = PathType::Linear,
                        PathMode pathMode = PathMode::Full3D, int resolution = 10);

    // An empty sequence (game time, ease Linear, one pass).
    static Sequence CreateSequence();

    // ---- global control ----

    // Kills every active tween (not nested in a sequence) whose id or target matches; with complete true
    // each is completed first. Returns how many were killed.
    static int Kill(const TweenId& idOrTarget, bool complete = false);
    static int KillAll(bool complete = false);
    // Completes every active tween whose id or target matches; returns how many.
    static int Complete(const TweenId& idOrTarget);
    static int Pause(const TweenId& idOrTarget);
    static int Play(const TweenId& idOrTarget);
    // Whether an active tween has that id or target (with alsoPlaying: and is playing).
    static bool IsTweening(const TweenId& idOrTarget, bool alsoPlaying = false);
    // Active tweens that are playing (not paused, not complete), sequences counted once.
    static int TotalPlayingTweens();
    // Active tweens, sequences counted once.
    static int TotalActiveTweens();

    // ---- settings ----

    // Room for value tweens and sequences (nested ones included). Going beyond grows it, with one warning.
    static void SetTweensCapacity(int tweeners, int sequences);
    static int TweenersCapacity();
    static int SequencesCapacity();
    // The ease of value tweens whose ease is not set (OutQuad unless changed). Sequences default to Linear.
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);
    // Whether new tweens are killed when they complete (true unless changed).
    static bool DefaultAutoKill();
    static void SetDefaultAutoKill(bool autoKill);
    static TweenLogBehaviour LogBehaviour();
    static void SetLogBehaviour(TweenLogBehaviour behaviour);
    // Whether the log behaviour lets warnings through (callers check it before warning about tweens).
    static bool WarningsAllowed();

    // ---- engine side ----

    // Installs the library's hook in the engine's tween phase. Done on first use; installed again after
    // Engine::Reset (which drops phase hooks), then with the library reset too.
    static void Init();
    // Drops every tween without running callbacks and restores the default settings (tests).
    static void Reset();
    // Advances every playing tween by the given game and real deltas (the tween phase calls it).
    static void Update(float deltaTime, float unscaledDeltaTime);
};

}  // namespace wf
