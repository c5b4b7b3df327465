#pragma once
// The component that harvests and picks up. The hero carries one (id "Player", "BoatPlayer" on the boat),
// and so do workers. Emitters it walks into register themselves with BeginCollect; it then hits every
// available one round after round at its interval, playing the hit's character action. Pick-ups that
// reach its pickup trigger, or are handed to it, are collected one routine per pick-up: it waits until
// the pick-up is ready, checks the free place of its storage, lets the pick-up fly and credits the amount.
//
// ResourceCollectorTrigger is the base of every trigger volume that reacts to collectors (emitters,
// building sites, the boat's boarding zone); ResourceMonoTrigger passes one pick-up at a time to the
// collector it names; Sand is a landing zone for leaving the boat.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "economy/resources/IResourceHolder.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/animation/CharacterAnimator.h"
#include "scene/resources/IBaseResource.h"
#include "scene/resources/ResourceCollector.h"
#include "scene/triggers/BehaviourTargetedTrigger.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/world/CharacterToolController.h"
#include "settings/PlayerCharacterSettings.h"

namespace wf::economy {

class MessageInfoHandlerResource;

class BaseResourceEmitter;
class Resource;
class ResourceCollector;

class ResourceCollector : public scene::ResourceCollector, public IResourceHolder {
public:
    // One hit's damage with a tool: the health of one emitter part.
    static constexpr float kDefaultPowerMultiplier = 25.0f;
    // The animator float that paces the swing to the interval.
    static constexpr int CollectInterval = Animator::StringToHash("CollectInterval");
    static constexpr float kStandingTime = 0.1f;
    static constexpr float kShovelHoldSeconds = 1.0f;

    // ---- tools and damage ----
    // The largest finite float for the player under a boost of the tool or in an intro level; otherwise
    // the worker factor x the power multiplier when the tool's power is at least 1, else 0.
    float GetDamage(settings::UpgradeType upgradeType) const;
    void SetPowerMultiplier(float value) { _workerPowerMultiplier = value; }
    // The swing time of the action's tool; 0 without a tool controller.
    float GetActionTime(settings::CharacterAction action) const;
    // Shows the action's tool in the hand (None puts it away); nothing without a tool controller.
    void SelectTool(settings::CharacterAction action) override;
    // Also paces the axe's and the pickaxe's swings: their times scale by (value + 0.1) / 1.1.
    void SetInterval(float value) override;
    session::CharacterToolController* ToolController() const { return _toolController.Get(); }
    float Interval() const { return _interval; }
    void SetResourceLimit(int value) override;

    // ---- harvesting ----
    void BeginCollect(BaseResourceEmitter& emitter);
    void EndCollect(BaseResourceEmitter& emitter);
    bool IsCollecting() const { return _collectResourceEmitterRoutine.IsRunning(); }
    const std::vector<Ref<BaseResourceEmitter>>& ActiveEmitters() const { return _activeEmitters; }

    // ---- pick-ups ----
    bool IsValidTarget(scene::IBaseResource& pickup) override;
    void OnBeginInteraction(scene::IBaseResource& pickup) override;
    void OnEndInteraction(scene::IBaseResource& pickup) override;
    // Emitter drops pass false: only a collector that does not pick up by touch takes them here.
    void ForceCollectResource(scene::IBaseResource& pickup, bool ignoreRules);
    bool IsCollectingResource(scene::IBaseResource& pickup) const {
        return _resourcesToCollect.count(&pickup);
    }
    // Every pick-up on its way to this collector arrives now: one it waits for (still in its appear
    // movement) is taken at once under the usual storage rules, and every collect flight it started ends
    // with its arrival. Run before the save is written when the application goes to the background or
    // quits; what lands afterwards is not credited again.
    void CompleteDeliveries();

    // ---- receivers: one at a time ----
    bool IsAvailable(const void* receiver) const;
    void Lock(const void* receiver);
    void Unlock(const void* receiver);
    // Until the receivers exist, a paying receiver reports whether it is full through this.
    void SetCurrentReceiverFull(bool full) { _currentReceiverFull = full; }

