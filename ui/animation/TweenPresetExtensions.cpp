/*
 * Builds tweens and sequences that show, hide, bounce, shake, fade and fly UI objects. A show or
 * hide call on a target goes through OnTarget, which wraps the target's alpha in a getter and a
 * setter, finds its transform, hands these to the matching core form and links the resulting alpha
 * tween to the target. Core forms that come back to an earlier position or scale read it from the
 * transform at the call, so that read has to stay ahead of any write to the transform. Nothing is
 * remembered between calls; what a tween needs later is captured in its callbacks.
 */
#include "ui/animation/TweenPresetExtensions.h"

#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "ui/animation/Shadow.h"
#include "ui/core/INimboUi.h"

namespace wf::ui::TweenPresetExtensions {

namespace {

Tween AlphaTo(const AlphaGetter& getter, const AlphaSetter& setter, float endValue, float duration) {
    return Tweening::ToValue(getter, setter, endValue, duration);
}

using FadeAndBounce = std::pair<Tween, Sequence>;

Vector3 Uniform(float value) {
    return {value, value, value};
}

// Alpha access of each target kind. The alpha tweens are linked to the target so that a destroyed target
// kills them instead of being written to.
struct Alpha {
    AlphaGetter getter;
    AlphaSetter setter;
    // Null means that there is no Object to link to; Link then leaves the tween unlinked.
    const Object* link = nullptr;
};

Alpha AlphaOf(Graphic& graphic) {
    Graphic* g = &graphic;
    return {[g] { return g->GetColor().a; },
            [g](float a) {
                // The colour is read afresh on each write and only its alpha replaced, so a red,
                // green or blue changed by other code during the fade is kept.
                Color c = g->GetColor();
                c.a = a;
                g->SetColor(c);
            },
            g};
}

Alpha AlphaOf(CanvasGroup& group) {
    CanvasGroup* g = &group;
    return {[g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, g};
}

Alpha AlphaOf(INimboUi& ui) {
    INimboUi* u = &ui;
    // The cast decides at run time whether the element is also an Object; one that is not yields
    // null, and its fade runs without a link.
    return {[u] { return u->alpha(); }, [u](float a) { u->SetAlpha(a); }, dynamic_cast<const Object*>(u)};
}

void Link(Tween& tween, const Object* object) {
    if (object) tween.SetLink(object);
}

Transform& TransformOf(Graphic& graphic) {
    return graphic.GetTransform();
}
Transform& TransformOf(CanvasGroup& group) {
    return group.GetTransform();
}
Transform& TransformOf(INimboUi& ui) {
    return *ui.transform();
}

// A preset on a target: `core`, the preset on an alpha access and a transform, runs on the target's alpha
// access, its transform and the target as the tweens' id, and the alpha tween (at `FadeAt` of the result)
// is linked to the target.
template <std::size_t FadeAt, class Target, class Core>
auto OnTarget(Target& target, Core&& core) {
    // The getter and setter are moved into the core below, while link is a separate member and
    // stays readable for the Link call after it.
    Alpha alpha = AlphaOf(target);
    auto tweens =
        core(std::move(alpha.getter), std::move(alpha.setter), TransformOf(target), TweenId(&target));
    // FadeAt has to match the place of the alpha tween in the core's result: 1 for (move, alpha),
    // 0 for (alpha, bounce). A core that reorders its result needs its FADE_AT changed as well.
    Link(std::get<FadeAt>(tweens), alpha.link);
    return tweens;
}

}  // namespace

// A preset's three target forms (a graphic, a canvas group, a UI element) with the parameters PARAMS; the
// rest is the core that OnTarget runs, a lambda on (getter, setter, transform, id) that sees the parameters.
#define WF_PRESET_PARAMS(...) __VA_ARGS__
// PARAMS arrives in its own parentheses so that its commas do not split it into several macro
// arguments; WF_PRESET_PARAMS strips them again. The lambda may contain commas because it is taken
// as __VA_ARGS__. Its by-reference captures hold because OnTarget runs it before the generated
// function returns.
#define WF_TARGET_FORMS(RESULT, NAME, FADE_AT, PARAMS, ...)     \
    RESULT NAME(Graphic& target, WF_PRESET_PARAMS PARAMS) {     \
        return OnTarget<FADE_AT>(target, __VA_ARGS__);          \
    }                                                           \
    RESULT NAME(CanvasGroup& target, WF_PRESET_PARAMS PARAMS) { \
        return OnTarget<FADE_AT>(target, __VA_ARGS__);          \
    }                                                           \
    RESULT NAME(INimboUi& target, WF_PRESET_PARAMS PARAMS) {    \
        return OnTarget<FADE_AT>(target, __VA_ARGS__);          \
    }

// ---- DOShow ----

TweenPair DOShow(AlphaGetter getter, AlphaSetter setter, Transform& transform, Vector3 shift, float duration,
                 Ease ease, float delay) {
    // The position found here is the destination, so the transform should be at rest when this is
    // called. From (0, 0, 0) with shift (0, -50, 0) it jumps to y = -50 and travels back to 0.
    const Vector3 position = transform.LocalPosition();
    transform.SetLocalPosition(position + shift);
    // Without this write the target would stay visible at its old alpha until the delay has
    // passed.
    setter(0);
    Tween move = DOLocalMove(transform, position, duration);
    move.SetEase(ease).SetDelay(delay).SetId(&transform).SetUpdate(true);
    Tween fade = AlphaTo(getter, setter, 1, duration);
    fade.SetEase(ease).SetDelay(delay).SetId(&transform).SetUpdate(true);
    return {move, fade};
}

// The lambda's unnamed TweenId is there to fit the call in OnTarget; this core uses the transform
// as id instead.
WF_TARGET_FORMS(TweenPair, DOShow, 1, (Vector3 shift, float duration, Ease ease, float delay),
                [&](AlphaGetter g, AlphaSetter s, Transform& t, TweenId) {
                    return DOShow(std::move(g), std::move(s), t, shift, duration, ease, delay);
                })

// ---- DOHide ----

TweenPair DOHide(AlphaGetter getter, AlphaSetter setter, Transform& transform, Vector3 shift, float duration,
                 Ease ease, float delay) {
    const Vector3 position = transform.LocalPosition();
    Transform* t = &transform;
    Tween move = DOLocalMove(transform, position + shift, duration);
    // The move has the same delay and duration as the fade, so the jump back comes when the alpha
    // reaches 0. A shift of (0, 50, 0) from y = 0 ends at 50 and is then reset to 0, the position
    // the next DOShow takes as its destination.
    move.SetEase(ease).SetDelay(delay).SetUpdate(true).OnComplete(
        [t, position] { t->SetLocalPosition(position); });
    Tween fade = AlphaTo(getter, setter, 0, duration);
    fade.SetEase(ease).SetDelay(delay).SetUpdate(true);
    return {move, fade};
}

WF_TARGET_FORMS(TweenPair, DOHide, 1, (Vector3 shift, float duration, Ease ease, float delay),
                [&](AlphaGetter g, AlphaSetter s, Transform& t, TweenId) {
                    return DOHide(std::move(g), std::move(s), t, shift, duration, ease, delay);
                })

// ---- DOShowSmooth ----

TweenPair DOShowSmooth(AlphaGetter getter, AlphaSetter setter, Transform& transform, Vector3 position,
                       float duration, Ease ease, float delay) {
    // Here the start is an absolute local position, not an offset as in DOShow: with x at 10,
    // passing 100 starts this move at 100, where DOShow would start at 110.
    const Vector3 earlier = transform.LocalPosition();
    transform.SetLocalPosition(position);
    setter(0);
    Tween move = DOLocalMove(transform, earlier, duration);
    move.SetEase(ease).SetDelay(delay);
    Tween fade = AlphaTo(getter, setter, 1, duration);
    fade.SetEase(ease).SetDelay(delay);
    return {move, fade};
}

WF_TARGET_FORMS(TweenPair, DOShowSmooth, 1, (Vector3 position, float duration, Ease ease, float delay),
                [&](AlphaGetter g, AlphaSetter s, Transform& t, TweenId) {
                    return DOShowSmooth(std::move(g), std::move(s), t, position, duration, ease, delay);
                })

// ---- DOShowFrom ----

TweenPair DOShowFrom(Transform& transform, Vector3 position, float duration, Ease ease, float delay) {
    // Both values are saved before the two writes below; read after them, they would be the start
    // state and the tweens would have no way to go.
    const Vector3 earlier = transform.LocalPosition();
    const Vector3 scale = transform.LocalScale();
    transform.SetLocalPosition(position);
    transform.SetLocalScale(Uniform(0.1f));
    Tween move = DOLocalMove(transform, earlier, duration);
    move.SetEase(ease).SetDelay(delay);
    Tween grow = DOScale(transform, scale, duration);
    grow.SetEase(ease).SetDelay(delay);
    return {move, grow};
}

TweenTriple DOShowFrom(AlphaGetter getter, AlphaSetter setter, Transform& transform, Vector3 position,
                       float duration, Ease ease, float delay) {
    setter(0);
    // The transform-only form sets the start position and scale and makes the two tweens; the fade
    // is then placed between them, at index 1, as the target forms below expect.
    auto [move, grow] = DOShowFrom(transform, position, duration, ease, delay);
    Tween fade = AlphaTo(getter, setter, 1, duration);
    fade.SetEase(ease).SetDelay(delay);
    return {move, fade, grow};
}

WF_TARGET_FORMS(TweenTriple, DOShowFrom, 1, (Vector3 position, float duration, Ease ease, float delay),
                [&](AlphaGetter g, AlphaSetter s, Transform& t, TweenId) {
                    return DOShowFrom(std::move(g), std::move(s), t, position, duration, ease, delay);
                })

// ---- DOShowBounce ----

std::pair<Tween, Sequence> DOShowBounce(AlphaGetter getter, AlphaSetter setter, TweenId id,
                                        Transform& transform, float duration, float maxScale, float delay) {
    setter(0);
    Tween fade = AlphaTo(getter, setter, 1, duration);
    fade.SetEase(Ease::OutQuad).SetDelay(delay).SetId(id).SetUpdate(true);
    // DOBounce reads the present scale as the one to settle at and writes the 0.1 itself, so the
    // scale must not be set here first. Its two halves together last as long as the fade.
    Sequence bounce = DOBounce(transform, 0.1f, maxScale, duration, 0.5f, delay);
    // Replaces the transform id given by DOBounce, so that the fade and the bounce can be found
    // under one id.
    bounce.SetId(id);
    return {fade, bounce};
}

// FadeAndBounce is used as the result type because the comma inside std::pair<Tween, Sequence>
// would split the macro argument.
WF_TARGET_FORMS(FadeAndBounce, DOShowBounce, 0, (float duration, float maxScale, float delay),
                [&](AlphaGetter g, AlphaSetter s, Transform& t, TweenId id) {
                    return DOShowBounce(std::move(g), std::move(s), id, t, duration, maxScale, delay);
                })

// ---- DOHideBounce ----

TweenPair DOHideBounce(AlphaGetter getter, AlphaSetter setter, TweenId id, Transform& transform,
                       float duration, float /*maxScale*/, float delay) {
    Tween fade = AlphaTo(getter, setter, 0, duration);
    fade.SetEase(Ease::InExpo).SetDelay(delay).SetId(id);
    // The scale is not put back afterwards and stays at 0.1. DOShowDrop ends at 1 whatever scale
    // it finds, whereas DOShowBounce settles at the scale it finds.
    Tween shrink = DOScale(transform, 0.1f, duration);
    shrink.SetEase(Ease::InBack).SetDelay(delay).SetId(id);
    return {fade, shrink};
}

WF_TARGET_FORMS(TweenPair, DOHideBounce, 0, (float duration, float maxScale, float delay),
                [&](AlphaGetter g, AlphaSetter s, Transform& t, TweenId id) {
                    return DOHideBounce(std::move(g), std::move(s), id, t, duration, maxScale, delay);
                })

// ---- DOShowDrop ----

TweenPair DOShowDrop(AlphaGetter getter, AlphaSetter setter, TweenId id, Transform& transform, float duration,
                     float scaleFrom, float delay) {
    // The earlier scale is not read: with scaleFrom 1.2 the target drops from 1.2 to 1, even if it
    // stood at 2 before.
    transform.SetLocalScale(Uniform(scaleFrom));
    setter(0);
    Tween drop = DOScale(transform, 1.0f, duration);
    drop.SetEase(Ease::OutBounce).SetDelay(delay).SetId(id);
    Tween fade = AlphaTo(getter, setter, 1, duration);
    fade.SetEase(Ease::OutCubic).SetDelay(delay).SetId(id);
    return {drop, fade};
}

WF_TARGET_FORMS(TweenPair, DOShowDrop, 1, (float duration, float scaleFrom, float delay),
                [&](AlphaGetter g, AlphaSetter s, Transform& t, TweenId id) {
                    return DOShowDrop(std::move(g), std::move(s), id, t, duration, scaleFrom, delay);
                })

// ---- DOShade ----

TweenPair DOShade(AlphaGetter getter, AlphaSetter setter, Transform& transform, float duration, float scaleTo,
                  float delay) {
    const Vector3 scale = transform.LocalScale();
    Transform* t = &transform;
    Tween grow = DOScale(transform, scaleTo, duration);
    // scaleTo is absolute. From scale 1 with scaleTo 1.5 the target grows to 1.5 and returns to 1
    // on completion, when the equally long fade has reached 0. A killed tween leaves the scale
    // where it was.
    grow.SetEase(Ease::OutQuart).SetDelay(delay).OnComplete([t, scale] { t->SetLocalScale(scale); });
    Tween fade = AlphaTo(getter, setter, 0, duration);
    fade.SetEase(Ease::OutCubic).SetDelay(delay);
    return {grow, fade};
}

WF_TARGET_FORMS(TweenPair, DOShade, 1, (float duration, float scaleTo, float delay),
                [&](AlphaGetter g, AlphaSetter s, Transform& t, TweenId) {
                    return DOShade(std::move(g), std::move(s), t, duration, scaleTo, delay);
                })

#undef WF_TARGET_FORMS
#undef WF_PRESET_PARAMS

// ---- scale, rotation and fade presets ----

Sequence DOBounceSimple(Transform& transform, Vector3 maxScale, Vector3 initialScale, float duration,
                        float delay) {
    // The other three forms end up here with a uniform maxScale, a scale of one, or both filled
    // in. Nothing is written at the call, so the first half starts from whatever scale the
    // transform has. With delay 0.2 and duration 0.4 the steps last 0.2, 0.2 and 0.2, 0.6 in all.
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(&transform);
    sequence.AppendInterval(delay);
    sequence.Append(DOScale(transform, maxScale, duration / 2));
    sequence.Append(DOScale(transform, initialScale, duration / 2));
    return sequence;
}
Sequence DOBounceSimple(Transform& transform, float maxScale, Vector3 initialScale, float duration,
                        float delay) {
    return DOBounceSimple(transform, Uniform(maxScale), initialScale, duration, delay);
}
Sequence DOBounceSimple(Transform& transform, Vector3 maxScale, float duration, float delay) {
    return DOBounceSimple(transform, maxScale, Vector3::one, duration, delay);
}
Sequence DOBounceSimple(Transform& transform, float maxScale, float duration, float delay) {
    return DOBounceSimple(transform, Uniform(maxScale), Vector3::one, duration, delay);
}

Sequence DOBounce(Transform& transform, float minScale, float maxScale, float duration, float inPart,
                  float delay) {
    // Must be read before minScale is written, as both later steps derive from it. At scale 2 with
    // minScale 0.1 and maxScale 1.1 the transform jumps to 0.1, rises to 2.2 and settles at 2.
    const Vector3 scale = transform.LocalScale();
    transform.SetLocalScale(Uniform(minScale));
    const float inTime = duration * inPart;
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(&transform).SetUpdate(true);
    sequence.AppendInterval(delay);
    sequence.Append(DOScale(transform, scale * maxScale, inTime).SetEase(Ease::InQuad).SetUpdate(true));
    // Taking the rest of the duration keeps the two steps at exactly `duration` together for
    // whatever inPart; a duration of 0.5 with inPart 0.2 gives 0.1 and 0.4.
    sequence.Append(DOScale(transform, scale, duration - inTime).SetEase(Ease::OutBack).SetUpdate(true));
    return sequence;
}

Sequence DOBounceInfinite(Transform& transform, float value, float speed) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(&transform).SetUpdate(true).SetLoops(-1);
    // OutSine slows down towards each extreme and InSine speeds up on the way back to 1, so the
    // four quarters join into a smooth wave. A value of 0.2 runs 1.2, 1, 0.8, 1; one full pass
    // lasts 4 × speed.
    sequence.Append(DOScale(transform, 1 + value, speed).SetEase(Ease::OutSine));
    sequence.Append(DOScale(transform, 1.0f, speed).SetEase(Ease::InSine));
    sequence.Append(DOScale(transform, 1 - value, speed).SetEase(Ease::OutSine));
    sequence.Append(DOScale(transform, 1.0f, speed).SetEase(Ease::InSine));
    return sequence;
}

Sequence DOShakeInfinite(Transform& transform, float value, float speed) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(&transform).SetUpdate(true).SetLoops(-1);
    // The same four-quarter wave as in DOBounceInfinite, around angle 0: a value of 15 swings to
    // 15, 0, -15 and 0 degrees. x and y are targeted at 0 too, so a tilt about those axes is not
    // kept.
    sequence.Append(DORotate(transform, {0, 0, value}, speed, RotateMode::Fast).SetEase(Ease::OutSine));
    sequence.Append(DORotate(transform, {0, 0, 0}, speed, RotateMode::Fast).SetEase(Ease::InSine));
    sequence.Append(DORotate(transform, {0, 0, -value}, speed, RotateMode::Fast).SetEase(Ease::OutSine));
    sequence.Append(DORotate(transform, {0, 0, 0}, speed, RotateMode::Fast).SetEase(Ease::InSine));
    return sequence;
}

