#pragma once
// The zones that offer an action through a world control button while the hero's collector stands in
// them. An enter while the offer is available marks the hero inside and shows the zone's button (one at a
// time: two colliders of the hero entering together make one button); an enter while it is not available
// does nothing, and nothing is tested again while the hero stays. Pressing the button hides it and opens
// the zone's popup (or applies the action at once); when the popup closes with the hero still inside, the
// button comes back. An exit hides the button and the popup, which then returns to its pool without the
// zone hearing its close. Switching a zone off returns its button to the pool at once and leaves an open
// popup to close by its own rules. Main thread only.

#include <string>

#include "economy/farms/FarmGrowEmitter.h"
#include "economy/farms/IGrowSkipControl.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "missions/IUpgradeControl.h"
#include "settings/SettingsEnums.h"
#include "worldui/controls/ControlButtons.h"
#include "worldui/controls/ControlPopups.h"

namespace wf::worldui {

// The type is set and one the new factory upgrade mode puts on the buildings, or the zone forces it.
bool FactoryUpgradeOffered(settings::UpgradeType type, bool forceUse);

// The common steps of a zone with a button of type TButton.
template <class TButton>
class ControlZone : public economy::ResourceCollectorTrigger {
public:
    // The world point the button (and the popup) floats over: the anchor when set, else the zone itself.
    Transform* ZoneAnchor() const {
        return _anchor ? _anchor.Get() : &const_cast<ControlZone*>(this)->GetTransform();
    }

    // Creates the button when none is held.
    void ShowButton() {
        Ref<TButton>& held = HeldButton();
        if (held) return;
        TButton* button = CreateButton();
        if (!button) return;
        held.Reset(button);
        _processed = Subscribe(*button);
    }
    // Hides the held button back into its pool.
    void HideZoneButton() {
        TButton* button = HeldButton().Get();
        _processed.Disconnect();
        HeldButton().Reset();
        if (!button) return;
        Tweening::Kill(TweenId(this));
        Tweening::Kill(TweenId(button));
        button->HideAndDestroy();
    }

    bool IsInteracted() const { return _isInteracted; }
    TButton* Button() const { return const_cast<ControlZone*>(this)->HeldButton().Get(); }
    // For zones built in code.
    void SetAnchor(Transform* anchor) { _anchor.Reset(anchor); }

protected:
    virtual bool IsAvailable() = 0;
    virtual TButton* CreateButton() = 0;
    virtual EventConnection Subscribe(TButton& button) = 0;
    // The rest of an exit, after the button was hidden.
    virtual void OnExit() {}
    // Where the zone keeps the button it shows; a zone naming its button otherwise keeps it there.
    virtual Ref<TButton>& HeldButton() { return _button; }

    void OnBeginInteraction(economy::ResourceCollector&) override {
        if (!IsAvailable()) return;
        _isInteracted = true;
        ShowButton();
    }
    void OnEndInteraction(economy::ResourceCollector&) override {
        _isInteracted = false;
        HideZoneButton();
        OnExit();
    }
    void OnDisable() override {
        economy::ResourceCollectorTrigger::OnDisable();
        TButton* button = HeldButton().Get();
        _processed.Disconnect();
        HeldButton().Reset();
        if (!button) return;
        Tweening::Kill(TweenId(this));
        Tweening::Kill(TweenId(button));
        button->Destroy();
    }

    Ref<Transform> _anchor;
    bool _isInteracted = false;

private:
    Ref<TButton> _button;
    EventConnection _processed;

public:
    WF_SERIALIZABLE_DERIVED(ControlZone, economy::ResourceCollectorTrigger, WF_FIELD(_anchor))
};

// A zone whose button opens a popup of type TPopup.
template <class TButton, class TPopup>
class PopupControlZone : public ControlZone<TButton> {
public:
    void HidePopup() {
        TPopup* popup = _purchasePopup.Get();
        _closed.Disconnect();
        _purchasePopup.Reset();
        if (!popup) return;
        Tweening::Kill(TweenId(this));
        Tweening::Kill(TweenId(popup));
        popup->Hide();
    }
    TPopup* Popup() const { return _purchasePopup.Get(); }

protected:
    virtual TPopup* CreatePopup() = 0;

    EventConnection Subscribe(TButton& button) override {
        return button.Processed.Connect([this](TButton& pressed) { OnButtonProcessed(pressed); });
    }
    // The press: the button hides and the popup opens in its place.
    void OnButtonProcessed(TButton&) {
        this->HideZoneButton();
        TPopup* popup = CreatePopup();
        if (!popup) return;
        _purchasePopup.Reset(popup);
        _closed = popup->PopupClosed.Connect([this](TPopup& closed) { OnPopupClosed(closed); });
        // A popup that closed while it was being set up (nothing to show) has already gone.
        if (!popup->gameObject() || !popup->gameObject()->ActiveInHierarchy()) OnPopupClosed(*popup);
    }
    void OnExit() override { HidePopup(); }

private:
    void OnPopupClosed(TPopup&) {
        _closed.Disconnect();
        _purchasePopup.Reset();
        if (this->_isInteracted) this->ShowButton();
    }

    Ref<TPopup> _purchasePopup;
    EventConnection _closed;
};

// The upgrade zone of one upgrade type over a building.
class UpgradeControlHandler : public PopupControlZone<UpgradeControlButton, UpgradePopup>,
                              public missions::IUpgradeControl {
public:
    using Base = PopupControlZone<UpgradeControlButton, UpgradePopup>;

    Transform* Anchor() const override { return ZoneAnchor(); }
    settings::UpgradeType UpgradeType() const override { return _upgradeType; }
    void HideButton() { HideZoneButton(); }
    // Designer data for zones built in code.
    void SetUpgradeType(settings::UpgradeType type) { _upgradeType = type; }
    void SetForceUse(bool value) { _forceUse = value; }

    // Type set, the new factory upgrade mode with the type listed (or forced), and a level above 0.
    bool IsAvailable() override;

protected:
    UpgradeControlButton* CreateButton() override { return UpgradeControlButton::Create(ZoneAnchor()); }
    // The popup follows the zone's own anchor only: without one it stays where its template puts it.
    UpgradePopup* CreatePopup() override { return UpgradePopup::Create(_upgradeType, _anchor.Get()); }

private:
    settings::UpgradeType _upgradeType = settings::UpgradeType::None;
    bool _forceUse = false;

public:
    WF_SERIALIZABLE_DERIVED(UpgradeControlHandler, ControlZone<UpgradeControlButton>, WF_FIELD(_upgradeType),
                            WF_FIELD(_forceUse))
};

// The zone over a growing farm plot that offers to skip its timer for a ticket or a rewarded video. The
// plot binds itself when it starts and hides the button when it becomes ready.
class GrowControlHandler : public ControlZone<GrowControlButton>, public economy::IGrowSkipControl {
public:
    void Initialize(economy::FarmGrowEmitter* growEmmiter) override { _growEmmiter.Reset(growEmmiter); }
    void HideButton() override { HideZoneButton(); }
    economy::FarmGrowEmitter* GrowEmitter() const { return _growEmmiter.Get(); }

    // A plot is bound and its skip is possible.
    bool IsAvailable() override;

protected:
    GrowControlButton* CreateButton() override { return GrowControlButton::Create(ZoneAnchor()); }
    EventConnection Subscribe(GrowControlButton& button) override;

private:
    Ref<economy::FarmGrowEmitter> _growEmmiter;

public:
    WF_SERIALIZABLE_BASES(GrowControlHandler, ControlZone<GrowControlButton>)
};

}  // namespace wf::worldui
