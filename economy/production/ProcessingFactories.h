#pragma once
// Processing factories turn inputs held in scene storages into an output over time. Each cycle moves
// FromCount inputs into a buffer storage and, one interval later, ToCount outputs (raised by the produce
// bonus) into the output storage; the factory keeps cycling while inputs last and the output has room.
// The time the level was away (closed, unloaded, in the background) is caught up when the factory starts
// again, from the cycle time kept in the save's ResourceMineContainer and read on the game's trusted clock
// (ResourceMineContainer::GameClockNow). Every amount moves through the storages' scene handles, so each
// change is a save change with its events. Inputs of a cycle cut short stay in the buffer storage and go
// back to the input storage at the next start.
//
// ResourceProcessingFactory takes one input type; ResourceGroupProcessingFactory several, FromCount of
// each per cycle. The pipeline and parallel factories (PipelineFactories.h) share BaseProcessingFactory.

#include <functional>
#include <string>
#include <vector>

#include "economy/receivers/ResourceIndicator.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/ids/EntityId.h"
#include "session/gameplay/GameplayData.h"
#include "session/location/LocationFocusPoint.h"
#include "settings/SettingsEnums.h"
#include "storage/save/ResourcePairs.h"
#include "ui/progress/UIProgressBar.h"

namespace wf::economy {

// Something the player can take a resource type from (missions and guidance read it).
class IResourceGiver {
public:
    virtual ~IResourceGiver() = default;
    virtual ResourceType GetResourceType() const = 0;
};

// Something animal receivers and deliveries fill.
class IFillable {
public:
    virtual ~IFillable() = default;
    virtual bool CanBeFilled() = 0;
    virtual int GetAvailablePlace() = 0;
};

enum class ResourceProcessingFactoryAction { InputResource = 0, StartWork = 1, Process = 2, StopWork = 3 };
WF_ENUM_NAMES(ResourceProcessingFactoryAction, InputResource, StartWork, Process, StopWork)

// A character acting out a factory's steps; the factory waits for each action's routine.
class ResourceProcessingFactoryActor : public Component {
public:
    virtual Routine DoAction(ResourceProcessingFactoryAction action) = 0;
};

class BaseProcessingFactory : public session::IFocusPointFactory, public IResourceGiver {
public:
    ResourceType GetResourceType() const override { return TargetResourceType(); }
    virtual std::vector<ResourceType> SourceResourceTypes() const = 0;
    virtual ResourceType TargetResourceType() const = 0;
    // Settles the time away; with useFinishEvent each settled batch raises OnFinishedProcess.
    virtual void ProcessOfflineResources(bool useFinishEvent) = 0;
    // Inputs waiting plus inputs in process.
    virtual int GetResourceCount() = 0;

    Transform& CameraTarget();
    void SetCameraTarget(Transform* target) { _cameraTarget.Reset(target); }

    Event<> OnStartProcess;
    Event<> OnFinishedProcess;

protected:
    void InvokeStartProcess() { OnStartProcess.Invoke(); }
    void InvokeFinishedProcess() { OnFinishedProcess.Invoke(); }

private:
    Ref<Transform> _cameraTarget;

public:
    WF_SERIALIZABLE(BaseProcessingFactory, WF_FIELD(_cameraTarget))
};

class BaseResourceProcessingFactory : public BaseProcessingFactory {
public:
    // The error logged when the output type has no capacity value.
    static constexpr std::string_view kNoLimitError =
        "Resource processing factory do not have saved resource limit. Set default 30";
    static constexpr int kDefaultLimit = 30;
    static constexpr float kTickSeconds = 0.1f;

    int FromCount() const { return _fromCount; }
    int ToCount() const { return _toCount; }
    ResourceIndicator* OutResourceIndicator() const { return _outResourceIndicator.Get(); }
    // The cycle's save record, under TargetStorageId (made on first use); null without a save.
    storage::ResourceMineContainer* Container();
    bool FastOfflineProcessing() const { return _fastOfflineProcessing; }
    bool IsWorking() const { return _isWorking; }
    // Plays the input action (the animator's trigger and the actor's order), as a delivery into the factory
    // does.
    void PlayInputAction() { SetTrigger(ResourceProcessingFactoryAction::InputResource); }
    // The id of the factory's own capacity upgrade (milk, honey and energy factories); empty without one.
    const std::string& DedicatedId() const;
    // The level index of that dedicated upgrade in the save; 0 for factories without one.
    int LevelIndex() const;

