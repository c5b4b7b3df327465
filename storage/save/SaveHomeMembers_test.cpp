#include "storage/save/SaveHomeMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveDesignerTestSupport.h"

namespace wf::storage {
namespace {

using settings::HomeRoomType;
using settings::HomeScreenType;

// "bed_basic" is every player's; the shop presents "sofa" first, then the other big furniture
// ("wardrobe"); "statue" drops in caves of islands without a map (the main island's) only; "lamp" and "rug"
// are small decor; "poster" has no price. A purchase pays 5 XP; placing a part of price 500 or more pays 20
// home XP, cheaper ones 3.
constexpr const char* HomeSettingsJson = R"({
    "_homeSettings": {
        "_defaultRoomFloor": "floor_wood", "_defaultRoomWalls": "walls_white",
        "_prepurchasedHomeParts": ["bed_basic"],
        "_firstHomePartsForShop": ["sofa"],
        "_homeShopPresentationTime": 600,
        "_homeShopPlaces": [{"_id": "place_big", "_objectTypes": [0]}, {"_id": "place_any", "_objectTypes": []}],
        "_homePartEconomyDescriptors": [{"_id": "bed_basic", "_price": 900}, {"_id": "sofa", "_price": 1000},
                                        {"_id": "wardrobe", "_price": 800}, {"_id": "lamp", "_price": 100},
                                        {"_id": "rug", "_price": 50}, {"_id": "statue", "_price": 5000}],
        "_homePartContentDescriptors": [
            {"_id": "bed_basic", "_objectType": 0, "_screenType": 0},
            {"_id": "sofa", "_objectType": 0, "_screenType": 0},
            {"_id": "wardrobe", "_objectType": 0, "_screenType": 0},
            {"_id": "lamp", "_objectType": 2, "_screenType": 3},
            {"_id": "statue", "_objectType": 0, "_screenType": 3}],
        "_homePartLevelDropDescriptors": [{"_islandMapType": 1, "_objectIds": ["winter_lantern"]},
                                          {"_islandMapType": -1, "_objectIds": ["statue"]}],
        "_roomDescriptors": [{"_type": 0, "_requiredLevel": 0}, {"_type": 1, "_requiredLevel": 3}]},
    "_xpSettings": {"_homeProductXP": 5, "_homeXpConverters": [{"_price": 0, "_xp": 3}, {"_price": 500, "_xp": 20}]}
})";

class SaveHomeMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return HomeSettingsJson; }
    testing::RecordingGameEventLog _log;
};

TEST_F(SaveHomeMembersTest, TheLevelIsLoggedWithThePreviousOneAndRaisedOnlyWhenItChanges) {
    std::vector<int> upgrades;
    _save->HomeWasUpgraded.Subscribe([&](int level) { upgrades.push_back(level); });
    _save->SetHomeLevel(2);
    _log.entries.clear();
    _save->SetHomeLevel(3);
    _save->SetHomeLevel(3);
    EXPECT_EQ(_log.entries, (std::vector<std::string>{"HomeRoomPurchase 2 "}));
    EXPECT_EQ(upgrades, (std::vector<int>{2, 3}));
    EXPECT_TRUE(_save->IsRoomAvailable(HomeRoomType::RightRoom));
    EXPECT_FALSE(_save->IsRoomAvailable(HomeRoomType::FarRoom)) << "no descriptor";

    // Written twice; reading the property after the field changes nothing more.
    const auto document = ser::ToJson(static_cast<const SaveHomeMembers&>(*_save));
    EXPECT_EQ(document["_homeLevel"], 3);
    EXPECT_EQ(document["HomeLevel"], 3);
    GameSaveData read;
    int readUpgrades = 0;
    read.HomeWasUpgraded.Subscribe([&](int) { ++readUpgrades; });
    _log.entries.clear();
    ser::FromJsonText(ser::ToJsonText(*_save), read);
    EXPECT_EQ(read.HomeLevel(), 3);
    EXPECT_EQ(readUpgrades, 0);
    EXPECT_TRUE(_log.entries.empty());

    std::vector<int> xp;
    _save->HomeXPUpdated.Subscribe([&](int value) { xp.push_back(value); });
    _save->SetHomeXp(7);
    _save->SetHomeXp(7);
    EXPECT_EQ(xp, (std::vector<int>{7, 7}));
}

