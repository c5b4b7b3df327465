/*
 * Sells animals for one farm through a zone, its button and a popup. The zone offers a button only
 * when the farm has settings and room left; the popup then shows the count and the next price, and
 * after each successful purchase it raises the saved count and refreshes itself from it. That
 * saved count is the state all of them share: it is read anew for every decision rather than
 * cached, so a change made between the button and the press is noticed. The popup reaches its farm
 * through the zone, and checks that the zone still exists before using it.
 */
#include "worldui/controls/AnimalControls.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::worldui {

namespace {

// Zero when there is no save group or, through an empty id, whatever the save holds for that id.
int SavedCount(const std::string& farmId) {
    auto farms = storage::SaveGroup<storage::SaveFarmMembers>();
    return farms ? farms->GetAnimalCount(farmId) : 0;
}

// Without game settings the limit is 0, so even a farm with no animals counts as full (0 >= 0) and
// nothing is sold.
int MostAnimals(const std::string& farmId) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    return gameSettings ? gameSettings->GetMaxAnimalCount(farmId) : 0;
}

}  // namespace

// ---- the button ----

AnimalControlButton* AnimalControlButton::Create(settings::AIAnimalType animalType, Transform* anchor) {
    AnimalControlButton* button =
        economy::TakeProduct<AnimalControlButtonFactory>("AnimalControlButton.Create", animalType);
    if (!button) return nullptr;
    button->SetAnchor(anchor);
    button->Show();
    return button;
}

// ---- the zone ----

std::string AnimalControlHandler::FarmId() const {
    creatures::BaseFarm* farm = _farm.Get();
    return farm ? farm->FarmId() : std::string();
}

bool AnimalControlHandler::IsFull() const {
    const std::string id = FarmId();
    // Uses >= rather than equality, so a saved count above the limit, such as 6 with a limit of 5,
    // still counts as full.
    return SavedCount(id) >= MostAnimals(id);
}

AnimalControlButton* AnimalControlHandler::CreateButton() {
    const std::string id = FarmId();
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // The order matters: the settings pointer is tested before it is used to look up the farm.
    // Missing settings are reported with the same message as a farm without a descriptor.
    if (id.empty() || !gameSettings || !gameSettings->GetFarmDescriptor(id)) {
        // Without a farm the designers sell animals for, nothing is offered; said once per zone.
        if (!_reportedNoFarm)
            Debug::LogError("AnimalControlHandler '" + GetGameObject().Name() + "': " +
                            (id.empty() ? std::string("its farm has no product id")
                                        : "no farm settings for '" + id + "'") +
                            "; the zone offers no animals.");
        // Never reset, so later attempts by this zone are still refused but no longer logged.
        _reportedNoFarm = true;
        return nullptr;
    }
    // A full farm is an ordinary state, so it is refused without a log entry.
    if (IsFull()) return nullptr;
    return AnimalControlButton::Create(_animalType, ZoneAnchor());
}

// ---- the popup ----

AnimalPurchasePopup* AnimalPurchasePopup::Create(AnimalControlHandler* handler, Transform* anchor) {
    AnimalPurchasePopup* popup =
        economy::TakeProduct<AnimalPurchasePopupFactory>("AnimalPurchasePopup.Create");
    if (popup) popup->Initialize(handler, anchor);
    return popup;
}

void AnimalPurchasePopup::SetParts(Image* icon, Text* counter, services::LocalizedTextModule* title,
                                   ui::ResourceButtonModule* buy, std::vector<ViewSet> viewSets) {
    _icon.Reset(icon);
    _counter.Reset(counter);
    _title.Reset(title);
    _resourceButtonModule.Reset(buy);
    _viewSets = std::move(viewSets);
}

std::string AnimalPurchasePopup::FarmId() const {
    // The raw handler pointer does not show whether the zone has been destroyed; the reference
    // beside it does, so both are tested before the call. An empty id means there is no zone to
    // buy for.
    return _handlerObject && _handler ? _handler->FarmId() : std::string();
}

