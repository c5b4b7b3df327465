#pragma once
// Fishing: places in the water spawn a school of fish while a fishing target (the hero swimming, later
// the boat) is inside, and take it away when the target leaves, remembering the kinds not yet caught so
// the same fish come back. The target's fishing trigger, a volume around the character, takes one fish at
// a time: with a fishing rod and a fisher level high enough for the fish, the catch runs for the fish's
// catch time and the character's collector then takes the fish like any pick-up, always into the bag,
// whatever its free place. A fished-out place makes a new school after the revive time of Fish.

#include <cstdint>
#include <string>
#include <vector>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/resources/FishResourceType.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceBehaviours.h"
#include "economy/views/BaseTriggerView.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/Collider.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "scene/triggers/ITriggerTarget.h"
#include "session/markers/SmallMarkers.h"
#include "session/world/CharacterToolController.h"
#include "settings/ResourceEmitterParameters.h"

namespace wf::economy {

class ResourceCollector;

// One fish of a fishing place: the pick-up that is caught and collected, its swimming and catch.
class FishResource : public scene::TypedFactoryProduct<FishResourceType>,
                     public virtual scene::ITriggerTarget {
public:
    static constexpr std::string_view kPlacement = "fishing_place";
    static constexpr ResourceBehaviourType kFlags = ResourceBehaviourType::DontDestroy |
                                                    ResourceBehaviourType::AlternativeBehavior |
                                                    ResourceBehaviourType::IgnoreAvailablePlace;

    // A fish of the kind from the scene's fish factory, initialised; none (an error logged) without one.
    static FishResource* Create(FishResourceType type, Vector3 position, const std::string& placement);

    // The amount from the kind's count settings and its bonus tool, the level of the kind, and the pick-up
    // dropped at the position with the fish's flags.
    void Initialize(Vector3 position, const std::string& placement);
    void BeginFishing(ResourceCollector& collector);
    void EndFishing(ResourceCollector& collector);
    // The lock sign over a fish too strong for the fisher level (shown only when the sign could be made).
    void ShowInfo();
    void HideInfo();
    bool InfoShown() const { return _infoShown; }
    // The lock sign while it is shown.
    session::FishLock* GetFishLock() const { return _fishLock.Get(); }

    Resource* GetResource() const { return _resource.Get(); }
    settings::ResourceType ResourceType() const {
        return _resource ? _resource->Type() : settings::ResourceType::None;
    }
    int Level() const { return _level; }
    const settings::FishResourceSet* CountSettings();

    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

    void SetResource(Resource* resource) { _resource.Reset(resource); }
    void SetResourceBehaviour(FishResourceBehaviour* behaviour) { _resourceBehaviour.Reset(behaviour); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // The pick-up's amount: the kind's count plus the bonus tool's value less one.
    int AmountFor(float toolValue);
    void SubscribeTool();
    void UnsubscribeTool();

    Ref<Resource> _resource;
    Ref<FishResourceBehaviour> _resourceBehaviour;
    int _level = 1;
    bool _infoShown = false;
    Ref<session::FishLock> _fishLock;
    const settings::FishResourceSet* _countSettings = nullptr;
    bool _countSettingsLookedUp = false;
    SubscriptionId _toolSubscription = 0;
    int _subscribedTool = 0;
    Event<scene::ITriggerTarget&> _disabled;

public:
    WF_SERIALIZABLE_DERIVED(FishResource, scene::TypedFactoryProduct<FishResourceType>, WF_FIELD(_resource),
                            WF_FIELD(_resourceBehaviour), WF_FIELD(_level))
};

class FishResourceFactory : public scene::TypedFactory<FishResourceFactory, FishResource, FishResourceType> {
public:
    void LogDuplicates() { LogDuplicatesInternal(); }
    void RemoveDuplicates() { RemoveDuplicatesInternal(); }

    using FactoryType = scene::TypedFactory<FishResourceFactory, FishResource, FishResourceType>;
    WF_SERIALIZABLE_BASES(FishResourceFactory, FactoryType)
};

// What a fishing place serves: the hero's fisher, later the boat.
class BaseFishingTarget : public scene::FactoryProduct, public virtual scene::ITriggerTarget {
public:
    // Shows the rod in the hands when the target has fishing power.
    virtual void BeginFishing();
    virtual void EndFishing();
    // The fishing rod's value as the target's power.
    void FishingToolUpdated(float value) { _fishingPower = static_cast<int>(value); }

    bool FishingStarted = false;
    // How many fishing places the target is inside.
    int InteractionCounter = 0;
    int FishingPower() const { return _fishingPower; }
    // The rod icon shown over the target while it has no rod (the world-space message).
    bool RodHintShown() const { return _rodHintShown; }
    void ShowRodHint(bool shown);

    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

    void SetToolController(session::CharacterToolController* controller) {
        _toolController.Reset(controller);
    }
    void SetFishingPower(int power) { _fishingPower = power; }

protected:
    void OnEnable() override {}
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

    Ref<session::CharacterToolController> _toolController;
    // A MessageInfoHandlerResource over the target (its header includes the collector's, as this does).
    Ref<Component> _messageInfoHandlerResource;
    int _fishingPower = 0;
    bool _rodHintShown = false;
    Event<scene::ITriggerTarget&> _disabled;

public:
    WF_SERIALIZABLE(BaseFishingTarget, WF_FIELD(_toolController), WF_FIELD(_messageInfoHandlerResource),
                    WF_FIELD(_fishingPower))
};

// The hero as a fishing target: enabled while the hero swims.
class PlayerFisher : public BaseFishingTarget {
public:
    WF_SERIALIZABLE_DERIVED(PlayerFisher, BaseFishingTarget)
};

// A place in the water whose school comes while a fishing target is inside.
class FishingPlace : public scene::BehaviourTrigger<BaseFishingTarget> {
public:
    static constexpr int kDefaultFishCount = 15;

    // Starts the spawn routine unless it runs.
    void Spawn();
    // Stops the routine and returns every live fish; the uncaught kinds stay remembered.
    void Despawn();

    bool EnableOnAwake() const { return _enableOnAwake; }
    const std::vector<settings::FishResourceSet>& FishCollection() const { return _fishCollection; }
    const std::vector<Ref<FishResource>>& FishSchool() const { return _fishSchool; }
    const std::vector<FishResourceType>& FishSchoolSet() const { return _fishSchoolSet; }
    float ReviveTimer() const { return _reviveTimer; }

    // Raised when one of the place's fish was collected.
    Event<FishingPlace&, FishResource&> FishCaught;

    void SetFishCount(int count) { _fishCount = count; }
    void SetEnableOnAwake(bool value) { _enableOnAwake = value; }
    void SetFishCollection(std::vector<settings::FishResourceSet> collection) {
        _fishCollection = std::move(collection);
    }
    void SetDistribution(float radius) { _distribution = radius; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }
    bool IsValid(BaseFishingTarget& target) override { return target.IsEnabled(); }
    void OnBeginInteraction(BaseFishingTarget& target) override;
    void OnEndInteraction(BaseFishingTarget& target) override;

private:
    Routine SpawnRoutine();
    FishResourceType NextKind() const;
    void SpawnFish(FishResourceType type);
    void Forget(FishResource& fish);

    int _fishCount = kDefaultFishCount;
    bool _enableOnAwake = false;
    std::vector<settings::FishResourceSet> _fishCollection = {
        settings::FishResourceSet::Create(FishResourceType::Fish1, 3),
        settings::FishResourceSet::Create(FishResourceType::Fish2, 10),
        settings::FishResourceSet::Create(FishResourceType::Fish3, 2)};
    float _distribution = 10.0f;
    const settings::ResourceEmitterSettings* _resourceEmitterSettings = nullptr;
    std::vector<Ref<FishResource>> _fishSchool;
    std::vector<FishResourceType> _fishSchoolSet;
    RoutineHandle _spawnRoutine;
    float _reviveTimer = 0.0f;

public:
    WF_SERIALIZABLE(FishingPlace, WF_FIELD(_fishCount), WF_FIELD(_enableOnAwake), WF_FIELD(_fishCollection),
                    WF_FIELD(_distribution))
};

// A place that keeps its whole collection for as long as it exists: a caught fish is replaced at once.
class SpecialFishingPlace : public scene::BehaviourTrigger<BaseFishingTarget> {
public:
    const std::vector<Ref<FishResource>>& Fish() const { return _fish; }
    // Raised as a fish of the place is caught, before its replacement swims up.
    Event<SpecialFishingPlace&, FishResource&> FishCaught;
    const std::vector<settings::FishResourceSet>& FishCollection() const { return _fishCollection; }
    void SetFishCollection(std::vector<settings::FishResourceSet> collection) {
        _fishCollection = std::move(collection);
    }

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return true; }
    bool IsValid(BaseFishingTarget& target) override { return target.IsEnabled(); }
    void OnBeginInteraction(BaseFishingTarget& target) override;
    void OnEndInteraction(BaseFishingTarget& target) override;

private:
    Routine FillRoutine();
    void SpawnFish(FishResourceType type);
    float Radius() const;

    std::vector<settings::FishResourceSet> _fishCollection;
    Ref<Collider> _collider;
    std::vector<Ref<FishResource>> _fish;

public:
    WF_SERIALIZABLE(SpecialFishingPlace, WF_FIELD(_fishCollection), WF_FIELD(_collider))
};

// The character's volume that takes one fish at a time within reach.
class BaseFishingTrigger : public BaseTriggerView<FishResource> {
public:
    void SetResourceCollector(ResourceCollector* collector) { _resourceCollector.Reset(collector); }

protected:
    bool IsValid(FishResource& fish) override;
    void OnBeginInteraction(FishResource& fish) override;
    void OnEndInteraction(FishResource& fish) override;

