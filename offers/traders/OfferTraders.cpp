/*
 * Runs the traders that offer store screens inside a level: bundles, single resource offers, gems
 * and VIP. They share one path: the hero's approach brings up a button, a tap calls the
 * two-argument ShowSpecialOffer, that queues an action on the play session, and the action calls
 * the three-argument overload, which opens the screen. The callback handed to that overload
 * completes the action, so it has to run on failures too. Triggers set up subscriptions and
 * routines in OnEnable and drop them in OnDisable, while purchases and cooldowns are read from the
 * save, so a trader finds its state again after a reload.
 */
#include "offers/traders/OfferTraders.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/ids/EntityId.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "store/offers/GemsChestOfferScreens.h"
#include "store/offers/ResourceOffers.h"
#include "store/purchase/IapProductIds.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/screen/StoreBundles.h"
#include "store/vip/VipScreens.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::offers {

// ---- the queued offer ----

SpecialOfferTraderOfferAction::SpecialOfferTraderOfferAction(SpecialOfferTraderCallbackHandler& handler,
                                                             Component* handlerObject,
                                                             std::string actionSource,
                                                             ActionInitiator actionInitiator)
    : GameSessionAction(session::GameSessionActionType::SpecialOfferTraderOffer),
      _handler(&handler),
      _handlerObject(handlerObject),
      _handlerIsComponent(handlerObject != nullptr),
      _actionSource(std::move(actionSource)),
      _actionInitiator(actionInitiator) {}

void SpecialOfferTraderOfferAction::Execute() {
    // The handler is kept as a bare address, so its life is judged by the reference to the
    // component passed with it. A trader destroyed while its action waited completes the action at
    // once and the queue moves on. A handler queued without a component is not checked and has to
    // outlive the action.
    if (_handlerIsComponent && !_handlerObject.Get()) {
        SetCompleted();
        return;
    }
    // The queue may run this action again only after SetCompleted; a screen that reports its closing twice
    // must not complete it twice.
    auto done = std::make_shared<bool>(false);
    // The screen may close after this action is gone, so the callback touches the action only
    // while this token lives. The done flag is shared and not captured by value, because copies of
    // the callback have to see the same flag.
    std::weak_ptr<bool> alive = _alive;
    _handler->ShowSpecialOffer(_actionSource, _actionInitiator, [this, done, alive] {
        if (*done || alive.expired()) return;
        *done = true;
        SetCompleted();
    });
}

void QueueTraderOffer(SpecialOfferTraderCallbackHandler& handler, Component* handlerObject,
                      const std::string& actionSource, ActionInitiator actionInitiator) {
    // Nothing is queued without a session, so the three-argument overload is not reached and no
    // callback is owed.
    session::GameSession* session = session::GameSession::Instance();
    if (!session) {
        Debug::LogWarning("A trader's offer has no play session to queue on; it is not shown.");
        return;
    }
    session->AddAction(std::make_shared<SpecialOfferTraderOfferAction>(handler, handlerObject, actionSource,
                                                                       actionInitiator));
}

// ---- the bundle trader ----

namespace {

const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

}  // namespace

void SpecialOfferTraderTrigger::Awake() {
    const settings::GameSettings* settings = Settings();
    // A cooldown of 0 means the bundle has none. The flag is read once here and steers both
    // IsBlockedByCooldown and what a purchase does to the trader.
    _isOfferWithCooldown = settings && settings->GetIAPResourceOfferCooldown(_bundleType) > 0;
    if (_isFountainOffer && (!settings || !settings->FountainOfferEnabled())) {
        GetGameObject().SetActive(false);
        return;
    }
    // A delayed trader starts blocked and is released by Unblock. The flag is not raised again on
    // a later enable, so a trader that was released once stays released.
    _isBlocked = _availableAfterDelay;
    // For a bundle type of None, or without settings, the configuration stays null. IsAvailable is
    // then false, so neither a button nor a screen comes up.
    _config = settings && _bundleType != settings::IAPStoreBundleType::None
                  ? settings->IAPStoreSettings().GetBundleSettings(_bundleType)
                  : nullptr;
}

void SpecialOfferTraderTrigger::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    // Looked up once and kept over later enables. ShowRoutine asks this receiver whether the place
    // around the trader was just bought.
    if (!_receiver)
        if (auto* unlockable = GetGameObject().GetComponentInParent<economy::UnlockableByResource>(true))
            _receiver.Reset(unlockable->Receiver());
    const settings::GameSettings* settings = Settings();
    if (_isFountainOffer && (!settings || !settings->FountainOfferEnabled())) {
        GetGameObject().SetActive(false);
        return;
    }
    // OnDisable stops this routine, so a trader switched off before its delay ran out waits the
    // whole delay again.
    if (_availableAfterDelay) _unblockRoutine = StartRoutine(Unblock());
    StartShow();
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    if (!store) return;
    // An id of 0 means not subscribed, which keeps a second enable from adding a second handler. A
    // store that is already open needs no subscription, as ShowRoutine shows the trader itself.
    if (!store->IsStoreAvailable() && !_storeAvailable)
        _storeAvailable = store->StoreBecomeAvailable.Subscribe([this] { ShowTrader(); });
    if (!store->IsStoreBundleTypeWasPurchased(_bundleType) && !_bundlePurchased)
        _bundlePurchased = store->StoreBundleWasPurchase.Subscribe(
            [this](settings::IAPStoreBundleType type) { OnStoreBundleWasPurchase(type); });
}

