/*
 * Hands the outline its scene, then turns each animation event into an effect and an Opened event
 * through the subscriptions that Open records.
 */
#include "ui/scenes3d/LootChest.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::ui {

void LootChest::Setup(UI3DScene* scene, UI3DSceneOutline* outline, lark::AnimationEventInvoker* invoker,
                      ParticleSystem* vfx) {
    _ui3DScene.Reset(scene);
    _outline.Reset(outline);
    _animationEventInvoker.Reset(invoker);
    _vfx.Reset(vfx);
}

void LootChest::Initialize() {
    if (_outline) _outline->Init(_ui3DScene.Get());
}

void LootChest::Open() {
    if (!_animationEventInvoker) return;
    _subscriptions.push_back(
        _animationEventInvoker->AnimationEventInvoked.Subscribe([this] { OnLidOpened(); }));
}

void LootChest::OnLidOpened() {
    if (_vfx) _vfx->Play();
    Opened.Invoke();
}

// The handlers capture this, so the recorded ids are unsubscribed before the chest goes; if the
// invoker is already gone, only the list is cleared.
void LootChest::OnDestroy() {
    if (_animationEventInvoker)
        for (SubscriptionId id : _subscriptions)
            _animationEventInvoker->AnimationEventInvoked.Unsubscribe(id);
    _subscriptions.clear();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::LootChest, "LootChest");
