#include "storage/save/GameSaveDataProvider.h"

#include <bson/bson.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "storage/save/GameSaveDataSetup.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/testing/PopulatedGameSave.h"
#include "storage/service/StorageErrors.h"
#include "storage/service/StorageService.h"

namespace wf::storage {
namespace {

using wf::testing::ReadFile;
using wf::testing::WriteFile;

// Sets a value in every member this group set can reach through its public operations.
void Populate(GameSaveData& save) {
    save.SetMuteMusic(true);
    save.SetIsHapticEnabled(false);
    save.SetCurrency(0, 1500, "test");
    save.SetCurrency(1, 12, "test");
    save.SetCurrency(3, 4, "test");

    save.SetPlayerName("Wren");
    save.SetLevelIndex(6);
    save.SetSubscriptionTimestamp(1'800'000'000);
    save.SetLastDailyTicketsTimestamp(1'790'000'000);
    save.SetHasReviewRequests(true);
    save.SetNoAdsOfferImpressions(3);
    save.SetIsCloudSaveActivated(true);
    save.CloudSaveInstanceId();
    save.SetCloudSaveTime(DateTime(2026, 2, 3, 4, 5, 6, 789, DateTimeKind::Utc));
    save.SetIsCloudSaveFirstSyncRequired(false);
    save.SetIsCloudSaveChangedManually(true);
    save.SetCorvKitIsPremium(true);
    save.IslandStepData().incommingCurrency[settings::ResourceType::Money] = 300;
    save.IslandStepData().outcommingCurrency[settings::ResourceType::Gold] = 2;
    save.IslandStepData().iapProductIds = {"coins1", "vip"};
    save.IslandStepData().sessionCount = 2;
    save.IslandInfoData().enemyKillCountCount = 9;
    save.IslandQuestStepData().currentQuest = "quest_1";
    save.TrackEquipmentUpgrade();
    save.TrackEquipmentDrop();
    save.TrackEquipmentDrop();
    save.TrackEquipmentBought();
    for (const char* id : {"coins1", "coins1", "vip", "offer_spring"}) save.TrackSuccessfulIAP(id);
    save.PurchasesJournal();
    save.SetScrollsCounterEnabled(true);
    save.SetGemsCounterEnabled(true);
    save.UpdateLastIslandOnlineTime("Level");
    save.UpdateLastIslandOnlineTime("Level_Desert");
    save.SetSpecialMineDataVersion(15);

    // The other groups: storages, purchases and upgrades, experience, missions, islands.
    save.AddResource("PlayerStorage", settings::ResourceType::Wood, 40, "test", true);
    save.AddResource("building_7", settings::ResourceType::Stone, 12, "test", true);
    save.PurchaseProduct("tree_1", true);
    save.PurchaseBlueprintProduct("axe_blueprint");
    save.SetXP(320);
    save.SetMissionCompleted("mission_1");
    save.SetMissionCompleted("mission_2");
    save.SetCurrentMission("mission_3");
    save.SetIslandWasVisitedValue("Level", true);
    save.SetIslandProgressValue("Level", 3);
    save.SetIslandName("Level_Desert", "Dunes");
    testing::PopulateStoreOfferAndQuestMembers(save);
    testing::PopulateEquipmentPassAndPetMembers(save);
    testing::PopulateTradePortHomeAndFarmMembers(save);
    testing::PopulatePatrolAndWorldMembers(save);
}

class GameSaveDataTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StorageService::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        app::AppHost::ResetForTests();
        // The designer settings a test reads are its own, never those another test left loaded.
        app::NimboGameSettings<>::ResetForTests();
        Application::SetPersistentDataPath(_dir.Path());
        // Whole milliseconds, as BSON keeps date-times.
        DeviceClock::SetFixedStart(DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc).Ticks());
    }
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        app::NimboGameSaveData::ResetForTests();
        StorageService::ResetForTests();
        app::AppHost::ResetForTests();
        EngineTest::TearDown();
    }
    std::filesystem::path File(const std::string& name) const { return _dir / name; }
    static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    // A save file as the running game writes it, for the set-up to find.
    void WriteSaveFile(const std::string& playerName) {
        GameSaveData save;
        save.SetPlayerName(playerName);
        auto bytes = ser::ToBson(save);
        WriteFile(File("gamesave.json"), std::string(bytes.begin(), bytes.end()));
    }
    static std::string PlayerNameInBson(const std::string& bytes) {
        GameSaveData save;
        ser::FromBson(Bytes(bytes), save);
        return save.PlayerName();
    }

