/*
 * Builds the shop's rows from the exchange rates and the player's storage, sells through them and
 * closes the screen once no row has anything left. A row changes the save itself and then reports
 * through its events; the screen listens and checks after each sale whether all rows are sold.
 * Closing runs in two stages, each with its own flag: Close() asks for the interstitial, and its
 * callback calls Close(NoValue), which animates the panel out and ends in the base class. The
 * confirmation screen only answers yes or no, and SellAll does the selling.
 */
#include "progression/shop/ShopScreen.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/core/AANotationNumberFormatter.h"
#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "progression/PanelTweens.h"
#include "progression/ProgressionRules.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/ads/AdsService.h"
#include "settings/GameSettings.h"
#include "settings/ShopSettings.h"
#include "storage/save/LocalizationDynamicKeys.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::progression {

namespace {

// Goods are taken from this storage and the money is paid into the same one.
constexpr const char* kPlayerStorage = "PlayerStorage";

// Leaves the sprite as it is when the image, the settings or an icon for the type is missing.
void SetIcon(const Ref<Image>& image, settings::ResourceType type) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (!image || !gameSettings) return;
    if (const std::string* icon = gameSettings->GetResourceIcon(type)) image->SetSprite(Sprite::Named(*icon));
}

void PlayClick() {
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->SimulateButtonClick();
}

void PlaySpend(settings::ResourceType type) {
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlaySpendResource(type);
}

}  // namespace

void CloseThroughInterstitial(const std::string& placement, std::function<void()> close) {
    if (const std::shared_ptr<services::IAdsService>& ads = services::AdsService::Instance()) {
        // The result is ignored: whatever the ad reports, the close goes ahead. The callback may
        // run much later, so callers capture a Ref to their screen and not a bare pointer.
        ads->ShowInterstitial(placement, [close = std::move(close)](const services::IAdsImpressionResult&) {
            if (close) close();
        });
        return;
    }
    if (close) close();
}

// ---- row ----

ShopElement* ShopElement::Create(ShopElementType type, settings::ResourceType resourceType, int value,
                                 settings::ResourceType moneyType, float rate, Transform* parent,
                                 bool isCrossEnable) {
    ShopElement* row = economy::TakeProduct<ShopElementFactory>("ShopElement.Create", type, parent);
    // The product has to be initialised before use: until then it has no resource types and offers
    // 0.
    if (row) row->Initialize(type, resourceType, value, moneyType, rate, isCrossEnable);
    return row;
}

void ShopElement::Awake() {
    ProductBase::Awake();
    // The handlers capture a bare this, which is why OnDestroy drops the connections before
    // anything else.
    if (_button) _connections.push_back(_button->onClick.Connect([this] { Sell(); }));
    if (_slider) {
        // Starts at the full offer. The silent setter raises no event, so the fill image is set by
        // hand here and in ResetSlider.
        _slider->SetValueWithoutNotify(1);
        if (_sliderActiveBack) _sliderActiveBack->SetFillAmount(_slider->Value());
        _connections.push_back(_slider->onValueChanged.Connect([this](float value) {
            UpdateView();
            if (_sliderActiveBack) _sliderActiveBack->SetFillAmount(value);
        }));
    }
}

void ShopElement::OnDestroy() {
    _connections.clear();
    ProductBase::OnDestroy();
}

void ShopElement::Initialize(ShopElementType, settings::ResourceType resourceType, int value,
                             settings::ResourceType moneyType, float rate, bool isCrossEnable) {
    _rate = rate;
    _isSold = false;
    _isCrossEnable = isCrossEnable;
    // The cross starts hidden, and with isCrossEnable false UpdateView never touches it or the
    // arrow again.
    if (_cross) _cross->SetActive(false);
    _resourceType = resourceType;
    _moneyType = moneyType;
    _valueToSell = value;
    SetIcon(_sellIcon, resourceType);
    SetIcon(_buyIcon, moneyType);
    // Has to come last, since the texts are worked out from the rate and the offer stored above.
    UpdateView();
}

// A row without a slider counts as a slider at 1.
int ShopElement::ValueToSell() const {
    return ShopValueToSell(_slider ? _slider->Value() : 1.0f, _valueToSell);
}

int ShopElement::MoneyToAdd() const {
    return ShopMoneyFor(_rate, ValueToSell());
}

