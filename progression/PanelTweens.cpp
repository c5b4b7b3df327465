/*
 * Opens and closes a panel by scaling and fading it while the shade behind it fades. PreparePanel
 * sets the hidden starting state, and OpenPanel and ClosePanel pass their targets and easing to
 * Animate, which builds one sequence. Shade and panel may each be null.
 */
#include "progression/PanelTweens.h"

#include <utility>

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"

namespace wf::progression {

namespace {

Tween FadeGroup(CanvasGroup& group, float alpha, float duration) {
    // Held as a Ref and tested at each access, so the tween does nothing once the reference is
    // empty.
    Ref<CanvasGroup> ref(&group);
    return Tweening::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                        [ref](float a) {
                            if (ref) ref->SetAlpha(a);
                        },
                        alpha, duration);
}

Tween FadeImage(Image& image, float alpha, float duration) {
    Ref<Image> ref(&image);
    return Tweening::To([ref] { return ref ? ref->GetColor().a : 0.0f; },
                        [ref](float a) {
                            if (!ref) return;
                            // Reads the colour afresh at each step and replaces only alpha, so a
                            // tint changed during the fade is kept.
                            Color color = ref->GetColor();
                            color.a = a;
                            ref->SetColor(color);
                        },
                        alpha, duration);
}

Sequence Animate(const void* owner, Image* shade, CanvasGroup* panel, float shadeAlpha, float panelAlpha,
                 float scale, float duration, Ease scaleEase, Ease fadeEase, std::function<void()> done) {
    auto sequence = Tweening::CreateSequence();
    sequence.SetId(owner).SetUpdate(true);
    if (panel)
        sequence.Append(DOScale(panel->GetTransform(), scale, duration).SetEase(scaleEase))
            .Join(FadeGroup(*panel, panelAlpha, duration).SetEase(fadeEase));
    else
        sequence.AppendInterval(duration);
    if (shade) sequence.Join(FadeImage(*shade, shadeAlpha, duration));
    // Appended last so that it runs after the scale and both fades; a shade joined after it would
    // no longer start with the panel.
    if (done) sequence.AppendCallback(std::move(done));
    return sequence;
}

}  // namespace

void PreparePanel(Image* shade, CanvasGroup* panel) {
    if (shade) {
        Color color = shade->GetColor();
        color.a = 0;
        shade->SetColor(color);
    }
    if (panel) {
        panel->SetAlpha(0);
        panel->GetTransform().SetLocalScale({0, 0, 0});
    }
}

void OpenPanel(const void* owner, Image* shade, CanvasGroup* panel, float shadeAlpha, float duration,
               std::function<void()> done) {
    // Tweens from the current values to full alpha and scale, so call PreparePanel first to start
    // from nothing. OutBack carries the scale slightly past 1 before it settles.
    Animate(owner, shade, panel, shadeAlpha, 1.0f, 1.0f, duration, Ease::OutBack, Ease::Linear,
            std::move(done));
}

void ClosePanel(const void* owner, Image* shade, CanvasGroup* panel, float duration,
                std::function<void()> done) {
    // Leaves the panel in the state PreparePanel sets. Hiding or removing the object is left to
    // done.
    Animate(owner, shade, panel, 0.0f, 0.0f, 0.0f, duration, Ease::Linear, Ease::OutExpo, std::move(done));
}

}  // namespace wf::progression
