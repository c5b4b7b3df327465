#pragma once
// Free top-ups of one resource placed in the world, taken for a rewarded video or a ticket.
//
// A resource offer (ResourceOfferHandler) stands at a resource source. While the hero stands in its
// volume and the offer is available, a button over it offers the next amount of its type; taking it
// spills that amount as pick-ups, restarts the type's cooldown and raises the type's offer level, so the
// next offer of that type is larger. The type's blocker counter (units gained into the storages linked to
// a handler) must first reach the config's threshold. Level, cooldown and blocker belong to the resource
// type and live in the save.
//
// A resource pack (ResourcePackOfferHandler) is a crate of one resource with its amount written over it.
// Walking in while it stands offers it; taking it bounces the crate, spills the amount and sends the
// crate away until its cooldown, kept per crate id in the save, has run out. The amount's level belongs
// to the resource type, so two crates of one resource share it. Designers switch the packs off as a
// whole, per crate id or per resource type.
//
// Both buttons are pooled world buttons over the HUD. Main thread only.

#include <string>
#include <vector>

#include "caves/worldbuttons/WorldButtons.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/Factory.h"
#include "scene/ids/EntityId.h"
#include "settings/SettingsEnums.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::economy {
class ResourceStorage;
}

namespace wf::settings {
class GameSettings;
class ResourceOfferConfig;
}  // namespace wf::settings

namespace wf::offers {

using settings::ResourceType;

// Grants a taken resource offer of the given amount.
class OfferCallbackHandler {
public:
    virtual ~OfferCallbackHandler() = default;
    virtual void GiveOffer(int offerAmount) = 0;
};

class ResourceOfferButton;

class ResourceOfferHandler : public economy::ResourceCollectorTrigger, public OfferCallbackHandler {
public:
    static constexpr const char* kPlacement = "resource_offer";
    static constexpr float kSpillPeriod = 0.03f;

    // Whether an offer of the config may show: its blocker count reached the threshold and at least the
    // config's seconds passed since the type's last offer. False without a config.
    static bool IsOfferAvailable(const settings::ResourceOfferConfig* config, int blocker, DateTime lastOffer,
                                 DateTime now);
    // At most this many pick-ups carry a granted amount.
    static int SpillMaxCount(int amount) { return static_cast<int>(amount / 1.5); }

    // The offered type; an unset one is looked up once from the unlockable building above the handler.
    ResourceType GetResourceType();
    void SetResourceType(ResourceType type) { _resourceType = type; }
    Transform* Anchor() { return _anchor ? _anchor.Get() : &GetTransform(); }
    Transform* SpawnPoint() { return _spawnPoint ? _spawnPoint.Get() : &GetTransform(); }
    void SetAnchor(Transform* anchor) { _anchor.Reset(anchor); }
    void SetLinkedStorage(economy::ResourceStorage* storage) { _linkededRourceStorage.Reset(storage); }
    void SetUpgradeType(settings::UpgradeType type) { _upgradeType = type; }
    const settings::ResourceOfferConfig* Config() const { return _config; }
    ResourceOfferButton* Button() const { return _resourceOfferButton.Get(); }

    bool IsAvailable();
    virtual void ShowButton();
    void HideButton();
    void UpdateButtonState(ResourceType type);
    void StartInterractionRoutine();
    void StopInteructionRoutine();
    void GiveOffer(int offerAmount) override;
    void OnResourceUpdated(ResourceType type, int count, int previousValue, const std::string& placement);

    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine InteractionRoutine();
    // The ids of the linked storages, the single one first; blank ones left out.
    std::vector<std::string> LinkedStorageIds() const;

    Ref<Transform> _spawnPoint;
    Ref<Transform> _anchor;
    Ref<economy::ResourceStorage> _linkededRourceStorage;
    std::vector<Ref<economy::ResourceStorage>> _linkedResourceStorages;
    settings::UpgradeType _upgradeType = settings::UpgradeType::None;
    ResourceType _resourceType = ResourceType::None;

