#pragma once
// What the HUD's level bars (island, player, home) share: the level fraction of an XP amount, the counter
// text, the value tweens kept in a slot, and the fill sequence a gain of XP plays. The sequence runs the
// preview fill ahead (0.7 s), an optional particle burst, the counter (0.3 s) and the main fill (0.6 s);
// a level change then flashes the overlay and pulses the bar (0.4 s), waits 0.4 s, switches to the new
// level, and fades back (0.4 s, then 0.4 s more). Main thread only.

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace wf {
class Transform;
class RectTransform;
}  // namespace wf

namespace wf::progression {

// The share of the level [begin, end) that xp has filled, 0..1. A level with no XP to earn (end not above
// begin, as zero steps in the designer table give) reads as full once reached and empty before, never a
// division by zero.
float LevelFraction(int xp, int begin, int end);

// "{0} / {1}": the value, at most next, against next.
std::string LevelCounterText(int value, int next);

// Kills the tween in the slot; then sets the value at once, or tweens from the getter's value over the
// duration (default easing), storing the tween in the slot and setting the exact value once more when it
// completes.
void UpdateProgressInt(int value, std::function<int()> get, std::function<void(int)> set, Tween& slot,
                       bool animated, float duration);
void UpdateProgressFloat(float value, std::function<float()> get, std::function<void(float)> set, Tween& slot,
                         bool animated, float duration);

// The middle of the stretch of the fill that is about to fill (from its fill f to t), 10 units below it,
// in world space: the particles' aim.
Vector3 FillTargetPoint(const RectTransform& fill, float f, float t);

struct LevelFillTimings {
    static constexpr float kPreview = 0.7f;
    static constexpr float kCounter = 0.3f;
    static constexpr float kMain = 0.6f;
    static constexpr float kFlash = 0.4f;
    static constexpr float kWait = 0.4f;
    static constexpr float kPulseScale = 1.1f;
};

// The parts of one bar the fill sequence moves, and what the bar does at each of its steps.
struct LevelFillPlan {
    const void* owner = nullptr;      // id of the sequence and the flash tweens
    const void* previewId = nullptr;  // id of the preview fill's tween
    std::function<float()> mainFill;  // the main fill, 0..1
    std::function<void(float)> setMainFill;
    std::function<float()> previewFill;
    std::function<void(float)> setPreviewFill;
    std::function<void(bool)> showPreview;
    CanvasGroup* overlay = nullptr;  // the flash; optional
    Transform* pulse = nullptr;      // what scales to 1.1 on a level change; optional
    bool levelUp = false;            // the gain reaches a new level: fill to the end, flash, switch
    float target = 0;                // the fill to reach without a level change
    // The particle burst aimed at a world point; empty for a bar without particles.
    std::function<Sequence(Vector3 aim)> particles;
    std::function<Vector3(float target)> aim;
    std::function<void()> countUp;      // the counter's 0.3 s tween to the new XP
    std::function<void()> switchLevel;  // the new level's number, end and fraction
    std::function<void()> finished;     // after a level change's last step
};

// The sequence (id plan.owner) of one animated gain, started at once.
Sequence PlayLevelFill(const LevelFillPlan& plan);

// What every bar type (with Progress / SetProgress and TextProgress / SetTextProgress) does the same way.
// The callbacks hold the bar and its preview image weakly: a bar destroyed mid-sequence is left alone.

// The counter tweened in its slot.
template <class Bar>
void TweenBarText(Bar& bar, int value, Tween& slot, bool animated, float duration) {
    Ref<Bar> self(&bar);
    UpdateProgressInt(
        value, [self] { return self ? self->TextProgress() : 0; },
        [self](int v) {
            if (self) self->SetTextProgress(v);
        },
        slot, animated, duration);
}

// The main fill tweened in its slot.
template <class Bar>
void TweenBarFill(Bar& bar, float value, Tween& slot, bool animated, float duration) {
    Ref<Bar> self(&bar);
    UpdateProgressFloat(
        value, [self] { return self ? self->Progress() : 0.0f; },
        [self](float v) {
            if (self) self->SetProgress(v);
        },
        slot, animated, duration);
}

// The plan's owner and fills: the main fill is the bar's, the preview fill and its showing the preview
// image's (any image with a fill amount; without one, it reads 0 and takes nothing).
template <class Bar, class FillImage>
void BindBarFills(LevelFillPlan& plan, Bar& bar, FillImage* preview) {
    Ref<Bar> self(&bar);
    Ref<FillImage> image(preview);
    plan.owner = &bar;
    plan.previewId = preview;
    plan.mainFill = [self] { return self ? self->Progress() : 0.0f; };
    plan.setMainFill = [self](float v) {
        if (self) self->SetProgress(v);
    };
    plan.previewFill = [image] { return image ? image->FillAmount() : 0.0f; };
    plan.setPreviewFill = [image](float v) {
        if (image) image->SetFillAmount(std::clamp(v, 0.0f, 1.0f));
    };
    plan.showPreview = [image](bool shown) {
        if (image) image->GetGameObject().SetActive(shown);
    };
}

}  // namespace wf::progression
