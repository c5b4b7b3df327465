/*
 * Checks purchases, blueprints, upgrade levels, descriptor binding and storage of the save's
 * product group against the small designer settings of ProgressionSaveTest. Most tests work on the
 * fixture's save, while those that need an untouched state for each case make a FreshSave.
 * Expected numbers come from that settings JSON, for example PlayerPower starting at 2 and Sawmill
 * costing 10 Wood and 5 Stone. Analytics calls are compared as text through Reports(), and events
 * are collected by handlers subscribed before the action.
 */
#include "storage/save/SaveProductMembers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/UpgradeDescriptor.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembersTestSupport.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {
namespace {

using settings::ResourceType;
using settings::UpgradeType;

// Adds nothing to its base; it gives these tests a suite name of their own. The base's TearDown
// unbinds the upgrade descriptors, so a binding made in one test does not reach the next.
class SaveProductsTest : public testing::ProgressionSaveTest {};

TEST_F(SaveProductsTest, PermanentPurchasesCannotBeRevertedAndRevertingAnUnknownIdSucceeds) {
    GameSaveData& save = *_save;
    testing::Products(save).PurchaseProduct("Hut", false);
    testing::Products(save).PurchaseProduct("Dock", true);
    EXPECT_TRUE(testing::Products(save).IsProductPurchased("Hut"));
    EXPECT_TRUE(testing::Products(save).IsProductPurchased("Dock"));
    EXPECT_FALSE(testing::Products(save).IsProductPurchased("hut"));  // ids compare case-sensitively

    struct Case {
        const char* id;
        bool reverted;
        bool boughtAfter;
    };
    // Dock is permanent, so it refuses and stays bought. Hut reverts normally. Never was not
    // bought at all and still answers true, which is why callers that must know whether something
    // was undone have to check the purchase first.
    for (const Case& c : {Case{"Dock", false, true}, Case{"Hut", true, false}, Case{"Never", true, false}}) {
        EXPECT_EQ(testing::Products(save).RevertProductPurchase(c.id), c.reverted) << c.id;
        EXPECT_EQ(testing::Products(save).IsProductPurchased(c.id), c.boughtAfter) << c.id;
    }

    // Hut's purchase has just been reverted, so this also shows that the special transactions are
    // a set of their own and do not depend on the product being bought.
    EXPECT_FALSE(testing::Products(save).HasProductSpecialPurchaseTransaction("Hut"));
    testing::Products(save).AddProductSpecialPurchaseTransaction("Hut");
    EXPECT_TRUE(testing::Products(save).HasProductSpecialPurchaseTransaction("Hut"));
}

// Both counters get the same id and the same number of purchases, so their different starting
// points show side by side. Three purchases take the endless count from -1 through 0 and 1 to 2,
// and the stage count from 0 to 3. With zero purchases no entry exists, and the getters answer -1
// and 0.
TEST_F(SaveProductsTest, EndlessProductsCountPurchasesMinusOneAndMultiStageProductsCountStages) {
    for (int purchases : {0, 1, 3}) {
        // Each round has its own id, so counts do not carry over from the round before.
        const std::string id = "Well" + std::to_string(purchases);
        for (int i = 0; i < purchases; ++i) {
            Products().PurchaseEndlessProduct(id);
            Products().PurchaseMultyStageProduct(id);
        }
        EXPECT_EQ(Products().GetEndlessProductPurchasesCount(id), purchases - 1) << purchases;
        EXPECT_EQ(Products().GetMultyStageProductPurchasesCount(id), purchases) << purchases;
    }
}

TEST_F(SaveProductsTest, ABlueprintIsReportedAndAnnouncedOnlyTheFirstTime) {
    std::vector<std::string> announced;
    Products().BlueprintPurchased.Subscribe([&](const std::string& id) {
        // Raised after the blueprint is stored.
        EXPECT_TRUE(Products().IsProductBlueprintPurchased(id));
        announced.push_back(id);
    });
    Products().PurchaseBlueprintProduct("Sawmill");
    Products().PurchaseBlueprintProduct("Sawmill");
    Products().PurchaseBlueprintProduct("Mine");
    // The repeated Sawmill purchase leaves no second entry, neither in the events nor in the
    // reports, while Mine shows that another id is still announced.
    EXPECT_EQ(announced, (std::vector<std::string>{"Sawmill", "Mine"}));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"TrackItem SawmillBlueprint", "TrackItem MineBlueprint"}));
    EXPECT_EQ(Products().GetPurchasedBlueprintsCount(), 2);

    // The answer tells whether the blueprint was owned, so the second revert of the same id is
    // false.
    EXPECT_TRUE(Products().RevertBlueprintProductPurchase("Mine"));
    EXPECT_FALSE(Products().RevertBlueprintProductPurchase("Mine"));
    EXPECT_FALSE(Products().IsProductBlueprintPurchased("Mine"));

    EXPECT_FALSE(Products().IsProductBlueprintUsed("Sawmill"));
    Products().UseBlueprintProduct("Sawmill");
    EXPECT_TRUE(Products().IsProductBlueprintUsed("Sawmill"));
    EXPECT_TRUE(Products().IsProductBlueprintPurchased("Sawmill"));  // using it does not take it away
}

