/*
 * Runs the store's popups for ad removal and tickets, the buttons that lead to them, and the check
 * that can put an ad-removal screen in front of an interstitial. The screens share one path: Awake
 * hooks the clicks, OnLoaded takes the parameters and starts the entrance, and Close plays the
 * closing tweens before the base class close ends the screen with a result. A closing flag lets
 * that sequence start once, and the fades and closing sequences carry the screen's tween id so
 * that they can be killed together. The no-ads button polls until it may appear, then follows the
 * purchase service's events.
 */
#include "store/screen/StorePopups.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/hud/GameHudManager.h"
#include "settings/GameSettings.h"
#include "settings/Sections.h"

#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapServiceHelper.h"
#include "store/purchase/IapSubscriptions.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::store {

namespace {

namespace Tweens = ui::TweenPresetExtensions;

// Both are in seconds. On closing, the pack and ticket screens fade their content over kAppear and
// their shade over kClose, and the base close fires at kClose. Keep kClose the longer of the two,
// or the screen ends before its content has faded.
constexpr float kAppear = 0.2f;
constexpr float kClose = 0.3f;

// A back press closes the screen only while it takes input. Otherwise it is suppressed, which
// covers the fade-in, a running purchase and a close already under way.
void CloseOrHold(ui::IBackButtonPressedEventArgs& args, bool interactable,
                 const std::function<void()>& close) {
    if (interactable)
        close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

// The id is worked out at each call, so a changed setting takes effect the next time the screen is
// offered. Without settings it falls back to noads.
std::string CurrentNoAdsId() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings && settings->UseNoAds2() ? "noads2" : "noads";
}

}  // namespace

bool AdsBanner::IsActive() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Missing settings mean no banner. Premium and a subscription are tested apart because either
    // one alone turns it off.
    return settings && settings->IsBannerEnabled() && !platform::CorvKit::IsPremium() &&
           !IapServiceHelper::HasAnySubscription();
}

// ---- the no-ads screen ----

void NoAdsScreen::Awake() {
    // The click handles are kept because the lambdas hold a bare this: OnDestroy must remove them
    // so that a button cannot call into a destroyed screen.
    if (_purchaseButton) _purchaseClick = _purchaseButton->AddOnClick([this] { Purchase(); });
    if (_continueButton) _continueClick = _continueButton->AddOnClick([this] { Close(Result{false}); });
}

// The parts bounce in one after another, 0.05 s apart, and a hidden part takes no slot. With a
// duration and a product, the description starts at 0, the timer at 0.05, the purchase button at
// 0.10 and the continue button at 0.15; with neither, the continue button starts at 0.05.
void NoAdsScreen::OnLoaded(Parameters parameters) {
    _params = parameters;
    UIScreen::OnLoaded(parameters);
    if (Image* shade = _shade.Get()) {
        // The shade's own alpha is the target of the fade, so it has to be read before it is set
        // to zero.
        const float alpha = shade->GetColor().a;
        shade->SetAlpha(0);
        Tweens::DOFade(*shade, alpha, 0.3f).SetId(TweenId(this)).SetUpdate(true);
    }
    float delay = 0;
    if (CanvasGroup* description = _description.Get()) Tweens::DOShowBounce(*description, 0.3f, 1.1f, delay);
    if (CanvasGroup* timer = _timerRoot.Get()) {
        // A duration of zero or less means no time limit: the timer is hidden, no countdown
        // starts, and the screen waits for a button or a back press.
        if (_params.Duration > 0) {
            delay += 0.05f;
            Tweens::DOShowBounce(*timer, 0.3f, 1.1f, delay);
        } else {
            timer->GetGameObject().SetActive(false);
        }
    }
    if (ui::NimboButton* purchase = _purchaseButton.Get()) {
        if (_params.HasIapProductId()) {
            delay += 0.05f;
            Tweens::DOShowBounce(*purchase, 0.3f, 1.1f, delay);
        } else {
            purchase->GetGameObject().SetActive(false);
        }
    }
    if (ui::NimboButton* next = _continueButton.Get()) Tweens::DOShowBounce(*next, 0.3f, 1.1f, delay + 0.05f);
    // Countdown divides by the duration, and this test keeps the divisor above zero.
    if (_params.Duration > 0) _countdown = StartRoutine(Countdown());
}

