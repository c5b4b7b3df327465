/*
 * Builds the ship cards from the settings and turns their purchases into saved progress. The save
 * is the shared state: the port's level index counts the ships bought, and each ship's container
 * holds its capacity level. Purchase handlers write the save first and refresh afterwards, because
 * the views read their state back from it. Events climb from the price button to the capacity row,
 * the card and the screen, which closes for a new ship and refreshes the other cards for a
 * capacity level. Closing happens once, guarded by a flag, and ends in the base class after the
 * tween.
 */
#include "progression/tradeport/TradePortUpgradeScreen.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "progression/PanelTweens.h"
#include "progression/ProgressionRules.h"
#include "progression/tradeport/TradeShipScreens.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "settings/TradePortSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::progression {

namespace {

// Used for the closing tween as well as the opening one.
constexpr float kOpenTime = 0.2f;
constexpr float kShadeAlpha = 0.8f;

// A null culture falls back to the invariant one, so the formatters below can take a reference.
const CultureInfo& Culture(services::CultureRef culture) {
    return culture ? *culture : CultureInfo::Invariant();
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Without a save group the count is 0, which offers the first ship and locks the rest.
int PortShips() {
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    return save ? save->PortProduction().LevelIndex() : 0;
}

}  // namespace

// ---- segment ----

void UpgradeDivisionView::SetActive(bool active) {
    SetShown(_activeState, active);
    SetShown(_defaultState, !active);
}

// ---- capacity row ----

void TradePortUpgradeView::Awake() {
    // The handlers are connected here and not in Initialize, so setting the row up again does not
    // make one purchase count twice.
    if (ui::ResourceButtonModule* price = _priceButtonModule.Get()) {
        _connections.push_back(price->SuccessPurchase.Connect([this] { OnSuccessPurchase(); }));
        _connections.push_back(price->NotEnough.Connect(
            [this](settings::ResourceType type, int amount) { OnNotEnough(type, amount); }));
    }
}

void TradePortUpgradeView::Initialize(const std::string& id,
                                      std::vector<settings::SpecialMineUpgradeSettings> upgradeSettings,
                                      settings::UpgradeMineType upgradeType) {
    _id = id;
    _upgradeSettings = std::move(upgradeSettings);
    _upgradeType = upgradeType;
    if (_description) {
        // The formatter can run after the row is gone; the Ref then tests false and the text stays
        // as it was.
        Ref<TradePortUpgradeView> self(this);
        _description->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            return self ? self->OnDescriptionTextUpdate(culture, text) : text;
        });
    }
    // UpdateView swaps these two buttons at the last level and does not swap them back, so a fresh
    // setup starts from the purchasable look.
    if (_priceButtonModule) _priceButtonModule->gameObject()->SetActive(true);
    if (_disabledButton) _disabledButton->gameObject()->SetActive(false);
    UpdateView();
}

void TradePortUpgradeView::UpdateView() {
    ui::ResourceButtonModule* price = _priceButtonModule.Get();
    // With no table or another upgrade type there is no level to read: the button is disabled, and
    // the bar and values stay untouched.
    if (_upgradeSettings.empty() || _upgradeType != settings::UpgradeMineType::Capacity) {
        if (price) price->SetEnabled(false);
        return;
    }
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!save) return;
    // The level is read from the save each time instead of being counted along, so the row shows
    // what was really stored.
    _idx = save->GetTradePortShipContainer(_id).Capacity().LevelIndex();
    SetProgress(CapacityProgress(_idx, Levels()));
    // Both entries must exist before they are indexed. With 3 levels, indices 0 and 1 have a next
    // entry; 2, like an index outside the table, takes the other branch.
    if (_idx >= 0 && _idx + 1 < Levels()) {
        _currentValue = _upgradeSettings[static_cast<std::size_t>(_idx)].Value();
        const settings::SpecialMineUpgradeSettings& next =
            _upgradeSettings[static_cast<std::size_t>(_idx + 1)];
        _nextValue = next.Value();
        if (price) {
            // The price is the next entry's, because an entry's price is what it costs to reach
            // that level.
            price->Initialize(next.Price().Type(), next.Price().Count(), kPlacement);
            price->SetEnabled(true);
        }
    } else if (price) {
        price->SetEnabled(false);
        price->gameObject()->SetActive(false);
        if (_disabledButton) _disabledButton->gameObject()->SetActive(true);
    }
}

