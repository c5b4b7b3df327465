#pragma once
// Trader characters that sell a paid offer where they stand on an island. A trader is a trigger volume
// around a character model; the hero coming near an available trader either gets the trader's world
// button or, for a trader without one, the offer's screen at once (which closes again when the hero walks
// away). Every offer goes through the play session's level-start queue as a SpecialOfferTraderOfferAction,
// so it never opens over another queued screen; the action completes when the offer's screen closes.
//
// The bundle trader sells one store bundle on StoreBundleScreen. It shows only while purchases are on,
// the store is available, its bundle is still for sale (a bought one-use bundle hides it for good) and
// neither the bundle type's purchase cooldown nor, for a fountain offer, the fountain's cooldown runs.
// The VIP trader always offers the VIP subscription on VipStoreScreen through its world button.
// The gems trader sells the gems offer on StoreGemsOfferScreen while the gems window is open; buying the
// gems offer moves the window's start GemsOfferPeriod minutes ahead, and the trader hides until then.
// Main thread only; the waits test their conditions once a frame.

#include <functional>
#include <memory>
#include <string>

#include <optional>

#include "caves/worldbuttons/WorldButtons.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tweening.h"
#include "scene/factories/Factory.h"
#include "services/analytics/PurchaseTrackingData.h"
#include "session/scheduler/GameSessionAction.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {
class LimitedResourceReceiverBase;
}
namespace wf::scene {
class EntityId;
}
namespace wf::settings {
class IAPStoreBundleSettings;
class IAPResourceOfferSettings;
class IAPStoreCoinSettings;
enum class ResourceSpecialOfferColor : std::int32_t;
enum class IAPStoreColorType : std::int32_t;
}  // namespace wf::settings

namespace wf::offers {

using services::ActionInitiator;

// What a trader's world button and its queued offer call on the trader.
class SpecialOfferTraderCallbackHandler {
public:
    using Callback = std::function<void()>;
    virtual ~SpecialOfferTraderCallbackHandler() = default;
    // Queues the offer on the play session.
    virtual void ShowSpecialOffer(const std::string& actionSource, ActionInitiator actionInitiator) = 0;
    // Opens the offer's screen and calls back once it has closed, or at once when there is nothing to show.
    virtual void ShowSpecialOffer(const std::string& actionSource, ActionInitiator actionInitiator,
                                  Callback callback) = 0;
    virtual void ShowButton() = 0;
    virtual void HideButton() = 0;
};

// A trader's offer waiting in the play session's queue; several may wait at once. A trader destroyed
// before the queue reaches its action completes the action at once.
class SpecialOfferTraderOfferAction : public session::GameSessionAction {
public:
    SpecialOfferTraderOfferAction(SpecialOfferTraderCallbackHandler& handler, Component* handlerObject,
                                  std::string actionSource, ActionInitiator actionInitiator);

    session::GameSessionActionType Type() const override {
        return session::GameSessionActionType::SpecialOfferTraderOffer;
    }
    bool AllowMultipleAction() const override { return true; }
    void Execute() override;

    const std::string& ActionSource() const { return _actionSource; }
    ActionInitiator Initiator() const { return _actionInitiator; }

private:
    SpecialOfferTraderCallbackHandler* _handler;
    Ref<Component> _handlerObject;
    bool _handlerIsComponent;
    std::string _actionSource;
    ActionInitiator _actionInitiator;
    // A screen may outlive the queue that ran this action: its late closing must not reach a gone action.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Queues a trader's offer on the running play session; without a session the offer is not shown (logged).
void QueueTraderOffer(SpecialOfferTraderCallbackHandler& handler, Component* handlerObject,
                      const std::string& actionSource, ActionInitiator actionInitiator);

// What every trader's world button shares: a tap queues the trader's offer with the source and initiator
// it was made with.
class TraderOfferButton : public caves::HandledWorldButton<SpecialOfferTraderCallbackHandler> {
protected:
    // Takes a button from the factory's pool (null, logged, without a factory); Setup then shows it.
    template <class TFactory>
    static typename TFactory::Product* Take(const char* name) {
        TFactory* factory = TFactory::Instance();
        if (!factory) {
            LogNoFactory(name);
            return nullptr;
        }
        return factory->Create(nullptr);
    }
    void Setup(SpecialOfferTraderCallbackHandler* handler, const std::string& actionSource,
               ActionInitiator actionInitiator, Transform* anchor);
    void OnTap() override;

private:
    static void LogNoFactory(const char* name);

