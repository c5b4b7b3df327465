/*
 * Runs the badge's two states: active switches the game object, shown moves alpha and scale. A
 * show, hide or pulse first kills the tweens tagged with the canvas group, so the latest request
 * wins, and a pending pulse start or hide callback is dropped with them. SetActive builds on the
 * show and hide methods, which raise the state event without waiting for their animation to end.
 */
#include "ui/badges/NotificationBadge.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::ui {

namespace {

// A real-time wait tagged with the group, so that the badge's kill also drops it.
void After(wf::CanvasGroup& group, float seconds, std::function<void()> callback) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(seconds).AppendCallback(std::move(callback));
    sequence.SetId(&group).SetLink(&group).SetUpdate(true);
}

}  // namespace

wf::CanvasGroup* NotificationBadge::CanvasGroup() const {
    return _canvasGroup.Get();
}

void NotificationBadge::SetCanvasGroup(wf::CanvasGroup* group) {
    _canvasGroup.Reset(group);
}

void NotificationBadge::KillTweens() {
    if (wf::CanvasGroup* group = _canvasGroup.Get()) Tweening::Kill(group);
}

void NotificationBadge::SetShowed(bool showed) {
    _isShowed = showed;
    OnBadgeStateChanged.Invoke();
}

void NotificationBadge::SetActive(bool active, bool animated) {
    if (active == _isActive) return;
    _isActive = active;
    if (active) {
        // The object goes on first because OnEnable may start the pulse, which kills the group's
        // tweens; in the other order it would cancel the show just begun.
        GetGameObject().SetActive(true);
        if (animated)
            Show(kShowDelay, _isBouncing);
        else
            ShowImmediate(_isBouncing);
    } else if (animated) {
        // Activating the badge again during the fade kills the wait, so the object is not switched
        // off late; the Ref covers an object destroyed meanwhile.
        Ref<GameObject> object(&GetGameObject());
        Hide([object] {
            if (object) object->SetActive(false);
        });
    } else {
        HideImmediate();
        GetGameObject().SetActive(false);
    }
    OnBadgeStateChanged.Invoke();
}

void NotificationBadge::Show(float delay, bool startBouncingAfter) {
    KillTweens();
    if (wf::CanvasGroup* group = _canvasGroup.Get()) {
        UIAnimationExtensions::ShowCanvasGroup(*group, delay, kFadeTime, true, false);
        Ref<NotificationBadge> self(this);
        // Has to follow ShowCanvasGroup, which kills the group's tweens and would take this wait
        // along. With a 0.2 s delay the pulse starts 0.2 + 0.2 + 0.2 = 0.6 s after the call,
        // leaving 0.2 s for the fade to settle.
        After(*group, delay + kFadeTime + kFadeTime, [self, startBouncingAfter] {
            if (self && startBouncingAfter) self->StartBouncing();
        });
    } else {
        Debug::LogError("NotificationBadge on '" + GetGameObject().Name() + "' has no canvas group.");
    }
    SetShowed(true);
}

void NotificationBadge::ShowImmediate(bool startBouncing) {
    KillTweens();
    if (wf::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(1);
        group->GetTransform().SetLocalScale(Vector3::one);
        if (startBouncing) StartBouncing();
    }
    SetShowed(true);
}

void NotificationBadge::Hide(std::function<void()> callback) {
    KillTweens();
    if (wf::CanvasGroup* group = _canvasGroup.Get()) {
        UIAnimationExtensions::HideCanvasGroup(*group, 0, kFadeTime, true, false);
        // The fade starts a frame after the call: its last step is settled here, so that a callback
        // that switches the badge off (which kills its tweens) leaves it fully hidden.
        if (callback)
            After(*group, kFadeTime, [group, callback = std::move(callback)] {
                group->SetAlpha(0);
                group->GetTransform().SetLocalScale(Vector3::zero);
                callback();
            });
    } else if (callback) {
        // Without a group there is nothing to wait for: the callback runs inside the call, before
        // the badge counts as not shown.
        callback();
    }
    SetShowed(false);
}

void NotificationBadge::HideImmediate() {
    KillTweens();
    if (wf::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0);
        group->GetTransform().SetLocalScale(Vector3::zero);
    }
    SetShowed(false);
}

void NotificationBadge::StartBouncing() {
    KillTweens();
    wf::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    Transform& transform = group->GetTransform();
    // The kill can leave the scale part-way, so the pulse gets a fixed base.
    transform.SetLocalScale(Vector3::one);
    // Without the group's id KillTweens would miss this endless tween.
    TweenPresetExtensions::DOBounceInfinite(transform, kBounceValue, kBounceSpeed).SetId(group);
}

void NotificationBadge::OnEnable() {
    if (_isBouncing) StartBouncing();
}

void NotificationBadge::OnDisable() {
    KillTweens();
}

void NotificationBadge::OnDestroy() {
    KillTweens();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::NotificationBadge, "NotificationBadge");