    wf::testing::TempDir _dir;
};

// ---- the stored form ----

TEST_F(GameSaveDataTest, ANewSaveHasTheConstructionDefaults) {
    GameSaveData save;
    EXPECT_TRUE(save.IsFirstLaunch());
    const auto document = nlohmann::ordered_json::parse(ser::ToJsonText(save));

    // The framework base's members come first.
    std::vector<std::string> firstKeys;
    for (auto it = document.begin(); it != document.end() && firstKeys.size() < 5; ++it)
        firstKeys.push_back(it.key());
    EXPECT_EQ(firstKeys, (std::vector<std::string>{"MuteMusic", "MuteSfx", "IsHapticEnabled", "_currencies",
                                                   "PlayerName"}));

    const std::pair<const char*, nlohmann::ordered_json> defaults[] = {
        {"IsHapticEnabled", true},
        {"_currencies", nlohmann::ordered_json::array()},
        {"PlayerName", ""},
        {"_levelIndex", 0},
        {"sbts", 0},
        {"IsRateAppShown", false},
        {"_cloudSaveInstanceId", nullptr},
        {"IsCloudSaveFirstSyncRequired", true},
        {"_purchasesJournal", nullptr},
        {"_successfulIAPs", nlohmann::ordered_json::object()},
        {"_localionOnlineTimes", nlohmann::ordered_json::object()},
        {"DataVersion", 17},
        {"OriginalDataVersion", 17},
        {"SpecialMineDataVersion", 17},
        {"_lastIslandLocation", "Level"},
        {"_currentTutorial", ""},
        {"_portProduction", {{"_levelIndex", 0}}},
        {"_firstHomeEntering", true},
        {"HomeLevel", 0},
        {"_resourceMinesGradesLevel", -1},
        {"_fisherLevel", 1},
        {"_specialMineCapacity", {{"_levels", nlohmann::ordered_json::object()}}},
    };
    for (const auto& [key, value] : defaults) {
        ASSERT_TRUE(document.contains(key)) << key;
        EXPECT_EQ(document[key], value) << key;
    }
    for (const char* absent : {"dtts", "IsFirstLaunch", "LevelIndex", "CloudSaveInstanceId",
                               "PurchasesJournal", "_animalCounts", "HomeProductMissionActive"})
        EXPECT_FALSE(document.contains(absent)) << absent;
}

