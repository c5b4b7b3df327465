#pragma once
// A harvestable world object (a tree, a rock, a bush): a trigger volume that reacts to resource
// collectors. A collector that comes in with the right tool hits it in rounds; each hit takes health, the
// visual parts break one by one from the top as health falls, and every part that breaks drops pick-ups.
// A depleted emitter shrinks away and grows back after its revive time. The revive time and any partial
// damage live in the save under the emitter's static id, so a tree cut before the game was closed is
// still cut, or has grown back, when the level loads again.
//
// Health is never kept between 0 and one part's health: a value below 25 becomes 0.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/resources/ResourceMaterial.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/tween/Ease.h"
#include "scene/batching/MeshBatching.h"
#include "scene/effects/CustomVfxType.h"
#include "scene/resources/ResourceBehaviourType.h"
#include "settings/MissionTypes.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/ResourceEmitterParameters.h"
#include "ui/hud/ResourceReviveTimer.h"

namespace wf::economy {

class Resource;

class BaseResourceEmitter : public ResourceCollectorTrigger {
public:
    static constexpr float DefaultHealth = 100.0f;
    static constexpr float PartHealth = 25.0f;
    static constexpr int BreakTrigger = Animator::StringToHash("Break");
    // Seconds of the regrowth's steps.
    static constexpr float kReviveStartDelay = 0.2f;
    static constexpr float kShrinkTime = 0.3f;
    static constexpr float kGrowTime = 1.5f;
    static constexpr float kPartShowTime = 0.5f;
    static constexpr float kPartsLowerTime = 0.25f;

    // One breakable part of the model, lowest first.
    class Part {
    public:
        enum class State : std::int32_t { NotInitialized = 0, Normal = 1, Broken = 2 };

        // _offset above root with _useOffset, else the part object's position, else root.
        Vector3 GetPosition(Vector3 root) const;
        // GetPosition with _usePartSpawnPosition, else root.
        Vector3 GetSpawnPosition(Vector3 root) const;
        void Show();
        void Hide();
        GameObject* Object() const { return _object.Get(); }
        void SetObject(GameObject* object) { _object.Reset(object); }

        State PartState = State::NotInitialized;

    private:
        Ref<GameObject> _object;
        bool _scaledObjectActivation = false;
        bool _usePartSpawnPosition = false;
        bool _useOffset = false;
        Vector3 _offset = Vector3::zero;

    public:
        WF_SERIALIZABLE(Part, WF_FIELD(_object), WF_FIELD(_scaledObjectActivation),
                        WF_FIELD(_usePartSpawnPosition), WF_FIELD(_useOffset), WF_FIELD(_offset))
    };

    // One hit; Empty (and nothing else) while busy. Returns the action the collector plays.
    settings::CharacterAction Collect(ResourceCollector& collector);
    // Whether the collector may hit now: tool, regrowth, on-site, distance and facing rules.
    bool IsAvailable(ResourceCollector& collector);
    // Whether it may once it faces the emitter: every rule but the facing holds.
    bool IsAvailableFacingIt(ResourceCollector& collector) { return IsAvailable(collector, false); }
    bool HasTool(ResourceCollector& collector) const { return collector.GetDamage(_upgradeType) > 0; }
    virtual int GetResourceCount(ResourceCollector& collector);
    // Restores a stored health and redraws the parts without drops.
    void SetHeathAndUpdateView(float health);

    float Health() const { return _health; }
    // Values below one part's health become 0; below the initial health the value is saved, else the
    // saved value is removed.
    void SetHealth(float value);
    virtual float InitialHealth() const { return static_cast<float>(_parts.size()) * PartHealth; }
    virtual bool Busy() const { return _busy || _health <= 0 || _reviveRoutine.IsRunning(); }
    bool IsReady() const { return _health > 0 && !_reviveRoutine.IsRunning(); }
    bool IsReviving() const { return _reviveRoutine.IsRunning(); }
    // Never-revive emitters (their own flag, or every emitter of a battle-zone level) stay depleted on
    // their level for good: the save keeps their ids per level.
    bool DontRevive() const;
    // The emitter's object is active; for a grow-plot emitter, its plot's object is.
    bool IsVisible() const;
    bool IgnoreInterval() const { return _ignoreInterval; }
    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    Transform* Root() const { return _scaleRoot.Get(); }
    Transform& CameraTarget() { return _cameraTarget ? *_cameraTarget : GetTransform(); }
    std::string LevelName() const;
    // "{level}-{floor(|position|^2 x 100)}-{name}-{sibling index}", computed once.
    const std::string& StaticObjectId();
    const std::vector<Part>& Parts() const { return _parts; }
    virtual const settings::ResourceEmitterSettings* ResourceEmitterSettings() = 0;