    void ProcessOfflineResources(bool useFinishEvent) override;

    virtual std::string TargetStorageId() const = 0;
    virtual int GetResourcesCountToConvert() = 0;
    virtual int GetBufferResourcesCountToConvert() = 0;
    virtual void MoveResourcesFromBuffer() = 0;
    virtual void MoveResourcesToBuffer() = 0;
    virtual void MoveResourcesFromBuffeToOut() = 0;
    virtual void MoveResourcesFromInToOut(int count) = 0;
    virtual bool HasResourcesToConvert() = 0;
    virtual bool HasAvailablePlace() = 0;
    virtual int GetAvailablePlace() = 0;

    // Designer data for factories built in code (before they enable).
    void SetToCount(int value) { _toCount = value; }
    void SetFastOfflineProcessing(bool value) { _fastOfflineProcessing = value; }
    void SetProcessingInterval(float value) { _processingInterval = value; }
    void SetAnimator(Animator* animator) { _animator.Reset(animator); }
    void SetActor(ResourceProcessingFactoryActor* actor) { _actor.Reset(actor); }
    void SetOutResourceIndicator(ResourceIndicator* indicator) { _outResourceIndicator.Reset(indicator); }
    void SetDedicatedId(scene::EntityId* id) { _dedicatedId.Reset(id); }
    void SetProgressBar(ui::UIProgressBar* bar) { _progressBar.Reset(bar); }
    // Whether the bar is shown (a cycle runs or its output waits for more input).
    bool IsProgressShown() const { return _showProgress; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // The produce bonus of the output type (0 without gameplay data or an upgrade).
    int ProduceBonus() const;
    // The limits of the input and output storages.
    virtual void SetLimits(int value) = 0;
    virtual void SetupResourceIndicators() = 0;
    void ClearFromResourceIndicators();
    void AddResourceIndicator(ResourceType type, int count);

private:
    // The output's capacity sets the storages' limits (and the indicators), the default without one.
    void SubscribeToStorageCapacityChanged();
    void UnsubscribeToStorageCapacityChanged();
    // Follows the output's capacity value (the dedicated factory's own for milk, honey and energy);
    // without one, or for wool, sets the default limits.
    void SubscribeUpgradeEvents(std::function<void(float)> onStorageCapacityChanged,
                                std::function<void()> setDefaultLimits);
    void UnsubscribeUpgradeEvents();
    void RestartConvertingRoutine();
    Routine ConvertingRoutine();
    Routine Convert();
    Routine SetTriggerRoutine(ResourceProcessingFactoryAction action);
    void SetTrigger(ResourceProcessingFactoryAction action);
    // The bar's canvas group faded in or out over 0.2 s (at once when not animated).
    void ShowProgress();
    void HideProgress(bool animated);
    // The bar at the cycle's timer over its interval, clamped to 0..1.
    void UpdateProgress();

    Ref<Animator> _animator;
    Ref<ResourceProcessingFactoryActor> _actor;
    Ref<ParticleSystem> _workVFx;
    Ref<ResourceIndicator> _outResourceIndicator;
    bool _fastOfflineProcessing = true;
    int _fromCount = 1;
    int _toCount = 1;
    float _processingInterval = 1.0f;
    bool _useStopWorkTrigger = false;
    bool _hasWorkToIdleTransition = false;
    Ref<scene::EntityId> _dedicatedId;
    // The bar over the factory: shown while a cycle runs, its fill following the cycle's timer.
    Ref<ui::UIProgressBar> _progressBar;

    bool _isWorking = false;
    bool _showProgress = false;
    RoutineHandle _convertingRoutine;
    storage::ResourceMineContainer* _container = nullptr;
    // The capacity value followed and the gameplay data that owns it (the value goes with it).
    session::GameplayData::BaseValueContainer* _capacityValue = nullptr;
    Ref<session::GameplayData> _capacityOwner;
    SubscriptionId _capacitySubscription{};

public:
    WF_SERIALIZABLE_DERIVED(BaseResourceProcessingFactory, BaseProcessingFactory, WF_FIELD(_animator),
                            WF_FIELD(_actor), WF_FIELD(_workVFx), WF_FIELD(_progressBar),
                            WF_FIELD(_outResourceIndicator), WF_FIELD(_fastOfflineProcessing),
                            WF_FIELD(_fromCount), WF_FIELD(_toCount), WF_FIELD(_processingInterval),
                            WF_FIELD(_useStopWorkTrigger), WF_FIELD(_hasWorkToIdleTransition),
                            WF_FIELD(_dedicatedId))
};

class ResourceProcessingFactory : public BaseResourceProcessingFactory, public IFillable {
public:
    std::vector<ResourceType> SourceResourceTypes() const override { return {_from}; }
    ResourceType TargetResourceType() const override { return _to; }
    int GetResourceCount() override;
    std::string TargetStorageId() const override;
    int GetResourcesCountToConvert() override;
    int GetBufferResourcesCountToConvert() override;
    void MoveResourcesFromBuffer() override;
    void MoveResourcesToBuffer() override;
    void MoveResourcesFromBuffeToOut() override;
    void MoveResourcesFromInToOut(int count) override;
    bool HasResourcesToConvert() override;
    bool HasAvailablePlace() override;
    int GetAvailablePlace() override;
    bool CanBeFilled() override;
    ResourceStorage* FromStorage() const { return _fromStorage.Get(); }

