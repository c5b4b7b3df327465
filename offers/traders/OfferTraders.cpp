#include "offers/traders/OfferTraders.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "scene/ids/EntityId.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/purchase/IapProductIds.h"
#include "store/screen/StoreBundles.h"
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
    if (_handlerIsComponent && !_handlerObject.Get()) {
        SetCompleted();
        return;
    }
    // The queue may run this action again only after SetCompleted; a screen that reports its closing twice
    // must not complete it twice.
    auto done = std::make_shared<bool>(false);
    _handler->ShowSpecialOffer(_actionSource, _actionInitiator, [this, done] {
        if (*done) return;
        *done = true;
        SetCompleted();
    });
}

void QueueTraderOffer(SpecialOfferTraderCallbackHandler& handler, Component* handlerObject,
                      const std::string& actionSource, ActionInitiator actionInitiator) {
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
    _isOfferWithCooldown = settings && settings->GetIAPResourceOfferCooldown(_bundleType) > 0;
    if (_isFountainOffer && (!settings || !settings->FountainOfferEnabled())) {
        GetGameObject().SetActive(false);
        return;
    }
    _isBlocked = _availableAfterDelay;
    _config = settings && _bundleType != settings::IAPStoreBundleType::None
                  ? settings->IAPStoreSettings().GetBundleSettings(_bundleType)
                  : nullptr;
}

void SpecialOfferTraderTrigger::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    if (!_receiver)
        if (auto* unlockable = GetGameObject().GetComponentInParent<economy::UnlockableByResource>(true))
            _receiver.Reset(unlockable->Receiver());
    const settings::GameSettings* settings = Settings();
    if (_isFountainOffer && (!settings || !settings->FountainOfferEnabled())) {
        GetGameObject().SetActive(false);
        return;
    }
    if (_availableAfterDelay) _unblockRoutine = StartRoutine(Unblock());
    StartShow();
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    if (!store) return;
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
    _storeAvailable = _bundlePurchased = 0;
}

void SpecialOfferTraderTrigger::OnDisable() {
    Tweening::Kill(this);
    HideButton();
    Unsubscribe();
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
    if (_isFountainOffer) return !offers->IsFountainResourceOfferAvailable(Id());
    if (_isOfferWithCooldown) return !offers->IsIAPResourceOfferAvailable(_bundleType);
    return false;
}

void SpecialOfferTraderTrigger::ShowTrader(bool isActive) {
    const settings::GameSettings* settings = Settings();
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    _isActive = isActive && settings::CorvKitApp::purchasesEnabled && settings &&
                settings->IapStoreAvailable() && IsBundleShouldBeVisible() && !IsBlockedByCooldown();
    if (GameObject* trader = _trader.Get()) trader->SetActive(_isActive);
    if (_isActive && store) store->StoreBundleBecomeAvailable(_bundleType);
}

bool SpecialOfferTraderTrigger::IsAvailable() const {
    return !_isBlocked && _isActive && _config && !IsBlockedByCooldown();
}

void SpecialOfferTraderTrigger::StartShow() {
    StopRoutine(_startShowRoutine);
    _startShowRoutine = StartRoutine(ShowRoutine());
}

Routine SpecialOfferTraderTrigger::Unblock() {
    WaitForSeconds wait{kUnblockDelay};
    co_await wait;
    _isBlocked = false;
}

Routine SpecialOfferTraderTrigger::ShowRoutine() {
    if (IsBlockedByCooldown() || _isBlocked) {
        ShowTrader(false);
        WaitWhile cooldown([this] { return IsBlockedByCooldown(); });
        co_await cooldown;
        WaitWhile blocked([this] { return _isBlocked; });
        co_await blocked;
    }
    ShowTrader(true);
    WaitUntil available([this] { return IsAvailable(); });
    co_await available;
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    if (!_config || !_config->ShowOnEnable() || !offers || !offers->CanShowOnEnable(_bundleType)) co_return;
    const float delay =
        _config->ShowOnEnableDelay() > 0 ? _config->ShowOnEnableDelay() : kDefaultShowOnEnableDelay;
    WaitForSeconds wait{delay};
    co_await wait;
    offers->WasShownOnEnable(_bundleType);
    economy::LimitedResourceReceiverBase* receiver = _receiver.Get();
    if (!receiver || receiver->JustPurchased) ShowSpecialOffer(ActionSource(), ActionInitiator::Game);
}

void SpecialOfferTraderTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    if (!IsAvailable()) return;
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
    if (auto* screen = ui::UIScreenLayout::FindScreen<store::StoreBundleScreen>())
        if (!screen->IsClosing()) screen->Close();
}

void SpecialOfferTraderTrigger::ShowButton() {
    // Waits for the trader offer buttons: SpecialOfferButton.Create(colour, this, ActionSource, User,
    // Anchor).
}

void SpecialOfferTraderTrigger::HideButton() {
    // Waits for the trader offer buttons: the shown SpecialOfferButton's tweens killed, HideAndDestroy.
}

void SpecialOfferTraderTrigger::ShowSpecialOffer(const std::string& actionSource,
                                                 ActionInitiator actionInitiator) {
    QueueTraderOffer(*this, this, actionSource, actionInitiator);
}

void SpecialOfferTraderTrigger::ShowSpecialOffer(const std::string& actionSource,
                                                 ActionInitiator actionInitiator, Callback callback) {
    if (!_config) {
        if (callback) callback();
        return;
    }
    const std::string productId =
        store::IapProductIds::IapProductIdByBundleType(static_cast<int>(_bundleType));
    services::AnalyticsHelper::TrackIAPOfferEvent(kOfferPressed, productId, ActionSource());
    OfferPressed.Invoke(productId, ActionSource());
    try {
        store::StoreBundleScreen::Show(
            store::StoreBundleScreenParameters{_config, actionSource, actionInitiator},
            [callback](store::PurchaseScreenResult) {
                if (callback) callback();
            });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The trader's bundle screen cannot open: ") + e.what());
        if (callback) callback();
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
    if (_isOfferWithCooldown) {
        HideButton();
        StartShow();
    } else {
        // A one-use bundle now hides the trader.
        ShowTrader(true);
        HideButton();
    }
}

void SpecialOfferTraderTrigger::PurchaseAndStartCooldown() {
    HideButton();
    StartShow();
}

}  // namespace wf::offers

WF_COMPONENT(wf::offers::SpecialOfferTraderTrigger, "SpecialOfferTraderTrigger");
