#pragma once
// The rooms of the home level. A room opens when the saved home level reaches its required level; the
// room of the next level is bought at its door for the home upgrade price, which raises the home level
// and makes every room apply its state again. A locked room shows the designers' locked floor and walls
// in its single dark material. Each open room saves its layout (the pose of every interior object, the
// floor and the walls) per room type and restores it when the level starts; objects still loading, or
// whose template never came, keep their saved pose. The island and home doors move the hero between the
// base island "Level" and the home "Home". Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "creatures/npcs/IHomeRooms.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialization/Describe.h"
#include "home/editor/InteriorObject.h"
#include "home/rooms/HomeProducts.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerActionTrigger.h"
#include "session/player/PlayerCharacter.h"
#include "settings/SectionEnums.h"

namespace wf::economy {
class TrashResourceEmitter;
}

namespace wf::storage {
class HomeRoomContainer;
class ObjectPose;
}  // namespace wf::storage

namespace wf::home {

class HomeShopPurchaseButton;
class HomeRoom;

// A stair that turns dark while its room is locked; its colliders' boxes are dead zones for furniture.
class HomeRoomStair : public Component {
public:
    // The world boxes of the colliders in order, built on the first read.
    const std::vector<Bounds>& DeadZones();
    void UpdateView(bool roomAvailable);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<Renderer>> _renderers;
    std::string _lightMaterial;
    std::string _darkMaterial;
    std::vector<Ref<Collider>> _colliders;
    std::vector<Bounds> _deadZones;
    bool _deadZonesBuilt = false;

public:
    WF_SERIALIZABLE(HomeRoomStair, WF_FIELD(_renderers), WF_FIELD(_lightMaterial), WF_FIELD(_darkMaterial),
                    WF_FIELD(_colliders))
};

// The door of a locked room: while its room is for purchase the hero's entry shows a Place button priced
// at the home upgrade price; paying raises the home level.
class HomeRoomDoor : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    static constexpr const char* kNoPriceMessage =
        "HomeRoomDoor: no home upgrade price for home level {0}; the room is not offered.";

    void UpdateState(bool roomAvailable, bool roomForPurchase);
    void ShowButton();
    void HideButton();
    void Purchase();
    Bounds DeadZone() const;
    HomeShopPurchaseButton* Button() const { return _button.Get(); }
    Transform* PriceAnchor() const { return _priceAnchor.Get(); }
    // Designer data for doors built in code.
    void SetParts(Collider* trigger, GameObject* lockCanvas, Transform* priceAnchor) {
        _trigger.Reset(trigger);
        _lockCanvas.Reset(lockCanvas);
        _priceAnchor.Reset(priceAnchor);
    }

    void OnBeginInteraction(session::PlayerCharacter& player) override;
    void OnEndInteraction(session::PlayerCharacter& player) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Transform> _priceAnchor;
    Ref<Collider> _trigger;
    Ref<GameObject> _lockCanvas;
    Ref<Collider> _deadZone;
    Ref<HomeShopPurchaseButton> _button;

public:
    WF_SERIALIZABLE(HomeRoomDoor, WF_FIELD(_priceAnchor), WF_FIELD(_trigger), WF_FIELD(_lockCanvas),
                    WF_FIELD(_deadZone))
};

class HomeRoom : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    static constexpr const char* kNotFoundMessage = "{0} with id {1} was not found.";

    settings::HomeRoomType Type() const { return _type; }
    Bounds RoomBounds() const;
    const std::vector<Ref<HomeRoomDoor>>& Doors() const { return _doors; }
    HomeRoomStair* Stair() const { return _stair.Get(); }
    storage::HomeRoomContainer* RoomContainer();
    bool IsRoomCleaned() const;
    const std::vector<Ref<InteriorObject>>& InteriorObjects() const { return _interiorObjects; }
    const std::string& FloorId() const { return _floorId; }
    const std::string& WallsId() const { return _wallsId; }
    const std::vector<Ref<HomePlaceholder>>& FloorPlaceholders() const { return _floorPlaceholders; }
    const std::vector<Ref<HomePlaceholder>>& WallPlaceholders() const { return _wallPlaceholders; }

    void UpdateState();
    bool IsWallSelected(const std::string& id) const { return id == _wallsId; }
    bool IsFloorSelected(const std::string& id) const { return id == _floorId; }
    bool HasInteriorObject(const std::string& id) const;
    InteriorObject* FindInteriorObject(const std::string& id) const;
    void AddInteriorObject(const std::string& id, std::function<void(InteriorObject&)> result);
    void CreateInteriorObject(const std::string& id, Vector3 position, Quaternion rotation,
                              std::function<void(InteriorObject&)> result);
    void RemoveInteriorObject(InteriorObject& interiorObject);
    void SetFloor(const std::string& id, std::vector<std::shared_ptr<Material>> materials);
    void SetWalls(const std::string& id, std::vector<std::shared_ptr<Material>> materials);
    void SaveInteriorObjects();
    void FixInteriorObjectPositions();
    // Starts the restore of the saved layout (the level's start does it after one physics step).
    void RestoreInteriorObjects();
    // Saved ids asked for by the restore whose objects have not come (still loading, or no template).
    const std::multiset<std::string>& PendingIds() const { return _pendingIds; }
    // Designer data for rooms built in code.
    void SetUp(settings::HomeRoomType type, BoxCollider* volume, std::vector<Ref<HomeRoomDoor>> doors,
               std::vector<Ref<HomePlaceholder>> floor, std::vector<Ref<InteriorObject>> furnishings) {
        _type = type;
        _collider.Reset(volume);
        _doors = std::move(doors);
        _floorPlaceholders = std::move(floor);
        _furnishings = std::move(furnishings);
    }
    void SetTrash(std::vector<Ref<economy::TrashResourceEmitter>> trash) {
        _trashEmitters = std::move(trash);
    }
    const std::vector<Ref<economy::TrashResourceEmitter>>& TrashEmitters() const { return _trashEmitters; }

    void OnBeginInteraction(session::PlayerCharacter& player) override;

