/*
 * Runs the home group of a save against a small JSON catalogue and checks what it returns, raises,
 * logs and stores. Lambdas subscribed to the events append to local vectors, so the order of
 * events is checked as well as their number, and the log is cleared where earlier entries would
 * blur a result. State builds up within a test: later checks rely on the purchases, placements and
 * clock steps before them, so moving a line can change the numbers below it. Some tests also write
 * the group to JSON or read a second save.
 */
#include "storage/save/SaveHomeMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveMissionMembers.h"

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

// GoogleTest builds a new fixture object for each test, so the log starts empty and no purchase or
// level carries over from one test to the next.
class SaveHomeMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return HomeSettingsJson; }
    testing::RecordingGameEventLog _log;
};

// The first step, 0 to 2, only prepares a previous level other than the default. After the log is
// cleared, going from 2 to 3 must log 2, the level being left, and the repeated 3 must add neither
// a log entry nor an event.
TEST_F(SaveHomeMembersTest, TheLevelIsLoggedWithThePreviousOneAndRaisedOnlyWhenItChanges) {
    std::vector<int> upgrades;
    Home().HomeWasUpgraded.Subscribe([&](int level) { upgrades.push_back(level); });
    Home().SetHomeLevel(2);
    _log.entries.clear();
    Home().SetHomeLevel(3);
    Home().SetHomeLevel(3);
    EXPECT_EQ(_log.entries, (std::vector<std::string>{"HomeRoomPurchase 2 "}));
    EXPECT_EQ(upgrades, (std::vector<int>{2, 3}));
    // Level 3 meets the highest level the room descriptors ask for, while a room without a
    // descriptor stays unavailable at whatever level.
    EXPECT_TRUE(Home().IsRoomAvailable(HomeRoomType::RightRoom));
    EXPECT_FALSE(Home().IsRoomAvailable(HomeRoomType::FarRoom)) << "no descriptor";

    // Written twice; reading the property after the field changes nothing more.
    const auto document = ser::ToJson(Home());
    // Both keys hold the level, so a reader meets it twice. The second one finds the value already
    // set and takes the unchanged path of the setter.
    EXPECT_EQ(document["_homeLevel"], 3);
    EXPECT_EQ(document["HomeLevel"], 3);
    testing::FreshSave read;
    int readUpgrades = 0;
    // Subscribed before the read, so that an upgrade raised while loading would be counted.
    // Loading a level must not look like reaching it.
    testing::Home(read).HomeWasUpgraded.Subscribe([&](int) { ++readUpgrades; });
    _log.entries.clear();
    testing::ReadSaveJsonText(testing::SaveJsonText(*_save), read);
    EXPECT_EQ(testing::Home(read).HomeLevel(), 3);
    EXPECT_EQ(readUpgrades, 0);
    EXPECT_TRUE(_log.entries.empty());

    std::vector<int> xp;
    Home().HomeXPUpdated.Subscribe([&](int value) { xp.push_back(value); });
    Home().SetHomeXp(7);
    Home().SetHomeXp(7);
    // Unlike the level, experience has no check for an equal value: two calls with 7 give two
    // events.
    EXPECT_EQ(xp, (std::vector<int>{7, 7}));
}