TEST_F(GameSaveDataTest, AWholeSaveRoundTripsThroughJsonAndBson) {
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    GameSaveData save;
    Populate(save);

    GameSaveData fromJson;
    ser::FromJsonText(ser::ToJsonText(save), fromJson);
    EXPECT_EQ(ser::ToJson(fromJson), ser::ToJson(save));
    EXPECT_EQ(fromJson.PlayerName(), "Wren");
    EXPECT_EQ(fromJson.GetCurrency(3), 4);
    EXPECT_EQ(fromJson.GetResource("building_7", settings::ResourceType::Stone), 12);
    EXPECT_TRUE(fromJson.IsProductPurchased("tree_1"));
    EXPECT_EQ(fromJson.XP(), 320);
    EXPECT_TRUE(fromJson.IsMissionCompleted("mission_2"));
    EXPECT_EQ(fromJson.GetIslandProgressValue("Level"), 3);
    ASSERT_NE(fromJson.FreePaidOfferSessionData(), nullptr);
    EXPECT_EQ(fromJson.FreePaidOfferSessionData()->OfferId(), "fp_spring");
    EXPECT_TRUE(fromJson.FreePaidOfferSessionData()->IsActive());
    EXPECT_EQ(fromJson.UnCompletedFreePaidPurchases().size(), 1u);
    EXPECT_EQ(fromJson.StoreScreenDailyProductsTutorialId(), "tutorial_2");
    EXPECT_EQ(fromJson.StoreScreenDailyProducts()[0].ResourceType(), settings::ResourceType::Fish);
    EXPECT_TRUE(fromJson.IsNewStoreProduct(StoreSectionType::Bank, "coins1"));
    EXPECT_TRUE(fromJson.NeedToShowVipScreen());
    EXPECT_EQ(fromJson.CurrentQuest(), "quest_a");
    EXPECT_TRUE(fromJson.IsSequenceCompleted("sequence_2"));
    std::string owner;
    EXPECT_TRUE(fromJson.TryGetSequenceOwner("sequence_1", owner));
    ASSERT_EQ(fromJson.GetInventory().size(), 30u);
    EXPECT_EQ(*fromJson.GetInventory()[5], *save.GetInventory()[5]);
    EXPECT_EQ(fromJson.GetEquippedItem(settings::EquipmentItemType::Weapon)->Key(),
              save.GetInventory()[3]->Key());
    EXPECT_TRUE(fromJson.IsBackpackNewlyOwned("bag_panda") == save.IsBackpackNewlyOwned("bag_panda"));
    EXPECT_EQ(fromJson.GetArenaVisitCount("arena_1"), 7);
    EXPECT_EQ(fromJson.GetFarmPassSeason("fp_1").PassPoints(), 45);
    EXPECT_EQ(fromJson.PlayerCharacterPet(), settings::CharacterPetType::Wolf);
    EXPECT_EQ(fromJson.GetTradePortShipContainer("ship_1").CurrentOrderSet(),
              save.GetTradePortShipContainer("ship_1").CurrentOrderSet());
    EXPECT_EQ(fromJson.GetSettlementWorkerContainer("Level").GetResourceCollectorContainer("house_1").id,
              "collector_1");
    EXPECT_EQ(fromJson.HomeLevel(), 2);
    EXPECT_TRUE(fromJson.WasHomeProductPlaced("Tropical_Bed_Brown"));
    EXPECT_EQ(fromJson.GetRoom(settings::HomeRoomType::DefaultRoom).InteriorObjects(),
              save.GetRoom(settings::HomeRoomType::DefaultRoom).InteriorObjects());
    EXPECT_EQ(fromJson.GetAnimalCount("farm_sheep"), 4);
    EXPECT_EQ(fromJson.GetUpgradeLevel(settings::ResourceType::Ruby, settings::UpgradeMineType::Capacity), 4);
    EXPECT_TRUE(fromJson.RedPortalStoneWasFound());

    // The populated save leaves no member of the offer, store, quest, equipment, backpack, arena, pass,
    // pet, trade port, home, farm, patrol and world groups at its default, so the comparisons above and below
    // cover every one of them.
    GameSaveData fresh;
    const auto everyMemberSet = [](const nlohmann::json& populated, const nlohmann::json& defaults) {
        for (const auto& [key, value] : defaults.items()) EXPECT_NE(populated.at(key), value) << key;
    };
    everyMemberSet(ser::ToJson(static_cast<const SaveOfferMembers&>(save)),
                   ser::ToJson(static_cast<const SaveOfferMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveStoreMembers&>(save)),
                   ser::ToJson(static_cast<const SaveStoreMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveQuestMembers&>(save)),
                   ser::ToJson(static_cast<const SaveQuestMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveInventoryMembers&>(save)),
                   ser::ToJson(static_cast<const SaveInventoryMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveBackpackMembers&>(save)),
                   ser::ToJson(static_cast<const SaveBackpackMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveArenaMembers&>(save)),
                   ser::ToJson(static_cast<const SaveArenaMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SavePassMembers&>(save)),
                   ser::ToJson(static_cast<const SavePassMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SavePetMembers&>(save)),
                   ser::ToJson(static_cast<const SavePetMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveTradePortMembers&>(save)),
                   ser::ToJson(static_cast<const SaveTradePortMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveHomeMembers&>(save)),
                   ser::ToJson(static_cast<const SaveHomeMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveFarmMembers&>(save)),
                   ser::ToJson(static_cast<const SaveFarmMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SavePatrolMembers&>(save)),
                   ser::ToJson(static_cast<const SavePatrolMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveWorldMembers&>(save)),
                   ser::ToJson(static_cast<const SaveWorldMembers&>(fresh)));

    // BSON keeps no date-time kind, so the two are compared in BSON.
    const auto bytes = ser::ToBson(save);
    GameSaveData fromBson;
    ser::FromBson(bytes, fromBson);
    EXPECT_EQ(ser::ToBson(fromBson), bytes);
    EXPECT_EQ(fromBson.CloudSaveTime(), save.CloudSaveTime());
    EXPECT_EQ(fromBson.IslandOnlineTimes(), save.IslandOnlineTimes());
    EXPECT_EQ(fromBson.PurchasesJournal(), save.PurchasesJournal());
    EXPECT_EQ(fromBson.FreePaidOfferSessionData()->StartTime(), save.FreePaidOfferSessionData()->StartTime());
    EXPECT_EQ(fromBson.NextFreePaidOfferStartTime(), save.NextFreePaidOfferStartTime());
    EXPECT_EQ(fromBson.StoreScreenDailyUpdateTime(), save.StoreScreenDailyUpdateTime());
    EXPECT_EQ(fromBson.TryGetResourceOfferPurchaseTime("oceanoffer"),
              save.TryGetResourceOfferPurchaseTime("oceanoffer"));
    EXPECT_EQ(fromBson.GetArenaLastVisitDate("arena_1"), save.GetArenaLastVisitDate("arena_1"));
    EXPECT_EQ(fromBson.BattlePassSeasons(), save.BattlePassSeasons());
    EXPECT_EQ(fromBson.GetInventory()[7]->Key(), save.GetInventory()[7]->Key());
    EXPECT_EQ(fromBson.GetWorkerActivityTime("pump_1"), save.GetWorkerActivityTime("pump_1"));
    EXPECT_EQ(fromBson.GetHomeShopPlaceContainer("shop_place_big").PresentationTime(),
              save.GetHomeShopPlaceContainer("shop_place_big").PresentationTime());
    EXPECT_EQ(fromBson.GetResourceMineContainer("mine_stone").Interval(), 45);
    EXPECT_EQ(fromBson.AfkPatrol().StartPatrolTime(), save.AfkPatrol().StartPatrolTime());
    EXPECT_EQ(fromBson.AfkPatrol().AfkPatrolStepsCount(), save.AfkPatrol().AfkPatrolStepsCount());
    EXPECT_EQ(fromBson.Monuments().GetMonumentLastUpgradeTime("monument_1"),
              save.Monuments().GetMonumentLastUpgradeTime("monument_1"));
    EXPECT_EQ(fromBson.BigTreeUpdate(), save.BigTreeUpdate());
    EXPECT_TRUE(fromBson.GetIslandEnemySet("enemy_set_1").Unlocked());
    EXPECT_EQ(fromBson.GetIslandEnemySet("enemy_set_1").KilledEnemyCount(), 1);
    EXPECT_EQ(fromBson.GetIslandCaveStateContainer("Cave_1").DroppedResources().GetResource(
                  settings::ResourceType::Wood),
              7);
    EXPECT_EQ(fromBson.GetIslandCaveStateContainer("Cave_1").LastStoreTime(),
              save.GetIslandCaveStateContainer("Cave_1").LastStoreTime());
    EXPECT_EQ(fromBson.GetDungeonCompletedStat("Cave_1"), 2);
    EXPECT_EQ(fromBson.GetCaveGates(), save.GetCaveGates());
}

