// The home's rooms and doors: where an interior object may stand, which rooms are open, locked or for
// sale by the saved home level, what buying a room at its door does, what a room saves (and keeps of
// objects that never came), and where the island and home doors send the hero.
#include "home/rooms/HomeRooms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "economy/harvest/EmitterVariants.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "home/rooms/HomeShopPurchaseButton.h"
#include "home/rooms/SmallSceneComponents.h"
#include "session/input/Joystick.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveHomeMembers.h"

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

    InteriorObject* MakeObject(const std::string& id, Vector3 position, const std::string& tag, Vector3 size,
                               bool surface = false) {
        GameObject* object = GameObject::Create(id);
        object->SetTag(tag);
        object->SetLayer(LayerMask::NameToLayer(InteriorObject::kLayer));
        object->GetTransform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetCenter({0, size.y / 2, 0});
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
        for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
            if (*it) Object::DestroyImmediate(*it);
        SampleSettingsSaveTest::TearDown();
    }

    storage::SaveHomeMembers& Home() { return SaveOf<storage::SaveHomeMembers>(); }

    std::vector<GameObject*> _objects;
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
    auto* group = object->AddComponent<CanvasGroup>();
    object->AddComponent<ui::NimboButton>();
    auto* pay = object->AddComponent<ui::CurrencyButtonModule>();
    auto* button = object->AddComponent<HomeShopPurchaseButton>();
    button->SetType(HomeShopPurchaseButtonType::Place);
    button->SetModules(group, pay);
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

}  // namespace
}  // namespace wf::home