// Fills the bar with the share of time left, so 2.5 of 10 seconds gives 0.25, and treats running
// out as a refusal. It uses unscaled time, so a game time scale of zero does not stop it.
Routine NoAdsScreen::Countdown() {
    _remaining = _params.Duration;
    while (_remaining > 0) {
        if (Image* bar = _timerBar.Get())
            bar->SetFillAmount(std::clamp(_remaining / _params.Duration, 0.0f, 1.0f));
        // The countdown stands still while a purchase runs.
        if (Interactable()) _remaining -= Time::UnscaledDeltaTime();
        co_await NextFrame{};
    }
    Close(Result{false});
}

void NoAdsScreen::Purchase() {
    // A click that arrives during the closing tweens must not start a purchase whose result nobody
    // would handle.
    if (_closing || !_params.HasIapProductId()) return;
    SetInteractable(false);
    // The answer can arrive after the screen is gone, so the callback holds a Ref and tests it
    // before touching anything.
    Ref<NoAdsScreen> self(this);
    IapServiceHelper::PurchaseProduct(IapService::Instance(), _params.IapProductId,
                                      [self](const PurchaseProductResult& result) {
                                          if (!self || self->_closing) return;
                                          // Input comes back before the outcome is looked at. A
                                          // failed purchase therefore leaves the screen usable,
                                          // and the countdown, which waits on the same flag, moves
                                          // again.
                                          self->SetInteractable(true);
                                          if (!result.IsSucceeded()) return;
                                          // The screen sold it: the journal hears it from here, once.
                                          mailoffers::OffersServiceHelper::AddPurchase(result.ProductId);
                                          self->Close(Result{true});
                                      });
}

void NoAdsScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    CloseOrHold(args, Interactable() && !_closing, [this] { Close(Result{false}); });
}

// Ends the screen from a button, a back press, a sale or the countdown, whichever comes first;
// later calls return at the flag. The countdown stops even when there is no screen handle, but
// then no tweens play and the base close is not called.
void NoAdsScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    StopRoutine(_countdown);
    if (!ScreenHandle()) return;
    ClosingStarted();
    // The opening fade may still be running on the shade and would compete with the fade-out for
    // the same alpha.
    Tweening::Kill(TweenId(this));
    float delay = 0;
    if (CanvasGroup* description = _description.Get()) Tweens::DOHideBounce(*description, 0.3f, 1.1f, delay);
    // The delay grows only for parts still shown, because the addition sits inside the guarded
    // call. With all parts visible the hides start at 0, 0.05, 0.10 and 0.15, the shade fades from
    // 0.15, and the base close comes at 0.45.
    for (CanvasGroup* group : {_timerRoot.Get()})
        if (group && group->GetGameObject().ActiveSelf())
            Tweens::DOHideBounce(*group, 0.3f, 1.1f, delay += 0.05f);
    for (ui::NimboButton* button : {_purchaseButton.Get(), _continueButton.Get()})
        if (button && button->GetGameObject().ActiveSelf())
            Tweens::DOHideBounce(*button, 0.3f, 1.1f, delay += 0.05f);
    Ref<NoAdsScreen> self(this);
    Sequence closing = Tweening::CreateSequence();
    if (Image* shade = _shade.Get()) closing.Insert(delay, Tweens::DOFade(*shade, 0.0f, 0.3f));
    closing.InsertCallback(delay + 0.3f, [self, result] {
        // The qualified call is needed: this class's own Close would return at once because the
        // closing flag is already set.
        if (self) self->UIScreen::Close(result);
    });
    closing.SetId(TweenId(this)).SetUpdate(true);
}

// Repeats the cleanup for a screen destroyed without a Close, or in the middle of its closing
// tweens.
void NoAdsScreen::OnDestroy() {
    StopRoutine(_countdown);
    Tweening::Kill(TweenId(this));
    if (_purchaseButton && _purchaseClick) _purchaseButton->RemoveOnClick(_purchaseClick);
    if (_continueButton && _continueClick) _continueButton->RemoveOnClick(_continueClick);
    UIScreen::OnDestroy();
}

