#pragma once
// The settlement: worker houses, each holding one worker of a type the player chooses (a gathering worker
// spawned beside the house, or a gem worker that runs the island's special mine of its type), the
// lighthouse that sells one pick-up again and again with a pause between sales, the VIP dedicated
// factories unlocked while a subscription is active, and the worker figures a multi-stage building shows
// as it grows. The worker choice screen reads a house's rules and asks it to switch workers. Main thread
// only.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "creatures/ai/AIResourceCollector.h"
#include "economy/production/ResourceMines.h"
#include "economy/receivers/MultyStageBuildingParts.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/ids/EntityId.h"
#include "settings/SectionEnums.h"

namespace wf::storage {
class SettlementWorkerContainer;
}
namespace wf::session::travel {
class CaveTimer;
}

namespace wf::creatures {

class SettlementWorkersHandler : public Component {
public:
    using CollectorType = settings::AIResourceCollectorType;

    // ---- the house's rules, for the worker choice screen ----
    // The special mine's resource for a gem type here, else the worker template's.
    settings::ResourceType GetResourceType(CollectorType type);
    // 1 for a type with a special mine here, else the settings' same-workers maximum.
    int GetVacanciesCount(CollectorType type);
    bool IsResourceCollectorUnlocked(CollectorType type);
    bool IsResourceCollectorAvailable(CollectorType type);
    bool IsSpecialResourceCollector(CollectorType type);
    // The type's special mine when the save does not mark it active and its object is active; else none.
    economy::SpecialResourceMine* FindFirstFreeSpecialResource(CollectorType type);
    // The type's special mine when its id is id; else none.
    economy::SpecialResourceMine* FindFirstFreeSpecialResource(CollectorType type, const std::string& id);
    // Replaces the house's worker by one of the type.
    void SwitchResourceCollector(CollectorType type);

    const std::vector<CollectorType>& SupportedWorkerTypes() const { return _supportedWorkerTypes; }
    const std::string& HouseId() const;
    CollectorType ActiveResourceCollectorType() const { return _activeResourceCollectorType; }
    AIResourceCollector* ResourceCollector() const { return _resourceCollector.Get(); }
    economy::SpecialResourceMine* LinkedSpecialMine() const { return _linkedSpecialMine.Get(); }

    Event<SettlementWorkersHandler&, CollectorType> ActiveResourceCollectorTypeChanged;

    // For scenes set up in code; designers set the fields.
    void SetParts(scene::EntityId* id, Transform* spawnPoint, std::vector<CollectorType> types) {
        _entityId.Reset(id);
        _workerSpawnPoint.Reset(spawnPoint);
        _supportedWorkerTypes = std::move(types);
    }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetActiveType(CollectorType type);
    storage::SettlementWorkerContainer* Container();
    const std::map<CollectorType, Ref<economy::SpecialResourceMine>>& SpecialResourceMines();
    economy::SpecialResourceMine* SpecialMineOf(CollectorType type);
    AIResourceCollector* SpawnWorker(CollectorType type, Vector3 position, Quaternion rotation,
                                     const std::string& entityId);
    void TellZone(AIResourceCollector* worker, bool link);
    void TellZone(economy::SpecialResourceMine* mine, bool link);

    std::vector<CollectorType> _supportedWorkerTypes;
    Ref<Transform> _workerSpawnPoint;
    Ref<scene::EntityId> _entityId;
    std::optional<std::map<CollectorType, Ref<economy::SpecialResourceMine>>> _specialResourceMines;
    CollectorType _activeResourceCollectorType = CollectorType::UnemployedCollector;
    Ref<AIResourceCollector> _resourceCollector;
    Ref<economy::SpecialResourceMine> _linkedSpecialMine;
    storage::SettlementWorkerContainer* _container = nullptr;

public:
    WF_SERIALIZABLE(SettlementWorkersHandler, WF_FIELD(_supportedWorkerTypes), WF_FIELD(_workerSpawnPoint),
                    WF_FIELD(_entityId))
};

// Sells one pick-up of its resource at a time: once its endless receiver is paid it drops the pick-up
// and hides the receiver for the products settings' map purchase timeout.
class SettlementLighthouseHandler : public Component {
public:
    static constexpr std::string_view kPlacement = "settlement_lighthouse";

