/*
 * Runs two popups that appear by fading and scaling in, wait for an answer, then animate out
 * before the base screen closes. The gems popup looks up an offer by id, subscribes to a countdown
 * and to its purchase button, and grants the reward itself when a purchase succeeds; its close
 * passes through a gate that holds it back while a purchase runs. The chest popup shows a count
 * and its multiple, and hands a yes or no back through the opener's callback. In both, a flag lets
 * the first close win, content takes input after the appear animation, and callbacks that may
 * outlive the screen hold a Ref instead of a raw pointer.
 */
#include "store/offers/GemsChestOfferScreens.h"

#include <exception>

#include "app/lark/TextCase.h"
#include "app/lark/TimeSpanExtensions.h"
#include "engine/core/Format.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/LocalizationService.h"
#include "session/manager/GameSession.h"
#include "session/offers/SessionOffers.h"
#include "settings/GameSettings.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapServiceHelper.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/screen/StoreScreen.h"
#include "travel/TravelUi.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::store {

namespace {

namespace Tweens = ui::TweenPresetExtensions;
namespace UIAnimationExtensions = ui::UIAnimationExtensions;

// Gives null when the settings are absent or have no icon name for the type, so callers must be
// ready to keep the sprite they already have.
std::shared_ptr<Sprite> ResourceIcon(settings::ResourceType type) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const std::string* name = settings ? settings->GetResourceIcon(type) : nullptr;
    return name && !name->empty() ? Sprite::Named(*name) : nullptr;
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

// The fallback countdown for a gems screen opened without one. Null when no play session is
// running; the screen then shows no timer row and never closes by itself on time.
scene::InternalTimer* SessionGemsTimer() {
    session::GameSession* session = session::GameSession::Instance();
    return session ? session->Offers().GemsOfferTimer() : nullptr;
}

}  // namespace

// ---- the gems offer ----

void StoreGemsOfferScreen::Awake() {
    // Both handlers capture the raw screen pointer, so their ids are kept and OnDestroy takes them
    // off the buttons.
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_touchBlocker) _blockerClick = _touchBlocker->AddOnClick([this] { Close(); });
}

void StoreGemsOfferScreen::SetProductId(const std::string& productId) {
    if (PurchaseProductButtonModule* button = _iapButton.Get()) button->SetProductId(productId);
}

// The touch blocker and the close button are switched beside the canvas group, so no tap can start
// a close while the content is off. OnBackButtonPressed reads the canvas group's flag, so this
// gates the back button as well.
void StoreGemsOfferScreen::SetContentInteractable(bool value) {
    if (CanvasGroup* content = _canvasGroup.Get()) content->SetInteractable(value);
    if (_touchBlocker) _touchBlocker->SetInteractable(value);
    if (_closeButton) _closeButton->SetInteractable(value);
}