// Both texts come from one reading of the slider, so the amount and its price always match. At
// rate 3 an amount of 40 shows 40 and 120.
void ShopElement::UpdateView() {
    const int value = ValueToSell();
    app::AANotationNumberFormatter& formatter = app::AANotationNumberFormatter::Default();
    if (_sellValue) _sellValue->SetText(formatter.FormatNumber(static_cast<std::int32_t>(value)));
    if (_buyValue)
        _buyValue->SetText(formatter.FormatNumber(static_cast<std::int32_t>(ShopMoneyFor(_rate, value))));
    if (_isCrossEnable) {
        // At an amount of 0 the cross shows and the arrow hides; from 1 up it is the other way
        // round.
        if (_cross) _cross->SetActive(value < 1);
        if (_arrow) _arrow->SetActive(value > 0);
    }
}

void ShopElement::ResetSlider() {
    if (!_slider) return;
    _slider->SetValueWithoutNotify(1);
    if (_sliderActiveBack) _sliderActiveBack->SetFillAmount(_slider->Value());
}

// Sells what the slider shows, not the whole offer. With sellShopAll the row stays silent, because
// SellAll plays one sound for all rows.
void ShopElement::Sell(bool sellShopAll) {
    if (_isSold) return;
    // Read once, before ResetSlider moves the slider back to full and changes what ValueToSell
    // returns.
    const int value = ValueToSell();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    int removed = 0;
    int money = 0;
    if (storages && value > 0) {
        // The bag may hold less than the row offered (spent elsewhere while the screen was open): only what
        // really left the bag is paid for.
        const int before = storages->GetResource(kPlayerStorage, _resourceType);
        storages->RemoveResource(kPlayerStorage, _resourceType, value, Placement);
        // The difference between the two readings is what was really taken. With 40 asked and 30
        // held, 30 leave and a rate of 3 pays 90.
        removed = std::max(0, before - storages->GetResource(kPlayerStorage, _resourceType));
        money = ShopMoneyFor(_rate, removed);
        if (money > 0) storages->AddResource(kPlayerStorage, _moneyType, money, Placement, true);
    }
    if (!sellShopAll) {
        if (value < 1)
            PlayClick();
        else
            PlaySpend(_resourceType);
    }
    // The offer shrinks by the amount asked, not the amount removed, so a row that asked for 40
    // and got 30 still ends at 0 and counts as sold. Selling 20 of 40 leaves an offer of 20 with
    // the slider back at full.
    _valueToSell = std::max(0, _valueToSell - value);
    ResetSlider();
    // Needed because ResetSlider does not notify, so the slider's handler will not refresh the
    // texts.
    UpdateView();
    _isSold = _valueToSell == 0;
    // Listeners run after the row's state is final. ResourceWasSold reaches CheckAllItemsSold,
    // which relies on IsSold being up to date.
    Sold.Invoke(*this, removed, money);
    ResourceWasSold.Invoke(*this);
}

// ---- screen ----

void ShopScreen::Awake() {
    UIScreen::Awake();
    SetUnloadUnusedAssetsAfterClose(false);
    if (_closeButton)
        _connections.push_back(_closeButton->onClick.Connect([this] { OnCloseButtonClicked(); }));
    if (_sellAll) _connections.push_back(_sellAll->onClick.Connect([this] { OnSellAllClicked(); }));
    if (_touchBlocker)
        _connections.push_back(_touchBlocker->onClick.Connect([this] { OnTouchBlockerClicked(); }));
}