void TradePortUpgradeView::SetProgress(float fraction) {
    // An empty segment reference still counts towards the size, so the bar's proportions hold; the
    // loop just skips it. With 3 lit out of 5, indices 0 to 2 are on.
    const int lit = ActiveSegments(static_cast<int>(_upgradeDivisions.size()), fraction);
    for (std::size_t j = 0; j < _upgradeDivisions.size(); ++j)
        if (UpgradeDivisionView* segment = _upgradeDivisions[j].Get())
            segment->SetActive(static_cast<int>(j) < lit);
}

// Counts what the segment objects show, not what the level would ask for.
int TradePortUpgradeView::LitSegments() const {
    int lit = 0;
    for (const Ref<UpgradeDivisionView>& segment : _upgradeDivisions)
        if (segment && segment->IsActive()) ++lit;
    return lit;
}

void TradePortUpgradeView::UpdateButtonState() {
    if (_priceButtonModule) _priceButtonModule->UpdateView();
}

std::string TradePortUpgradeView::OnDescriptionTextUpdate(services::CultureRef culture,
                                                          const std::string& localizedText) const {
    // Tested before the values are used: at the last level UpdateView leaves _nextValue as it was,
    // so it no longer describes a next level. The localized text is dropped altogether here.
    if (_upgradeSettings.empty() || _idx + 1 >= Levels()) return kTradePortMaxText;
    return CapacityDescription(Culture(culture), localizedText, _currentValue, _nextValue);
}

void TradePortUpgradeView::OnSuccessPurchase() {
    // Disabled before the level changes; UpdateView enables the button again if another level
    // follows.
    if (_priceButtonModule) _priceButtonModule->SetEnabled(false);
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!save || _upgradeType != settings::UpgradeMineType::Capacity) return;
    storage::UpgradeLevelContainer& capacity = save->GetTradePortShipContainer(_id).Capacity();
    // Raised in the save before the event and the refresh, so both see the new level: a first
    // upgrade reports 1.
    capacity.SetLevelIndex(capacity.LevelIndex() + 1);
    services::AnalyticsHelper::TrackTradePortShipUpgrade(_id, capacity.LevelIndex(), _upgradeType);
    UpdateView();
    // The formatter reads _idx and the two values, so the text is rebuilt after UpdateView has set
    // them.
    if (_description) _description->UpdateView(true);
    // Comes last, so that listeners find the save and the row already up to date.
    Purchased.Invoke(*this);
}

void TradePortUpgradeView::OnNotEnough(settings::ResourceType type, int amount) {
    // The answer may come after the row is destroyed, so the callback holds a Ref and checks it.
    Ref<TradePortUpgradeView> self(this);
    settings::NotEnough::Something(type, amount, kNotEnoughSource, [self](bool needToClose) {
        if (needToClose && self) self->CloseScreen.Invoke();
    });
}

// ---- ship card ----

void TradePortShipView::Awake() {
    if (ui::ResourceButtonModule* price = _priceButtonModule.Get()) {
        _connections.push_back(price->SuccessPurchase.Connect([this] { PriceButtonSuccessPurchase(); }));
        _connections.push_back(price->NotEnough.Connect(
            [this](settings::ResourceType type, int amount) { PriceButtonNotEnough(type, amount); }));
    }
}

// Ties the card to a ship and to its zero-based place in the settings, the number that is later
// compared with the ships bought. A ship without settings leaves here, before any text, price or
// state is set.
void TradePortShipView::Initialize(const std::string& shipId, int index) {
    _shipId = shipId;
    _index = index;
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    const settings::TradePortShipDescriptor* descriptor =
        gameSettings ? gameSettings->GetTradePortShipSettings(shipId) : nullptr;
    if (!descriptor) {
        Debug::LogError("The trade port has no settings for the ship \"" + shipId +
                        "\": its card stays empty.");
        return;
    }
    if (_priceButtonModule)
        _priceButtonModule->Initialize(descriptor->Price().Type(), descriptor->Price().Count(), kPlacement);
    if (_shipImage)
        if (const std::string* icon = gameSettings->GetTradeShipIcon(shipId))
            _shipImage->SetSprite(Sprite::Named(*icon));
    // The unchanged index is the one-based number of the ship before this card: the card at index
    // 2 asks for ship 2. It is captured by value, so the formatter does not need the card.
    if (_shipUnlockTextModule)
        _shipUnlockTextModule->SetFormatter([index](services::CultureRef culture, const std::string& text) {
            return FormatOrRaw(Culture(culture), text, "Trade ship lock",
                               {Format(CultureInfo::Invariant(), "{0}", index)});
        });
    if (_shipNameTextModule)
        _shipNameTextModule->SetCustomText(
            Format(CultureInfo::Invariant(), "{0} {1}", screens::itemops::Localized(kShipKey), index + 1),
            true);
    if (TradePortUpgradeView* row = _tradePortUpgradeCapacityView.Get()) {
        row->Initialize(shipId, gameSettings->GetShipUpgradeSettings().CapacityLevels(),
                        settings::UpgradeMineType::Capacity);
        // The row's handlers live in their own list, so a repeated setup replaces them without
        // dropping the price button's, which Awake connected.
        _rowConnections.clear();
        _rowConnections.push_back(
            row->Purchased.Connect([this](TradePortUpgradeView& source) { OnUpgradePurchased(source); }));
        _rowConnections.push_back(row->CloseScreen.Connect([this] { CloseScreen.Invoke(); }));
    }
    UpdateView();
}

