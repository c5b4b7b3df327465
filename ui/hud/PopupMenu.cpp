/*
 * Drives the menu's show and hide tweens and keeps a scroll view's fader strips matched to the
 * content still hidden. Show and Hide first kill the tweens carrying the menu's id, so whichever
 * was called last wins, and the deactivation hangs on the end of Hide's scale tween. The scroll
 * handler records the strips' sizes once, then recomputes them from the content's position at each
 * scroll event.
 */
#include "ui/hud/PopupMenu.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/ScrollRect.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::ui {

namespace {

using TweenPresetExtensions::DOFade;

}  // namespace

void PopupMenu::Awake() {
    // Each subscription is kept beside its button so that OnDestroy can undo it; empty slots in
    // the list are skipped.
    for (const Ref<Button>& button : _closeButtons)
        if (button) _clicks.emplace_back(button, button->onClick.Subscribe([this] { Hide(); }));
}

void PopupMenu::Show() {
    GetGameObject().SetActive(true);
    if (_canvasGroup) _canvasGroup->SetInteractable(true);
    const TweenId id(this);
    // This also drops a hide in progress together with its completion, which would otherwise
    // deactivate the menu just shown.
    Tweening::Kill(id);
    if (_fadeImage) {
        _fadeImage->SetAlpha(0);
        DOFade(*_fadeImage, kBackdropAlpha, kShowTime).SetId(id).SetUpdate(true);
    }
    if (_menuRT) {
        _menuRT->SetLocalScale({0, 0, 0});
        DOScale(*_menuRT, 1.0f, kShowTime).SetEase(Ease::OutBack).SetId(id).SetUpdate(true);
    }
}

void PopupMenu::Hide() {
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    const TweenId id(this);
    Tweening::Kill(id);
    if (_fadeImage) DOFade(*_fadeImage, 0, kHideTime).SetId(id).SetUpdate(true);
    // The completion holds a Ref and tests it again, since the menu may be gone by the time the
    // tween ends.
    Ref<PopupMenu> self(this);
    auto done = [self] {
        if (self) self->GetGameObject().SetActive(false);
    };
    // Without a body there is no scale tween to wait for, so the menu is deactivated at once, even
    // if a backdrop fade has just begun.
    if (!_menuRT) {
        done();
        return;
    }
    DOScale(*_menuRT, 0.0f, kHideTime).SetEase(Ease::InBack).SetId(id).SetUpdate(true).OnComplete(done);
}

void PopupMenu::OnDestroy() {
    Tweening::Kill(TweenId(this));
    for (auto& [button, click] : _clicks)
        if (button) button->onClick.Unsubscribe(click);
    _clicks.clear();
}

ScrollFadeHandler::Thickness ScrollFadeHandler::Compute(Vector2 position, Vector2 content, Vector2 view,
                                                        Thickness designed) {
    Thickness t;
    // With 1000 of content in a view of 600, scrolled to y = 380, 380 is hidden above and 1000 -
    // 600 - 380 = 20 below; designed strips of 60 become 60 and 20. Content shorter than the view
    // gives a negative rest, which clamps to 0.
    t.top = std::clamp(position.y, 0.0f, designed.top);
    t.bottom = std::clamp(content.y - view.y - position.y, 0.0f, designed.bottom);
    // Sideways the sign turns: content moved to x = -30 has 30 hidden at the left.
    t.left = std::clamp(-position.x, 0.0f, designed.left);
    t.right = std::clamp(content.x - view.x + position.x, 0.0f, designed.right);
    return t;
}

void ScrollFadeHandler::Awake() {
    if (_scrollRect) {
        _scrollRectRT.Reset(_scrollRect->GetGameObject().GetComponent<RectTransform>());
        _changed = _scrollRect->onValueChanged.Subscribe(
            [this](Vector2 position) { RecalculateFadersSize(position); });
    }
    // The designed sizes must be read before the first recalculation, which overwrites the strips'
    // sizes.
    _topFaderSize = _topFaderRT ? _topFaderRT->Size().y : 0;
    _bottomFaderSize = _bottomFaderRT ? _bottomFaderRT->Size().y : 0;
    _leftFaderSize = _leftFaderRT ? _leftFaderRT->Size().x : 0;
    _rightFaderSize = _rightFaderRT ? _rightFaderRT->Size().x : 0;
    RecalculateFadersSize();
}

// The event's position is ignored; the content's own anchored position is used, so a call without
// an argument gives the same result.
void ScrollFadeHandler::RecalculateFadersSize(Vector2) {
    if (!_contentRT || !_scrollRectRT) return;
    const Thickness t = Compute(_contentRT->AnchoredPosition(), _contentRT->Size(), _scrollRectRT->Size(),
                                Thickness{_topFaderSize, _bottomFaderSize, _leftFaderSize, _rightFaderSize});
    auto height = [](RectTransform* strip, float value) {
        if (!strip) return;
        const Vector2 size = strip->SizeDelta();
        // The size delta is changed by the difference to the current size, not set to the value,
        // so the result holds for stretched anchors too: a size of 60 with a delta of -540 reaches
        // 25 at -575.
        strip->SetSizeDelta({size.x, size.y + value - strip->Size().y});
    };
    auto width = [](RectTransform* strip, float value) {
        if (!strip) return;
        const Vector2 size = strip->SizeDelta();
        strip->SetSizeDelta({size.x + value - strip->Size().x, size.y});
    };
    height(_topFaderRT.Get(), t.top);
    height(_bottomFaderRT.Get(), t.bottom);
    width(_leftFaderRT.Get(), t.left);
    width(_rightFaderRT.Get(), t.right);
}

void ScrollFadeHandler::OnDestroy() {
    if (_scrollRect && _changed) _scrollRect->onValueChanged.Unsubscribe(_changed);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::PopupMenu, "PopupMenu");
WF_COMPONENT(wf::ui::ScrollFadeHandler, "ScrollFadeHandler");