void ShopScreen::OnLoaded(ShopScreenParameters parameters) {
    _parameters = parameters;
    UIScreen::OnLoaded(parameters);
    // Input stays off until the opening animation ends and its callback turns it on.
    SetInteractable(false);
    if (const auto* keys = storage::LocalizationDynamicKeys::Instance(); keys && _captureText)
        _captureText->SetKey(parameters.IsBlackMarket ? keys->BlackMarketKey() : keys->SellItemsKey(), true);
    if (_blackMarketInfo) _blackMarketInfo->SetActive(parameters.IsBlackMarket);
    if (_whiteMarketInfo) _whiteMarketInfo->SetActive(!parameters.IsBlackMarket);
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    if (gameSettings && storages) {
        // One pass per configured rate, in the settings' order. With a batch of 10 priced at 30,
        // 47 held give an offer of 40 at a unit rate of 3, and the 7 left over are not for sale.
        // Holding less than one batch gives no row.
        for (const settings::ResourceExchangeRate& rate : gameSettings->GetResourceExchangeRates()) {
            const int amount =
                ShopOfferAmount(storages->GetResource(kPlayerStorage, rate.Type()), rate.Count());
            if (amount < 1) continue;
            const float unit = ShopUnitRate(rate.Price(), rate.Count(), parameters.IsBlackMarket,
                                            gameSettings->BlackMarketFactor());
            ShopElement* row = ShopElement::Create(ShopElementType::ResourceShop, rate.Type(), amount,
                                                   settings::ResourceType::Money, unit, nullptr, false);
            if (!row) continue;
            _shopElements.emplace_back(row);
            // Kept apart from the button connections so that Close can stop listening to the rows
            // while the buttons stay connected.
            _rowConnections.push_back(
                row->ResourceWasSold.Connect([this](ShopElement& r) { ResourceWasSold(r); }));
        }
    }
    PreparePanel(_shade.Get(), _canvasGroup.Get());
    Ref<ShopScreen> self(this);
    OpenPanel(this, _shade.Get(), _canvasGroup.Get(), kShadeAlpha, kOpenTime, [self] {
        // A close may begin before the opening ends; without the _closing test this would turn
        // input back on during the closing animation.
        if (self && !self->_closing) self->SetInteractable(true);
    });
}

void ShopScreen::OnSellAllClicked() {
    if (ConfirmExchangeScreen::DontShowConfirmPopup) {
        SellAll();
        return;
    }
    Ref<ShopScreen> self(this);
    ConfirmExchangeScreen::Show(ConfirmExchangeInput{ConfirmType::MarketSell},
                                [self](ConfirmExchangeResult result) {
                                    // The screen may be gone by the time the answer arrives, and a
                                    // refusal leaves everything unsold.
                                    if (self && result.Confirm) self->SellAll();
                                });
}

// Each row sells the amount on its own slider, so a row set below full keeps the rest and the
// screen stays open. With no rows at all nothing is sold, yet the final check still starts the
// delayed close.
void ShopScreen::SellAll() {
    int sum = 0;
    // Iterates over a copy, as each sale calls back into this screen through the row's event.
    std::vector<Ref<ShopElement>> rows = _shopElements;
    for (const Ref<ShopElement>& row : rows) {
        if (!row) continue;
        // Must be read before Sell, which lowers the offer and resets the slider.
        sum += row->ValueToSell();
        row->Sell(true);
    }
    if (sum < 1)
        PlayClick();
    else
        PlaySpend(settings::ResourceType::Money);
    CheckAllItemsSold();
}

void ShopScreen::ResourceWasSold(ShopElement&) {
    CheckAllItemsSold();
}

void ShopScreen::CheckAllItemsSold() {
    // True for an empty list as well.
    const bool allSold = std::all_of(_shopElements.begin(), _shopElements.end(),
                                     [](const Ref<ShopElement>& row) { return row && row->IsSold(); });
    if (!allSold) return;
    // Several checks can succeed in a row: in SellAll the last row's event starts the delay and
    // the call at the end starts it again. Killing the earlier sequence leaves one pending close,
    // timed from the latest check.
    Tweening::Kill(CloseButtonId);
    Ref<ShopScreen> self(this);
    auto delayed = Tweening::CreateSequence();
    delayed.SetId(CloseButtonId).SetUpdate(true).AppendInterval(kAllSoldDelay).AppendCallback([self] {
        if (self) self->Close();
    });
}

void ShopScreen::Close() {
    if (_closeWasCalled) return;
    _closeWasCalled = true;
    // From here on a sale can no longer schedule another close while the interstitial is pending.
    _rowConnections.clear();
    Ref<ShopScreen> self(this);
    CloseThroughInterstitial(kOutInterstitial, [self] {
        if (self) self->Close(ui::NoValue{});
    });
}

