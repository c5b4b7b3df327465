/*
 * Checks how the home section answers lookups on rooms, prices, catalogue records and shop parts,
 * and that GameSettingsData forwards to it with the store's sale applied. Four tests build their
 * object through Home(), which loads one shared pair of JSON texts, so an edit to those texts can
 * shift the expected values of several tests at once. The constructor, wall type and forwarding
 * tests do without them and set up their own input.
 */
#include "settings/HomeSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/GameSettingsData.h"

namespace wf::settings {
namespace {

using Ids = std::vector<std::string>;

// RightRoom, bed and ghost occur twice here, and ghost has no catalogue record; the duplicate and
// missing-id checks depend on that. The increased room size and the drop limit are left out, so
// they stay at the constructor's 10 × 4 × 10 and 2499.
constexpr const char* kHome = R"({
    "_roomDescriptors": [{"_type": "DefaultRoom", "_requiredLevel": 0}, {"_type": "RightRoom", "_requiredLevel": 1},
                         {"_type": "LeftRoom", "_requiredLevel": 2}, {"_type": "FrontRoom", "_requiredLevel": 3},
                         {"_type": "RightRoom", "_requiredLevel": 9}],
    "_homeUpgradePrices": [1000, 4999],
    "_homePartEconomyDescriptors": [{"_id": "bed", "_price": 4999}, {"_id": "lamp", "_price": 4997},
                                    {"_id": "rug", "_price": 100}, {"_id": "bed", "_price": 1}],
    "_homeShopPlaces": [{"_id": "big", "_objectTypes": ["BigFurniture", 1]}],
    "_homePartLevelDropDescriptors": [{"_islandMapType": "Wood", "_objectIds": ["chair"]},
                                      {"_islandMapType": "Bamboo", "_objectIds": ["lamp", "rug"]}],
    "_firstHomePartsForShop": ["rug", "ghost", "bed", "ghost"],
    "_defaultRoomSize": {"x": 5, "y": 3, "z": 5}
})";

// The catalogue is designer data only: it comes with the designer load, not the JSON members.
constexpr const char* kCatalogue = R"({
    "_homePartContentDescriptors": [
        {"_id": "bed", "_objectType": "BigFurniture", "_screenType": "Interior"},
        {"_id": "rug", "_objectType": "SmallFurniture", "_screenType": "Floor"},
        {"_id": "lamp", "_objectType": "Decore", "_screenType": "Decor"},
        {"_id": "chair", "_objectType": "MiddleFurniture", "_screenType": "Interior"},
        {"_id": "bed", "_objectType": "Wall", "_screenType": "Wall"}],
    "_homeUpgradeVisualContainers": [{"_image": "Up_1", "_nameKey": "up_1", "_upRoom": true}]
})";

// Returns a fresh object by value, so no test sees another's changes. Both loads fill the same
// object: the first supplies rooms, prices and id lists, the second the part records those ids
// refer to.
HomeSettings Home() {
    HomeSettings home;
    ser::FromJsonText(kHome, home);
    home.ReadDesignerFields(ser::JsonReader(nlohmann::json::parse(kCatalogue), nullptr));
    return home;
}

// Keeps list order and duplicates, so a comparison with an Ids literal checks order and count as
// well as membership.
Ids IdsOf(const std::vector<HomePartContentDescriptor>& parts) {
    Ids ids;
    for (const auto& part : parts) ids.push_back(part.Id());
    return ids;
}

