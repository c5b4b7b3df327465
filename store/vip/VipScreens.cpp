/*
 * Drives the VIP screens from load to close and keeps two small views in step with the
 * subscription state. Both screens follow one path: loading fills the texts, holds input and
 * starts a fade-in, and closing sets a one-way flag, stops the running tweens, fades out and only
 * then calls the base close that delivers the result. The store screen hands each card its product
 * and event names; the card reports its own button's purchase, while the screen listens to the
 * shared purchase service and closes on a VIP product. Click ids, event connections and tweens
 * keyed by the owning object are released in the destroy or disable callbacks.
 */
#include "store/vip/VipScreens.h"

#include <exception>
#include <memory>

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapServiceHelper.h"
#include "store/vip/SubscriptionHandler.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::store {

namespace {

namespace Tweens = ui::TweenPresetExtensions;

constexpr float kFade = 0.2f;

// Shared answer to the back button. While the screen accepts input the press closes it; during a
// fade the press is suppressed instead, so it neither closes this screen early nor counts as an
// unhandled press.
void CloseOrHold(ui::IBackButtonPressedEventArgs& args, bool interactable,
                 const std::function<void()>& close) {
    if (interactable)
        close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

// Builds a formatter that puts a ready-made argument into whatever translation it is handed. The
// argument is captured by value because the formatter outlives this call. With the argument "5",
// the text "Get {0} a day" becomes "Get 5 a day".
services::LocalizedTextModule::TextFormatter FormatWith(std::string argument) {
    return [argument](services::CultureRef, const std::string& text) {
        try {
            return Format(text, argument);
        } catch (const std::exception&) {
            // A translation without the hole shows as written.
            return text;
        }
    };
}

}  // namespace

// ---- the daily gift ----

void ShowVipDailyRewardScreen(std::function<void()> closed) {
    // The callback sits in shared storage and is swapped for null before it is called, so it runs
    // at most once even if the result is delivered again or the callback itself leads back here.
    // An empty callback is simply skipped.
    auto once = std::make_shared<std::function<void()>>(std::move(closed));
    VipDailyRewardScreen::Show([once](ui::NoValue) {
        if (auto call = std::exchange(*once, nullptr)) call();
    });
}

// Both the button and the area around it close the screen. The returned ids are kept because
// removal needs them; 0 means no handler is registered.
void VipDailyRewardScreen::Awake() {
    if (_getButton) _getClick = _getButton->AddOnClick([this] { Close(); });
    if (_touchBlocker) _touchClick = _touchBlocker->AddOnClick([this] { Close(); });
}

void VipDailyRewardScreen::OnLoaded(Parameters parameters) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Without settings the text falls back to "x0" rather than leaving the prefab's placeholder.
    if (_ticketsText)
        _ticketsText->SetText(Format(kTicketsFormat, settings ? settings->VipDailyTickets() : 0));
    UIScreen::OnLoaded(parameters);
    // Input is held after the base load, so this value stands until the fade-in ends.
    SetInteractable(false);
    // The tween callback may fire after the screen is gone, so it holds a Ref that it tests
    // instead of a bare this.
    Ref<VipDailyRewardScreen> self(this);
    if (CanvasGroup* content = _rootContent.Get()) {
        content->SetAlpha(0);
        Tweens::DOFade(*content, 1.0f, kFade).SetId(TweenId(this)).SetUpdate(true).OnComplete([self] {
            if (self && !self->_closing) self->SetInteractable(true);
        });
    } else {
        // With no content group there is no fade whose end could enable input, so it is enabled at
        // once.
        SetInteractable(true);
    }
}

void VipDailyRewardScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    CloseOrHold(args, Interactable() && !_closing, [this] { Close(); });
}