// Fills the screen in a fixed order: source, id and timer first, then the base class, the button's
// events, the offer's texts, and last the hidden starting state with the appear routine. Missing
// settings or an unknown id still go through all of it and end in Close.
void StoreGemsOfferScreen::OnLoaded(Parameters parameters) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    _offerSource = parameters.OfferSource.empty() ? std::string(kDefaultSource) : parameters.OfferSource;
    _iapStoreGemsId = !parameters.IAPStoreGemsId.empty() ? parameters.IAPStoreGemsId
                      : settings                         ? settings->IAPStoreGemsId()
                                                         : std::string();
    // A timer passed by the opener wins over the session's. It is kept as a Ref because the screen
    // doesn't own it and it may be destroyed while the popup is up.
    _timer.Reset(parameters.Timer ? parameters.Timer : SessionGemsTimer());
    if (scene::InternalTimer* timer = _timer.Get()) {
        Ref<StoreGemsOfferScreen> self(this);
        // The timer can outlive this screen, so the handler checks a Ref before closing;
        // UnsubscribeTimer removes it by the id kept here.
        _timerFinished = timer->Finished.Subscribe([self] {
            if (self) self->Close();
        });
    }
    UIScreen::OnLoaded(parameters);
    if (PurchaseProductButtonModule* button = _iapButton.Get()) {
        _completed = button->PurchaseCompleted.Connect(
            [this](PurchaseProductButtonModule&, const PurchaseProductResult& result) {
                OnPurchaseCompleted(result);
            });
        _stateChanged = button->StateChanged.Connect(
            [this](PurchaseProductButtonModule&, PurchaseProductButtonModule::State state) {
                OnPurchaseStateChanged(state);
            });
    }
    const settings::IAPStoreCoinSettings* gems =
        settings ? settings->IAPStoreSettings().GetOfferGemsSettings(_iapStoreGemsId, nullptr) : nullptr;
    // Without settings the pointer is null too, so the code in this branch can use both without
    // further checks.
    if (gems) {
        const std::string& productId = gems->BaseProductId();
        const settings::StoreScreenRewardSettings& reward = gems->BaseReward();
        SetProductId(productId);
        SetText(_amountText, Format(CultureInfo::Invariant(), "{0}", reward.Amount));
        // The texts may still be loading: the caption keeps its designer text then.
        if (services::LocalizationService::Instance().IsReady())
            SetText(_captionText, lark::TextCase::ToUpper(IapServiceHelper::GetLocalIapProductName(productId),
                                                          CultureInfo::CurrentCulture()));
        // The label promises the removal of ads, so it shows just when the product does that and
        // the player has neither premium nor a subscription.
        if (GameObject* label = _noAdsLabel.Get())
            label->SetActive(settings->IsProductRemoveAds(productId) && !platform::CorvKit::IsPremium() &&
                             !IapServiceHelper::HasAnySubscription());
        if (reward.RewardType == settings::RewardType::Gold)
            _reward = std::make_unique<ResourceProduct>(settings::ResourceType::Gold, reward.Amount);
        SetText(_saleText, Format(CultureInfo::Invariant(), "{0}%", settings->IAPStoreGoldOfferSale()));
        // True when this screen set the tracking data. Close and OnDestroy reset the data under
        // this flag alone, so data set by another owner survives this popup.
        _ownTrackingData =
            services::AnalyticsHelper::TrySetPurchaseTrackingData(_offerSource, parameters.ActionInitiator);
        services::AnalyticsHelper::TrackPurchaseProductOffered(productId);
        services::AnalyticsHelper::TrackIAPOfferEvent(services::IAPOfferEventType::IapOfferPressed,
                                                      _iapStoreGemsId, _offerSource);
    } else {
        Debug::LogError("StoreGemsOfferScreen: the gems offer '" + _iapStoreGemsId +
                        "' has no settings (_offerGolds); the screen closes.");
    }
    // The content starts locked, transparent and at zero scale; Appear brings it up from there and
    // unlocks it.
    SetContentInteractable(false);
    if (Image* shade = _shade.Get()) shade->SetAlpha(0);
    if (CanvasGroup* content = _canvasGroup.Get()) {
        content->SetAlpha(0);
        content->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    }
    if (GameObject* root = _timerRoot.Get()) root->SetActive(_timer.Get() != nullptr);
    // Update has been skipping its work until now. From here the remaining time is refreshed every
    // frame, and the call below fills it in at once so the first visible frame isn't stale.
    _loaded = true;
    UpdateTimer();
    StopRoutine(_appear);
    _appear = StartRoutine(Appear());
    // Comes last so that Close finds the appear routine already started and can stop it. Closed
    // any earlier, the screen would begin to appear again over its own closing.
    if (!gems) Close();
}

Routine StoreGemsOfferScreen::Appear() {
    // SetUpdate(true) runs the tween on unscaled time, and the wait below is real time too, so the
    // popup also opens while the game's time scale is zero.
    if (Image* shade = _shade.Get())
        Tweens::DOFade(*shade, kShadeAlpha, kAppear).SetId(TweenId(this)).SetUpdate(true);
    if (CanvasGroup* content = _canvasGroup.Get())
        UIAnimationExtensions::ShowCanvasGroup(*content, 0, kAppear, true, false);
    co_await WaitForSecondsRealtime{kAppear};
    // A close may have begun during the 0.2 second wait, and unlocking then would let the player
    // press buttons on a leaving screen.
    if (!_closed) SetContentInteractable(true);
}

void StoreGemsOfferScreen::Update() {
    // The screen's frames start before it is shown with its parameters.
    if (_loaded) UpdateTimer();
}

void StoreGemsOfferScreen::UpdateTimer() {
    // The Ref turns null if the timer is destroyed, and the row is then hidden on the next frame.
    // With 90 seconds left the text reads 01:30.
    if (scene::InternalTimer* timer = _timer.Get()) {
        SetText(_timerText, lark::ToMMSS(TimeSpan::FromSeconds(timer->SecondsLeft())));
    } else if (GameObject* root = _timerRoot.Get(); root && root->ActiveSelf()) {
        root->SetActive(false);
    }
}

void StoreGemsOfferScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // A back press during the appear animation, a purchase or the closing is suppressed; unlike
    // the timer's end, it doesn't leave a close waiting at the gate.
    if (_canvasGroup && _canvasGroup->Interactable() && !_closed && !_closeGate.IsPurchaseRunning())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

// Can be called twice: the id is zeroed, so OnDestroy after Close finds nothing left to remove.
void StoreGemsOfferScreen::UnsubscribeTimer() {
    if (scene::InternalTimer* timer = _timer.Get(); timer && _timerFinished)
        timer->Finished.Unsubscribe(_timerFinished);
    _timerFinished = 0;
}

