#pragma once
// A piece of furniture in a home room. Its scene tag picks where it may stand: "Floor" on the room's floor,
// "Tabletop" on a surface object (a table whose surface flag is set) or else on the floor, "Wall" on the
// room's front wall; any other tag moves freely inside the room's box. An item standing on a surface
// object hangs under it and moves with it; removing the surface object leaves its items where they are.
// A move into a dead zone (the boxes of the rooms' stairs) is undone. Main thread only.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialization/Describe.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "scene/remote/AddressableFactory.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "scene/triggers/ITriggerTarget.h"

namespace wf::home {

class HomeRoom;
class InteriorObjectTrigger;

// The common base of the pooled home products, keyed by product id.
class HomeProduct : public scene::TypedFactoryProduct<std::string> {
public:
    WF_SERIALIZABLE_BASES(HomeProduct, scene::TypedFactoryProduct<std::string>)
};

class InteriorObject : public HomeProduct, public virtual scene::ITriggerTarget {
public:
    static constexpr const char* kFloorTag = "Floor";
    static constexpr const char* kTabletopTag = "Tabletop";
    // The built-in physics material of surfaces that carry things.
    static constexpr const char* kSurfaceMaterialName = "HomeTable";
    static constexpr const char* kWallTag = "Wall";
    // The physics layer the surface probe casts against.
    static constexpr const char* kLayer = "InreriorObject";
    static constexpr int kHitCount = 10;

    // Takes an object of the id from the scene's interior-object factory; once it exists initialises it
    // with the pose and room, then calls result (may be empty). Nothing without a factory (logged).
    static void Create(const std::string& id, Vector3 position, Quaternion rotation, HomeRoom* room,
                       std::function<void(InteriorObject&)> result);

    void Initialize(Vector3 position, Quaternion rotation, HomeRoom* room);
    // Moves the object and its body; a box that then touches a dead zone goes back to the last accepted
    // position.
    void SetPosition(Vector3 position);
    bool IsIntersectsDeadZones() const;
    bool IsIntersectsDeadZone(const Bounds& box) const;
    void ValidatePosition();
    bool HasValidPosition() const { return _validPosition.has_value(); }
    std::optional<Vector3> ValidPosition() const { return _validPosition; }
    Vector3 PreviousPosition() const { return _previousPosition; }
    bool HasCollisions() const;
    void Select(bool value);
    bool Selected() const { return _selected; }
    void UpdateCollisions(bool hasCollisions);
    // The highlight of every material of the object's mesh renderers: the colour it lerps to and how far.
    void SetHighlight(Color color, float value);
    void SetHighlightColor(Color color);
    void SetHighlightValue(float value);
    // The ids of the two highlight properties, resolved on first use.
    static int ColorToLerpId();
    static int LerpValueId();

    // The box the position may take in the room: whole-unit extents around the room's centre; floor and
    // tabletop objects at floor height (half a unit more room on an axis whose footprint rounds up odd),
    // wall objects out to the front and side walls.
    Bounds GetMotionBounds();
    // The same rule over given boxes (the room's and the object's world box).
    static Bounds MotionBounds(const Bounds& room, Vector3 footprint, const std::string& tag);
    void ClampBounds();
    void FixPosition(Vector3 normal);
    void SetParent(InteriorObject* parent);
    InteriorObject* Parent() const { return _parent.Get(); }
    const std::set<InteriorObject*>& Attachments() const { return _attachments; }
    void Rotate(float angle);
    // The placement bounce: the first child's scale follows the bounce curve, then returns to 1.
    void Bounce();
    void Destroy() override;

    bool IsCarpet() const { return _isCarpet; }
    bool HasSurface() const { return _hasSurface; }
    BoxCollider* Collider() const { return _collider.Get(); }
    HomeRoom* Room() const { return _room.Get(); }
    void SetRoom(HomeRoom* room) { _room.Reset(room); }
    InteriorObjectTrigger* Trigger() const { return _trigger.Get(); }
    // Designer data for objects built in code.
    void SetParts(BoxCollider* collider, bool hasSurface);

    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetUp();
    Transform* FactoryTransform() const;

    bool _isCarpet = false;
    float _bounceTime = 0.3f;
    AnimationCurve _bounceCurve;
    bool _hasSurface = false;
    // The built-in "HomeTable" material, given to the collider of an object with a surface.
    std::shared_ptr<PhysicMaterial> _surfaceMaterial;
    Ref<BoxCollider> _collider;
    Ref<InteriorObjectTrigger> _trigger;
    // Every mesh renderer of the object and its children, found at set-up.
    std::vector<Ref<MeshRenderer>> _meshRenderers;
    Ref<Rigidbody> _rigidbody;
    std::optional<Vector3> _validPosition;
    Vector3 _previousPosition;
    bool _selected = false;
    bool _setUp = false;
    Ref<InteriorObject> _parent;
    std::set<InteriorObject*> _attachments;
    Ref<HomeRoom> _room;
    Event<scene::ITriggerTarget&> _disabled;

public:
    WF_SERIALIZABLE_DERIVED(InteriorObject, HomeProduct, WF_FIELD(_isCarpet), WF_FIELD(_hasSurface),
                            WF_FIELD(_bounceTime), WF_FIELD(_bounceCurve), WF_FIELD(_collider),
                            WF_FIELD(_trigger))
};

// The overlap volume of an interior object: other interior objects inside it (carpets never count)
// colour the owner red while it is selected.
class InteriorObjectTrigger : public scene::BehaviourTrigger<InteriorObject> {
public:
    InteriorObject* Owner() const { return _interiorObject.Get(); }
    void SetOwner(InteriorObject* owner) { _interiorObject.Reset(owner); }
    bool HasCollisions() const { return !Targets.empty(); }

    bool IsValid(InteriorObject& other) override;
    void OnBeginInteraction(InteriorObject& other) override;
    void OnEndInteraction(InteriorObject& other) override;

private:
    Ref<InteriorObject> _interiorObject;

public:
    WF_SERIALIZABLE(InteriorObjectTrigger, WF_FIELD(_interiorObject))
};

class InteriorObjectFactory
    : public scene::AddressableFactory<InteriorObjectFactory, InteriorObject, std::string> {};

}  // namespace wf::home