    const settings::ResourceOfferConfig* _config = nullptr;
    Ref<ResourceOfferButton> _resourceOfferButton;
    RoutineHandle _interactionRoutine;
    std::vector<std::pair<std::string, SubscriptionId>> _storageSubscriptions;
    SubscriptionId _timeChanged = 0;

public:
    WF_SERIALIZABLE_DERIVED(ResourceOfferHandler, economy::ResourceCollectorTrigger, WF_FIELD(_spawnPoint),
                            WF_FIELD(_anchor), WF_FIELD(_linkededRourceStorage),
                            WF_FIELD(_linkedResourceStorages), WF_FIELD(_upgradeType),
                            WF_FIELD(_resourceType))
};

// The shared look of both offer buttons: the resource's icon, "+amount" and the ticket-or-video button.
class ResourceOfferButtonBase : public caves::WorldButton {
public:
    session::travel::TicketRewardedVideoButtonModule* GetButton() const {
        return _ticketRewardedVideoButtonModule.Get();
    }
    ResourceType GetResourceType() const { return _resourceType; }
    int OfferAmount() const { return _offerAmount; }
    // The amount's text as the player reads it.
    std::string AmountText() const;
    virtual void OnTicketAdUseCompleted(bool isTicket, bool isWatched) = 0;

protected:
    void AwakeWith(const char* adsPlacement, const char* ticketPlacement);
    void OnDestroy() override;
    void OnTap() override {}
    void SetUp(ResourceType type, Transform* anchor);
    void SetAmount(int amount);

    ResourceType _resourceType = ResourceType::None;
    int _offerAmount = 0;

private:
    Ref<Image> _icon;
    Ref<Text> _text;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    SubscriptionId _ticketAdUse = 0;

public:
    WF_SERIALIZABLE_DERIVED(ResourceOfferButtonBase, caves::WorldButton, WF_FIELD(_icon), WF_FIELD(_text),
                            WF_FIELD(_ticketRewardedVideoButtonModule))
};

class ResourceOfferButton : public ResourceOfferButtonBase {
public:
    static constexpr const char* kAdsPlacement = "ad_rewarded_resource_offer";
    static constexpr const char* kTicketPlacement = "ResourceOffer";
    // Offered when the settings have no config for the type.
    static constexpr int kDefaultAmount = 30;

    // A button from the level's factory, set up and shown; null (logged) without a factory.
    static ResourceOfferButton* Create(OfferCallbackHandler* handler, ResourceType type, Transform* anchor,
                                       settings::UpgradeType upgradeType);
    void Initialize(OfferCallbackHandler* handler, ResourceType type, Transform* anchor,
                    settings::UpgradeType upgradeType);
    void OnLevelChanged(int level);
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched) override;
    void Destroy() override;

protected:
    void Awake() override { AwakeWith(kAdsPlacement, kTicketPlacement); }
    void OnDestroy() override;

private:
    void UnsubscribeLevel();

    OfferCallbackHandler* _handler = nullptr;
    Ref<Component> _handlerObject;
    bool _handlerIsComponent = false;
    SubscriptionId _levelChanged = 0;
    ResourceType _levelType = ResourceType::None;
    bool _taken = false;

public:
    WF_SERIALIZABLE_BASES(ResourceOfferButton, ResourceOfferButtonBase)
};

class ResourceOfferButtonFactory : public scene::Factory<ResourceOfferButtonFactory, ResourceOfferButton> {
public:
    using FactoryType = scene::Factory<ResourceOfferButtonFactory, ResourceOfferButton>;
    WF_SERIALIZABLE_BASES(ResourceOfferButtonFactory, FactoryType)
};

// ---- the resource pack crate ----

class IResourcePackOfferCallbackHandler {
public:
    virtual ~IResourcePackOfferCallbackHandler() = default;
    virtual std::string PackOfferID() = 0;
    // Grants the crate's current amount.
    virtual void GiveOffer() = 0;
};

class ResourcePackOfferButton;

