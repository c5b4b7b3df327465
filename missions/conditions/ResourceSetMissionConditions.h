#pragma once
// The collection conditions beside the single-type one: the diamond, shell and static-emitter variants of
// it, the resource sets (a template list, the orbs, the runes, fish, dug resources and fossils), growing
// trees, dug holes, planted trees, sales, and the resources brought to a quest giver.
//
// A set sums the bag ("PlayerStorage") amounts of its types, saturating, and counts each rise of that
// total over its reference; a fall lowers the reference, so resources that left the bag and are gathered
// again count again. Moves between the hero's own containers change neither the count nor the reference.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "missions/conditions/ConditionConnections.h"
#include "missions/conditions/ConnectedMissionCondition.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {
class FarmGrowEmitter;
class ResourceHole;
class ResourceSpawnPoint;
class BaseResourceEmitter;
}  // namespace wf::economy

namespace wf::missions {

class IQuestGiver;

// The single-type kind that also credits the save's collect-diamond counter of its tutorial.
class CollectDiamondResourceMissionCondition : public CollectResourceMissionCondition {
protected:
    void OnInitialize() override;

public:
    WF_SERIALIZABLE_DERIVED(CollectDiamondResourceMissionCondition, CollectResourceMissionCondition)
};

// The single-type kind pointing at the island's nearest lying shell.
class CollectShellResourceMissionCondition : public CollectResourceMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

private:
    Ref<economy::ResourceSpawnPoint> _previousShell;

public:
    WF_SERIALIZABLE_DERIVED(CollectShellResourceMissionCondition, CollectResourceMissionCondition)
};

// The single-type kind pointing at the nearest static emitter of the type whose resource is ready.
class CollectStaticEmmitedResourceMissionCondition : public CollectResourceMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnDeInitialize() override;

private:
    Ref<Transform> _previousEmmitedResource;
    // The pick's EmmitedResourceCollected: once its resource is taken the arrow goes.
    EventConnection _emmitedResourceCollected;

public:
    WF_SERIALIZABLE_DERIVED(CollectStaticEmmitedResourceMissionCondition, CollectResourceMissionCondition)
};

class BaseCollectResourceSetMissionCondition : public ConnectedMissionCondition {
public:
    virtual std::vector<settings::ResourceType> ResourceTypes() const = 0;
    // The saturated sum of the bag's amounts of the types.
    int Total() const;

protected:
    void OnInitialize() override;

private:
    int _total = 0;

public:
    WF_SERIALIZABLE_DERIVED(BaseCollectResourceSetMissionCondition, ConnectedMissionCondition)
};

class CollectResourceSetMissionCondition : public BaseCollectResourceSetMissionCondition {
public:
    std::vector<settings::ResourceType> ResourceTypes() const override { return _resourceTypes; }
    void SetResourceTypes(std::vector<settings::ResourceType> types) { _resourceTypes = std::move(types); }

protected:
    std::vector<settings::ResourceType> _resourceTypes;

public:
    WF_SERIALIZABLE_DERIVED(CollectResourceSetMissionCondition, BaseCollectResourceSetMissionCondition,
                            WF_FIELD(_resourceTypes))
};

// The four orb kinds.
class CollectOrbsMissionCondition : public BaseCollectResourceSetMissionCondition {
public:
    std::vector<settings::ResourceType> ResourceTypes() const override;
    Transform* GetCameraFocus(Transform* defaultTarget) override;
    WF_SERIALIZABLE_DERIVED(CollectOrbsMissionCondition, BaseCollectResourceSetMissionCondition)
};

// The eight equipment runes (the katana and hammer runes are not among them).
class CollectRunesMissionCondition : public BaseCollectResourceSetMissionCondition {
public:
    std::vector<settings::ResourceType> ResourceTypes() const override;
    Transform* GetCameraFocus(Transform* defaultTarget) override;
    WF_SERIALIZABLE_DERIVED(CollectRunesMissionCondition, BaseCollectResourceSetMissionCondition)
};

// The template's fish types.
class CollectFishMissionCondition : public CollectResourceSetMissionCondition {
public:
    // The island's boat spawn point while its boat is not taken; the default target on an island without
    // a boat.
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    // Also watches the boat: boarding it hides the hint arrow, once.
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    EventConnection _boarding;

public:
    WF_SERIALIZABLE_DERIVED(CollectFishMissionCondition, CollectResourceSetMissionCondition)
};

// Picks the island's hole to dig and reports the first hit of it.
class DigHoleMissionLogic {
public:
    DigHoleMissionLogic() = default;
    DigHoleMissionLogic(const DigHoleMissionLogic&) = delete;
    DigHoleMissionLogic& operator=(const DigHoleMissionLogic&) = delete;
    ~DigHoleMissionLogic() { Deinitialize(); }