Sequence DOFadeInfinite(Graphic& graphic, float speed) {
    Graphic* g = &graphic;
    auto getter = [g] { return g->GetColor(); };
    auto setter = [g](Color c) { g->SetColor(c); };
    Sequence sequence = Tweening::CreateSequence();
    // Id and link are set on the sequence, which holds both fades, so they end together with the
    // graphic.
    sequence.SetId(g).SetLink(g).SetLoops(-1);
    sequence.Append(Tweening::ToAlpha(getter, setter, 1, speed).SetEase(Ease::OutSine));
    sequence.Append(Tweening::ToAlpha(getter, setter, 0, speed).SetEase(Ease::InSine));
    return sequence;
}

namespace {

// The growing bounce and shake share their timing: `loops` passes of four tweens, the swing of pass i
// a = s + (1 - s) / loops × i, tween k lasting minSpeed + (maxSpeed - minSpeed) × clamp01(s + step × k).
template <class MakeTween>
Sequence GrowingLoops(Transform& transform, float minSpeed, float maxSpeed, int loops, float startingLerp,
                      MakeTween&& make) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(&transform);
    // Leaves before the divisions by loops below; the caller still gets a sequence that carries
    // the id.
    if (loops <= 0) return sequence;
    const float s = Mathf::Clamp01(startingLerp);
    // Spreads the way from s to 1 over all the tweens. With s = 0.5 and loops = 2 the step is 0.5
    // / 8 = 0.0625. At s = 1 the step is 0, so the swing is full and each tween lasts maxSpeed
    // from the start.
    const float step = (1 - s) / static_cast<float>(4 * loops);
    for (int i = 0; i < loops; ++i) {
        // The swing changes once per pass, so both sides of a pass are equally wide: s = 0.5 and
        // loops = 2 give 0.5, then 0.75. With s = 0 the first pass has no swing at all.
        const float amplitude = s + (1 - s) / static_cast<float>(loops) * static_cast<float>(i);
        for (int j = 0; j < 4; ++j) {
            const int k = 4 * i + j;
            // The two speeds are durations, so a larger one is slower. Unlike the swing, the
            // duration changes with each tween: for 0.1 to 0.5, s = 0 and loops = 2, the first
            // lasts 0.1 and the last (k = 7) 0.1 + 0.4 × 0.875 = 0.45.
            const float duration = minSpeed + (maxSpeed - minSpeed) * Mathf::Clamp01(s + step * float(k));
            sequence.Append(make(j, amplitude, duration));
        }
    }
    return sequence;
}

}  // namespace