TEST_F(SaveProductsTest, LevelsStartAtTheDesignerInitialLevelAndOnlyGetLevelCreatesAnEntry) {
    // The designer level is 2, but GetLevelInternal reads only what is stored. It answers 0 and
    // leaves the map empty, and GetLevel then creates the entry that the second GetLevelInternal
    // call finds.
    EXPECT_EQ(Products().GetLevelInternal(UpgradeType::PlayerPower), 0);
    EXPECT_TRUE(Products().UpgradeLevels().empty());
    EXPECT_EQ(Products().GetLevel(UpgradeType::PlayerPower), 2);
    EXPECT_EQ(Products().GetLevelInternal(UpgradeType::PlayerPower), 2);

    // AddLevel on a type without an entry counts on from the initial level.
    testing::FreshSave other;
    // The entry is created at 2 and raised at once, giving 3. A separate save is used because the
    // first one already holds a PlayerPower entry.
    EXPECT_EQ(testing::Products(other).AddLevel(UpgradeType::PlayerPower), 3);
    // A type without any designer record starts at 0; its missing record is logged.
    LogCapture log;
    // Shovel does not occur in the test settings, so its level goes from 0 to 1.
    EXPECT_EQ(testing::Products(other).AddLevel(UpgradeType::Shovel), 1);
    EXPECT_TRUE(log.Contains("Upgrade settings for Shovel was not found!"));
}

TEST_F(SaveProductsTest, WithoutDesignerSettingsALevelStartsAtZeroAndSaysWhy) {
    // The file goes before the reset, so the next request for the settings finds nothing to load.
    std::filesystem::remove(_resources / "GameSettings.json");
    app::NimboGameSettings<>::ResetForTests();
    LogCapture log;
    // An assertion that ends the test: with settings still present, the zero levels below would
    // prove nothing about the fallback.
    ASSERT_EQ(settings::GameSettings::Instance(), nullptr);
    EXPECT_EQ(Products().GetLevel(UpgradeType::Axe), 0);
    // Pickaxe has no entry yet, so AddLevel itself runs into the missing settings, stores 0 and
    // raises it to 1.
    EXPECT_EQ(Products().AddLevel(UpgradeType::Pickaxe), 1);
    EXPECT_TRUE(log.Contains("The designer settings are missing: an upgrade starts at level 0."));
}

TEST_F(SaveProductsTest, AddLevelRaisesUpgradeAppliedOnceAndReportsSkillAndConstructionUpgrades) {
    std::vector<std::pair<UpgradeType, int>> applied;
    // The handler reads with GetLevelInternal, which creates no entry, so the number it records is
    // exactly what AddLevel had stored when the event was raised.
    Products().UpgradeApplied.Subscribe([&](UpgradeType type) {
        applied.emplace_back(type, Products().GetLevelInternal(type));  // the new level is stored first
    });
    int unlocked = 0;
    Products().UpgradeUnlocked.Subscribe([&](UpgradeType) { ++unlocked; });

    EXPECT_EQ(Products().AddLevel(UpgradeType::PlayerPower), 3);
    EXPECT_EQ(Products().AddLevel(UpgradeType::IronFactoryCapacity), 1);
    EXPECT_EQ(Products().AddLevel(UpgradeType::IronFactoryCapacity), 2);

    EXPECT_EQ(applied, (std::vector<std::pair<UpgradeType, int>>{{UpgradeType::PlayerPower, 3},
                                                                 {UpgradeType::IronFactoryCapacity, 1},
                                                                 {UpgradeType::IronFactoryCapacity, 2}}));
    // IronFactoryCapacity went from 0 to 1 here, yet UpgradeUnlocked stays silent: AddLevel never
    // raises it, only UnlockUpgrade does.
    EXPECT_EQ(unlocked, 0);
    // PlayerPower is among the save's skill types and takes the skill report; IronFactoryCapacity
    // is not and takes the construction report. Each carries the level reached by that call.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"SkillUpgrade PlayerPower 3",
                                                   "ConstructionUpgrade IronFactoryCapacity 1",
                                                   "ConstructionUpgrade IronFactoryCapacity 2"}));
}