    float Delay() const { return _delay; }
    economy::EndlessResourceReceiver* Receiver() const { return _resourceReceiver.Get(); }
    void SetParts(settings::ResourceType type, Transform* spawn, economy::EndlessResourceReceiver* receiver) {
        _resourceType = type;
        _spawnResourceTransform.Reset(spawn);
        _resourceReceiver.Reset(receiver);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnReceiverFull();
    Routine ShowReceiverAfterDelay();

    settings::ResourceType _resourceType = settings::ResourceType::None;
    Ref<Transform> _spawnResourceTransform;
    Ref<economy::EndlessResourceReceiver> _resourceReceiver;
    Ref<session::travel::CaveTimer> _timer;
    float _delay = 0;
    EventConnection _full;
    RoutineHandle _pause;

public:
    WF_SERIALIZABLE(SettlementLighthouseHandler, WF_FIELD(_resourceType, ser::EnumAsName()),
                    WF_FIELD(_spawnResourceTransform), WF_FIELD(_resourceReceiver), WF_FIELD(_timer))
};

// The monument screen the museum opens once its building is paid; the screens' layer implements it.
class IMonumentBlueprintScreen {
public:
    virtual ~IMonumentBlueprintScreen() = default;
    // The monument blueprint screen with its default parameters.
    virtual void ShowMonumentBlueprintScreen() = 0;
};

// The museum: once its building's receiver is paid, the monument screen opens.
class SettlementMuseumPurchasingHandler : public Component {
public:
    economy::LimitedResourceReceiverBase* Receiver() const { return _resourceReceiver.Get(); }
    // Whether the handler listens to its receiver: only one that was not paid when the museum was made.
    bool IsWaitingForPayment() const { return _full.IsConnected(); }

    void SetMonumentScreen(std::shared_ptr<IMonumentBlueprintScreen> screen) { _screen = std::move(screen); }
    // For scenes set up in code; designers set the fields.
    void SetReceiver(economy::LimitedResourceReceiverBase* receiver) { _resourceReceiver.Reset(receiver); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnReceiverFull();

    Ref<economy::LimitedResourceReceiverBase> _resourceReceiver;
    Ref<Component> _settlementMuseumTrigger;
    std::shared_ptr<IMonumentBlueprintScreen> _screen;
    EventConnection _full;

public:
    WF_SERIALIZABLE(SettlementMuseumPurchasingHandler, WF_FIELD(_resourceReceiver),
                    WF_FIELD(_settlementMuseumTrigger))
};

// The research lab: every blueprint bought at it (a blueprint that one of the buildings below the lab
// unlocks) drops its blueprint pick-up at the hero.
class SettlementResearchLabHandler : public Component {
public:
    const std::set<std::string>& ResearchableBlueprints() const { return _researchableBlueprints; }
    void OnBlueprintPurchased(const std::string& id);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::set<std::string> _researchableBlueprints;
    EventConnection _blueprintPurchased;

public:
    WF_SERIALIZABLE(SettlementResearchLabHandler)
};

// Designer data of one blueprint the research lab's screen offers.
class SettlementResearchLabBlueprint : public Component {
public:
    const std::string& ProductId() const { return _productId; }
    const std::string& BlueprintToUnlock() const { return _blueprintToUnlock; }
    const std::string& LockMissionId() const { return _lockMissionId; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _productId;
    std::string _blueprintToUnlock;
    std::string _lockMissionId;

public:
    WF_SERIALIZABLE(SettlementResearchLabBlueprint, WF_FIELD(_productId), WF_FIELD(_blueprintToUnlock),
                    WF_FIELD(_lockMissionId))
};

// Unlocks the VIP dedicated factories while a subscription is active, and reverts them (unless bought for
// good) when it ends.
class VipDedicatedFactoriesHandler : public Component {
public:
    // Forces (true) or reverts (false) the purchases of every VIP dedicated factory of the settings.
    static void ApplyState(bool subscribed);
    // The store's SubscriptionStateChanged calls this while the handler lives.
    void OnSubscriptionStateChanged(bool subscribed) { ApplyState(subscribed); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventConnection _subscriptionChanged;

public:
    WF_SERIALIZABLE(VipDedicatedFactoriesHandler)
};

// Worker figures on a multi-stage building: the last two of those whose stage or resource count the
// building has passed are shown.
class MultyStageWorkerSet : public economy::MultyStageProductPartBase {
public:
    struct Worker {
        int Stage = 0;
        int ResourceCount = 2147483647;
        Ref<GameObject> Object;

        WF_SERIALIZABLE(Worker, WF_FIELD(Stage), WF_FIELD(ResourceCount), WF_FIELD(Object))
    };

    void UpdateVisibility(int stage, int resourceCount) override;
    void SetWorkers(std::vector<Worker> workers) { _workers = std::move(workers); }
    const std::vector<Worker>& Workers() const { return _workers; }

private:
    std::vector<Worker> _workers;

public:
    WF_SERIALIZABLE(MultyStageWorkerSet, WF_FIELD(_workers))
};

}  // namespace wf::creatures