TEST(HomeSettings, ConstructorDefaults) {
    const HomeSettings home;
    EXPECT_TRUE(home.UseHome());
    EXPECT_EQ(home.DefaultRoomSize(), Vector3Int(6, 4, 6));
    EXPECT_EQ(home.IncreasedRoomSize(), Vector3Int(10, 4, 10));
    EXPECT_FLOAT_EQ(home.HomeShopPresentationTime(), 14400.0f);
    EXPECT_FLOAT_EQ(home.HomeDesignCameraDistance(), 15.0f);
    EXPECT_EQ(home.MaxPriceForHomePartsForDropInHomeAndShop(), 2499);
    EXPECT_EQ(home.FirstTutorialHomeProductPurchaseId(), "Vintage_Carpet_Round");
    EXPECT_EQ(home.FirstPurchaseTutorialHomeProductPurchaseId(), "Tropical_Bed_Brown");
    EXPECT_EQ(home.UpgradeHomeTutorialCount(), 2);
    // With nothing loaded the lookups still answer: -1 stands for no price, a room without a
    // descriptor counts as closed even at level 5, and its size falls back to the default one.
    EXPECT_EQ(home.GetHomeUpgradePrice(0, 1.0f), -1) << "no price table";
    EXPECT_FALSE(home.IsRoomAwailable(HomeRoomType::DefaultRoom, 5)) << "no room descriptors";
    EXPECT_EQ(home.GetRoomSize(HomeRoomType::DefaultRoom, 5), Vector3Int(6, 4, 6));
}

// A room is available from its required level on and grows to the increased size one level later:
// FrontRoom requires 3, so level 3 gives 5 × 3 × 5 and level 4 gives 10 × 4 × 10. The rows that
// expect a purchase are exactly one level short of the requirement.
TEST(HomeSettings, RoomsOpenByHomeLevel) {
    const HomeSettings home = Home();
    struct Case {
        HomeRoomType room;
        int homeLevel;
        bool available, forPurchase;
        Vector3Int size;
    };
    const Vector3Int small{5, 3, 5}, large{10, 4, 10};
    // FarRoom has no descriptor, so it is neither available nor for purchase at either level.
    // DefaultRoom at -1 is the contrast: its requirement of 0 is one level away, so it can be
    // bought.
    const Case cases[] = {
        {HomeRoomType::DefaultRoom, 2, true, false, large},
        {HomeRoomType::RightRoom, 2, true, false, large},
        {HomeRoomType::LeftRoom, 2, true, false, small},
        {HomeRoomType::FrontRoom, 2, false, true, small},
        {HomeRoomType::FrontRoom, 3, true, false, small},
        {HomeRoomType::FrontRoom, 4, true, false, large},
        {HomeRoomType::RightRoom, 0, false, true, small},
        {HomeRoomType::FarRoom, 2, false, false, small},
        {HomeRoomType::FarRoom, -1, false, false, small},
        {HomeRoomType::DefaultRoom, -1, false, true, small},
    };
    for (const Case& c : cases) {
        // Names the room and level in a failure message, since all rows share the three checks
        // below.
        SCOPED_TRACE(ser::NameOrNumber(c.room) + " at " + std::to_string(c.homeLevel));
        EXPECT_EQ(home.IsRoomAwailable(c.room, c.homeLevel), c.available);
        EXPECT_EQ(home.IsRoomForPurchase(c.room, c.homeLevel), c.forPurchase);
        EXPECT_EQ(home.GetRoomSize(c.room, c.homeLevel), c.size);
    }
    // Ends the test on null before the next line dereferences the pointer. A lookup that took the
    // later RightRoom entry would give 9.
    ASSERT_NE(home.GetHomeRoomDescriptor(HomeRoomType::RightRoom), nullptr);
    EXPECT_EQ(home.GetHomeRoomDescriptor(HomeRoomType::RightRoom)->RequiredLevel(), 1) << "the first entry";
}

