/*
 * Runs three store cards: a coin or resource product, the no-ads pack and the daily product. The
 * first two share one path: Initialize connects to the purchase button, sets the product id and
 * builds the products to grant. A succeeded purchase then grants them at the hero, closes an open
 * store screen, opens the product's content, records the purchase, sends analytics and fires the
 * card's own event. The daily card is paid with resources or rewarded videos instead, keeps its
 * state in a descriptor and can turn over to a second one.
 */
#include <cctype>
#include <exception>

#include "economy/resources/ResourceExtensions.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/ui/Layout.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/LocalizationService.h"
#include "session/location/Location.h"
#include "session/offers/SessionOffers.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapServiceHelper.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/screen/StoreBundles.h"
#include "store/screen/StoreScreen.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::store {

namespace {

// Gives null without settings, without an entry for the type or for an empty name; the cards pass
// the result on unchecked.
std::shared_ptr<Sprite> ResourceIcon(settings::ResourceType type) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const std::string* name = settings ? settings->GetResourceIcon(type) : nullptr;
    return name && !name->empty() ? Sprite::Named(*name) : nullptr;
}

// Returns a reference, so the fallback has to be a static string: a local one would be gone by the
// time the caller reads it.
const std::string& TextOf(const Ref<Text>& text) {
    static const std::string none;
    return text ? text->GetText() : none;
}

// Without a registered fulfilment nothing opens; the callers have granted the reward by then, so
// the grant does not depend on it.
void OpenContent(const std::string& productId) {
    if (IPurchaseFulfilment* fulfilment = IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(productId, IapOperationType::Purchase);
}

// Stops before playing so that a repeated call starts the effect over with the new delay; the
// daily card comes here again after its flip.
void RestartFlare(ui::UIFlareFx* flare, float delay) {
    if (!flare) return;
    flare->StopFx();
    flare->PlayFx(delay);
}

}  // namespace

// Does nothing when no store is registered or its screen is closed, so a card shown elsewhere can
// call it too. The flag goes on to the store: the real-money cards pass true, the daily card
// false.
void ForceHideOpenStore(bool purchased) {
    if (session::ISessionStore* store = session::SessionOffers::Store())
        if (store->IsStoreScreenOpen()) store->ForceHideStoreScreen(purchased);
}

// Null while there is no location or no character in it; the cards hand that null on to Give as it
// is.
Transform* StoreHero() {
    if (session::Location* location = session::Location::Instance())
        if (session::PlayerCharacter* character = location->GetPlayerCharacter())
            return &character->GetTransform();
    return nullptr;
}

// ---- product card ----

void StoreScreenProduct::SetProductId(const std::string& productId) {
    if (_iapButton) _iapButton->SetProductId(productId);
}

const std::string& StoreScreenProduct::AmountText() const {
    return TextOf(_amountText);
}

const std::string& StoreScreenProduct::BonusAmountText() const {
    return TextOf(_bonusAmountText);
}

// Shows the running event's bonus on the card and reports its size through bonusAmount, which
// Initialize adds to the grant. The out value is reset first and stays 0 without event settings,
// without a view for the bonus type or when the rules show no bonus.
void StoreScreenProduct::ApplyBonus(const settings::IAPStoreEventBonus* eventBonus,
                                    const settings::StoreScreenRewardSettings& reward, int& bonusAmount) {
    bonusAmount = 0;
    if (!eventBonus) return;
    BonusData* view = nullptr;
    // The first entry of the event's bonus type wins; later entries of the same type are ignored.
    // The pointer stays valid because the list is not changed in this method.
    for (BonusData& data : _bonusesData)
        if (data.BonusType() == eventBonus->Type()) {
            view = &data;
            break;
        }
    const StoreRules::CoinCardAmounts amounts =
        StoreRules::CoinCard(reward.Amount, eventBonus, view != nullptr);
    // Checked ahead of the view, so the rules can hide the whole card even when it has no view for
    // this bonus.
    if (amounts.hidden) GetGameObject().SetActive(false);
    if (!view || !amounts.bonusShown) return;
    if (GameObject* object = view->BonusObject()) object->SetActive(true);
    // Only the texts depend on the rules giving one; the amount below is reported in either case.
    if (!amounts.bonusText.empty()) {
        if (Text* text = view->BonusAmountText())
            text->SetText(Format(CultureInfo::Invariant(), "{0}", amounts.bonus));
        if (_bonusAmountText) _bonusAmountText->SetText(amounts.bonusText);
    }
    bonusAmount = amounts.bonus;
}

