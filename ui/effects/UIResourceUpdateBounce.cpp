/*
 * Turns storage change events into one bounce coroutine. Enabling subscribes to the save group and
 * disabling unsubscribes; a change that is not excluded refills the hold timer, and starts the
 * routine if none is running and the object is active.
 */
#include "ui/effects/UIResourceUpdateBounce.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::ui {

void UIResourceUpdateBounce::OnEnable() {
    _bounceRoutine = RoutineHandle();
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save) return;
    _subscription = save->SubscribeResourceUpdatedEvent(
        kPlayerStorage,
        [this](settings::ResourceType type, int, int, const std::string&) { OnResourceUpdated(type); });
    _save = save;
}

void UIResourceUpdateBounce::OnDisable() {
    // The callback captures this, so it must not stay subscribed once the component is disabled.
    // The save is held weakly; if it is gone, there is nothing to unsubscribe from.
    if (auto save = _save.lock()) save->UnsubscribeResourceUpdatedEvent(kPlayerStorage, _subscription);
    _save.reset();
}

void UIResourceUpdateBounce::OnResourceUpdated(settings::ResourceType type) {
    if (std::find(_excludeTypes.begin(), _excludeTypes.end(), type) != _excludeTypes.end()) return;
    Bounce();
}

void UIResourceUpdateBounce::Bounce() {
    _bounceRoutineTimer = kHoldTime;
    // A change during a running bounce only restarts the hold.
    if (!_bounceRoutine.IsRunning() && GetGameObject().ActiveInHierarchy())
        _bounceRoutine = StartRoutine(BounceRoutine());
}

Routine UIResourceUpdateBounce::BounceRoutine() {
    Transform& transform = GetTransform();
    WaitWhile grown = DOScale(transform, 1.3f, 0.3f).SetEase(Ease::OutQuint).WaitForCompletion();
    co_await std::move(grown);
    // The timer counts down only after the growth has finished, so a single change takes about 0.3
    // + 0.25 + 0.3 = 0.85 s in all.
    while (_bounceRoutineTimer > 0) {
        _bounceRoutineTimer -= Time::UnscaledDeltaTime();
        co_await NextFrame{};
    }
    WaitWhile shrunk = DOScale(transform, 1.0f, 0.3f).SetEase(Ease::InQuint).WaitForCompletion();
    co_await std::move(shrunk);
    _bounceRoutine = RoutineHandle();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIResourceUpdateBounce, "UIResourceUpdateBounce");
