/*
 * Runs the home scene: rooms with their coverings, furniture, trash and locked doors, the set that
 * joins the rooms, and the doors that lead between levels. The saved home data decides which rooms
 * are available, and UpdateRooms makes each room read it again and redraw. Furniture lives in
 * per-room lists that are restored from the save one physics step after Start, edited through the
 * set's current room, and written back by SaveInteriorObjects. Coverings and objects arrive
 * through callbacks, so handlers hold weak-style Ref handles and check them before use. A home
 * door turns its type and pose into a travel plan, then carries that plan out through a
 * replaceable services interface.
 */
#include "home/rooms/HomeRooms.h"

#include <algorithm>
#include <map>
#include <utility>

#include "economy/harvest/EmitterVariants.h"
#include "economy/resources/TakeProduct.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/system/Log.h"
#include "home/rooms/HomeShopPurchaseButton.h"
#include "scene/effects/CustomVfx.h"
#include "session/input/Joystick.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/markers/MessageInfo.h"
#include "settings/GameSettings.h"
#include "storage/save/HomeRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::home {

WF_COMPONENT(wf::home::HomeRoomStair, "HomeRoomStair");
WF_COMPONENT(wf::home::HomeRoomDoor, "HomeRoomDoor");
WF_COMPONENT(wf::home::HomeRoom, "HomeRoom");
WF_COMPONENT(wf::home::HomeDoorFactory, "HomeDoorFactory");
WF_COMPONENT(wf::home::HomeRoomSet, "HomeRoomSet");
WF_COMPONENT(wf::home::HomeRoomFactorySet, "HomeRoomFactorySet");
WF_COMPONENT(wf::home::HomeRoomCollider, "HomeRoomCollider");
WF_COMPONENT(wf::home::HomeDoor, "HomeDoor");

using settings::HomeRoomType;
using storage::SaveHomeMembers;

namespace {

constexpr float kHomeEntryWalk = 3.0f;

// The function is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle once the caller returns. The object that started the routine may be gone
// by then, which is why callers pass lambdas that check a Ref.
Routine AfterPhysicsStep(std::function<void()> then) {
    WaitForFixedUpdate step;
    co_await step;
    then();
}

}  // namespace

// ---- stair ----

const std::vector<Bounds>& HomeRoomStair::DeadZones() {
    // A flag, not an emptiness test, marks the list as built, so a stair without colliders is not
    // walked again. The bounds are those of the first call and do not follow later movement, which
    // makes the moment of that call matter: CollectDeadZones makes it after a physics step.
    if (!_deadZonesBuilt) {
        _deadZonesBuilt = true;
        for (const Ref<Collider>& collider : _colliders)
            if (collider) _deadZones.push_back(collider->bounds());
    }
    return _deadZones;
}

void HomeRoomStair::UpdateView(bool roomAvailable) {
    const std::shared_ptr<Material> material =
        Material::Named(roomAvailable ? _lightMaterial : _darkMaterial);
    for (const Ref<Renderer>& renderer : _renderers)
        if (renderer) renderer->SetSharedMaterial(material);
}

// ---- room door ----

void HomeRoomDoor::UpdateState(bool roomAvailable, bool roomForPurchase) {
    GetGameObject().SetActive(!roomAvailable);
    if (Collider* trigger = _trigger.Get()) trigger->SetEnabled(roomForPurchase);
    if (GameObject* lock = _lockCanvas.Get()) lock->SetActive(!roomForPurchase);
}

void HomeRoomDoor::OnBeginInteraction(session::PlayerCharacter&) {
    ShowButton();
}

void HomeRoomDoor::OnEndInteraction(session::PlayerCharacter&) {
    HideButton();
}

void HomeRoomDoor::ShowButton() {
    // One button at a time: a second begin without an end in between keeps the one already shown.
    if (_button) return;
    auto save = storage::SaveGroup<SaveHomeMembers>();
    const auto* settings = settings::GameSettings::Instance();
    if (!save || !settings) {
        Debug::LogError("HomeRoomDoor: no save or settings; the room is not offered.");
        return;
    }
    // The price is looked up by the present level, before the upgrade. At level 2 the price for 2
    // is shown, and Purchase then stores level 3.
    const int level = save->HomeLevel();
    const int price = settings->GetHomeUpgradePrice(level);
    // A missing price would make the room free: refused, never offered for nothing.
    if (price <= 0) {
        Debug::LogError(Format(kNoPriceMessage, level));
        return;
    }
    // The button may outlive the door, so its callback goes through a Ref and does nothing once
    // the door is gone.
    Ref<HomeRoomDoor> self(this);
    _button.Reset(HomeShopPurchaseButton::Create(HomeShopPurchaseButtonType::Place, _priceAnchor.Get(), 0,
                                                 price, [self] {
                                                     if (self) self->Purchase();
                                                 }));
}