TEST_F(SaveProductsTest, UnlockRaisesBothEventsOnlyFromLevelZero) {
    std::vector<std::string> events;
    Products().UpgradeApplied.Subscribe([&](UpgradeType) { events.push_back("applied"); });
    Products().UpgradeUnlocked.Subscribe([&](UpgradeType) { events.push_back("unlocked"); });
    // Three levels are added in advance so that the table has a type well above 1. Their applied
    // events are cleared afterwards, but their analytics reports remain and are counted at the
    // end.
    Products().AddLevel(UpgradeType::IronFactoryCapacity);
    Products().AddLevel(UpgradeType::IronFactoryCapacity);
    Products().AddLevel(UpgradeType::IronFactoryCapacity);
    events.clear();

    struct Case {
        UpgradeType type;
        int levelAfter;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {UpgradeType::FishingRod, 1, {"applied", "unlocked"}},  // initial level 0
        {UpgradeType::FishingRod, 1, {}},                       // already unlocked
        {UpgradeType::IronFactoryCapacity, 3, {}},              // stored level 3 stays
        {UpgradeType::TridentTool, 1, {}},                      // initial -1: raised to 1 without events
    };
    // The cases share one save and depend on their order: the second FishingRod case is already
    // unlocked only because the first one ran. Comparing whole event lists also checks that
    // applied comes before unlocked.
    for (const Case& c : cases) {
        events.clear();
        Products().UnlockUpgrade(c.type);
        EXPECT_EQ(Products().GetLevelInternal(c.type), c.levelAfter) << static_cast<int>(c.type);
        EXPECT_EQ(events, c.events) << static_cast<int>(c.type);
    }
    EXPECT_EQ(Reports().size(), 3u);  // the three AddLevel reports; unlocking reports nothing
}

// Each row earns one tool in one way, by a bought product or by a completed mission. The trident
// has only a mission row, because ValidateTools knows no product for it.
TEST_F(SaveProductsTest, ValidateToolsUnlocksTheToolsAlreadyEarned) {
    struct Case {
        const char* product;
        const char* mission;
        UpgradeType unlocked;
    };
    const Case cases[] = {
        {"FishingRodPurchase", nullptr, UpgradeType::FishingRod},
        {nullptr, "PurchaseFishingRod", UpgradeType::FishingRod},
        {nullptr, "DI_46_CollectTridentTool", UpgradeType::TridentTool},
        {"SwimmingToolPurchase", nullptr, UpgradeType::SwimmingTool},
        {nullptr, "PurchaseSwimmingTool", UpgradeType::SwimmingTool},
    };
    const UpgradeType tools[] = {UpgradeType::FishingRod, UpgradeType::TridentTool,
                                 UpgradeType::SwimmingTool};
    for (const Case& c : cases) {
        // A new save per row keeps a tool unlocked by one row from satisfying the next.
        testing::FreshSave save;
        if (c.product) testing::Products(save).PurchaseProduct(c.product, false);
        if (c.mission) testing::Missions(save).GetMissionData(c.mission, true)->SetCompleted(true);
        // A started but not completed mission earns nothing.
        testing::Missions(save).GetMissionData("PurchaseSwimmingTool", true);
        testing::Products(save).ValidateTools();
        // All three tools are examined in each row, so an unlock that spills over to another tool
        // fails too. Tools not unlocked have no entry and read as 0.
        for (UpgradeType tool : tools)
            EXPECT_EQ(testing::Products(save).GetLevelInternal(tool) >= 1, tool == c.unlocked)
                << (c.product ? c.product : c.mission) << " tool " << static_cast<int>(tool);
    }
}

