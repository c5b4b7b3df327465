#pragma once
// The pick-up of one resource type: a drop lying in the world until a collector takes it (credited to
// the collector's storage by the collector), a set of drops made from one amount, or a transfer that
// only shows a resource flying between two holders. Pooled per type by ResourceFactory.
//
// Every drop sets all of its flags from the behaviour flags it is given: a pooled pick-up keeps nothing
// of an earlier drop, so a drop without DontWaste or IgnoreAvailablePlace never overflows a bag.

#include <functional>
#include <string>
#include <vector>

#include "economy/resources/IResourceHolder.h"
#include "economy/resources/ResourceMaterial.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "scene/factories/TypedFactory.h"
#include "scene/resources/BaseResource.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {

using scene::ResourceBehaviourType;
using settings::ResourceType;

class Resource : public scene::BaseResource<ResourceType> {
    using Base = scene::BaseResource<ResourceType>;

public:
    // Seconds a drop lies before it hides itself (unless DontDestroy).
    static constexpr float kHideDelay = 10.0f;
    // A golden pick-up carries this many times its stored amount.
    static constexpr int kGoldenFactor = 5;
    // Sets never make more pick-ups than this at one spot.
    static constexpr int kMaxSetCount = 5;
    static constexpr std::string_view kMainColorProperty = "_MainColor";
    static constexpr std::string_view kLerpValueProperty = "_LerpValue";
    static constexpr std::string_view kStrokeMaterialMarker = "Object_Stroke";
    static constexpr Color kCantCollectColor{1, 0, 0, 1};

    using ArrivalCallback = std::function<void(ResourceType)>;
    using DropCallback = std::function<void(Resource&)>;

    // ---- creators (each returns none, with an error logged, without a factory or a template) ----

    // A pick-up of the type from the factory (no parent), initialised as a drop.
    static Resource* CreateDrop(ResourceType type, Vector3 position, int amount, ResourceBehaviourType flags,
                                const std::string& placement);
    // The amount as at most five drops at one position (CalculateCounts), in order.
    static std::vector<Resource*> CreateSet(ResourceType type, Vector3 position, int amount,
                                            ResourceBehaviourType flags, const std::string& placement);
    // The amount spread on a circle of the radius around the position, from a random start angle.
    static std::vector<Resource*> CreateSet(ResourceType type, Vector3 position, int amount, float radius,
                                            ResourceBehaviourType flags, const std::string& placement);
    // Drops the amount over time, one drop per period (the caller runs the routine); each drop goes to
    // onDrop, and completed runs at the end.
    static Routine CreateDistributedSet(ResourceType type, Vector3 position, int amount,
                                        ResourceBehaviourType flags, std::string placement, float period,
                                        int maxAmountToSpawn, std::function<void()> completed,
                                        DropCallback onDrop);
    // A pick-up flying from the sender's pose to the receiver's for about 0.5 s; never collected. A holder
    // destroyed meanwhile leaves the flight at the last pose seen.
    static Resource* CreateTransfer(ResourceType type, IResourceHolder& sender, IResourceHolder& receiver,
                                    ArrivalCallback arrived);

    // The counts of a circle set, in drop order.
    static std::vector<int> CircleSetCounts(int amount);
    // The counts of a distributed set, in drop order: ones when the limit is below 2 or not below the
    // amount; else portions of amount / maxCount, the first with the remainder, and never more portions than
    // the limit (an amount whose portions would not keep it, 7 at 5 say, is split into maxCount counts).
    static std::vector<int> DistributedSetCounts(int amount, int maxCount);

    // ---- a drop ----

    // The base's set-up, then the drop's own flags (each set or cleared), the resting outline, the hide
    // routine (unless DontDestroy), the golden look and the collider; the amount stays as it is.
    void Initialize(Vector3 position, ResourceBehaviourType flags, std::string placement) override;
    // The amount, then Initialize.
    void InitializeDrop(Vector3 position, int amount, ResourceBehaviourType flags, std::string placement);