void HomeRoomDoor::HideButton() {
    if (HomeShopPurchaseButton* button = _button.Get()) button->Destroy();
    // Clearing the reference lets ShowButton create a new button on the next approach.
    _button.Reset(nullptr);
}

void HomeRoomDoor::Purchase() {
    HideButton();
    auto save = storage::SaveGroup<SaveHomeMembers>();
    if (!save) return;
    save->SetHomeLevel(save->HomeLevel() + 1);
    // The level has to be stored first, because each room asks the save for its availability while
    // updating. All rooms are refreshed, since the new level can change the state of more than the
    // one behind this door.
    if (HomeRoomSet* set = HomeRoomSet::Instance()) set->UpdateRooms();
}

Bounds HomeRoomDoor::DeadZone() const {
    const Collider* zone = _deadZone.Get();
    return zone ? zone->bounds() : Bounds();
}

// ---- room ----

void HomeRoom::Awake() {
    SetUpTrash();
}

// Restoring waits for a physics step and checks that the room still exists, as it may have been
// destroyed during the wait.
void HomeRoom::Start() {
    Ref<HomeRoom> self(this);
    StartRoutine(AfterPhysicsStep([self] {
        if (self) self->RestoreInteriorObjects();
    }));
}

// Without a collider the bounds shrink to a zero-size box at the room's position, so callers still
// get a usable centre.
Bounds HomeRoom::RoomBounds() const {
    const BoxCollider* collider = _collider.Get();
    return collider ? collider->bounds() : Bounds(GetTransform().Position(), Vector3::zero);
}

storage::HomeRoomContainer* HomeRoom::RoomContainer() {
    auto save = storage::SaveGroup<SaveHomeMembers>();
    if (!save) {
        _roomContainer = nullptr;
        return nullptr;
    }
    // A save read into the same object replaces the room map and frees the record held: the held one is
    // used only while the map still keeps it under the room's type.
    const auto& rooms = save->HomeRooms();
    const auto held = rooms.find(_type);
    // Only the address of the held record is compared, never its contents, so a pointer left over
    // from a replaced map is not read. A missing or moved entry makes GetRoom supply the current
    // one.
    if (held == rooms.end() || &held->second != _roomContainer) _roomContainer = &save->GetRoom(_type);
    return _roomContainer;
}

bool HomeRoom::IsRoomCleaned() const {
    // A room with no trash has nothing to clean (and no harvest would ever record it cleaned).
    if (_trashEmitters.empty()) return true;
    auto save = storage::SaveGroup<SaveHomeMembers>();
    return save && save->IsRoomCleaned(_type, static_cast<int>(_trashEmitters.size()));
}

// The save identifies a piece of trash by its index in _trashEmitters, so reordering that list
// would attach old records to other pieces. Empty slots are skipped yet still count towards the
// total.
void HomeRoom::SetUpTrash() {
    auto save = storage::SaveGroup<SaveHomeMembers>();
    const int total = static_cast<int>(_trashEmitters.size());
    const bool cleaned = IsRoomCleaned();
    for (int i = 0; i < total; ++i) {
        economy::TrashResourceEmitter* trash = _trashEmitters[static_cast<std::size_t>(i)].Get();
        if (!trash) continue;
        if (cleaned || (save && save->IsTrashCleaned(_type, i))) {
            trash->GetGameObject().SetActive(false);
            continue;
        }
        // The handler captures plain values and fetches the save when it fires, so it depends
        // neither on this room still existing nor on a save object held since setup.
        const HomeRoomType type = _type;
        trash->Collected.Subscribe(
            [type, i, total](economy::BaseResourceEmitter&, economy::ResourceCollector&) {
                if (auto home = storage::SaveGroup<SaveHomeMembers>()) home->SetTrashCleaned(type, i, total);
            });
    }
}