    Ref<ResourceCollector> _resourceCollector;

public:
    WF_SERIALIZABLE_DERIVED(BaseFishingTrigger, BaseTriggerView<FishResource>, WF_FIELD(_resourceCollector))
};

class PlayerFishingTrigger : public BaseFishingTrigger {
public:
    WF_SERIALIZABLE_DERIVED(PlayerFishingTrigger, BaseFishingTrigger)
};

// The models of caught fish on the boat: shows the model of one kind at a time.
class FishSet : public Component {
public:
    struct FishSetElement {
        settings::ResourceType _resourceType = settings::ResourceType::None;
        Ref<GameObject> _object;

        WF_SERIALIZABLE(FishSetElement, WF_FIELD(_resourceType), WF_FIELD(_object))
    };

    // Every element's object is active exactly when its kind is the one given; an unknown kind (-1)
    // hides them all.
    void Select(settings::ResourceType type);
    void HideAll() { Select(static_cast<settings::ResourceType>(-1)); }
    // The kind shown, -1 when none is.
    settings::ResourceType Shown() const { return _shown; }

    void SetElements(std::vector<FishSetElement> elements) { _elements = std::move(elements); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<FishSetElement> _elements;
    settings::ResourceType _shown = static_cast<settings::ResourceType>(-1);

public:
    WF_SERIALIZABLE(FishSet, WF_FIELD(_elements))
};

// The boat's fishing trigger: the character casts when a fish comes in reach, and a caught fish is shown
// in the boat for half a second while the character sits back.
class FishingTrigger : public BaseFishingTrigger {
public:
    static constexpr float kShowCaughtTime = 0.5f;

