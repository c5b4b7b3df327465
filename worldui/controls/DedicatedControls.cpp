/*
 * Runs two popups, one for the upgrade of a single building and one for a dedicated factory found
 * by its product id, and decides when their control handlers offer them. Both popups follow the
 * same path: Create() takes one from its factory, Initialize() fills the row or view and the
 * reward button, and the base popup gets the anchor last. They share the close button binding, the
 * reward placements of UpgradePopup and its reward amount. The handlers' availability rests on
 * FactoryUpgradeOffered(), with a further purchase check for the dedicated factory.
 */
#include "worldui/controls/DedicatedControls.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "missions/tutorial/TutorialController.h"
#include "settings/GameSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::worldui {

namespace {

// The close button's click calls the popup's Hide().
template <class TPopup>
SubscriptionId BindClose(TPopup& popup, ui::NimboButton* close) {
    // Zero stands for no subscription, the same value OnDestroy() puts back into _close.
    if (!close) return 0;
    Ref<Component> self(&popup);
    // Hide() is called on the concrete popup type, so a click on DedicatedUpgradePopup goes
    // through its own Hide() and clears the tutorial too. The Ref is tested first because the
    // lambda keeps only a reference to the popup.
    return close->AddOnClick([&popup, self] {
        if (self) popup.Hide();
    });
}

}  // namespace

// ---- one building's dedicated upgrade ----

DedicatedUpgradePopup* DedicatedUpgradePopup::Create(const std::string& productId,
                                                     settings::UpgradeType upgradeType, Transform* anchor) {
    DedicatedUpgradePopup* popup =
        economy::TakeProduct<DedicatedUpgradePopupFactory>("DedicatedUpgradePopup.Create");
    // Without a popup from the factory nothing is initialised and the caller gets null.
    if (popup) popup->Initialize(productId, upgradeType, anchor);
    return popup;
}

void DedicatedUpgradePopup::Awake() {
    BasePopup::Awake();
    _close = BindClose(*this, _closeButton.Get());
}

void DedicatedUpgradePopup::OnDestroy() {
    // The token from Awake() identifies the handler to remove, so it has to be kept until this
    // call and is zeroed only afterwards.
    if (ui::NimboButton* close = _closeButton.Get()) close->RemoveOnClick(_close);
    _close = 0;
    BasePopup::OnDestroy();
}

void DedicatedUpgradePopup::Initialize(const std::string& id, settings::UpgradeType upgradeType,
                                       Transform* anchor) {
    _id = id;
    _upgradeType = upgradeType;
    if (progression::DedicatedUpgradeElement* row = _dedicatedUpgradeElement.Get())
        row->Initialize(id, upgradeType);
    // The row and the reward button are both optional; a template lacking one still reaches the
    // base Initialize() below.
    if (ui::TimerRewardedButton* reward = _timerRewardedButton.Get())
        reward->Initialize(this, UpgradePopup::kAdsPlacement, UpgradePopup::kTicketPlacement,
                           UpgradePopup::kSourcePlacement);
    BasePopup::Initialize(anchor);
}

void DedicatedUpgradePopup::Hide() {
    // The tutorial is hidden before the popup itself; with no current tutorial controller only the
    // popup is hidden.
    if (missions::TutorialController* tutorial = missions::TutorialController::Current()) tutorial->HideAll();
    BasePopup::Hide();
}

std::string DedicatedUpgradeControlHandler::Id() const {
    scene::EntityId* entity = _entityId.Get();
    // A handler without an entity reports an empty id, so callers must be ready for one.
    return entity ? entity->Id() : std::string();
}

bool DedicatedUpgradeControlHandler::IsAvailable() {
    return FactoryUpgradeOffered(_upgradeType, _forceUse);
}

// ---- the dedicated factory's upgrade ----

DedicatedFactoryUpgradePopup* DedicatedFactoryUpgradePopup::Create(const std::string& productId,
                                                                   Transform* anchor) {
    DedicatedFactoryUpgradePopup* popup =
        economy::TakeProduct<DedicatedFactoryUpgradePopupFactory>("DedicatedFactoryUpgradePopup.Create");
    if (popup) popup->Initialize(productId, anchor);
    return popup;
}

void DedicatedFactoryUpgradePopup::Awake() {
    BasePopup::Awake();
    _close = BindClose(*this, _closeButton.Get());
}

void DedicatedFactoryUpgradePopup::OnDestroy() {
    if (ui::NimboButton* close = _closeButton.Get()) close->RemoveOnClick(_close);
    _close = 0;
    BasePopup::OnDestroy();
}

void DedicatedFactoryUpgradePopup::Initialize(const std::string& productId, Transform* anchor) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    const settings::DedicatedFactoryDescriptor* found = nullptr;
    if (gameSettings) {
        const auto& factories = gameSettings->DedicatedFactories();
        // The first descriptor with a matching product id wins; a later one with the same id would
        // not be reached.
        auto it = std::find_if(
            factories.begin(), factories.end(),
            [&](const settings::DedicatedFactoryDescriptor& d) { return d.ProductId() == productId; });
        if (it != factories.end()) found = &*it;
    }
    // Missing settings and an unknown product id both end here. The view, the reward button and
    // the base popup are left uninitialised for this call, yet Create() still returns the popup,
    // so a non-null result doesn't prove that a factory was found.
    if (!found) {
        Debug::LogError("DedicatedFactoryUpgradePopup: no dedicated factory sells '" + productId +
                        "'; the popup closes.");
        // The hiding flag is cleared before Hide() because this path returns without reaching
        // BasePopup::Initialize().
        _isHiding = false;
        Hide();
        return;
    }
    if (progression::FarmHouseUpgradeView* view = _farmHouseUpgradeView.Get()) view->Initialize(*found, true);
    if (ui::TimerRewardedButton* reward = _timerRewardedButton.Get())
        reward->Initialize(this, UpgradePopup::kAdsPlacement, UpgradePopup::kTicketPlacement,
                           UpgradePopup::kSourcePlacement);
    BasePopup::Initialize(anchor);
}

int DedicatedFactoryUpgradePopup::GetRewardButtonValue() {
    // Asking for the amount also refreshes the upgrade view, so this getter has a visible side
    // effect and should not be treated as a plain read.
    if (progression::FarmHouseUpgradeView* view = _farmHouseUpgradeView.Get()) view->UpdateView();
    return UpgradePopupRewardValue();
}

bool DedicatedFactoryUpgradeControlHandler::IsAvailable() {
    // Both conditions must hold: the upgrade is offered and the save lists kFarmerHouseProduct as
    // purchased. The save is read only once the first has passed, and a missing save group means
    // not available.
    if (!FactoryUpgradeOffered(_upgradeType, _forceUse)) return false;
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    return products && products->IsProductPurchased(kFarmerHouseProduct);
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::DedicatedUpgradePopup, "DedicatedUpgradePopup");
WF_COMPONENT(wf::worldui::DedicatedUpgradePopupFactory, "DedicatedUpgradePopupFactory");
WF_COMPONENT(wf::worldui::DedicatedUpgradeControlHandler, "DedicatedUpgradeControlHandler");
WF_COMPONENT(wf::worldui::DedicatedFactoryUpgradePopup, "DedicatedFactoryUpgradePopup");
WF_COMPONENT(wf::worldui::DedicatedFactoryUpgradePopupFactory, "DedicatedFactoryUpgradePopupFactory");
WF_COMPONENT(wf::worldui::DedicatedFactoryUpgradeControlHandler, "DedicatedFactoryUpgradeControlHandler");
