#pragma once
// Mines and the zones that hand resources over. A ResourceSender gives what its storage holds to every
// collector standing in its zone, one routine per collector, the amount per tick growing with the streak
// (1 for ten ticks, then 10, then 100...); a collector leaving after receiving asks for the
// "ad_interstitial_get_resources" interstitial. A ResourceMine is a sender that produces its type into its
// own storage, one batch per interval on the trusted clock, also for the time the game was away (whole
// intervals are credited when it starts again); while its storage is full its clock is held at 0, so no
// time is banked. A SpecialResourceMine is a gem mine run by a settlement worker: its rate, batch and
// capacity come from three saved upgrade levels. The ResourceConverter sells the collector's wood for
// coins at the designer exchange rate while the collector stands still in it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/production/ProcessingFactories.h"
#include "economy/production/WorkerControlHandler.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/tips/MessageInfoHandlers.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/hud/ResourceReviveTimer.h"

namespace wf::settings {
class SpecialMineSettings;
}

namespace wf::economy {

class ResourceSender : public ResourceCollectorTrigger {
public:
    static constexpr std::string_view kDefaultPlacement = "resource_sender";
    static constexpr std::string_view kGetResourcesInterstitial = "ad_interstitial_get_resources";

    ResourceStorage* Storage() const { return _resourceStorage.Get(); }
    // Hands up to count of each type (in order) to the collector, within what is held and the collector's
    // free place; true when anything moved.
    bool TrySend(ResourceCollector& collector, const std::vector<ResourceType>& types, int count);
    int Sent() const { return _sent; }

    void SetStorage(ResourceStorage* storage) { _resourceStorage.Reset(storage); }
    void SetResourceTypes(std::vector<ResourceType> types) { _resourceTypes = std::move(types); }

    Event<> OnSendingStarted;
    Event<> EndSendInteraction;

    using ResourceCollectorTrigger::OnBeginInteraction;
    using ResourceCollectorTrigger::OnEndInteraction;
    void OnBeginInteraction(ResourceCollector& collector) override;
    void OnEndInteraction(ResourceCollector& collector) override;

protected:
    void OnDisable() override;
    void StopAllSending();

private:
    struct Sending {
        RoutineHandle routine;
        std::shared_ptr<ObjectHandle> alive;
    };
    Routine ReceivingRoutine(ResourceCollector* collector, std::shared_ptr<ObjectHandle> alive);

    Ref<ResourceStorage> _resourceStorage;
    std::vector<ResourceType> _resourceTypes;
    std::string _placement = std::string(kDefaultPlacement);
    std::map<ResourceCollector*, Sending> _receivingRoutines;
    int _sent = 0;

public:
    WF_SERIALIZABLE_DERIVED(ResourceSender, ResourceCollectorTrigger, WF_FIELD(_resourceStorage),
                            WF_FIELD(_resourceTypes), WF_FIELD(_placement))
};

// The worker figure of a mine.
class ResourceMineNPC : public Component {
public:
    bool IsWorking() const { return _working; }
    void SetWorking(bool value);
    void SetAnimator(Animator* animator) { _animator.Reset(animator); }

protected:
    void OnEnable() override { _working = false; }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Animator> _animator;
    bool _working = false;

public:
    WF_SERIALIZABLE(ResourceMineNPC, WF_FIELD(_animator))
};

class ResourceMine : public ResourceSender, public IResourceGiver {
public:
    static constexpr int kNoCapacityLimit = 10;

    ResourceType GetResourceType() const override { return _resourceType; }
    // The storage has room for one more and the mine's object is active.
    bool IsWorking() const;
    const std::string& DedicatedId() const;
    // The mine's production record, under its storage's id; null without a save.
    storage::ResourceMineContainer* Container();

    // Credits the whole intervals elapsed (within the storage's room) and carries the rest.
    void ValidatePerformance();
    // A full storage holds the clock at 0.
    void ValidateCapacity();
    void UpdateTimer(float secondsLeft);
    // Storage limit = the gem mine's capacity value at its current level.
    void ForceUpdateCapacity();
    // The text the timer shows, when it has one.
    Text* TimerText() const { return _timer.Get(); }

    void SetResourceType(ResourceType type) { _resourceType = type; }
    void SetRequiredUpgrade(settings::UpgradeType upgrade) { _requiredUpgrade = upgrade; }
    void SetNpc(ResourceMineNPC* npc) { _npc.Reset(npc); }
    void SetDiagramTimer(ui::ResourceReviveTimer* timer) { _diagramTimer.Reset(timer); }
    void SetAnimation(Animation* animation) { _animation.Reset(animation); }
    // What plays while the mine produces; none without one.
    Animation* GetAnimation() const { return _animation.Get(); }

    using ResourceSender::OnBeginInteraction;
    using ResourceSender::OnEndInteraction;
    void OnBeginInteraction(ResourceCollector& collector) override;
    void OnEndInteraction(ResourceCollector& collector) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void SetUp();
    bool IsGem() const;
    // The gem's level tables of the save's data version; null without them.
    const settings::SpecialMineSettings* GemSettings() const;
    void SetLimit(int value);
    void RestartMining();
    Routine MiningRoutine();

    ResourceType _resourceType = ResourceType::Stone;
    Ref<ResourceMineNPC> _npc;
    Ref<Text> _timer;
    // The radial timer of the cycle, shown while the mine produces.
    Ref<ui::ResourceReviveTimer> _diagramTimer;
    // Played while the mine produces, stopped while its storage is full.
    Ref<Animation> _animation;
    settings::UpgradeType _requiredUpgrade = settings::UpgradeType::None;
    Ref<scene::EntityId> _dedicatedId;