class ResourcePackOfferHandler : public economy::ResourceCollectorTrigger,
                                 public IResourcePackOfferCallbackHandler {
public:
    static constexpr const char* kPlacement = "resource_pack_offer";
    static constexpr float kUnblockDelay = 0.1f;
    static constexpr float kCarriageTime = 0.2f;
    static constexpr float kAmountFadeTime = 0.15f;

    // Seconds left before a crate last taken at lastOffer stands again: 0 once the cooldown has passed,
    // and for a last time in the future (a clock set back).
    static float TimeToShow(DateTime lastOffer, DateTime now, int cooldown);
    // The designers switched packs off, this crate's id off or its resource type off.
    static bool BlockedRemotely(const settings::GameSettings* settings, const std::string& id,
                                ResourceType type);
    // Seconds between the spilled pick-ups of an amount, and their most.
    static float SpillPeriod(int amount);
    static int SpillMaxCount(int amount);

    std::string PackOfferID() override;
    bool OfferBlockedRemotely();
    bool IsAvailable();
    float TimeToShow();
    Transform* Anchor() { return _anchor ? _anchor.Get() : &GetTransform(); }
    Transform* SpawnPoint() { return _spawnPoint ? _spawnPoint.Get() : &GetTransform(); }
    ResourceType GetResourceType() const { return _resourceType; }
    int OfferAmount() const { return _offerAmount; }
    ResourcePackOfferButton* Button() const { return _resourcePackOfferButton.Get(); }
    Transform* ViewBase() const { return _viewBase.Get(); }
    // The crate stands: its collider is on.
    bool IsStanding() const;

    void UpdateButtonState(const std::string& packOfferId);
    void ShowButton();
    void HideButton();
    void ShowOfferAmount();
    void HideOfferAmount();
    void ShowCarriage();
    void HideCarriage();
    void StartTimerToShowCarriage();
    void OnLevelChanged(int level);
    void GiveOffer() override;

    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

    // Designer data for a crate built in code, set before it awakes.
    void SetUp(ResourceType type, scene::EntityId* id, Transform* viewBase, Collider* collider) {
        _resourceType = type;
        _enityId.Reset(id);
        _viewBase.Reset(viewBase);
        _boxCollider.Reset(collider);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Unblock();
    void Bounce();

    ResourceType _resourceType = ResourceType::None;
    int _offerAmount = 10;
    Ref<Transform> _spawnPoint;
    Ref<Transform> _anchor;
    Ref<Transform> _viewBase;
    bool _availableAfterDelay = true;
    Ref<scene::EntityId> _enityId;
    Ref<ui::UIIntTextValue> _offerAmountText;
    Ref<Collider> _boxCollider;
    Ref<NavMeshObstacle> _navMeshObstacle;
    int _viewAnimationTimes = 10;
    float _viewAnimationMaxScale = 1.05f;
    float _viewAnimationMinScale = 0.94f;
    float _viewAnimationTimeDuration = 0.08f;

    Ref<ResourcePackOfferButton> _resourcePackOfferButton;
    bool _isBlocked = false;
    RoutineHandle _unblockRoutine;
    SubscriptionId _timeChanged = 0;
    SubscriptionId _levelChanged = 0;

public:
    WF_SERIALIZABLE_DERIVED(ResourcePackOfferHandler, economy::ResourceCollectorTrigger,
                            WF_FIELD(_resourceType), WF_FIELD(_offerAmount), WF_FIELD(_spawnPoint),
                            WF_FIELD(_anchor), WF_FIELD(_viewBase), WF_FIELD(_availableAfterDelay),
                            WF_FIELD(_enityId), WF_FIELD(_offerAmountText), WF_FIELD(_boxCollider),
                            WF_FIELD(_navMeshObstacle), WF_FIELD(_viewAnimationTimes),
                            WF_FIELD(_viewAnimationMaxScale), WF_FIELD(_viewAnimationMinScale),
                            WF_FIELD(_viewAnimationTimeDuration))
};

class ResourcePackOfferButton : public ResourceOfferButtonBase {
public:
    static constexpr const char* kAdsPlacement = "ad_rewarded_resource_pack_offer";
    static constexpr const char* kTicketPlacement = "ResourcePackOffer";

    // A button from the level's factory, set up and shown; null (logged) without a factory.
    static ResourcePackOfferButton* Create(IResourcePackOfferCallbackHandler* handler, ResourceType type,
                                           int offerAmount, Transform* anchor);
    void Initialize(IResourcePackOfferCallbackHandler* handler, ResourceType type, int offerAmount,
                    Transform* anchor);
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched) override;

protected:
    void Awake() override { AwakeWith(kAdsPlacement, kTicketPlacement); }

private:
    IResourcePackOfferCallbackHandler* _handler = nullptr;
    Ref<Component> _handlerObject;
    bool _handlerIsComponent = false;
    bool _taken = false;

public:
    WF_SERIALIZABLE_BASES(ResourcePackOfferButton, ResourceOfferButtonBase)
};

class ResourcePackOfferButtonFactory
    : public scene::Factory<ResourcePackOfferButtonFactory, ResourcePackOfferButton> {
public:
    using FactoryType = scene::Factory<ResourcePackOfferButtonFactory, ResourcePackOfferButton>;
    WF_SERIALIZABLE_BASES(ResourcePackOfferButtonFactory, FactoryType)
};

}  // namespace wf::offers
