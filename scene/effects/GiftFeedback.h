#pragma once
// What a gift view plays from the scene: the box's opening effect (a Vfx of the view's scene) and the
// feedbacks library's gift-progress-complete sound and haptic. Placed on the same object as the gift
// controller, it hands itself to the controller when it wakes.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/Vfx.h"
#include "ui/gifts/BaseGiftController.h"

namespace wf::scene {

class GiftFeedback : public Component, public ui::IGiftFeedback {
public:
    void PlayOpenEffect() override;
    void PlayProgressComplete() override;
    void SetOpenGiftBoxVfx(Vfx* vfx) { _openGiftBoxVfx.Reset(vfx); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Vfx> _openGiftBoxVfx;
    Ref<ui::BaseGiftController> _controller;

public:
    WF_SERIALIZABLE(GiftFeedback, WF_FIELD(_openGiftBoxVfx))
};

}  // namespace wf::scene