// The level is an index into the price list, and the product with the sale factor loses its
// fraction: 4999 × 0.5 = 2499.5 gives 2499. Levels -1 and 2 lie outside the two entries and give
// -1, not a clamped price.
TEST(HomeSettings, PricesFollowTheSaleFactorTruncated) {
    const HomeSettings home = Home();
    struct Case {
        int level;
        float sale;
        int price;
    };
    // The 0.7 row depends on single precision: 0.7f lies slightly under 0.7, so the exact product
    // with 1000 is about 699.99999, which float rounds to 700 before the truncation. The same
    // product in double would truncate to 699.
    for (const Case& c : {Case{0, 1.0f, 1000}, Case{1, 1.0f, 4999}, Case{1, 0.5f, 2499}, Case{0, 0.7f, 700},
                          Case{2, 1.0f, -1}, Case{-1, 1.0f, -1}})
        EXPECT_EQ(home.GetHomeUpgradePrice(c.level, c.sale), c.price) << c.level << " at " << c.sale;

    ASSERT_NE(home.GetHomePartEconomyDescriptor("bed"), nullptr);
    EXPECT_EQ(home.GetHomePartEconomyDescriptor("bed")->BasePrice(), 4999) << "the first entry";
    EXPECT_EQ(home.GetHomePartEconomyDescriptor("bed")->Price(0.5f), 2499);
    EXPECT_EQ(home.GetHomePartEconomyDescriptor("lamp")->Price(0.5f), 2498);
    EXPECT_EQ(home.GetHomePartEconomyDescriptor("ghost"), nullptr);
    // As a float, 2147483647 rounds up to 2147483648, one more than an int holds, so the
    // conversion back has to be capped.
    EXPECT_EQ(HomePartEconomyDescriptor::Create("huge", 2147483647).Price(1.0f), 2147483647)
        << "saturated, not wrapped";

    // Below the limit of 2499 after the sale: the bed at 2499 is not a drop, the lamp at 2498 is.
    EXPECT_EQ(home.GetHomePartsForDropInHomeAndShop(0.5f), (Ids{"lamp", "rug", "bed"}));
    // Without a sale the lamp at 4997 is over the limit. The bed in both lists comes from its
    // second record, priced 1: the filter judges each record by its own price, not by the one the
    // id lookup gives.
    EXPECT_EQ(home.GetHomePartsForDropInHomeAndShop(1.0f), (Ids{"rug", "bed"}));
}

// The two bed records tell two kinds of lookup apart: by id the first one wins, while a listing by
// screen goes through the whole catalogue and so finds the second one under Wall.
TEST(HomeSettings, CatalogueLookups) {
    const HomeSettings home = Home();
    ASSERT_NE(home.GetHomePartContentDescriptor("bed"), nullptr);
    EXPECT_EQ(home.GetHomePartContentDescriptor("bed")->ObjectType(), InteriorObjectType::BigFurniture);
    EXPECT_EQ(home.GetHomePartContentDescriptor("ghost"), nullptr);
    EXPECT_EQ(IdsOf(home.GetHomePartContentDescriptors(HomeScreenType::Interior)), (Ids{"bed", "chair"}));
    EXPECT_EQ(IdsOf(home.GetHomePartContentDescriptors(HomeScreenType::Wall)), (Ids{"bed"}));
    EXPECT_TRUE(home.GetHomePartContentDescriptors(HomeScreenType::None).empty());

    // The drop check covers the lists of both island types: rug stands under Bamboo, chair under
    // Wood. Having a price does not make bed a drop.
    EXPECT_TRUE(home.IsHomePartForDrop("rug"));
    EXPECT_TRUE(home.IsHomePartForDrop("chair"));
    EXPECT_FALSE(home.IsHomePartForDrop("bed"));
    ASSERT_NE(home.GetHomeShopPlaceDescriptor("big"), nullptr);
    // The JSON gives one type by name and the other as the number 1, which reads as
    // MiddleFurniture, so one array may mix both forms.
    EXPECT_EQ(home.GetHomeShopPlaceDescriptor("big")->ObjectTypes(),
              (std::vector<InteriorObjectType>{InteriorObjectType::BigFurniture,
                                               InteriorObjectType::MiddleFurniture}));
    EXPECT_EQ(home.GetHomeShopPlaceDescriptor("small"), nullptr);
    ASSERT_EQ(home.HomeUpgradeVisualContainers().size(), 1u);
    EXPECT_TRUE(home.HomeUpgradeVisualContainers()[0].UpRoom());
    EXPECT_EQ(home.DefaultRoomSize(), Vector3Int(5, 3, 5));
}

