#pragma once
// The scene's handle on one saved storage. It holds no amounts: it names the storage through its entity
// id and forwards every query and change to the player save, adding its own placement to changes. The
// hero's bag, building sites, deposit points, mines, factory buffers, quest containers and storehouses
// each own one. Without a save or an entity id every query reads empty and every change does nothing.
// Main thread.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "scene/ids/EntityId.h"
#include "settings/SettingsEnums.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {

using settings::ResourceType;

class ResourceStorage : public Component {
public:
    // Collector ids, fixed storage ids, placement markers and product id markers shared by the game.
    static constexpr std::string_view PlayerMask = "Player";
    static constexpr std::string_view PrincessMask = "Princess";
    static constexpr std::string_view KeeperMask = "Level_Keeper";
    static constexpr std::string_view BoatPlayerMask = "BoatPlayer";
    static constexpr std::string_view WorkerMask = "Worker";
    static constexpr std::string_view EnemyMask = "Enemy";
    static constexpr std::string_view PlayerStorageName = "PlayerStorage";
    static constexpr std::string_view UndergroundStorageName = "UndergroundStorage";
    static constexpr std::string_view BigDivingStorageName = "BigDivingStorage";
    static constexpr std::string_view BigHuntingStorageName = "BigHuntingStorage";
    static constexpr std::string_view ContainerStorageName = "ContainerStorage";
    static constexpr std::string_view UnlimitResourcePlacementMask_IAPStore = "IAPStore";
    static constexpr std::string_view UnlimitResourcePlacementMask_IAPRemoteOffer = "IAPRemoteOffer";
    static constexpr std::string_view CrystalPortal = "CrystalPortalPurchase";
    static constexpr std::string_view ArenaStorageName = "ArenaStorage";
    static constexpr std::string_view CellMask = "Cell";
    static constexpr std::string_view MonumentMask = "Monument";
    static constexpr std::string_view FishingRodPurchaseStorage = "FishingRodPurchase";
    static constexpr std::string_view SwimmingToolPurchaseStorage = "SwimmingToolPurchase";
    static constexpr std::string_view SettlementFarmerHouseNewPurchase = "SettlementFarmerHouseNewPurchase";

    // The storage id: the entity id's Id, empty without an entity id.
    const std::string& Id() const;
    scene::EntityId* EntityId() const { return _enityId.Get(); }
    // Quest containers bind a storage to a quest's id at run time.
    void SetEntityId(scene::EntityId* entityId) { _enityId.Reset(entityId); }
    const std::string& PlacementId() const { return _placementId; }
    void SetPlacementId(std::string placementId) { _placementId = std::move(placementId); }
    bool RecalculateOnEnable() const { return _recalculateOnEnable; }
    void SetRecalculateOnEnable(bool value) { _recalculateOnEnable = value; }

    int GetResource(ResourceType type) const;
    const std::map<ResourceType, int>& GetResources() const;
    std::vector<ResourceType> GetResourceTypes() const;
    // The sum that counts against the capacity.
    int GetResourcesTotal() const;
    int GetResourceLimit() const;
    // The free place for the type; 2,147,483,647 for currencies and zero-place types of the hero's bag.
    int GetAvailablePlace(ResourceType type) const;

    // Adds up to the free place (any amount with force) under forcePlacement, or PlacementId() when none
    // is given; returns the amount added.
    int AddResource(ResourceType type, int count,
                    const std::optional<std::string>& forcePlacement = std::nullopt, bool force = false);
    // Removes up to what is held under the same placement rule, then raises OnResourcesRemoved with the
    // requested count.
    void RemoveResource(ResourceType type, int count,
                        const std::optional<std::string>& forcePlacement = std::nullopt);
    // Empties the saved storage; no update event.
    void ClearStorage();
    // Sets the capacity; the save raises the storage's limit event.
    void SetResourceLimit(int value);

    // (type, requested count)
    Event<ResourceType, int> OnResourcesRemoved;

protected:
    // With _recalculateOnEnable the save recounts the storage (negative amounts raised to 0, an update
    // per type with placement "recalculate_resources").
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // The save, or null when there is none or the entity id names no storage (logged).
    storage::SaveStorageMembers* Save(std::string_view operation) const;

    Ref<scene::EntityId> _enityId;
    std::string _placementId;
    bool _recalculateOnEnable = false;

public:
    WF_SERIALIZABLE(ResourceStorage, WF_FIELD(_enityId), WF_FIELD(_placementId),
                    WF_FIELD(_recalculateOnEnable))
};

// Subscribes a handler to the resource updates of one saved storage and keeps what it needs to
// unsubscribe from the same storage later, also after the handle's entity id changed.
class StorageUpdatesSubscription {
public:
    using Handler = storage::SaveStorageMembers::ResourceUpdatedHandler;

    StorageUpdatesSubscription() = default;
    StorageUpdatesSubscription(const StorageUpdatesSubscription&) = delete;
    StorageUpdatesSubscription& operator=(const StorageUpdatesSubscription&) = delete;
    ~StorageUpdatesSubscription() { Unsubscribe(); }

    // Drops any earlier subscription, then subscribes to the storage (nothing for an empty id or without
    // a save). Returns whether it subscribed.
    bool Subscribe(const std::string& storageId, Handler handler);
    // Unsubscribes when the save that was subscribed to still exists.
    void Unsubscribe();
    bool IsSubscribed() const { return _subscribed; }
    const std::string& StorageId() const { return _storageId; }

private:
    std::weak_ptr<storage::SaveStorageMembers> _save;
    std::string _storageId;
    SubscriptionId _id{};
    bool _subscribed = false;
};

}  // namespace wf::economy