// Sets up the card for the current reward step and store event; source is kept for the analytics
// calls. Without coin settings only the button connections, the icons and the flare are set.
void StoreScreenProduct::Initialize(const settings::IAPStoreCoinSettings* coinsSettings,
                                    const std::string& source, std::shared_ptr<Sprite> icon, float flareDelay,
                                    bool enableFlare) {
    _rewardPlacement = kRewardPlacement;
    _source = source;
    if (PurchaseProductButtonModule* button = _iapButton.Get()) {
        // Connected before the product id is set, so the card hears the button from then on. Both
        // handlers capture this and must be cut in OnDestroy.
        _completed = button->PurchaseCompleted.Connect(
            [this](PurchaseProductButtonModule&, const PurchaseProductResult& result) {
                OnButtonPurchase(result);
            });
        _stateChanged = button->StateChanged.Connect(
            [this](PurchaseProductButtonModule&, PurchaseProductButtonModule::State state) {
                OnButtonState(state);
            });
    }
    if (_icon) _icon->SetSprite(icon);
    if (_iconMask) _iconMask->SetSprite(icon);
    if (coinsSettings) {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
        const settings::ActiveGameEvent event = CurrentStoreEvent();
        // Null unless the event is active. The reward, the product id and the bonus are all chosen
        // with this one pointer, so they agree on whether an event runs. It points at the local
        // copy and must not be kept past this call.
        const settings::ActiveGameEvent* running = event.IsEventActive ? &event : nullptr;
        const settings::StoreScreenRewardSettings reward =
            IapServiceHelper::GetRewardForCurrentStep(*coinsSettings, save.get(), running);
        // Has to come before the caption and the no-ads label, which both read ProductId().
        SetProductId(coinsSettings->GetProductId(running));
        if (_amountText) _amountText->SetText(Format(CultureInfo::Invariant(), "{0}", reward.Amount));
        if (_captionText) _captionText->SetText(IapServiceHelper::GetLocalIapProductName(ProductId()));
        // Shown only if the product removes ads and the player still has them: neither premium nor
        // any subscription.
        if (GameObject* label = _noAdsLabel.Get())
            label->SetActive(settings && settings->IsProductRemoveAds(ProductId()) &&
                             !platform::CorvKit::IsPremium() && !IapServiceHelper::HasAnySubscription());
        int bonus = 0;
        if (running) ApplyBonus(coinsSettings->GetEventSettings(running->ActiveEventId), reward, bonus);
        // The main text shows the base amount and the grant includes the bonus: with a base of 100
        // and a bonus of 50 the text reads 100 and the product gives 150.
        const int granted = reward.Amount + bonus;
        switch (reward.RewardType) {
            case settings::RewardType::Coins:
                _reward = std::make_unique<CoinsProduct>(granted);
                break;
            case settings::RewardType::Tiket:
                _reward = std::make_unique<TicketsProduct>(granted);
                break;
            case settings::RewardType::Gold:
                _reward = std::make_unique<ResourceProduct>(settings::ResourceType::Gold, granted);
                break;
            case settings::RewardType::Scroll:
                _reward = std::make_unique<ResourceProduct>(settings::ResourceType::Scroll, granted);
                break;
            // Other reward types build no product here, and GiveReward skips the grant when there
            // is none.
            default:
                break;
        }
    }
    _flareDelay = flareDelay;
    _flareEnabled = enableFlare;
    if (ui::UIFlareFx* flare = _flareFx.Get()) {
        flare->GetGameObject().SetActive(enableFlare);
        // Lays the icon mask out at once instead of waiting for the next layout pass, so its size
        // is settled before the flare starts.
        if (enableFlare && _iconMask)
            if (auto* rect = _iconMask->GetGameObject().GetComponent<RectTransform>())
                LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        flare->StopFx();
        if (enableFlare) flare->PlayFx(flareDelay);
    }
}