// The product id Sawmill selects the price and the blueprint, while the receiver id sawmill-1
// names the storage and the purchase. Wood holds 14 against a price of 10 and stays; Stone holds 2
// against 5 and gets the missing 3.
TEST_F(SaveProductsTest, ForcePurchaseTopsTheStorageUpToThePriceAndBuysTheReceiver) {
    GameSaveData& save = *_save;
    testing::Storage(save).AddResource("sawmill-1", ResourceType::Wood, 14,
                                       "test");  // more than the price: left as it is
    testing::Storage(save).AddResource("sawmill-1", ResourceType::Stone, 2, "test");
    std::vector<std::string> blueprints;
    testing::Products(save).BlueprintPurchased.Subscribe(
        [&](const std::string& id) { blueprints.push_back(id); });

    testing::Products(save).ForcePurchaseProduct("Sawmill", "sawmill-1", true);
    EXPECT_TRUE(testing::Products(save).IsProductPurchased("sawmill-1"));
    // Only the receiver enters the purchased set, so the product's own id must not read as bought.
    EXPECT_FALSE(testing::Products(save).IsProductPurchased("Sawmill"));
    EXPECT_EQ(blueprints, std::vector<std::string>{"Sawmill"});
    EXPECT_EQ(testing::Storage(save).GetResource("sawmill-1", ResourceType::Wood), 14);
    EXPECT_EQ(testing::Storage(save).GetResource("sawmill-1", ResourceType::Stone), 5);

    // Bought already: nothing more is added.
    testing::Storage(save).RemoveResource("sawmill-1", ResourceType::Stone, 5, "test");
    // Stone was emptied first to make a second top-up visible: without the early return for a
    // bought receiver it would be back at 5.
    testing::Products(save).ForcePurchaseProduct("Sawmill", "sawmill-1", true);
    EXPECT_EQ(testing::Storage(save).GetResource("sawmill-1", ResourceType::Stone), 0);

    // Permanent: the forced revert refuses and keeps everything.
    testing::Products(save).RevertProductPurchaseForce("Sawmill", "sawmill-1", true);
    // The blueprint was asked for as well, so these checks show that the refusal comes before any
    // step of the revert: purchase, blueprint and storage all remain.
    EXPECT_TRUE(testing::Products(save).IsProductPurchased("sawmill-1"));
    EXPECT_TRUE(testing::Products(save).IsProductBlueprintPurchased("Sawmill"));
    EXPECT_EQ(testing::Storage(save).GetResource("sawmill-1", ResourceType::Wood), 14);
}

TEST_F(SaveProductsTest, ForcedRevertEmptiesTheStorageAndTakesTheBlueprintOnlyWhenAsked) {
    // Both rounds start from a new save, so the second does not find the blueprint that the first
    // one kept.
    for (bool withBlueprint : {false, true}) {
        testing::FreshSave save;
        // Bought as non-permanent, since a permanent purchase would refuse the revert. The empty
        // storage is filled to 10 Wood and 5 Stone, so the zeros checked below come from the
        // clearing.
        testing::Products(save).ForcePurchaseProduct("Sawmill", "vip-sawmill", false);
        ASSERT_TRUE(testing::Products(save).IsProductPurchased("vip-sawmill"));
        testing::Products(save).RevertProductPurchaseForce("Sawmill", "vip-sawmill", withBlueprint);
        EXPECT_FALSE(testing::Products(save).IsProductPurchased("vip-sawmill"));
        EXPECT_EQ(testing::Products(save).IsProductBlueprintPurchased("Sawmill"), !withBlueprint);
        EXPECT_EQ(testing::Storage(save).GetResource("vip-sawmill", ResourceType::Wood), 0);
        EXPECT_EQ(testing::Storage(save).GetResource("vip-sawmill", ResourceType::Stone), 0);
    }
    // Not bought: nothing to undo, the storage keeps its resources.
    Storage().AddResource("hut-1", ResourceType::Wood, 2, "test");
    // RevertProductPurchase alone would answer true for this unbought receiver; the separate
    // purchase check is what saves the 2 Wood.
    Products().RevertProductPurchaseForce("Hut", "hut-1", true);
    EXPECT_EQ(Storage().GetResource("hut-1", ResourceType::Wood), 2);
}

TEST_F(SaveProductsTest, ForcePurchaseOfAProductWithoutPriceIsLoggedAndChangesNothing) {
    LogCapture log;
    Products().ForcePurchaseProduct("NoSuchProduct", "receiver-1", false);
    EXPECT_FALSE(Products().IsProductPurchased("receiver-1"));
    // Exactly one error is expected, and its text must name the product, so that a wrong id can be
    // found from the log.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("NoSuchProduct"));
    // A product without a blueprint requirement buys no blueprint.
    Products().ForcePurchaseProduct("Hut", "hut-2", false);
    EXPECT_TRUE(Products().IsProductPurchased("hut-2"));
    EXPECT_EQ(Products().GetPurchasedBlueprintsCount(), 0);
    // The storage was empty, so the whole Hut price of 3 Wood is added.
    EXPECT_EQ(Storage().GetResource("hut-2", ResourceType::Wood), 3);
}

