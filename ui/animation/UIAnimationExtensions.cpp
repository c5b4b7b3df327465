/*
 * Shows and hides canvas groups, texts, transforms, popups and world buttons by tweening scale and
 * alpha together. The delayed canvas group forms put an interval and a callback in a sequence, and
 * the callback starts separate tweens, so ids rather than the sequence tie the stages together.
 * Popups work the same way with an id chosen by the caller, whereas the world button forms keep
 * their tweens inside the returned sequence. Many tweens are set to unscaled time so that they
 * play while the game is paused.
 */
#include "ui/animation/UIAnimationExtensions.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::ui::UIAnimationExtensions {

namespace {

Tween AlphaTo(CanvasGroup* group, float endValue, float duration) {
    Tween tween = Tweening::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                               endValue, duration);
    // The accessors keep a bare group pointer, so the link must end the tween when the group is
    // destroyed. Id, ease and update mode are left to the caller.
    tween.SetLink(group);
    return tween;
}

// The waiting part of a show or hide: an interval of `delay`, then the callback; the group is the id and,
// through the link, a group destroyed while waiting takes the sequence with it.
Sequence Delayed(CanvasGroup& group, float delay, bool unscaled, std::function<void()> callback) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(delay).AppendCallback(std::move(callback));
    sequence.SetId(&group).SetLink(&group).SetUpdate(unscaled);
    return sequence;
}

}  // namespace

Sequence ShowCanvasGroup(CanvasGroup& canvasGroup, float delay, float time, bool animated, bool onlyAlpha) {
    // The waiting sequence and the tweens it starts share the group as id, so this stops a pending
    // or running hide before it can work against the show.
    Tweening::Kill(&canvasGroup);
    CanvasGroup* group = &canvasGroup;
    // The returned sequence covers just the wait and the callback. Once the callback has run, the
    // scale and fade are tweens of their own, and killing the returned handle no longer stops
    // them; killing by group does.
    return Delayed(canvasGroup, delay, true, [group, time, animated, onlyAlpha] {
        Transform& transform = group->GetTransform();
        if (animated) {
            // The pop keeps its own length: a slow fade still scales in quickly.
            if (!onlyAlpha)
                DOScale(transform, Vector3::one, 0.2f).SetEase(Ease::OutBack).SetId(group).SetUpdate(true);
            AlphaTo(group, 1, time).SetEase(Ease::OutBack).SetId(group).SetUpdate(true);
        } else {
            if (!onlyAlpha) transform.SetLocalScale(Vector3::one);
            group->SetAlpha(1);
        }
    });
}

Sequence HideCanvasGroup(CanvasGroup& canvasGroup, float delay, float time, bool animated, bool onlyAlpha) {
    Tweening::Kill(&canvasGroup);
    CanvasGroup* group = &canvasGroup;
    return Delayed(canvasGroup, delay, true, [group, time, animated, onlyAlpha] {
        Transform& transform = group->GetTransform();
        if (animated) {
            // Hiding without onlyAlpha leaves the scale at 0, and a later show with onlyAlpha does
            // not touch the scale. A hide and the show that undoes it therefore need the same
            // onlyAlpha.
            if (!onlyAlpha)
                DOScale(transform, Vector3::zero, time).SetEase(Ease::InBack).SetId(group).SetUpdate(true);
            AlphaTo(group, 0, time).SetEase(Ease::InBack).SetId(group).SetUpdate(true);
        } else {
            if (!onlyAlpha) transform.SetLocalScale(Vector3::zero);
            group->SetAlpha(0);
        }
    });
}

void ShowCanvasGroup(CanvasGroup& canvasGroup, float maxScale, float minScale, float delay, float time,
                     bool animated) {
    CanvasGroup* group = &canvasGroup;
    // This wait follows game time, so a time scale of 0 holds it back, while the fade started by
    // the callback is unscaled.
    Delayed(canvasGroup, delay, false, [group, maxScale, minScale, delay, time, animated] {
        Transform& transform = group->GetTransform();
        if (animated) {
            LightBounce(transform, 1, maxScale, minScale, delay, time);
            // Twice the time matches the first two legs of the bounce, up to maxScale and down to
            // minScale.
            AlphaTo(group, 1, 2 * time).SetEase(Ease::OutBack).SetId(group).SetUpdate(true);
        } else {
            transform.SetLocalScale(Vector3::one);
            group->SetAlpha(1);
        }
    });
}

void ShowCanvasGroupBounce(CanvasGroup& canvasGroup, float maxScale, float minScale, float delay, float time,
                           bool animated) {
    ShowCanvasGroup(canvasGroup, maxScale, minScale, delay, time, animated);
}

void LightBounce(Transform& transform, int times, float maxScale, float minScale, float delay, float time,
                 std::function<void()> callBack) {
    Sequence sequence = Tweening::CreateSequence();
    // The loop count applies to the whole sequence, so the delay and the callback belong to each
    // pass, not just the legs. With a time of 0.2 the legs of one pass take 0.2 + 0.2 + 0.1 = 0.5
    // s.
    sequence.SetTarget(&transform).SetId(&transform).SetLink(&transform).SetLoops(times);
    sequence.AppendInterval(delay);
    sequence.Append(DOScale(transform, maxScale, time).SetEase(Ease::OutQuad));
    sequence.Append(DOScale(transform, minScale, time).SetEase(Ease::InQuad));
    sequence.Append(DOScale(transform, 1.0f, time / 2).SetEase(Ease::OutQuad));
    sequence.AppendCallback([callBack = std::move(callBack)] {
        if (callBack) callBack();
    });
}