TEST_F(GameSaveDataTest, UnknownMembersAreIgnoredAndDroppedAtTheNextWrite) {
    GameSaveData save;
    ser::FromJsonText(R"({"NoSuchMember":[1,2],"PlayerName":"Ann","sbts":5})", save);
    EXPECT_EQ(save.PlayerName(), "Ann");
    EXPECT_EQ(save.SubscriptionTimestamp(), 5);
    EXPECT_FALSE(ser::ToJson(save).contains("NoSuchMember"));
}

TEST_F(GameSaveDataTest, TheRunningGamesSaveFileIsBsonThatAStandardReaderReads) {
    auto provider = GameSaveData::CreateDataProvider();
    EXPECT_EQ(provider->Path(), "gamesave.json");
    EXPECT_FALSE(provider->UsesGzip());
    app::NimboGameSaveData::SetDataProvider(provider);
    Populate(*GameSaveData::Instance());
    ASSERT_TRUE(GameSaveData::SaveSafely());

    const std::string bytes = ReadFile(File("gamesave.json"));
    bson_t* document = bson_new_from_data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_NE(document, nullptr) << "not a BSON document";
    struct Owner {
        bson_t* document;
        ~Owner() { bson_destroy(document); }
    } owner{document};
    EXPECT_TRUE(bson_validate(document, BSON_VALIDATE_UTF8, nullptr));

    bson_iter_t it;
    ASSERT_TRUE(bson_iter_init_find(&it, document, "CloudSaveTime"));
    ASSERT_EQ(bson_iter_type(&it), BSON_TYPE_DATE_TIME);
    EXPECT_EQ(bson_iter_date_time(&it),
              DateTime(2026, 2, 3, 4, 5, 6, 789, DateTimeKind::Utc).ToUnixTimeMilliseconds());

    bson_iter_t root, online;
    ASSERT_TRUE(bson_iter_init(&root, document));
    ASSERT_TRUE(bson_iter_find_descendant(&root, "_localionOnlineTimes.Level", &online));
    ASSERT_EQ(bson_iter_type(&online), BSON_TYPE_DATE_TIME);
    EXPECT_EQ(bson_iter_date_time(&online), DeviceClock::UtcNow().ToUnixTimeMilliseconds());

    ASSERT_TRUE(bson_iter_init_find(&it, document, "PlayerName"));
    EXPECT_STREQ(bson_iter_utf8(&it, nullptr), "Wren");
    ASSERT_TRUE(bson_iter_init_find(&it, document, "IsCloudSaveFirstSyncRequired"));
    EXPECT_FALSE(bson_iter_bool(&it));
    EXPECT_FALSE(bson_iter_init_find(&it, document, "IsFirstLaunch"));
}