NoAdsScreenImpressionsHandler::NoAdsScreenImpressionsHandler(CustomPopup customPopup, ShowScreen show)
    : _customPopup(std::move(customPopup)), _show(std::move(show)) {
    // Without a show function the handler opens the real screen. An empty custom popup stays empty
    // and is tested before it is called.
    if (!_show)
        _show = [](NoAdsScreenParams params, std::function<void(NoAdsScreenResult)> closed) {
            NoAdsScreen::Show(std::move(params), std::move(closed));
        };
}

// Decides whether an interstitial goes ahead. Once there is a context, each path gives it a
// result: Show at once when the screen is not wanted, or the player's choice when the screen
// closes.
void NoAdsScreenImpressionsHandler::HandleInterstitialImpression(
    std::shared_ptr<services::IAdsImpressionHandlerContext> context) {
    if (!context) return;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    // Without settings or save data the limit cannot be checked, so the ad goes ahead.
    if (!settings || !save) return context->SetResult(services::AdsImpressionHandlerResult::Show);
    const settings::NoAdsScreenSettings& screen = settings->NoAdsScreenSettings();
    // The custom popup is asked before the enabled switch and the limit are weighed, so anything
    // it does happens even when the answer turns out to be no.
    const bool customPopup = _customPopup && _customPopup(context->Placement());
    if (!StoreRules::ShouldShowNoAdsScreen(screen.Enabled(), customPopup,
                                           static_cast<int>(screen.ImpressionsLimit()),
                                           save->NoAdsOfferImpressions()))
        return context->SetResult(services::AdsImpressionHandlerResult::Show);
    // The impression is counted before the screen opens, so a refusal uses up the limit as much as
    // a purchase does.
    save->SetNoAdsOfferImpressions(save->NoAdsOfferImpressions() + 1);
    NoAdsScreenParams params{screen.ShowNoAds(), screen.Duration(), CurrentNoAdsId()};
    // The result comes only when the screen closes, long after this method has returned; the
    // captured shared pointer keeps the context alive until then.
    _show(std::move(params), [context](NoAdsScreenResult result) {
        context->SetResult(result.OfferAccepted ? services::AdsImpressionHandlerResult::Skip
                                                : services::AdsImpressionHandlerResult::Show);
    });
}

// ---- no-ads buttons ----

bool NoAdsButtonController::IsNoAdsButtonEnabled() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Premium hides the button whatever the settings say, while a subscription hides it only when
    // the settings do not allow the offer beside an active one.
    if (!settings || platform::CorvKit::IsPremium() || !StoreScreen::CanBeShown()) return false;
    if (IapServiceHelper::HasAnySubscription() && !settings->IsNoAdsAvailableWithActiveVip()) return false;
    return settings->IsNoAdsAvailable();
}

bool NoAdsButtonController::IsNoAdsProductPurchased(const PurchaseProductResult& result) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // The settings decide which products remove ads, so without them no purchase counts as one.
    return result.IsSucceeded() && settings && settings->IsProductRemoveAds(result.ProductId);
}

void NoAdsButtonController::Awake() {
    GetGameObject().SetActive(false);
    // The routine runs on an object that stays active while the button is hidden: the HUD manager, or,
    // in a canvas that wakes before it, the button's parent.
    Component* host = session::GameHudManager::Instance();
    if (!host) host = GetTransform().Parent();
    if (!host) {
        Debug::LogWarning(
            "NoAdsButtonController: the button has no parent and no HUD manager runs; it stays hidden.");
        return;
    }
    // The host is remembered because a routine must be stopped on the object that started it, and
    // that is not this button.
    _host.Reset(host);
    _routine = host->StartRoutine(WaitAndPoll());
}

// The order matters: premium state and subscriptions are asked about only once the platform kit
// and the purchase service are up. The button's own conditions can change much later, so they are
// polled once a second in real time instead of every frame. Polling ends at the first yes.
Routine NoAdsButtonController::WaitAndPoll() {
    while (!platform::CorvKit::IsInitialized()) co_await NextFrame{};
    while (!IapService::Instance().IsReady()) co_await NextFrame{};
    while (!IsNoAdsButtonEnabled()) co_await WaitForSecondsRealtime{1.0f};
    GoLive();
}