TEST_F(SaveProductsTest, TreesArePrePurchasedByTheSavesFlagOrTheDesignerSetting) {
    // Neither source is set at this point: a new save's flag is false and the test settings do not
    // mention the trees.
    EXPECT_FALSE(Products().PrePurchasedTrees());
    Products().SetPrePurchasedTrees(true);
    EXPECT_TRUE(Products().PrePurchasedTrees());

    // The settings loaded so far are dropped, so the rewritten file is read at the next use.
    app::NimboGameSettings<>::ResetForTests();
    wf::testing::WriteFile(_resources / "GameSettings.json",
                           R"({"_productsSettings": {"_prepurchasedTrees": true}})");
    // The first save's flag was set above and would hide the setting. A new save has it false, so
    // a true answer can come only from the designer settings.
    testing::FreshSave fresh;
    EXPECT_TRUE(testing::Products(fresh).PrePurchasedTrees());
}

// One descriptor reference is kept through every binding, as game code may do, and must follow
// whichever save is bound. The event count goes 1 for the first binding, 2 for a level on that
// save, 3 for the second binding and 4 for a level on the second save.
TEST_F(SaveProductsTest, TheLiveUpgradeDescriptorsReadTheBoundSave) {
    settings::IUpgradeDescriptor& power =
        settings::GameSettings::Instance()->GetUpgradeDescriptor(UpgradeType::PlayerPower, "");
    EXPECT_EQ(power.CurrentLevel(), 0);  // no save bound yet

    int powerEvents = 0;
    auto connection = power.UpgradeApplied().Connect([&] { ++powerEvents; });
    SaveProductMembers::BindUpgradeDescriptors(_save);
    EXPECT_EQ(settings::IUpgradeSaveData::Current()->GetLevel(UpgradeType::PlayerPower), 2);
    // The level comes from the save's newly created PlayerPower entry, which starts at the
    // designer's 2.
    EXPECT_EQ(power.CurrentLevel(), 2);
    EXPECT_EQ(powerEvents, 1);  // binding re-applies the descriptors made so far

    Products().AddLevel(UpgradeType::PlayerPower);
    Products().AddLevel(UpgradeType::IronFactoryCapacity);  // another type: not this descriptor's event
    EXPECT_EQ(powerEvents, 2);
    EXPECT_EQ(power.CurrentLevel(), 3);

    // A new save (a cloud save applied) takes over; the old one no longer reaches the descriptors.
    auto cloudSave = testing::NewGameSave();
    SaveProductMembers::BindUpgradeDescriptors(cloudSave);
    // The second save has its own entry at the initial 2; the 3 reached in the first save does not
    // carry over.
    EXPECT_EQ(power.CurrentLevel(), 2);
    // The first save is still alive and raises its own event, but the descriptor no longer listens
    // to it, so the count stays at 3.
    Products().AddLevel(UpgradeType::PlayerPower);
    EXPECT_EQ(powerEvents, 3);                                              // only the re-apply
    testing::Products(*cloudSave).UnlockUpgrade(UpgradeType::PlayerPower);  // level 2 already: no event
    testing::Products(*cloudSave).AddLevel(UpgradeType::PlayerPower);
    EXPECT_EQ(powerEvents, 4);

    SaveProductMembers::BindUpgradeDescriptors(nullptr);
    EXPECT_EQ(settings::IUpgradeSaveData::Current(), nullptr);
    // With no save bound the descriptor falls back to level 0, as before the first binding.
    EXPECT_EQ(power.CurrentLevel(), 0);
}