// Runs once: the flag makes later clicks, back presses and repeated calls return immediately. That
// is why the touch blocker's handler can stay connected until destruction.
void VipDailyRewardScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    if (_getButton && _getClick) _getButton->RemoveOnClick(_getClick);
    _getClick = 0;
    // Without a screen handle there is no fade and no base close; the flag and the disabled input
    // still stand.
    if (!ScreenHandle()) return;
    // The fade-in shares this tween id. Left running, it would pull the alpha up while the
    // fade-out pulls it down. The kill has to come before the new tween, which takes the same id.
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    Ref<VipDailyRewardScreen> self(this);
    auto close = [self, result] {
        // The qualified call reaches the base version. A plain Close would enter this override
        // again and stop at the closing flag.
        if (self) self->UIScreen::Close(result);
    };
    if (CanvasGroup* content = _rootContent.Get())
        Tweens::DOFade(*content, 0.0f, kFade).SetId(TweenId(this)).SetUpdate(true).OnComplete(close);
    else
        close();
}

void VipDailyRewardScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (_getButton && _getClick) _getButton->RemoveOnClick(_getClick);
    if (_touchBlocker && _touchClick) _touchBlocker->RemoveOnClick(_touchClick);
    UIScreen::OnDestroy();
}

// ---- one subscription card ----

void StoreScreenVipSubscribe::SetProductId(const std::string& productId) {
    if (_purchaseButton) _purchaseButton->SetProductId(productId);
}

// Prepares the card for one product. The event names and source are stored before the button's
// events are connected, since both handlers read them when they report.
void StoreScreenVipSubscribe::Initialize(const std::string& subscriptionId, const std::string& timeKey,
                                         float flareDelay, const std::string& eventSource,
                                         const std::string& pressedEventType,
                                         const std::string& takenEventType) {
    _rewardPlacement = kRewardPlacement;
    _eventSource = eventSource;
    _pressedEventType = pressedEventType;
    _takenEventType = takenEventType;
    _flareDelay = flareDelay;
    if (PurchaseProductButtonModule* button = _purchaseButton.Get()) {
        // The handlers capture a bare this, so OnDestroy has to disconnect them before the card
        // goes away.
        _completed = button->PurchaseCompleted.Connect(
            [this](PurchaseProductButtonModule&, const PurchaseProductResult& result) {
                OnPurchaseCompleted(result);
            });
        _stateChanged = button->StateChanged.Connect(
            [this](PurchaseProductButtonModule&, PurchaseProductButtonModule::State state) {
                OnStateChanged(state);
            });
    }
    if (_periodText) _periodText->SetKey(timeKey);
    // A blank id keeps the product already set on the button.
    if (!storage::IsBlank(subscriptionId)) SetProductId(subscriptionId);
    if (GameObject* flare = _flare.Get()) {
        flare->SetActive(false);
        Ref<GameObject> target(flare);
        // The flare starts hidden and appears after its delay. The sequence runs under the card's
        // own tween id, so the screen killing its tweens does not stop it; the card's OnDestroy
        // does.
        Tweening::CreateSequence()
            .AppendInterval(flareDelay)
            .AppendCallback([target] {
                if (GameObject* object = target.Get()) object->SetActive(true);
            })
            .SetId(TweenId(this))
            .SetUpdate(true);
    }
    // Comes after the product is set, because the id is read back from the button; earlier it
    // would report the previous product. Without a button the id is empty.
    services::AnalyticsHelper::TrackPurchaseProductOffered(ProductId());
}

// Only the change to Purchasing counts as a press; other states are not reported.
void StoreScreenVipSubscribe::OnStateChanged(PurchaseProductButtonModule::State state) {
    if (state == PurchaseProductButtonModule::State::Purchasing)
        services::AnalyticsHelper::TrackIAPOfferEvent(_pressedEventType, ProductId(), _eventSource);
}