Sequence DOBounceLoops(Transform& transform, float value, float minSpeed, float maxSpeed, int loops,
                       float startingLerp) {
    return GrowingLoops(transform, minSpeed, maxSpeed, loops, startingLerp, [&](int j, float a, float d) {
        // Up, rest, down, rest: the zeros bring the scale back to 1 between the extremes. With
        // value 0.2 and a = 0.5 a pass runs 1.1, 1, 0.9, 1. The two tables are read by the same j
        // and have to stay in step.
        static constexpr float kSign[4] = {1, 0, -1, 0};
        static constexpr Ease kEase[4] = {Ease::OutSine, Ease::InSine, Ease::OutSine, Ease::InSine};
        Tween tween = DOScale(transform, 1 + kSign[j] * a * value, d);
        tween.SetEase(kEase[j]);
        return tween;
    });
}

Sequence DOShakeLoops(Transform& transform, float value, float minSpeed, float maxSpeed, int loops,
                      float startingLerp) {
    return GrowingLoops(transform, minSpeed, maxSpeed, loops, startingLerp, [&](int j, float a, float d) {
        static constexpr float kSign[4] = {1, 0, -1, 0};
        static constexpr Ease kEase[4] = {Ease::OutSine, Ease::InSine, Ease::OutSine, Ease::InSine};
        // With value 10 and a = 0.5 a pass turns to 5, 0, -5 and 0 degrees about z.
        Tween tween = DORotate(transform, {0, 0, kSign[j] * a * value}, d, RotateMode::Fast);
        tween.SetEase(kEase[j]);
        return tween;
    });
}