// ---- the registered save ----

class OtherSave final : public app::NimboGameSaveData {
    WF_SERIALIZABLE_DERIVED(OtherSave, app::NimboGameSaveData)
};

TEST_F(GameSaveDataTest, TheInstanceIsTheRegisteredProvidersDataOnlyWhenItIsAGameSave) {
    EXPECT_FALSE(GameSaveData::IsReady());
    app::NimboGameSaveData::SetDataProvider(
        std::make_shared<JsonFileProvider<OtherSave, app::NimboGameSaveData>>(
            "other.json", RuntimeMode::Disabled, RuntimeMode::Disabled));
    EXPECT_NE(app::NimboGameSaveData::Instance(), nullptr);
    EXPECT_EQ(GameSaveData::Instance(), nullptr);

    auto provider = GameSaveData::CreateDataProvider();
    app::NimboGameSaveData::SetDataProvider(provider);
    EXPECT_EQ(GameSaveData::Instance(), provider->TypedData());
}

TEST_F(GameSaveDataTest, AGroupIsReachedOnlyThroughARegisteredGameSaveAndKeepsItAlive) {
    EXPECT_EQ(SaveGroup<SaveHomeMembers>(), nullptr);
    app::NimboGameSaveData::SetDataProvider(
        std::make_shared<JsonFileProvider<OtherSave, app::NimboGameSaveData>>(
            "other.json", RuntimeMode::Disabled, RuntimeMode::Disabled));
    EXPECT_EQ(SaveGroup<SaveHomeMembers>(), nullptr);
    EXPECT_EQ(SaveGroup<app::NimboGameSaveData>(), nullptr);
    EXPECT_EQ(RegisteredSave(), nullptr);

    app::NimboGameSaveData::SetDataProvider(GameSaveData::CreateDataProvider());
    std::shared_ptr<GameSaveData> save = GameSaveData::Instance();
    std::shared_ptr<SaveHomeMembers> home = SaveGroup<SaveHomeMembers>();
    std::shared_ptr<SaveWorldMembers> world = SaveGroup<SaveWorldMembers>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(RegisteredSave(), save);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(home.get(), static_cast<SaveHomeMembers*>(save.get()));
    EXPECT_EQ(world.get(), &SaveGroup<SaveWorldMembers>(*save));
    EXPECT_EQ(&SaveGroup<app::NimboGameSaveData>(std::as_const(*save)),
              static_cast<const app::NimboGameSaveData*>(save.get()));
    home->SetIntroWasPassed(true);
    EXPECT_TRUE(save->IntroWasPassed());

    // Owned with the save: the group outlives the provider that held it.
    std::weak_ptr<GameSaveData> watched = save;
    save.reset();
    app::NimboGameSaveData::SetDataProvider(nullptr);
    EXPECT_FALSE(watched.expired());
    EXPECT_TRUE(home->IntroWasPassed());
    home.reset();
    world.reset();
    EXPECT_TRUE(watched.expired());
}