void SpecialOfferTraderTrigger::Unsubscribe() {
    if (auto store = storage::SaveGroup<storage::SaveStoreMembers>()) {
        if (_storeAvailable) store->StoreBecomeAvailable.Unsubscribe(_storeAvailable);
        if (_bundlePurchased) store->StoreBundleWasPurchase.Unsubscribe(_bundlePurchased);
    }
    // Zeroed even when the save is no longer loaded, so that the next OnEnable subscribes to
    // whatever save is there then.
    _storeAvailable = _bundlePurchased = 0;
}

void SpecialOfferTraderTrigger::OnDisable() {
    Tweening::Kill(this);
    HideButton();
    Unsubscribe();
    // Both routines work on this trigger's members. ShowRoutine is not resumed later; the next
    // enable starts it from the top with fresh checks.
    StopRoutine(_startShowRoutine);
    StopRoutine(_unblockRoutine);
    ResourceCollectorTrigger::OnDisable();
}

std::string SpecialOfferTraderTrigger::Id() const {
    const scene::EntityId* id = _entityId.Get();
    return id ? id->Id() : std::string();
}

bool SpecialOfferTraderTrigger::IsBundleShouldBeVisible() const {
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    // Decides what a past purchase does. A bundle not bought yet shows, and so does any bundle
    // when save or settings are not there. Once bought, the general one-use flag hides it whatever
    // its type; with that flag off it is hidden if its type is in the forced list and stays on
    // sale otherwise.
    if (!store || !store->IsStoreBundleTypeWasPurchased(_bundleType)) return true;
    const settings::GameSettings* settings = Settings();
    if (!settings) return true;
    if (settings->IapStorePackOneUseEnable()) return false;
    const auto& forced = settings->IapStorePackOneUseForced();
    return std::find(forced.begin(), forced.end(), _bundleType) == forced.end();
}

bool SpecialOfferTraderTrigger::IsBlockedByCooldown() const {
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    if (!offers) return false;
    // A fountain is judged by its own entity id, so two fountains with the same bundle cool down
    // separately. Other traders are judged by bundle type and share one cooldown. The fountain
    // test comes first, so a fountain ignores the cooldown set for its bundle.
    if (_isFountainOffer) return !offers->IsFountainResourceOfferAvailable(Id());
    if (_isOfferWithCooldown) return !offers->IsIAPResourceOfferAvailable(_bundleType);
    return false;
}

void SpecialOfferTraderTrigger::ShowTrader(bool isActive) {
    const settings::GameSettings* settings = Settings();
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    // The argument is a request: true shows the trader if purchases, the store, the bundle and the
    // cooldown all allow it, and otherwise hides it. That is why a purchase handler can call
    // ShowTrader(true) and have the trader disappear.
    _isActive = isActive && settings::CorvKitApp::purchasesEnabled && settings &&
                settings->IapStoreAvailable() && IsBundleShouldBeVisible() && !IsBlockedByCooldown();
    if (GameObject* trader = _trader.Get()) trader->SetActive(_isActive);
    // Told to the store just when the trader really shows, not on each request.
    if (_isActive && store) store->StoreBundleBecomeAvailable(_bundleType);
}

bool SpecialOfferTraderTrigger::IsAvailable() const {
    // The cooldown is asked again because it can begin after the last ShowTrader. A fountain's
    // starts when its screen opens, while _isActive still says the trader is there.
    return !_isBlocked && _isActive && _config && !IsBlockedByCooldown();
}

void SpecialOfferTraderTrigger::StartShow() {
    // The previous run is stopped first; two runs side by side could each open the offer by
    // itself.
    StopRoutine(_startShowRoutine);
    _startShowRoutine = StartRoutine(ShowRoutine());
}

Routine SpecialOfferTraderTrigger::Unblock() {
    WaitForSeconds wait{kUnblockDelay};
    co_await wait;
    _isBlocked = false;
}

