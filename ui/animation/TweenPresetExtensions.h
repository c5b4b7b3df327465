#pragma once
// Ready-made UI animations: show and hide presets for graphics, canvas groups and framework UI elements
// (a fade with a move, a scale bounce, a drop or a shade), scale bounces and shakes (single, endless and
// growing), a curved fly-to path and alpha fades, plus two small utilities to give a pair of tweens one id
// and to kill a held tween.
//
// Every show/hide preset has a core form taking an alpha getter, an alpha setter and the transform to move
// or scale, and three target forms (graphic: its colour's alpha; canvas group: its alpha; INimboUi: its
// alpha) that call the core with the target's transform. A show preset writes its start state (alpha 0,
// start position, start scale) at the call, before its delay; a hide preset changes nothing before its
// delay. The returned tweens belong to the tweening library.

#include <functional>
#include <tuple>
#include <utility>

#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

namespace wf {
class Transform;
class Graphic;
class CanvasGroup;
}  // namespace wf

namespace wf::ui {

class INimboUi;
class Shadow;

namespace TweenPresetExtensions {

using AlphaGetter = std::function<float()>;
using AlphaSetter = std::function<void(float)>;
using TweenPair = std::pair<Tween, Tween>;
using TweenTriple = std::tuple<Tween, Tween, Tween>;

// ---- DOShow: local position += shift and alpha 0 now; moves back and fades in. Id the transform on both;
// unscaled time. Returns (move, alpha).
TweenPair DOShow(AlphaGetter getter, AlphaSetter setter, Transform& transform, Vector3 shift, float duration,
                 Ease ease = Ease::Linear, float delay = 0);
TweenPair DOShow(Graphic& graphic, Vector3 shift, float duration, Ease ease = Ease::Linear, float delay = 0);
TweenPair DOShow(CanvasGroup& group, Vector3 shift, float duration, Ease ease = Ease::Linear,
                 float delay = 0);
TweenPair DOShow(INimboUi& ui, Vector3 shift, float duration, Ease ease = Ease::Linear, float delay = 0);

// ---- DOHide: moves by shift and fades out; the local position is put back to where it was when the move
// completes (not when it is killed). No id; unscaled time. Returns (move, alpha).
TweenPair DOHide(AlphaGetter getter, AlphaSetter setter, Transform& transform, Vector3 shift, float duration,
                 Ease ease = Ease::Linear, float delay = 0);
TweenPair DOHide(Graphic& graphic, Vector3 shift, float duration, Ease ease = Ease::Linear, float delay = 0);
TweenPair DOHide(CanvasGroup& group, Vector3 shift, float duration, Ease ease = Ease::Linear,
                 float delay = 0);
TweenPair DOHide(INimboUi& ui, Vector3 shift, float duration, Ease ease = Ease::Linear, float delay = 0);

// ---- DOShowSmooth: local position = position and alpha 0 now; moves back and fades in. No id; game time.
// Returns (move, alpha).
TweenPair DOShowSmooth(AlphaGetter getter, AlphaSetter setter, Transform& transform, Vector3 position,
                       float duration, Ease ease = Ease::Linear, float delay = 0);
TweenPair DOShowSmooth(Graphic& graphic, Vector3 position, float duration, Ease ease = Ease::Linear,
                       float delay = 0);
TweenPair DOShowSmooth(CanvasGroup& group, Vector3 position, float duration, Ease ease = Ease::Linear,
                       float delay = 0);
TweenPair DOShowSmooth(INimboUi& ui, Vector3 position, float duration, Ease ease = Ease::Linear,
                       float delay = 0);

// ---- DOShowFrom: local position = position, alpha 0 and uniform scale 0.1 now; moves back, fades in and
// scales back to the scale before the call. No id; game time. Returns (move, alpha, scale); the
// transform-only form has no alpha and returns (move, scale).
TweenTriple DOShowFrom(AlphaGetter getter, AlphaSetter setter, Transform& transform, Vector3 position,
                       float duration, Ease ease = Ease::Linear, float delay = 0);
TweenTriple DOShowFrom(Graphic& graphic, Vector3 position, float duration, Ease ease = Ease::Linear,
                       float delay = 0);
TweenTriple DOShowFrom(CanvasGroup& group, Vector3 position, float duration, Ease ease = Ease::Linear,
                       float delay = 0);
TweenTriple DOShowFrom(INimboUi& ui, Vector3 position, float duration, Ease ease = Ease::Linear,
                       float delay = 0);
TweenPair DOShowFrom(Transform& transform, Vector3 position, float duration, Ease ease = Ease::Linear,
                     float delay = 0);

// ---- DOShowBounce: alpha 0 now and, through DOBounce, uniform scale 0.1; fades in (OutQuad) over duration
// while bouncing to maxScale times the earlier scale and back. Id `id` (the target in the target forms) on
// both; unscaled time. Returns (alpha, bounce sequence).
std::pair<Tween, Sequence> DOShowBounce(AlphaGetter getter, AlphaSetter setter, TweenId id,
                                        Transform& transform, float duration, float maxScale = 1.1f,
                                        float delay = 0);
std::pair<Tween, Sequence> DOShowBounce(Graphic& graphic, float duration, float maxScale = 1.1f,
                                        float delay = 0);
std::pair<Tween, Sequence> DOShowBounce(CanvasGroup& group, float duration, float maxScale = 1.1f,
                                        float delay = 0);
std::pair<Tween, Sequence> DOShowBounce(INimboUi& ui, float duration, float maxScale = 1.1f, float delay = 0);

// ---- DOHideBounce: fades out (InExpo) and shrinks to uniform scale 0.1 (InBack). maxScale has no effect.
// Id `id` (the target) on both; game time. Returns (alpha, scale).
TweenPair DOHideBounce(AlphaGetter getter, AlphaSetter setter, TweenId id, Transform& transform,
                       float duration, float maxScale = 1.1f, float delay = 0);
TweenPair DOHideBounce(Graphic& graphic, float duration, float maxScale = 1.1f, float delay = 0);
TweenPair DOHideBounce(CanvasGroup& group, float duration, float maxScale = 1.1f, float delay = 0);
TweenPair DOHideBounce(INimboUi& ui, float duration, float maxScale = 1.1f, float delay = 0);

// ---- DOShowDrop: uniform scale = scaleFrom and alpha 0 now; scales to 1 (OutBounce) and fades in
// (OutCubic). Id `id` (the target) on both; game time. Returns (scale, alpha).
TweenPair DOShowDrop(AlphaGetter getter, AlphaSetter setter, TweenId id, Transform& transform, float duration,
                     float scaleFrom = 1.2f, float delay = 0);
TweenPair DOShowDrop(Graphic& graphic, float duration, float scaleFrom = 1.2f, float delay = 0);
TweenPair DOShowDrop(CanvasGroup& group, float duration, float scaleFrom = 1.2f, float delay = 0);
TweenPair DOShowDrop(INimboUi& ui, float duration, float scaleFrom = 1.2f, float delay = 0);

// ---- DOShade: grows to uniform scaleTo (OutQuart) while fading out (OutCubic); the scale is put back to the
// scale before the call when the scale tween completes. No id; game time. Returns (scale, alpha).
TweenPair DOShade(AlphaGetter getter, AlphaSetter setter, Transform& transform, float duration,
                  float scaleTo = 1.5f, float delay = 0);
TweenPair DOShade(Graphic& graphic, float duration, float scaleTo = 1.5f, float delay = 0);
TweenPair DOShade(CanvasGroup& group, float duration, float scaleTo = 1.5f, float delay = 0);
TweenPair DOShade(INimboUi& ui, float duration, float scaleTo = 1.5f, float delay = 0);

// ---- scale, rotation and fade presets ----

// Interval `delay`, scale to maxScale over duration / 2, back to initialScale ((1, 1, 1) when omitted) over
// duration / 2. Id the transform; game time.
Sequence DOBounceSimple(Transform& transform, Vector3 maxScale, Vector3 initialScale, float duration,
                        float delay = 0);
Sequence DOBounceSimple(Transform& transform, float maxScale, Vector3 initialScale, float duration,
                        float delay = 0);
Sequence DOBounceSimple(Transform& transform, Vector3 maxScale, float duration, float delay = 0);
Sequence DOBounceSimple(Transform& transform, float maxScale, float duration, float delay = 0);

// Remembers the scale S and sets the uniform (absolute) scale minScale now; interval `delay`, scale to
// S × maxScale over duration × inPart (InQuad), back to S over the rest (OutBack). Id the transform;
// unscaled time.
Sequence DOBounce(Transform& transform, float minScale, float maxScale, float duration, float inPart = 0.5f,
                  float delay = 0);
// Endless: 1 + value (OutSine), 1 (InSine), 1 - value (OutSine), 1 (InSine), each `speed` long. Id the
// transform; unscaled time.
Sequence DOBounceInfinite(Transform& transform, float value, float speed);
// Endless rotation about z to value, 0, -value, 0 degrees, each `speed` long. Id the transform; unscaled.
Sequence DOShakeInfinite(Transform& transform, float value, float speed);
// Endless: colour alpha to 1 (OutSine) and to 0 (InSine), each `speed` long. Id the graphic; game time.
Sequence DOFadeInfinite(Graphic& graphic, float speed);
// A bounce (or a shake) whose swing grows from startingLerp × value towards value over `loops` passes of
// four tweens, each lasting from about minSpeed towards maxSpeed. Empty for loops <= 0. Id the transform;
// game time.
Sequence DOBounceLoops(Transform& transform, float value, float minSpeed, float maxSpeed, int loops,
                       float startingLerp = 0);
Sequence DOShakeLoops(Transform& transform, float value, float minSpeed, float maxSpeed, int loops,
                      float startingLerp = 0);
// The alpha of the shadow's effect colour to endValue. Id the shadow; game time.
Tween DOFade(Shadow& shadow, float endValue, float duration);
// The control's alpha to endValue. Id the control; game time (callers add ease, delay and time mode).
Tween DOFade(INimboUi& ui, float endValue, float duration);
// The group's alpha to endValue, linked to the group. Id the group; game time (callers add ease, delay,
// id and time mode).
Tween DOFade(CanvasGroup& group, float endValue, float duration);
// The graphic's colour alpha to endValue, linked to the graphic. Id the graphic; game time (callers add
// ease, delay, id and time mode).
Tween DOFade(Graphic& graphic, float endValue, float duration);
// A curved flight of the world position to endValue through a mid point bent arcFlexion units to the left
// (arcDirection > 0) or right (< 0) of the flight direction in the x-y plane. 0 for either draws it from the
// engine's random source (direction ±1, flexion in [0.03, 0.3]). Catmull-Rom path, resolution 10; no id;
// game time.
Tween DOFlyTo(Transform& transform, Vector3 endValue, float duration, float arcDirection = 0,
              float arcFlexion = 0);
// The mid point DOFlyTo bends its path through, for explicit (non-zero) direction and flexion.
Vector3 FlyToMidPoint(Vector3 start, Vector3 endValue, float arcDirection, float arcFlexion);

// ---- utilities ----

// Gives both tweens the same id; returns them.
template <class A, class B>
std::pair<A, B> SetId(std::pair<A, B> tweens, const TweenId& id) {
    tweens.first.SetId(id);
    tweens.second.SetId(id);
    return tweens;
}

// When the variable holds a tween: kills it (not completing it), clears the variable and returns true;
// false when it held none.
template <class T>
bool TryKill(T& tween) {
    if (!tween) return false;
    tween.Kill();
    tween = T();
    return true;
}

}  // namespace TweenPresetExtensions
}  // namespace wf::ui
