/*
 * Two components that put a badge on a button. The first drives a bare canvas group itself: it
 * hides the group in Awake, and a change of its flag then kills the running animation and starts a
 * fade in or out. The second keeps no shown state of its own and passes a request on to its
 * NotificationBadge, choosing the animated or the immediate call.
 */
#include "ui/badges/ButtonWithBadge.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"

namespace wf::ui {

wf::CanvasGroup* ButtonWithBadge::CanvasBadge() const {
    return _canvasBadge.Get();
}

void ButtonWithBadge::SetCanvasBadge(wf::CanvasGroup* group) {
    _canvasBadge.Reset(group);
}

void ButtonWithBadge::Awake() {
    wf::CanvasGroup* badge = _canvasBadge.Get();
    if (!badge) {
        Debug::LogError("ButtonWithBadge on '" + GetGameObject().Name() + "' has no badge canvas group.");
        return;
    }
    badge->SetAlpha(0);
    badge->GetTransform().SetLocalScale(Vector3::zero);
}

void ButtonWithBadge::SetShowBadge(bool show) {
    // A repeated value is ignored, so it does not restart an animation. The flag is stored before
    // the badge is looked up and so changes even without one.
    if (show == _showBadge) return;
    _showBadge = show;
    wf::CanvasGroup* badge = _canvasBadge.Get();
    if (!badge) return;
    Tweening::Kill(badge);
    if (show)
        UIAnimationExtensions::ShowCanvasGroup(*badge, kShowDelay, kFadeTime, true, false);
    else
        UIAnimationExtensions::HideCanvasGroup(*badge, 0, kFadeTime, true, false);
}

void ButtonWithBadge::OnDestroy() {
    // The tweens carry the badge group as id, not this component, so ending them goes through the
    // group.
    if (wf::CanvasGroup* badge = _canvasBadge.Get()) Tweening::Kill(badge);
}

NimboButton* ButtonWithBadgeExtended::Button() const {
    return _button.Get();
}

NotificationBadge* ButtonWithBadgeExtended::Badge() const {
    return _badge.Get();
}

void ButtonWithBadgeExtended::SetBadge(NotificationBadge* badge) {
    _badge.Reset(badge);
}

void ButtonWithBadgeExtended::SetBadgeActive(bool active, bool animated) {
    NotificationBadge* badge = _badge.Get();
    if (!badge) {
        Debug::LogError("ButtonWithBadgeExtended on '" + GetGameObject().Name() + "' has no badge.");
        return;
    }
    // Both show calls pass true, so the badge pulses whatever its own bouncing flag says.
    if (active && animated)
        badge->Show(NotificationBadge::kShowDelay, true);
    else if (active)
        badge->ShowImmediate(true);
    else if (animated)
        badge->Hide();
    else
        badge->HideImmediate();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ButtonWithBadge, "ButtonWithBadge");
WF_COMPONENT(wf::ui::ButtonWithBadgeExtended, "ButtonWithBadgeExtended");
