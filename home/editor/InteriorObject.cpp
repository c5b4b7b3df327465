/*
 * Places, moves and highlights a piece of furniture, and keeps it linked to the surface it stands
 * on. Create takes an object from the factory, and Initialize clears what an earlier use left
 * before setting pose and room. SetPosition refuses dead zones, while ClampBounds holds the object
 * in its motion box and hands over to FixPosition, which turns wall pieces and drops tabletop
 * items onto a surface. The trigger reports overlaps, which colour the object and decide whether
 * Select may record its position or has to restore the last valid one.
 */
#include "home/editor/InteriorObject.h"

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/system/Log.h"
#include "home/rooms/HomeRooms.h"
#include "scene/helpers/MaterialResource.h"

namespace wf::home {

WF_COMPONENT(wf::home::InteriorObject, "InteriorObject");
WF_COMPONENT(wf::home::InteriorObjectTrigger, "InteriorObjectTrigger");
WF_COMPONENT(wf::home::InteriorObjectFactory, "InteriorObjectFactory");

namespace {

// An odd whole footprint leaves half a unit on each side that whole-unit extents would lose.
bool RoundsUpOdd(float size) {
    // A size of 2.4 rounds up to 3 and counts as odd, 2.0 stays 2 and does not.
    const float rounded = std::ceil(size);
    const float remainder = std::fmod(rounded, 2.0f);
    return remainder > 0.0f && remainder <= 1.0f;
}

Routine RotateRoutine(Ref<InteriorObject> object) {
    // ClampBounds measures the collider's world box, so it waits for a physics step to take in the
    // new rotation. A quarter turn makes a 3 x 2 footprint 2 x 3. The object may be gone after the
    // wait.
    WaitForFixedUpdate step;
    co_await step;
    if (object) object->ClampBounds();
}

Routine BounceRoutine(Ref<InteriorObject> object, float duration, AnimationCurve curve) {
    Transform* child =
        object && object->GetTransform().ChildCount() > 0 ? object->GetTransform().GetChild(0) : nullptr;
    if (!child) co_return;
    Ref<Transform> bounced(child);
    // Time advances before the curve is read, so the last sample can lie past the duration; the
    // reset after the loop sets the scale to 1 whatever the curve ends on. A duration of 0 skips
    // straight to it.
    for (float t = 0; t < duration && bounced;) {
        t += ::wf::Time::DeltaTime();
        const float scale = curve.Evaluate(t);
        bounced->SetLocalScale(Vector3(scale, scale, scale));
        NextFrame frame;
        co_await frame;
    }
    if (bounced) bounced->SetLocalScale(Vector3::one);
}

}  // namespace

void InteriorObject::Create(const std::string& id, Vector3 position, Quaternion rotation, HomeRoom* room,
                            std::function<void(InteriorObject&)> result) {
    InteriorObjectFactory* factory = InteriorObjectFactory::Instance();
    if (!factory) {
        Debug::LogError("InteriorObject: no InteriorObjectFactory on the loaded scenes; '" + id +
                        "' is not made.");
        return;
    }
    // The factory may deliver later, so the room is held by a Ref and not by a bare pointer that
    // could outlive it.
    Ref<HomeRoom> roomRef(room);
    factory->Create(id, nullptr,
                    [position, rotation, roomRef, result = std::move(result)](InteriorObject& object) {
                        object.Initialize(position, rotation, roomRef.Get());
                        if (result) result(object);
                    });
}

void InteriorObject::Awake() {
    SetUp();
}

// Both Awake and Initialize call this, whichever comes first. The guard matters: a second run
// would take another 0.1 off a tabletop item's collider.
void InteriorObject::SetUp() {
    if (_setUp) return;
    _setUp = true;
    if (!_collider) _collider.Reset(GetGameObject().GetComponent<BoxCollider>());
    if (!_trigger) _trigger.Reset(GetGameObject().GetComponentInChildren<InteriorObjectTrigger>());
    _rigidbody.Reset(GetGameObject().GetComponent<Rigidbody>());
    _meshRenderers.clear();
    for (MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<MeshRenderer>(true))
        _meshRenderers.emplace_back(renderer);
    if (InteriorObjectTrigger* trigger = _trigger.Get(); trigger && !trigger->Owner())
        trigger->SetOwner(this);
    // The centre stays, so the box loses 0.05 at the top and at the bottom. A height of 0.5
    // becomes 0.4, and 0.1 is the least that remains.
    if (BoxCollider* collider = _collider.Get(); collider && GetGameObject().CompareTag(kTabletopTag)) {
        Vector3 size = collider->Size();
        size.y = std::max(size.y - 0.1f, 0.1f);
        collider->SetSize(size);
    }
    // Standing furniture keeps the hero out of its footprint; wall pieces and carpets do not.
    BoxCollider* collider = _collider.Get();
    if (collider && !_isCarpet && !GetGameObject().CompareTag(kWallTag) &&
        !GetGameObject().GetComponent<NavMeshObstacle>()) {
        // The obstacle copies the collider's box once, after the tabletop cut above, and does not
        // follow later changes to it.
        auto* obstacle = GetGameObject().AddComponent<NavMeshObstacle>();
        obstacle->SetShape(NavMeshObstacle::Shape::Box);
        obstacle->SetCenter(collider->Center());
        obstacle->SetSize(collider->Size());
        obstacle->SetCarving(true);
    }
    // The tabletop probe tells a surface that carries things by its collider's material.
    _surfaceMaterial = scene::LoadPhysicMaterialResource(kSurfaceMaterialName);
    if (_hasSurface && collider && _surfaceMaterial) collider->SetSharedMaterial(_surfaceMaterial);
}

// Works before or after set-up: earlier the material is not loaded yet and SetUp assigns it, later
// it is assigned here.
void InteriorObject::SetParts(BoxCollider* collider, bool hasSurface) {
    _collider.Reset(collider);
    _hasSurface = hasSurface;
    if (_hasSurface && collider && _surfaceMaterial) collider->SetSharedMaterial(_surfaceMaterial);
}

void InteriorObject::OnEnable() {
    GetTransform().SetLocalScale(Vector3::one);
}

void InteriorObject::OnDisable() {
    _disabled.Invoke(*this);
}

// Drops only this object's side of old links; leaving a parent's set is the work of Destroy. The
// starting position is not tested against dead zones, yet it becomes the one SetPosition falls
// back to.
void InteriorObject::Initialize(Vector3 position, Quaternion rotation, HomeRoom* room) {
    SetUp();
    _parent.Reset(nullptr);
    _attachments.clear();
    _selected = false;
    GetTransform().SetPositionAndRotation(position, rotation);
    if (Rigidbody* body = _rigidbody.Get()) body->SetPosition(position);
    _previousPosition = position;
    _validPosition.reset();
    if (auto* obstacle = GetGameObject().GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(true);
    _room.Reset(room);
}

bool InteriorObject::IsIntersectsDeadZone(const Bounds& box) const {
    const BoxCollider* collider = _collider.Get();
    return collider && box.Intersects(collider->bounds());
}

bool InteriorObject::IsIntersectsDeadZones() const {
    HomeRoomSet* set = HomeRoomSet::Instance();
    if (!set) return false;
    for (const Bounds& zone : set->DeadZones())
        if (IsIntersectsDeadZone(zone)) return true;
    return false;
}

// The object has to move first, because the dead zone test reads its collider's box at the new
// place. _previousPosition changes only on success, so several refused moves in a row all return
// to the same spot.
void InteriorObject::SetPosition(Vector3 position) {
    GetTransform().SetPosition(position);
    if (Rigidbody* body = _rigidbody.Get()) body->SetPosition(position);
    if (IsIntersectsDeadZones()) {
        GetTransform().SetPosition(_previousPosition);
        if (Rigidbody* body = _rigidbody.Get()) body->SetPosition(_previousPosition);
        return;
    }
    _previousPosition = position;
}

bool InteriorObject::HasCollisions() const {
    const InteriorObjectTrigger* trigger = _trigger.Get();
    return trigger && trigger->HasCollisions();
}

// An object that overlaps another keeps its older valid position, and its attachments are not
// visited either. The walk is recursive, so parent links must never form a ring.
void InteriorObject::ValidatePosition() {
    if (HasCollisions()) return;
    _validPosition = GetTransform().Position();
    // A copy: validating an attachment never changes this set, but keep the walk safe anyway.
    const std::set<InteriorObject*> attachments = _attachments;
    for (InteriorObject* attachment : attachments) attachment->ValidatePosition();
}

void InteriorObject::UpdateCollisions(bool hasCollisions) {
    const float g = hasCollisions ? 0.0f : 1.0f;
    SetHighlightColor(Color(1, g, g, 1));
}

int InteriorObject::ColorToLerpId() {
    static const int id = Shader::PropertyToID("_ColorToLerp");
    return id;
}

int InteriorObject::LerpValueId() {
    static const int id = Shader::PropertyToID("_LerpValue");
    return id;
}

void InteriorObject::SetHighlight(Color color, float value) {
    SetHighlightColor(color);
    SetHighlightValue(value);
}

// Colours the shared materials themselves, so other renderers that hold the same Material show the
// change too.
void InteriorObject::SetHighlightColor(Color color) {
    for (const Ref<MeshRenderer>& renderer : _meshRenderers)
        if (renderer)
            for (const std::shared_ptr<Material>& material : renderer->SharedMaterials())
                if (material) material->SetColor(ColorToLerpId(), color);
}

void InteriorObject::SetHighlightValue(float value) {
    for (const Ref<MeshRenderer>& renderer : _meshRenderers)
        if (renderer)
            for (const std::shared_ptr<Material>& material : renderer->SharedMaterials())
                if (material) material->SetFloat(LerpValueId(), value);
}

void InteriorObject::Select(bool value) {
    // Recorded before the drag can move anything: a piece picked up at (3, 0, 4) and released
    // while overlapping goes back there. One that was already overlapping when picked up has no
    // valid position and stays where it is released.
    if (value && !_selected && !HasCollisions()) ValidatePosition();
    if (!value && _selected && HasValidPosition() && HasCollisions())
        GetTransform().SetPosition(*_validPosition);
    _selected = value;
    const float g = HasCollisions() ? 0.0f : 1.0f;
    SetHighlight(Color(1, g, g, 1), value ? 0.4f : 0.0f);
    if (HomeRoomSet* set = HomeRoomSet::Instance()) set->ShowColliders(GetGameObject().Tag());
}

Bounds InteriorObject::MotionBounds(const Bounds& room, Vector3 footprint, const std::string& tag) {
    const Vector3 roomSize = room.size();
    Bounds box;
    box.center = room.center;
    // Rounding down keeps the extents whole: a 10-unit room and a 3-unit footprint give 3.5, so 3,
    // and the odd footprint gets the lost half back below. The footprint must fit the room, or the
    // extents turn negative.
    box.extents =
        Vector3(std::floor((roomSize.x - footprint.x) * 0.5f), std::floor((roomSize.y - footprint.y) * 0.5f),
                std::floor((roomSize.z - footprint.z) * 0.5f));
    if (tag == kFloorTag || tag == kTabletopTag) {
        box.center.y = room.min().y;
        box.extents.y = 0;
        if (RoundsUpOdd(footprint.x)) box.extents.x += 0.5f;
        if (RoundsUpOdd(footprint.z)) box.extents.z += 0.5f;
    } else if (tag == kWallTag) {
        // A 2 x 1 x 0.2 piece in the 10 x 3 x 8 room at the origin has x widened from 1..9 to
        // 0..10 and z from 1..7 to 1..8; its height range stays 0.5..2.5.
        Vector3 min = box.min();
        Vector3 max = box.max();
        max.z = room.max().z;
        min.x = room.min().x;
        max.x = room.max().x;
        box.SetMinMax(min, max);
    }
    return box;
}

Bounds InteriorObject::GetMotionBounds() {
    HomeRoom* room = _room.Get();
    // Without a room the box is a point at the object's own position, so clamping leaves it in
    // place.
    if (!room) return Bounds(GetTransform().Position(), Vector3::zero);
    GetTransform().SetLocalScale(Vector3::one);
    const BoxCollider* collider = _collider.Get();
    const Vector3 footprint = collider ? collider->bounds().size() : Vector3::zero;
    return MotionBounds(room->RoomBounds(), footprint, GetGameObject().Tag());
}

void InteriorObject::ClampBounds() {
    const Bounds box = GetMotionBounds();
    Vector3 position = Vector3::Min(Vector3::Max(GetTransform().Position(), box.min()), box.max());
    const bool wall = GetGameObject().CompareTag(kWallTag);
    // Clamping puts a wall piece on the front wall, even one that hung on a side wall, and the
    // normal below turns it to face -z, into the room.
    if (wall) position.z = box.max().z;
    GetTransform().SetPosition(position);
    FixPosition(wall ? Vector3(0, 0, -1) : Vector3::up);
}

void InteriorObject::FixPosition(Vector3 normal) {
    const GameObject& object = GetGameObject();
    if (object.CompareTag(kWallTag)) {
        // An upward normal comes from a floor, not a wall, and cannot be combined with the up
        // vector in LookRotation, so the rotation stays.
        if (Vector3::Dot(normal, Vector3::up) < 0.1f)
            GetTransform().SetRotation(Quaternion::LookRotation(normal, Vector3::up));
        return;
    }
    if (!object.CompareTag(kTabletopTag)) return;
    HomeRoom* room = _room.Get();
    float height = room ? room->RoomBounds().min().y : GetTransform().Position().y;
    InteriorObject* candidate = nullptr;
    const Vector3 origin = GetTransform().Position() + Vector3(0, 6, 0);
    std::vector<RaycastHit> hits =
        Physics::RaycastAll(origin, Vector3::down, Mathf::Infinity, LayerMask::GetMask({kLayer}));
    if (hits.size() > static_cast<std::size_t>(kHitCount)) hits.resize(kHitCount);
    // The ray also meets the item's own collider, so a single hit means there is nothing beneath
    // it.
    if (hits.size() >= 2) {
        for (const RaycastHit& hit : hits) {
            if (!hit.collider) continue;
            GameObject& hitObject = hit.collider->GetGameObject();
            if (!hitObject.CompareTag(kFloorTag)) continue;
            if (!_surfaceMaterial || hit.collider->sharedMaterial() != _surfaceMaterial) continue;
            auto* surface = hitObject.GetComponent<InteriorObject>();
            if (!surface || surface == this) continue;
            // Hits come in no fixed order, so the highest top wins: with the floor at 0 and tops
            // at 0.75 and 1.0, the item lands on 1.0. Without a match it goes to floor height and
            // loses its parent.
            if (hit.point.y <= height) continue;
            height = hit.point.y;
            candidate = surface;
        }
    }
    Vector3 position = GetTransform().Position();
    position.y = height;
    GetTransform().SetPosition(position);
    SetParent(candidate);
}

Transform* InteriorObject::FactoryTransform() const {
    InteriorObjectFactory* factory = InteriorObjectFactory::Instance();
    return factory ? &factory->GetTransform() : nullptr;
}

// Keeps both ends of the link in step: the old parent's set, the new parent's set and the
// transform. World pose is kept, so the height just set survives.
void InteriorObject::SetParent(InteriorObject* parent) {
    InteriorObject* current = _parent.Get();
    if (current && current != parent) current->_attachments.erase(this);
    _parent.Reset(parent);
    if (parent) {
        parent->_attachments.insert(this);
        GetTransform().SetParent(&parent->GetTransform(), true);
    } else {
        GetTransform().SetParent(FactoryTransform(), true);
    }
}

void InteriorObject::Rotate(float angle) {
    GetTransform().Rotate(Vector3(0, angle, 0));
    StartRoutine(RotateRoutine(Ref<InteriorObject>(this)));
}

void InteriorObject::Bounce() {
    StartRoutine(BounceRoutine(Ref<InteriorObject>(this), _bounceTime, _bounceCurve));
}

void InteriorObject::Destroy() {
    // A copy is needed here, since SetParent(nullptr) erases each item from _attachments during
    // the walk. Detaching comes before the base call so that the items do not go with their
    // surface.
    const std::set<InteriorObject*> attachments = _attachments;
    for (InteriorObject* attachment : attachments) attachment->SetParent(nullptr);
    _attachments.clear();
    if (InteriorObject* parent = _parent.Get()) {
        parent->_attachments.erase(this);
        _parent.Reset(nullptr);
    }
    HomeProduct::Destroy();
}

// Carpets are ruled out on both sides: a carpet that owns the trigger ignores all furniture too.
bool InteriorObjectTrigger::IsValid(InteriorObject& other) {
    InteriorObject* owner = _interiorObject.Get();
    return &other != owner && !other.IsCarpet() && !(owner && owner->IsCarpet());
}

void InteriorObjectTrigger::OnBeginInteraction(InteriorObject&) {
    if (InteriorObject* owner = _interiorObject.Get()) owner->UpdateCollisions(HasCollisions());
}

void InteriorObjectTrigger::OnEndInteraction(InteriorObject&) {
    // Asks again instead of passing false: with two neighbours inside, one leaving must keep the
    // owner red.
    if (InteriorObject* owner = _interiorObject.Get()) owner->UpdateCollisions(HasCollisions());
}

}  // namespace wf::home