Routine SpecialOfferTraderTrigger::ShowRoutine() {
    // The trader stays hidden through the cooldown and then through the start delay. The waits
    // follow one another, so a delay that ended during the cooldown costs no further time.
    if (IsBlockedByCooldown() || _isBlocked) {
        ShowTrader(false);
        WaitWhile cooldown([this] { return IsBlockedByCooldown(); });
        co_await cooldown;
        WaitWhile blocked([this] { return _isBlocked; });
        co_await blocked;
    }
    // ShowTrader checks its conditions again and may still hide the trader, for example while the
    // store is closed. The wait below then lasts until another call, such as the one on
    // StoreBecomeAvailable, makes it active.
    ShowTrader(true);
    WaitUntil available([this] { return IsAvailable(); });
    co_await available;
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    // From here on the offer opens without the hero's approach. It needs the bundle's ShowOnEnable
    // setting and the save's consent for this bundle type; otherwise the routine ends with the
    // trader standing and waiting for the hero.
    if (!_config || !_config->ShowOnEnable() || !offers || !offers->CanShowOnEnable(_bundleType)) co_return;
    // A delay of 0 or less means none was configured and gives the default, so the offer does not
    // open in the very moment the trader appears.
    const float delay =
        _config->ShowOnEnableDelay() > 0 ? _config->ShowOnEnableDelay() : kDefaultShowOnEnableDelay;
    WaitForSeconds wait{delay};
    co_await wait;
    // Recorded before the receiver is asked, so the showing counts as used even if the next check
    // holds the screen back.
    offers->WasShownOnEnable(_bundleType);
    economy::LimitedResourceReceiverBase* receiver = _receiver.Get();
    // A trader inside an unlockable place opens its offer by itself only if that place was just
    // bought; merely loading a level where it is already unlocked does not. A trader without a
    // receiver has no such condition.
    if (!receiver || receiver->JustPurchased) ShowSpecialOffer(ActionSource(), ActionInitiator::Game);
}

void SpecialOfferTraderTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    if (!IsAvailable()) return;
    // Without a button the approach itself queues the offer, and it is then marked as started by
    // the game and not by the user.
    if (_showButton)
        ShowButton();
    else
        ShowSpecialOffer(ActionSource(), ActionInitiator::Game);
}

void SpecialOfferTraderTrigger::OnEndInteraction(economy::ResourceCollector&) {
    if (_showButton)
        HideButton();
    else
        HideSpecialOffer();
}

void SpecialOfferTraderTrigger::HideSpecialOffer() {
    // The trader keeps no pointer to its screen, so the open one is looked up by type. One that is
    // already closing is left alone, so Close is not called on it twice.
    if (auto* screen = ui::UIScreenLayout::FindScreen<store::StoreBundleScreen>())
        if (!screen->IsClosing()) screen->Close();
}

void SpecialOfferTraderTrigger::ShowButton() {
    // At most one button at a time. If the factory is not there, Create gives null, the reference
    // stays empty and the next approach tries again.
    if (_specialOfferButton || !_config) return;
    _specialOfferButton.Reset(SpecialOfferButton::Create(_config->ColorType(), this, ActionSource(),
                                                         ActionInitiator::User, Anchor()));
}

void SpecialOfferTraderTrigger::HideButton() {
    Tweening::Kill(this);
    HideTraderButton(_specialOfferButton);
}

// ---- what the traders share ----

void TraderOfferButton::LogNoFactory(const char* name) {
    Debug::LogError(std::string(name) + ": no factory on the loaded scenes; the button is not shown.");
}

void TraderOfferButton::Setup(SpecialOfferTraderCallbackHandler* handler, const std::string& actionSource,
                              ActionInitiator actionInitiator, Transform* anchor) {
    _actionSource = actionSource;
    _actionInitiator = actionInitiator;
    SetHandler(handler);
    SetAnchor(anchor);
    // Last, so that the button appears with its handler, source and anchor already in place.
    Show();
}

void TraderOfferButton::OnTap() {
    // Reaches the two-argument overload, which just queues. The screen opens when the session gets
    // to the action, so a tap does not open it over something else that is queued.
    if (SpecialOfferTraderCallbackHandler* handler = Handler())
        handler->ShowSpecialOffer(_actionSource, _actionInitiator);
}

void ShowTraderView(Transform* view, Collider* collider, GameObject* obstacle, bool active) {
    // The view is hidden by scaling it to 0 and not by switching it off, so this function leaves
    // its object active in both states.
    if (view) {
        // A show that comes during a hide would otherwise run against it on the same scale. The
        // view is also the tween's id, and OnDisable uses it to stop the tween.
        Tweening::Kill(view);
        DOScale(*view, active ? 1.0f : 0.0f, kTraderShowTime)
            .SetEase(active ? Ease::OutCubic : Ease::InCubic)
            .SetId(view);
    }
    // Collider and obstacle switch at once and do not wait for the scaling, so a trader that is
    // still shrinking is already out of the way.
    if (collider) collider->SetEnabled(active);
    if (obstacle) obstacle->SetActive(active);
}