    void SetFishSet(FishSet* set) { _fishSet.Reset(set); }

protected:
    void OnEnable() override;
    void OnBeginInteraction(FishResource& fish) override;
    void OnEndInteraction(FishResource& fish) override;

private:
    void PlayCharacterAction(settings::CharacterAction action);
    Routine HideCaughtRoutine(std::uint64_t serial);

    Ref<FishSet> _fishSet;
    std::uint64_t _showSerial = 0;

public:
    WF_SERIALIZABLE_DERIVED(FishingTrigger, BaseFishingTrigger, WF_FIELD(_fishSet))
};

// Shows the lock sign of the fish inside it that the fisher level cannot catch yet.
class FishingInfoTrigger : public scene::BehaviourTrigger<FishResource> {
protected:
    bool WantsFrameCallbacks() const override { return false; }
    bool IsValid(FishResource& fish) override;
    void OnBeginInteraction(FishResource& fish) override { fish.ShowInfo(); }
    void OnEndInteraction(FishResource& fish) override { fish.HideInfo(); }

public:
    WF_SERIALIZABLE(FishingInfoTrigger)
};

// Raises the fisher level to the kind's level once its receiver is full.
class FisherUpgrade : public Component {
public:
    void UnlockFisherLevel();

    void SetReceiver(LimitedResourceReceiverBase* receiver) { _resourceReceiver.Reset(receiver); }
    void SetFishResourceType(FishResourceType type) { _fishResourceType = type; }

protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    FishResourceType _fishResourceType = FishResourceType::Fish1;
    Ref<LimitedResourceReceiverBase> _resourceReceiver;
    EventConnection _fullConnection;

public:
    WF_SERIALIZABLE(FisherUpgrade, WF_FIELD(_fishResourceType), WF_FIELD(_resourceReceiver))
};

}  // namespace wf::economy

extern template class wf::scene::FactoryBase<wf::economy::FishResourceFactory,
                                             wf::economy::FishResourceFactory::Product>;
extern template class wf::scene::TypedFactory<wf::economy::FishResourceFactory,
                                              wf::economy::FishResourceFactory::Product,
                                              wf::economy::FishResourceFactory::Key>;
