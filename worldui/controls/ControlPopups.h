#pragma once
// The popups an upgrade zone opens over its building: one upgrade row with its buy buttons, the timed
// money reward and a close button. Each is a pooled product of a factory of its own under the HUD.

#include "economy/resources/TakeProduct.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "progression/upgrade/UpgradeScreen.h"
#include "scene/factories/Factory.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/rewards/RewardTimers.h"
#include "worldui/controls/BasePopup.h"

namespace wf::worldui {

// The reward of the popups' timed money button: the designer's amount, plus one step per whole period of
// the save's uses of that reward (the plain amount for a period below 1, 100 without settings).
int UpgradePopupRewardValue();

class UpgradePopup : public BasePopup<UpgradePopup>, public ui::IUpgradeRewardButtonHandler {
public:
    static constexpr const char* kAdsPlacement = "ad_rewarded_timer_upgrade_screen";
    static constexpr const char* kTicketPlacement = "UpgradeScreen";
    static constexpr const char* kSourcePlacement = "upgrade_screen_reward_button";

    // A popup from the HUD's factory, initialised and shown; none (logged) without a factory.
    static UpgradePopup* Create(settings::UpgradeType upgradeType, Transform* anchor);

    void Initialize(settings::UpgradeType upgradeType, Transform* anchor);
    int GetRewardButtonValue() override { return UpgradePopupRewardValue(); }

    progression::UpgradeElement* Element() const { return _element.Get(); }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }
    // For templates built in code.
    void SetCloseButton(ui::NimboButton* button) { _closeButton.Reset(button); }
    void SetRewardButton(ui::TimerRewardedButton* reward) { _timerRewardedButton.Reset(reward); }
    using BasePopup<UpgradePopup>::Hide;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<progression::UpgradeElement> _element;
    Ref<ui::TimerRewardedButton> _timerRewardedButton;
    Ref<ui::NimboButton> _closeButton;
    SubscriptionId _close = 0;
    EventConnection _notEnoughShown;
    EventConnection _notEnoughHid;

public:
    WF_SERIALIZABLE_DERIVED(UpgradePopup, BasePopup<UpgradePopup>, WF_FIELD(_element),
                            WF_FIELD(_timerRewardedButton), WF_FIELD(_closeButton))
};

class UpgradePopupFactory : public scene::Factory<UpgradePopupFactory, UpgradePopup> {
public:
    using FactoryType = scene::Factory<UpgradePopupFactory, UpgradePopup>;
    WF_SERIALIZABLE_BASES(UpgradePopupFactory, FactoryType)
};

}  // namespace wf::worldui