TEST_F(SaveHomeMembersTest, PurchasesAndFirstPlacementsPayOnceAndPrepurchasedPartsPayNothing) {
    std::vector<std::string> events;
    _save->HomeProductWasPurchased.Subscribe(
        [&](const std::string& id) { events.push_back("bought " + id); });
    _save->HomeProductWasPlaced.Subscribe([&](const std::string& id) { events.push_back("placed " + id); });
    _save->HomeXPUpdated.Subscribe([&](int xp) { events.push_back("home xp " + std::to_string(xp)); });
    _save->NewHomeProductCountChange.Subscribe([&](bool added) { events.push_back(added ? "new" : "seen"); });

    EXPECT_EQ(_save->GetPurchasedHomeProducts(), (std::vector<std::string>{"bed_basic"}));
    _save->PurchaseHomeProduct("bed_basic");
    _save->PlacedHomeProduct("bed_basic");
    EXPECT_TRUE(_save->WasHomeProductPlaced("bed_basic"));
    EXPECT_EQ(_save->HomeXp(), 0);

    _save->PurchaseHomeProduct("sofa");
    _save->PurchaseHomeProduct("sofa");
    _save->PlacedHomeProduct("sofa");
    _save->PlacedHomeProduct("sofa");
    _save->PlacedHomeProduct("poster");  // no price: no home experience
    EXPECT_EQ(_save->XP(), 5);
    EXPECT_EQ(_save->HomeXp(), 20);
    EXPECT_EQ(events, (std::vector<std::string>{"placed bed_basic", "bought sofa", "new", "home xp 20",
                                                "placed sofa", "placed poster"}));
    EXPECT_EQ(_log.entries,
              (std::vector<std::string>{"HomeProductPlace bed_basic ", "HomeProductPurchase sofa ",
                                        "HomeProductPlace sofa ", "HomeProductPlace poster "}));

    // While the home mission runs, the experience goes into the tutorial pool.
    _save->SetHomeProductMissionActive(true);
    _save->PurchaseHomeProduct("lamp");
    EXPECT_EQ(_save->XP(), 5);
    EXPECT_EQ(_save->TutorialXP(), 5);

    EXPECT_EQ(_save->GetNewPurchasedHomeProducts(HomeScreenType::Interior), 1);
    EXPECT_EQ(_save->NewPurchasedHomeProductsCount(), 2);
    EXPECT_TRUE(_save->IsNewPurchasedHomeProduct("lamp"));
    events.clear();
    _save->ClearNewPurchasedHomeProducts(HomeScreenType::Decor);
    _save->ClearNewPurchasedHomeProducts(HomeScreenType::Wall);  // no list: still raised
    EXPECT_EQ(events, (std::vector<std::string>{"seen", "seen"}));
    EXPECT_FALSE(_save->IsNewPurchasedHomeProduct("lamp"));

    _save->SetCurrentMission("home_tutorial");
    _save->PurchaseHomeProduct("wardrobe");
    EXPECT_TRUE(_save->NeedShowPlaceHomeProductTutorial("wardrobe", "home_tutorial"));
    EXPECT_FALSE(_save->NeedShowPlaceHomeProductTutorial("sofa", "home_tutorial")) << "placed already";
    EXPECT_FALSE(_save->NeedShowPlaceHomeProductTutorial("wardrobe", "other_tutorial"));
}