// Follows three kinds of part through buying and placing: prepurchased, bought and unpriced. All
// events go into one list, which also fixes their order: the home experience of a placement is
// raised before the placement itself.
TEST_F(SaveHomeMembersTest, PurchasesAndFirstPlacementsPayOnceAndPrepurchasedPartsPayNothing) {
    std::vector<std::string> events;
    Home().HomeProductWasPurchased.Subscribe(
        [&](const std::string& id) { events.push_back("bought " + id); });
    Home().HomeProductWasPlaced.Subscribe([&](const std::string& id) { events.push_back("placed " + id); });
    Home().HomeXPUpdated.Subscribe([&](int xp) { events.push_back("home xp " + std::to_string(xp)); });
    Home().NewHomeProductCountChange.Subscribe([&](bool added) { events.push_back(added ? "new" : "seen"); });

    // The prepurchased part is listed before anything was bought, which is why the purchase on the
    // next line counts as a repeat and leaves no event or log entry.
    EXPECT_EQ(Home().GetPurchasedHomeProducts(), (std::vector<std::string>{"bed_basic"}));
    Home().PurchaseHomeProduct("bed_basic");
    Home().PlacedHomeProduct("bed_basic");
    EXPECT_TRUE(Home().WasHomeProductPlaced("bed_basic"));
    // At a price of 900 the bed would pay 20 home experience; being prepurchased it pays none,
    // though its placement is still recorded, logged and raised.
    EXPECT_EQ(Home().HomeXp(), 0);

    Home().PurchaseHomeProduct("sofa");
    Home().PurchaseHomeProduct("sofa");
    Home().PlacedHomeProduct("sofa");
    Home().PlacedHomeProduct("sofa");
    Home().PlacedHomeProduct("poster");  // no price: no home experience
    EXPECT_EQ(Experience().XP(), 5);
    // Only the first sofa placement pays: its price of 1000 reaches the 500 step, so 20. The
    // second call and the unpriced poster add nothing.
    EXPECT_EQ(Home().HomeXp(), 20);
    EXPECT_EQ(events, (std::vector<std::string>{"placed bed_basic", "bought sofa", "new", "home xp 20",
                                                "placed sofa", "placed poster"}));
    EXPECT_EQ(_log.entries,
              (std::vector<std::string>{"HomeProductPlace bed_basic ", "HomeProductPurchase sofa ",
                                        "HomeProductPlace sofa ", "HomeProductPlace poster "}));

    // While the home mission runs, the experience goes into the tutorial pool.
    Home().SetHomeProductMissionActive(true);
    // The mission flag changes only where the 5 experience goes: the normal total stays at the
    // sofa's 5 and the tutorial pool receives the lamp's 5.
    Home().PurchaseHomeProduct("lamp");
    EXPECT_EQ(Experience().XP(), 5);
    EXPECT_EQ(Experience().TutorialXP(), 5);

    // The sofa is new on the interior tab and the lamp on the decor tab, hence 1 for the one tab
    // and 2 in all. The prepurchased bed was never marked new.
    EXPECT_EQ(Home().GetNewPurchasedHomeProducts(HomeScreenType::Interior), 1);
    EXPECT_EQ(Home().NewPurchasedHomeProductsCount(), 2);
    EXPECT_TRUE(Home().IsNewPurchasedHomeProduct("lamp"));
    events.clear();
    Home().ClearNewPurchasedHomeProducts(HomeScreenType::Decor);
    Home().ClearNewPurchasedHomeProducts(HomeScreenType::Wall);  // no list: still raised
    EXPECT_EQ(events, (std::vector<std::string>{"seen", "seen"}));
    EXPECT_FALSE(Home().IsNewPurchasedHomeProduct("lamp"));

    Missions().SetCurrentMission("home_tutorial");
    Home().PurchaseHomeProduct("wardrobe");
    EXPECT_TRUE(Home().NeedShowPlaceHomeProductTutorial("wardrobe", "home_tutorial"));
    // The sofa is priced and purchased like the wardrobe, so its earlier placement alone makes the
    // answer false.
    EXPECT_FALSE(Home().NeedShowPlaceHomeProductTutorial("sofa", "home_tutorial")) << "placed already";
    EXPECT_FALSE(Home().NeedShowPlaceHomeProductTutorial("wardrobe", "other_tutorial"));
}