// Hides the buy button once the service counts the product as purchased; a product that can be
// bought again keeps it as long as the service does not.
void StoreScreenProduct::UpdatePurchaseState() {
    if (_iapButton && IapService::Instance().IsProductPurchased(ProductId()))
        _iapButton->GetGameObject().SetActive(false);
}

// Closes the store even when there is no product to give.
void StoreScreenProduct::GiveReward() {
    if (_reward) _reward->Give(StoreHero(), _rewardPlacement, true);
    ForceHideOpenStore(true);
}

// Purchasing only reports the press; the reward is not given here but in OnButtonPurchase, which
// has the result to check.
void StoreScreenProduct::OnButtonState(PurchaseProductButtonModule::State state) {
    if (state == PurchaseProductButtonModule::State::Purchasing)
        services::AnalyticsHelper::TrackIAPOfferEvent(services::IAPOfferEventType::IapStoreOfferPressed,
                                                      ProductId(), _source);
    else if (state == PurchaseProductButtonModule::State::Complete)
        UpdatePurchaseState();
}

// Failed and cancelled results leave no trace. The event fires last, so its listeners find the
// reward granted and the purchase recorded.
void StoreScreenProduct::OnButtonPurchase(const PurchaseProductResult& result) {
    if (!result.IsSucceeded()) return;
    GiveReward();
    OpenContent(result.ProductId);
    mailoffers::OffersServiceHelper::AddPurchase(result.ProductId, _reward.get());
    services::AnalyticsHelper::TrackIAPOfferEvent(services::IAPOfferEventType::IapStoreOfferTaken,
                                                  result.ProductId, _source);
    OnPurchaseCompleted.Invoke();
}

// The handlers hold a raw this, so they are cut before the card goes; otherwise the button could
// call into a destroyed card.
void StoreScreenProduct::OnDestroy() {
    _completed.Disconnect();
    _stateChanged.Disconnect();
    OnPurchaseCompleted.Clear();
}

// ---- the no-ads pack card ----

const std::string& StoreScreenNoAdsPack::TicketsText() const {
    return TextOf(_amountText);
}

// Fills the pack from the settings' no-ads rewards. isStore changes only which analytics events
// the card sends, for the store or for an offer outside it.
void StoreScreenNoAdsPack::Initialize(bool isStore, float flareDelay) {
    _isStore = isStore;
    if (PurchaseProductButtonModule* button = _iapButton.Get()) {
        _completed = button->PurchaseCompleted.Connect(
            [this](PurchaseProductButtonModule&, const PurchaseProductResult& result) {
                OnButtonPurchase(result);
            });
        _stateChanged = button->StateChanged.Connect(
            [this](PurchaseProductButtonModule&, PurchaseProductButtonModule::State state) {
                OnButtonState(state);
            });
    }
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // The id depends on a settings switch; without settings it falls back to "noads".
    if (_iapButton) _iapButton->SetProductId(settings && settings->UseNoAds2() ? "noads2" : "noads");
    _items.clear();
    if (settings)
        for (const settings::StoreScreenRewardSettings& line : settings->IAPStoreSettings().NoAdsRewards()) {
            // Only resource and ticket rewards are taken; a reward of another type is neither
            // shown nor granted.
            if (line.RewardType == settings::RewardType::Resource) {
                // Added before the line is built, so the resource is granted even if the template
                // or its parent is not set and no line appears.
                _items.push_back(std::make_unique<ResourceProduct>(line.ResourceType, line.Amount));
                if (StoreScreenBundleItem* source = _itemTemplate.Get(); source && _itemsParent) {
                    if (StoreScreenBundleItem* made = Instantiate(source, &_itemsParent->GetTransform())) {
                        // Switched on explicitly, so the template itself can stay inactive in the
                        // scene.
                        made->GetGameObject().SetActive(true);
                        StoreScreenBundleItem::Config config;
                        config.ViewElements = BundleItemElements::Default | BundleItemElements::Amount |
                                              BundleItemElements::Outline;
                        config.Icon = ResourceIcon(line.ResourceType);
                        // The store's own picture of the resource replaces the general icon, but
                        // only if the config names one.
                        if (const settings::StoreIAPResourceVisualConfig* visual =
                                settings->GetStoreResourceVisualConfig(line.ResourceType);
                            visual && !visual->Icon().empty())
                            config.Icon = Sprite::Named(visual->Icon());
                        config.Amount = line.Amount;
                        made->Initialize(config);
                        _lines.push_back(made);
                    }
                }
            } else if (line.RewardType == settings::RewardType::Tiket) {
                // Tickets get no line of their own but the card's amount text: 5 tickets read
                // "x5".
                if (_amountText) _amountText->SetText(Format(CultureInfo::Invariant(), "x{0}", line.Amount));
                _items.push_back(
                    std::make_unique<ResourceProduct>(settings::ResourceType::Ticket, line.Amount));
            }
        }
    RestartFlare(_flareFxNoAds.Get(), flareDelay);
    // Half a second after the first flare, so the two play in turn: a delay of 1 starts them at 1
    // and 1.5 seconds.
    RestartFlare(_flareFxTickets.Get(), flareDelay + 0.5f);
}

