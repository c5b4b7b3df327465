#pragma once
// The upgrade zones of one building: the dedicated upgrade of a building's id (its own levels of an
// upgrade type), and the dedicated factory's upgrade (the farmer house's factories, sold as products).
// Both show the upgrade button while the new factory upgrade mode lists their type (or the zone forces
// it); the factory zone also waits for the farmer house to be bought.

#include <string>

#include "engine/serialization/Describe.h"
#include "missions/IUpgradeControl.h"
#include "progression/farmhouse/FarmHouse.h"
#include "progression/upgrade/DedicatedUpgradeElement.h"
#include "scene/factories/Factory.h"
#include "scene/ids/EntityId.h"
#include "settings/MissionTypes.h"
#include "ui/buttons/NimboButton.h"
#include "ui/rewards/RewardTimers.h"
#include "worldui/controls/BasePopup.h"
#include "worldui/controls/ControlHandlers.h"

namespace wf::worldui {

// ---- one building's dedicated upgrade ----

class DedicatedUpgradePopup : public BasePopup<DedicatedUpgradePopup>,
                              public ui::IUpgradeRewardButtonHandler {
public:
    static DedicatedUpgradePopup* Create(const std::string& productId, settings::UpgradeType upgradeType,
                                         Transform* anchor);

    void Initialize(const std::string& id, settings::UpgradeType upgradeType, Transform* anchor);
    // Every tutorial hint goes first.
    void Hide() override;
    using BasePopup<DedicatedUpgradePopup>::Hide;
    int GetRewardButtonValue() override { return UpgradePopupRewardValue(); }

    const std::string& BuildingId() const { return _id; }
    settings::UpgradeType Type() const { return _upgradeType; }
    progression::DedicatedUpgradeElement* Element() const { return _dedicatedUpgradeElement.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<ui::TimerRewardedButton> _timerRewardedButton;
    Ref<progression::DedicatedUpgradeElement> _dedicatedUpgradeElement;
    Ref<ui::NimboButton> _closeButton;
    std::string _id;
    settings::UpgradeType _upgradeType = settings::UpgradeType::None;
    SubscriptionId _close = 0;

public:
    WF_SERIALIZABLE_DERIVED(DedicatedUpgradePopup, BasePopup<DedicatedUpgradePopup>,
                            WF_FIELD(_timerRewardedButton), WF_FIELD(_dedicatedUpgradeElement),
                            WF_FIELD(_closeButton))
};

class DedicatedUpgradePopupFactory
    : public scene::Factory<DedicatedUpgradePopupFactory, DedicatedUpgradePopup> {
public:
    using FactoryType = scene::Factory<DedicatedUpgradePopupFactory, DedicatedUpgradePopup>;
    WF_SERIALIZABLE_BASES(DedicatedUpgradePopupFactory, FactoryType)
};

class DedicatedUpgradeControlHandler : public PopupControlZone<UpgradeControlButton, DedicatedUpgradePopup>,
                                       public missions::IDedicatedUpgradeControl {
public:
    // The building's id (empty without an entity id).
    std::string Id() const override;
    Transform& ZoneTransform() override { return GetTransform(); }
    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    void HideButton() { HideZoneButton(); }
    // Designer data for zones built in code.
    void Setup(scene::EntityId* entityId, settings::UpgradeType type, bool forceUse) {
        _entityId.Reset(entityId);
        _upgradeType = type;
        _forceUse = forceUse;
    }

    // Type set, and the new factory upgrade mode with the type listed (or forced).
    bool IsAvailable() override;

protected:
    UpgradeControlButton* CreateButton() override { return UpgradeControlButton::Create(ZoneAnchor()); }
    DedicatedUpgradePopup* CreatePopup() override {
        return DedicatedUpgradePopup::Create(Id(), _upgradeType, _anchor.Get());
    }

private:
    Ref<scene::EntityId> _entityId;
    settings::UpgradeType _upgradeType = settings::UpgradeType::None;
    bool _forceUse = false;

public:
    WF_SERIALIZABLE_DERIVED(DedicatedUpgradeControlHandler, ControlZone<UpgradeControlButton>,
                            WF_FIELD(_entityId), WF_FIELD(_upgradeType), WF_FIELD(_forceUse))
};

// ---- the dedicated factory's upgrade ----

class DedicatedFactoryUpgradePopup : public BasePopup<DedicatedFactoryUpgradePopup>,
                                     public ui::IUpgradeRewardButtonHandler {
public:
    static DedicatedFactoryUpgradePopup* Create(const std::string& productId, Transform* anchor);

    // A product id that no dedicated factory has closes the popup at once.
    void Initialize(const std::string& productId, Transform* anchor);
    // Also brings the factory's view up to date.
    int GetRewardButtonValue() override;
    using BasePopup<DedicatedFactoryUpgradePopup>::Hide;

    progression::FarmHouseUpgradeView* View() const { return _farmHouseUpgradeView.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<ui::TimerRewardedButton> _timerRewardedButton;
    Ref<progression::FarmHouseUpgradeView> _farmHouseUpgradeView;
    Ref<ui::NimboButton> _closeButton;
    SubscriptionId _close = 0;

public:
    WF_SERIALIZABLE_DERIVED(DedicatedFactoryUpgradePopup, BasePopup<DedicatedFactoryUpgradePopup>,
                            WF_FIELD(_timerRewardedButton), WF_FIELD(_farmHouseUpgradeView),
                            WF_FIELD(_closeButton))
};

class DedicatedFactoryUpgradePopupFactory
    : public scene::Factory<DedicatedFactoryUpgradePopupFactory, DedicatedFactoryUpgradePopup> {
public:
    using FactoryType = scene::Factory<DedicatedFactoryUpgradePopupFactory, DedicatedFactoryUpgradePopup>;
    WF_SERIALIZABLE_BASES(DedicatedFactoryUpgradePopupFactory, FactoryType)
};

class DedicatedFactoryUpgradeControlHandler
    : public PopupControlZone<UpgradeControlButton, DedicatedFactoryUpgradePopup> {
public:
    static constexpr const char* kFarmerHouseProduct = "SettlementFarmerHouseNewPurchase";

    void HideButton() { HideZoneButton(); }
    // Designer data for zones built in code.
    void Setup(std::string productId, settings::UpgradeType type, bool forceUse) {
        _productId = std::move(productId);
        _upgradeType = type;
        _forceUse = forceUse;
    }

    // Type set, the new factory upgrade mode with the type listed (or forced), and the farmer house bought.
    bool IsAvailable() override;

protected:
    UpgradeControlButton* CreateButton() override { return UpgradeControlButton::Create(ZoneAnchor()); }
    DedicatedFactoryUpgradePopup* CreatePopup() override {
        return DedicatedFactoryUpgradePopup::Create(_productId, _anchor.Get());
    }

private:
    std::string _productId;
    settings::UpgradeType _upgradeType = settings::UpgradeType::None;
    bool _forceUse = false;

public:
    WF_SERIALIZABLE_DERIVED(DedicatedFactoryUpgradeControlHandler, ControlZone<UpgradeControlButton>,
                            WF_FIELD(_productId), WF_FIELD(_upgradeType), WF_FIELD(_forceUse))
};

}  // namespace wf::worldui