// Draws the room from the save. An available room gets its saved coverings with their own
// materials; a locked one gets the settings' locked coverings under the dark material. Both paths
// go through SetFloor and SetWalls, so a locked room's ids are also recorded as its current ones;
// SaveInteriorObjects leaves unavailable rooms alone, which keeps those ids out of the save.
void HomeRoom::UpdateState() {
    auto save = storage::SaveGroup<SaveHomeMembers>();
    const auto* settings = settings::GameSettings::Instance();
    const bool available = save && save->IsRoomAvailable(_type);
    const bool forPurchase = save && save->IsRoomForPurchase(_type);
    if (available) {
        storage::HomeRoomContainer* container = RoomContainer();
        SetFloor(container ? container->Floor() : std::string(), {});
        SetWalls(container ? container->Walls() : std::string(), {});
    } else if (settings) {
        const std::shared_ptr<Material> dark = Material::Named(_darkMaterial);
        SetFloor(settings->LockedRoomFloor(), {dark});
        SetWalls(settings->LockedRoomWalls(), {dark});
    }
    for (const Ref<HomeRoomDoor>& door : _doors)
        if (door) door->UpdateState(available, forPurchase);
    if (HomeRoomStair* stair = _stair.Get()) stair->UpdateView(available);
    if (!IsRoomCleaned())
        for (const Ref<economy::TrashResourceEmitter>& trash : _trashEmitters)
            if (trash) trash->UpdateView(available);
}

// Answers from the id list, while FindInteriorObject looks for a live object, so the two can
// differ when an object has gone without RemoveInteriorObject.
bool HomeRoom::HasInteriorObject(const std::string& id) const {
    return std::find(_interiorObjectIds.begin(), _interiorObjectIds.end(), id) != _interiorObjectIds.end();
}

InteriorObject* HomeRoom::FindInteriorObject(const std::string& id) const {
    for (const Ref<InteriorObject>& object : _interiorObjects)
        if (object && object->Type() == id) return object.Get();
    return nullptr;
}

// Every object adds one entry to each list, but the lists must not be indexed by one another.
// RemoveInteriorObject drops the first equal id: with ids A, B, A, removing the third object
// erases the first A, leaving the contents right and the order shifted.
void HomeRoom::Register(InteriorObject& object, const std::string& id) {
    _interiorObjects.emplace_back(&object);
    _interiorObjectIds.push_back(id);
}

void HomeRoom::CreateInteriorObject(const std::string& id, Vector3 position, Quaternion rotation,
                                    std::function<void(InteriorObject&)> result) {
    Ref<HomeRoom> self(this);
    InteriorObject::Create(id, position, rotation, this,
                           [self, id, result = std::move(result)](InteriorObject& object) {
                               // The room may have been destroyed before the object arrived; its
                               // lists must not be touched then.
                               if (!self) return;
                               self->Register(object, id);
                               if (result) result(object);
                           });
}

void HomeRoom::AdoptFurnishings(const std::map<std::string, storage::ObjectPose>& saved) {
    // The designers' furniture of a room never saved: it becomes the room's own, a tabletop item on its
    // table; a room with a saved layout has its own pieces, restored from the save.
    const bool savedBefore = !saved.empty() || _furnishingsAdopted;
    for (const Ref<InteriorObject>& piece : _furnishings) {
        InteriorObject* object = piece.Get();
        if (!object) continue;
        if (savedBefore) {
            object->GetGameObject().SetActive(false);
            continue;
        }
        const Transform& transform = object->GetTransform();
        object->Initialize(transform.Position(), transform.Rotation(), this);
        Register(*object, object->Type());
    }
    // A second pass, because tabletop items can only settle once every piece, tables included, has
    // been initialized with this room.
    if (!savedBefore)
        for (const Ref<InteriorObject>& piece : _furnishings)
            if (piece && piece->GetGameObject().CompareTag(InteriorObject::kTabletopTag))
                piece->FixPosition(Vector3::up);
    _furnishingsAdopted = true;
}

void HomeRoom::RestoreInteriorObjects() {
    storage::HomeRoomContainer* container = RoomContainer();
    if (!container) return;
    AdoptFurnishings(container->InteriorObjects());
    // A copy: creating an object may answer at once, and the saved map must not change under the walk.
    const std::map<std::string, storage::ObjectPose> saved = container->InteriorObjects();
    Ref<HomeRoom> self(this);
    for (const auto& [id, pose] : saved) {
        // The id is marked as pending before the request, since the callback may run inside the
        // call. Marking it afterwards would leave an object that has already arrived pending for
        // good.
        _pendingIds.insert(id);
        CreateInteriorObject(id, pose.Position(), pose.Rotation(), [self, id = id](InteriorObject& object) {
            if (self) {
                auto pending = self->_pendingIds.find(id);
                if (pending != self->_pendingIds.end()) self->_pendingIds.erase(pending);
            }
            // Validation runs after CreateInteriorObject has registered the object, so the room
            // already knows it when its position is checked.
            object.ValidatePosition();
        });
    }
}

