/*
 * Sells the port's ships in the order of the settings list, using the saved port level as the
 * index of the next one. OnEnable listens to the price button and binds the price; a successful
 * purchase raises the level, reports the ship and switches the object off. Switching it on again
 * runs OnEnable anew, which picks up the next price or hides the offer past the end of the list.
 */
#include "economy/tradeport/TradePortShipBuyButton.h"

#include "engine/scene/ComponentRegistration.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/TradePortSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"

WF_COMPONENT(wf::economy::TradePortShipBuyButton, "TradePortShipBuyButton");

namespace wf::economy {

int TradePortShipBuyButton::OfferedShip() const {
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    return save ? save->PortProduction().LevelIndex() : 0;
}

void TradePortShipBuyButton::OnEnable() {
    if (_priceButton) _success = _priceButton->SuccessPurchase.Connect([this] { OnSuccessPurchase(); });
    UpdateView();
}

void TradePortShipBuyButton::UpdateView() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const int index = OfferedShip();
    if (!gameSettings || index < 0 ||
        index >= static_cast<int>(gameSettings->GetTradePortShipSettings().size())) {
        GetGameObject().SetActive(false);
        return;
    }
    const settings::ResourceSet& price = gameSettings->GetTradePortShipSettings()[index].Price();
    if (_priceButton) _priceButton->Initialize(price.Type(), price.Count(), kPlacement);
}

void TradePortShipBuyButton::OnSuccessPurchase() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!gameSettings || !save) return;
    const int index = save->PortProduction().LevelIndex();
    const auto& ships = gameSettings->GetTradePortShipSettings();
    if (index < 0 || index >= static_cast<int>(ships.size())) return;
    save->PortProduction().SetLevelIndex(index + 1);
    // index was read before the level went up, so it still names the ship paid for: from level 0
    // the list's first entry is reported while the level becomes 1.
    services::AnalyticsHelper::TrackTradePortShipPurchased(ships[index].Id());
    // A new ship closes the offer, as the ships' screen closes after one: the next ship is offered the
    // next time the offer shows.
    GetGameObject().SetActive(false);
}

}  // namespace wf::economy