Tween DOFade(Shadow& shadow, float endValue, float duration) {
    Shadow* s = &shadow;
    // Writing through SetEffectColor is what makes the fade visible, since it marks the graphic
    // for a rebuild; steps that leave the colour equal cost none.
    Tween tween = Tweening::ToAlpha([s] { return s->EffectColor(); }, [s](Color c) { s->SetEffectColor(c); },
                                    endValue, duration);
    tween.SetId(s).SetLink(s);
    return tween;
}

namespace {

// The target's alpha to endValue, with the target as id and linked to it.
template <class Target>
Tween FadeOf(Target& target, float endValue, float duration) {
    // The overload of AlphaOf is picked by the target's type, the only thing in which the three
    // DOFade forms below differ. No alpha is written at the call, so the fade starts from the
    // current one.
    Alpha alpha = AlphaOf(target);
    Tween tween = AlphaTo(alpha.getter, alpha.setter, endValue, duration);
    tween.SetId(&target);
    Link(tween, alpha.link);
    return tween;
}

}  // namespace

Tween DOFade(CanvasGroup& group, float endValue, float duration) {
    return FadeOf(group, endValue, duration);
}

Tween DOFade(Graphic& graphic, float endValue, float duration) {
    return FadeOf(graphic, endValue, duration);
}