// The second stage, with its own flag because it is also reachable directly through the override,
// without Close() having run.
void ShopScreen::Close(ui::NoValue result) {
    if (_closing) return;
    _closing = true;
    // Must precede ClosePanel, which is given the same id; killing afterwards would hit the
    // closing animation.
    Tweening::Kill(this);
    Tweening::Kill(CloseButtonId);
    SetInteractable(false);
    Ref<ShopScreen> self(this);
    ClosePanel(this, _shade.Get(), _canvasGroup.Get(), kOpenTime, [self, result] {
        // The qualified call is essential: a plain Close(result) would land in this override again
        // and return at the _closing test, so the screen would never finish closing.
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

void ShopScreen::OnTouchBlockerClicked() {
    // Switched off first, so further taps on the blocker do nothing while the close is under way.
    if (_touchBlocker) _touchBlocker->SetInteractable(false);
    Close();
}

void ShopScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    screens::itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

void ShopScreen::OnDestroy() {
    _connections.clear();
    _rowConnections.clear();
    Tweening::Kill(this);
    Tweening::Kill(CloseButtonId);
    UIScreen::OnDestroy();
}

// ---- confirmation ----

bool ConfirmExchangeScreen::DontShowConfirmPopup = false;

void ConfirmExchangeScreen::Awake() {
    UIScreen::Awake();
    if (_confirmButton) _connections.push_back(_confirmButton->onClick.Connect([this] { Answer(true); }));
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Answer(false); }));
    if (_touchBlocker)
        _connections.push_back(_touchBlocker->onClick.Connect([this] {
            if (_touchBlocker) _touchBlocker->SetInteractable(false);
            Answer(false);
        }));
    // Takes effect at the moment of ticking, whichever answer follows. The lambda captures
    // nothing, as it writes only the static flag.
    if (ui::NimboToggle* toggle = _dontShowConfirmPopupToggle.Get())
        _connections.push_back(
            toggle->onValueChanged.Connect([](bool value) { DontShowConfirmPopup = value; }));
}

void ConfirmExchangeScreen::OnLoaded(ConfirmExchangeInput parameters) {
    // OnSellAllClicked already skips this screen when the flag is set; any other way of opening it
    // gets a yes at once, without the opening animation. The base OnLoaded runs first, so the
    // answer closes a screen that has been loaded.
    if (DontShowConfirmPopup) {
        UIScreen::OnLoaded(parameters);
        Answer(true);
        return;
    }
    // The flag is false here, since the true case has returned, so the box opens unticked. The
    // silent setter keeps the handler from running.
    if (ui::NimboToggle* toggle = _dontShowConfirmPopupToggle.Get())
        toggle->SetIsOnWithoutNotify(DontShowConfirmPopup);
    _parameters = parameters;
    UIScreen::OnLoaded(parameters);
    SetInteractable(false);
    PreparePanel(_shade.Get(), _canvasGroup.Get());
    Ref<ConfirmExchangeScreen> self(this);
    OpenPanel(this, _shade.Get(), _canvasGroup.Get(), ShopScreen::kShadeAlpha, ShopScreen::kOpenTime, [self] {
        if (self && !self->_closing) self->SetInteractable(true);
    });
}

void ConfirmExchangeScreen::Close(ConfirmExchangeResult result) {
    // The first answer wins: a confirm followed by a tap on the blocker still returns the confirm.
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    Tweening::Kill(this);
    Ref<ConfirmExchangeScreen> self(this);
    ClosePanel(this, _shade.Get(), _canvasGroup.Get(), kCloseTime, [self, result] {
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

void ConfirmExchangeScreen::OnDestroy() {
    _connections.clear();
    Tweening::Kill(this);
    UIScreen::OnDestroy();
}

}  // namespace wf::progression

// These match the extern template declarations in the header, which stop other sources from
// instantiating the factory themselves; without them linking could fail. They stand outside
// wf::progression because an explicit instantiation must appear in a namespace enclosing its
// template.
template class wf::scene::FactoryBase<wf::progression::ShopElementFactory, wf::progression::ShopElement>;
template class wf::scene::TypedFactory<wf::progression::ShopElementFactory, wf::progression::ShopElement,
                                       wf::progression::ShopElementType>;

WF_COMPONENT(wf::progression::ShopElement, "ShopElement");
WF_COMPONENT(wf::progression::ShopElementFactory, "ShopElementFactory");
WF_COMPONENT(wf::progression::ShopScreen, "ShopScreen");
WF_COMPONENT(wf::progression::ConfirmExchangeScreen, "ConfirmExchangeScreen");
