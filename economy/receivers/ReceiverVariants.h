#pragma once
// The other kinds of paying points and what a paid site turns into:
// - EndlessResourceReceiver: bought again and again, each purchase dearer (the settlement's lighthouse);
// - MultipurposeResourceReceiver: its owner sets the price at run time (quest containers, port orders);
// - ResourceReceiver: a deposit point without a price that takes what the hero carries, within the
//   storage's free place, while the hero is inside (no stand-still rule, no collector lock);
// - UnlockableByResource: the object shown once its receiver is paid; it records the purchase, shows the
//   products this one unlocks, unlocks upgrades and a blueprint. A restart shows a bought product at enable
//   without any purchase effect (no XP, no ad);
// - CellUnlockVfx: the rise of a paid land cell;
// - ProductPrice: a scene marker naming a receiver.
// (ProductUnlockSpawnChest.h: an offer chest by chance near a product when it is paid.)
// Main thread only.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "scene/effects/CustomVfxType.h"
#include "session/markers/Message.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {

class EndlessResourceReceiver : public LimitedResourceReceiverBase {
public:
    // The settings' endless price at the save's purchase count of Id (-1 before the first purchase).
    const std::vector<settings::ResourceSet>& ResourceSets() override;
    bool IsBlueprintRequired() override;
    bool IsFull() override { return GetResourcesTotal() >= ResourcesRequired(); }
    // The save counts one more purchase of Id.
    void MarkPurchased() override;
    // Called by the owner after MarkPurchased: the next Initialize shows the next, dearer price.
    void ResetState();

private:
    std::optional<std::vector<settings::ResourceSet>> _resourceSets;

public:
    WF_SERIALIZABLE_BASES(EndlessResourceReceiver, LimitedResourceReceiverBase)
};

class MultipurposeResourceReceiver : public LimitedResourceReceiverBase {
public:
    const std::vector<settings::ResourceSet>& ResourceSets() override { return _resourceSets; }
    const std::vector<std::string>& LockedProducts() override { return _lockedProducts; }
    const std::vector<std::string>& ParentProducts() override { return _parentProducts; }
    bool IsBlueprintRequired() override { return false; }
    bool IsFull() override { return GetResourcesTotal() >= ResourcesRequired(); }
    void MarkPurchased() override {}

    // These change the list and drop the cached sum; ResetState renews the counters and the
    // initialisation as well.
    void AddResourceSet(const settings::ResourceSet& set) {
        _resourceSets.push_back(set);
        ClearCachedResourcesRequired();
    }
    void AddResourceSets(const std::vector<settings::ResourceSet>& sets);
    void ClearResourceSet() { _resourceSets.clear(); }
    // Empties the price, then drops the cached sum, storage, progress view and counters.
    void ResetState();

private:
    std::vector<settings::ResourceSet> _resourceSets;
    std::vector<std::string> _lockedProducts;
    std::vector<std::string> _parentProducts;

public:
    WF_SERIALIZABLE_BASES(MultipurposeResourceReceiver, LimitedResourceReceiverBase)
};

class ResourceReceiver : public ResourceCollectorTrigger {
public:
    // Moves up to `step` of each type from the collector into this storage, within the free place.
    bool TryReceive(ResourceCollector& collector, const std::vector<settings::ResourceType>& types, int step);

    void SetResourceStorage(ResourceStorage* storage) { _resourceStorage.Reset(storage); }
    void SetResourceTypes(std::vector<settings::ResourceType> types) { _resourceTypes = std::move(types); }
    bool IsReceiving(ResourceCollector& collector) const { return _receivingRoutines.contains(&collector); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginInteraction(ResourceCollector& collector) override;
    void OnEndInteraction(ResourceCollector& collector) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ReceivingRoutine(ResourceCollector* collector, std::shared_ptr<ObjectHandle> alive);

    Ref<ResourceStorage> _resourceStorage;
    std::vector<settings::ResourceType> _resourceTypes;
    std::map<ResourceCollector*, RoutineHandle> _receivingRoutines;

public:
    WF_SERIALIZABLE_DERIVED(ResourceReceiver, ResourceCollectorTrigger, WF_FIELD(_resourceStorage),
                            WF_FIELD(_resourceTypes))
};

class UnlockableByResource : public Component {
public:
    LimitedResourceReceiverBase* Receiver() const { return _resourceReceiver.Get(); }
    GameObject* Object() const { return _object.Get(); }
    const std::string& BlueprintToUnlock() const { return _blueprintToUnlock; }

    // Shows the object, hides the receiver and records the purchase; unlocks the upgrades, the blueprint
    // and the product's boost.
    void Purchase();
    // Shows or hides the object, the unpaid products this one unlocks, and (inversely) the placeholder.
    void SetActive(bool value);
    void Unpurchase();
    void OnResourceReceiverFull();
    void OnResourceReceiverEmpty() { SetActive(false); }

    // Designer data for objects built in code (before they enable).
    void SetReceiver(LimitedResourceReceiverBase* receiver) { _resourceReceiver.Reset(receiver); }
    void SetObject(GameObject* object) { _object.Reset(object); }
    void SetPlaceholder(GameObject* placeholder) { _placeholder.Reset(placeholder); }
    void SetUpgradesToUnlock(std::vector<settings::UpgradeType> upgrades) {
        _upgradesToUnlock = std::move(upgrades);
    }
    void SetBlueprintToUnlock(std::string id) { _blueprintToUnlock = std::move(id); }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<LimitedResourceReceiverBase> _resourceReceiver;
    Ref<GameObject> _object;
    Ref<GameObject> _placeholder;
    Vector3 _gizmoOffset{0, 2, 0};
    bool _hidePriceGizmo = false;
    std::vector<settings::UpgradeType> _upgradesToUnlock;
    std::string _blueprintToUnlock;
    Ref<Transform> _purchaseMessageAnchor;
    Ref<session::MessageHandler> _messageHandler;
    bool _initialized = false;
    EventConnection _full;
    EventConnection _empty;

public:
    WF_SERIALIZABLE(UnlockableByResource, WF_FIELD(_resourceReceiver), WF_FIELD(_object),
                    WF_FIELD(_placeholder), WF_FIELD(_gizmoOffset), WF_FIELD(_hidePriceGizmo),
                    WF_FIELD(_upgradesToUnlock), WF_FIELD(_blueprintToUnlock),
                    WF_FIELD(_purchaseMessageAnchor), WF_FIELD(_messageHandler))
};

// A paid land cell rises from 2 units below and grows from flat in 0.3 s.
class CellUnlockVfx : public Component {
public:
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kStartHeight = -2.0f;

    void OnResourceReceiverFull();
    void SetReceiver(LimitedResourceReceiver* receiver);
    const std::vector<scene::CustomVfxType>& Vfxs() const { return _vfxs; }

protected:
    void Awake() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<LimitedResourceReceiver> _resourceReceiver;
    std::vector<scene::CustomVfxType> _vfxs;
    EventConnection _full;

public:
    WF_SERIALIZABLE(CellUnlockVfx, WF_FIELD(_resourceReceiver), WF_FIELD(_vfxs))
};

// Only a scene reference; nothing in the game reads it.
class ProductPrice : public Component {
public:
    LimitedResourceReceiver* GetLimitedResourceReceiver() const { return _resourceReceiver.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<LimitedResourceReceiver> _resourceReceiver;

public:
    WF_SERIALIZABLE(ProductPrice, WF_FIELD(_resourceReceiver))
};

}  // namespace wf::economy