    std::string _actionSource;
    ActionInitiator _actionInitiator = ActionInitiator::User;
};

// Hides a trader's button and returns it to its pool; nothing when none is shown.
template <class TButton>
void HideTraderButton(Ref<TButton>& shown) {
    TButton* button = shown.Get();
    if (!button) return;
    shown.Reset(nullptr);
    Tweening::Kill(button);
    button->HideAndDestroy();
}

// Scales a trader's model in or out in 0.2 s; a hidden trader's collider and obstacle are off, so the hero
// can neither trigger nor bump into it.
inline constexpr float kTraderShowTime = 0.2f;
void ShowTraderView(Transform* view, Collider* collider, GameObject* obstacle, bool active);

// The world button over a bundle trader, in its bundle's colour: a tap queues the trader's offer.
class SpecialOfferButton : public TraderOfferButton {
public:
    // A button from the level's factory over the anchor, shown; null (logged) without a factory.
    static SpecialOfferButton* Create(settings::IAPStoreColorType color,
                                      SpecialOfferTraderCallbackHandler* handler,
                                      const std::string& actionSource, ActionInitiator actionInitiator,
                                      Transform* anchor);

    settings::IAPStoreColorType Color() const { return _color; }

private:
    settings::IAPStoreColorType _color{};

public:
    WF_SERIALIZABLE_BASES(SpecialOfferButton, caves::WorldButton)
};

class SpecialOfferButtonFactory : public scene::Factory<SpecialOfferButtonFactory, SpecialOfferButton> {
public:
    using FactoryType = scene::Factory<SpecialOfferButtonFactory, SpecialOfferButton>;
    WF_SERIALIZABLE_BASES(SpecialOfferButtonFactory, FactoryType)
};

class SpecialOfferTraderTrigger : public economy::ResourceCollectorTrigger,
                                  public SpecialOfferTraderCallbackHandler {
public:
    static constexpr const char* kTraderSource = "offer_traider";
    static constexpr const char* kFountainSource = "fountain";
    static constexpr const char* kOfferPressed = "iap_offer_pressed";
    static constexpr float kUnblockDelay = 0.1f;
    static constexpr float kDefaultShowOnEnableDelay = 2.0f;

    // The fountain's id; empty without an entity id.
    std::string Id() const;
    const char* ActionSource() const { return _isFountainOffer ? kFountainSource : kTraderSource; }
    settings::IAPStoreBundleType BundleType() const { return _bundleType; }
    Transform* Anchor() { return _anchor ? _anchor.Get() : &GetTransform(); }
    GameObject* Trader() const { return _trader.Get(); }
    SpecialOfferButton* OfferButton() const { return _specialOfferButton.Get(); }
    // Designer data for traders built in code, set before the trader first wakes.
    void SetBundleType(settings::IAPStoreBundleType type) { _bundleType = type; }
    void SetTrader(GameObject* trader) { _trader.Reset(trader); }
    void SetShowButton(bool value) { _showButton = value; }
    bool IsActive() const { return _isActive; }

    bool IsAvailable() const;
    bool IsBlocked() const { return _isBlocked; }
    bool IsBlockedByCooldown() const;
    bool IsBundleShouldBeVisible() const;
    void ShowTrader() { ShowTrader(true); }
    void ShowTrader(bool isActive);
    void StartShow();
    // Closes an open bundle screen.
    void HideSpecialOffer();
    void OnStoreBundleWasPurchase(settings::IAPStoreBundleType type);
    // Hides the button and shows the trader again only once its cooldown allows it.
    void PurchaseAndStartCooldown();

    void ShowSpecialOffer(const std::string& actionSource, ActionInitiator actionInitiator) override;
    void ShowSpecialOffer(const std::string& actionSource, ActionInitiator actionInitiator,
                          Callback callback) override;
    void ShowButton() override;
    void HideButton() override;

    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

    // Raised with every offer the trader opens: the product id and the action source reported.
    Event<const std::string&, const std::string&> OfferPressed;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ShowRoutine();
    Routine Unblock();
    void Unsubscribe();

    settings::IAPStoreBundleType _bundleType = settings::IAPStoreBundleType::None;
    Ref<GameObject> _trader;
    Ref<Transform> _anchor;
    bool _availableAfterDelay = true;
    bool _showButton = true;
    bool _isFountainOffer = false;
    Ref<scene::EntityId> _entityId;
    Ref<economy::LimitedResourceReceiverBase> _receiver;

    const settings::IAPStoreBundleSettings* _config = nullptr;
    bool _isOfferWithCooldown = false;
    bool _isBlocked = false;
    bool _isActive = false;
    RoutineHandle _startShowRoutine;
    RoutineHandle _unblockRoutine;
    Ref<SpecialOfferButton> _specialOfferButton;
    SubscriptionId _storeAvailable = 0;
    SubscriptionId _bundlePurchased = 0;

public:
    WF_SERIALIZABLE_DERIVED(SpecialOfferTraderTrigger, economy::ResourceCollectorTrigger,
                            WF_FIELD(_bundleType), WF_FIELD(_trader), WF_FIELD(_anchor),
                            WF_FIELD(_availableAfterDelay), WF_FIELD(_showButton), WF_FIELD(_isFountainOffer),
                            WF_FIELD(_entityId), WF_FIELD(_receiver))
};

// ---- the resource offer trader ----

// The world button over a resource offer trader: a tap queues the trader's offer with the player as its
// initiator.
class ResourceSpecialOfferButton : public TraderOfferButton {
public:
    // A button from the level's factory over the anchor, shown; null (logged) without a factory.
    static ResourceSpecialOfferButton* Create(settings::ResourceSpecialOfferColor color,
                                              SpecialOfferTraderCallbackHandler* handler,
                                              const std::string& productId, const std::string& actionSource,
                                              ActionInitiator actionInitiator, Transform* anchor);