// ---- the bundle trader's button ----

SpecialOfferButton* SpecialOfferButton::Create(settings::IAPStoreColorType color,
                                               SpecialOfferTraderCallbackHandler* handler,
                                               const std::string& actionSource,
                                               ActionInitiator actionInitiator, Transform* anchor) {
    SpecialOfferButton* button = Take<SpecialOfferButtonFactory>("SpecialOfferButton");
    if (!button) return nullptr;
    // Set before Setup, because Setup ends by showing the button.
    button->_color = color;
    button->Setup(handler, actionSource, actionInitiator, anchor);
    return button;
}

void SpecialOfferTraderTrigger::ShowSpecialOffer(const std::string& actionSource,
                                                 ActionInitiator actionInitiator) {
    // The trader is passed twice: as the handler to call and as the component whose life the
    // queued action checks.
    QueueTraderOffer(*this, this, actionSource, actionInitiator);
}

void SpecialOfferTraderTrigger::ShowSpecialOffer(const std::string& actionSource,
                                                 ActionInitiator actionInitiator, Callback callback) {
    // No screen opens without a configuration, but the queued action still waits for its callback,
    // so it is answered here.
    if (!_config) {
        if (callback) callback();
        return;
    }
    const std::string productId =
        store::IapProductIds::IapProductIdByBundleType(static_cast<int>(_bundleType));
    // Reported before the screen is opened, so the press counts even when Show throws.
    services::AnalyticsHelper::TrackIAPOfferEvent(kOfferPressed, productId, ActionSource());
    OfferPressed.Invoke(productId, ActionSource());
    try {
        // The lambda copies the callback and does not capture the trader, so the screen may close
        // after the trader is gone and still complete the action.
        store::StoreBundleScreen::Show(
            store::StoreBundleScreenParameters{_config, actionSource, actionInitiator},
            [callback](store::PurchaseScreenResult) {
                if (callback) callback();
            });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The trader's bundle screen cannot open: ") + e.what());
        if (callback) callback();
        // Leaves before the fountain's cooldown is written: an offer that could not be shown must
        // not cost the player the wait.
        return;
    }
    // A fountain's cooldown starts when its offer is shown, bought or not.
    if (_isFountainOffer)
        if (const std::string id = Id(); !id.empty())
            if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>())
                offers->UpdateLastFountainResourceOfferTime(id);
}

void SpecialOfferTraderTrigger::OnStoreBundleWasPurchase(settings::IAPStoreBundleType type) {
    if (type != _bundleType) return;
    // With a cooldown the show routine is started over: it hides the trader, waits and brings it
    // back. That relies on the save already holding the purchase when this event arrives, because
    // the routine decides by IsBlockedByCooldown.
    if (_isOfferWithCooldown) {
        HideButton();
        StartShow();
    } else {
        // A one-use bundle now hides the trader.
        ShowTrader(true);
        HideButton();
    }
}

// The same steps as a purchase of a bundle with a cooldown, for a caller that has no purchase
// event to go by.
void SpecialOfferTraderTrigger::PurchaseAndStartCooldown() {
    HideButton();
    StartShow();
}

// ---- the resource offer trader's button ----

ResourceSpecialOfferButton* ResourceSpecialOfferButton::Create(settings::ResourceSpecialOfferColor color,
                                                               SpecialOfferTraderCallbackHandler* handler,
                                                               const std::string& productId,
                                                               const std::string& actionSource,
                                                               ActionInitiator actionInitiator,
                                                               Transform* anchor) {
    ResourceSpecialOfferButton* button =
        Take<ResourceSpecialOfferButtonFactory>("ResourceSpecialOfferButton");
    if (!button) return nullptr;
    // Colour and product are set before Setup for the same reason as in SpecialOfferButton: Setup
    // shows the button.
    button->_color = color;
    button->_productId = productId;
    button->Setup(handler, actionSource, actionInitiator, anchor);
    return button;
}

// ---- the resource offer trader ----

void ResourceOfferTraderTrigger::Awake() {
    const settings::GameSettings* settings = Settings();
    // An empty product id is not looked up. The configuration stays null, IsAllowedWithConfig is
    // false and the trader is switched off just below.
    _config = settings && !_iapProductId.empty()
                  ? settings->IAPStoreSettings().GetOfferResourcesSettings(_iapProductId)
                  : nullptr;
    if (IsFountainAndDenied())
        GetGameObject().SetActive(false);
    else if (!IsAllowedWithConfig())
        GetGameObject().SetActive(false);
}