void AnimalPurchasePopup::Initialize(AnimalControlHandler* handler, Transform* anchor) {
    _handler = handler;
    _handlerObject.Reset(handler);
    // Without a handler, the look, counter and price are left as they are and only the base popup
    // is initialised.
    if (handler) {
        const settings::AIAnimalType type = handler->AnimalType();
        // The first view set of the animal's type wins, so a duplicate further down the list has
        // no effect.
        auto view = std::find_if(_viewSets.begin(), _viewSets.end(),
                                 [type](const ViewSet& set) { return set._type == type; });
        if (view == _viewSets.end()) {
            Debug::LogError("AnimalPurchasePopup: no view set for " + ser::NameOrNumber(type) +
                            "; the popup keeps its template's picture and title.");
        } else {
            if (services::LocalizedTextModule* title = _title.Get()) title->SetKey(view->_title);
            if (Image* icon = _icon.Get()) icon->SetSprite(view->_icon);
        }
        UpdateState();
    }
    BasePopup::Initialize(anchor);
}

void AnimalPurchasePopup::UpdateState() {
    const std::string farmId = FarmId();
    const int count = SavedCount(farmId);
    const int most = MostAnimals(farmId);
    // Written before the full check, so the purchase that fills the farm still updates the text:
    // with a limit of 5, the fifth animal gives "5 / 5" and then the popup closes.
    if (Text* counter = _counter.Get())
        counter->SetText(Format(CultureInfo::Invariant(), kCounterFormat, count, most));
    if (count >= most) {
        // The zone hides the popup it holds without listening; one it does not hold yet (the farm filled
        // up between the button and the press) closes by itself, and the zone then shows no button.
        if (_handlerObject && _handler && _handler->Popup() == this)
            _handler->HidePopup();
        else
            Hide();
        // A full farm has no next animal, so no price is looked up and the buy button is left
        // alone.
        return;
    }
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // The price is looked up by the number already owned: with 2 animals saved, the lookup uses 2
    // to price the third.
    _price = gameSettings ? gameSettings->GetAnimalPrice(farmId, count) : settings::ResourcePrice();
    if (ui::ResourceButtonModule* buy = _resourceButtonModule.Get())
        buy->Initialize(
            _price.Type(), _price.Amount(),
            _handlerObject && _handler ? ser::NameOrNumber(_handler->AnimalType()) : std::string());
}

void AnimalPurchasePopup::OnEnable() {
    BasePopup::OnEnable();
    if (ui::ResourceButtonModule* buy = _resourceButtonModule.Get()) {
        // Both connections are kept in members so that Destroy can end them; their callbacks
        // capture this popup.
        _success = buy->SuccessPurchase.Connect([this] { OnSuccessPurchase(); });
        _notEnough = buy->NotEnough.Connect(
            [this](settings::ResourceType type, int missing) { OnNotEnough(type, missing); });
    }
}

void AnimalPurchasePopup::Destroy() {
    // Disconnected before the base teardown, so the buy button cannot call into a popup that is
    // being taken down.
    _success.Disconnect();
    _notEnough.Disconnect();
    BasePopup::Destroy();
}

void AnimalPurchasePopup::OnSuccessPurchase() {
    // Must come before UpdateState, which rereads the saved count; the other way round, the popup
    // would keep the old count and price and would not close on the last animal.
    AddAnimal();
    UpdateState();
}

void AnimalPurchasePopup::AddAnimal() {
    const std::string farmId = FarmId();
    // Read once, so the save and the analytics event get the same new number, for example 3 after
    // 2. No payment is taken here: this runs only after the buy button has reported success.
    const int count = SavedCount(farmId);
    if (auto farms = storage::SaveGroup<storage::SaveFarmMembers>()) farms->SetAnimalCount(farmId, count + 1);
    services::AnalyticsHelper::TrackFarmAnimalUpgrade(farmId, count + 1, settings::UpgradeType::None);
}

void AnimalPurchasePopup::OnNotEnough(settings::ResourceType type, int missing) {
    // Hands the shortage to the shared not-enough flow, naming this popup as the source. Nothing
    // is added to the farm on this path.
    settings::NotEnough::Something(type, missing, kNotEnoughSource, {});
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::AnimalControlButton, "AnimalControlButton");
WF_COMPONENT(wf::worldui::AnimalControlButtonFactory, "AnimalControlButtonFactory");
WF_COMPONENT(wf::worldui::AnimalPurchasePopup, "AnimalPurchasePopup");
WF_COMPONENT(wf::worldui::AnimalPurchasePopupFactory, "AnimalPurchasePopupFactory");
WF_COMPONENT(wf::worldui::AnimalControlHandler, "AnimalControlHandler");
