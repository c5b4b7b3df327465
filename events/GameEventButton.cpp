/*
 * Keeps a HUD button in step with the active game event and, in a separate component, makes an
 * object pulse. Controller events other than the badge notification lead to UpdateState, as does
 * enabling; it hides the button when no event can be shown, and otherwise refreshes icon, badge
 * and timer before calling Show. Showing and hiding animate the same CanvasGroup, so they kill its
 * running tweens by id first. _isVisible lets the owner hold the button back whatever the event's
 * state, and _isHiding marks a fade-out that has not finished.
 */
#include "events/GameEventButton.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "events/GameEventsController.h"
#include "events/GameEventsWiring.h"
#include "session/manager/GameManager.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/scheduler/CanvasElementShowingAction.h"
#include "ui/scheduler/ElementsActionScheduler.h"

namespace wf::events {

// ---- button ----

void GameEventButton::Awake() {
    if (_button) _click = _button->AddOnClick([this] { Press(); });
    if (session::GameManager* manager = session::GameManager::Instance())
        if (GameEventsController* controller = FindGameEventsController(*manager)) SetController(controller);
}

void GameEventButton::SetController(GameEventsController* controller) {
    // The old connections are cut first, so the button does not go on reacting to a previous
    // controller. Passing null stops there, without refreshing the button.
    for (EventConnection& connection : _connections) connection.Disconnect();
    _gameEventsController = controller;
    if (!controller) return;
    auto update = [this](GameEventsController&, const std::string&) { UpdateState(); };
    _connections[0] = controller->EventsUpdated.Connect([this](GameEventsController&) { UpdateState(); });
    _connections[1] = controller->EventStarted.Connect(update);
    _connections[2] = controller->EventCompleted.Connect(update);
    _connections[3] = controller->EventUIContentLoaded.Connect(update);
    _connections[4] = controller->EventRemoved.Connect([this](GameEventsController&, const std::string&) {
        // Hide follows the refresh because UpdateState may still find a showable event and call
        // Show; after a removal the button has to go either way.
        UpdateState();
        Hide();
    });
    _connections[5] =
        controller->EventNotificationsStateChanged.Connect([this](GameEventsController& events) {
            if (_notificationBadge)
                _notificationBadge->SetActive(events.IsActiveEventNotificationActive(), true);
        });
    // A controller given later is followed at once, as an enable does.
    UpdateState();
}

void GameEventButton::Setup(ui::NimboButton* button, GameObject* timer, GameObject* eventEnded) {
    // Without this the old button would still open the event screen when clicked.
    if (_button && _click) _button->RemoveOnClick(_click);
    _button = button;
    // Clearing the cached group makes ButtonCanvas look it up again on the new button.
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

CanvasGroup* GameEventButton::ButtonCanvas() {
    // Looked up on first use and then cached. A button without a CanvasGroup yields null, which
    // callers have to handle.
    if (!_buttonCanvas && _button) _buttonCanvas = _button->GetGameObject().GetComponent<CanvasGroup>();
    return _buttonCanvas.Get();
}

bool GameEventButton::IsShowable() const {
    const GameEventsController* events = _gameEventsController;
    // The null test comes first, so a true result also tells UpdateState that it may dereference
    // the controller.
    return events && events->IsEventsEnabled() && events->IsEventActive() &&
           !events->IsContentNotRequired(events->ActiveEventId());
}

bool GameEventButton::IsShown() const {
    // A button that is fading out is still active in the hierarchy, so _isHiding is needed to
    // count it as not shown.
    return _button && _button->GetGameObject().ActiveInHierarchy() && !_isHiding;
}

void GameEventButton::Press() {
    // A completed event waiting for its ended screen is refused by the controller.
    if (_gameEventsController) _gameEventsController->OpenEventScreen(false, false, nullptr, nullptr);
}

void GameEventButton::UpdateState() {
    if (!IsShowable()) {
        Hide();
        return;
    }
    GameEventsController& events = *_gameEventsController;
    // The icon keeps its current sprite when the event has no view content or names no HUD icon.
    if (_icon)
        if (const GameEventViewContent* content = events.GetActiveGameEventViewContent();
            content && !content->hudIcon.empty()) {
            _icon->SetSprite(Sprite::Named(content->hudIcon));
            _icon->SetNativeSize();
        }
    if (_notificationBadge) _notificationBadge->SetActive(events.IsActiveEventNotificationActive(), true);
    const bool completed = events.IsEventCompleted();
    // The timer and the ended mark exclude each other: a running event shows the first, a
    // completed one the second.
    if (_timerTransform) _timerTransform->SetActive(!completed);
    if (_eventEndedTransform) _eventEndedTransform->SetActive(completed);
    if (!completed && _timer) _timer->StartTimer([&events] { return events.GetEventRemainingTime(); });
    Show();
}

void GameEventButton::SetIsVisible(bool visible) {
    // Stored before TryShow because Show refuses while the flag is false. It also outlasts this
    // call: after SetIsVisible(false), a later UpdateState cannot bring the button back.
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
    // A button that is already active is left alone, so repeated UpdateState calls do not replay
    // the showing animation.
    if (!_isVisible || !_button || _button->GetGameObject().ActiveInHierarchy()) return;
    _isHiding = false;
    _button->GetGameObject().SetActive(true);
    CanvasGroup* canvas = ButtonCanvas();
    if (canvas) Tweening::Kill(TweenId(canvas));
    if (_actionScheduler && canvas) {
        _actionScheduler->AddAction(
            std::make_shared<ui::CanvasElementShowingAction>(kShowOrder, canvas, kShowDuration, 0.0f));
        return;
    }
    // Without the HUD's scheduler the button shows at once.
    if (canvas) {
        // HideImmediate leaves the canvas at alpha 0 and scale 0, so activating the object alone
        // would not make it visible again.
        canvas->SetAlpha(1);
        canvas->GetTransform().SetLocalScale(Vector3(1, 1, 1));
    }
}

void GameEventButton::Hide() {
    // A second call during the fade is ignored, so the running fade is not restarted.
    if (!_button || !_button->GetGameObject().ActiveInHierarchy() || _isHiding) return;
    _isHiding = true;
    CanvasGroup* canvas = ButtonCanvas();
    // The fade can end after this component is destroyed; the Ref then tests false and the
    // callback does nothing.
    Ref<GameEventButton> self(this);
    auto done = [self] {
        if (!self) return;
        self->_isHiding = false;
        if (self->_button) self->_button->GetGameObject().SetActive(false);
    };
    if (!canvas) {
        // With no canvas there is nothing to fade, so the button is deactivated at once.
        done();
        return;
    }
    Tweening::Kill(TweenId(canvas));
    ui::UIAnimationExtensions::HideCanvasGroup(*canvas, 0, kHideDuration, true).OnComplete(done);
}

void GameEventButton::HideImmediate() {
    if (CanvasGroup* canvas = ButtonCanvas()) {
        Tweening::Kill(TweenId(canvas));
        canvas->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        canvas->SetAlpha(0);
    }
    // Unlike Hide, this also withdraws permission to show: the button stays away until
    // SetIsVisible(true).
    _isVisible = false;
    if (_button) _button->GetGameObject().SetActive(false);
    // The kill above may cut off a fade whose callback would have cleared this flag, so it is
    // cleared here.
    _isHiding = false;
}

// ---- pulse ----

void GameEventButtonAnimation::OnEnable() {
    // A pulse killed midway leaves the scale where it was, so each enable starts again from 1.
    GetTransform().SetLocalScale(Vector3(1, 1, 1));
    Pulse();
}

void GameEventButtonAnimation::OnDisable() {
    Tweening::Kill(TweenId(this));
}

void GameEventButtonAnimation::Pulse() {
    Tweening::Kill(TweenId(this));
    Ref<GameEventButtonAnimation> self(this);
    // One cycle takes 1 second to reach _scale, 1 second to return, and then a random pause. With
    // a pause of 3 seconds, the next pulse starts 5 seconds after this one. The callback builds a
    // new sequence instead of looping this one, so the pause is drawn afresh each time.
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

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventButton, "GameEventButton");
WF_COMPONENT(wf::events::GameEventButtonAnimation, "GameEventButtonAnimation");