    storage::ResourceMineContainer* _container = nullptr;
    RoutineHandle _miningRoutine;
    // The capacity value followed and the gameplay data that owns it (the value goes with it).
    session::GameplayData::BaseValueContainer* _capacityValue = nullptr;
    Ref<session::GameplayData> _capacityOwner;
    SubscriptionId _capacitySubscription{};
    SubscriptionId _gemCapacity{}, _gemProduction{}, _gemSpeed{};
    bool _gemSubscribed = false;
    bool _setUp = false;

public:
    WF_SERIALIZABLE_DERIVED(ResourceMine, ResourceSender, WF_FIELD(_resourceType, ser::EnumAsName()),
                            WF_FIELD(_npc), WF_FIELD(_timer), WF_FIELD(_diagramTimer), WF_FIELD(_animation),
                            WF_FIELD(_requiredUpgrade, ser::EnumAsName()), WF_FIELD(_dedicatedId))
};

// Names a mine for the content that asks which type it produces.
class ResourceMineSettings : public Component {
public:
    ResourceType GetResourceType() const;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ResourceMine> _resourceMine;

public:
    WF_SERIALIZABLE(ResourceMineSettings, WF_FIELD(_resourceMine))
};

class SpecialResourceMine : public Component {
public:
    const std::string& Id() const;
    scene::EntityId* EntityId() const { return _entityId.Get(); }
    ResourceMine* Mine() const { return _resourceMine.Get(); }
    settings::AIResourceCollectorType CollectorType() const { return _collectorType; }
    void SetCollectorType(settings::AIResourceCollectorType type) { _collectorType = type; }
    int TotalResources() const;
    int ResourceAmount() const;
    ResourceType GetResourceType() const;
    bool IsWorking() const;
    bool IsActiveRootShown() const;
    // The building site that unlocks the mine is paid (a mine without one is open).
    bool IsUnlocked() const;
    void SetUnlocker(LimitedResourceReceiver* unlocker) { _unlocker.Reset(unlocker); }
    // The worker choice zone named by the designers (a component that is one; anything else is ignored).
    IWorkerControl* WorkerControl() const { return AsWorkerControl(_workerControlHandler.Get()); }
    void SetWorkerControl(Component* zone) { _workerControlHandler.Reset(zone); }

    // Gives amount of the mine's type to the hero's bag (forced, with the placement), taking exactly that
    // much from the mine (never more than it holds, so nothing unproduced is granted); then the mine's
    // clock restarts.
    void GiveResource(int amount, const std::string& placement);
    void ForceUpdateProduction();
    void SwitchActivity();
    void SetActive(bool value);

    void SetParts(scene::EntityId* id, ResourceMine* mine, GameObject* activeRoot) {
        _entityId.Reset(id);
        _resourceMine.Reset(mine);
        _activeRoot.Reset(activeRoot);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _activeRoot;
    Ref<scene::EntityId> _entityId;
    Ref<ResourceMine> _resourceMine;
    settings::AIResourceCollectorType _collectorType{};
    // The building site that unlocks the mine.
    Ref<LimitedResourceReceiver> _unlocker;
    Ref<Image> _resourceIcon;
    // The worker choice zone of the mine; the settlement's worker house links itself to it.
    Ref<Component> _workerControlHandler;
    EventConnection _stateChanged;

public:
    WF_SERIALIZABLE(SpecialResourceMine, WF_FIELD(_activeRoot), WF_FIELD(_entityId), WF_FIELD(_resourceMine),
                    WF_FIELD(_collectorType, ser::EnumAsName()), WF_FIELD(_resourceIcon), WF_FIELD(_unlocker),
                    WF_FIELD(_workerControlHandler))
};

class ResourceConverter : public MessageInfoHandler {
public:
    static constexpr std::string_view kPlacement = "resource_converter";
    static constexpr const char* kNeedMoreWoodKey = "storehouse_need_more_wood_key";

    int FromCount() const { return _fromCount; }
    int ToCount() const { return _toCount; }
    bool IsConverting() const { return _convertingRoutine.IsRunning(); }
    void SetInterval(float value) { _interval = value; }

    // (type, count) per sale.
    Event<ResourceType, int> ResourceSold;

    using ResourceCollectorTrigger::OnBeginInteraction;
    using ResourceCollectorTrigger::OnEndInteraction;
    // Entering with less wood than one sale takes shows the tip; leaving takes it down.
    void OnBeginInteraction(ResourceCollector& collector) override;
    void OnEndInteraction(ResourceCollector& collector) override;
    // The tip: bring more wood, with the converter's icon.
    std::shared_ptr<session::MessageInfoData> MessageInfoData() override;
    void SetIcon(std::shared_ptr<Sprite> icon) { _icon = std::move(icon); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateView();
    Routine ConvertingRoutine(ResourceCollector* collector, std::shared_ptr<ObjectHandle> alive);

    ResourceType _from = ResourceType::Wood;
    ResourceType _to = ResourceType::Money;
    int _fromCount = 1;
    int _toCount = 1;
    Ref<ResourceIndicator> _fromIndicator;
    Ref<ResourceIndicator> _toIndicator;
    Ref<GameObject> _multyConverterView;
    float _interval = 0.1f;
    RoutineHandle _convertingRoutine;
    EventConnection _multiConverterEnabled;
    std::shared_ptr<Sprite> _icon;

public:
    WF_SERIALIZABLE_DERIVED(ResourceConverter, MessageInfoHandler, WF_FIELD(_fromIndicator),
                            WF_FIELD(_toIndicator), WF_FIELD(_multyConverterView), WF_FIELD(_interval),
                            WF_FIELD(_icon))
};

}  // namespace wf::economy