void ResourceOfferTraderTrigger::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    if (!_receiver)
        if (auto* unlockable = GetGameObject().GetComponentInParent<economy::UnlockableByResource>(true))
            _receiver.Reset(unlockable->Receiver());
    UpdateState();
    StopRoutine(_onEnableRoutine);
    // UpdateState can switch this object off in the middle of OnEnable, for a fountain that the
    // settings deny. The check keeps a routine from being started on an object that is no longer
    // active.
    if (GetGameObject().ActiveInHierarchy()) _onEnableRoutine = StartRoutine(OnEnableRoutine());
}

void ResourceOfferTraderTrigger::OnDisable() {
    Tweening::Kill(this);
    // The scaling tween carries the view as its id and not this trigger, so it needs a kill of its
    // own.
    if (_viewBase) Tweening::Kill(_viewBase.Get());
    HideButton();
    StopRoutine(_timerRoutine);
    StopRoutine(_onEnableRoutine);
    ResourceCollectorTrigger::OnDisable();
}

bool ResourceOfferTraderTrigger::IsAllowedWithConfig() const {
    const settings::GameSettings* settings = Settings();
    // An offer with an empty reward list counts as not allowed, the same as one without
    // configuration.
    return settings && settings->IapStoreAvailable() && _config && !_config->Rewards().empty();
}

bool ResourceOfferTraderTrigger::IsFountainAndDenied() const {
    const settings::GameSettings* settings = Settings();
    return _isFountainOffer && (!settings || !settings->FountainOfferEnabled());
}

bool ResourceOfferTraderTrigger::IsAllowedWithTimer() {
    if (!IsAllowedWithConfig() || IsFountainAndDenied()) return false;
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    const std::optional<DateTime> purchased =
        store ? store->TryGetResourceOfferPurchaseTime(_iapProductId) : std::nullopt;
    // No recorded purchase means there is no cooldown to wait for. TimerRoutine brings the offer
    // back to this state once the wait is over.
    if (!purchased) return true;
    // Stored as a member because TimerRoutine waits for this moment. A purchase at 12:00:00 with a
    // cooldown of 3600 s gives 13:00:00, and until then the trader stays hidden.
    _availabilityTime = purchased->AddSeconds(_config->CooldownSec());
    return DeviceClock::UtcNow() > *_availabilityTime;
}

bool ResourceOfferTraderTrigger::UpdateState() {
    if (IsFountainAndDenied()) {
        GetGameObject().SetActive(false);
        return false;
    }
    const bool active = IsAllowedWithTimer();
    SetTraderVisibility(active);
    // The timer is for one case: the offer is allowed in itself and just its cooldown holds it
    // back. A timer already running is left to finish, and an inactive object gets none; its next
    // OnEnable comes through here again.
    if (IsAllowedWithConfig() && !active && !_timerRoutine.IsRunning() && GetGameObject().ActiveInHierarchy())
        _timerRoutine = StartRoutine(TimerRoutine());
    return active;
}

void ResourceOfferTraderTrigger::SetTraderVisibility(bool isActive) {
    _isActive = isActive && settings::CorvKitApp::purchasesEnabled;
    ShowTraderView(_viewBase.Get(), _collider.Get(), _navMeshObstacle.Get(), _isActive);
}

Routine ResourceOfferTraderTrigger::TimerRoutine() {
    if (_availabilityTime) {
        // Copied, so that the wait keeps its target even if another UpdateState works out a new
        // time meanwhile. The target is a clock time, so time spent outside the level counts
        // towards it.
        const DateTime until = *_availabilityTime;
        WaitUntil passed([until] { return DeviceClock::UtcNow() >= until; });
        co_await passed;
    } else {
        NextFrame frame;
        co_await frame;
    }
    SetTraderVisibility(true);
    // The routine clears its own handle as it ends, so that UpdateState can start a new timer
    // after the next purchase.
    _timerRoutine = RoutineHandle();
    // Forgetting the purchase makes the offer count as not bought, so later checks show the trader
    // at once and work out no time.
    if (auto store = storage::SaveGroup<storage::SaveStoreMembers>())
        store->ResetOfferPurchaseTime(_iapProductId);
}

void ResourceOfferTraderTrigger::MarkShown() const {
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>())
        offers->SpecialOfferWasShown(_iapProductId);
}

Routine ResourceOfferTraderTrigger::OnEnableRoutine() {
    if (_isActive) {
        // A frame passes before the offer is recorded as shown. OnDisable stops the routine, so a
        // trader that goes away within that frame leaves no record.
        NextFrame frame;
        co_await frame;
        MarkShown();
    }
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    // Unlike the bundle trader, this routine does not wait for the trader to become available. If
    // a cooldown hides it at this point, opening by itself is given up until the next enable.
    if (!_config || !_config->ShowOnEnable() || !offers || !offers->CanShowOnEnable(_iapProductId) ||
        !_isActive)
        co_return;
    const float delay =
        _config->ShowOnEnableDelay() > 0 ? _config->ShowOnEnableDelay() : kDefaultShowOnEnableDelay;
    WaitForSeconds wait{delay};
    co_await wait;
    // As with the bundle trader, the showing is recorded first and the receiver is asked after it.
    offers->WasShownOnEnable(_iapProductId);
    economy::LimitedResourceReceiverBase* receiver = _receiver.Get();
    if (!receiver || receiver->JustPurchased) ShowSpecialOffer(ActionSource(), ActionInitiator::Game);
}

void ResourceOfferTraderTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    ShowButton();
}

void ResourceOfferTraderTrigger::OnEndInteraction(economy::ResourceCollector&) {
    HideButton();
}

void ResourceOfferTraderTrigger::ShowButton() {
    if (_offerButton) return;
    settings::ResourceSpecialOfferColor color = settings::ResourceSpecialOfferColor::Blue;
    // Blue is set again after a failed lookup in case the call wrote to the variable.
    if (const settings::GameSettings* settings = Settings())
        if (!settings->TryGetResourceSpecialOfferColor(_iapProductId, color))
            color = settings::ResourceSpecialOfferColor::Blue;
    _offerButton.Reset(ResourceSpecialOfferButton::Create(color, this, _iapProductId, ActionSource(),
                                                          ActionInitiator::User,
                                                          _anchor ? _anchor.Get() : &GetTransform()));
    // Coming up to the trader counts as seeing the offer, even if the button is not tapped.
    MarkShown();
}

void ResourceOfferTraderTrigger::HideButton() {
    Tweening::Kill(this);
    HideTraderButton(_offerButton);
}

void ResourceOfferTraderTrigger::ShowSpecialOffer(const std::string& actionSource,
                                                  ActionInitiator actionInitiator) {
    QueueTraderOffer(*this, this, actionSource, actionInitiator);
}