    // The units carried: five times the stored amount while golden.
    int Amount() const { return _golden ? _amount * kGoldenFactor : _amount; }
    int StoredAmount() const { return _amount; }
    void SetAmount(int amount) { _amount = amount; }
    bool IsGolden() const { return _golden; }
    // The keeper of the renderer's own materials; gold in every slot but the outline while golden.
    const ResourceMaterial& Materials() const { return _resourceMaterial; }
    bool AlreadyCredited() const { return _alreadyCredited; }
    bool IgnoreAvailablePlace() const { return _ignoreAvailablePlace; }
    bool DontWasteAvailablePlace() const { return _dontWasteAvailablePlace; }

    // The base's don't-waste flag; else, with DontWasteAvailablePlace, whether the collector's storage has
    // room for the stored amount (not the golden one).
    bool DontWaste(scene::ResourceCollector& collector) const override;

    // Raises CollectionInitiated: a collector starts (true) or gives up (false) trying to take it.
    void InitiateCollect(scene::ResourceCollector& collector, bool started);
    Event<scene::ResourceCollector&, bool> CollectionInitiated;

    // The bag-full reaction: the can't-collect feedback and, unless one runs, a red flash and a hop.
    void CantCollect();
    bool IsJumping() const { return _jumpRoutine.IsRunning(); }

    void SetCollisions(bool enabled);
    Collider* GetCollider() const { return _collider.Get(); }

    // ---- the outline and the silhouette ----

    // Flashes the outline in the colour, fading back to the stroke colour over 1 s.
    void Flash(Color color);
    // The outline colour at the blend t from the stroke colour to the colour.
    void SetFlash(float t, Color color);
    void SetLerpColorValue(float value);
    // What the pick-up's renderer is told for the outline slot and the main slot (the renderer's
    // property block); the outline colour stays at the stroke colour without an outline slot.
    Color OutlineColor() const { return _outlineColor; }
    float LerpColorValue() const { return _lerpValue; }
    int FlashMaterialIndex() const { return _flashMaterialIndex; }
    Color StrokeColor() const { return _strokeColor; }

    // For pick-ups set up in code.
    void SetCollider(Collider* collider) { _collider.Reset(collider); }
    void SetMeshRenderer(Renderer* renderer) { _meshRenderer.Reset(renderer); }
    void SetMainMaterialIndex(int index) { _mainMaterialIndex = index; }

protected:
    void Awake() override;
    // A pick-up has no step of its own each frame (its routines and its collider's triggers do its work):
    // thousands lying about cost the frame loop nothing.
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool MaterialSlotExists(int index) const;
    Routine JumpRoutine();
    Routine FlashRoutine(Color color);
    Routine TransferRoutine(HolderRef sender, HolderRef receiver, ArrivalCallback arrived);
    void StopOwnRoutine(RoutineHandle& handle);

    Ref<Collider> _collider;
    Ref<Renderer> _meshRenderer;
    int _mainMaterialIndex = 0;
    Color _strokeColor{1, 1, 1, 1};
    int _amount = 1;
    bool _dontWasteAvailablePlace = false;
    bool _ignoreAvailablePlace = false;
    bool _alreadyCredited = false;
    bool _golden = false;
    int _flashMaterialIndex = -1;
    ResourceMaterial _resourceMaterial;
    Color _outlineColor{1, 1, 1, 1};
    float _lerpValue = 0.0f;
    RoutineHandle _jumpRoutine;
    RoutineHandle _flashRoutine;

public:
    WF_SERIALIZABLE_DERIVED(Resource, Base, WF_FIELD(_collider), WF_FIELD(_meshRenderer),
                            WF_FIELD(_mainMaterialIndex), WF_FIELD(_strokeColor))
};

class ResourceFactory : public scene::TypedFactory<ResourceFactory, Resource, ResourceType> {
public:
    // Authoring checks of the template list; nothing to do in the game.
    void LogDuplicates() { LogDuplicatesInternal(); }
    void RemoveDuplicates() { RemoveDuplicatesInternal(); }

    using FactoryType = scene::TypedFactory<ResourceFactory, Resource, ResourceType>;
    WF_SERIALIZABLE_BASES(ResourceFactory, FactoryType)
};

}  // namespace wf::economy

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::economy::ResourceFactory,
                                             wf::economy::ResourceFactory::Product>;
extern template class wf::scene::TypedFactory<
    wf::economy::ResourceFactory, wf::economy::ResourceFactory::Product, wf::economy::ResourceFactory::Key>;