    // ---- the boat ----
    void OnEnterToBoat();
    void OnExitFromBoat(Vector3 position);

    Transform* GetPose(settings::ResourceType) override { return &GetTransform(); }

    bool IsPlayer() const { return _id == "Player" || _id == "BoatPlayer"; }
    bool CanReceiveOffer() const { return _resourceMask.empty(); }
    bool StandingOnPlace() const { return _standTime > kStandingTime; }
    float StandTime() const { return _standTime; }
    const std::string& Id() const { return _id; }
    ResourceStorage* GetResourceStorage() const { return _resourceStorage.Get(); }
    scene::CharacterAnimator* GetAnimator() const { return _animator.Get(); }
    float ExchangeInterval() const { return _exchangeInterval; }
    const std::vector<settings::ResourceType>& ResourceMask() const { return _resourceMask; }
    bool NotWasteResources() const { return _notWasteResources; }
    bool ReadyToCollect = true;

    Event<> OnCollectingStarted;
    Event<> EnterTheBoat;
    // The player's bag had no room for a pick-up it reached: the pick-up stays lying and hops.
    Event<Resource&> CantCollectResource;
    // The collector stands at an emitter it has no tool for (true), or has left it (false); the emitter
    // names the tool (its upgrade type). While true, the emitter is in MissingToolEmitters().
    Event<BaseResourceEmitter&, bool> MissingToolChanged;
    void SetMissingTool(BaseResourceEmitter& emitter, bool missing);
    // The icon tips over the hero (a missing tool or upgrade); none when the collector has none.
    MessageInfoHandlerResource* MessageTip() const;
    void SetMessageTip(Component* tip) { _messageInfoHandlerResource.Reset(tip); }
    const std::vector<Ref<BaseResourceEmitter>>& MissingToolEmitters() const { return _missingToolEmitters; }