protected:
    void Awake() override;
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetUpTrash();
    void AdoptFurnishings(const std::map<std::string, storage::ObjectPose>& saved);
    void Register(InteriorObject& object, const std::string& id);

    settings::HomeRoomType _type = settings::HomeRoomType::DefaultRoom;
    Ref<BoxCollider> _collider;
    std::vector<Ref<HomePlaceholder>> _floorPlaceholders;
    std::vector<Ref<HomePlaceholder>> _wallPlaceholders;
    std::vector<Ref<HomeRoomDoor>> _doors;
    std::vector<Ref<economy::TrashResourceEmitter>> _trashEmitters;
    Ref<HomeRoomStair> _stair;
    std::string _darkMaterial = "HomeRoomDark";
    std::vector<Ref<InteriorObject>> _interiorObjects;
    std::vector<std::string> _interiorObjectIds;
    std::multiset<std::string> _pendingIds;
    // Furniture the designers placed in the scene, the room's own until its layout is first saved.
    std::vector<Ref<InteriorObject>> _furnishings;
    bool _furnishingsAdopted = false;
    std::string _floorId;
    std::string _wallsId;
    // The save's record of this room, found again whenever the save's room map no longer holds it there.
    storage::HomeRoomContainer* _roomContainer = nullptr;

public:
    WF_SERIALIZABLE(HomeRoom, WF_FIELD(_type), WF_FIELD(_collider), WF_FIELD(_floorPlaceholders),
                    WF_FIELD(_wallPlaceholders), WF_FIELD(_doors), WF_FIELD(_trashEmitters), WF_FIELD(_stair),
                    WF_FIELD(_darkMaterial), WF_FIELD(_furnishings))
};

// The home level's set of rooms: its placement planes follow the room the hero stands in, it keeps the
// dead zones furniture may not stand in, and it saves or fixes the furniture of every room.
class HomeRoomSet : public app::Singleton<HomeRoomSet>, public creatures::IHomeRooms {
public:
    void UpdateRooms();
    void SetCurrentRoom(HomeRoom* room);
    HomeRoom* CurrentRoom() const { return _currentRoom.Get(); }
    std::optional<Bounds> CurrentRoomBounds() const override;
    void ShowColliders(const std::string& tag);
    static void SwitchPlane(GameObject* plane, const std::string& tag);
    // A tutorial tip with the description key until the stick next moves; then callback (may be empty).
    static void ShowMessage(const std::string& key, std::function<void()> callback);
    void SaveInteriorObjects(bool fixPositions, std::function<void()> callback);
    void FixInteriorObjectPositions(std::function<void()> callback);
    bool IsWallSelected(const std::string& id) const;
    bool IsFloorSelected(const std::string& id) const;
    bool HasInteriorObject(const std::string& id) const;
    InteriorObject* FindInteriorObject(const std::string& id) const;
    void AddInteriorObject(const std::string& id, std::function<void(InteriorObject&)> result);
    void RemoveInteriorObject(InteriorObject& interiorObject);
    void SetFloor(const std::string& id);
    void SetWalls(const std::string& id);
    std::vector<Bounds>& DeadZones() { return _deadZones; }
    Transform* HomeExitPose() const { return _homeExitPose.Get(); }
    const std::vector<Ref<HomeRoom>>& Rooms() const { return _homeRooms; }
    void SetRooms(std::vector<Ref<HomeRoom>> rooms) { _homeRooms = std::move(rooms); }
    // The dead zones of every room's stair, appended once.
    void CollectDeadZones();

    Event<HomeRoom*> CurrentRoomChanged;

protected:
    void Awake() override;
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void FixAll();