    // Raised at every hit, and when a hit depletes the emitter.
    Event<BaseResourceEmitter&> ResourceCollected;
    Event<BaseResourceEmitter&, ResourceCollector&> Collected;

    // Designer data for emitters built in code (before they enable).
    void SetParts(std::vector<Part> parts) { _parts = std::move(parts); }
    void SetUpgradeType(settings::UpgradeType type) { _upgradeType = type; }
    void SetCharacterAction(settings::CharacterAction action) { _characterAction = action; }
    void SetCustomCollectorAngle(float angle) { _customCollectorAngle = angle; }
    void SetScaleRoot(Transform* root) { _scaleRoot.Reset(root); }
    void SetReviveTimer(ui::ResourceReviveTimer* timer) { _reviveTimer.Reset(timer); }
    void SetPartsMotionRoot(Transform* root) { _partsMotionRoot.Reset(root); }
    void SetIgnoreInterval(bool value) { _ignoreInterval = value; }
    void SetFakeEmitter(bool value) { _fakeEmitter = value; }
    void SetDontRevive(bool value) { _dontRevive = value; }
    void SetObstacle(NavMeshObstacle* obstacle) { _obstacle.Reset(obstacle); }
    void SetResourceReceiver(LimitedResourceReceiverBase* receiver) { _resourceReceiver.Reset(receiver); }
    void SetForceGrowOnEnableForPurchase(bool value) { _forceGrowOnEnableForPurchase = value; }
    void SetFullGrowOnPurchase(bool value) { _fullGrowOnPurchase = value; }

protected:
    BaseResourceEmitter() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }
    void OnBeginInteraction(ResourceCollector& collector) override;
    void OnEndInteraction(ResourceCollector& collector) override;

    virtual void Initialize();
    // The pick-ups of one broken part (none are made by the base).
    virtual std::vector<Resource*> DropContents(Vector3 position, int count,
                                                const std::string& placement) = 0;
    virtual std::vector<Resource*> DropEventContents(Vector3 position, int count,
                                                     ResourceCollector& collector,
                                                     const std::string& placement) = 0;
    virtual void PlayFeedbacks(ResourceCollector* /*collector*/) {}
    virtual void Revived(ResourceCollector* /*collector*/) {}
    void ScaleRoot(float value, float time, Ease ease, std::function<void()> callback);

    using BrokenCallback = std::function<void(Vector3 partPosition, Vector3 dropPosition)>;
    void SetBusy(bool busy) { _busy = busy; }
    // The parts redrawn for the health after a hit (or a restore); a variant may draw itself otherwise.
    virtual Routine UpdateViewRoutine(Ref<ResourceCollector> collector, float delay, BrokenCallback broken,
                                      std::function<void()> updated);

private:
    void HandleOnEnableRevive();
    void HandleInGameRevive(ResourceCollector* collector);
    void BreakResource();
    bool Revive();
    void Ready();
    void StartRevive(ResourceCollector* collector);
    Routine ReviveRoutine(Ref<ResourceCollector> collector);
    Routine ColliderEnableRoutine();
    float ReviveTime();
    // The plot's purchase plants this emitter (the settings' or the emitter's own grow-on-enable switch).
    bool GrowsOnPurchase() const;
    float AngleLimit();
    bool IsAvailable(ResourceCollector& collector, bool checkFacing);
    void TryDropOfferResource(ResourceCollector& collector, Vector3 position, const std::string& placement);
    void PlayBreakAnimation();
    void PlayBreakEffect(Vector3 position);

    settings::UpgradeType _upgradeType = settings::UpgradeType::None;
    float _customCollectorAngle = -1.0f;
    scene::CustomVfxType _vfxType = scene::CustomVfxType::None;
    // The break effect instead of _vfxType when no part or five and more stand (with a parts motion root).
    scene::CustomVfxType _rootMotionBottomFVX = scene::CustomVfxType::None;
    settings::CharacterAction _characterAction = settings::CharacterAction::Empty;
    bool _singleActivePart = false;
    std::vector<Part> _parts;
    Ref<Transform> _partsMotionRoot;
    Ref<Transform> _scaleRoot;
    Ref<NavMeshObstacle> _obstacle;
    Ref<GameObject> _objectToHideIfCollected;
    Ref<GameObject> _objectToShowIfCollected;
    Ref<Animator> _breakAnimator;
    bool _randomOrientation = false;
    Ref<Collider> _collider;
    // The regrowth timer over the emitter, shown while it regrows.
    Ref<ui::ResourceReviveTimer> _reviveTimer;
    bool _ignoreInterval = false;
    bool _fakeEmitter = false;
    // The parts' meshes combined under the prefix and the count of intact parts, shared between emitters
    // of a kind in the same state of damage (optional).
    std::string _meshIdPrefix;
    Ref<scene::RuntimeMeshCombiner> _partsMeshCombiner;
    bool _dontRevive = false;
    // The purchase that plants a grow-plot emitter: until it is full the emitter stays inert.
    Ref<LimitedResourceReceiverBase> _resourceReceiver;
    bool _forceGrowOnEnableForPurchase = false;
    bool _fullGrowOnPurchase = false;
    bool _disableSelfRevive = false;
    Ref<Transform> _cameraTarget;
    bool _isOfferLootSkipped = false;