void ResourceOfferTraderTrigger::ShowSpecialOffer(const std::string& actionSource,
                                                  ActionInitiator actionInitiator, Callback callback) {
    // The offer may have stopped being allowed while the action waited in the queue. The callback
    // still has to complete that action.
    if (!IsAllowedWithConfig()) {
        if (callback) callback();
        return;
    }
    MarkShown();
    OfferPressed.Invoke(_iapProductId, actionSource);
    // The screen can close after the trader was destroyed, so its callback holds a reference that
    // turns null and not the bare pointer.
    Ref<ResourceOfferTraderTrigger> self(this);
    store::ResourceOfferScreenParameters parameters(*_config, actionSource, actionInitiator,
                                                    settings::ResourceSpecialOfferColor::Blue);
    try {
        // The screen's result is not looked at. UpdateState reads the purchase time from the save,
        // so closing without buying leaves the trader in place and its button up. The queue's
        // callback runs whether or not the trader still exists.
        store::ResourceOfferScreen::Show(parameters, [self, callback](store::ResourceOfferScreenResult) {
            // A purchase of an offer with a cooldown hides the trader until it has passed.
            if (ResourceOfferTraderTrigger* trader = self.Get())
                if (!trader->UpdateState()) trader->HideButton();
            if (callback) callback();
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The trader's resource offer screen cannot open: ") + e.what());
        if (callback) callback();
    }
}

// ---- the gems offer trader's button ----

ShopOfferButton* ShopOfferButton::Create(ShopOfferButtonType type, SpecialOfferTraderCallbackHandler* handler,
                                         const std::string& actionSource, ActionInitiator actionInitiator,
                                         Transform* anchor) {
    ShopOfferButton* button = Take<ShopOfferButtonFactory>("ShopOfferButton");
    if (!button) return nullptr;
    // Set before Setup, which shows the button.
    button->_type = type;
    button->Setup(handler, actionSource, actionInitiator, anchor);
    return button;
}

// ---- the gems offer trader ----

namespace {

bool GemsOfferOpen() {
    const settings::GameSettings* settings = Settings();
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    // Settings and both save groups are needed; if one is not there the offer counts as closed.
    // The first check asks whether the gems offer is active for this world, the second whether its
    // time window is open at the present moment.
    return settings && world && store && store::IapServiceHelper::IsGemsOfferActive(*world) &&
           store::IapServiceHelper::IsGemsOfferAvailable(*store, settings->IapSettings(),
                                                         DeviceClock::UtcNow());
}

}  // namespace

void GemsOfferTraderTrigger::Awake() {
    _isBlocked = _availableAfterDelay;
    const settings::GameSettings* settings = Settings();
    _config = settings
                  ? settings->IAPStoreSettings().GetOfferGemsSettings(settings->IAPStoreGemsId(), nullptr)
                  : nullptr;
    if (!GemsOfferOpen()) GetGameObject().SetActive(false);
}

void GemsOfferTraderTrigger::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    // Without an active gems offer nothing is set up: no subscription, no delay and no change to
    // the view.
    if (!world || !store::IapServiceHelper::IsGemsOfferActive(*world)) return;
    if (auto store = storage::SaveGroup<storage::SaveStoreMembers>(); store && !_gemsPurchased)
        _gemsPurchased = store->StoreGemsWasPurchased.Subscribe(
            [this](const std::string& id) { OnStoreGemsWasPurchased(id); });
    if (_availableAfterDelay && GetGameObject().ActiveInHierarchy()) {
        // Stopped before it is started again, so no two delays run side by side.
        StopRoutine(_unblockRoutine);
        _unblockRoutine = StartRoutine(Unblock());
    }
    // A blocked trader runs two waits: Unblock for its delay and the timer that ShowTrader(false)
    // starts for the window. Each checks the other's condition before it shows the trader, so the
    // one that ends last brings it up, in whichever order they finish.
    if (_isBlocked || !_config || !GemsOfferOpen())
        ShowTrader(false);
    else
        ShowTrader(true);
}

void GemsOfferTraderTrigger::OnDisable() {
    Tweening::Kill(this);
    if (_viewBase) Tweening::Kill(_viewBase.Get());
    HideButton();
    StopRoutine(_unblockRoutine);
    StopRoutine(_showRoutine);
    // The id is tested as well, since OnEnable may have left before subscribing.
    if (auto store = storage::SaveGroup<storage::SaveStoreMembers>(); store && _gemsPurchased)
        store->StoreGemsWasPurchased.Unsubscribe(_gemsPurchased);
    _gemsPurchased = 0;
    ResourceCollectorTrigger::OnDisable();
}

Routine GemsOfferTraderTrigger::Unblock() {
    WaitForSeconds wait{SpecialOfferTraderTrigger::kUnblockDelay};
    co_await wait;
    _isBlocked = false;
    _unblockRoutine = RoutineHandle();
    // A trader blocked at its start shows once unblocked, while the window is open.
    if (!_isActive && _config && GemsOfferOpen()) ShowTrader(true);
}

bool GemsOfferTraderTrigger::IsAvailable() const {
    // The window is asked afresh on each approach, because it can close while the trader still
    // stands in view.
    return !_isBlocked && _config && GemsOfferOpen();
}

float GemsOfferTraderTrigger::TimeToShow() const {
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    if (!store) return 0;
    const double seconds = std::trunc((store->GemsOfferStartTime() - DeviceClock::UtcNow()).TotalSeconds());
    // A start time already in the past would give a negative wait and is raised to 0, so
    // ShowWhenTheWindowOpens goes on without waiting.
    return seconds > 0 ? static_cast<float>(seconds) : 0.0f;
}

void GemsOfferTraderTrigger::ShowTrader(bool isActive) {
    _isActive = isActive && settings::CorvKitApp::purchasesEnabled;
    ShowTraderView(_viewBase.Get(), _collider.Get(), _navMeshObstacle.Get(), _isActive);
    // Hiding the trader also arranges its return: whoever calls ShowTrader(false) gets the wait
    // for the next window with it.
    if (!_isActive) StartTimerToShowTrader();
}

void GemsOfferTraderTrigger::StartTimerToShowTrader() {
    // A new hide replaces the earlier wait, because the start time may have moved since, as it
    // does after a purchase.
    StopRoutine(_showRoutine);
    if (GetGameObject().ActiveInHierarchy()) _showRoutine = StartRoutine(ShowWhenTheWindowOpens());
}

Routine GemsOfferTraderTrigger::ShowWhenTheWindowOpens() {
    // The wait follows the trusted clock, as the window does, so a pause or a restart does not stretch it.
    const DateTime until = DeviceClock::UtcNow().AddSeconds(TimeToShow());
    WaitUntil opened([until] { return DeviceClock::UtcNow() >= until; });
    co_await opened;
    // Cleared before ShowTrader, which may go on to StartTimerToShowTrader. That stops whatever
    // _showRoutine holds, and it would otherwise be this very routine while it is still running.
    _showRoutine = RoutineHandle();
    // The window may still be closed (none has started yet, or its pause runs): the trader then stays away.
    if (_config && GemsOfferOpen() && !_isBlocked) ShowTrader(true);
}

void GemsOfferTraderTrigger::OnStoreGemsWasPurchased(const std::string& /*id*/) {
    const settings::GameSettings* settings = Settings();
    // The new start time has to be stored before ShowTrader(false), because the timer started
    // there works out its wait from it. With a period of 60 minutes, a purchase at 10:00 gives
    // 11:00 and a wait of about 3600 s.
    if (auto store = storage::SaveGroup<storage::SaveStoreMembers>(); store && settings)
        store->SetGemsOfferStartTime(DeviceClock::UtcNow().AddMinutes(settings->GemsOfferPeriod()));
    ShowTrader(false);
    // The hero may still be standing at the trader, so the button is taken away here and not left
    // for OnEndInteraction.
    HideButton();
}

void GemsOfferTraderTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    if (IsAvailable()) ShowButton();
}

