#pragma once
// Settlement workers: AI characters that gather one resource on their own. A worker walks to the nearest
// ready source of its resource, harvests it with its own collector until the bag is full, walks to a
// storage with free place, waits there until the bag is emptied, and starts again. A water worker fills
// its bag at a well and carries it to the buildings that need water, only while it has paid activity time.
// A watchdog restarts a worker that has stood still for more than 10 s. The bag's capacity and the
// collector's power follow the gameplay data's worker values (a dedicated worker's, its house's own).
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "creatures/ai/AIResourceMine.h"
#include "creatures/ai/AIStorage.h"
#include "creatures/ai/IAICollectorTarget.h"
#include "creatures/core/AICharacter.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "scene/factories/TypedFactory.h"
#include "scene/registries/MultiInstanceBehaviour.h"
#include "scene/triggers/ITriggerTarget.h"
#include "session/gameplay/GameplayData.h"
#include "settings/MissionTypes.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::creatures {

class AIResourceCollector;

// Where a worker gathers: a harvestable emitter, claimed by the first collector standing in it.
class AIResourceSource : public scene::MultiInstanceBehaviour<AIResourceSource>, public IAICollectorTarget {
public:
    settings::ResourceType ResourceType() const;
    // Successive workers are spread around the source: the standing offset turns by 36 to 45 degrees.
    Vector3 GetTargetPoint(const Transform& source) override;
    bool IsReady(settings::ResourceType resourceType, ResourceCollector* resourceCollector) override;
    void SetEmitter(economy::ResourceEmitter* emitter) { _resourceEmitter.Reset(emitter); }

private:
    Ref<economy::ResourceEmitter> _resourceEmitter;
    float _collectDictance = 1.0f;
    Vector3 _previousDirection{0, 0, 1.5f};

public:
    WF_SERIALIZABLE(AIResourceSource, WF_FIELD(_resourceEmitter), WF_FIELD(_collectDictance))
};

// Where a water worker delivers: a building's receiver that still needs the resource.
class AIResourceTarget : public scene::MultiInstanceBehaviour<AIResourceTarget>, public IAICollectorTarget {
public:
    // A point below the building; the agent's destination snapping moves it onto the mesh.
    Vector3 GetTargetPoint(const Transform& source) override;
    bool HasAvailablePlace(settings::ResourceType resourceType);
    bool ContainsResources() const { return false; }
    bool IsReady(settings::ResourceType resourceType, ResourceCollector*) override {
        return HasAvailablePlace(resourceType);
    }
    void SetReceiver(economy::LimitedResourceReceiver* receiver) { _receiver.Reset(receiver); }

private:
    Ref<economy::LimitedResourceReceiver> _receiver;
    float _distance = 1.0f;

public:
    WF_SERIALIZABLE(AIResourceTarget, WF_FIELD(_receiver), WF_FIELD(_distance))
};

class AIResourceCollectorFactory : public scene::TypedFactory<AIResourceCollectorFactory, AIResourceCollector,
                                                              settings::AIResourceCollectorType> {
public:
    using FactoryType = scene::TypedFactory<AIResourceCollectorFactory, AIResourceCollector,
                                            settings::AIResourceCollectorType>;
    WF_SERIALIZABLE_BASES(AIResourceCollectorFactory, FactoryType)
};

