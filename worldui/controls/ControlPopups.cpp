/*
 * Computes the money amount for the timed reward button and runs the upgrade popup from creation
 * to teardown. Create() takes a popup from its factory and hands it to Initialize(), which sets up
 * the upgrade row and the reward button before the base popup receives the anchor. Awake() and
 * OnDestroy() pair the close button's click subscription through the token in _close.
 */
#include "worldui/controls/ControlPopups.h"

#include "engine/scene/ComponentRegistration.h"
#include "progression/ProgressionRules.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::worldui {

int UpgradePopupRewardValue() {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (!gameSettings) return ui::TimerRewardedButton::kDefaultMoneyAmount;
    // A missing save group counts as zero uses. With an amount of 200, a step of 50, a period of 3
    // and 7 uses, two whole periods have passed and the result is 300.
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    return progression::UpgradeRewardValue(gameSettings->UpgradeScreenMoneyAmount(),
                                           gameSettings->UpgradeScreenMoneyProgressionStep(),
                                           gameSettings->UpgradeScreenMoneyProgressionPeriod(),
                                           products ? products->UpgradeScreenMoneyRewardUseCount() : 0);
}

// ---- the upgrade popup ----

UpgradePopup* UpgradePopup::Create(settings::UpgradeType upgradeType, Transform* anchor) {
    UpgradePopup* popup = economy::TakeProduct<UpgradePopupFactory>("UpgradePopup.Create");
    if (popup) popup->Initialize(upgradeType, anchor);
    return popup;
}

void UpgradePopup::Awake() {
    BasePopup::Awake();
    if (ui::NimboButton* close = _closeButton.Get()) {
        // The lambda holds a raw this, so the Ref is tested at click time before Hide() touches
        // the popup.
        Ref<Component> self(this);
        _close = close->AddOnClick([this, self] {
            if (self) Hide();
        });
    }
}

void UpgradePopup::OnDestroy() {
    if (ui::NimboButton* close = _closeButton.Get()) close->RemoveOnClick(_close);
    _close = 0;
    BasePopup::OnDestroy();
}

void UpgradePopup::Initialize(settings::UpgradeType upgradeType, Transform* anchor) {
    if (progression::UpgradeElement* element = _element.Get()) {
        element->Initialize(upgradeType);
        // The row's not-enough reaction shows where the resource comes from: the popup steps aside
        // meanwhile, without closing.
        _notEnoughShown = element->NotEnoughShown.Connect([this](progression::UpgradeElement*, bool flag) {
            if (flag) Hide(false);
        });
        // Brings back the popup that Hide(false) put aside; a false flag changes nothing in either
        // handler.
        _notEnoughHid = element->NotEnoughHid.Connect([this](progression::UpgradeElement*, bool flag) {
            if (flag) Show();
        });
    }
    // The popup passes itself as the handler, whose GetRewardButtonValue() supplies the amount.
    if (ui::TimerRewardedButton* reward = _timerRewardedButton.Get())
        reward->Initialize(this, kAdsPlacement, kTicketPlacement, kSourcePlacement);
    BasePopup::Initialize(anchor);
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::UpgradePopup, "UpgradePopup");
WF_COMPONENT(wf::worldui::UpgradePopupFactory, "UpgradePopupFactory");
