/*
 * Turns a gain of XP into numbers, text and one timed animation for a level bar. The bar describes
 * itself in a LevelFillPlan, and PlayLevelFill chains the plan's callbacks into a sequence:
 * preview, particles, counter, main fill and, on a new level, flash, switch and fade. The plan is
 * gone by the time the steps run, so they hold copies of its callbacks and weak references to its
 * objects. The slot helpers serve single values and keep one tween per slot.
 */
#include "progression/hud/LevelFill.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"

namespace wf::progression {

float LevelFraction(int xp, int begin, int end) {
    if (end <= begin) return xp >= begin ? 1.0f : 0.0f;
    return static_cast<float>(static_cast<double>(xp) - begin) /
           static_cast<float>(static_cast<double>(end) - begin);
}

std::string LevelCounterText(int value, int next) {
    return std::to_string(std::min(value, next)) + " / " + std::to_string(next);
}

void UpdateProgressInt(int value, std::function<int()> get, std::function<void(int)> set, Tween& slot,
                       bool animated, float duration) {
    // Without this, the old tween would go on writing its own values over the new one.
    slot.Kill();
    if (!animated) {
        set(value);
        return;
    }
    slot = Tweening::To(std::move(get), set, value, duration).OnComplete([set, value] { set(value); });
}

void UpdateProgressFloat(float value, std::function<float()> get, std::function<void(float)> set, Tween& slot,
                         bool animated, float duration) {
    slot.Kill();
    if (!animated) {
        set(value);
        return;
    }
    slot = Tweening::To(std::move(get), set, value, duration).OnComplete([set, value] { set(value); });
}

Vector3 FillTargetPoint(const RectTransform& fill, float f, float t) {
    const float w = fill.Size().x;
    const Transform& transform = fill.GetTransform();
    const Vector3 local = transform.LocalPosition();
    // Subtracting half the width counts from the left edge of a centred fill. With width 400, f
    // 0.2 and t 0.6, the middle is 0.4, so x is 160 - 200 = -40 plus the fill's own position.
    const Vector3 point(w * (f + (t - f) * 0.5f) - w * 0.5f + local.x, local.y - 10.0f, 0.0f);
    if (Transform* parent = transform.Parent()) return parent->TransformPoint(point);
    return point;
}

namespace {

Tween FadeGroup(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> ref(&group);
    return Tweening::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                        [ref](float a) {
                            if (ref) ref->SetAlpha(a);
                        },
                        alpha, duration);
}

// The overlay's fade and the bar's pulse, two tweens on their own with the owner as id.
void Flash(const LevelFillPlan& plan, float alpha, float scale) {
    if (plan.overlay)
        FadeGroup(*plan.overlay, alpha, LevelFillTimings::kFlash).SetEase(Ease::InBack).SetId(plan.owner);
    if (plan.pulse)
        DOScale(*plan.pulse, scale, LevelFillTimings::kFlash).SetEase(Ease::InBack).SetId(plan.owner);
}

}  // namespace

Sequence PlayLevelFill(const LevelFillPlan& plan) {
    const float target = plan.levelUp ? 1.0f : std::clamp(plan.target, 0.0f, 1.0f);
    // A gain that interrupts another carries on from the longer fill, so the preview does not jump
    // back: main 0.2 and preview 0.5 start at 0.5.
    plan.setPreviewFill(std::max(plan.mainFill(), plan.previewFill()));
    plan.showPreview(true);
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(plan.owner);
    sequence.Append(Tweening::To(plan.previewFill, plan.setPreviewFill, target, LevelFillTimings::kPreview)
                        .SetEase(Ease::InOutCubic)
                        .SetId(plan.previewId));
    // Both calls happen now, while the sequence is being built, so the burst is created at the
    // moment of the gain and not when its turn comes.
    if (plan.particles) sequence.Append(plan.particles(plan.aim ? plan.aim(target) : Vector3::zero));
    sequence.AppendCallback(plan.countUp);
    sequence.Append(Tweening::To(plan.mainFill, plan.setMainFill, target, LevelFillTimings::kMain)
                        .SetEase(Ease::InOutCubic));
    auto showPreview = plan.showPreview;
    sequence.AppendCallback([showPreview] { showPreview(false); });
    if (!plan.levelUp) return sequence;
    LevelFillPlan flash;
    flash.owner = plan.owner;
    flash.overlay = plan.overlay;
    flash.pulse = plan.pulse;
    Ref<CanvasGroup> overlay(plan.overlay);
    Ref<Transform> pulse(plan.pulse);
    sequence.AppendCallback([flash, overlay, pulse] {
        if (overlay) {
            // Cleared before it is shown, so that an alpha left from earlier is not seen for a
            // frame.
            overlay->SetAlpha(0);
            overlay->GetGameObject().SetActive(true);
        }
        LevelFillPlan live = flash;
        live.overlay = overlay.Get();
        live.pulse = pulse.Get();
        Flash(live, 1.0f, LevelFillTimings::kPulseScale);
    });
    // The flash tweens run outside the sequence, so this wait gives them their 0.4 s; the level
    // then changes under a full overlay.
    sequence.AppendInterval(LevelFillTimings::kWait);
    sequence.AppendCallback(plan.switchLevel);
    sequence.AppendCallback([flash, overlay, pulse] {
        LevelFillPlan live = flash;
        live.overlay = overlay.Get();
        live.pulse = pulse.Get();
        Flash(live, 0.0f, 1.0f);
    });
    sequence.AppendInterval(LevelFillTimings::kWait);
    auto finished = plan.finished;
    sequence.AppendCallback([overlay, finished] {
        if (overlay) overlay->GetGameObject().SetActive(false);
        if (finished) finished();
    });
    return sequence;
}

}  // namespace wf::progression
