#pragma once
// The animated 3D chest of the loot screen, drawn by a UI3DScene with an outline. Open does not start any
// animation: the chest's animation plays by itself and fires an animation event as the lid opens, at which
// the chest plays its effect and raises Opened. Each Open subscribes once more, so opening twice raises
// Opened twice per event.

#include <vector>

#include "app/lark/AnimationEventInvokers.h"
#include "engine/core/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "ui/scenes3d/UI3DSceneBase.h"

namespace wf::ui {

class LootChest : public Component {
public:
    Event<> Opened;

    void Initialize();
    void Open();
    void Setup(UI3DScene* scene, UI3DSceneOutline* outline, lark::AnimationEventInvoker* invoker,
               ParticleSystem* vfx);

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnLidOpened();

    Ref<UI3DScene> _ui3DScene;
    Ref<UI3DSceneOutline> _outline;
    Ref<lark::AnimationEventInvoker> _animationEventInvoker;
    Ref<ParticleSystem> _vfx;
    std::vector<SubscriptionId> _subscriptions;

public:
    WF_SERIALIZABLE(LootChest, WF_FIELD(_ui3DScene), WF_FIELD(_outline), WF_FIELD(_animationEventInvoker),
                    WF_FIELD(_vfx))
};

}  // namespace wf::ui