// From here on, visibility follows purchase and restore events instead of the poll. The first
// refresh shows the button that Awake hid.
void NoAdsButtonController::GoLive() {
    _live = true;
    RefreshView();
    IapService& service = IapService::Instance();
    _purchases = service.PurchaseProductComplete.Connect(
        [this](const PurchaseProductResult& result) { OnPurchaseProductComplete(result); });
    _restores = service.RestorePurchasesComplete.Connect(
        [this](const RestorePurchasesResult& result) { OnRestorePurchasesComplete(result); });
}

// Works out visibility afresh at each call, so callers need not say what changed. The parent's
// layout is rebuilt after the switch; done before it, the siblings would be placed for the old
// state.
void NoAdsButtonController::RefreshView() {
    const bool enabled = IsNoAdsButtonEnabled();
    GetGameObject().SetActive(enabled);
    if (Transform* parent = GetTransform().Parent())
        if (auto* rect = parent->GetGameObject().GetComponent<RectTransform>())
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// A failed result or an unrelated product opens nothing but still reaches the refresh, since a new
// subscription, for example, can change whether the button is enabled.
void NoAdsButtonController::OnPurchaseProductComplete(const PurchaseProductResult& result) {
    // What sold the product opened its content (the player is premium by now) and wrote it to the
    // purchases journal. A button that only heard the purchase opens it only when nothing did, so the
    // first button makes the player premium and the others leave it: one purchase is one journal entry,
    // one offers sync and one cloud upload however many buttons are live.
    if (IsNoAdsProductPurchased(result) && !platform::CorvKit::IsPremium())
        if (IPurchaseFulfilment* fulfilment = IapService::Instance().Fulfilment())
            fulfilment->OpenProductContentSafety(result.ProductId, IapOperationType::Purchase);
    // The refresh comes last because opening the content can make the player premium, and the
    // refresh reads that state.
    RefreshView();
}

void NoAdsButtonController::OnRestorePurchasesComplete(const RestorePurchasesResult& result) {
    if (!result.IsSucceeded()) return;
    // One matching product is enough: the refresh recomputes everything, so a second match would
    // only repeat it. Null products are skipped.
    for (const ProductPtr& product : result.Products)
        if (product && (product->definition.id == "noads" || product->definition.id == "noads2")) {
            RefreshView();
            return;
        }
}

void NoAdsButtonController::OnDestroy() {
    // The routine lives on the host, so destroying the button does not end it; left running, it
    // would resume on a button that is gone.
    if (Component* host = _host.Get()) host->StopRoutine(_routine);
    _purchases.Disconnect();
    _restores.Disconnect();
}

void HudNoAdsButton::ShowStoreNoAdsPackScreen() {
    // A second tap while the pack screen is open does nothing, so two copies never stack up from
    // this button.
    if (ui::UIScreenLayout::FindScreen<StoreNoAdsPackScreen>()) return;
    StoreNoAdsPackScreen::Show(StoreNoAdsPackParameters{kSource, services::ActionInitiator::User});
}

void HudNoAdsButton::Awake() {
    if (_button) _click = _button->AddOnClick([] { ShowStoreNoAdsPackScreen(); });
}

void HudNoAdsButton::OnDestroy() {
    if (_button && _click) _button->RemoveOnClick(_click);
}

// ---- the no-ads pack screen ----

void StoreNoAdsPackScreen::Awake() {
    // The close button and the touch blocker share one exit; if both are hit, the closing flag
    // absorbs the second call.
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_touchBlocker) _touchClick = _touchBlocker->AddOnClick([this] { Close(); });
}