// The path the support request attaches: only the game save's own file, and only once it exists.
TEST_F(GameSaveDataTest, TheStoredFilePathNamesTheSaveFileOnlyOnceItIsWritten) {
    EXPECT_EQ(GameSaveDataSetup::StoredFilePath(), std::nullopt);

    auto other = std::make_shared<JsonFileProvider<OtherSave, app::NimboGameSaveData>>(
        "other.json", RuntimeMode::Disabled, RuntimeMode::Disabled);
    app::NimboGameSaveData::SetDataProvider(other);
    other->Save();
    ASSERT_TRUE(wf::Files::Exists(File("other.json")));
    EXPECT_EQ(GameSaveDataSetup::StoredFilePath(), std::nullopt) << "not the game save's provider";

    app::NimboGameSaveData::SetDataProvider(GameSaveData::CreateDataProvider());
    EXPECT_EQ(GameSaveDataSetup::StoredFilePath(), std::nullopt) << "nothing written yet";
    ASSERT_TRUE(GameSaveData::SaveSafely());
    const std::optional<std::string> path = GameSaveDataSetup::StoredFilePath();
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(std::filesystem::equivalent(*path, File("gamesave.json"))) << *path;
}

// A save provider whose writes fail as a full disk would.
class FailingProvider final : public DataHolder<GameSaveData, app::NimboGameSaveData> {
public:
    void Save() override {
        ++saves;
        throw IOException("No space left on device");
    }
    void Delete() override {}
    void LoadOrCreate() override { _data = std::make_shared<GameSaveData>(); }
    int saves = 0;
};

TEST_F(GameSaveDataTest, SaveSafelyReportsWhetherTheSaveWasWritten) {
    EXPECT_FALSE(GameSaveData::SaveSafely());
    EXPECT_FALSE(wf::Files::Exists(File("gamesave.json")));

    app::NimboGameSaveData::SetDataProvider(GameSaveData::CreateDataProvider());
    EXPECT_FALSE(wf::Files::Exists(File("gamesave.json")));  // nothing is written until asked
    GameSaveData::Instance()->SetPlayerName("Wren");
    EXPECT_TRUE(GameSaveData::SaveSafely());
    EXPECT_EQ(PlayerNameInBson(ReadFile(File("gamesave.json"))), "Wren");
}