TEST(HomeSettings, FirstShopPartsKeepTheirOrderAndLogEachMissingId) {
    const HomeSettings home = Home();
    LogCapture capture;
    EXPECT_EQ(IdsOf(home.GetFirstHomePartsForShop()), (Ids{"rug", "bed"}));
    // The shop list names ghost twice, so the miss is reported per entry and not once per id.
    EXPECT_EQ(capture.Messages(LogType::Error),
              (std::vector<std::string>{"Can't find home part with id ghost",
                                        "Can't find home part with id ghost"}));
}

// A tag or a screen of Wall is enough to replace the loaded type. The tag is compared with its
// case, so "wall" in the last row leaves Decore as it was.
TEST(HomeSettings, AssignWallTypeByTagOrScreen) {
    struct Case {
        const char* json;
        InteriorObjectType expected;
    };
    const Case cases[] = {
        {R"({"_objectType": "Decore", "_screenType": "Decor", "_tag": "Wall"})", InteriorObjectType::Wall},
        {R"({"_objectType": "SmallFurniture", "_screenType": "Wall"})", InteriorObjectType::Wall},
        {R"({"_objectType": "Decore", "_screenType": "Decor", "_tag": "wall"})", InteriorObjectType::Decore},
    };
    for (const Case& c : cases) {
        // A fresh part per row: a tag left over from the first row would turn the later ones into
        // Wall too.
        HomePartContentDescriptor part = HomePartContentDescriptor::Create("p");
        ser::FromJsonText(c.json, part);
        part.AssignWallType();
        EXPECT_EQ(part.ObjectType(), c.expected) << c.json;
    }
    HomePartContentDescriptor tagged = HomePartContentDescriptor::Create("t");
    EXPECT_EQ(tagged.ObjectType(), InteriorObjectType::BigFurniture);
    tagged.SetTag("Wall");
    tagged.AssignWallType();
    EXPECT_EQ(tagged.ObjectType(), InteriorObjectType::Wall);
}

// The sale is a percentage off, so 50 means a factor of 0.5: 4999 becomes 2499 and 4997 becomes
// 2498. The callers pass no factor themselves.
TEST(HomeSettings, TheSettingsObjectForwardsAtTheStoresSale) {
    GameSettingsData settings;
    app::RemoteConfigUtils::ApplyRemoteConfig(settings, R"({"_iapSettings": {"_globalMoneyPriceSale": 50},
        "_homeSettings": {"_homeUpgradePrices": [4999, 4997], "_useHome": false,
            "_homePartEconomyDescriptors": [{"_id": "bed", "_price": 4999}, {"_id": "lamp", "_price": 4997}],
            "_roomDescriptors": [{"_type": "LeftRoom", "_requiredLevel": 3}]}})");
    EXPECT_FALSE(settings.UseHome());
    EXPECT_EQ(settings.GetHomeUpgradePrice(0), 2499);
    EXPECT_EQ(settings.GetHomeUpgradePrice(1), 2498);
    EXPECT_EQ(settings.GetHomeUpgradePrice(2), -1);
    EXPECT_EQ(settings.GetHomePartPrice("bed"), 2499);
    // A missing part gives nullopt, while a missing upgrade level gives -1, so callers have to
    // check for a different value in each case.
    EXPECT_EQ(settings.GetHomePartPrice("ghost"), std::nullopt);
    EXPECT_EQ(settings.GetHomePartsForDropInHomeAndShop(), (Ids{"lamp"}));
    EXPECT_TRUE(settings.IsRoomForPurchase(HomeRoomType::LeftRoom, 2));
    EXPECT_FALSE(settings.IsRoomForPurchase(HomeRoomType::LeftRoom, 3));
    // The sale is read at every call.
    app::RemoteConfigUtils::ApplyRemoteConfig(settings, R"({"_iapSettings": {"_globalMoneyPriceSale": 0}})");
    // The second config names only the sale, so the price lists of the first stay loaded. At full
    // price both parts cost more than 2499, which empties the drop list.
    EXPECT_EQ(settings.GetHomeUpgradePrice(0), 4999);
    EXPECT_TRUE(settings.GetHomePartsForDropInHomeAndShop().empty());
}

}  // namespace
}  // namespace wf::settings