void StoreNoAdsPackScreen::OnLoaded(Parameters parameters) {
    _source = parameters.ActionSource;
    // The flag records whether this screen set the tracking data, so that closing or destruction
    // resets it only in that case.
    _trackingDataSet = services::AnalyticsHelper::TrySetPurchaseTrackingData(parameters.ActionSource,
                                                                             parameters.ActionInitiator);
    if (StoreScreenNoAdsPack* pack = _pack.Get()) {
        pack->Initialize(false, 0);
        pack->SetRewardPlacement(kRewardPlacement);
        // Completing the pack closes the screen, through the same path as the close button.
        _completed = pack->CompleteStoreNoAdsPack.Connect([this] { Close(); });
    }
    UIScreen::OnLoaded(parameters);
    SetInteractable(false);
    if (Image* shade = _shade.Get()) shade->SetAlpha(0);
    Ref<StoreNoAdsPackScreen> self(this);
    if (CanvasGroup* content = _content.Get()) {
        content->SetAlpha(0);
        Tweens::DOFade(*content, 1.0f, kAppear).SetId(TweenId(this)).SetUpdate(true);
    }
    if (Image* shade = _shade.Get())
        Tweens::DOFade(*shade, 0.5f, kAppear).SetId(TweenId(this)).SetUpdate(true);
    // Input stays off until the fade-in has finished. The callback tests the closing flag so that
    // it cannot hand input back to a screen on its way out.
    Tweening::CreateSequence()
        .AppendInterval(kAppear)
        .AppendCallback([self] {
            if (self && !self->_closing) self->SetInteractable(true);
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

void StoreNoAdsPackScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    CloseOrHold(args, Interactable() && !_closing, [this] { Close(); });
}

void StoreNoAdsPackScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    _completed.Disconnect();
    SetInteractable(false);
    if (_trackingDataSet) services::AnalyticsHelper::ResetPurchaseTrackingData();
    // Clearing the flag keeps OnDestroy from resetting again, which could wipe data that another
    // screen has set in the meantime. All this happens before the handle test, so tracking ends
    // even when there is nothing to animate.
    _trackingDataSet = false;
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    // Zero tells OnDestroy that the handler has already been removed.
    _closeClick = 0;
    if (!ScreenHandle()) return;
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    Ref<StoreNoAdsPackScreen> self(this);
    Sequence closing = Tweening::CreateSequence();
    if (CanvasGroup* content = _content.Get()) closing.Insert(0, Tweens::DOFade(*content, 0.0f, kAppear));
    if (Image* shade = _shade.Get()) closing.Insert(0, Tweens::DOFade(*shade, 0.0f, kClose));
    closing.InsertCallback(kClose, [self, result] {
        if (self) self->UIScreen::Close(result);
    });
    closing.SetId(TweenId(this)).SetUpdate(true);
}

// Covers a screen destroyed without Close. After a normal Close, the cleared flag and handle make
// those steps do nothing.
void StoreNoAdsPackScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    _completed.Disconnect();
    if (_trackingDataSet) services::AnalyticsHelper::ResetPurchaseTrackingData();
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_touchBlocker && _touchClick) _touchBlocker->RemoveOnClick(_touchClick);
    UIScreen::OnDestroy();
}

// ---- the tickets screen ----

void StoreTicketsScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
}

void StoreTicketsScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _source = parameters.ActionSource;
    _trackingDataSet = services::AnalyticsHelper::TrySetPurchaseTrackingData(parameters.ActionSource,
                                                                             parameters.ActionInitiator);
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    StoreScreen::ProductsGroup& group = _ticketsGroup;
    // Takes the place of missing settings: the loop then makes no cards and the group's root is
    // hidden below.
    const std::vector<settings::IAPStoreCoinSettings> none;
    const std::vector<settings::IAPStoreCoinSettings>& iaps =
        settings ? settings->IAPStoreSettings().Tickets() : none;
    if (StoreScreenProduct* source = group._template.Get()) {
        // Without a content root the cards are placed directly under the screen.
        Transform* parent = group._contentRoot ? &group._contentRoot->GetTransform() : &GetTransform();
        for (std::size_t i = 0; i < iaps.size(); ++i) {
            const std::vector<std::shared_ptr<Sprite>>& icons = group.Icons();
            StoreScreenProduct* card = Instantiate(source, parent);
            if (!card) continue;
            // Activated explicitly, so that a template kept inactive in the scene still yields
            // visible cards.
            card->GetGameObject().SetActive(true);
            // Icons are matched to tickets by position. With three icons and four tickets, the
            // last card gets a null sprite instead of reading past the end.
            card->Initialize(&iaps[i], kRewardPlacement, i < icons.size() ? icons[i] : nullptr,
                             StoreRules::CardFlareDelay(0, i), true);
            // The tickets this screen sells are granted under its own placement.
            card->SetRewardPlacement(kRewardPlacement);
            // The connection is stored because the lambda holds a bare this and OnDestroy has to
            // cut it.
            _cardConnections.push_back(card->OnPurchaseCompleted.Connect([this] {
                _purchased = true;
                Close();
            }));
            // Each card created is reported once as offered, after Initialize has given it its
            // product.
            services::AnalyticsHelper::TrackPurchaseProductOffered(card->ProductId());
            _cards.push_back(card);
        }
    }
    if (RectTransform* root = group._root.Get()) root->GetGameObject().SetActive(!iaps.empty());
    SetInteractable(false);
    if (Image* shade = _shade.Get()) shade->SetAlpha(0);
    if (CanvasGroup* button = _closeButtonGroup.Get()) button->SetAlpha(0);
    Ref<StoreTicketsScreen> self(this);
    // Shade and content fade in from 0 to 0.2 s, and the close button from 0.2 to 0.5 s. Input
    // opens at 0.2 s, so the cards can be used while the close button is still appearing.
    Sequence appear = Tweening::CreateSequence();
    appear.AppendInterval(0);
    if (Image* shade = _shade.Get()) appear.Insert(0, Tweens::DOFade(*shade, 0.5f, kAppear));
    if (CanvasGroup* content = _content.Get()) {
        content->SetAlpha(0);
        appear.Insert(0, Tweens::DOFade(*content, 1.0f, kAppear));
    }
    if (CanvasGroup* button = _closeButtonGroup.Get())
        appear.Insert(kAppear, Tweens::DOFade(*button, 1.0f, kClose));
    appear.InsertCallback(kAppear, [self] {
        if (self && !self->_closing) self->SetInteractable(true);
    });
    appear.SetId(TweenId(this)).SetUpdate(true);
}

void StoreTicketsScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    CloseOrHold(args, Interactable() && !_closing, [this] { Close(); });
}

void StoreTicketsScreen::Close(Result) {
    if (_closing) return;
    _closing = true;
    // Turned off for the length of the fade-out, so that no further purchase starts from a closing
    // screen.
    SetInteractable(false);
    if (_trackingDataSet) services::AnalyticsHelper::ResetPurchaseTrackingData();
    _trackingDataSet = false;
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    _closeClick = 0;
    if (!ScreenHandle()) return;
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    Ref<StoreTicketsScreen> self(this);
    Sequence closing = Tweening::CreateSequence();
    if (CanvasGroup* content = _content.Get()) closing.Insert(0, Tweens::DOFade(*content, 0.0f, kAppear));
    if (Image* shade = _shade.Get()) closing.Insert(0, Tweens::DOFade(*shade, 0.0f, kClose));
    // The opener only waits for the close: the result never says purchased.
    closing.InsertCallback(kClose, [self] {
        if (self) self->UIScreen::Close(Result{false});
    });
    closing.SetId(TweenId(this)).SetUpdate(true);
}

void StoreTicketsScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    // The cards stay connected through the closing fade; one that completes then calls Close
    // again, which returns at the flag.
    for (EventConnection& connection : _cardConnections) connection.Disconnect();
    if (_trackingDataSet) services::AnalyticsHelper::ResetPurchaseTrackingData();
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    UIScreen::OnDestroy();
}

}  // namespace wf::store

// The macros stand outside the namespace, hence the qualified names. The registered string is
// separate from the C++ name, so renaming a class does not change it.
WF_COMPONENT(wf::store::NoAdsScreen, "NoAdsScreen");
WF_COMPONENT(wf::store::NoAdsButtonController, "NoAdsButtonController");
WF_COMPONENT(wf::store::HudNoAdsButton, "HudNoAdsButton");
WF_COMPONENT(wf::store::StoreNoAdsPackScreen, "StoreNoAdsPackScreen");
WF_COMPONENT(wf::store::StoreTicketsScreen, "StoreTicketsScreen");
