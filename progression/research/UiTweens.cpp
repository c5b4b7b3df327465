/*
 * Each tween is a getter and setter pair handed to Tweening::To, and both lambdas hold their own
 * copy of a Ref to the target. The Ref is tested on every read and write, so the target may be
 * destroyed in mid-tween. The value a getter returns for a dead target only fills the return,
 * since the matching setter then writes nothing.
 */
#include "progression/research/UiTweens.h"

#include "engine/tween/Tweening.h"

namespace wf::progression {

Tween FadeGroupTo(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> ref(&group);
    return Tweening::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                        [ref](float a) {
                            if (ref) ref->SetAlpha(a);
                        },
                        alpha, duration);
}

// Only the alpha moves. The setter has no test of its own, because SetGraphicAlpha accepts the
// null that a dead Ref yields.
Tween FadeGraphicTo(Graphic& graphic, float alpha, float duration) {
    Ref<Graphic> ref(&graphic);
    return Tweening::To([ref] { return ref ? ref->GetColor().a : 0.0f; },
                        [ref](float a) { SetGraphicAlpha(ref.Get(), a); }, alpha, duration);
}

// Writes all four channels, alpha included, so running it together with FadeGraphicTo on one
// graphic makes the two overwrite each other's alpha.
Tween ColorGraphicTo(Graphic& graphic, Color color, float duration) {
    Ref<Graphic> ref(&graphic);
    return Tweening::To([ref] { return ref ? ref->GetColor() : Color::white; },
                        [ref](Color c) {
                            if (ref) ref->SetColor(c);
                        },
                        color, duration);
}

Tween SizeDeltaTo(RectTransform& rect, Vector2 size, float duration) {
    Ref<RectTransform> ref(&rect);
    return Tweening::To([ref] { return ref ? ref->SizeDelta() : Vector2(); },
                        [ref](Vector2 v) {
                            if (ref) ref->SetSizeDelta(v);
                        },
                        size, duration);
}

Tween AnchorPosTo(RectTransform& rect, Vector2 position, float duration) {
    Ref<RectTransform> ref(&rect);
    return Tweening::To([ref] { return ref ? ref->AnchoredPosition() : Vector2(); },
                        [ref](Vector2 v) {
                            if (ref) ref->SetAnchoredPosition(v);
                        },
                        position, duration);
}

void SetGraphicAlpha(Graphic* graphic, float alpha) {
    if (!graphic) return;
    // Reads the current colour on each call, so a change of red, green or blue made meanwhile is
    // kept.
    Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace wf::progression