// The state is derived again from the save, while the row refreshes just its button; its level
// changes through its own purchase.
void TradePortShipView::UpdateView() {
    SetState(TradeShipCardState(_index, PortShips()));
    if (_priceButtonModule) _priceButtonModule->UpdateView();
    if (TradePortUpgradeView* row = _tradePortUpgradeCapacityView.Get()) row->UpdateButtonState();
}

void TradePortShipView::SetState(ShipCardState state) {
    _state = state;
    // Everything is first put into the hidden, dimmed look, so each case below has to switch on
    // only what it shows. Locked keeps the disabled colour and the half-transparent image.
    SetShown(_shipBuyLayout, false);
    SetShown(_shipUpgradeLayout, false);
    SetShown(_shipLockedLayout, false);
    if (_rectGraphic) _rectGraphic->SetColor(_disabledRectColor);
    if (_shipImage) _shipImage->SetColor(Color(1, 1, 1, 0.5f));
    switch (state) {
        case ShipCardState::Upgrade:
            if (_rectGraphic) _rectGraphic->SetColor(_activeRectColor);
            if (_shipImage) _shipImage->SetColor(Color::white);
            SetShown(_shipUpgradeLayout, true);
            break;
        case ShipCardState::Buy:
            SetShown(_shipBuyLayout, true);
            if (_shipNameTextModule && _shipBuyLayout) {
                // The name label is moved into the buy layout and made its first child, so it
                // appears as part of that layout.
                _shipNameTextModule->GetTransform().SetParent(&_shipBuyLayout->GetTransform(), false);
                _shipNameTextModule->GetTransform().SetAsFirstSibling();
            }
            break;
        case ShipCardState::Locked:
            SetShown(_shipLockedLayout, true);
            break;
    }
}

void TradePortShipView::OnUpgradePurchased(TradePortUpgradeView&) {
    UpdateView();
    // False marks a capacity level, for which the screen stays open.
    OnSomethingPurchased.Invoke(*this, false);
}

void TradePortShipView::PriceButtonSuccessPurchase() {
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!save) return;
    // Going from 0 to 1 turns the card at index 0 to Upgrade and puts the one at index 1 up for
    // sale.
    save->PortProduction().SetLevelIndex(save->PortProduction().LevelIndex() + 1);
    services::AnalyticsHelper::TrackTradePortShipPurchased(_shipId);
    UpdateView();
    OnSomethingPurchased.Invoke(*this, true);
}

void TradePortShipView::PriceButtonNotEnough(settings::ResourceType type, int amount) {
    Ref<TradePortShipView> self(this);
    settings::NotEnough::Something(type, amount, kNotEnoughSource, [self](bool needToClose) {
        if (self) self->OnScrollsHintInvoked(needToClose);
    });
}

void TradePortShipView::OnScrollsHintInvoked(bool needToClose) {
    if (needToClose) CloseScreen.Invoke();
}

// ---- screen ----

void TradePortUpgradeScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Close(); }));
    if (_touchBlocker)
        _connections.push_back(_touchBlocker->onClick.Connect([this] {
            // Blocked before Close, so that a second tap cannot follow while the panel closes.
            if (_touchBlocker) _touchBlocker->SetInteractable(false);
            Close();
        }));
    if (_infoButton) _connections.push_back(_infoButton->onClick.Connect([this] { ShowInfo(); }));
}

void TradePortUpgradeScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    // Comes before the opening tween because missing settings make it call Close; the check after
    // it then keeps the panel from opening while it closes.
    SetShips();
    if (_closing) return;
    // Input stays off until the tween's callback, so nothing can be bought on a panel that is
    // still growing.
    EnableInteraction(false);
    if (_caption) _caption->SetAlpha(0);
    PreparePanel(_shade.Get(), _canvasGroup.Get());
    if (_canvasGroup) _canvasGroup->GetTransform().SetLocalScale(Vector3(0.1f, 0.1f, 0.1f));
    Ref<TradePortUpgradeScreen> self(this);
    OpenPanel(this, _shade.Get(), _canvasGroup.Get(), kShadeAlpha, kOpenTime, [self] {
        // A close that began during the opening must not get its input switched back on.
        if (!self || self->_closing) return;
        self->EnableInteraction(true);
        if (self->_caption) self->_caption->SetAlpha(1);
    });
}

void TradePortUpgradeScreen::SetShips() {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (!gameSettings) {
        Debug::LogError("The trade port screen has no settings: it closes.");
        Close();
        return;
    }
    const std::vector<settings::TradePortShipDescriptor>& ships = gameSettings->GetTradePortShipSettings();
    TradePortShipView* original = _tradePortShipViewTemplate.Get();
    if (!original) return;
    if (ships.empty()) {
        // The template is a real card in the scene, so with no ships it has to be hidden.
        original->gameObject()->SetActive(false);
        return;
    }
    for (std::size_t i = 0; i < ships.size(); ++i) {
        // The template itself becomes the first card. Later cards are copied from it after it was
        // set up, so Initialize has to overwrite whatever differs from ship to ship.
        TradePortShipView* card =
            i == 0 ? original : Instantiate(original, original->GetTransform().Parent());
        card->Initialize(ships[i].Id(), static_cast<int>(i));
        _connections.push_back(card->OnSomethingPurchased.Connect(
            [this](TradePortShipView& source, bool newShip) { OnSomethingPurchased(source, newShip); }));
        _connections.push_back(card->CloseScreen.Connect([this] { Close(); }));
        _views.emplace_back(card);
    }
}

void TradePortUpgradeScreen::ShowInfo() {
    TradePortInfoScreen::Show();
}

void TradePortUpgradeScreen::EnableInteraction(bool enable) {
    if (_canvasGroup) _canvasGroup->SetInteractable(enable);
    if (_closeButton) _closeButton->SetEnabled(enable);
    if (_touchBlocker) _touchBlocker->SetInteractable(enable);
}

void TradePortUpgradeScreen::OnSomethingPurchased(TradePortShipView& source, bool newShip) {
    if (newShip) {
        Close();
        return;
    }
    // The card that sold the level has refreshed itself already; the others follow because the
    // money they are priced against has changed.
    for (const Ref<TradePortShipView>& card : _views)
        if (card && card.Get() != &source) card->UpdateView();
}

void TradePortUpgradeScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    screens::itemops::CloseOrHold(args, _canvasGroup && _canvasGroup->Interactable(), [this] { Close(); });
}

// The first call wins and its result is the one delivered; later calls return at the flag,
// whichever button or card they come from.
void TradePortUpgradeScreen::Close(ui::NoValue result) {
    if (_closing) return;
    _closing = true;
    EnableInteraction(false);
    if (_closeButton) _closeButton->onClick.Clear();
    // Stops a running opening tween before the closing one starts, so the two do not pull at the
    // same panel.
    Tweening::Kill(this);
    ClosingStarted();
    Ref<TradePortUpgradeScreen> self(this);
    ClosePanel(this, _shade.Get(), _canvasGroup.Get(), kOpenTime, [self, result] {
        // The base class is named explicitly: a plain Close would come back to this override and
        // return at the flag. The screen may also have gone or lost its handle by the time the
        // tween ends.
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

// Handlers and tweens refer to this object and its panel, so both are dropped before the base
// class finishes the teardown.
void TradePortUpgradeScreen::OnDestroy() {
    _connections.clear();
    Tweening::Kill(this);
    if (_canvasGroup) Tweening::Kill(_canvasGroup.Get());
    UIScreen::OnDestroy();
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::UpgradeDivisionView, "UpgradeDivisionView");
WF_COMPONENT(wf::progression::TradePortUpgradeView, "TradePortUpgradeView");
WF_COMPONENT(wf::progression::TradePortShipView, "TradePortShipView");
WF_COMPONENT(wf::progression::TradePortUpgradeScreen, "TradePortUpgradeScreen");
