/*
 * Shows a word with a bouncing text and an outline that fades and grows, then hides it again.
 * Awake makes both invisible and remembers the designed outline width, which every Show later
 * animates back to. Show first cancels what an earlier Show or Hide left running, then starts the
 * entrance and, for a positive time, schedules Hide. Hide plays the exit and switches the object
 * off when the text's tween completes.
 */
#include "ui/hud/Announcer.h"

#include "app/lark/EngineClassesExtensions.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"
#include "ui/animation/Shadow.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::ui {

void Announcer::Setup(wf::Text* text, Shadow* outline, std::vector<std::string> good,
                      std::vector<std::string> bad) {
    _text.Reset(text);
    _outline.Reset(outline);
    _good = std::move(good);
    _bad = std::move(bad);
}

void Announcer::Awake() {
    if (wf::Text* text = _text.Get()) {
        Color color = text->GetColor();
        color.a = 0;
        text->SetColor(color);
    }
    if (Shadow* outline = _outline.Get()) {
        Color color = outline->EffectColor();
        color.a = 0;
        outline->SetEffectColor(color);
        // Read before the distance is zeroed, or the outline would have no width to grow to. Only
        // x is kept, and it later serves both axes.
        _outlineWidth = outline->EffectDistance().x;
        outline->SetEffectDistance(Vector2{0, 0});
    }
}

void Announcer::OnDestroy() {
    // The outline's tweens call back into this announcer but are linked to the outline, which may
    // outlive it.
    if (Shadow* outline = _outline.Get()) Tweening::Kill(outline);
}

float Announcer::OutlineAlpha() const {
    const Shadow* outline = _outline.Get();
    return outline ? outline->EffectColor().a : 0;
}

void Announcer::SetOutlineAlpha(float alpha) {
    if (Shadow* outline = _outline.Get()) {
        Color color = outline->EffectColor();
        color.a = alpha;
        outline->SetEffectColor(color);
    }
}

float Announcer::OutlineWidth() const {
    const Shadow* outline = _outline.Get();
    return outline ? outline->EffectDistance().x : 0;
}

void Announcer::SetOutlineWidth(float width) {
    if (Shadow* outline = _outline.Get()) outline->SetEffectDistance(Vector2{width, width});
}

const std::string& Announcer::Pick(const std::vector<std::string>& phrases) {
    // Static, so the reference returned for an empty list stays valid after the call.
    static const std::string kNone;
    if (phrases.empty()) return kNone;
    // The upper bound is exclusive: three phrases give an index from 0 to 2.
    return phrases[std::size_t(Random::Range(0, int(phrases.size())))];
}

// Starts two tweens under the same id, so a single Kill on the outline stops both alpha and width.
// They start from the current values, so an interrupted animation continues without a jump in
// width.
void Announcer::TweenOutline(Shadow& outline, float alpha, float width, Ease ease, float delay) {
    Tweening::To([this] { return OutlineAlpha(); }, [this](float a) { SetOutlineAlpha(a); }, alpha,
                 kOutlineTime)
        .SetDelay(delay)
        .SetEase(ease)
        .SetUpdate(true)
        .SetId(&outline)
        .SetLink(&outline);
    Tweening::To([this] { return OutlineWidth(); }, [this](float w) { SetOutlineWidth(w); }, width,
                 kOutlineTime)
        .SetDelay(delay)
        .SetEase(ease)
        .SetUpdate(true)
        .SetId(&outline)
        .SetLink(&outline);
}

void Announcer::ShowGood() {
    Show(Pick(_good), kShortTime, _goodOutlineColor);
}

void Announcer::ShowGoodInfinite() {
    // A time of 0 schedules no hide, so the word stays until Hide or another Show.
    Show(Pick(_good), 0, _goodOutlineColor);
}

void Announcer::ShowBad() {
    Show(Pick(_bad), kShortTime, _badOutlineColor);
}

void Announcer::Show(const std::string& text, float time) {
    Show(text, time, _goodOutlineColor);
}

void Announcer::Show(const std::string& text, float time, Color outlineColor) {
    wf::Text* view = _text.Get();
    if (!view) return;
    GetGameObject().SetActive(true);
    // Stopping the routines cancels a pending hide.
    StopAllRoutines();
    // Also drops an unfinished hide, whose completion would otherwise switch off the word now
    // being shown.
    Tweening::Kill(view);
    view->SetText(text);
    // A killed bounce can leave the text at any scale, so the entrance starts from a known one.
    view->GetTransform().SetLocalScale(Vector3{1, 1, 1});
    TweenPresetExtensions::DOShowBounce(*view, kShowBounceTime, kShowBounceScale, 0);
    if (Shadow* outline = _outline.Get()) {
        Tweening::Kill(outline);
        // The colour's own alpha is ignored: the outline starts transparent and always fades to 1.
        outlineColor.a = 0;
        outline->SetEffectColor(outlineColor);
        TweenOutline(*outline, 1.0f, _outlineWidth, Ease::InQuad, kOutlineDelay);
    }
    // The entrance is added on top of the time: 0.8 s shown plus 0.4 s of bounce hides the word
    // after 1.2 s.
    if (time > 0)
        lark::EngineClassesExtensions::Delayed(
            *this, [this] { Hide(); }, time + kShowBounceTime);
}

void Announcer::Hide() {
    if (wf::Text* view = _text.Get()) {
        Tweening::Kill(view);
        // Held as a Ref and checked on completion, since the object may be gone by then.
        Ref<GameObject> self(&GetGameObject());
        TweenPresetExtensions::DOHideBounce(*view, kHideBounceTime, kHideBounceScale, 0)
            .first.OnComplete([self] {
                if (GameObject* object = self.Get()) object->SetActive(false);
            });
    }
    if (Shadow* outline = _outline.Get()) {
        Tweening::Kill(outline);
        TweenOutline(*outline, 0.0f, 0.0f, Ease::OutQuad, 0);
    }
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::Announcer, "Announcer");