void StoreGemsOfferScreen::Close() {
    if (_closed) return;
    // The platform's dialog is open: the gems are granted by this screen once it answers.
    Ref<StoreGemsOfferScreen> self(this);
    // During a purchase the gate refuses and keeps the callback, which enters Close again from the
    // top later. That is why _closed is set after this check: set before it, the repeated call
    // would return at once and the screen would stay.
    if (!_closeGate.AllowClose([self] {
            if (self) self->Close();
        }))
        return;
    _closed = true;
    UnsubscribeTimer();
    StopRoutine(_appear);
    SetContentInteractable(false);
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    // Cleared together with the reset, so OnDestroy doesn't reset data that another screen has set
    // in the meantime.
    _ownTrackingData = false;
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    _closeClick = 0;
    // The subscriptions and tracking data are already released here, so leaving without a handle
    // skips just the animation and the base close.
    if (!ScreenHandle()) return;
    ClosingStarted();
    if (CanvasGroup* content = _canvasGroup.Get())
        UIAnimationExtensions::HideCanvasGroup(*content, 0, kAppear, true, false);
    // The content hides in 0.2 seconds and the shade in 0.3; the callback at 0.3 closes the base
    // screen once both are done.
    Sequence closing = Tweening::CreateSequence();
    if (Image* shade = _shade.Get()) closing.Insert(0, Tweens::DOFade(*shade, 0.0f, kClose));
    closing.InsertCallback(kClose, [self] {
        if (self) self->UIScreen::Close(ui::NoValue{});
    });
    closing.SetId(TweenId(this)).SetUpdate(true);
}

void StoreGemsOfferScreen::OnPurchaseStateChanged(PurchaseProductButtonModule::State state) {
    if (state == PurchaseProductButtonModule::State::Purchasing) _closeGate.PurchaseStarted();
}

// The Close here is held by the gate when called from a running purchase, so the screen and its
// reward are still there for the rest of OnPurchaseCompleted.
void StoreGemsOfferScreen::GiveReward() {
    if (!_reward) return;
    _reward->Give(StoreHero(), RewardPlacement, true);
    Close();
}

// On success the gems are given first, then the product's other content is opened, then the
// purchase is recorded and tracked. Any other result returns early and grants nothing, and the
// screen stays open unless a close was waiting.
void StoreGemsOfferScreen::OnPurchaseCompleted(const PurchaseProductResult& result) {
    // Whatever the answer, a close held back during the purchase goes ahead once it is handled.
    struct EndPurchase {
        PurchaseCloseGate& gate;
        // Being a destructor, it runs on the early return as well as at the end, after the reward
        // was given. A timer that ended mid-purchase therefore closes the screen after a cancelled
        // purchase too.
        ~EndPurchase() { gate.PurchaseEnded(); }
    } end{_closeGate};
    if (!result.IsSucceeded()) return;
    GiveReward();
    if (IPurchaseFulfilment* fulfilment = IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(result.ProductId, IapOperationType::Purchase);
    mailoffers::OffersServiceHelper::AddPurchase(result.ProductId, _reward.get());
    services::AnalyticsHelper::TrackIAPOfferEvent(services::IAPOfferEventType::IapOfferTaken, _iapStoreGemsId,
                                                  _offerSource);
}

void StoreGemsOfferScreen::OnDestroy() {
    UnsubscribeTimer();
    StopRoutine(_appear);
    // The shade's tween and the closing sequence carry the screen's id. Tweens under the canvas
    // group's id aren't reached by it and need the second call.
    Tweening::Kill(TweenId(this));
    if (_canvasGroup) Tweening::Kill(TweenId(_canvasGroup.Get()));
    _completed.Disconnect();
    _stateChanged.Disconnect();
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    _ownTrackingData = false;
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_touchBlocker && _blockerClick) _touchBlocker->RemoveOnClick(_blockerClick);
    UIScreen::OnDestroy();
}

// ---- the chest offer ----

