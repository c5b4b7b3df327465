#pragma once
// Buttons that float on the HUD over a point of the world while the hero stands in a trigger volume: over
// the idle raider (opens its screen), at the island's flag and name editor (opens the editor) and at the
// boat's boarding zone (boards the boat). Each is a pooled product of a factory of its own; the trigger
// that owns one creates it when the hero walks in and hides it back into the pool when the hero walks
// out. A shown button follows its anchor late every frame through the gameplay and UI cameras; an anchor
// that is gone (or a point off the parent's plane) leaves it where it was last placed. Showing waits
// 0.15 s and then pops the button in over 0.15 s (scale and fade, overshooting, game time); hiding pops it
// out over 0.15 s (real time) and then calls back. Main thread only.

#include <functional>

#include "economy/boat/IBoardingButtons.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/helpers/Helpers.h"
#include "ui/buttons/NimboButton.h"
#include "ui/images/RoundedRectImage.h"

namespace wf::caves {

class WorldButton : public scene::FactoryProduct {
public:
    static constexpr float ShowTime = 0.15f;

    void Show();
    // Pops the button out, then calls back (when given).
    void Hide(std::function<void()> callback = {});
    // Hides the button and then returns it to its factory's pool.
    void HideAndDestroy();

    Transform* Anchor() const { return _anchor.Get(); }
    CanvasGroup* Group() const { return _canvasGroup.Get(); }
    ui::NimboButton* Button() const { return _button.Get(); }
    // Puts the visible part over the anchor's world point, when there is an anchor and the point falls on
    // the parent rectangle's plane.
    void Place();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // What a tap does.
    virtual void OnTap() = 0;
    void SetAnchor(Transform* anchor) { _anchor.Reset(anchor); }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _button;
    Ref<Transform> _anchor;
    scene::Helpers::WorldToRectPlacement _placement;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(WorldButton, WF_FIELD(_canvasGroup), WF_FIELD(_button))
};

// What a world button's tap calls on the trigger that owns it. A handler that is a scene component is
// called only while it exists.
template <class THandler>
class HandledWorldButton : public WorldButton {
public:
    THandler* Handler() const {
        if (_handlerObject.Get()) return _handler;
        return _handlerIsComponent ? nullptr : _handler;
    }

protected:
    void SetHandler(THandler* handler) {
        _handler = handler;
        auto* component = dynamic_cast<Component*>(handler);
        _handlerIsComponent = component != nullptr;
        _handlerObject.Reset(component);
    }

private:
    THandler* _handler = nullptr;
    bool _handlerIsComponent = false;
    Ref<Component> _handlerObject;
};

// ---- the idle raider's button ----

class AfkRaidButton : public WorldButton {
public:
    // A button from the factory's pool over the anchor, shown; null without a factory.
    static AfkRaidButton* Create(Transform* anchor);
    void Initialize(Transform* anchor);
    // Opens the idle raider's screen.
    void ShowAfkRaidScreen();

protected:
    void OnTap() override { ShowAfkRaidScreen(); }

public:
    WF_SERIALIZABLE_BASES(AfkRaidButton, WorldButton)
};

class AfkRaidButtonFactory : public scene::Factory<AfkRaidButtonFactory, AfkRaidButton> {
public:
    using FactoryType = scene::Factory<AfkRaidButtonFactory, AfkRaidButton>;
    WF_SERIALIZABLE_BASES(AfkRaidButtonFactory, FactoryType)
};

// ---- the flag and name editor's button ----

class FlagNameScreenHandler {
public:
    virtual ~FlagNameScreenHandler() = default;
    virtual void ShowFlagNameScreen() = 0;
};

class FlagNameScreenButton : public HandledWorldButton<FlagNameScreenHandler> {
public:
    static FlagNameScreenButton* Create(FlagNameScreenHandler* handler, Transform* anchor);
    void Initialize(FlagNameScreenHandler* handler, Transform* anchor);
    void ShowFlagNameScreen();

protected:
    void OnTap() override { ShowFlagNameScreen(); }

public:
    WF_SERIALIZABLE_BASES(FlagNameScreenButton, WorldButton)
};

class FlagNameScreenButtonFactory : public scene::Factory<FlagNameScreenButtonFactory, FlagNameScreenButton> {
public:
    using FactoryType = scene::Factory<FlagNameScreenButtonFactory, FlagNameScreenButton>;
    WF_SERIALIZABLE_BASES(FlagNameScreenButtonFactory, FactoryType)
};

// ---- the boat's boarding button ----

class GetOnBoatButton : public HandledWorldButton<economy::GetOnBoatHandler> {
public:
    static GetOnBoatButton* Create(economy::GetOnBoatHandler* handler, Transform* anchor);
    void Initialize(economy::GetOnBoatHandler* handler, Transform* anchor);
    void GetOnBoat();

protected:
    void OnTap() override { GetOnBoat(); }

public:
    WF_SERIALIZABLE_BASES(GetOnBoatButton, WorldButton)
};

// The level's boarding buttons, as the boat's boarding zone asks for them.
class GetOnBoatButtonFactory : public scene::Factory<GetOnBoatButtonFactory, GetOnBoatButton>,
                               public economy::IBoardingButtons {
public:
    Component* ShowBoardingButton(economy::GetOnBoatHandler& handler, Transform& anchor) override;
    void HideBoardingButton(Component& button) override;

    using FactoryType = scene::Factory<GetOnBoatButtonFactory, GetOnBoatButton>;
    WF_SERIALIZABLE_BASES(GetOnBoatButtonFactory, FactoryType)
};

// ---- a colour button of a panel ----

// A plain colour button (not pooled, not placed over the world): a tap raises IcelandColor with the button.
// Nothing in the game listens to it yet.
class IcelandButton : public Component {
public:
    Event<IcelandButton&> IcelandColor;

    void SetIcelandColor() { IcelandColor.Invoke(*this); }
    ui::NimboButton* Button() const { return _button.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Holds the colour; nothing reads it.
    Ref<ui::RoundedRectImage> _colorImage;
    Ref<ui::NimboButton> _button;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(IcelandButton, WF_FIELD(_colorImage), WF_FIELD(_button))
};

}  // namespace wf::caves
