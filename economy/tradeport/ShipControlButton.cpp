/*
 * Ties a pooled floating button to one berth at a time. Create takes a button from the factory of
 * its kind, Initialize stores the berth and its anchor and starts the pop-in, and LateUpdate keeps
 * the button over that anchor. A press travels through the stored berth reference, which
 * HideAndDestroy clears before the pop-out. Both tweens carry the id made from the button, so
 * starting one can stop the other.
 */
#include "economy/tradeport/ShipControlButton.h"

#include <string>

#include "economy/tradeport/TradePort.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/helpers/Helpers.h"
#include "ui/animation/UIAnimationExtensions.h"

WF_COMPONENT(wf::economy::ShipWaitingButton, "ShipWaitingButton");
WF_COMPONENT(wf::economy::ShipRewardButton, "ShipRewardButton");
WF_COMPONENT(wf::economy::ShipWaitingButtonFactory, "ShipWaitingButtonFactory");
WF_COMPONENT(wf::economy::ShipRewardButtonFactory, "ShipRewardButtonFactory");

namespace wf::economy {

// ---- the family ----

void ShipControlButton::NoFactory(const char* kind, TradePortOrderContainer& container) {
    Debug::LogError(std::string("No ") + kind + " button factory in the level: the berth \"" +
                    container.GetGameObject().Name() + "\" shows none.");
}

void ShipControlButton::Awake() {
    // Bound once, when the button object is made; a pooled button keeps it.
    if (Button* button = _button.Get()) {
        Ref<ShipControlButton> self(this);
        // The handler holds a Ref and tests it, so a press that arrives after the button is gone
        // does nothing.
        _click = button->onClick.Connect([self] {
            if (self) self->OnButtonClicked();
        });
    }
}

void ShipControlButton::OnDestroy() {
    _click.Disconnect();
    FactoryProduct::OnDestroy();
}

void ShipControlButton::Initialize(TradePortOrderContainer& container) {
    _container.Reset(&container);
    _anchor.Reset(container.Anchor());
    Show();
}

void ShipControlButton::SetButtonActive(bool active) {
    if (Button* button = _button.Get()) button->GetGameObject().SetActive(active);
}

void ShipControlButton::Show() {
    Tweening::Kill(TweenId(this));
    // Placed before the early return and before the next LateUpdate, so a reused button does not
    // appear at its previous berth.
    Place();
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    group->GetTransform().SetLocalScale(Vector3::zero);
    group->SetAlpha(0);
    ui::UIAnimationExtensions::PopInWorldButton(*group, ShowTime).SetId(TweenId(this));
}

void ShipControlButton::HideAndDestroy() {
    // With the berth cleared first, OnButtonClicked finds none, and a press during the 0.15 second
    // pop-out has no effect.
    _container.Reset(nullptr);
    Tweening::Kill(TweenId(this));
    Ref<ShipControlButton> self(this);
    ui::UIAnimationExtensions::PopOutWorldButton(_canvasGroup.Get(), TweenId(this), ShowTime, [self] {
        if (self) self->Destroy();
    });
}

void ShipControlButton::LateUpdate() {
    Place();
}

void ShipControlButton::Place() {
    Transform* anchor = _anchor.Get();
    if (!anchor) return;
    // The canvas group's transform is the one that moves, the same one Show scales; the button's
    // own transform stands in when there is no group.
    Transform& visible = _canvasGroup ? _canvasGroup->GetTransform() : GetTransform();
    scene::Helpers::PlaceWorldToRectPoint(visible, anchor->Position(), _placement);
}

// ---- the two kinds ----

ShipWaitingButton* ShipWaitingButton::Create(TradePortOrderContainer& container) {
    return ShipControlButton::Create<ShipWaitingButton, ShipWaitingButtonFactory>(container);
}

void ShipWaitingButton::Initialize(TradePortOrderContainer& container) {
    ShipControlButton::Initialize(container);
    // A reused button may still show another berth's delivery, so its timer is pointed at this
    // berth's container on every Initialize.
    if (TradeShipTimer* timer = _timer.Get()) timer->SetContainer(container.Container());
}

void ShipWaitingButton::OnButtonClicked() {
    if (TradePortOrderContainer* container = Container()) container->OnTimerButtonClicked();
}

ShipRewardButton* ShipRewardButton::Create(TradePortOrderContainer& container) {
    return ShipControlButton::Create<ShipRewardButton, ShipRewardButtonFactory>(container);
}

void ShipRewardButton::OnButtonClicked() {
    if (TradePortOrderContainer* container = Container()) container->OnRewardButtonClicked();
}

}  // namespace wf::economy
