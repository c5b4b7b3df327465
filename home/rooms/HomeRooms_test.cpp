// The home's rooms and doors: where an interior object may stand, which rooms are open, locked or for
// sale by the saved home level, what buying a room at its door does, what a room saves (and keeps of
// objects that never came), and where the island and home doors send the hero.
#include "home/rooms/HomeRooms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "economy/harvest/EmitterVariants.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "home/rooms/HomeProducts.h"
#include "home/rooms/HomeShopPurchaseButton.h"
#include "home/rooms/SmallSceneComponents.h"
#include "scene/effects/CustomVfx.h"
#include "scene/helpers/Helpers.h"
#include "services/ads/AdsService.h"
#include "services/ads/AdsTypes.h"
#include "session/input/Joystick.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "ui/buttons/ButtonTestSupport.h"

namespace wf::home {
namespace {

using settings::HomeRoomType;

// ---- motion box ----

TEST(InteriorObjectMotionBounds, FloorObjectsStandOnTheFloorWithHalfAUnitMoreForOddFootprints) {
    const Bounds room(Vector3(0, 1.5f, 0), Vector3(10, 3, 8));
    struct Case {
        Vector3 footprint;
        const char* tag;
        Vector3 min, max;
    } cases[] = {
        // floor(3.5) = 3, then + 0.5 for the odd 3; floor(3) = 3 and 2 is even.
        {{3, 1, 2}, "Floor", {-3.5f, 0, -3}, {3.5f, 0, 3}},
        // 1.2 rounds up to 2 (even): no extra; 0.9 rounds up to 1 (odd): half a unit more.
        {{1.2f, 1, 0.9f}, "Tabletop", {-4, 0, -3.5f}, {4, 0, 3.5f}},
        // Wall objects reach the front wall and both side walls; their height keeps the whole-unit box.
        {{2, 1, 0.2f}, "Wall", {-5, 0.5f, -3}, {5, 2.5f, 4}},
        // Any other tag keeps the whole-unit box in every axis.
        {{2, 1, 2}, "Untagged", {-4, 0.5f, -3}, {4, 2.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const Bounds box = InteriorObject::MotionBounds(room, c.footprint, c.tag);
        EXPECT_EQ(box.min(), c.min);
        EXPECT_EQ(box.max(), c.max);
    }
}

// ---- doors between the island and the home ----

struct RecordingTravel final : IHomeTravelServices {
    std::vector<std::string> calls;
    void ReturnPlayer(session::PlayerCharacter&) override { calls.push_back("return player"); }
    void StoreCurrentLevelPosition(Vector3 p) override {
        calls.push_back("store " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," +
                        std::to_string(int(p.z)));
    }
    void SetCurrentLevelName(const std::string& level) override { calls.push_back("level " + level); }
    void RestartLevel() override { calls.push_back("restart"); }
};

TEST(HomeDoorTravel, EachDoorStoresWhereTheHeroComesBackAndRestartsTheLevel) {
    const Vector3 door(1, 0, 3);
    struct Case {
        HomeDoorType type;
        std::vector<std::string> calls;
    } cases[] = {
        // Facing +z: back on the island 2 units in front of the door; at home at (5, 0, 14) - (0, 0, 2).
        {HomeDoorType::HomeEntering,
         {"return player", "store 1,0,5", "level Home", "store 5,0,12", "restart"}},
        {HomeDoorType::HomeExit, {"return player", "store 1,0,5", "level Level", "restart"}},
        {HomeDoorType::RoomEntering, {"return player", "restart"}},
    };
    GameObject* object = GameObject::Create("player");
    auto* player = object->AddComponent<session::PlayerCharacter>();
    for (const Case& c : cases) {
        SCOPED_TRACE(ser::NameOrNumber(c.type));
        RecordingTravel travel;
        HomeDoor::Travel(HomeDoor::Plan(c.type, door, Vector3::forward), *player, travel);
        EXPECT_EQ(travel.calls, c.calls);
    }
    Object::DestroyImmediate(object);
}

TEST(HomeDoorTravel, TheSpotInTheHouseFollowsTheDirectionTheDoorFaces) {
    struct Case {
        Vector3 direction;
        int vertical;
        Vector3 spot;
        bool hideArc;
    } cases[] = {
        {Vector3::forward, 0, {5, 0, -4}, true},  {Vector3::back, 0, {5, 0, 14}, false},
        {Vector3::left, 0, {14, 0, 5}, false},    {Vector3::right, 0, {-4, 0, 5}, false},
        {Vector3::right, 1, {0, 0, -2.5f}, true}, {Vector3(1, 0, 1), 0, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        bool hide = !c.hideArc;
        EXPECT_EQ(HomeDoor::CalculatePosition(c.direction, c.vertical, &hide), c.spot);
        EXPECT_EQ(hide, c.hideArc);
    }
}

// ---- rooms over the sample settings: DefaultRoom opens at home level 0, RightRoom at 1, LeftRoom at 2;
// the upgrade prices are 80, 5000 and 15000 for levels 0 to 2 ----

class HomeRoomTest : public equipment::testing::SampleSettingsSaveTest {
protected:
    struct Room {
        HomeRoom* room;
        HomeRoomDoor* door;
        BoxCollider* doorTrigger;
        GameObject* lock;
    };

    Room MakeRoom(HomeRoomType type, Vector3 center, std::vector<Ref<InteriorObject>> furnishings = {}) {
        GameObject* object = GameObject::Create(ser::NameOrNumber(type));
        object->GetTransform().SetPosition(center);
        auto* volume = object->AddComponent<BoxCollider>();
        volume->SetSize({10, 3, 12});
        volume->SetIsTrigger(true);
        GameObject* doorObject = GameObject::Create("door", &object->GetTransform());
        auto* trigger = doorObject->AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        GameObject* lock = GameObject::Create("lock", &doorObject->GetTransform());
        auto* door = doorObject->AddComponent<HomeRoomDoor>();
        door->SetParts(trigger, lock, &doorObject->GetTransform());
        auto* room = object->AddComponent<HomeRoom>();
        room->SetUp(type, volume, {Ref<HomeRoomDoor>(door)}, {}, std::move(furnishings));
        _objects.push_back(object);
        return {room, door, trigger, lock};
    }

    // An interior object with a box of the size standing on its position; with `overlaps`, it carries the
    // trigger that tells it overlaps a neighbour.
    InteriorObject* MakeObject(const std::string& id, Vector3 position, const std::string& tag, Vector3 size,
                               bool surface = false, bool overlaps = false) {
        GameObject* object = GameObject::Create(id);
        object->SetTag(tag);
        object->SetLayer(LayerMask::NameToLayer(InteriorObject::kLayer));
        object->GetTransform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetCenter({0, size.y / 2, 0});
        if (overlaps)
            GameObject::Create("overlaps", &object->GetTransform())->AddComponent<InteriorObjectTrigger>();
        auto* interior = object->AddComponent<InteriorObject>();
        interior->SetType(id);
        interior->SetParts(box, surface);
        _objects.push_back(object);
        return interior;
    }

    HomeRoomSet* MakeSet(std::vector<Ref<HomeRoom>> rooms) {
        GameObject* object = GameObject::Create("set");
        object->SetActive(false);
        auto* set = object->AddComponent<HomeRoomSet>();
        set->SetRooms(std::move(rooms));
        object->SetActive(true);
        _objects.push_back(object);
        return set;
    }

    void TearDown() override {
        // By reference: a test may have destroyed some already (a pack destroys itself).
        for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
            if (GameObject* object = it->Get()) Object::DestroyImmediate(object);
        SampleSettingsSaveTest::TearDown();
    }

    storage::SaveHomeMembers& Home() { return SaveOf<storage::SaveHomeMembers>(); }

    // The scene's interior-object factory holding the objects in its pool, so that a request for one of
    // their ids is answered at once; any other id is asked of the content and never comes here. Made
    // before the objects it pools are, so it is destroyed after them.
    InteriorObjectFactory* MakeInteriorFactory() {
        GameObject* object = GameObject::Create("interior objects");
        _objects.push_back(object);
        return object->AddComponent<InteriorObjectFactory>();
    }

    // A place button on the object: its fading group, its button and its money price.
    static HomeShopPurchaseButton* AddPlaceButton(GameObject& object) {
        auto* group = object.AddComponent<CanvasGroup>();
        object.AddComponent<ui::NimboButton>();
        auto* pay = object.AddComponent<ui::CurrencyButtonModule>();
        auto* button = object.AddComponent<HomeShopPurchaseButton>();
        button->SetType(HomeShopPurchaseButtonType::Place);
        button->SetModules(group, pay);
        return button;
    }

    // The scene's purchase-button factory with a place button, sitting on a screen-sized canvas.
    void MakeButtonFactory() {
        GameObject* canvas = GameObject::Create("canvas");
        _objects.push_back(canvas);
        GetRectTransform(*canvas).SetSizeDelta(Vector2(1080, 1920));
        canvas->AddComponent<Canvas>();
        GameObject* object = GameObject::Create("buttons", &canvas->GetTransform());
        GetRectTransform(*object);
        object->SetActive(false);
        auto* factory = object->AddComponent<HomeShopPurchaseButtonFactory>();
        GameObject* place = GameObject::Create("Place", &object->GetTransform());
        place->SetActive(false);
        GetRectTransform(*place);
        factory->SetTemplates({Ref<HomeShopPurchaseButton>(AddPlaceButton(*place))});
        object->SetActive(true);
    }

    std::vector<Ref<GameObject>> _objects;
};

TEST_F(HomeRoomTest, TheHomeLevelOpensRoomsAndOffersTheNextOneAtItsDoor) {
    struct Case {
        HomeRoomType type;
        int homeLevel;
        bool doorActive, triggerEnabled, lockShown;
        const char* floor;
    } cases[] = {
        {HomeRoomType::DefaultRoom, 0, false, false, true, "Floor_Wooden"},
        {HomeRoomType::RightRoom, 0, true, true, false, "Floor_Locked"},
        {HomeRoomType::LeftRoom, 0, true, false, true, "Floor_Locked"},
        {HomeRoomType::RightRoom, 1, false, false, true, "Floor_Wooden"},
        {HomeRoomType::LeftRoom, 1, true, true, false, "Floor_Locked"},
        // No descriptor: never open, never for sale.
        {HomeRoomType::FarRoom, 5, true, false, true, "Floor_Locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ser::NameOrNumber(c.type) + " at " + std::to_string(c.homeLevel));
        Home().SetHomeLevel(c.homeLevel);
        Room room = MakeRoom(c.type, Vector3::zero);
        room.room->UpdateState();
        EXPECT_EQ(room.door->GetGameObject().ActiveSelf(), c.doorActive);
        EXPECT_EQ(room.doorTrigger->IsEnabled(), c.triggerEnabled);
        EXPECT_EQ(room.lock->ActiveSelf(), c.lockShown);
        EXPECT_EQ(room.room->FloorId(), c.floor);
        EXPECT_EQ(room.room->WallsId(), c.doorActive ? "Wall_Locked" : "Wall_Plaster");
    }
}

TEST_F(HomeRoomTest, BuyingTheRoomRaisesTheHomeLevelAndEveryRoomAppliesItAgain) {
    Room first = MakeRoom(HomeRoomType::DefaultRoom, Vector3(5, 0, 0));
    Room second = MakeRoom(HomeRoomType::RightRoom, Vector3(15, 0, 0));
    MakeSet({Ref<HomeRoom>(first.room), Ref<HomeRoom>(second.room)});
    ASSERT_TRUE(second.door->GetGameObject().ActiveSelf());
    std::vector<int> upgrades;
    Home().HomeWasUpgraded.Subscribe([&](std::int32_t level) { upgrades.push_back(level); });
    second.door->Purchase();
    EXPECT_EQ(Home().HomeLevel(), 1);
    EXPECT_EQ(upgrades, std::vector<int>{1});
    EXPECT_FALSE(second.door->GetGameObject().ActiveSelf()) << "the bought room is open";
    EXPECT_EQ(second.room->FloorId(), "Floor_Wooden");
}

// The price list ends at level 2: a door asked at level 3 would offer the room for nothing.
TEST_F(HomeRoomTest, ADoorWithoutAValidPriceOffersNothingAndSaysWhy) {
    Home().SetHomeLevel(3);
    Room room = MakeRoom(HomeRoomType::FarRoom, Vector3::zero);
    LogCapture log;
    room.door->ShowButton();
    EXPECT_EQ(room.door->Button(), nullptr);
    EXPECT_TRUE(log.Contains("no home upgrade price for home level 3"))
        << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(Home().HomeLevel(), 3);
}

TEST_F(HomeRoomTest, AFloorWithoutATemplateIsLoggedAndTheOldLookStays) {
    Room room = MakeRoom(HomeRoomType::DefaultRoom, Vector3::zero);
    LogCapture log;
    room.room->SetFloor("Floor_Missing", {});
    EXPECT_TRUE(log.Contains("HomeFloor with id Floor_Missing was not found."));
    EXPECT_EQ(room.room->FloorId(), "Floor_Missing");
}

TEST_F(HomeRoomTest, ARoomSavesItsLayoutOncePerIdAndALockedRoomSavesNothing) {
    InteriorObject* chair = MakeObject("chair", Vector3(1, 0, 1), "Floor", {1, 1, 1});
    InteriorObject* otherChair = MakeObject("chair", Vector3(3, 0, 2), "Floor", {1, 1, 1});
    InteriorObject* bed = MakeObject("bed", Vector3(-2, 0, 0), "Floor", {2, 1, 3});
    Room open =
        MakeRoom(HomeRoomType::DefaultRoom, Vector3::zero,
                 {Ref<InteriorObject>(chair), Ref<InteriorObject>(otherChair), Ref<InteriorObject>(bed)});
    open.room->UpdateState();
    open.room->RestoreInteriorObjects();
    ASSERT_EQ(open.room->InteriorObjects().size(), 3u);
    EXPECT_EQ(chair->Room(), open.room);
    open.room->SaveInteriorObjects();
    const auto& saved = Home().GetRoom(HomeRoomType::DefaultRoom).InteriorObjects();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.at("chair").Position(), Vector3(3, 0, 2)) << "the later of the two";
    for (const char* id : {"chair", "bed", "Floor_Wooden", "Wall_Plaster"})
        EXPECT_TRUE(Home().WasHomeProductPlaced(id)) << id;

    InteriorObject* lamp = MakeObject("lamp", Vector3(12, 0, 0), "Floor", {1, 1, 1});
    Room locked = MakeRoom(HomeRoomType::RightRoom, Vector3(10, 0, 0), {Ref<InteriorObject>(lamp)});
    locked.room->RestoreInteriorObjects();
    locked.room->SaveInteriorObjects();
    EXPECT_TRUE(Home().GetRoom(HomeRoomType::RightRoom).InteriorObjects().empty());
    EXPECT_FALSE(Home().WasHomeProductPlaced("lamp"));
}

// The saved objects are asked of the interior-object factory; none has come (this home has no factory,
// as when a template fails to download): saving must not drop them from the layout.
TEST_F(HomeRoomTest, ObjectsThatNeverCameKeepTheirSavedPoses) {
    const storage::HomeRoomContainer::PlacedObject layout[] = {
        {"sofa", storage::ObjectPose({1, 0, 2}, Quaternion::Identity())},
        {"lamp", storage::ObjectPose({-1, 0, 0}, Quaternion::Identity())}};
    Home().GetRoom(HomeRoomType::DefaultRoom).SetRoomData(layout, "Floor_Wooden", "Wall_Plaster");
    Room room = MakeRoom(HomeRoomType::DefaultRoom, Vector3::zero);
    room.room->RestoreInteriorObjects();
    EXPECT_EQ(room.room->PendingIds().size(), 2u);
    room.room->SaveInteriorObjects();
    const auto& saved = Home().GetRoom(HomeRoomType::DefaultRoom).InteriorObjects();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.at("sofa").Position(), Vector3(1, 0, 2));
    EXPECT_EQ(saved.at("lamp").Position(), Vector3(-1, 0, 0));
}

TEST_F(HomeRoomTest, AMoveIntoADeadZoneIsUndoneForTheObjectAndItsBody) {
    HomeRoomSet* set = MakeSet({});
    set->DeadZones().push_back(Bounds(Vector3(4, 1, 0), Vector3(2, 2, 2)));
    InteriorObject* chair = MakeObject("chair", Vector3(0, 0, 0), "Floor", {1, 1, 1});
    auto* body = chair->GetGameObject().AddComponent<Rigidbody>();
    chair->Initialize(Vector3(0, 0, 0), Quaternion::Identity(), nullptr);
    chair->SetPosition(Vector3(1, 0, 0));
    EXPECT_EQ(chair->PreviousPosition(), Vector3(1, 0, 0));
    chair->SetPosition(Vector3(4, 0, 0));
    EXPECT_EQ(chair->GetTransform().Position(), Vector3(1, 0, 0));
    EXPECT_EQ(body->Position(), Vector3(1, 0, 0));
    EXPECT_EQ(chair->PreviousPosition(), Vector3(1, 0, 0));
}

// The probe casts down from 6 units above the item: the highest surface object below it becomes its
// parent, which it then moves with; removing the table leaves the item where it is.
TEST_F(HomeRoomTest, ATabletopItemStandsOnTheHighestSurfaceAndStaysWhenItIsRemoved) {
    Room room = MakeRoom(HomeRoomType::DefaultRoom, Vector3(0, 0, 0));
    InteriorObject* table = MakeObject("table", Vector3(0, 0, 0), "Floor", {2, 1, 2}, true);
    InteriorObject* shelf = MakeObject("shelf", Vector3(0, 0, 0), "Floor", {1, 0.5f, 1}, true);
    InteriorObject* lamp = MakeObject("lamp", Vector3(0.2f, 0, 0.2f), "Tabletop", {0.4f, 0.5f, 0.4f});
    for (InteriorObject* object : {table, shelf, lamp})
        object->Initialize(object->GetTransform().Position(), Quaternion::Identity(), room.room);
    lamp->FixPosition(Vector3::up);
    EXPECT_EQ(lamp->Parent(), table);
    EXPECT_FLOAT_EQ(lamp->GetTransform().Position().y, 1.0f);
    EXPECT_EQ(table->Attachments().count(lamp), 1u);

    table->GetTransform().SetPosition(Vector3(0, 0, 2));
    EXPECT_EQ(lamp->GetTransform().Position(), Vector3(0.2f, 1, 2.2f)) << "it moves with its table";
    table->Destroy();
    EXPECT_EQ(lamp->Parent(), nullptr);
    EXPECT_EQ(lamp->GetTransform().Position(), Vector3(0.2f, 1, 2.2f));

    // Surfaces are told by their collider's material: the built-in "HomeTable" one, one object for them
    // all; a box whose material only looks like it (same name, another object) carries nothing.
    ASSERT_NE(shelf->Collider()->sharedMaterial(), nullptr);
    EXPECT_EQ(shelf->Collider()->sharedMaterial()->name, "HomeTable");
    EXPECT_EQ(lamp->Collider()->sharedMaterial(), nullptr) << "no surface";
    InteriorObject* crate = MakeObject("crate", Vector3(3, 0, 3), "Floor", {1, 0.8f, 1}, true);
    EXPECT_EQ(crate->Collider()->sharedMaterial(), shelf->Collider()->sharedMaterial());
    crate->Initialize(crate->GetTransform().Position(), Quaternion::Identity(), room.room);
    crate->Collider()->SetSharedMaterial(std::make_shared<PhysicMaterial>(PhysicMaterial{"HomeTable"}));
    lamp->GetTransform().SetPosition(Vector3(3, 1, 3));
    lamp->FixPosition(Vector3::up);
    EXPECT_EQ(lamp->Parent(), nullptr);
    crate->Destroy();

    // Over no surface: only the item's own box answers the probe, so it drops to the floor alone.
    lamp->GetTransform().SetPosition(Vector3(3, 1, 3));
    lamp->FixPosition(Vector3::up);
    EXPECT_EQ(lamp->Parent(), nullptr);
    EXPECT_FLOAT_EQ(lamp->GetTransform().Position().y, room.room->RoomBounds().min().y);
}

// Piece i of a room's trash reports its index and the room's total; the last one cleans the room. A piece
// the save already holds as cleaned is gone when the room is made.
TEST_F(HomeRoomTest, EachClearedTrashPieceIsSavedAndTheLastCleansTheRoom) {
    Home().SetTrashCleaned(HomeRoomType::DefaultRoom, 1, 3);
    GameObject* object = GameObject::Create("room");
    object->SetActive(false);
    std::vector<Ref<economy::TrashResourceEmitter>> trash;
    for (int i = 0; i < 3; ++i) {
        GameObject* piece = GameObject::Create("trash" + std::to_string(i), &object->GetTransform());
        trash.emplace_back(piece->AddComponent<economy::TrashResourceEmitter>());
    }
    auto* room = object->AddComponent<HomeRoom>();
    room->SetUp(HomeRoomType::DefaultRoom, object->AddComponent<BoxCollider>(), {}, {}, {});
    room->SetTrash(trash);
    object->SetActive(true);
    _objects.push_back(object);
    EXPECT_FALSE(trash[1]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(trash[0]->GetGameObject().ActiveSelf());

    std::vector<HomeRoomType> cleaned;
    Home().RoomCleaned.Subscribe([&](HomeRoomType type) { cleaned.push_back(type); });
    GameObject* hero = GameObject::Create("hero");
    _objects.push_back(hero);
    auto* collector = hero->AddComponent<economy::ResourceCollector>();
    trash[2]->Collected.Invoke(*trash[2], *collector);
    EXPECT_TRUE(Home().IsTrashCleaned(HomeRoomType::DefaultRoom, 2));
    EXPECT_FALSE(room->IsRoomCleaned());
    trash[0]->Collected.Invoke(*trash[0], *collector);
    EXPECT_TRUE(room->IsRoomCleaned());
    EXPECT_EQ(cleaned, std::vector<HomeRoomType>{HomeRoomType::DefaultRoom});
}

// A new wall object, put at the room's centre and clamped, hangs on the front (+z) wall facing -z; a
// floor object stays inside its whole-unit box at the floor.
TEST_F(HomeRoomTest, ClampingHangsAWallObjectOnTheFrontWallAndKeepsAFloorObjectOnTheFloor) {
    Room room = MakeRoom(HomeRoomType::DefaultRoom, Vector3(0, 0, 0));
    const Vector3 added = room.room->RoomBounds().center + Vector3(0.5f, 0.5f, 0.5f);
    InteriorObject* picture = MakeObject("picture", added, "Wall", {1, 1, 0.2f});
    picture->Initialize(added, Quaternion::Identity(), room.room);
    picture->ClampBounds();
    EXPECT_FLOAT_EQ(picture->GetTransform().Position().z, room.room->RoomBounds().max().z);
    EXPECT_LT((picture->GetTransform().Forward() - Vector3::back).SqrMagnitude(), 1e-6f);

    InteriorObject* bed = MakeObject("bed", Vector3(9, 2, -9), "Floor", {2, 1, 3});
    bed->Initialize(Vector3(9, 2, -9), Quaternion::Identity(), room.room);
    bed->ClampBounds();
    // Room 10 x 3 x 12 around the origin: x extent floor(4) = 4, z extent floor(4.5) = 4 + 0.5 (odd 3).
    EXPECT_EQ(bed->GetTransform().Position(), Vector3(4, room.room->RoomBounds().min().y, -4.5f));
}

struct RecordingNotEnough final : settings::INotEnoughFlow {
    std::vector<std::string> asks;
    void Something(settings::ResourceType type, int count, const std::string& source, HintCallback) override {
        asks.push_back(ser::NameOrNumber(type) + " " + std::to_string(count) + " " + source);
    }
};

TEST_F(HomeRoomTest, ThePurchaseButtonPricesUnderItsTypeAndSendsShortMoneyToTheHint) {
    GameObject* object = GameObject::Create("button");
    _objects.push_back(object);
    object->SetActive(false);
    HomeShopPurchaseButton* button = AddPlaceButton(*object);
    auto* group = object->GetComponent<CanvasGroup>();
    auto* pay = object->GetComponent<ui::CurrencyButtonModule>();
    object->SetActive(true);
    int purchases = 0;
    button->Initialize(nullptr, 0, 1000, [&] { ++purchases; });
    EXPECT_EQ(pay->Placement(), "Home_Place");
    EXPECT_EQ(pay->Cost(), 1000);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "shown from nothing";

    RecordingNotEnough flow;
    settings::NotEnough::SetFlow(&flow);
    pay->NotEnough.Invoke(250);
    settings::NotEnough::SetFlow(nullptr);
    EXPECT_EQ(flow.asks, std::vector<std::string>{"Money 250 Home_shop"});
    EXPECT_EQ(purchases, 0);
    pay->SuccessPurchase.Invoke();
    EXPECT_EQ(purchases, 1) << "without an ads service the purchase finishes at once";
}

TEST_F(HomeRoomTest, TheHomeSwitchedOffHidesWhatDependsOnIt) {
    for (const bool useHome : {true, false}) {
        SCOPED_TRACE(useHome);
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  useHome ? R"({"_homeSettings": {"_useHome": true}})"
                                                          : R"({"_homeSettings": {"_useHome": false}})");
        GameObject* door = GameObject::Create("door");
        _objects.push_back(door);
        door->SetActive(false);
        door->AddComponent<UseHomeHandler>()->SetBase(door);
        door->SetActive(true);
        EXPECT_EQ(door->ActiveSelf(), useHome);
    }
}

TEST_F(HomeRoomTest, ATipClosesAtTheNextStickMoveAndCallsBackOnce) {
    GameObject* object = GameObject::Create("joystick");
    _objects.push_back(object);
    auto* joystick = object->AddComponent<session::Joystick>();
    int closed = 0;
    HomeRoomSet::ShowMessage("home_tip_key", [&] { ++closed; });
    HomeRoomSet::ShowMessage("home_other_tip_key", {});
    EXPECT_EQ(closed, 0);
    joystick->Moved.Invoke();
    joystick->Moved.Invoke();
    EXPECT_EQ(closed, 1);
}

TEST(HomeProductKinds, TheCatalogueEntrySaysWhatAProductIsShownAs) {
    using settings::HomeScreenType;
    struct Case {
        HomeScreenType screen;
        const char* tag;
        HomeProductKind kind;
    } cases[] = {
        {HomeScreenType::Floor, "", HomeProductKind::Floor},
        {HomeScreenType::Floor, "Tabletop", HomeProductKind::InteriorObject},
        {HomeScreenType::Floor, "Wall", HomeProductKind::InteriorObject},
        {HomeScreenType::Interior, "", HomeProductKind::InteriorObject},
        {HomeScreenType::Decor, "Floor", HomeProductKind::InteriorObject},
        {HomeScreenType::Wall, "Floor", HomeProductKind::Wall},
        {HomeScreenType::None, "", HomeProductKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOf(c.screen, c.tag), c.kind) << ser::NameOrNumber(c.screen) << c.tag;
}

TEST_F(HomeRoomTest, ADropOutsideAHomeMakesNothing) {
    bool called = false;
    EXPECT_FALSE(CreateDrop("Wooden_Chair", Vector3::zero, [&](HomeProductPackResource&) { called = true; }));
    EXPECT_FALSE(called);
}

// A new object comes to the room's centre, half a unit off on each axis, and is clamped into the room
// at once: a wall object hangs on the front wall facing into the room, a floor object stands on the
// floor. Either becomes one of the room's objects.
TEST_F(HomeRoomTest, AnAddedObjectIsClampedIntoTheRoomAndBecomesOneOfItsObjects) {
    InteriorObjectFactory* factory = MakeInteriorFactory();
    Room room = MakeRoom(HomeRoomType::DefaultRoom, Vector3(0, 0, 0));
    const Bounds bounds = room.room->RoomBounds();
    struct Case {
        const char* id;
        const char* tag;
        Vector3 size, position;
    } cases[] = {
        {"picture", "Wall", {1, 1, 0.2f}, {0.5f, 0.5f, bounds.max().z}},
        {"stool", "Floor", {1, 1, 1}, {0.5f, bounds.min().y, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        factory->Return(*MakeObject(c.id, Vector3(40, 40, 40), c.tag, c.size));
        InteriorObject* added = nullptr;
        room.room->AddInteriorObject(c.id, [&](InteriorObject& object) { added = &object; });
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetTransform().Position(), c.position);
        EXPECT_EQ(added->Room(), room.room);
        EXPECT_TRUE(room.room->HasInteriorObject(c.id));
        EXPECT_EQ(room.room->FindInteriorObject(c.id), added);
    }
    EXPECT_LT(
        (room.room->FindInteriorObject("picture")->GetTransform().Forward() - Vector3::back).SqrMagnitude(),
        1e-6f);
}

// Saved while the layout is half restored: the object that came saves where it stands now, the one still
// asked of the content keeps the pose it was saved with.
TEST_F(HomeRoomTest, ASaveWhileSomeObjectsHaveComeKeepsThePosesOfThoseStillPending) {
    InteriorObjectFactory* factory = MakeInteriorFactory();
    factory->Return(*MakeObject("sofa", Vector3(40, 40, 40), "Floor", {1, 1, 1}));
    const storage::HomeRoomContainer::PlacedObject layout[] = {
        {"sofa", storage::ObjectPose({1, 0, 2}, Quaternion::Identity())},
        {"lamp", storage::ObjectPose({-1, 0, 0}, Quaternion::Identity())}};
    Home().GetRoom(HomeRoomType::DefaultRoom).SetRoomData(layout, "Floor_Wooden", "Wall_Plaster");
    Room room = MakeRoom(HomeRoomType::DefaultRoom, Vector3::zero);
    room.room->UpdateState();
    LogCapture log;
    room.room->RestoreInteriorObjects();
    EXPECT_EQ(room.room->PendingIds(), std::multiset<std::string>{"lamp"});
    InteriorObject* sofa = room.room->FindInteriorObject("sofa");
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(sofa->GetTransform().Position(), Vector3(1, 0, 2)) << "restored at its saved pose";
    sofa->GetTransform().SetPosition(Vector3(2, 0, -1));

    room.room->SaveInteriorObjects();
    const auto& saved = Home().GetRoom(HomeRoomType::DefaultRoom).InteriorObjects();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.at("sofa").Position(), Vector3(2, 0, -1));
    EXPECT_EQ(saved.at("lamp").Position(), Vector3(-1, 0, 0));
}

// Fixing the layout: an object that never had a valid place (it overlapped another from the start) goes
// with a fire poof; one that overlaps only after a valid place stays; a free one stays.
TEST_F(HomeRoomTest, FixingTheLayoutRemovesOnlyObjectsThatNeverHadAValidPlace) {
    GameObject* effects = GameObject::Create("effects");
    _objects.push_back(effects);
    auto* vfx = effects->AddComponent<scene::CustomVfxFactory>();
    GameObject* poofObject = GameObject::Create("poof", &effects->GetTransform());
    poofObject->SetActive(false);
    auto* poof = poofObject->AddComponent<scene::CustomVfx>();
    poof->SetType(scene::CustomVfxType::FxFirePoof);
    vfx->SetTemplates({Ref<scene::CustomVfx>(poof)});

    // An overlap is a neighbour among the targets of the object's trigger.
    InteriorObject* chair = MakeObject("chair", Vector3(-3, 0, 0), "Floor", {1, 1, 1}, false, true);
    InteriorObject* crate = MakeObject("crate", Vector3(2, 0, 2), "Floor", {1, 1, 1}, false, true);
    InteriorObject* lamp = MakeObject("lamp", Vector3(3, 0, -3), "Floor", {1, 1, 1}, false, true);
    Room room = MakeRoom(HomeRoomType::DefaultRoom, Vector3::zero,
                         {Ref<InteriorObject>(chair), Ref<InteriorObject>(crate), Ref<InteriorObject>(lamp)});
    room.room->UpdateState();
    room.room->RestoreInteriorObjects();
    ASSERT_EQ(room.room->InteriorObjects().size(), 3u);
    lamp->ValidatePosition();
    for (InteriorObject* overlapping : {crate, lamp}) {
        auto* trigger = overlapping->GetGameObject().GetComponentInChildren<InteriorObjectTrigger>();
        ASSERT_NE(trigger, nullptr);
        trigger->Targets.push_back(chair);
    }

    room.room->FixInteriorObjectPositions();
    EXPECT_TRUE(room.room->HasInteriorObject("chair"));
    EXPECT_TRUE(room.room->HasInteriorObject("lamp")) << "it had a valid place";
    EXPECT_FALSE(room.room->HasInteriorObject("crate"));
    EXPECT_EQ(room.room->FindInteriorObject("crate"), nullptr);
    std::vector<Vector3> poofs;
    for (scene::CustomVfx* effect : FindObjectsOfType<scene::CustomVfx>())
        if (effect->GetGameObject().ActiveInHierarchy() && effect->Type() == scene::CustomVfxType::FxFirePoof)
            poofs.push_back(effect->GetTransform().Position());
    EXPECT_EQ(poofs, std::vector<Vector3>{Vector3(2, 0, 2)}) << "one poof, where the crate stood";
}

// The door sells its room at the home upgrade price of the current level; a paid room first shows the
// place interstitial and opens when it ends.
TEST_F(HomeRoomTest, TheDoorSellsItsRoomAtTheUpgradePriceAfterThePlaceInterstitial) {
    MakeButtonFactory();
    auto ads = std::make_shared<ui::testing::RecordingAds>();
    auto appHost = std::make_shared<ui::testing::RecordingHost>();
    services::AdsService::ResetForTests();
    app::CreateService(appHost->container, ads).ExclusivelyBindTo<services::IAdsService>().AsSingleton();
    app::AppHost::AttachAppHost(appHost);
    struct Case {
        HomeRoomType type;
        int homeLevel, price;
    };
    for (const Case& c : {Case{HomeRoomType::RightRoom, 0, 80}, Case{HomeRoomType::LeftRoom, 1, 5000}}) {
        SCOPED_TRACE(c.homeLevel);
        Home().SetHomeLevel(c.homeLevel);
        ads->interstitials.clear();
        Room room = MakeRoom(c.type, Vector3::zero);
        room.room->UpdateState();
        room.door->ShowButton();
        HomeShopPurchaseButton* button = room.door->Button();
        ASSERT_NE(button, nullptr);
        auto* pay = button->GetGameObject().GetComponent<ui::CurrencyButtonModule>();
        ASSERT_NE(pay, nullptr);
        EXPECT_EQ(pay->Cost(), c.price);
        EXPECT_EQ(pay->Placement(), "Home_Place");

        pay->SuccessPurchase.Invoke();
        ASSERT_EQ(ads->interstitials.size(), 1u);
        EXPECT_EQ(ads->interstitials[0].first, "ad_interstitial_purchase_home_place");
        EXPECT_EQ(Home().HomeLevel(), c.homeLevel) << "the room opens after the interstitial";
        ads->interstitials[0].second(services::AdsImpressionResult(false));
        EXPECT_EQ(Home().HomeLevel(), c.homeLevel + 1);
        EXPECT_EQ(room.door->Button(), nullptr);
    }
    services::AdsService::ResetForTests();
    app::AppHost::ResetForTests();
}

// A purchase button waits 0.15 s, then grows and fades in over 0.15 s; it hides over 0.15 s. Every frame
// it stands where its anchor, two units up, falls on the screen.
TEST_F(HomeRoomTest, ThePurchaseButtonShowsInTwoStepsAndFollowsItsAnchorOnTheScreen) {
    MakeButtonFactory();
    GameObject* cameraObject = GameObject::Create("camera");
    _objects.push_back(cameraObject);
    cameraObject->GetTransform().SetPosition(Vector3(0, 2, -10));
    auto* camera = cameraObject->AddComponent<Camera>();
    scene::Helpers::SetGameplayCameraSource([camera] { return camera; });
    GameObject* anchor = GameObject::Create("anchor");
    _objects.push_back(anchor);
    anchor->GetTransform().SetPosition(Vector3(1, 0, 0));
    HomeShopPurchaseButton* button = HomeShopPurchaseButton::Create(HomeShopPurchaseButtonType::Place,
                                                                    &anchor->GetTransform(), 0, 100, {});
    ASSERT_NE(button, nullptr);
    auto* group = button->GetGameObject().GetComponent<CanvasGroup>();
    struct Step {
        float seconds;
        float scale;
    };
    float elapsed = 0;
    for (const Step& step : {Step{0.1f, 0.0f}, Step{0.35f, 1.0f}}) {
        Frames(static_cast<int>((step.seconds - elapsed) / 0.01f + 0.5f), 0.01f);
        elapsed = step.seconds;
        EXPECT_NEAR(group->GetTransform().LocalScale().x, step.scale, 1e-3f) << step.seconds;
        EXPECT_NEAR(group->Alpha(), step.scale, 1e-3f) << step.seconds;
    }

    auto* parent = button->GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>();
    ASSERT_NE(parent, nullptr);
    for (const Vector3 spot : {Vector3(1, 0, 0), Vector3(-2, 0, 3)}) {
        anchor->GetTransform().SetPosition(spot);
        Frames(1);
        Vector2 expected, underAnchor;
        ASSERT_TRUE(scene::Helpers::WorldToScreenPoint(spot + Vector3(0, 2, 0), *parent, expected));
        ASSERT_TRUE(scene::Helpers::WorldToScreenPoint(spot, *parent, underAnchor));
        EXPECT_NEAR(button->GetTransform().LocalPosition().x, expected.x, 1e-2f);
        EXPECT_NEAR(button->GetTransform().LocalPosition().y, expected.y, 1e-2f);
        EXPECT_GT(std::abs(expected.y - underAnchor.y), 1.0f) << "two units above the anchor, not at it";
    }

    bool hidden = false;
    button->Hide([&] { hidden = true; });
    Frames(10, 0.01f);
    EXPECT_FALSE(hidden);
    Frames(10, 0.01f);
    EXPECT_TRUE(hidden);
    EXPECT_NEAR(group->GetTransform().LocalScale().x, 0.0f, 1e-3f);
    scene::Helpers::SetGameplayCameraSource({});
}

// A product carried as a pack shrinks to half its size inside it and is back at full size when the pack
// goes.
TEST_F(HomeRoomTest, APackCarriesItsProductAtHalfSizeAndGivesItBackWhole) {
    InteriorObject* chair = MakeObject("chair", Vector3(1, 0, 1), "Floor", {1, 1, 1});
    GameObject* packObject = GameObject::Create("pack");
    _objects.push_back(packObject);
    auto* pack = packObject->AddComponent<HomeProductPackResource>();
    pack->Initialize(*chair);
    EXPECT_EQ(pack->Product(), chair);
    EXPECT_EQ(chair->GetTransform().Parent(), &packObject->GetTransform());
    EXPECT_EQ(chair->GetTransform().LocalScale(), Vector3::one * 0.5f);
    pack->Destroy();
    EXPECT_EQ(pack->Product(), nullptr);
    EXPECT_EQ(chair->GetTransform().LocalScale(), Vector3::one);
}

// A save read into the same object (a cloud save taken over) replaces the room map the room's record
// lives in: the room finds its record again and reads and saves the new layout, never the freed one.
TEST_F(HomeRoomTest, ASaveReadIntoTheSameObjectGivesTheRoomItsNewRecord) {
    Room room = MakeRoom(HomeRoomType::DefaultRoom, Vector3::zero);
    storage::HomeRoomContainer* before = room.room->RoomContainer();
    ASSERT_NE(before, nullptr);
    storage::testing::ReadSaveJsonText(
        R"({"_homeRooms": {"DefaultRoom": {"_floor": "Floor_Stone", "_walls": "Wall_Brick"},
                           "RightRoom": {"_floor": "Floor_Sand"}}})",
        *_save);
    storage::HomeRoomContainer* after = room.room->RoomContainer();
    EXPECT_EQ(after, &Home().GetRoom(HomeRoomType::DefaultRoom));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Floor(), "Floor_Stone");
    room.room->UpdateState();
    EXPECT_EQ(room.room->FloorId(), "Floor_Stone");
    EXPECT_EQ(room.room->WallsId(), "Wall_Brick");
    room.room->SaveInteriorObjects();
    EXPECT_EQ(Home().GetRoom(HomeRoomType::DefaultRoom).Walls(), "Wall_Brick");
}

}  // namespace
}  // namespace wf::home
