/*
 * Places the button over its anchor and runs its pop tweens. LateUpdate repeats the placement, and
 * Show does it once more up front. The tweens carry the button as their id, so Show, Hide and
 * OnDestroy each begin by stopping what is still running, and two pops never fight over scale and
 * alpha.
 */
#include "progression/WorldAnchoredButton.h"

#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "scene/helpers/Helpers.h"

namespace wf::progression {

namespace {

Tween FadeTo(const Ref<CanvasGroup>& group, float alpha) {
    // Both lambdas hold their own reference and test it on each call, so a group that has gone is
    // skipped.
    return Tweening::To([group] { return group ? group->Alpha() : 0.0f; },
                        [group](float a) {
                            if (group) group->SetAlpha(a);
                        },
                        alpha, WorldAnchoredButton::ShowTime);
}

}  // namespace

void WorldAnchoredButton::Awake() {
    FactoryProduct::Awake();
    if (_button) _click = _button->onClick.Connect([this] { OnPressed(); });
}

void WorldAnchoredButton::OnDestroy() {
    _click.Disconnect();
    Tweening::Kill(this);
    FactoryProduct::OnDestroy();
}

void WorldAnchoredButton::Follow() {
    Transform* anchor = _anchor.Get();
    auto* parent = dynamic_cast<RectTransform*>(GetTransform().Parent());
    if (!anchor || !parent || !_canvasGroup) return;
    Vector2 point;
    // When the projection reports failure the button keeps its last position.
    if (scene::Helpers::WorldToScreenPoint(anchor->Position(), *parent, point))
        if (auto* rect = dynamic_cast<RectTransform*>(&_canvasGroup->GetTransform()))
            rect->SetAnchoredPosition3D({point.x, point.y, 0});
}

void WorldAnchoredButton::LateUpdate() {
    Follow();
}

void WorldAnchoredButton::Show() {
    Tweening::Kill(this);
    Follow();
    if (!_canvasGroup) return;
    // Set at once, not by the tween: the sequence opens with a wait, during which the button must
    // already be invisible. Fully shown after 0.15 + 0.15 = 0.3 s.
    _canvasGroup->GetTransform().SetLocalScale({0, 0, 0});
    _canvasGroup->SetAlpha(0);
    Ref<CanvasGroup> group = _canvasGroup;
    auto show = Tweening::CreateSequence();
    show.SetId(this)
        .SetUpdate(true)
        .AppendInterval(ShowTime)
        .Append(DOScale(group->GetTransform(), 1.0f, ShowTime).SetEase(Ease::OutBack))
        .Join(FadeTo(group, 1.0f).SetEase(Ease::OutBack));
}

void WorldAnchoredButton::Hide(std::function<void()> callback) {
    Tweening::Kill(this);
    // With nothing to animate the callback still runs, immediately, so HideAndDestroy works
    // without a canvas group.
    if (!_canvasGroup) {
        if (callback) callback();
        return;
    }
    Ref<CanvasGroup> group = _canvasGroup;
    auto hide = Tweening::CreateSequence();
    hide.SetId(this)
        .SetUpdate(true)
        .Append(DOScale(group->GetTransform(), 0.0f, ShowTime).SetEase(Ease::InBack))
        .Join(FadeTo(group, 0.0f).SetEase(Ease::InBack));
    if (callback) hide.AppendCallback(std::move(callback));
}

void WorldAnchoredButton::HideAndDestroy() {
    Ref<WorldAnchoredButton> self(this);
    Hide([self] {
        if (self) self->Destroy();
    });
}

}  // namespace wf::progression