    bool _rewindTimeFix = false;
    bool _busy = false;
    float _health = 0.0f;
    RoutineHandle _reviveRoutine;
    std::string _staticObjectId;

public:
    WF_SERIALIZABLE_DERIVED(BaseResourceEmitter, ResourceCollectorTrigger, WF_FIELD(_upgradeType),
                            WF_FIELD(_customCollectorAngle), WF_FIELD(_vfxType),
                            WF_FIELD(_rootMotionBottomFVX), WF_FIELD(_characterAction),
                            WF_FIELD(_singleActivePart), WF_FIELD(_parts), WF_FIELD(_partsMotionRoot),
                            WF_FIELD(_scaleRoot), WF_FIELD(_obstacle), WF_FIELD(_objectToHideIfCollected),
                            WF_FIELD(_objectToShowIfCollected), WF_FIELD(_breakAnimator),
                            WF_FIELD(_randomOrientation), WF_FIELD(_collider), WF_FIELD(_reviveTimer),
                            WF_FIELD(_ignoreInterval), WF_FIELD(_fakeEmitter), WF_FIELD(_meshIdPrefix),
                            WF_FIELD(_partsMeshCombiner), WF_FIELD(_dontRevive), WF_FIELD(_resourceReceiver),
                            WF_FIELD(_forceGrowOnEnableForPurchase), WF_FIELD(_fullGrowOnPurchase),
                            WF_FIELD(_disableSelfRevive), WF_FIELD(_cameraTarget),
                            WF_FIELD(_isOfferLootSkipped))
};

// The emitter of one resource type: trees, rocks and most harvestables.
class ResourceEmitter : public BaseResourceEmitter {
public:
    settings::ResourceType ResourceType() const { return _type; }
    scene::ResourceBehaviourType BehaviourType() const { return _behaviourType; }
    const settings::ResourceEmitterSettings* ResourceEmitterSettings() override;
    // The tool's power, plus the level's emitter bonus of the type on the player's first hit.
    int GetResourceCount(ResourceCollector& collector) override;
    // The golden look: its renderers draw with "Gold" and its drops are golden.
    bool GoldenSet() const { return _resourceMaterialSet.GoldenSet(); }
    void SetGoldenSet(bool value) { _resourceMaterialSet.SetGoldenSet(value); }

    // Every drop this emitter makes (type, position, amount, flags, placement), raised before the
    // pick-ups are made: the harvest's printed trail and checks follow it.
    struct Drop {
        settings::ResourceType type;
        Vector3 position;
        int count;
        scene::ResourceBehaviourType flags;
        std::string placement;
    };
    Event<const Drop&> Dropped;

    void SetResourceType(settings::ResourceType type) { _type = type; }

protected:
    // The material set from the emitter's own object, then every part shown.
    void Initialize() override;
    std::vector<Resource*> DropContents(Vector3 position, int count, const std::string& placement) override;
    std::vector<Resource*> DropEventContents(Vector3 position, int count, ResourceCollector& collector,
                                             const std::string& placement) override;
    void PlayFeedbacks(ResourceCollector* collector) override;
    void Revived(ResourceCollector* collector) override;

private:
    settings::ResourceType _type = settings::ResourceType::Wood;
    scene::ResourceBehaviourType _behaviourType = scene::ResourceBehaviourType::Default;
    ResourceMaterialSet _resourceMaterialSet;
    const settings::ResourceEmitterSettings* _resourceEmitterSettings = nullptr;
    bool _settingsLookedUp = false;

public:
    WF_SERIALIZABLE_DERIVED(ResourceEmitter, BaseResourceEmitter, WF_FIELD(_type), WF_FIELD(_behaviourType))
};

}  // namespace wf::economy