TEST_F(GameSaveDataTest, AFailedSaveIsLoggedTrackedByTheKitAndLeavesTheSaveInMemory) {
    platform::CorvKit::ResetForTests();
    auto provider = std::make_shared<FailingProvider>();
    app::NimboGameSaveData::SetDataProvider(provider);
    auto save = GameSaveData::Instance();
    save->SetPlayerName("Wren");
    auto failedSaveEvents = [] {
        std::vector<nlohmann::json> events;
        std::istringstream lines(ReadFile(platform::CorvKit::AnalyticsFilePath()));
        for (std::string line; std::getline(lines, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["name"] == "save_failed") events.push_back(event["params"]);
        }
        return events;
    };

    // Before the kit is initialised: logged only.
    {
        LogCapture log;
        EXPECT_FALSE(GameSaveData::SaveSafely());
        ASSERT_EQ(log.Messages(LogType::Exception).size(), 1u);
        EXPECT_TRUE(log.Contains("No space left on device"));
        EXPECT_TRUE(failedSaveEvents().empty());
    }

    platform::CorvKit::Start({});
    for (int frame = 0; frame < 120 && !platform::CorvKit::IsInitialized(); ++frame) Frames(1);
    ASSERT_TRUE(platform::CorvKit::IsInitialized());
    EXPECT_FALSE(GameSaveData::SaveSafely());
    const auto events = failedSaveEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["message"], "No space left on device");
    EXPECT_NE(events[0]["exception"].get<std::string>().find("No space left on device"), std::string::npos);

    EXPECT_EQ(provider->saves, 2);
    EXPECT_EQ(GameSaveData::Instance(), save);
    EXPECT_EQ(save->PlayerName(), "Wren");
    platform::CorvKit::ResetForTests();
}

// ---- the start-up set-up ----

TEST_F(GameSaveDataTest, TheFirstStartCreatesANewSaveAndRegistersItForAutosave) {
    GameSaveDataSetup::Setup();
    auto save = GameSaveData::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->IsFirstLaunch());
    EXPECT_EQ(save->DataVersion(), 17);
    EXPECT_EQ(StorageService::Instance().Keys(), (std::vector<std::string>{"nt-gamesave"}));
    EXPECT_FALSE(wf::Files::Exists(File("gamesave.json")));
}

TEST_F(GameSaveDataTest, AStartWithASaveFileReadsIt) {
    WriteSaveFile("FromFile");
    GameSaveDataSetup::Setup();
    auto save = GameSaveData::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->IsFirstLaunch());
    EXPECT_EQ(save->PlayerName(), "FromFile");
}

TEST_F(GameSaveDataTest, ASaveNestedTooDeepUnderAnUnknownKeyIsMovedAsideAndTheStartGoesOn) {
    // 10,000 levels under a key the save does not know (80 KB).
    auto bytes = ser::WriteBsonDocument(
        [](ser::Writer& w) {
            w.BeginObject();
            w.Key("PlayerName");
            w.String("Deep");
            w.Key("FromANewerVersion");
            for (int i = 0; i < 10000; ++i) {
                w.BeginObject();
                w.Key("a");
            }
            w.Null();
            for (int i = 0; i < 10000; ++i) w.EndObject();
            w.EndObject();
        },
        nullptr);
    const std::string file(bytes.begin(), bytes.end());
    WriteFile(File("gamesave.json"), file);

    LogCapture log;
    ASSERT_NO_THROW(GameSaveDataSetup::Setup());
    auto save = GameSaveData::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->PlayerName(), "");
    EXPECT_TRUE(log.Contains("nested deeper than 256 levels"));
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(_dir.Path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            aside.push_back(entry.path().filename().string());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(File(aside[0])), file);  // kept as it was
}

