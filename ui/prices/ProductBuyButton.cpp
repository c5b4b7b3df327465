/*
 * Keeps the amount a buy button asks in step with a site's storage, and turns its payment into a
 * finished purchase. Refresh decides between hiding and asking; Start, a later enable and changes
 * of the site's storage lead to it. The button's events lead to OnPaid, which buys and hides, and
 * to OnNotEnough, which reports the shortfall. Subscriptions last from OnEnable to OnDisable.
 */
#include "ui/prices/ProductBuyButton.h"

#include <algorithm>
#include <exception>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "settings/ProductsSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"

namespace wf::ui {

// The first answer is kept, failures included, so the error is logged once and a product id set
// afterwards is not looked up.
bool ProductBuyButton::ReadPrice() {
    if (_priceRead) return _priceValid;
    _priceRead = true;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::ProductEconomyDescriptor* descriptor =
        settings ? settings->ProductsSettings().GetProductPriceDescriptor(_productId, true) : nullptr;
    if (!descriptor || descriptor->Price().size() != 1) {
        Debug::LogError("ProductBuyButton (" + GetGameObject().Name() + "): the product '" + _productId +
                        "' needs a price of one resource set; the button is hidden.");
        return _priceValid = false;
    }
    _priceType = descriptor->Price().front().Type();
    _priceCount = descriptor->Price().front().Count();
    return _priceValid = true;
}

int ProductBuyButton::MissingAmount() const {
    auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
    const int held = storage ? storage->GetResource(_receiverId, _priceType) : 0;
    // With a price of 4, a site holding 1 lacks 3; one holding 6 lacks 0, not -2.
    return std::max(_priceCount - held, 0);
}

void ProductBuyButton::Start() {
    _started = true;
    Refresh();
}

void ProductBuyButton::OnEnable() {
    if (ResourceButtonModule* button = _button.Get()) {
        _paid = button->SuccessPurchase.Subscribe([this] { OnPaid(); });
        _notEnough = button->NotEnough.Subscribe(
            [this](settings::ResourceType type, int missing) { OnNotEnough(type, missing); });
    }
    // What the hero deposits at the site lowers what the button asks.
    if (auto storage = storage::SaveGroup<storage::SaveStorageMembers>()) {
        _siteStorage = storage->SubscribeResourceUpdatedEvent(
            _receiverId, [this](settings::ResourceType, int, int, const std::string&) { Refresh(); });
        _siteSave = storage;
        // The id is copied so that OnDisable leaves the storage it joined even if Setup has
        // changed the receiver since.
        _siteStorageId = _receiverId;
    }
    // On the first enable Start has not run yet and does the refresh itself; later enables have no
    // Start to rely on.
    if (_started) Refresh();
}

void ProductBuyButton::OnDisable() {
    if (ResourceButtonModule* button = _button.Get()) {
        button->SuccessPurchase.Unsubscribe(_paid);
        button->NotEnough.Unsubscribe(_notEnough);
    }
    if (auto storage = _siteSave.lock())
        storage->UnsubscribeResourceUpdatedEvent(_siteStorageId, _siteStorage);
    _siteSave.reset();
}

void ProductBuyButton::Refresh() {
    if (_paying) return;
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    // The order matters: a product already bought hides the button before ReadPrice can log an
    // error about its price.
    if (!products || products->IsProductPurchased(_receiverId) || !ReadPrice() || !_button) {
        // This deactivates the component's own object, which ends its subscriptions. A later
        // change of the site cannot bring the button back; it has to be activated from elsewhere.
        GetGameObject().SetActive(false);
        return;
    }
    const int missing = MissingAmount();
    // A site the hero filled is bought by its own deposits: nothing is left to buy here.
    if (missing == 0) {
        GetGameObject().SetActive(false);
        return;
    }
    // A button already showing this type only needs the new amount; otherwise it is set up with
    // type, amount and placement.
    if (_button->IsPriceEnable() && _button->ResourceType() == _priceType)
        _button->UpdateAmount(missing);
    else
        _button->Initialize(_priceType, missing, kPlacement);
}

void ProductBuyButton::OnPaid() {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    if (!products) return;
    // The site is filled by the purchase itself: what it asks meanwhile is no longer shown.
    _paying = true;
    // The purchase goes by the product id but is recorded under the receiver id, the one Refresh
    // asks for.
    products->ForcePurchaseProduct(_productId, _receiverId, false);
    _paying = false;
    GetGameObject().SetActive(false);
}

void ProductBuyButton::OnNotEnough(settings::ResourceType type, int missing) {
    // The game's not-enough flow points to a source of what is missing; without one, the plain alert.
    if (settings::NotEnough::Current()) {
        settings::NotEnough::Something(type, missing, _receiverId, {});
        return;
    }
    const std::string message =
        "Not enough " + ser::NameOrNumber(type) + ": " + std::to_string(missing) + " more";
    // A failing alert is logged here and does not travel back into the button's event. Without an
    // alerts service nothing is shown.
    try {
        if (const auto& alerts = AlertsService::Instance())
            AlertsServiceExtensions::ShowMessage(*alerts, message, 1.5f);
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ProductBuyButton, "ProductBuyButton");