void HomeRoom::AddInteriorObject(const std::string& id, std::function<void(InteriorObject&)> result) {
    // The new object starts half a unit off the room's centre on each axis: for a centre of (5,
    // 1.5, 5) that is (5.5, 2, 5.5). ClampBounds then runs before the caller sees it.
    const Vector3 position = RoomBounds().center + Vector3(0.5f, 0.5f, 0.5f);
    CreateInteriorObject(id, position, Quaternion::Identity(),
                         [result = std::move(result)](InteriorObject& object) {
                             object.ClampBounds();
                             if (result) result(object);
                         });
}

// The object is taken off both lists before it is destroyed, because its Type is still needed to
// find the id. An object that is not listed here is destroyed all the same.
void HomeRoom::RemoveInteriorObject(InteriorObject& interiorObject) {
    for (std::size_t i = 0; i < _interiorObjects.size(); ++i) {
        if (_interiorObjects[i].Get() != &interiorObject) continue;
        _interiorObjects.erase(_interiorObjects.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    auto id = std::find(_interiorObjectIds.begin(), _interiorObjectIds.end(), interiorObject.Type());
    if (id != _interiorObjectIds.end()) _interiorObjectIds.erase(id);
    interiorObject.Destroy();
}

namespace {

// The covering's mesh and materials (the given ones, else its own) on every placeholder.
void CoverWith(const GameObject& look, const std::vector<std::shared_ptr<Material>>& materials,
               const std::vector<Ref<HomePlaceholder>>& placeholders) {
    const auto* filter = look.GetComponent<MeshFilter>();
    const auto* renderer = look.GetComponent<MeshRenderer>();
    std::shared_ptr<Mesh> mesh = filter ? filter->SharedMesh() : nullptr;
    const std::vector<std::shared_ptr<Material>> used =
        !materials.empty()
            ? materials
            : (renderer ? renderer->SharedMaterials() : std::vector<std::shared_ptr<Material>>{});
    for (const Ref<HomePlaceholder>& placeholder : placeholders)
        if (placeholder) placeholder->SetRenderData(mesh, used);
}

// Loads the covering's template and copies its look onto the placeholders. The load may finish
// later, so the handler owns copies of the id, materials and placeholder references, and holds the
// factory by Ref.
template <class Factory>
void ApplyCovering(const char* kind, Factory* factory, const std::string& id,
                   std::vector<std::shared_ptr<Material>> materials,
                   std::vector<Ref<HomePlaceholder>> placeholders) {
    if (!factory) {
        Debug::LogError(Format(HomeRoom::kNotFoundMessage, kind, id));
        return;
    }
    Ref<Factory> owner(factory);
    factory->LoadAsset(id, [kind, id, owner, materials = std::move(materials),
                            placeholders = std::move(placeholders)](auto* templateObject) {
        if (!templateObject) {
            Debug::LogError(Format(HomeRoom::kNotFoundMessage, kind, id));
            return;
        }
        const GameObject& look = templateObject->GetGameObject();
        const auto* renderer = look.template GetComponent<MeshRenderer>();
        Factory* pool = owner.Get();
        // The template is enough when materials were given, as for a locked room, when it has no
        // renderer, or when its renderer already lists materials. It is also the fallback when the
        // factory has gone. Only a renderer with an empty material list and a live factory leads
        // to the pooled copy below.
        if (!materials.empty() || !renderer || !renderer->SharedMaterials().empty() || !pool) {
            CoverWith(look, materials, placeholders);
            return;
        }
        // The template is kept asleep, and a renderer takes the materials its data names when it wakes:
        // a woken copy, handed straight back to the pool, carries the covering's own look.
        pool->Create(id, nullptr, [owner, placeholders](auto& copy) {
            // The look must be read before Return, while the copy is still awake and in use here.
            CoverWith(copy.GetGameObject(), {}, placeholders);
            if (Factory* back = owner.Get()) back->Return(copy);
        });
    });
}

}  // namespace

void HomeRoom::SetFloor(const std::string& id, std::vector<std::shared_ptr<Material>> materials) {
    // The id is recorded at once, before the covering loads, so a layout saved during the load
    // already names the new floor.
    _floorId = id;
    HomeRoomFactorySet* factories = HomeRoomFactorySet::Instance();
    ApplyCovering("HomeFloor", factories ? factories->FloorFactory() : HomeFloorFactory::Instance(), id,
                  std::move(materials), _floorPlaceholders);
}

void HomeRoom::SetWalls(const std::string& id, std::vector<std::shared_ptr<Material>> materials) {
    // Recorded ahead of the load, for the same reason as the floor id.
    _wallsId = id;
    HomeRoomFactorySet* factories = HomeRoomFactorySet::Instance();
    ApplyCovering("HomeWall", factories ? factories->WallFactory() : HomeWallFactory::Instance(), id,
                  std::move(materials), _wallPlaceholders);
}

void HomeRoom::SaveInteriorObjects() {
    auto save = storage::SaveGroup<SaveHomeMembers>();
    // A locked room is skipped. Past this check a save exists, which is the one condition
    // RoomContainer needs to return a record, so the dereference below holds.
    if (!save || !save->IsRoomAvailable(_type)) return;
    storage::HomeRoomContainer& container = *RoomContainer();
    std::vector<storage::HomeRoomContainer::PlacedObject> placed;
    // Objects the restore asked for and that have not come keep the pose they were saved with: a layout
    // saved while its templates load, or after one failed, loses nothing.
    for (const std::string& id : _pendingIds) {
        // The old poses must be read before SetRoomData replaces the layout. If chair and table
        // were requested and only the chair has come, the table is written with its saved pose and
        // the chair with its present one.
        auto savedPose = container.InteriorObjects().find(id);
        if (savedPose != container.InteriorObjects().end()) placed.emplace_back(id, savedPose->second);
    }
    for (const Ref<InteriorObject>& object : _interiorObjects) {
        if (!object) continue;
        const Transform& transform = object->GetTransform();
        placed.emplace_back(object->Type(), storage::ObjectPose(transform.Position(), transform.Rotation()));
    }
    container.SetRoomData(placed, _floorId, _wallsId);
    // Only objects registered in the room are reported as placed; ids still pending are not in
    // this list.
    for (const std::string& id : _interiorObjectIds) save->PlacedHomeProduct(id);
    save->PlacedHomeProduct(_floorId);
    save->PlacedHomeProduct(_wallsId);
}

void HomeRoom::FixInteriorObjectPositions() {
    // Walks backwards because RemoveInteriorObject erases the current entry, which shifts only the
    // entries already visited. With three objects the indices are 2, 1, 0, and an empty list ends
    // at once without wrapping the unsigned counter.
    for (std::size_t i = _interiorObjects.size(); i-- > 0;) {
        InteriorObject* object = _interiorObjects[i].Get();
        if (!object) continue;
        object->ValidatePosition();
        if (object->HasValidPosition()) {
            object->FixPosition(object->GetTransform().Forward());
            continue;
        }
        // The effect reads the object's position, so it has to be created before the object is
        // removed.
        scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, object->GetTransform().Position());
        RemoveInteriorObject(*object);
    }
}

void HomeRoom::OnBeginInteraction(session::PlayerCharacter&) {
    if (HomeRoomSet* set = HomeRoomSet::Instance()) set->SetCurrentRoom(this);
}

// ---- room set ----

void HomeRoomSet::Awake() {
    // Leaves active only the planes tagged NavMesh, and does so before RebuildNavMesh, so that the
    // editing planes are switched off when the mesh is built.
    ShowColliders("NavMesh");
    if (session::Location* location = session::Location::Instance()) {
        location->SetHomeExitPose(_homeExitPose.Get());
        location->RebuildNavMesh();
    }
    UpdateRooms();
}

namespace {

Routine HomeStartRoutine(Ref<HomeRoomSet> set) {
    WaitForFixedUpdate step;
    co_await step;
    // The set may be destroyed during the wait. After the second wait it is no longer used, so
    // only the location and player are checked there.
    if (!set) co_return;
    set->CollectDeadZones();
    WaitUntil spawned = session::Location::WaitForSpawnPlayer();
    co_await spawned;
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* player = location ? location->GetPlayerCharacter() : nullptr;
    if (!player) co_return;
    // The hero steps in from the doorway.
    player->Go(Vector3::forward, kHomeEntryWalk);
}

}  // namespace

void HomeRoomSet::Start() {
    StartRoutine(HomeStartRoutine(Ref<HomeRoomSet>(this)));
}

void HomeRoomSet::CollectDeadZones() {
    // The zones are appended, so a second run without this guard would list each of them twice.
    if (_deadZonesCollected) return;
    _deadZonesCollected = true;
    for (const Ref<HomeRoom>& room : _homeRooms)
        if (room && room->Stair())
            for (const Bounds& zone : room->Stair()->DeadZones()) _deadZones.push_back(zone);
}

void HomeRoomSet::UpdateRooms() {
    for (const Ref<HomeRoom>& room : _homeRooms)
        if (room) room->UpdateState();
}

// Moves the editing planes to the edges of the chosen room. For bounds from (0, 0, 0) to (10, 3,
// 10) the floor and tabletop planes go to (5, 0, 5), the left wall to (0, 1.5, 5), the right to
// (10, 1.5, 5) and the front to (5, 1.5, 10). With null the planes stay where they were, and
// subscribers are told that there is no current room.
void HomeRoomSet::SetCurrentRoom(HomeRoom* room) {
    _currentRoom.Reset(room);
    if (room) {
        const Bounds b = room->RoomBounds();
        const Vector3 floor(b.center.x, b.min().y, b.center.z);
        if (_floorPlane) _floorPlane->GetTransform().SetPosition(floor);
        if (_tabletopPlane) _tabletopPlane->GetTransform().SetPosition(floor);
        if (_leftWallPlane) _leftWallPlane->GetTransform().SetPosition({b.min().x, b.center.y, b.center.z});
        if (_rightWallPlane) _rightWallPlane->GetTransform().SetPosition({b.max().x, b.center.y, b.center.z});
        if (_frontWallPlane) _frontWallPlane->GetTransform().SetPosition({b.center.x, b.center.y, b.max().z});
    }
    CurrentRoomChanged.Invoke(room);
}

std::optional<Bounds> HomeRoomSet::CurrentRoomBounds() const {
    const HomeRoom* room = _currentRoom.Get();
    if (!room) return std::nullopt;
    return room->RoomBounds();
}

void HomeRoomSet::ShowMessage(const std::string& key, std::function<void()> callback) {
    ui::MessageInfoData data;
    data.DescriptionKey = key;
    Ref<session::MessageInfo> tip(
        session::MessageInfo::Create(session::MessageInfoType::Base, nullptr, data));
    session::Joystick* joystick = session::Joystick::Instance();
    if (!joystick) {
        Debug::LogError("HomeRoomSet: no joystick; the tip '" + key + "' closes with nothing.");
        return;
    }
    // The handler needs its own subscription id, which exists only once Subscribe has returned.
    // The shared value is captured first and filled in afterwards, so the first joystick movement
    // can unsubscribe the handler, close the tip and run the callback just once.
    auto subscription = std::make_shared<SubscriptionId>(0);
    Ref<session::Joystick> stick(joystick);
    *subscription = joystick->Moved.Subscribe([tip, stick, subscription, callback = std::move(callback)] {
        // Copies first: unsubscribing may free this handler and what it holds.
        Ref<session::MessageInfo> shown = tip;
        std::function<void()> done = callback;
        if (session::Joystick* owner = stick.Get()) owner->Moved.Unsubscribe(*subscription);
        if (session::MessageInfo* message = shown.Get()) message->HideAndDestroy();
        if (done) done();
    });
}

void HomeRoomSet::SwitchPlane(GameObject* plane, const std::string& tag) {
    if (plane) plane->SetActive(plane->CompareTag(tag));
}

// Each plane is switched on or off by its own tag, so showing one group also hides the planes of
// every other group.
void HomeRoomSet::ShowColliders(const std::string& tag) {
    for (GameObject* plane : {_floorPlane.Get(), _tabletopPlane.Get(), _leftWallPlane.Get(),
                              _rightWallPlane.Get(), _frontWallPlane.Get(), _navMeshPlane.Get()})
        SwitchPlane(plane, tag);
}

void HomeRoomSet::FixAll() {
    for (const Ref<HomeRoom>& room : _homeRooms)
        if (room) room->FixInteriorObjectPositions();
}

// The callback runs even if the set has been destroyed during the wait, so it must not assume that
// the set is still there.
void HomeRoomSet::FixInteriorObjectPositions(std::function<void()> callback) {
    Ref<HomeRoomSet> self(this);
    StartRoutine(AfterPhysicsStep([self, callback = std::move(callback)] {
        if (self) self->FixAll();
        if (callback) callback();
    }));
}

// With fixPositions the work waits for a physics step and the callback comes later; without it,
// everything including the callback happens inside this call.
void HomeRoomSet::SaveInteriorObjects(bool fixPositions, std::function<void()> callback) {
    auto saveAll = [this] {
        for (const Ref<HomeRoom>& room : _homeRooms)
            if (room) room->SaveInteriorObjects();
    };
    if (!fixPositions) {
        saveAll();
        if (callback) callback();
        return;
    }
    // The saving lambda holds a plain this, so it may run in the routine only under the check of
    // self.
    Ref<HomeRoomSet> self(this);
    StartRoutine(AfterPhysicsStep([self, saveAll, callback = std::move(callback)] {
        if (self) {
            // Fixing comes before saving because it can move or remove objects; in the other order
            // the save would keep pieces that are no longer in the room.
            self->FixAll();
            saveAll();
        }
        if (callback) callback();
    }));
}

bool HomeRoomSet::IsWallSelected(const std::string& id) const {
    return _currentRoom && _currentRoom->IsWallSelected(id);
}

bool HomeRoomSet::IsFloorSelected(const std::string& id) const {
    return _currentRoom && _currentRoom->IsFloorSelected(id);
}

// Covers every room, not just the current one, and falls back to the rooms' id lists when no live
// object matches.
bool HomeRoomSet::HasInteriorObject(const std::string& id) const {
    return FindInteriorObject(id) != nullptr ||
           std::any_of(_homeRooms.begin(), _homeRooms.end(),
                       [&id](const Ref<HomeRoom>& room) { return room && room->HasInteriorObject(id); });
}

InteriorObject* HomeRoomSet::FindInteriorObject(const std::string& id) const {
    for (const Ref<HomeRoom>& room : _homeRooms)
        if (room)
            if (InteriorObject* object = room->FindInteriorObject(id)) return object;
    return nullptr;
}

// Without a current room nothing is created and the result is not called.
void HomeRoomSet::AddInteriorObject(const std::string& id, std::function<void(InteriorObject&)> result) {
    if (HomeRoom* room = _currentRoom.Get()) room->AddInteriorObject(id, std::move(result));
}

void HomeRoomSet::RemoveInteriorObject(InteriorObject& interiorObject) {
    // The object's own room does the removal, which need not be the current one; going through it
    // keeps that room's lists in step. An object without a room is on no list and is simply
    // destroyed.
    if (HomeRoom* room = interiorObject.Room())
        room->RemoveInteriorObject(interiorObject);
    else
        interiorObject.Destroy();
}

void HomeRoomSet::SetFloor(const std::string& id) {
    if (HomeRoom* room = _currentRoom.Get()) room->SetFloor(id, {});
}

void HomeRoomSet::SetWalls(const std::string& id) {
    if (HomeRoom* room = _currentRoom.Get()) room->SetWalls(id, {});
}

// ---- island and home doors ----

namespace {

class GameTravel final : public IHomeTravelServices {
public:
    void ReturnPlayer(session::PlayerCharacter& player) override { player.Destroy(); }
    void StoreCurrentLevelPosition(Vector3 position) override {
        if (auto save = storage::SaveGroup<storage::SaveLocationMembers>())
            save->SetCurrentPosition(position);
    }
    void SetCurrentLevelName(const std::string& level) override {
        if (session::GameManager* manager = session::GameManager::Instance())
            manager->SetCurrentLevelName(level);
    }
    void RestartLevel() override {
        if (session::GameManager* manager = session::GameManager::Instance()) {
            manager->RestartLevel(session::GameManager::Parameters{});
            return;
        }
        Debug::LogError("HomeDoor: no game manager runs; the level is not restarted.");
    }
};

// The squared distance limit of 1e-10 means the vectors may differ by less than 0.00001 in length,
// which absorbs rounding. Length counts as well as direction, so an unnormalized vector such as
// twice forward does not match.
bool SameDirection(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}

}  // namespace

IHomeTravelServices& GameHomeTravel() {
    // The services object has no state of its own, so one shared instance serves every door.
    static GameTravel travel;
    return travel;
}

// A vertical direction takes precedence over the facing. There x comes from the direction:
// direction.x of 1 gives 0, 0 gives 5 and -1 gives 10, with z fixed at -2.5. Otherwise the facing
// must match one of the four axes, and anything else yields zero with the arc kept. The hideArc
// pointer may be null, as it is when Plan calls.
Vector3 HomeDoor::CalculatePosition(Vector3 direction, int verticalDirection, bool* hideArc) {
    auto result = [hideArc](Vector3 position, bool hide) {
        if (hideArc) *hideArc = hide;
        return position;
    };
    if (verticalDirection != 0) return result(Vector3(5 - 5 * direction.x, 0, -2.5f), true);
    if (SameDirection(direction, Vector3::forward)) return result(Vector3(5, 0, -4), true);
    if (SameDirection(direction, Vector3::back)) return result(Vector3(5, 0, 14), false);
    if (SameDirection(direction, Vector3::left)) return result(Vector3(14, 0, 5), false);
    if (SameDirection(direction, Vector3::right)) return result(Vector3(-4, 0, 5), false);
    return result(Vector3::zero, false);
}

HomeTravel HomeDoor::Plan(HomeDoorType type, Vector3 doorPosition, Vector3 doorForward) {
    HomeTravel plan;
    switch (type) {
        case HomeDoorType::HomeExit:
            // Two units in front of the door, so the stored spot is clear of the doorway itself.
            plan.leavingPosition = doorPosition + doorForward * 2.0f;
            plan.nextLevel = kIslandLevel;
            break;
        case HomeDoorType::HomeEntering: {
            plan.leavingPosition = doorPosition + doorForward * 2.0f;
            plan.nextLevel = kHomeLevel;
            // The hero walks in against the outer door's forward. If that forward is (0, 0, -1), d
            // is (0, 0, 1); with that as Vector3::forward the door spot is (5, 0, -4), and two
            // units further in gives an arrival at (5, 0, -2).
            const Vector3 d = doorForward * -1.0f;
            // The hero comes from the island into the first room, which has no vertical direction.
            plan.arrivalPosition = CalculatePosition(d, 0) + d * 2.0f;
            break;
        }
        // The plan stays empty, so Travel stores no position and changes no level name; it only
        // returns the player and restarts the level.
        case HomeDoorType::RoomEntering:
            break;
    }
    return plan;
}

// The order carries the meaning. The same store call is made on both sides of the level name
// change: the first position goes with the level being left, the second with the one being
// entered. The restart comes last because it needs the new name and position in place. The player
// is given up first and must not be used afterwards.
void HomeDoor::Travel(const HomeTravel& plan, session::PlayerCharacter& player,
                      IHomeTravelServices& services) {
    services.ReturnPlayer(player);
    if (plan.leavingPosition) services.StoreCurrentLevelPosition(*plan.leavingPosition);
    if (!plan.nextLevel.empty()) services.SetCurrentLevelName(plan.nextLevel);
    if (plan.arrivalPosition) services.StoreCurrentLevelPosition(*plan.arrivalPosition);
    services.RestartLevel();
}

void HomeDoor::Awake() {
    if (session::PlayerActionTrigger* trigger = _trigger.Get()) {
        Ref<HomeDoor> self(this);
        trigger->Triggered.Subscribe([self](session::PlayerCharacter& player) {
            if (self) self->Enter(player);
        });
    }
}

void HomeDoor::Enter(session::PlayerCharacter& player) {
    Enter(player, GameHomeTravel());
}

void HomeDoor::Enter(session::PlayerCharacter& player, IHomeTravelServices& services) {
    auto save = storage::SaveGroup<SaveHomeMembers>();
    // A door to a room that is not available does nothing, and the player is left untouched.
    if (!save || !save->IsRoomAvailable(_roomType)) return;
    Travel(Plan(_doorType, GetTransform().Position(), GetTransform().Forward()), player, services);
}

HomeDoor* HomeDoor::Create(HomeRoomType targetRoom, HomeDoorType doorType, Vector3 direction,
                           int verticalDirection) {
    HomeDoor* door = economy::TakeProduct<HomeDoorFactory>("HomeDoor.Create");
    // A door that could not be taken from the factory is passed on as null, so callers have to
    // check the result.
    if (door) door->Initialize(targetRoom, doorType, direction, verticalDirection);
    return door;
}

void HomeDoor::Initialize(HomeRoomType targetRoom, HomeDoorType doorType, Vector3 direction,
                          int verticalDirection) {
    _roomType = targetRoom;
    _doorType = doorType;
    _verticalDirection = verticalDirection;
    bool hideArc = false;
    GetTransform().SetPosition(CalculatePosition(direction, verticalDirection, &hideArc));
    GetTransform().SetRotation(Quaternion::LookRotation(direction, Vector3::up));
    if (hideArc && _arc) _arc->SetActive(false);
}

Bounds HomeDoor::DeadZone() const {
    const BoxCollider* zone = _deadZone.Get();
    // A door without a zone collider reports default bounds instead of failing.
    return zone ? zone->bounds() : Bounds();
}

}  // namespace wf::home