Tween DOFade(INimboUi& ui, float endValue, float duration) {
    return FadeOf(ui, endValue, duration);
}

Vector3 FlyToMidPoint(Vector3 start, Vector3 endValue, float arcDirection, float arcFlexion) {
    // Only the sign of arcDirection matters, since its size is divided out with the length. From
    // (0, 0, 0) to (10, 0, 0) with flexion 2, direction 1 gives the normal (0, 1) and the mid
    // point (5, 2, 0); direction -1 gives (5, -2, 0).
    const Vector2 direction{(endValue.x - start.x) * arcDirection, (endValue.y - start.y) * arcDirection};
    const float length = direction.Magnitude();
    // When start and end coincide in x and y, or arcDirection is 0, there is no normal to divide
    // out; the zero vector then leaves the plain middle without a bend.
    const Vector2 normal =
        length > 1e-5f ? Vector2{-direction.y / length, direction.x / length} : Vector2::zero;
    return {start.x + (endValue.x - start.x) * 0.5f + arcFlexion * normal.x,
            start.y + (endValue.y - start.y) * 0.5f + arcFlexion * normal.y, start.z};
}

Tween DOFlyTo(Transform& transform, Vector3 endValue, float duration, float arcDirection, float arcFlexion) {
    const Vector3 start = transform.Position();
    // Random numbers are drawn only for arguments that are 0, and before the mid point is
    // computed, as FlyToMidPoint does not treat 0 as a request for a random value.
    if (arcDirection == 0) arcDirection = Random::Value() > 0.5f ? -1.0f : 1.0f;
    if (arcFlexion == 0) arcFlexion = Random::Range(0.03f, 0.3f);
    const Vector3 mid = FlyToMidPoint(start, endValue, arcDirection, arcFlexion);
    // The start is not listed as a way point; the path sets out from the transform's own position.
    return DOPath(transform, {mid, endValue}, duration, PathType::CatmullRom, PathMode::Full3D, 10);
}

}  // namespace wf::ui::TweenPresetExtensions
