/*
 * Follows a game event source and turns its state into what the HUD button shows. The source's
 * callbacks lead to UpdateState, which refreshes the parts and then ends in Show or Hide. Show
 * also needs the visible flag that SetIsVisible keeps, so the HUD's wish and the event's state
 * must agree before the button appears. Fades, the immediate hide and the teardown share one tween
 * id, taken from the button's canvas group, so each can stop what ran before. A second component
 * runs the pulse on its own, under its own id.
 */
#include "ui/hud/GameEventButton.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/scheduler/CanvasElementShowingAction.h"
#include "ui/scheduler/ElementsActionScheduler.h"

namespace wf::ui {

// ---- button ----

void GameEventButton::Awake() {
    if (_button) _click = _button->AddOnClick([this] { Press(); });
}

// The old connections go first, so a replaced source can no longer call into this button. With a
// null source the button follows nothing, and IsShowable is false from then on.
void GameEventButton::SetSource(IGameEventHudSource* source) {
    for (EventConnection& connection : _connections) connection.Disconnect();
    _source = source;
    if (!source) return;
    _connections[0] = source->OnStateChanged([this] { UpdateState(); });
    _connections[1] = source->OnEventRemoved([this] {
        // UpdateState may already have begun the fade, and then Hide returns at once. If the
        // source still reports something showable, Hide takes the button away all the same.
        UpdateState();
        Hide();
    });
    _connections[2] = source->OnNotificationsChanged([this] {
        if (_notificationBadge && _source)
            _notificationBadge->SetActive(_source->IsActiveEventNotificationActive(), true);
    });
    UpdateState();
}

void GameEventButton::Setup(NimboButton* button, GameObject* timer, GameObject* eventEnded) {
    // The handler must leave the old button while _button still points at it, because _click is
    // valid only there.
    if (_button && _click) _button->RemoveOnClick(_click);
    _button = button;
    // The cached canvas group belongs to the old button; ButtonCanvas looks the new one up when it
    // is next asked.
    _buttonCanvas = nullptr;
    _timerTransform = timer;
    _eventEndedTransform = eventEnded;
    _click = _button ? _button->AddOnClick([this] { Press(); }) : 0;
}

void GameEventButton::OnEnable() {
    UpdateState();
}

void GameEventButton::OnDestroy() {
    if (CanvasGroup* canvas = ButtonCanvas()) Tweening::Kill(TweenId(canvas));
    for (EventConnection& connection : _connections) connection.Disconnect();
}

// Looks the group up on first use and keeps it. The result is null without a button or without a
// group on it, and each caller allows for that.
CanvasGroup* GameEventButton::ButtonCanvas() {
    if (!_buttonCanvas && _button) _buttonCanvas = _button->GetGameObject().GetComponent<CanvasGroup>();
    return _buttonCanvas.Get();
}

bool GameEventButton::IsShowable() const {
    return _source && _source->IsButtonShowable();
}

// A button that is fading out is still active in the scene but already counts as not shown.
bool GameEventButton::IsShown() const {
    return _button && _button->GetGameObject().ActiveInHierarchy() && !_isHiding;
}

void GameEventButton::Press() {
    // A completed event waiting for its ended screen is refused by the source.
    if (_source) _source->OpenActiveEventScreen();
}

void GameEventButton::UpdateState() {
    if (!IsShowable()) {
        Hide();
        return;
    }
    IGameEventHudSource& source = *_source;
    if (_icon) {
        const std::string icon = source.ActiveEventHudIcon();
        // An event without an icon name leaves the sprite that was there before.
        if (!icon.empty()) {
            _icon->SetSprite(Sprite::Named(icon));
            _icon->SetNativeSize();
        }
    }
    if (_notificationBadge) _notificationBadge->SetActive(source.IsActiveEventNotificationActive(), true);
    const bool completed = source.IsActiveEventCompleted();
    if (_timerTransform) _timerTransform->SetActive(!completed);
    if (_eventEndedTransform) _eventEndedTransform->SetActive(completed);
    // The timer's callback refers to the source itself and not to a copy, so the source must live
    // as long as the timer asks it for the time.
    if (!completed && _timer) _timer->StartTimer([&source] { return source.ActiveEventRemainingTime(); });
    Show();
}

void GameEventButton::SetIsVisible(bool visible) {
    _isVisible = visible;
    if (visible)
        TryShow();
    else
        Hide();
}

void GameEventButton::TryShow() {
    if (IsShowable()) Show();
}

void GameEventButton::Show() {
    // A button that is already active is left alone, so repeated state updates do not replay its
    // entrance.
    if (!_isVisible || !_button || _button->GetGameObject().ActiveInHierarchy()) return;
    _isHiding = false;
    _button->GetGameObject().SetActive(true);
    CanvasGroup* canvas = ButtonCanvas();
    if (canvas) Tweening::Kill(TweenId(canvas));
    if (_actionScheduler && canvas) {
        _actionScheduler->AddAction(
            std::make_shared<CanvasElementShowingAction>(kShowOrder, canvas, kShowDuration, 0.0f));
        return;
    }
    // Without the HUD's scheduler the button shows at once.
    if (canvas) {
        canvas->SetAlpha(1);
        canvas->GetTransform().SetLocalScale(Vector3(1, 1, 1));
    }
}

void GameEventButton::Hide() {
    if (!_button || !_button->GetGameObject().ActiveInHierarchy() || _isHiding) return;
    _isHiding = true;
    CanvasGroup* canvas = ButtonCanvas();
    // The fade can end after this component is gone. The Ref then tests false and the callback
    // does nothing, where a plain this would dangle.
    Ref<GameEventButton> self(this);
    auto done = [self] {
        if (!self) return;
        self->_isHiding = false;
        if (self->_button) self->_button->GetGameObject().SetActive(false);
    };
    if (!canvas) {
        // With no group to fade, the same ending runs at once, so the flag and the object finish
        // as they do after a fade.
        done();
        return;
    }
    Tweening::Kill(TweenId(canvas));
    UIAnimationExtensions::HideCanvasGroup(*canvas, 0, kHideDuration, true).OnComplete(done);
}

void GameEventButton::HideImmediate() {
    if (CanvasGroup* canvas = ButtonCanvas()) {
        // The tween is stopped before the values are written, or its next step would overwrite
        // them.
        Tweening::Kill(TweenId(canvas));
        canvas->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        canvas->SetAlpha(0);
    }
    // With the flag down, later state updates cannot bring the button back until
    // SetIsVisible(true).
    _isVisible = false;
    if (_button) _button->GetGameObject().SetActive(false);
    _isHiding = false;
}

// ---- pulse ----

void GameEventButtonAnimation::OnEnable() {
    // A disable can stop the pulse halfway, for example at scale 1.06, so each enable starts again
    // from 1.
    GetTransform().SetLocalScale(Vector3(1, 1, 1));
    Pulse();
}

void GameEventButtonAnimation::OnDisable() {
    Tweening::Kill(TweenId(this));
}

void GameEventButtonAnimation::Pulse() {
    Tweening::Kill(TweenId(this));
    Ref<GameEventButtonAnimation> self(this);
    // The pause is drawn when the sequence is built, so the closing callback builds a new sequence
    // instead of looping this one. With the default values a cycle is 1 s up, 1 s down and 2 to 4
    // s of rest, 4 to 6 s in all.
    Tweening::CreateSequence()
        .Append(DOScale(GetTransform(), _scale, 1.0f).SetEase(Ease::OutSine))
        .Append(DOScale(GetTransform(), 1.0f, 1.0f).SetEase(Ease::InOutSine))
        .AppendInterval(_pauses.Range(_intervals[0], _intervals[1]))
        .AppendCallback([self] {
            if (self) self->Pulse();
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::GameEventButton, "GameEventButton");
WF_COMPONENT(wf::ui::GameEventButtonAnimation, "GameEventButtonAnimation");