// Grants once per save: the flag in the store group stops a second grant, and without that group
// nothing is given. An early return also leaves the store open, while OnButtonPurchase still goes
// on to the content, the journal and the analytics.
void StoreScreenNoAdsPack::GiveReward() {
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    if (!store || store->NoAdsTicketsWasAdded()) return;
    for (const std::unique_ptr<screens::IProduct>& item : _items)
        item->Give(StoreHero(), _rewardPlacement, true);
    ForceHideOpenStore(true);
    store->SetNoAdsTicketsWasAdded(true);
}

void StoreScreenNoAdsPack::OnButtonState(PurchaseProductButtonModule::State state) {
    if (state != PurchaseProductButtonModule::State::Purchasing) return;
    services::AnalyticsHelper::TrackIAPOfferEvent(_isStore ? services::IAPOfferEventType::IapStoreOfferPressed
                                                           : services::IAPOfferEventType::IapOfferPressed,
                                                  ProductId(), Source());
}

void StoreScreenNoAdsPack::OnButtonPurchase(const PurchaseProductResult& result) {
    if (!result.IsSucceeded()) return;
    GiveReward();
    OpenContent(result.ProductId);
    // Borrowed pointers for the journal call; _items stays the owner and must not be changed
    // before that call returns.
    std::vector<const screens::IProduct*> items;
    for (const std::unique_ptr<screens::IProduct>& item : _items) items.push_back(item.get());
    // The seller records its purchase, once: the no-ads buttons that hear it leave the journal alone.
    mailoffers::OffersServiceHelper::AddPurchase(result.ProductId, items);
    services::AnalyticsHelper::TrackIAPOfferEvent(_isStore ? services::IAPOfferEventType::IapStoreOfferTaken
                                                           : services::IAPOfferEventType::IapOfferTaken,
                                                  ProductId(), Source());
    CompleteStoreNoAdsPack.Invoke();
}

void StoreScreenNoAdsPack::OnDestroy() {
    _completed.Disconnect();
    _stateChanged.Disconnect();
    CompleteStoreNoAdsPack.Clear();
}

// ---- the daily product card ----

const std::string& StoreScreenDailyProduct::AmountText() const {
    return TextOf(_amountText);
}

const std::string& StoreScreenDailyProduct::VideoCountText() const {
    return TextOf(_rewardedVideoCountText);
}

// The ad event is connected here and not in Initialize, because the flip runs Initialize a second
// time while one watched video must give one reward.
void StoreScreenDailyProduct::Awake() {
    if (ui::ITicketRewardedVideoButton* button = _ticketRewardedVideoButtonModule.Get()) {
        button->Initialize(kAdsPlacement, kTicketPlacement);
        _ticketAd = button->TicketAdUseCompleted.Connect(
            [this](bool isTicket, bool isWatched) { OnAdImpressionCompleted(isTicket, isWatched); });
    }
}