TEST_F(GameSaveDataTest, APlayerNameThatIsNotUtf8ReadsBackFromTheJsonTextItIsWrittenAs) {
    GameSaveData save;
    save.SetPlayerName("Wren\xFF");
    GameSaveData fromBson;
    ser::FromBson(ser::ToBson(save), fromBson);
    EXPECT_EQ(fromBson.PlayerName(), "Wren\xFF");

    GameSaveData fromText;
    ASSERT_NO_THROW(ser::FromJsonText(ser::ToJsonText(fromBson), fromText));
    EXPECT_EQ(fromText.PlayerName(), "Wren\xEF\xBF\xBD");
}

TEST_F(GameSaveDataTest, AnOlderSaveInThePreferencesIsMovedIntoTheFileOnce) {
    WriteSaveFile("FromFile");
    Preferences::SetString("GameSaveData", R"({"PlayerName":"FromPrefs","_currencies":[250],"dtts":77})");
    ASSERT_TRUE(Preferences::Save());

    GameSaveDataSetup::Setup();
    auto save = GameSaveData::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->PlayerName(), "FromPrefs");  // the older save wins over the file
    EXPECT_EQ(save->GetMoney(), 250);
    EXPECT_EQ(save->LastDailyTicketsTimestamp(), 77);
    EXPECT_FALSE(save->IsFirstLaunch());

    // Already written, the file's previous content kept as the backup, and the key gone from disk too.
    EXPECT_EQ(PlayerNameInBson(ReadFile(File("gamesave.json"))), "FromPrefs");
    EXPECT_EQ(PlayerNameInBson(ReadFile(File("gamesave.bak.json"))), "FromFile");
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("GameSaveData"));

    // The next start reads the file.
    app::NimboGameSaveData::ResetForTests();
    StorageService::ResetForTests();
    GameSaveDataSetup::Setup();
    EXPECT_EQ(GameSaveData::Instance()->PlayerName(), "FromPrefs");
}

TEST_F(GameSaveDataTest, AnUnreadableOlderSaveIsKeptInAFileAndTheStartGoesOn) {
    WriteSaveFile("FromFile");
    const std::string texts[] = {R"({"PlayerName": "Half)", R"({"_levelIndex":"seven"})"};
    const std::string keptFiles[] = {"gamesave.legacy-unreadable.json", "gamesave.legacy-unreadable-2.json"};
    for (int run = 0; run < 2; ++run) {
        app::NimboGameSaveData::ResetForTests();
        StorageService::ResetForTests();
        Preferences::SetString("GameSaveData", texts[run]);
        ASSERT_TRUE(Preferences::Save());

        LogCapture log;
        ASSERT_NO_THROW(GameSaveDataSetup::Setup());
        ASSERT_NE(GameSaveData::Instance(), nullptr);
        EXPECT_EQ(GameSaveData::Instance()->PlayerName(), "FromFile");
        EXPECT_EQ(StorageService::Instance().Keys(), (std::vector<std::string>{"nt-gamesave"}));
        EXPECT_TRUE(log.Contains(keptFiles[run])) << run;
        EXPECT_FALSE(log.Messages(LogType::Error).empty());

        EXPECT_EQ(ReadFile(File(keptFiles[run])), texts[run]);
        Preferences::Reset();
        EXPECT_FALSE(Preferences::HasKey("GameSaveData")) << run;
    }
    EXPECT_EQ(ReadFile(File(keptFiles[0])), texts[0]);
}

TEST_F(GameSaveDataTest, TheStorageModuleSetsTheSaveUpBeforeTheServiceRuns) {
    auto builder = app::AppHost::CreateDefault();
    GameSaveDataSetup::AddStorageService(*builder);
    auto host = app::Run(*builder);
    Frames(1);
    ASSERT_TRUE(GameSaveData::IsReady());
    EXPECT_TRUE(StorageService::Instance().IsReady());

    GameSaveData::Instance()->SetPlayerName("Wren");
    Application::SimulatePause(true);
    EXPECT_EQ(PlayerNameInBson(ReadFile(File("gamesave.json"))), "Wren");
}

}  // namespace
}  // namespace wf::storage