class AIResourceCollector
    : public session::AICharacter<AIResourceCollector, settings::AIResourceCollectorType>,
      public virtual scene::ITriggerTarget {
    using Character = session::AICharacter<AIResourceCollector, settings::AIResourceCollectorType>;

public:
    // Water workers keep collecting while they carry this much or less.
    static constexpr int kDefaultMinimalWaterValue = 10;
    // The watchdog's period, and the stand time after which it restarts the behaviour.
    static constexpr float kWatchdogSeconds = 10.0f;

    // The resource each worker type gathers; None for a type without an entry (gem, water, fish and
    // unemployed workers gather nothing by themselves).
    static settings::ResourceType GetResourceTypeForCollector(settings::AIResourceCollectorType type);
    static const std::map<settings::AIResourceCollectorType, settings::ResourceType>&
    CollectorTypeResourceMap();
    // The resource of the worker factory's template of that type; None without one.
    static settings::ResourceType GetResourceType(settings::AIResourceCollectorType type);

    // A worker of the type from the factory under root, placed and given its ids (an empty entity id
    // gets a fresh one); none, with an error logged, without a factory or a template.
    static AIResourceCollector* Create(settings::AIResourceCollectorType type, Vector3 position,
                                       Quaternion rotation, Transform* root = nullptr,
                                       const std::string& entityId = {}, const std::string& houseId = {});

    settings::ResourceType ResourceType() const { return _resourceType; }
    ResourceCollector* Collector() const { return _collector.Get(); }
    economy::ResourceStorage* CollectorResourceStorage() const;
    bool FisherState() const { return _fisherState; }
    void SetFisherState(bool value);
    bool IsWorking() const { return _isWorking; }
    void SetReadyToCollect(bool value);
    // Removes the worker's saved bag and gives it a new id; houses call it before replacing the worker.
    void ResetEntityId();
    const std::string& HouseId() const { return _houseId; }
    int MinimalWaterValue() const { return _minimalWaterValue; }
    AIResourceMine* LinkedResourceMine() const { return _linkedResourceMine.Get(); }

    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

    // The bag's new capacity: the amount of the worker's resource above it is dropped at once.
    void OnWorkerBagCapacityValueChanged(float value);
    void OnWorkerPowerValueChanged(float value);

    // For templates set up in code; designers set the fields.
    void SetWorkerParts(ResourceCollector* collector, settings::ResourceType resourceType,
                        settings::UpgradeType upgradeType) {
        _collector.Reset(collector);
        _resourceType = resourceType;
        _upgradeType = upgradeType;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    Routine BehaviourRoutine() override;

private:
    using Predicate = std::function<bool(IAICollectorTarget&, bool)>;

    void OnEntityIdChanged();
    void ReinitializeValues();
    // The gameplay values the worker follows: capacity first, then power.
    std::pair<session::GameplayData::BaseValueContainer*, session::GameplayData::BaseValueContainer*>
    WorkerValues();
    void LinkWaterWell();
    bool IsWaterWorker() const { return Type() == settings::AIResourceCollectorType::WaterCollector; }
    int Amount() const;
    int Place() const;
    bool CanWorkWithWater() const;
    IAICollectorTarget* GetWaterWell();

    template <class TSource, class TTarget>
    Routine CollectResourses(Predicate workPredicate, std::function<bool()> collectPredicate,
                             std::function<bool()> sendPredicate,
                             std::function<IAICollectorTarget*()> getSource, std::function<bool()> canWork);
    template <class T>
    Routine WorkWithResources(bool collect, Predicate predicate,
                              std::function<IAICollectorTarget*()> getTarget);
    Routine BehaviourWatchdogRoutine();

    settings::ResourceType _resourceType = settings::ResourceType::None;
    settings::UpgradeType _upgradeType{};
    Ref<ResourceCollector> _collector;
    Ref<GameObject> _swimVfx;
    bool _fisherState = false;
    Event<scene::ITriggerTarget&> _disabled;
    std::string _houseId;
    int _minimalWaterValue = kDefaultMinimalWaterValue;
    bool _isWorking = false;
    Ref<AIResourceMine> _linkedResourceMine;

    EventConnection _idChanged;
    session::GameplayData::BaseValueContainer* _capacityValue = nullptr;
    session::GameplayData::BaseValueContainer* _powerValue = nullptr;
    SubscriptionId _capacitySubscription{};
    SubscriptionId _powerSubscription{};
    RoutineHandle _watchdog;

public:
    WF_SERIALIZABLE_DERIVED(AIResourceCollector, Character, WF_FIELD(_resourceType, ser::EnumAsName()),
                            WF_FIELD(_upgradeType, ser::EnumAsName()), WF_FIELD(_collector),
                            WF_FIELD(_swimVfx), WF_FIELD(_minimalWaterValue))
};

// Keeps one worker of its type alive while it is enabled.
class AIResourceCollectorSpawnPoint : public Component {
public:
    const std::vector<Ref<AIResourceCollector>>& ActiveCharacters() const { return _activeCharacters; }
    void SetType(settings::AIResourceCollectorType type) { _aiCharacterType = type; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    settings::AIResourceCollectorType _aiCharacterType = settings::AIResourceCollectorType::WoodCollector;
    std::vector<Ref<AIResourceCollector>> _activeCharacters;

public:
    WF_SERIALIZABLE(AIResourceCollectorSpawnPoint, WF_FIELD(_aiCharacterType, ser::EnumAsName()))
};

}  // namespace wf::creatures