// Shows current and, when there is a next face worth showing, starts the flip to it. The card
// keeps plain pointers to both descriptors, so they have to outlive their use here.
void StoreScreenDailyProduct::Initialize(Descriptor* current, Descriptor* next, float flareDelay) {
    if (current) {
        _descriptor = current;
    } else {
        // Without a current descriptor the first face is made from next. The card owns it, so the
        // state that SetPurchased writes lands in this object.
        _ownDescriptor = std::make_unique<Descriptor>(StoreRules::FirstDailyFace(nullptr, next));
        _descriptor = _ownDescriptor.get();
    }
    SetPurchased(_descriptor->Purchased());
    if (!_descriptor->Purchased()) {
        // A price below 1 means the product is paid by watching videos: 0 shows the video count,
        // 50 sets up the price button.
        if (_descriptor->PriceResourceAmount() < 1) {
            if (ui::ITicketRewardedVideoButton* button = _ticketRewardedVideoButtonModule.Get())
                button->Initialize(std::string(), std::string());
            UpdateRewardedVideoCount();
        } else if (ui::ResourceButtonModule* price = _priceButtonModule.Get()) {
            price->Initialize(_descriptor->PriceResourceType(), _descriptor->PriceResourceAmount(),
                              kRewardPlacement);
            if (!_priceSubscribed) {
                // Once per card: the flip initialises the card a second time, and one payment grants one
                // reward.
                _priceSubscribed = true;
                _success = price->SuccessPurchase.Connect([this] { OnSuccessPurchase(); });
                _notEnough = price->NotEnough.Connect(
                    [this](settings::ResourceType type, int missing) { OnNotEnough(type, missing); });
            }
            // Laid out right after the price is set, before the flare starts.
            if (GameObject* ready = _readyStateContent.Get())
                if (auto* rect = ready->GetComponent<RectTransform>())
                    LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
        RestartFlare(_flareFx.Get(), flareDelay);
    }
    // Flips unless both faces are already purchased: a bought card still turns to an unbought one,
    // and an unbought card to a bought one. An earlier flip is stopped first, so two never turn
    // the card at once.
    if (next && (!next->Purchased() || !_descriptor->Purchased())) {
        StopRoutine(_flip);
        _flip = StartRoutine(Flip(next, flareDelay));
    }
}

// Draws the bought or the open state and writes it to the descriptor, so the descriptor and the
// card agree. Needs a descriptor; without one it does nothing.
void StoreScreenDailyProduct::SetPurchased(bool value) {
    if (!_descriptor) return;
    if (GameObject* ready = _readyStateContent.Get()) ready->SetActive(!value);
    if (ui::ITicketRewardedVideoButton* button = _ticketRewardedVideoButtonModule.Get())
        button->GetGameObject().SetActive(!value);
    if (GameObject* complete = _completeStateContent.Get()) complete->SetActive(value);
    _descriptor->SetPurchased(value);
    if (value) {
        if (_icon) _icon->SetSprite(_purchasedIcon);
        if (_amountText) _amountText->SetText(std::string());
        if (_captionText) _captionText->SetKey(kCompletedKey);
    } else {
        if (_icon) _icon->SetSprite(ResourceIcon(_descriptor->ResourceType()));
        if (_amountText)
            _amountText->SetText(Format(CultureInfo::Invariant(), "{0}", _descriptor->ResourceAmount()));
        if (_captionText)
            _captionText->SetKey(economy::ResourceExtensions::ToLocalizationKey(_descriptor->ResourceType()));
    }
    // The price module and the button on the same object are both switched, so a bought card takes
    // no further payment.
    if (ui::ResourceButtonModule* price = _priceButtonModule.Get()) {
        price->SetEnabled(!value);
        if (ui::NimboButton* button = price->GetGameObject().GetComponent<ui::NimboButton>())
            button->SetInteractable(!value);
    }
}

void StoreScreenDailyProduct::UpdateRewardedVideoCount() {
    if (!_rewardedVideoCountText || !_descriptor) return;
    std::string free = services::LocalizationService::Instance().GetLocalizedString("free_short_key");
    // tolower is undefined for negative values, and char may be signed, hence the step through
    // unsigned char.
    for (char& c : free) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    _rewardedVideoCountText->SetText(
        Format(CultureInfo::Invariant(), kVideoCountFormat, _descriptor->RewardedVideoCount(), free));
}

// The product is a temporary used for this one grant. The store is closed with false, so it is not
// told of a purchase.
void StoreScreenDailyProduct::GetReward() {
    if (!_descriptor) return;
    ResourceProduct(_descriptor->ResourceType(), _descriptor->ResourceAmount())
        .Give(StoreHero(), kRewardPlacement, true);
    ForceHideOpenStore(false);
}

// The state changes before the reward, because GetReward closes the store screen.
void StoreScreenDailyProduct::OnSuccessPurchase() {
    SetPurchased(true);
    GetReward();
}

// Each watched video gives the full reward and uses up one of the count: from 3 it goes to 2 and
// the card stays open, from 1 it goes to 0 and the card turns purchased. A ticket counts the same
// as an ad; an unwatched one changes nothing.
void StoreScreenDailyProduct::OnAdImpressionCompleted(bool /*isTicket*/, bool isWatched) {
    if (!isWatched || !_descriptor) return;
    _descriptor->SetRewardedVideoCount(_descriptor->RewardedVideoCount() - 1);
    SetPurchased(_descriptor->RewardedVideoCount() < 1);
    UpdateRewardedVideoCount();
    GetReward();
}

// Leads the player to where the missing resource is sold: the bank section if the rules name a
// container for it, else the general not-enough handling. Does nothing when the store screen is
// not found.
void StoreScreenDailyProduct::OnNotEnough(settings::ResourceType type, int missing) {
    StoreScreen* screen = ui::UIScreenLayout::FindScreen<StoreScreen>();
    if (!screen) return;
    const std::string container = StoreRules::BankContainerFor(type);
    if (!container.empty()) {
        screen->SnapTo(StoreSnapData{StoreSectionType::Bank, container}, true);
        return;
    }
    settings::NotEnough::Something(type, missing, kRewardPlacement, {});
}

// Turns the card to 90 degrees, where it is edge-on, swaps its content there and turns it back.
// Progress grows by 4 per second, so each half takes about a quarter of a second, and unscaled
// time keeps it moving while the game is paused.
Routine StoreScreenDailyProduct::Flip(Descriptor* next, float flareDelay) {
    co_await WaitForSecondsRealtime{StoreRules::DailyFlipWait(flareDelay)};
    float t = 0;
    Transform* root = _root ? &_root->GetTransform() : nullptr;
    while (t < 1) {
        t += Time::UnscaledDeltaTime() * 4;
        // Clamped because a frame can overshoot: progress of 1.05 still gives 90 degrees.
        if (root) root->SetLocalEulerAngles(Vector3(0, std::min(t, 1.0f) * 90, 0));
        co_await NextFrame{};
    }
    // Next is null on purpose: passing one would make Initialize stop this very routine and start
    // another flip.
    Initialize(next, nullptr, flareDelay);
    while (t > 0) {
        t -= Time::UnscaledDeltaTime() * 4;
        if (root) root->SetLocalEulerAngles(Vector3(0, std::max(t, 0.0f) * 90, 0));
        co_await NextFrame{};
    }
    if (root) root->SetLocalEulerAngles(Vector3(0, 0, 0));
}

// The flip goes first, since it turns _root and calls Initialize on this card; then the button
// handlers that hold this are cut.
void StoreScreenDailyProduct::OnDestroy() {
    StopRoutine(_flip);
    _ticketAd.Disconnect();
    _success.Disconnect();
    _notEnough.Disconnect();
}

}  // namespace wf::store

WF_COMPONENT(wf::store::StoreScreenProduct, "StoreScreenProduct");
WF_COMPONENT(wf::store::StoreScreenNoAdsPack, "StoreScreenNoAdsPack");
WF_COMPONENT(wf::store::StoreScreenDailyProduct, "StoreScreenDailyProduct");