void GemsOfferTraderTrigger::OnEndInteraction(economy::ResourceCollector&) {
    HideButton();
}

void GemsOfferTraderTrigger::ShowButton() {
    // Repeated approaches keep the button that is already up.
    if (_goldOfferButton) return;
    _goldOfferButton.Reset(
        ShopOfferButton::Create(ShopOfferButtonType::Gems, this, SpecialOfferTraderTrigger::kTraderSource,
                                ActionInitiator::User, _anchor ? _anchor.Get() : &GetTransform()));
}

void GemsOfferTraderTrigger::HideButton() {
    HideTraderButton(_goldOfferButton);
}

void GemsOfferTraderTrigger::ShowSpecialOffer(const std::string& actionSource,
                                              ActionInitiator actionInitiator) {
    QueueTraderOffer(*this, this, actionSource, actionInitiator);
}

void GemsOfferTraderTrigger::ShowSpecialOffer(const std::string& actionSource,
                                              ActionInitiator actionInitiator, Callback callback) {
    // Answered without a screen, so that the queued action completes.
    if (!_config) {
        if (callback) callback();
        return;
    }
    store::StoreGemsOfferScreenParameters parameters;
    parameters.OfferSource = actionSource;
    parameters.ActionInitiator = actionInitiator;
    try {
        // The callback does not capture the trader. What a purchase changes reaches it through the
        // StoreGemsWasPurchased subscription.
        store::StoreGemsOfferScreen::Show(parameters, [callback](ui::NoValue) {
            if (callback) callback();
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The trader's gems offer screen cannot open: ") + e.what());
        if (callback) callback();
    }
}

// ---- the VIP trader ----

void VipOfferTraderTrigger::OnDisable() {
    // There are no routines or subscriptions to end here, since the VIP trader keeps no cooldown
    // or window.
    Tweening::Kill(this);
    HideButton();
    ResourceCollectorTrigger::OnDisable();
}

void VipOfferTraderTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    // Neither settings, save nor a time window is asked, unlike the other traders: each approach
    // brings up the button.
    ShowButton();
}

void VipOfferTraderTrigger::OnEndInteraction(economy::ResourceCollector&) {
    HideButton();
}

void VipOfferTraderTrigger::ShowButton() {
    if (_offerButton) return;
    _offerButton.Reset(
        ShopOfferButton::Create(ShopOfferButtonType::VIP, this, SpecialOfferTraderTrigger::kTraderSource,
                                ActionInitiator::User, _anchor ? _anchor.Get() : &GetTransform()));
}

void VipOfferTraderTrigger::HideButton() {
    HideTraderButton(_offerButton);
}

void VipOfferTraderTrigger::ShowSpecialOffer(const std::string& actionSource,
                                             ActionInitiator actionInitiator) {
    QueueTraderOffer(*this, this, actionSource, actionInitiator);
}

void VipOfferTraderTrigger::ShowSpecialOffer(const std::string& actionSource, ActionInitiator actionInitiator,
                                             Callback callback) {
    store::VipStoreParameters parameters;
    parameters.OfferSource = actionSource;
    parameters.ActionInitiator = actionInitiator;
    // There is no configuration to check first, so an exception is the one failure handled here,
    // and it too has to complete the queued action.
    try {
        store::VipStoreScreen::Show(parameters, [callback](store::VipStoreResult) {
            if (callback) callback();
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The trader's VIP store cannot open: ") + e.what());
        if (callback) callback();
    }
}

}  // namespace wf::offers

WF_COMPONENT(wf::offers::SpecialOfferTraderTrigger, "SpecialOfferTraderTrigger");
WF_COMPONENT(wf::offers::SpecialOfferButton, "SpecialOfferButton");
WF_COMPONENT(wf::offers::SpecialOfferButtonFactory, "SpecialOfferButtonFactory");
WF_COMPONENT(wf::offers::ResourceSpecialOfferButton, "ResourceSpecialOfferButton");
WF_COMPONENT(wf::offers::ResourceSpecialOfferButtonFactory, "ResourceSpecialOfferButtonFactory");
WF_COMPONENT(wf::offers::ResourceOfferTraderTrigger, "ResourceOfferTraderTrigger");
WF_COMPONENT(wf::offers::ShopOfferButton, "ShopOfferButton");
WF_COMPONENT(wf::offers::ShopOfferButtonFactory, "ShopOfferButtonFactory");
WF_COMPONENT(wf::offers::GemsOfferTraderTrigger, "GemsOfferTraderTrigger");
WF_COMPONENT(wf::offers::VipOfferTraderTrigger, "VipOfferTraderTrigger");