    // The nearest hole to the hero that can be dug (its zone and object active, its emitter with health
    // left), watched from now on; null without one or without an island missions set.
    Transform* GetTargetHole(Transform& origin);
    void Deinitialize();

    Event<> TargetHoleDug;

private:
    Ref<economy::ResourceHole> _nearestHole;
    Ref<economy::BaseResourceEmitter> _watchedEmitter;
    SubscriptionId _subscription = 0;
};

// A set whose resources are dug: the camera points at a hole to dig.
class DigResourceSetMissionCondition : public CollectResourceSetMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    DigHoleMissionLogic _logic;
    ConditionConnections _logicConnections;

public:
    WF_SERIALIZABLE_DERIVED(DigResourceSetMissionCondition, CollectResourceSetMissionCondition)
};

// Dug fossils: also complete once the link's museum exhibit is bought or its blueprint is.
class DigFossilSetMissionCondition : public DigResourceSetMissionCondition {
protected:
    void OnInitialize() override;

public:
    WF_SERIALIZABLE_DERIVED(DigFossilSetMissionCondition, DigResourceSetMissionCondition)
};

// The rises of one type in the bag, counted as a set of that type.
class CollectGrowingTreeEmitterCondition : public ConnectedMissionCondition {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    void SetResourceType(settings::ResourceType value) { _resourceType = value; }
    static std::string GetLocalizationKey(settings::ResourceType type);
    // The nearest farm plot whose grown tree of the type still has wood (else the default target's plot,
    // else the default target); the arrow moves on once that tree is felled.
    Transform* GetCameraFocus(Transform* defaultTarget) override;
    economy::FarmGrowEmitter* SelectedEmitter() const { return _selectedEmitter.Get(); }

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    int Total() const;
    bool IsHarvestable(const economy::FarmGrowEmitter& plot) const;
    void SelectEmitter(economy::FarmGrowEmitter* plot);
    void OnSelectedEmitterCollected();

    settings::ResourceType _resourceType = settings::ResourceType::Money;
    int _total = 0;
    Ref<economy::FarmGrowEmitter> _selectedEmitter;
    EventConnection _selectedCollected;

public:
    WF_SERIALIZABLE_DERIVED(CollectGrowingTreeEmitterCondition, ConnectedMissionCondition,
                            WF_FIELD(_resourceType))
};

// The save's count of dug holes.
class DigHoleMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    void Evaluate();

    DigHoleMissionLogic _logic;
    int _total = 0;

public:
    WF_SERIALIZABLE_DERIVED(DigHoleMissionCondition, ConnectedMissionCondition)
};

// Planted trees of one type that grew ready.
class GrowTreeEmitterMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

    settings::ResourceType TrackedEmitterResourceType = settings::ResourceType::Money;

protected:
    void OnPreInitialize() override {}
    void OnInitialize() override;

private:
    void OnPlantedReady(settings::ResourceType type);

public:
    WF_SERIALIZABLE_DERIVED(GrowTreeEmitterMissionCondition, ConnectedMissionCondition,
                            WF_FIELD(TrackedEmitterResourceType))
};

// The count of one type sold at the link's converter.
class SellResourceMissionCondition : public ConnectedMissionCondition {
protected:
    void OnInitialize() override;

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;

public:
    WF_SERIALIZABLE_DERIVED(SellResourceMissionCondition, ConnectedMissionCondition, WF_FIELD(_resourceType))
};

// Falls of the bag total of the types (with the ignore flag), else the bag total; the reference total is
// kept in the save so that it survives a restart.
class SellResourceSetMissionCondition : public ConnectedMissionCondition {
public:
    const std::vector<settings::ResourceType>& ResourceTypes() const { return _resourceTypes; }

protected:
    void OnInitialize() override;

private:
    int Total() const;
    void Evaluate();

    std::vector<settings::ResourceType> _resourceTypes;
    int _total = 0;

public:
    WF_SERIALIZABLE_DERIVED(SellResourceSetMissionCondition, ConnectedMissionCondition,
                            WF_FIELD(_resourceTypes))
};

// A quest's delivery: the amount in the quest giver's storage against its receiver's price.
class BringResourcesMissionCondition : public ConnectedMissionCondition {
public:
    // The receiver's first price type, set at initialization.
    settings::ResourceType ResourceType() const { return _resourceType; }
    void SetResourceType(settings::ResourceType value) { _resourceType = value; }
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

private:
    std::weak_ptr<IQuestGiver> _trigger;
    settings::ResourceType _resourceType = settings::ResourceType::Money;

public:
    WF_SERIALIZABLE_DERIVED(BringResourcesMissionCondition, ConnectedMissionCondition)
};

}  // namespace wf::missions