    const std::string& ProductId() const { return _productId; }
    settings::ResourceSpecialOfferColor Color() const { return _color; }

private:
    settings::ResourceSpecialOfferColor _color{};
    std::string _productId;

public:
    WF_SERIALIZABLE_BASES(ResourceSpecialOfferButton, caves::WorldButton)
};

class ResourceSpecialOfferButtonFactory
    : public scene::Factory<ResourceSpecialOfferButtonFactory, ResourceSpecialOfferButton> {
public:
    using FactoryType = scene::Factory<ResourceSpecialOfferButtonFactory, ResourceSpecialOfferButton>;
    WF_SERIALIZABLE_BASES(ResourceSpecialOfferButtonFactory, FactoryType)
};

// Sells one resource offer on ResourceOfferScreen. The trader stands while its offer is off cooldown; a
// purchase of an offer with a cooldown stores the purchase time, the trader hides when the screen closes
// and comes back once the cooldown has passed (also across restarts), and the stored time is then removed.
class ResourceOfferTraderTrigger : public economy::ResourceCollectorTrigger,
                                   public SpecialOfferTraderCallbackHandler {
public:
    static constexpr float kDefaultShowOnEnableDelay = 2.0f;

    const char* ActionSource() const {
        return _isFountainOffer ? SpecialOfferTraderTrigger::kFountainSource
                                : SpecialOfferTraderTrigger::kTraderSource;
    }
    const std::string& ProductId() const { return _iapProductId; }
    bool IsActive() const { return _isActive; }
    const std::optional<DateTime>& AvailabilityTime() const { return _availabilityTime; }
    ResourceSpecialOfferButton* OfferButton() const { return _offerButton.Get(); }
    // Designer data for traders built in code, set before the trader first wakes.
    void SetProductId(std::string productId) { _iapProductId = std::move(productId); }
    void SetViewBase(Transform* view) { _viewBase.Reset(view); }

    bool IsAllowedWithConfig() const;
    bool IsFountainAndDenied() const;
    bool IsAllowedWithTimer();
    // Shows or hides the trader by its cooldown; false while it is not offering.
    bool UpdateState();
    void SetTraderVisibility(bool isActive);

    void ShowSpecialOffer(const std::string& actionSource, ActionInitiator actionInitiator) override;
    void ShowSpecialOffer(const std::string& actionSource, ActionInitiator actionInitiator,
                          Callback callback) override;
    void ShowButton() override;
    void HideButton() override;

    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

    // Raised with the product id and the action source of every offer the trader opens.
    Event<const std::string&, const std::string&> OfferPressed;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine OnEnableRoutine();
    Routine TimerRoutine();
    void MarkShown() const;

    std::string _iapProductId;
    bool _isFountainOffer = false;
    Ref<Transform> _anchor;
    Ref<Collider> _collider;
    Ref<Transform> _viewBase;
    Ref<GameObject> _navMeshObstacle;
    Ref<economy::LimitedResourceReceiverBase> _receiver;

    const settings::IAPResourceOfferSettings* _config = nullptr;
    std::optional<DateTime> _availabilityTime;
    bool _isActive = false;
    Ref<ResourceSpecialOfferButton> _offerButton;
    RoutineHandle _onEnableRoutine;
    RoutineHandle _timerRoutine;

public:
    WF_SERIALIZABLE_DERIVED(ResourceOfferTraderTrigger, economy::ResourceCollectorTrigger,
                            WF_FIELD(_iapProductId), WF_FIELD(_isFountainOffer), WF_FIELD(_anchor),
                            WF_FIELD(_collider), WF_FIELD(_viewBase), WF_FIELD(_navMeshObstacle),
                            WF_FIELD(_receiver))
};

// ---- the gems offer trader ----

// What a shop offer button sells.
enum class ShopOfferButtonType : std::int32_t { Gems = 0, VIP = 1 };

// The world button over a gems (or VIP) trader: a tap queues the trader's offer.
class ShopOfferButton : public TraderOfferButton {
public:
    // A button from the level's factory over the anchor, shown; null (logged) without a factory.
    static ShopOfferButton* Create(ShopOfferButtonType type, SpecialOfferTraderCallbackHandler* handler,
                                   const std::string& actionSource, ActionInitiator actionInitiator,
                                   Transform* anchor);
    ShopOfferButtonType Type() const { return _type; }

private:
    ShopOfferButtonType _type = ShopOfferButtonType::Gems;

public:
    WF_SERIALIZABLE_BASES(ShopOfferButton, caves::WorldButton)
};

class ShopOfferButtonFactory : public scene::Factory<ShopOfferButtonFactory, ShopOfferButton> {
public:
    using FactoryType = scene::Factory<ShopOfferButtonFactory, ShopOfferButton>;
    WF_SERIALIZABLE_BASES(ShopOfferButtonFactory, FactoryType)
};

// Sells the gems offer while the gems window is open; a purchase of the gems offer hides the trader
// until the window's next start.
class GemsOfferTraderTrigger : public economy::ResourceCollectorTrigger,
                               public SpecialOfferTraderCallbackHandler {
public:
    bool IsActive() const { return _isActive; }
    bool IsBlocked() const { return _isBlocked; }
    ShopOfferButton* OfferButton() const { return _goldOfferButton.Get(); }
    // Designer data for traders built in code, set before the trader first wakes.
    void SetViewBase(Transform* view) { _viewBase.Reset(view); }
    void SetAvailableAfterDelay(bool value) { _availableAfterDelay = value; }

    bool IsAvailable() const;
    void ShowTrader() { ShowTrader(true); }
    void HideTrader() { ShowTrader(false); }
    void ShowTrader(bool isActive);
    // Whole seconds until the save's gems window starts, 0 when it has.
    float TimeToShow() const;
    void StartTimerToShowTrader();
    void OnStoreGemsWasPurchased(const std::string& id);

    void ShowSpecialOffer(const std::string& actionSource, ActionInitiator actionInitiator) override;
    void ShowSpecialOffer(const std::string& actionSource, ActionInitiator actionInitiator,
                          Callback callback) override;
    void ShowButton() override;
    void HideButton() override;
    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Unblock();
    Routine ShowWhenTheWindowOpens();

    Ref<Transform> _anchor;
    Ref<Transform> _viewBase;
    Ref<Collider> _collider;
    Ref<GameObject> _navMeshObstacle;
    bool _availableAfterDelay = true;
    const settings::IAPStoreCoinSettings* _config = nullptr;
    bool _isBlocked = false;
    bool _isActive = false;
    Ref<ShopOfferButton> _goldOfferButton;
    RoutineHandle _unblockRoutine;
    RoutineHandle _showRoutine;
    SubscriptionId _gemsPurchased = 0;

public:
    WF_SERIALIZABLE_DERIVED(GemsOfferTraderTrigger, economy::ResourceCollectorTrigger, WF_FIELD(_anchor),
                            WF_FIELD(_viewBase), WF_FIELD(_collider), WF_FIELD(_navMeshObstacle),
                            WF_FIELD(_availableAfterDelay))
};

// Offers the VIP subscription on VipStoreScreen through its world button, always while enabled.
class VipOfferTraderTrigger : public economy::ResourceCollectorTrigger,
                              public SpecialOfferTraderCallbackHandler {
public:
    ShopOfferButton* OfferButton() const { return _offerButton.Get(); }

    void ShowSpecialOffer(const std::string& actionSource, ActionInitiator actionInitiator) override;
    void ShowSpecialOffer(const std::string& actionSource, ActionInitiator actionInitiator,
                          Callback callback) override;
    void ShowButton() override;
    void HideButton() override;
    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

protected:
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Transform> _anchor;
    Ref<Transform> _viewBase;
    Ref<Collider> _collider;
    Ref<GameObject> _navMeshObstacle;
    Ref<ShopOfferButton> _offerButton;

public:
    WF_SERIALIZABLE_DERIVED(VipOfferTraderTrigger, economy::ResourceCollectorTrigger, WF_FIELD(_anchor),
                            WF_FIELD(_viewBase), WF_FIELD(_collider), WF_FIELD(_navMeshObstacle))
};

}  // namespace wf::offers