    // Designer data for collectors built in code (before they enable).
    void SetId(std::string id) { _id = std::move(id); }
    void SetResourceStorage(ResourceStorage* storage) { _resourceStorage.Reset(storage); }
    void SetAnimator(scene::CharacterAnimator* animator) { _animator.Reset(animator); }
    void SetToolController(session::CharacterToolController* controller) {
        _toolController.Reset(controller);
    }
    void SetResourceMask(std::vector<settings::ResourceType> mask) { _resourceMask = std::move(mask); }
    void SetNotWasteResources(bool value) { _notWasteResources = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    struct PendingPickup {
        RoutineHandle routine;
        std::shared_ptr<ObjectHandle> alive;  // the pick-up's engine object, to notice it was destroyed
    };

    Routine CollectResourceEmitterRoutine();
    // Whether the emitter may be hit now; unless told to check the facing, as if the collector faced it.
    bool IsEmitterAvailable(BaseResourceEmitter& emitter, bool checkFacing = true);
    // Turns the standing hero to an emitter in reach behind it; whether it turned.
    bool TurnToWhenStanding(BaseResourceEmitter& emitter);
    void AddResourceToCollect(scene::IBaseResource& pickup);
    void RemoveResourceToCollect(scene::IBaseResource& pickup);
    Routine CollectResource(scene::IBaseResource* pickup, std::shared_ptr<ObjectHandle> alive);
    // The storage rules of one ready pick-up: left lying (the player's can't-collect reaction, unless
    // quiet) when the bag lacks room, unless paid for, not to be wasted, or allowed past the free place.
    // True when it was taken.
    bool TakePickup(scene::IBaseResource& pickup, bool quiet = false);
    // Collects the pick-up and remembers its flight, so that CompleteDeliveries can end it.
    void SendFlying(scene::IBaseResource& pickup);

    Ref<ResourceStorage> _resourceStorage;
    float _interval = 1.0f;
    float _exchangeInterval = 0.1f;
    std::string _id = "Player";
    Ref<scene::CharacterAnimator> _animator;
    Ref<session::CharacterToolController> _toolController;
    std::vector<settings::ResourceType> _resourceMask;
    bool _notWasteResources = false;
    // A MessageInfoHandlerResource (its header includes this one).
    Ref<Component> _messageInfoHandlerResource;
    float _powerMultiplier = kDefaultPowerMultiplier;
    float _maxStandingDistance = 0.001f;
    float _workerPowerMultiplier = 1.0f;

    bool _collectingStartedArmed = false;
    float _standTime = 0.0f;
    Vector3 _previousPosition = Vector3::zero;
    bool _isArena = false;
    std::vector<Ref<BaseResourceEmitter>> _activeEmitters;
    std::vector<Ref<BaseResourceEmitter>> _missingToolEmitters;
    RoutineHandle _collectResourceEmitterRoutine;
    const void* _currentLimitedResourceReceiver = nullptr;
    bool _currentReceiverFull = false;
    std::map<scene::IBaseResource*, PendingPickup> _resourcesToCollect;
    // The pick-ups this collector sent flying, until their flights are seen to have ended.
    std::vector<std::pair<scene::IBaseResource*, std::shared_ptr<ObjectHandle>>> _inFlight;
    EventConnection _autoSaveStarted;

public:
    WF_SERIALIZABLE(ResourceCollector, WF_FIELD(_resourceStorage), WF_FIELD(_interval),
                    WF_FIELD(_exchangeInterval), WF_FIELD(_id), WF_FIELD(_animator),
                    WF_FIELD(_toolController), WF_FIELD(_resourceMask), WF_FIELD(_notWasteResources),
                    WF_FIELD(_powerMultiplier), WF_FIELD(_maxStandingDistance),
                    WF_FIELD(_workerPowerMultiplier), WF_FIELD(_messageInfoHandlerResource))
};

// A trigger volume that accepts collectors whose id is one of the words of its mask.
class ResourceCollectorTrigger : public scene::BehaviourTrigger<ResourceCollector>, public IResourceHolder {
public:
    Transform* GetPose(settings::ResourceType) override { return &GetTransform(); }
    const std::string& AllowCollectorMask() const { return _allowCollectorMask; }
    void SetAllowCollectorMask(std::string mask) { _allowCollectorMask = std::move(mask); }

protected:
    ResourceCollectorTrigger() = default;
    bool IsValid(ResourceCollector& collector) override;

private:
    std::string _allowCollectorMask = "Player";

public:
    WF_SERIALIZABLE(ResourceCollectorTrigger, WF_FIELD(_allowCollectorMask))
};

// A pickup trigger that forwards one pick-up at a time to the collector it names. Pick-ups that arrive
// together are passed one after another: one turned away while another was inside is offered again by
// its stay reports once the zone is empty, since it gets no new entry report while it lies there.
class ResourceMonoTrigger : public scene::BehaviourTargetedTrigger<scene::IBaseResource, ResourceCollector> {
public:
    using TriggerBase = scene::BehaviourTargetedTrigger<scene::IBaseResource, ResourceCollector>;

protected:
    bool IsValid(scene::IBaseResource& pickup) override;
    void OnTriggerStay(Collider& other) override;

public:
    WF_SERIALIZABLE_BASES(ResourceMonoTrigger, TriggerBase)
};

// A landing zone for leaving the boat: the exit is the point of its box closest to the boat.
class Sand : public Component, public virtual scene::ITriggerTarget {
public:
    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }
    Vector3 GetExit(Vector3 position) const;
    void SetCollider(BoxCollider* collider) { _collider.Reset(collider); }

protected:
    void OnDisable() override { _disabled.Invoke(*this); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<BoxCollider> _collider;
    Event<scene::ITriggerTarget&> _disabled;

public:
    WF_SERIALIZABLE(Sand, WF_FIELD(_collider))
};

}  // namespace wf::economy