void ChestOfferScreen::Awake() {
    if (auto* button = _ticketRewardedVideoButtonModule.Get()) {
        // The placements are set before OnLoaded initializes the button, and the handler's id is
        // kept because it captures the raw screen pointer.
        button->SetAdsPlacement(kAdsPlacement);
        button->SetTicketPlacement(kTicketPlacement);
        _ticketAdUse = button->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
}

void ChestOfferScreen::SetContentInteractable(bool value) {
    if (CanvasGroup* content = _canvasGroup.Get()) content->SetInteractable(value);
}

void ChestOfferScreen::OnLoaded(Parameters parameters) {
    _parameters = parameters;
    UIScreen::OnLoaded(parameters);
    if (auto* button = _ticketRewardedVideoButtonModule.Get()) button->Initialize("", "");
    const settings::ChestResourceSet& set = _parameters.ChestResourceSet;
    const std::string value = Format(CultureInfo::Invariant(), "{0}", set.Count());
    // A set of 50 with factor 3 gives "50", "150" and "x3". The video and ticket variants have
    // their own labels and get the same strings.
    const std::string factored = Format(CultureInfo::Invariant(), "{0}", set.Count() * set.XFactor());
    const std::string factor = Format(CultureInfo::Invariant(), "x{0}", set.XFactor());
    SetText(_valueText, value);
    SetText(_valueFactoredText, factored);
    SetText(_valueFactoredTextTicket, factored);
    SetText(_factorText, factor);
    SetText(_factorTextTicket, factor);
    const std::shared_ptr<Sprite> icon = ResourceIcon(set.Type());
    for (const Ref<Image>& image : _resourceIcons)
        if (Image* i = image.Get(); i && icon) i->SetSprite(icon);

    SetContentInteractable(false);
    if (Image* shade = _shade.Get()) shade->SetAlpha(0);
    CanvasGroup* content = _canvasGroup.Get();
    if (!content) return;
    content->SetAlpha(0);
    content->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    if (Image* shade = _shade.Get()) Tweens::DOFade(*shade, 0.6f, 0.3f).SetId(TweenId(this)).SetUpdate(true);
    session::travel::FadeCanvasGroup(*content, 1.0f, 0.3f).SetId(TweenId(this)).SetUpdate(true);
    Ref<ChestOfferScreen> self(this);
    // This tween's completion unlocks the content, so taps and back presses wait for the full 0.3
    // seconds. OutBack overshoots full size briefly before settling on it.
    DOScale(content->GetTransform(), 1.0f, 0.3f)
        .SetEase(Ease::OutBack)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete([self] {
            if (self && !self->_closing) self->SetContentInteractable(true);
        });
}

void ChestOfferScreen::OnTicketAdUseCompleted(bool isTicket, bool isWatched) {
    // A video left before its end leaves the offer open.
    if (isTicket || isWatched) Close(Result{true});
}

void ChestOfferScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (_canvasGroup && _canvasGroup->Interactable() && !_closing)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

// The first result is final: a video that completes after the player has closed can't turn the
// answer into an earned one, as the flag blocks it and the handler is removed.
void ChestOfferScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    if (auto* button = _ticketRewardedVideoButtonModule.Get(); button && _ticketAdUse)
        button->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    _ticketAdUse = 0;
    SetContentInteractable(false);
    // Stops appear tweens still running, which would otherwise pull alpha and scale the opposite
    // way to the closing ones below.
    Tweening::Kill(TweenId(this));
    if (!ScreenHandle()) return;
    ClosingStarted();
    Ref<ChestOfferScreen> self(this);
    // Holds its own copy of the result, since it runs when the closing tween ends, long after this
    // call has returned.
    auto done = [self, result] {
        if (self) self->UIScreen::Close(result);
    };
    if (Image* shade = _shade.Get()) Tweens::DOFade(*shade, 0.0f, 0.2f).SetId(TweenId(this)).SetUpdate(true);
    CanvasGroup* content = _canvasGroup.Get();
    // With no content to animate, no tween would ever report the end, so the answer is given right
    // away.
    if (!content) {
        done();
        return;
    }
    session::travel::FadeCanvasGroup(*content, 0.0f, 0.2f)
        .SetEase(Ease::OutExpo)
        .SetId(TweenId(this))
        .SetUpdate(true);
    DOScale(content->GetTransform(), 0.0f, 0.2f).SetId(TweenId(this)).SetUpdate(true).OnComplete(done);
}

void ChestOfferScreen::OnDestroy() {
    // Also drops a closing tween in progress, and its completion with it.
    Tweening::Kill(TweenId(this));
    if (auto* button = _ticketRewardedVideoButtonModule.Get(); button && _ticketAdUse)
        button->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    UIScreen::OnDestroy();
}

void ChestOfferScreenOpener::Show(const settings::ChestResourceSet& set,
                                  std::function<void(bool earned)> closed) {
    ChestOfferScreenParameters parameters{set};
    try {
        // The screen answers later, so the callback is copied into the handler and doesn't depend
        // on the caller's variable.
        ChestOfferScreen::Show(parameters, [closed](ChestOfferScreenResult result) {
            if (closed) closed(result.Earned);
        });
    } catch (const std::exception& e) {
        // Without a screen the chest opens unmultiplied.
        Debug::LogError(std::string("ChestOfferScreen: ") + e.what() + "; the chest is not multiplied.");
        if (closed) closed(false);
    }
}

}  // namespace wf::store

// These names lack the "Offers." prefix that each class's kTypeName carries; the two are separate
// strings.
WF_COMPONENT(wf::store::StoreGemsOfferScreen, "StoreGemsOfferScreen");
WF_COMPONENT(wf::store::ChestOfferScreen, "ChestOfferScreen");