// Every serialized member gets a value, except _prepurchasedTrees, which is checked at its
// default. The JSON fixes the key names and value shapes, and the BSON round trip then shows that
// the values come back.
TEST_F(SaveProductsTest, TheGroupsMembersAreStoredUnderTheirKeysAndReadBack) {
    Products().PurchaseProduct("Hut", true);
    Products().AddProductSpecialPurchaseTransaction("Pack");
    Products().PurchaseEndlessProduct("Well");
    Products().PurchaseBlueprintProduct("Sawmill");
    Products().UseBlueprintProduct("Sawmill");
    Products().PurchaseMultyStageProduct("Bridge");
    Products().SetUpgradeScreenMoneyRewardUseCount(4);
    Products().SetLastUpgradeScreenMoneyTime(DateTime(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    Products().AddLevel(UpgradeType::PlayerPower);

    const nlohmann::json json = testing::SaveJson(*_save);
    EXPECT_EQ(json.at("_purchasedProducts"), nlohmann::json::array({"Hut"}));
    EXPECT_EQ(json.at("_permanentlyPurchasedProducts"), nlohmann::json::array({"Hut"}));
    EXPECT_EQ(json.at("_productSpecialTransactions"), nlohmann::json::array({"Pack"}));
    // One purchase is stored as 0, because the endless count runs one behind; the single Bridge
    // stage below is stored as 1.
    EXPECT_EQ(json.at("_purchasedEndlessProducts"), nlohmann::json::parse(R"({"Well": 0})"));
    EXPECT_EQ(json.at("_purchasedProductBlueprints"), nlohmann::json::array({"Sawmill"}));
    EXPECT_EQ(json.at("_usedProductBlueprints"), nlohmann::json::array({"Sawmill"}));
    EXPECT_EQ(json.at("_prepurchasedTrees"), false);
    EXPECT_EQ(json.at("_purchasedMultyStageProducts"), nlohmann::json::parse(R"({"Bridge": 1})"));
    EXPECT_EQ(json.at("_upgradeScreenMoneyRewardUseCount"), 4);
    EXPECT_TRUE(json.at("_lastUpgradeScreenMoneyTime").is_string());
    // The upgrade type is written by name, not by number, and the level is the designer's 2 plus
    // the one added.
    EXPECT_EQ(json.at("_upgradeLevels"), nlohmann::json::parse(R"({"PlayerPower": 3})"));

    testing::FreshSave read;
    testing::ReadSaveBson(testing::SaveBson(*_save), read);
    EXPECT_TRUE(testing::Products(read).IsProductPurchased("Hut"));
    // The refusal proves that the permanent set was read back too; the purchased set alone would
    // let the revert succeed.
    EXPECT_FALSE(testing::Products(read).RevertProductPurchase("Hut"));
    EXPECT_EQ(testing::Products(read).GetEndlessProductPurchasesCount("Well"), 0);
    EXPECT_EQ(testing::Products(read).GetMultyStageProductPurchasesCount("Bridge"), 1);
    EXPECT_TRUE(testing::Products(read).IsProductBlueprintUsed("Sawmill"));
    // Read without creating an entry: a lost level would show as 0 here, whereas GetLevel would
    // cover the loss with the designer's 2.
    EXPECT_EQ(testing::Products(read).GetLevelInternal(UpgradeType::PlayerPower), 3);
    EXPECT_EQ(testing::Products(read).LastUpgradeScreenMoneyTime(), Products().LastUpgradeScreenMoneyTime());
    EXPECT_EQ(testing::Products(read).UpgradeScreenMoneyRewardUseCount(), 4);

    // A new save stores the never-used time as the minimum date.
    testing::FreshSave fresh;
    EXPECT_EQ(testing::Products(fresh).LastUpgradeScreenMoneyTime(), DateTime::MinValue());
}

// The gameplay log hears a mission start while the mission has no record of being started (so a current
// mission without a record is heard again), its completion once, and each upgrade level by its type's name.
TEST_F(SaveProductsTest, TheGameplayLogNotesMissionStartsCompletionsOnceAndEveryUpgradeLevel) {
    // Created before the first action, so that it hears everything from the start.
    testing::RecordingGameEventLog log;
    Missions().SetCurrentMission("m1");
    Missions().SetCurrentMission("m1");  // current, but without a record of its own: noted again
    Missions().SetMissionCompleted("m1");
    Missions().SetMissionCompleted("m1");
    Missions().SetCurrentMission("m1");  // completed: started
    Missions().SetCurrentMission("m2");
    Products().AddLevel(settings::UpgradeType::PlayerPower);
    // The whole list is compared, so order and absence count as well: the second completion and
    // the start of the already completed m1 must leave no entry. The upgrade is noted by type,
    // without the level reached.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"MissionStart m1 ", "MissionStart m1 ", "MissionComplete m1 ",
                                        "MissionStart m2 ", "Upgrade PlayerPower "}));
}

}  // namespace
}  // namespace wf::storage