namespace {

Tween TextAlphaTo(Text& text, float endValue, float duration) {
    Text* t = &text;
    // The whole colour is read and written, but ToAlpha changes just its alpha, so the text keeps
    // its hue.
    Tween tween = Tweening::ToAlpha([t] { return t->GetColor(); }, [t](Color c) { t->SetColor(c); }, endValue,
                                    duration);
    tween.SetId(t).SetLink(t).SetUpdate(true);
    return tween;
}

}  // namespace

void ShowText(Text& text, float time, bool animated) {
    if (animated) {
        // The fade has the text as id and the scale has the transform, so stopping both takes two
        // kills.
        TextAlphaTo(text, 1, time).SetEase(Ease::OutBack);
        ShowTransform(text.GetTransform(), time);
    } else {
        TextAlphaTo(text, 1, 0);
        text.GetTransform().SetLocalScale(Vector3::one);
    }
}

void HideText(Text& text, float time, bool animated) {
    if (animated) {
        TextAlphaTo(text, 0, time).SetEase(Ease::InBack);
        HideTransform(text.GetTransform(), time);
    } else {
        TextAlphaTo(text, 0, 0);
        text.GetTransform().SetLocalScale(Vector3::zero);
    }
}

void ShowTransform(Transform& transform, float time) {
    DOScale(transform, Vector3::one, time).SetEase(Ease::OutBack).SetId(&transform).SetUpdate(true);
}

void HideTransform(Transform& transform, float time) {
    DOScale(transform, 0.0f, time).SetEase(Ease::InBack).SetId(&transform).SetUpdate(true);
}

void ShowPopup(TweenId id, Image* shade, CanvasGroup* root, Transform* panel, float time,
               std::function<void()> shown) {
    using TweenPresetExtensions::DOFade;
    if (shade) {
        // The alpha found on entry is the goal of the fade: a shade at 0.6 drops to 0 and returns
        // to 0.6. It must therefore hold its fully shown alpha when this is called, and HidePopup
        // leaves it at 0.
        const float alpha = shade->GetAlpha();
        shade->SetAlpha(0);
        DOFade(*shade, alpha, time).SetId(id).SetUpdate(true);
    }
    if (root) {
        root->SetAlpha(0);
        DOFade(*root, 1, time).SetId(id).SetUpdate(true);
    }
    // Without a panel there is no growth to wait for, so shown runs at once, while the fades above
    // may still be playing.
    if (!panel) {
        if (shown) shown();
        return;
    }
    panel->SetLocalScale({0, 0, 0});
    Tween grow = DOScale(*panel, 1.0f, time).SetEase(Ease::OutBack).SetId(id).SetUpdate(true);
    if (shown) grow.OnComplete(std::move(shown));
}

void HidePopup(TweenId id, Image* shade, CanvasGroup* root, Transform* panel, float time,
               std::function<void()> hidden) {
    using TweenPresetExtensions::DOFade;
    // Stops a show still in progress, which would otherwise write to the same alphas and scale.
    // The kill takes in whatever else carries the id, so two popups open together need different
    // ids.
    Tweening::Kill(id);
    if (shade) DOFade(*shade, 0, time).SetId(id).SetUpdate(true);
    if (root) DOFade(*root, 0, time).SetEase(Ease::OutExpo).SetId(id).SetUpdate(true);
    if (!panel) {
        if (hidden) hidden();
        return;
    }
    Tween shrink = DOScale(*panel, 0.0f, time).SetId(id).SetUpdate(true);
    if (hidden) shrink.OnComplete(std::move(hidden));
}

Sequence PopInWorldButton(CanvasGroup& group, float time) {
    Sequence sequence = Tweening::CreateSequence();
    // The button waits for time and then takes time again to appear, so 0.3 means 0.6 s in total.
    // No id or update mode is set here; the caller can set them on the returned sequence.
    sequence.AppendInterval(time);
    sequence.Append(DOScale(group.GetTransform(), 1.0f, time).SetEase(Ease::OutBack));
    sequence.Join(TweenPresetExtensions::DOFade(group, 1.0f, time).SetEase(Ease::OutBack));
    return sequence;
}

Sequence PopOutWorldButton(CanvasGroup* group, TweenId id, float time, std::function<void()> done) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(id).SetUpdate(true);
    // A null group leaves the sequence with nothing but its callback, so done is still reached.
    if (group) {
        sequence.Append(DOScale(group->GetTransform(), 0.0f, time).SetEase(Ease::InBack));
        sequence.Join(TweenPresetExtensions::DOFade(*group, 0.0f, time).SetEase(Ease::InBack));
    }
    sequence.AppendCallback([done = std::move(done)] {
        // Calling an empty std::function throws, so a caller that passes none has to be caught
        // here.
        if (done) done();
    });
    return sequence;
}

}  // namespace wf::ui::UIAnimationExtensions