TEST_F(SaveHomeMembersTest, AShopPlaceKeepsItsPartUntilBoughtThenWaitsItsTimeForTheNextOne) {
    EXPECT_EQ(_save->GetNextShopPlaceProduct("place_big"), "sofa") << "the shop's first part";
    Advance(10'000);
    EXPECT_EQ(_save->GetNextShopPlaceProduct("place_big"), "sofa") << "kept whatever the time says";

    _save->PurchaseHomeProduct("sofa");
    EXPECT_FALSE(_save->GetHomeShopPlaceContainer("place_big").HasProduct());
    Advance(599);
    EXPECT_EQ(_save->GetNextShopPlaceProduct("place_big"), "");
    EXPECT_NEAR(_save->GetHomeShopPlaceContainer("place_big").Timeout(), 1.0f, 0.01f);
    Advance(1);
    // "statue" is kept for cave drops, "bed_basic" is owned: the wardrobe is the only big part left.
    EXPECT_EQ(_save->GetNextShopPlaceProduct("place_big"), "wardrobe");
    EXPECT_EQ(_save->GetNextShopPlaceProduct("place_any"), "lamp") << "any object type";

    // Nothing left for a new place: a new cycle, without the parts the other places show.
    _save->GetHomeShopPlaceContainer("place_any").ResetPresentationTime();
    _save->GetHomeShopPlaceContainer("place_any").SetProduct("");
    EXPECT_EQ(_save->GetNextShopPlaceProduct("place_any"), "lamp");
    EXPECT_TRUE(_save->WasHomeProductPresented("wardrobe")) << "kept by the new cycle: on show elsewhere";
    EXPECT_EQ(_save->GetNextShopPlaceProduct("place_unknown"), "") << "every part is on show";

    EXPECT_EQ(_save->GetNextHomeProductForDropInCave(), "statue") << "the main island's drop list";
    _save->PurchaseHomeProduct("statue");
    EXPECT_EQ(_save->GetNextHomeProductForDropInCave(), "");
}

TEST_F(SaveHomeMembersTest, ARoomIsCleanedWhenItsSetHoldsTheTotalAndTheDefaultCoveringIsKept) {
    std::vector<HomeRoomType> cleaned;
    _save->RoomCleaned.Subscribe([&](HomeRoomType room) { cleaned.push_back(room); });
    for (int index : {0, 1, 1, 2, 2}) _save->SetTrashCleaned(HomeRoomType::LeftRoom, index, 3);
    EXPECT_EQ(cleaned, (std::vector<HomeRoomType>(2, HomeRoomType::LeftRoom)));
    EXPECT_TRUE(_save->IsRoomCleaned(HomeRoomType::LeftRoom, 3));
    EXPECT_TRUE(_save->IsTrashCleaned(HomeRoomType::LeftRoom, 2));
    EXPECT_FALSE(_save->IsRoomCleaned(HomeRoomType::RightRoom, 0)) << "no set";
    _save->SetRoomCleaned(HomeRoomType::RightRoom, 4);
    std::set<int> trash;
    ASSERT_TRUE(_save->TryGetHomeRoomCleaningState(HomeRoomType::RightRoom, trash));
    EXPECT_EQ(trash, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(cleaned.size(), 2u);

    HomeRoomContainer& room = _save->GetRoom(HomeRoomType::DefaultRoom);
    EXPECT_EQ(room.Floor(), "floor_wood");
    Configure(R"({"_homeSettings": {"_defaultRoomFloor": "floor_stone"}})");
    EXPECT_EQ(room.Floor(), "floor_wood") << "stored at the first read";
    EXPECT_EQ(_save->GetRoom(HomeRoomType::FarRoom).Floor(), "floor_stone");

    const HomeRoomContainer::PlacedObject objects[] = {
        {"sofa", ObjectPose({1, 0, 2}, Quaternion::Identity())},
        {"sofa", ObjectPose({3, 0, 4}, Quaternion(0, 1, 0, 0))},
    };
    room.SetRoomData(objects, "floor_marble", "walls_blue");
    ASSERT_EQ(room.InteriorObjects().size(), 1u);
    EXPECT_EQ(room.InteriorObjects().at("sofa").Position(), Vector3(3, 0, 4));
    const auto document = ser::ToJson(static_cast<const SaveHomeMembers&>(*_save));
    const auto& stored = document["_homeRooms"]["DefaultRoom"];
    EXPECT_EQ(
        stored["_interiorObjects"]["sofa"],
        nlohmann::json::parse(R"({"p": {"x": 3, "y": 0, "z": 4}, "r": {"x": 0, "y": 1, "z": 0, "w": 0}})"));
    EXPECT_EQ(stored["_walls"], "walls_blue");
    EXPECT_EQ(document["_homeRoomCleaningState"]["LeftRoom"], nlohmann::json::parse("[0, 1, 2]"));

    // Layouts saved under the older pose names still read.
    GameSaveData read;
    ser::FromJsonText(R"({"_homeRooms": {"LeftRoom": {"_interiorObjects": {"lamp":
        {"_position": {"x": 5, "y": 1, "z": 0}, "_rotation": {"x": 0, "y": 0, "z": 0, "w": 1}}}}}})",
                      read);
    EXPECT_EQ(read.GetRoom(HomeRoomType::LeftRoom).InteriorObjects().at("lamp").Position(), Vector3(5, 1, 0));
}

}  // namespace
}  // namespace wf::storage