// Handles a purchase made through this card's button. An unsuccessful result leaves no trace here.
// The content is opened first, then the purchase is recorded with the offers and reported; a
// missing fulfilment skips only the opening.
void StoreScreenVipSubscribe::OnPurchaseCompleted(const PurchaseProductResult& result) {
    if (!result.IsSucceeded()) return;
    if (IPurchaseFulfilment* fulfilment = IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(result.ProductId, IapOperationType::Purchase);
    mailoffers::OffersServiceHelper::AddPurchase(result.ProductId);
    services::AnalyticsHelper::TrackIAPOfferEvent(_takenEventType, result.ProductId, _eventSource);
}

void StoreScreenVipSubscribe::OnDestroy() {
    Tweening::Kill(TweenId(this));
    _completed.Disconnect();
    _stateChanged.Disconnect();
}

// ---- the VIP store ----

std::pair<const char*, const char*> VipStoreScreen::CardEvents(const std::string& offerSource) {
    // Only an exact match with the store button's source selects the store events. Any other
    // source, "not_specified" included, gets the general offer events.
    if (offerSource == kSourceStoreButton)
        return {services::IAPOfferEventType::IapStoreOfferPressed,
                services::IAPOfferEventType::IapStoreOfferTaken};
    return {services::IAPOfferEventType::IapOfferPressed, services::IAPOfferEventType::IapOfferTaken};
}

std::string VipStoreScreen::SourceOrNotSpecified(const std::string& offerSource) {
    return storage::IsBlank(offerSource) ? std::string(kSourceNotSpecified) : offerSource;
}

// Exact, case-sensitive comparison with the card table, so a product added to the table is
// recognised here without further change.
bool VipStoreScreen::IsVipProduct(const std::string& productId) {
    for (const CardContent& card : kCards)
        if (productId == card.productId) return true;
    return false;
}

void VipStoreScreen::Awake() {
    // From its creation to its end the screen hears every completed purchase: a VIP product bought here
    // grants the daily gift at once and closes the screen.
    _purchases = IapService::Instance().PurchaseProductComplete.Connect(
        [this](const PurchaseProductResult& result) { OnAnyPurchaseComplete(result); });
    // Restoring captures nothing from the screen and does not close it by itself.
    if (_restoreButton)
        _restoreClick = _restoreButton->AddOnClick(
            [] { IapServiceHelper::RestorePurchases(IapService::Instance(), nullptr); });
    if (_backButton) _backClick = _backButton->AddOnClick([this] { Close(Result{false}); });
    if (_touchBlocker) _touchClick = _touchBlocker->AddOnClick([this] { Close(Result{false}); });
}

// The source is normalised first because the tracking data, the cards and their event choice all
// use it. The flag remembers whether tracking data was really set, so that only then is it reset.
void VipStoreScreen::OnLoaded(Parameters parameters) {
    _offerSource = SourceOrNotSpecified(parameters.OfferSource);
    _trackingDataSet =
        services::AnalyticsHelper::TrySetPurchaseTrackingData(_offerSource, parameters.ActionInitiator);
    UIScreen::OnLoaded(parameters);
    // With no cards the screen closes with Purchased false before anything is shown, and the offer
    // is not marked as shown. Close also resets the tracking data set above.
    if (_subscriptions.empty()) {
        Debug::LogError("VipStoreScreen: the screen has no subscription cards.");
        Close(Result{false});
        return;
    }
    const auto [pressed, taken] = CardEvents(_offerSource);
    // Pairs cards with the table by position and stops at the shorter list: two cards get the week
    // and month products, and a fourth card would stay uninitialised. An empty slot is skipped
    // without shifting the others.
    for (std::size_t i = 0; i < _subscriptions.size() && i < std::size(kCards); ++i)
        if (StoreScreenVipSubscribe* card = _subscriptions[i].Get())
            card->Initialize(kCards[i].productId, kCards[i].periodKey, kCards[i].flareDelay, _offerSource,
                             pressed, taken);
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Formatting happens twice. The number first goes into the coloured pattern, so 5 gives
    // "<color=#fef000>5</color>", and that piece then fills the hole in the translated text.
    if (_ticketsText)
        _ticketsText->SetFormatter(
            FormatWith(Format(kTicketsFormat, settings ? settings->VipDailyTickets() : 0)));
    if (_bagsText)
        _bagsText->SetFormatter(
            FormatWith(Format(kBagsFormat, settings ? settings->AdditionalBackpackSize() : 0)));
    if (scene::CharacterAnimator* hero = _characterAnimator.Get())
        hero->DoCharacterAction(settings::CharacterAction::WalkingSword);
    ShowContent();
    // Raises the flag that SubscriptionOfferItemController waits for, once the cards are ready and
    // the fade-in has begun.
    if (auto store = storage::SaveGroup<storage::SaveStoreMembers>()) store->VipOfferWasShown();
}

// Plays the entrance. Shade and content fade in over 0.2 s while the cards grow from zero one
// after another: three cards start at 0.2, 0.3 and 0.4 s, and the last ends at 0.6 s.
void VipStoreScreen::ShowContent() {
    SetInteractable(false);
    if (Image* shade = _shade.Get()) {
        shade->SetAlpha(0);
        Tweens::DOFade(*shade, 0.8f, kFade).SetId(TweenId(this)).SetUpdate(true);
    }
    if (CanvasGroup* content = _rootContent.Get()) {
        content->SetAlpha(0);
        Tweens::DOFade(*content, 1.0f, kFade).SetId(TweenId(this)).SetUpdate(true);
    }
    float delay = 0.2f;
    for (const Ref<StoreScreenVipSubscribe>& card : _subscriptions) {
        // A missing card takes no delay step, so the following one moves up and leaves no gap.
        if (!card) continue;
        Transform& transform = card->GetTransform();
        transform.SetLocalScale(Vector3(0, 0, 0));
        DOScale(transform, 1.0f, kFade)
            .SetEase(Ease::OutBack)
            .SetDelay(delay)
            .SetId(TweenId(this))
            .SetUpdate(true);
        delay += 0.1f;
    }
    Ref<VipStoreScreen> self(this);
    // Input opens after 0.2 s on its own timer, so it works without a shade or content group and
    // does not wait for the cards.
    Tweening::CreateSequence()
        .AppendInterval(kFade)
        .AppendCallback([self] {
            if (self && !self->_closing) self->SetInteractable(true);
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

// Hears purchases from anywhere, not just from these cards, hence the filter on success and VIP
// product. The closing check keeps a second purchase during the fade-out from asking for the
// rewards again.
void VipStoreScreen::OnAnyPurchaseComplete(const PurchaseProductResult& result) {
    if (_closing || !result.IsSucceeded() || !IsVipProduct(result.ProductId)) return;
    if (SubscriptionHandler* handler = SubscriptionHandler::Instance()) handler->GetDailyVipRewards();
    Close(Result{true});
}

void VipStoreScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    CloseOrHold(args, Interactable() && !_closing, [this] { Close(Result{false}); });
}

void VipStoreScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    // Done before the handle check, so the tracking data is reset even when no fade follows.
    // Clearing the flag keeps OnDestroy from resetting it a second time.
    if (_trackingDataSet) services::AnalyticsHelper::ResetPurchaseTrackingData();
    _trackingDataSet = false;
    if (_backButton && _backClick) _backButton->RemoveOnClick(_backClick);
    _backClick = 0;
    if (!ScreenHandle()) return;
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    Ref<VipStoreScreen> self(this);
    // The content fades from 0 to 0.2 s and the shade from 0.1 to 0.3 s; the callback at 0.3 s
    // then closes. As the callback has its own time, the screen closes even if both fades are
    // absent.
    Sequence closing = Tweening::CreateSequence();
    if (CanvasGroup* content = _rootContent.Get()) closing.Insert(0, Tweens::DOFade(*content, 0.0f, kFade));
    if (Image* shade = _shade.Get()) closing.Insert(0.1f, Tweens::DOFade(*shade, 0.0f, kFade));
    closing.InsertCallback(0.1f + kFade, [self, result] {
        if (self) self->UIScreen::Close(result);
    });
    closing.SetId(TweenId(this)).SetUpdate(true);
}

void VipStoreScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    _purchases.Disconnect();
    // Covers a screen destroyed without Close having run, which would otherwise leave its tracking
    // data behind.
    if (_trackingDataSet) services::AnalyticsHelper::ResetPurchaseTrackingData();
    if (_restoreButton && _restoreClick) _restoreButton->RemoveOnClick(_restoreClick);
    if (_backButton && _backClick) _backButton->RemoveOnClick(_backClick);
    if (_touchBlocker && _touchClick) _touchBlocker->RemoveOnClick(_touchClick);
    UIScreen::OnDestroy();
}

// ---- views by the subscription state ----

bool SubscriptionOfferItemController::ShouldShowOffer() {
    // Missing settings count as VIP not available, whereas a missing handler counts as no
    // subscription, so the offer can still show before a handler exists.
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const SubscriptionHandler* handler = SubscriptionHandler::Instance();
    return settings && settings->IsVipAvailable() && !(handler && handler->HasAnySubscription());
}

void SubscriptionOfferItemController::Refresh() {
    GameObject* target = _target.Get();
    if (!target) return;
    // A missing save group counts as "not yet shown". That hides the target only when
    // _showAfterFirstOffer is set; without it the save does not matter.
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    const bool shown = store && store->WasVipOfferShown();
    target->SetActive(ShouldShowOffer() && (shown || !_showAfterFirstOffer));
}

void SubscriptionOfferItemController::Start() {
    Refresh();
}

void SubscriptionOfferItemController::OnEnable() {
    if (SubscriptionHandler* handler = SubscriptionHandler::Instance()) {
        _initialized = handler->SubscriptionHandlerInitialized.Connect([this] { Refresh(); });
        _changed =
            handler->SubscriptionStateChanged.Connect([this](SubscriptionHandler&, bool) { Refresh(); });
    }
    // The extra connection is made only while it can still matter: the view depends on the first
    // offer and that offer has not been shown yet.
    if (_showAfterFirstOffer)
        if (auto store = storage::SaveGroup<storage::SaveStoreMembers>(); store && !store->WasVipOfferShown())
            _offerShown = store->VipOfferShown.Connect([this] {
                Refresh();
                // Heard once: after the first offer the flag stays set.
                _offerShown.Disconnect();
            });
}

// Pairs with OnEnable, so a disabled view reacts to no event and enabling it again does not leave
// two connections.
void SubscriptionOfferItemController::OnDisable() {
    _initialized.Disconnect();
    _changed.Disconnect();
    _offerShown.Disconnect();
}

std::string SubscriptionStatusViewer::FormatExpiry(DateTime expiry) {
    // The time of day is dropped before formatting, so only the calendar date counts.
    return expiry.Date().ToString(kDateFormat);
}

// The text is written whenever a handler exists, even with the target hidden, so the date is in
// place when the target appears. Without a handler the target is hidden and the text is left
// alone.
void SubscriptionStatusViewer::Refresh() {
    const SubscriptionHandler* handler = SubscriptionHandler::Instance();
    const bool active = handler && handler->HasAnySubscription();
    if (GameObject* target = _target.Get()) target->SetActive(active);
    if (Text* text = _text.Get(); text && handler) text->SetText(FormatExpiry(handler->ExpirationDate()));
}

void SubscriptionStatusViewer::Start() {
    Refresh();
}

void SubscriptionStatusViewer::OnEnable() {
    if (SubscriptionHandler* handler = SubscriptionHandler::Instance()) {
        // Two events are needed: one for the handler finishing its start, the other for later
        // changes. Both read the state afresh, so their order does not matter.
        _initialized = handler->SubscriptionHandlerInitialized.Connect([this] { Refresh(); });
        _changed =
            handler->SubscriptionStateChanged.Connect([this](SubscriptionHandler&, bool) { Refresh(); });
    }
}

void SubscriptionStatusViewer::OnDisable() {
    _initialized.Disconnect();
    _changed.Disconnect();
}

}  // namespace wf::store

// Each component is registered under its class name without the namespace. The string is separate
// from the C++ name, so renaming a class does not change it.
WF_COMPONENT(wf::store::VipDailyRewardScreen, "VipDailyRewardScreen");
WF_COMPONENT(wf::store::StoreScreenVipSubscribe, "StoreScreenVipSubscribe");
WF_COMPONENT(wf::store::VipStoreScreen, "VipStoreScreen");
WF_COMPONENT(wf::store::SubscriptionOfferItemController, "SubscriptionOfferItemController");
WF_COMPONENT(wf::store::SubscriptionStatusViewer, "SubscriptionStatusViewer");