    Ref<GameObject> _floorPlane;
    Ref<GameObject> _tabletopPlane;
    Ref<GameObject> _leftWallPlane;
    Ref<GameObject> _rightWallPlane;
    Ref<GameObject> _frontWallPlane;
    Ref<GameObject> _navMeshPlane;
    std::vector<Ref<HomeRoom>> _homeRooms;
    Ref<Transform> _homeExitPose;
    std::vector<Bounds> _deadZones;
    Ref<HomeRoom> _currentRoom;
    bool _deadZonesCollected = false;

public:
    WF_SERIALIZABLE(HomeRoomSet, WF_FIELD(_floorPlane), WF_FIELD(_tabletopPlane), WF_FIELD(_leftWallPlane),
                    WF_FIELD(_rightWallPlane), WF_FIELD(_frontWallPlane), WF_FIELD(_navMeshPlane),
                    WF_FIELD(_homeRooms), WF_FIELD(_homeExitPose))
};

// The home scene's factories; where it exists home products may be dropped.
class HomeRoomFactorySet : public app::Singleton<HomeRoomFactorySet> {
public:
    HomeFloorFactory* FloorFactory() const { return _homeFloorFactory.Get(); }
    HomeWallFactory* WallFactory() const { return _homeWallFactory.Get(); }
    home::InteriorObjectFactory* ObjectFactory() const { return _interiorObjectFactory.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<HomeFloorFactory> _homeFloorFactory;
    Ref<HomeWallFactory> _homeWallFactory;
    Ref<home::InteriorObjectFactory> _interiorObjectFactory;

public:
    WF_SERIALIZABLE(HomeRoomFactorySet, WF_FIELD(_homeFloorFactory), WF_FIELD(_homeWallFactory),
                    WF_FIELD(_interiorObjectFactory))
};

class HomeRoomCollider : public Component {
protected:
    bool WantsFrameCallbacks() const override { return false; }
};

enum class HomeDoorType : std::int32_t { RoomEntering = 0, HomeEntering = 1, HomeExit = 2 };
WF_ENUM_NAMES(HomeDoorType, RoomEntering, HomeEntering, HomeExit)

// Where a door sends the hero: the position to store for the level being left (if any), the level to
// load next (empty: the current one again) and the position to store for that level (if any).
struct HomeTravel {
    std::optional<Vector3> leavingPosition;
    std::string nextLevel;
    std::optional<Vector3> arrivalPosition;
    bool operator==(const HomeTravel&) const = default;
};

// What a door does to the running game; the game's own is GameHomeTravel.
class IHomeTravelServices {
public:
    virtual ~IHomeTravelServices() = default;
    virtual void ReturnPlayer(session::PlayerCharacter& player) = 0;
    virtual void StoreCurrentLevelPosition(Vector3 position) = 0;
    virtual void SetCurrentLevelName(const std::string& level) = 0;
    virtual void RestartLevel() = 0;
};
IHomeTravelServices& GameHomeTravel();

class HomeDoor : public scene::FactoryProduct {
public:
    static constexpr const char* kHomeLevel = "Home";
    static constexpr const char* kIslandLevel = "Level";

    // The spot in the house at which the hero is placed by the direction the door faces; hideArc is set
    // when the arc is to be hidden.
    static Vector3 CalculatePosition(Vector3 direction, int verticalDirection, bool* hideArc = nullptr);
    static HomeTravel Plan(HomeDoorType type, Vector3 doorPosition, Vector3 doorForward);
    // Applies a plan: the player goes back to its factory, the positions are stored around the level
    // change, and the level restarts.
    static void Travel(const HomeTravel& plan, session::PlayerCharacter& player,
                       IHomeTravelServices& services);

    // A door from the scene's door factory, initialised; none (logged) without a factory. The house's
    // doors are scene objects today; this makes one at run time.
    static HomeDoor* Create(settings::HomeRoomType targetRoom, HomeDoorType doorType, Vector3 direction,
                            int verticalDirection);

    void Enter(session::PlayerCharacter& player);
    void Enter(session::PlayerCharacter& player, IHomeTravelServices& services);
    void Initialize(settings::HomeRoomType targetRoom, HomeDoorType doorType, Vector3 direction,
                    int verticalDirection);
    Bounds DeadZone() const;
    HomeDoorType DoorType() const { return _doorType; }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    HomeDoorType _doorType = HomeDoorType::RoomEntering;
    Ref<session::PlayerActionTrigger> _trigger;
    settings::HomeRoomType _roomType = settings::HomeRoomType::DefaultRoom;
    Ref<GameObject> _arc;
    Ref<BoxCollider> _deadZone;
    int _verticalDirection = 0;

public:
    WF_SERIALIZABLE(HomeDoor, WF_FIELD(_doorType), WF_FIELD(_trigger), WF_FIELD(_roomType), WF_FIELD(_arc),
                    WF_FIELD(_deadZone), WF_FIELD(_verticalDirection))
};

// The pooled factory of one door template.
class HomeDoorFactory : public scene::Factory<HomeDoorFactory, HomeDoor> {
public:
    using FactoryType = scene::Factory<HomeDoorFactory, HomeDoor>;
    WF_SERIALIZABLE_BASES(HomeDoorFactory, FactoryType)
};

}  // namespace wf::home