// Walks one place through its whole cycle: show a part, lose it to a purchase, wait, show the
// next. The steps of the clock are in the unit of the 600 presentation time.
TEST_F(SaveHomeMembersTest, AShopPlaceKeepsItsPartUntilBoughtThenWaitsItsTimeForTheNextOne) {
    EXPECT_EQ(Home().GetNextShopPlaceProduct("place_big"), "sofa") << "the shop's first part";
    Advance(10'000);
    EXPECT_EQ(Home().GetNextShopPlaceProduct("place_big"), "sofa") << "kept whatever the time says";

    Home().PurchaseHomeProduct("sofa");
    EXPECT_FALSE(Home().GetHomeShopPlaceContainer("place_big").HasProduct());
    Advance(599);
    EXPECT_EQ(Home().GetNextShopPlaceProduct("place_big"), "");
    // The wait runs from the purchase, not from when the sofa was first shown: 10,000 had already
    // passed before it, yet 599 later 1 of the 600 is still left.
    EXPECT_NEAR(Home().GetHomeShopPlaceContainer("place_big").Timeout(), 1.0f, 0.01f);
    Advance(1);
    // "statue" is kept for cave drops, "bed_basic" is owned: the wardrobe is the only big part left.
    EXPECT_EQ(Home().GetNextShopPlaceProduct("place_big"), "wardrobe");
    EXPECT_EQ(Home().GetNextShopPlaceProduct("place_any"), "lamp") << "any object type";

    // Nothing left for a new place: a new cycle, without the parts the other places show.
    Home().GetHomeShopPlaceContainer("place_any").ResetPresentationTime();
    // Both steps are needed for a new pick, because a place keeps the part it shows and offers
    // nothing while its time runs.
    Home().GetHomeShopPlaceContainer("place_any").SetProduct("");
    EXPECT_EQ(Home().GetNextShopPlaceProduct("place_any"), "lamp");
    EXPECT_TRUE(Home().WasHomeProductPresented("wardrobe")) << "kept by the new cycle: on show elsewhere";
    EXPECT_EQ(Home().GetNextShopPlaceProduct("place_unknown"), "") << "every part is on show";

    EXPECT_EQ(Home().GetNextHomeProductForDropInCave(), "statue") << "the main island's drop list";
    Home().PurchaseHomeProduct("statue");
    // The list for islands without a map holds the statue alone, so buying it leaves nothing to
    // drop. The lantern belongs to another map type and is not used instead.
    EXPECT_EQ(Home().GetNextHomeProductForDropInCave(), "");
}

// A part already standing in a room (the home's first furniture, placed without a purchase) is the
// player's: a chest never brings it again.
TEST_F(SaveHomeMembersTest, APartStandingInARoomIsNeverOfferedAgain) {
    // The rug passes although it has a price but no content descriptor, and the ids come back in
    // the order given.
    EXPECT_EQ(Home().GetAvailableHomeProductIds({"lamp", "rug", "wardrobe"}),
              (std::vector<std::string>{"lamp", "rug", "wardrobe"}));
    Home().PlacedHomeProduct("rug");
    Home().PurchaseHomeProduct("lamp");
    // The rug was placed but not bought and the lamp bought but not placed: either one is enough
    // to drop a part from the result.
    EXPECT_EQ(Home().GetAvailableHomeProductIds({"lamp", "rug", "wardrobe"}),
              std::vector<std::string>{"wardrobe"});
}

TEST_F(SaveHomeMembersTest, ARoomIsCleanedWhenItsSetHoldsTheTotalAndTheDefaultCoveringIsKept) {
    std::vector<HomeRoomType> cleaned;
    Home().RoomCleaned.Subscribe([&](HomeRoomType room) { cleaned.push_back(room); });
    // The set grows to 1, 2, 2, 3 and 3 entries. The last two calls both find it at the total of
    // 3, so the event comes twice, though the final call adds nothing.
    for (int index : {0, 1, 1, 2, 2}) Home().SetTrashCleaned(HomeRoomType::LeftRoom, index, 3);
    EXPECT_EQ(cleaned, (std::vector<HomeRoomType>(2, HomeRoomType::LeftRoom)));
    EXPECT_TRUE(Home().IsRoomCleaned(HomeRoomType::LeftRoom, 3));
    EXPECT_TRUE(Home().IsTrashCleaned(HomeRoomType::LeftRoom, 2));
    // An absent set is not the same as an empty one: even a total of 0 does not make the room
    // cleaned.
    EXPECT_FALSE(Home().IsRoomCleaned(HomeRoomType::RightRoom, 0)) << "no set";
    Home().SetRoomCleaned(HomeRoomType::RightRoom, 4);
    std::set<int> trash;
    ASSERT_TRUE(Home().TryGetHomeRoomCleaningState(HomeRoomType::RightRoom, trash));
    EXPECT_EQ(trash, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(cleaned.size(), 2u);

    // This reference is used after other rooms are added. That holds because the rooms are in a
    // std::map, whose elements stay in place on insertion.
    HomeRoomContainer& room = Home().GetRoom(HomeRoomType::DefaultRoom);
    EXPECT_EQ(room.Floor(), "floor_wood");
    Configure(R"({"_homeSettings": {"_defaultRoomFloor": "floor_stone"}})");
    EXPECT_EQ(room.Floor(), "floor_wood") << "stored at the first read";
    // This room's floor is first read after the settings changed, so it takes the new default
    // while the earlier room keeps the old one.
    EXPECT_EQ(Home().GetRoom(HomeRoomType::FarRoom).Floor(), "floor_stone");

    // The same id appears twice on purpose: a layout holds one pose per part, and the later entry
    // replaces the earlier, leaving the sofa at (3, 0, 4).
    const HomeRoomContainer::PlacedObject objects[] = {
        {"sofa", ObjectPose({1, 0, 2}, Quaternion::Identity())},
        {"sofa", ObjectPose({3, 0, 4}, Quaternion(0, 1, 0, 0))},
    };
    room.SetRoomData(objects, "floor_marble", "walls_blue");
    ASSERT_EQ(room.InteriorObjects().size(), 1u);
    EXPECT_EQ(room.InteriorObjects().at("sofa").Position(), Vector3(3, 0, 4));
    const auto document = ser::ToJson(Home());
    const auto& stored = document["_homeRooms"]["DefaultRoom"];
    EXPECT_EQ(
        stored["_interiorObjects"]["sofa"],
        nlohmann::json::parse(R"({"p": {"x": 3, "y": 0, "z": 4}, "r": {"x": 0, "y": 1, "z": 0, "w": 0}})"));
    EXPECT_EQ(stored["_walls"], "walls_blue");
    EXPECT_EQ(document["_homeRoomCleaningState"]["LeftRoom"], nlohmann::json::parse("[0, 1, 2]"));

    // Layouts saved under the older pose names still read.
    testing::FreshSave read;
    testing::ReadSaveJsonText(R"({"_homeRooms": {"LeftRoom": {"_interiorObjects": {"lamp":
        {"_position": {"x": 5, "y": 1, "z": 0}, "_rotation": {"x": 0, "y": 0, "z": 0, "w": 1}}}}}})",
                              read);
    EXPECT_EQ(testing::Home(read).GetRoom(HomeRoomType::LeftRoom).InteriorObjects().at("lamp").Position(),
              Vector3(5, 1, 0));
}

}  // namespace
}  // namespace wf::storage
