/*
 * Plays a chest's entrance and exit and places its effect in another UI. Both flights enable the
 * movement animator and then set a trigger; only the fly-in also waits for the clip's end event,
 * which switches from the movement animator to the idle one.
 */
#include "events/GameEventChestComponents.h"

#include "app/lark/EngineClassesExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "events/GameEventResourceCounter.h"
#include "scene/layers/ObjectLayer.h"

namespace wf::events {

void GameEventChestAnimationsController::FlyIn() {
    Animator* movement = _movementAnimator.Get();
    if (!movement) return;
    movement->SetEnabled(true);
    movement->SetTrigger(kFlyInTrigger);
    if (auto* invoker = movement->GetGameObject().GetComponent<GameEventChestAnimationEventInvoker>()) {
        // The handler stays subscribed after this call returns, so it holds a Ref and tests it
        // before use.
        Ref<GameEventChestAnimationsController> self(this);
        invoker->AnimationEventInvoked.Subscribe([self] {
            if (self) self->OnFlyInAnimationCompleted();
        });
    }
}

void GameEventChestAnimationsController::FlyOut() {
    Animator* movement = _movementAnimator.Get();
    if (!movement) return;
    movement->SetEnabled(true);
    movement->SetTrigger(kFlyOutTrigger);
}

void GameEventChestAnimationsController::OnFlyInAnimationCompleted() {
    if (_movementAnimator) _movementAnimator->SetEnabled(false);
    if (_idleAnimator) _idleAnimator->SetEnabled(true);
}

void GameEventChestVfxController::MoveTo(Transform& root, Vector3 offset) {
    Transform* vfx = _vfx.Get();
    if (!vfx) return;
    vfx->SetParent(&root);
    // Read after SetParent, so the offset is taken off in the new root's space: (3, 4, 5) less (1,
    // 1, 1) gives (2, 3, 4), and z then becomes 0.
    Vector3 position = vfx->LocalPosition() - offset;
    position.z = 0;
    vfx->SetLocalPosition(position);
    lark::EngineClassesExtensions::SetLayerRecursively(&vfx->GetGameObject(), scene::ObjectLayer::UI());
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventChestAnimationEventInvoker, "GameEventChestAnimationEventInvoker");
WF_COMPONENT(wf::events::GameEventChestAnimationsController, "GameEventChestAnimationsController");
WF_COMPONENT(wf::events::GameEventChestVfxController, "GameEventChestVfxController");