    void SetStorages(ResourceType from, ResourceStorage* fromStorage, ResourceType to,
                     ResourceStorage* toStorage, ResourceStorage* bufferStorage);

protected:
    void SetLimits(int value) override;
    void SetupResourceIndicators() override;

private:
    ResourceType _from = ResourceType::Wood;
    Ref<ResourceStorage> _fromStorage;
    ResourceType _to = ResourceType::WoodenPlank;
    Ref<ResourceStorage> _toStorage;
    Ref<ResourceStorage> _bufferStorage;

public:
    WF_SERIALIZABLE_DERIVED(ResourceProcessingFactory, BaseResourceProcessingFactory,
                            WF_FIELD(_from, ser::EnumAsName()), WF_FIELD(_fromStorage),
                            WF_FIELD(_to, ser::EnumAsName()), WF_FIELD(_toStorage), WF_FIELD(_bufferStorage))
};

// One input or output of a group factory: a type and the storage that holds it.
class ResourceProcessinContainer {
public:
    ResourceProcessinContainer() = default;
    ResourceProcessinContainer(ResourceType type, ResourceStorage* storage) : _resourceType(type) {
        _storage.Reset(storage);
    }
    ResourceType GetResourceType() const { return _resourceType; }
    ResourceStorage* Storage() const { return _storage.Get(); }

private:
    ResourceType _resourceType = ResourceType::Wood;
    Ref<ResourceStorage> _storage;

public:
    WF_SERIALIZABLE(ResourceProcessinContainer, WF_FIELD(_resourceType, ser::EnumAsName()),
                    WF_FIELD(_storage))
};

class ResourceGroupProcessingFactory : public BaseResourceProcessingFactory {
public:
    std::vector<ResourceType> SourceResourceTypes() const override;
    ResourceType TargetResourceType() const override { return _to.GetResourceType(); }
    int GetResourceCount() override;
    std::string TargetStorageId() const override;
    int GetResourcesCountToConvert() override;
    int GetBufferResourcesCountToConvert() override;
    void MoveResourcesFromBuffer() override;
    void MoveResourcesToBuffer() override;
    void MoveResourcesFromBuffeToOut() override;
    void MoveResourcesFromInToOut(int count) override;
    bool HasResourcesToConvert() override;
    bool HasAvailablePlace() override;
    int GetAvailablePlace() override;

    void SetStorages(std::vector<ResourceProcessinContainer> from, ResourceProcessinContainer to,
                     ResourceStorage* bufferStorage);
    // The inputs, each with its own storage, in the designer's order.
    const std::vector<ResourceProcessinContainer>& From() const { return _from; }

protected:
    void SetLimits(int value) override;
    void SetupResourceIndicators() override;

private:
    std::vector<ResourceProcessinContainer> _from;
    ResourceProcessinContainer _to;
    Ref<ResourceStorage> _bufferStorage;

public:
    WF_SERIALIZABLE_DERIVED(ResourceGroupProcessingFactory, BaseResourceProcessingFactory, WF_FIELD(_from),
                            WF_FIELD(_to), WF_FIELD(_bufferStorage))
};

}  // namespace wf::economy
