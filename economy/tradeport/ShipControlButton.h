#pragma once
// The world-space buttons of a trade-port berth: the ship-waiting button (with the delivery's timer) while
// its ship is away and the ship-reward button once it is back, each floating over the berth's timer
// anchor while the hero is in the port. A berth takes one from the level's factory of its kind when it
// shows it and gives it back when it hides it; a press calls the berth (the waiting screen and its skip,
// the reward's payout).
//
// Show pops the button in: invisible and scaled to zero, it waits ShowTime and then scales and fades to
// full over ShowTime (OutBack). HideAndDestroy scales and fades it out over ShowTime (InBack, real time,
// tagged with the button) and returns it to its pool. Main thread only.

#include <string>

#include "economy/tradeport/TradeShipTimer.h"
#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/helpers/Helpers.h"

namespace wf::economy {

class TradePortOrderContainer;

class ShipControlButton : public scene::FactoryProduct {
public:
    static constexpr float ShowTime = 0.15f;

    // A button of the factory's pool over the berth's timer anchor, shown; none, with an error logged,
    // when the level has no factory of the kind.
    template <class TButton, class TFactory>
    static TButton* Create(TradePortOrderContainer& container);

    TradePortOrderContainer* Container() const { return _container.Get(); }
    CanvasGroup* Group() const { return _canvasGroup.Get(); }
    Button* InnerButton() const { return _button.Get(); }
    // What a press does: the berth's waiting or reward step.
    virtual void OnButtonClicked() = 0;
    virtual void Initialize(TradePortOrderContainer& container);
    // Hides the button, then gives it back to its pool.
    void HideAndDestroy();
    // Shows or hides the pressable part (the button keeps floating).
    void SetButtonActive(bool active);

    // For scenes set up in code; designers set the fields.
    void SetParts(CanvasGroup* group, Button* button) {
        _canvasGroup.Reset(group);
        _button.Reset(button);
    }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void NoFactory(const char* kind, TradePortOrderContainer& container);
    void Show();
    void Place();

    Ref<CanvasGroup> _canvasGroup;
    Ref<Button> _button;
    Ref<Transform> _anchor;
    Ref<TradePortOrderContainer> _container;
    EventConnection _click;
    scene::Helpers::WorldToRectPlacement _placement;

public:
    WF_SERIALIZABLE(ShipControlButton, WF_FIELD(_canvasGroup), WF_FIELD(_button))
};

class ShipWaitingButton : public ShipControlButton {
public:
    static constexpr const char* kKind = "ship-waiting";
    static ShipWaitingButton* Create(TradePortOrderContainer& container);
    void OnButtonClicked() override;
    void Initialize(TradePortOrderContainer& container) override;
    TradeShipTimer* Timer() const { return _timer.Get(); }
    void SetTimer(TradeShipTimer* timer) { _timer.Reset(timer); }

private:
    Ref<TradeShipTimer> _timer;

public:
    WF_SERIALIZABLE_DERIVED(ShipWaitingButton, ShipControlButton, WF_FIELD(_timer))
};

class ShipRewardButton : public ShipControlButton {
public:
    static constexpr const char* kKind = "ship-reward";
    static ShipRewardButton* Create(TradePortOrderContainer& container);
    void OnButtonClicked() override;

public:
    WF_SERIALIZABLE_BASES(ShipRewardButton, ShipControlButton)
};

class ShipWaitingButtonFactory : public scene::Factory<ShipWaitingButtonFactory, ShipWaitingButton> {
public:
    using FactoryType = scene::Factory<ShipWaitingButtonFactory, ShipWaitingButton>;
    WF_SERIALIZABLE_BASES(ShipWaitingButtonFactory, FactoryType)
};

class ShipRewardButtonFactory : public scene::Factory<ShipRewardButtonFactory, ShipRewardButton> {
public:
    using FactoryType = scene::Factory<ShipRewardButtonFactory, ShipRewardButton>;
    WF_SERIALIZABLE_BASES(ShipRewardButtonFactory, FactoryType)
};

template <class TButton, class TFactory>
TButton* ShipControlButton::Create(TradePortOrderContainer& container) {
    TFactory* factory = TFactory::Instance();
    if (!factory || !factory->TemplateObject()) {
        NoFactory(TButton::kKind, container);
        return nullptr;
    }
    TButton* button = factory->Create(nullptr);
    if (button) button->Initialize(container);
    return button;
}

}  // namespace wf::economy
