#include "settings/GameSettingsData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::settings {
namespace {

using app::RemoteConfigUtils::ApplyRemoteConfig;

class GameSettingsTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
    }
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    static std::filesystem::path BuiltinFolder() { return wf::testing::DataRoot() / "builtin"; }
    // The sample world's settings, loaded as the game loads them.
    GameSettings& LoadBuiltin() {
        Resources::SetRoot(BuiltinFolder());
        GameSettings* settings = GameSettings::Instance();
        if (!settings) throw std::runtime_error("the built-in GameSettings did not load");
        return *settings;
    }
    static nlohmann::ordered_json BuiltinDocument() {
        return nlohmann::ordered_json::parse(wf::testing::ReadFile(BuiltinFolder() / "GameSettings.json"));
    }
};

TEST_F(GameSettingsTest, TheSampleWorldsSettingsHoldEverySectionAndLoadOnce) {
    nlohmann::ordered_json document = BuiltinDocument();
    std::size_t sections = 0;
    ser::Description<GameSettingsData>::Get().ForEach([&](const auto& member) {
        ASSERT_TRUE(document.contains(member.key)) << member.key;
        if (document[std::string(member.key)].is_object()) ++sections;
    });
    EXPECT_EQ(ser::Description<GameSettingsData>::kCount, 66u);
    EXPECT_EQ(sections, 52u);

    LogCapture capture;
    GameSettings& settings = LoadBuiltin();
    EXPECT_TRUE(capture.Records().empty());
    EXPECT_TRUE(GameSettings::IsReady());
    EXPECT_EQ(GameSettings::Instance(), &settings);
    EXPECT_EQ(app::NimboGameSettings<>::Instance(), &settings);

    // A record or two of each section this issue builds came through the load.
    EXPECT_EQ(settings.StartingMoney(), 100);
    EXPECT_FALSE(settings.DebugLevels().empty());
    EXPECT_EQ(settings.NakamaSettings().StartupConnectionMode(), StartupConnectionMode::Open);
    EXPECT_TRUE(settings.CloudSaveSettings().IsEnabled());
    EXPECT_TRUE(settings.Social().IsSocialEnabled());
    EXPECT_FALSE(settings.GetContentDownloadTriggers().empty());
    EXPECT_GT(settings.GetGameSessionActionPriority(GameSessionActionType::ShowGameUpdateInfoScreen), 0);
    EXPECT_NE(settings.GetMissionsListFor("Level"), nullptr);
    EXPECT_FALSE(settings.Quests().empty());
    EXPECT_FALSE(settings.GeneratedQuestSequences().empty());
    EXPECT_FALSE(settings.GetResourceExchangeRates().empty());
    EXPECT_FALSE(settings.AFKPatrolSettings().PatrolResourceRewardDescriptors().empty());
    EXPECT_FALSE(settings.RewardChests().Chests().empty());
    EXPECT_FALSE(settings.IsReviveAllowed(2));
    EXPECT_EQ(settings.GetHomeUpgradePrice(0), 1000);
    EXPECT_EQ(settings.GetMineMiniGameSettings().GetCellHealth(MineMiniGame::CellType::Rock), 4);
    // Designer-only members come from the designer load.
    EXPECT_NE(settings.GetHomePartContentDescriptor(settings.FirstTutorialHomeProductPurchaseId()), nullptr);
    EXPECT_EQ(settings.GetFirstHomePartsForShop().size(), settings.FirstHomePartsForShop().size());
    ASSERT_NE(settings.GetQuestSequenceIcon("princess_help"), nullptr);
    EXPECT_EQ(*settings.GetQuestSequenceIcon("princess_help"), "Sprites/Quests/princess_help");

    // Loaded once: every use reaches the same object, with what was changed in it.
    settings.SetUseLocalTime(true);
    EXPECT_TRUE(GameSettings::Instance()->UseLocalTime());
}

TEST_F(GameSettingsTest, WithoutTheResourceOnlyTheBaseObjectStandsIn) {
    wf::testing::TempDir empty;
    Resources::SetRoot(empty.Path());
    EXPECT_EQ(GameSettings::Instance(), nullptr);
    EXPECT_FALSE(GameSettings::IsReady());
    app::NimboGameSettings<>* base = app::NimboGameSettings<>::Instance();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(dynamic_cast<GameSettings*>(base), nullptr);
}

TEST_F(GameSettingsTest, TheOverlayOfTheExampleChangesOnlyWhatItNames) {
    GameSettings& settings = LoadBuiltin();
    const MissionsList* levelMissions = settings.GetMissionsListFor("Level");
    const float cameraFocus = settings.TutorialCameraFocusTime();
    const int additionalBackpack = settings.AdditionalBackpackSize();
    const bool vipAvailable = settings.IsVipAvailable();
    LogCapture capture;

    ApplyRemoteConfig(settings, R"({"_startingMoney": 150, "_vipSettings": {"_vipDailyTickets": 3},
        "_iapSettings": {"_removeAdsProductIds": ["noads"]}, "_missionSettings": {"_tutorialCameraDelayTime": 4}})");

    EXPECT_TRUE(capture.Records().empty());
    EXPECT_EQ(GameSettings::Instance(), &settings);
    EXPECT_EQ(settings.StartingMoney(), 150);
    EXPECT_EQ(settings.VipDailyTickets(), 3);
    EXPECT_EQ(settings.AdditionalBackpackSize(), additionalBackpack);
    EXPECT_EQ(settings.IsVipAvailable(), vipAvailable);
    EXPECT_EQ(settings.IapSettings().RemoveAdsProductIds(), std::vector<std::string>{"noads"});
    EXPECT_TRUE(settings.IsProductRemoveAds("noads"));
    // The section was merged in place: descriptors taken before are the same objects, unchanged.
    EXPECT_EQ(settings.TutorialCameraDelayTime(), 4.0f);
    EXPECT_EQ(settings.TutorialCameraFocusTime(), cameraFocus);
    EXPECT_EQ(settings.GetMissionsListFor("Level"), levelMissions);
    EXPECT_FALSE(levelMissions->Missions().empty());
}

TEST_F(GameSettingsTest, OverlayRulesOnTheSettingsObject) {
    struct Case {
        const char* text;
        std::function<void(const GameSettings&)> check;
    };
    const Case cases[] = {
        // A replaced list keeps nothing of the designer elements: omitted keys take the defaults.
        {R"({"_questSettings": {"_quests": [{"_id": "remote_quest"}]}})",
         [](const GameSettings& s) {
             ASSERT_EQ(s.Quests().size(), 1u);
             EXPECT_EQ(s.Quests()[0].Id(), "remote_quest");
             EXPECT_EQ(s.Quests()[0].ResourceCount(), 0);
             EXPECT_FALSE(s.Quests()[0].Autostart());
             EXPECT_FALSE(s.QuestSequences().empty());
         }},
        // An empty object for a section changes nothing.
        {R"({"_nakamaSettings": {}, "_vipSettings": {}})",
         [](const GameSettings& s) {
             EXPECT_EQ(s.NakamaSettings().StartupConnectionMode(), StartupConnectionMode::Open);
             EXPECT_EQ(s.VipDailyTickets(), 30);
         }},
        // Unknown keys, names without their underscore, accessor and forwarder names, the base's asset
        // fields and designer-only members are all left alone.
        {R"({"startingMoney": 1, "StartingMoney": 2, "IsBannerEnabled": false, "_noSuchKey": [1],
             "_isDevelopmentBuild": false, "_developmentBuildSettings": {"_enableDevConsole": false},
             "_questSettings": {"_questSequenceContent": [{"_id": "princess_help", "_icon": "remote"}]}})",
         [](const GameSettings& s) {
             EXPECT_EQ(s.StartingMoney(), 100);
             EXPECT_TRUE(s.IsBannerEnabled());
             EXPECT_TRUE(s.IsDevelopmentBuild()) << "the sample world is a development build";
             EXPECT_TRUE(s.DevelopmentBuildSettings().IsDevConsoleEnabled());
             ASSERT_NE(s.GetQuestSequenceIcon("princess_help"), nullptr);
             EXPECT_EQ(*s.GetQuestSequenceIcon("princess_help"), "Sprites/Quests/princess_help");
         }},
        // Enumerations by name or by number.
        {R"({"_targetFrameRateMode": "LimitedByScreen", "_isGameVersionServiceEnabled": 2})",
         [](const GameSettings& s) {
             EXPECT_EQ(s.TargetFrameRateMode(), app::TargetFrameRateMode::LimitedByScreen);
             EXPECT_FALSE(s.IsGameVersionServiceEnabled());
         }},
        // Null: a section stays (the readers expect every section), a list empties.
        {R"({"_nakamaSettings": null, "_debugLevels": null})",
         [](const GameSettings& s) {
             EXPECT_EQ(s.NakamaSettings().StartupConnectionMode(), StartupConnectionMode::Open);
             EXPECT_TRUE(s.DebugLevels().empty());
         }},
        // The section lists hold their new elements in the text's order.
        {R"({"_playerCharacterSettings": {"_reviveTimer": [9, 8]}})",
         [](const GameSettings& s) {
             EXPECT_EQ(s.GetReviveTimer(0), 9.0f);
             EXPECT_EQ(s.GetReviveTimer(1), 8.0f);
             EXPECT_EQ(s.GetReviveTimer(2), GameSettings::DefaultReviveTimer);
             EXPECT_FALSE(s.IsReviveAllowed(2));  // a list the text did not name
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        app::NimboGameSettings<>::ResetForTests();
        GameSettings& settings = LoadBuiltin();
        LogCapture capture;
        ApplyRemoteConfig(settings, test.text);
        EXPECT_TRUE(capture.Records().empty());
        test.check(settings);
    }
}

TEST_F(GameSettingsTest, AMalformedTextKeepsTheKeysBeforeTheFaultAndStartUpGoesOn) {
    GameSettings& settings = LoadBuiltin();
    LogCapture capture;
    ApplyRemoteConfig(settings, R"({"_startingMoney": 7, "_vipSettings": {"_vipDailyTickets": 4},
                                    "_fogOfWar": fals, "_showStoreAfterLevel": 99})");
    EXPECT_EQ(settings.StartingMoney(), 7);
    EXPECT_EQ(settings.VipDailyTickets(), 4);
    EXPECT_TRUE(settings.FogOfWar());
    EXPECT_EQ(settings.ShowStoreAfterLevel(), 5);
    EXPECT_EQ(capture.Messages(LogType::Error),
              std::vector<std::string>{app::RemoteConfigUtils::FailedToApplyMessage});
    EXPECT_EQ(capture.Messages(LogType::Exception).size(), 1u);

    // A value of the wrong type inside a section stops there too.
    capture.Clear();
    ApplyRemoteConfig(settings,
                      R"({"_arenaSettings": {"_specialRaidWaweCount": "many"}, "_startingMoney": 8})");
    EXPECT_EQ(settings.GetChunkWaveCount(EnemyLevelMode::SpecialRaid), 3);
    EXPECT_EQ(settings.StartingMoney(), 7);
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
}

TEST_F(GameSettingsTest, ARemoteValueNestedTooDeepOrCutShortChangesNothingAndStartUpGoesOn) {
    GameSettings& settings = LoadBuiltin();
    const std::string firstQuest = settings.Quests().at(0).Id();
    LogCapture capture;
    // 100,000 levels inside a quest's raw location value (200 KB).
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    ApplyRemoteConfig(settings, R"({"_startingMoney": 9, "_questSettings": {"_quests": [{"_id": "q",
                                    "_locationOnMap": )" +
                                    deep + "}]}}");
    EXPECT_EQ(settings.StartingMoney(), 9);
    EXPECT_EQ(settings.Quests().at(0).Id(), firstQuest);
    EXPECT_TRUE(capture.Contains("Error reading key '_questSettings._quests[0]._locationOnMap[0]"));
    EXPECT_TRUE(capture.Contains("nested deeper than 256 levels"));

    // A text cut inside "100000" must not set 10.
    ApplyRemoteConfig(settings, R"({"_startingMoney": 10)");
    EXPECT_EQ(settings.StartingMoney(), 9);
    ApplyRemoteConfig(settings, R"({"_startingMoney": 100000, "_vipSett)");
    EXPECT_EQ(settings.StartingMoney(), 100000);
}

// Every list of the sample settings set to empty and every number to the given value.
nlohmann::ordered_json Hollowed(const nlohmann::ordered_json& value, int number) {
    if (value.is_array()) return nlohmann::ordered_json::array();
    if (value.is_number()) return number;
    if (!value.is_object()) return value;
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    for (const auto& [key, member] : value.items()) result[key] = Hollowed(member, number);
    return result;
}

TEST_F(GameSettingsTest, LookupsSurviveARemoteConfigurationThatEmptiesEveryListAndZeroesEveryNumber) {
    for (int number : {0, -1}) {
        SCOPED_TRACE(number);
        app::NimboGameSettings<>::ResetForTests();
        GameSettings& settings = LoadBuiltin();
        nlohmann::ordered_json text = Hollowed(BuiltinDocument(), number);
        LogCapture capture;
        ApplyRemoteConfig(settings, text.dump());
        ASSERT_TRUE(capture.Messages(LogType::Error).empty()) << capture.Messages(LogType::Error)[0];
        EXPECT_EQ(settings.StartingMoney(), number);

        for (int dungeonType : {-1, 0, 1, 2, 3}) {
            EXPECT_TRUE(settings.IsReviveAllowed(dungeonType));
            EXPECT_TRUE(settings.IsReviveAdsButtonEnabled(dungeonType));
            EXPECT_TRUE(settings.IsReviveResourceButtonEnabled(dungeonType));
            EXPECT_EQ(settings.GetReviveTimer(dungeonType), GameSettings::DefaultReviveTimer);
            EXPECT_EQ(settings.GetReviveResourceButtonPrice(dungeonType),
                      ResourceSet(ResourceType::Money, 2500));
        }
        EXPECT_EQ(settings.GetChunkWaveCount(EnemyLevelMode::SpecialRaid), number);
        EXPECT_EQ(settings.GetChunkWaveCount(EnemyLevelMode::Default), 1);

        // The section lookups of the same settings answer their "none" values.
        QuestMissionDescriptor quest;
        EXPECT_FALSE(settings.TryGetQuest("princess_help_1", quest));
        EXPECT_FALSE(settings.TryGetQuestWithBlueprint("workshop_blueprint").has_value());
        EXPECT_TRUE(settings.GeneratedQuestSequences().empty());
        EXPECT_EQ(settings.GetQuestSequenceOfQuest("princess_help_1"), nullptr);
        EXPECT_EQ(settings.GetMissionsListFor("Level"), nullptr);
        EXPECT_EQ(settings.GetNewMissionTarget("Level_1_mission_3"), -1);
        EXPECT_TRUE(settings.GetMissionNPCTalk("princess_intro").empty());
        EXPECT_EQ(settings.GetResourceMissionTaskKey(ResourceType::Wood), "");
        EXPECT_FALSE(settings.GetStoreResourceExchangeRate(ResourceType::Wood).has_value());
        EXPECT_EQ(settings.GetResourceExchangeRate(ResourceType::Wood), nullptr);
        EXPECT_TRUE(settings.GetStoreResourceExchangeRateTypes().empty());
        EXPECT_EQ(settings.GetGemShopPrice(ResourceType::Wood), 0);
        EXPECT_TRUE(settings.GetMissionResourceRequirements("Level_1_mission_3").empty());
        EXPECT_EQ(settings.GetGameSessionActionPriority(GameSessionActionType::ShowGameUpdateInfoScreen), 0);
        EXPECT_EQ(settings.RewardChests().GetChest("chest_common"), nullptr);
        EXPECT_EQ(settings.AFKPatrolSettings().InstantRewardSteps(), 0);
        EXPECT_EQ(settings.AFKPatrolSettings().PatrolStepsIn(60), 0);
    }
}

TEST(GameSettingsLookups, RootLookupsByCase) {
    GameSettingsData settings;
    // Constructor defaults.
    EXPECT_EQ(settings.GetFogOfWarPlayerRadius(false), 6.0f);
    EXPECT_EQ(settings.GetFogOfWarPlayerRadius(true), 6.0f);
    EXPECT_TRUE(settings.IsBannerEnabled());
    EXPECT_TRUE(settings.IsGameVersionServiceEnabled());
    EXPECT_EQ(settings.TargetFrameRateMode(), app::TargetFrameRateMode::LimitedTo90Hz);
    EXPECT_EQ(settings.GetCurrentDungeonType(), 0);
    EXPECT_TRUE(settings.ShowMapAfterExploreIsland());
    EXPECT_EQ(settings.GetChunkWaveCount(EnemyLevelMode::SpecialRaid), 3);
    EXPECT_EQ(settings.GetReviveTimer(0), GameSettings::DefaultReviveTimer);

    struct DungeonCase {
        bool isRaid, isHeroRaid;
        int expected;
    };
    for (const DungeonCase& c : {DungeonCase{false, false, 0}, DungeonCase{false, true, 0},
                                 DungeonCase{true, false, 1}, DungeonCase{true, true, 2}})
        EXPECT_EQ(GameSettings::DungeonTypeIdx(c.isRaid, c.isHeroRaid), c.expected);

    struct FlagsCase {
        const char* text;
        bool banner;
        bool gameVersion;
    };
    for (const FlagsCase& c :
         {FlagsCase{R"({"_isBannerEnabled": "Android", "_isGameVersionServiceEnabled": "Player"})", true,
                    true},
          FlagsCase{R"({"_isBannerEnabled": "Player", "_isGameVersionServiceEnabled": 3})", true, true},
          FlagsCase{R"({"_isBannerEnabled": "Editor", "_isGameVersionServiceEnabled": "Editor"})", false,
                    false},
          FlagsCase{R"({"_isBannerEnabled": 0, "_isGameVersionServiceEnabled": "Disabled"})", false,
                    false}}) {
        ApplyRemoteConfig(settings, c.text);
        EXPECT_EQ(settings.IsBannerEnabled(), c.banner) << c.text;
        EXPECT_EQ(settings.IsGameVersionServiceEnabled(), c.gameVersion) << c.text;
    }

    ApplyRemoteConfig(settings,
                      R"({"_fogOfWarArenaPlayerRadius": 9, "_arenaSettings": {"_specialRaidWaweCount": 5},
        "_playerCharacterSettings": {"_allowRevive": [true, false], "_reviveAdsButtonEnabled": [false],
            "_reviveResourceButtonEnabled": [true, true, false], "_reviveTimer": [3, 4, 6],
            "_reviveResourceButtonPrice": [{"_type": "Gold", "_count": 12}]}})");
    EXPECT_EQ(settings.GetFogOfWarPlayerRadius(true), 9.0f);
    EXPECT_EQ(settings.GetFogOfWarPlayerRadius(false), 6.0f);
    EXPECT_EQ(settings.GetChunkWaveCount(EnemyLevelMode::SpecialRaid), 5);
    EXPECT_EQ(settings.GetChunkWaveCount(EnemyLevelMode::Default), 1);

    struct ReviveCase {
        int dungeonType;
        bool allowed, ads, resource;
        float timer;
        ResourceSet price;
    };
    const ReviveCase revives[] = {
        {0, true, false, true, 3.0f, ResourceSet(ResourceType::Gold, 12)},
        {1, false, true, true, 4.0f, ResourceSet(ResourceType::Money, 2500)},
        {2, true, true, false, 6.0f, ResourceSet(ResourceType::Money, 2500)},
        {3, true, true, true, 5.0f, ResourceSet(ResourceType::Money, 2500)},
        {-1, true, true, true, 5.0f, ResourceSet(ResourceType::Money, 2500)},
    };
    for (const ReviveCase& c : revives) {
        SCOPED_TRACE(c.dungeonType);
        EXPECT_EQ(settings.IsReviveAllowed(c.dungeonType), c.allowed);
        EXPECT_EQ(settings.IsReviveAdsButtonEnabled(c.dungeonType), c.ads);
        EXPECT_EQ(settings.IsReviveResourceButtonEnabled(c.dungeonType), c.resource);
        EXPECT_EQ(settings.GetReviveTimer(c.dungeonType), c.timer);
        EXPECT_EQ(settings.GetReviveResourceButtonPrice(c.dungeonType), c.price);
    }
}

TEST(GameSettingsLookups, QuestLookupsOfTheRoot) {
    GameSettingsData settings;
    ApplyRemoteConfig(settings, R"({"_questSettings": {
        "_quests": [{"_id": "a", "_blueprint": "bp_house"}, {"_id": "b", "_blueprint": "bp_boat"},
                    {"_id": "c", "_blueprint": "bp_boat"}],
        "_questSequences": [{"_id": "g_one"}, {"_id": "plain"}, {"_id": "k_keeper"}, {"_id": "g_two"}]}})");
    std::vector<std::string> generated;
    for (const QuestSequenceDescriptor* sequence : settings.GeneratedQuestSequences())
        generated.push_back(sequence->Id());
    EXPECT_EQ(generated, (std::vector<std::string>{"g_one", "g_two"}));

    ASSERT_TRUE(settings.TryGetQuestWithBlueprint("bp_boat").has_value());
    EXPECT_EQ(settings.TryGetQuestWithBlueprint("bp_boat")->Id(), "b");
    EXPECT_FALSE(settings.TryGetQuestWithBlueprint("BP_BOAT").has_value());
    EXPECT_FALSE(settings.TryGetQuestWithBlueprint("").has_value());
}

}  // namespace
}  // namespace wf::settings

namespace wf::settings {
namespace {

// A remote configuration of the listed sections of the document, with every list in them, at any depth,
// replaced by emptied ([] or null).
template <std::size_t N>
nlohmann::ordered_json EmptiedSections(const nlohmann::ordered_json& document,
                                       const char* const (&sections)[N],
                                       const nlohmann::ordered_json& emptied) {
    std::function<nlohmann::ordered_json(const nlohmann::ordered_json&)> empty =
        [&](const nlohmann::ordered_json& value) -> nlohmann::ordered_json {
        if (value.is_array()) return emptied;
        if (!value.is_object()) return value;
        nlohmann::ordered_json result = nlohmann::ordered_json::object();
        for (const auto& [key, member] : value.items()) result[key] = empty(member);
        return result;
    };
    nlohmann::ordered_json text = nlohmann::ordered_json::object();
    for (const char* section : sections) text[section] = empty(document.at(section));
    return text;
}

// The sections of mines and factories, monuments, the trade port, farms and the settlement, emitters,
// workers and the exchanger, levels, islands and flags (and the equipment scaling boosts read).
const char* const kPlaceSections[] = {"_resourceFactoryAndMineSettings",
                                      "_monumentSettings",
                                      "_inventorySettings",
                                      "_tradePortSettings",
                                      "_farmSettings",
                                      "_settlementSettings",
                                      "_resourceEmitterParameters",
                                      "_resourceCollectorSettings",
                                      "_resourceExchangerSettings",
                                      "_levelSettings",
                                      "_wildIslandSettings",
                                      "_vezoderuSettings"};

// A save with nothing in it, for the monument lookups.
class EmptyProgress final : public IMonumentProgress {
public:
    int GetResource(const std::string&, ResourceType) override { return 0; }
    void RemoveResource(const std::string&, ResourceType, int, const std::string&) override {}
    bool IsMissionCompleted(const std::string&) const override { return true; }
    void PurchaseBlueprintProduct(const std::string&) override {}
    void AddUsedFossil(ResourceType) override {}
    int GetUpgradeLevel(const std::string&) override { return 0; }
    void Upgrade(const std::string&) override {}
    void TrackMonumentsUpgradeTime(const std::string&) override {}
    std::optional<DateTime> GetMonumentLastUpgradeTime(const std::string&) const override { return {}; }
    std::optional<DateTime> GetMonumentUpgradeStartAvailableTime(const std::string&) const override {
        return {};
    }
    std::map<std::string, DateTime> MonumentsLastUpgradeTime() const override { return {}; }
    void IncrementProductBoost(const std::string&) override {}
};

TEST_F(GameSettingsTest, TheSampleWorldHasItsMinesFactoriesEmittersWorkersAndIslands) {
    LogCapture capture;
    GameSettings& s = LoadBuiltin();
    // The level's mine and sawmill, trees and rocks, the hero's reach and the base island.
    ASSERT_NE(s.GetResourceMineSettings(ResourceType::Stone), nullptr);
    EXPECT_GT(s.GetResourceMineSettings(ResourceType::Stone)->ResourcesPerMinute(), 0.0f);
    ASSERT_NE(s.GetResourceMineSettings(ResourceType::WoodenPlank), nullptr);
    EXPECT_EQ(s.GetResourceMineSettings(ResourceType::WoodenPlank)->FromCount(), 2);
    ASSERT_NE(s.GetSpecialMineSettings(ResourceType::Sapphire, 17), nullptr);
    EXPECT_EQ(s.GetSpecialMineSettingsPreset(3)->MaxVersion(), 16);
    ASSERT_NE(s.GetSpecialMineContent(ResourceType::Ruby), nullptr);
    ASSERT_NE(s.GetDedicatedFactoryIcon("Level_1_DedicatedSawmill"), nullptr);
    EXPECT_EQ(s.SkipGemsMineTimeMinuteCostCap(), std::numeric_limits<int>::max());
    EXPECT_FALSE(s.IsResourceMineUnlocked(ResourceType::Stone));
    ASSERT_NE(s.GetResourceEmitterSettings(ResourceType::Wood), nullptr);
    ASSERT_NE(s.GetResourceEmitterSettings(ResourceType::Stone), nullptr);
    EXPECT_EQ(s.GetResourceEmitterSettings(ResourceType::Stone)->MaxCollectorDistance(),
              s.GetCommonResourceEmitterSettings().MaxCollectorDistance());
    EXPECT_EQ(s.GetFishCatchTime(FishResourceType::Crab), 3.0f);
    ASSERT_NE(s.GetResourceCollectorSettings(AIResourceCollectorType::WoodCollector), nullptr);
    EXPECT_FALSE(s.StaticResourceCollectors().empty());
    EXPECT_TRUE(s.IsLocationIsland("Level", false));
    EXPECT_EQ(s.IslandTripPrice("Level_2"), ResourceSet(ResourceType::Money, 150));
    EXPECT_EQ(s.GetLastUnlockedIsland([](const std::string&) { return false; }), "Level");
    EXPECT_EQ(s.GetIntroLevel(0), "Level");
    EXPECT_FALSE(s.GetLevelCanvasSettings("UndergroundLevel").HideHeroButton());
    EXPECT_TRUE(s.GetLevelCanvasSettings("UndergroundLevel").HideStoreButton());
    EXPECT_EQ(s.Caves(false), (std::vector<std::string>{"Cave_1", "Cave_2"}));
    // The other sections of the same places.
    EXPECT_NE(s.GetMonumentDescriptor("monument_sword_in_stone"), nullptr);
    EXPECT_NE(s.GetProductBoostMonumentVisual(MonumentType::Timber), nullptr);
    EXPECT_FALSE(s.GetTradePortShipSettings().empty());
    EXPECT_EQ(s.GetShipUpgradeSettings().GetCapacityValue(1), 20.0f);
    EXPECT_NE(s.GetTradeShipIcon("ship_sloop"), nullptr);
    EXPECT_EQ(s.GetTradeShipTimeSkipPrice(600), ResourceSet(ResourceType::Gold, 20));
    EXPECT_EQ(s.GetPortReward({ResourceSet(ResourceType::Stone, 5)}).size(), 2u);
    EXPECT_EQ(s.GetAnimalPrice("Level_1_chicken_farm", 9), ResourcePrice(ResourceType::Money, 400));
    EXPECT_EQ(s.GetMaxAnimalCountFromAllFarms(AIAnimalType::Chicken), 6);
    EXPECT_EQ(s.GetDefaultPrincessInventoryItem(PrincessInventoryType::Hair), "princess_hair_default");
    EXPECT_NE(s.GetNPCSprite(AINPCType::Princess), nullptr);
    EXPECT_NE(s.ResourceExchanger().GetResourceExchangeRate(ResourceType::Wood), nullptr);
    EXPECT_EQ(s.GetVezoderuColorOrEmblemDefault(VezoderuColorType::Pink)->Type(), VezoderuColorType::White);
    EXPECT_TRUE(s.IsVezoderuEmblemPremium(VezoderuEmblemType::Emblem_1));

    // The overlay merges these records and replaces their lists.
    ApplyRemoteConfig(s,
                      R"({"_tradePortSettings": {"_shipUpgradeSettings": {"_rewardLevels": [{"_value": 7}]}},
        "_resourceEmitterParameters": {"_commonResourceEmitterSettings": {"_goldenResourceChance": 0.5}},
        "_levelSettings": {"_caves": ["Cave_9"]}})");
    EXPECT_EQ(s.GetShipUpgradeSettings().GetCapacityValue(1), 20.0f);
    EXPECT_EQ(s.GetShipUpgradeSettings().GetRewardValue(5), 7.0f);
    EXPECT_EQ(s.GetShipUpgradeSettings().RewardLevels()[0].Price(), ResourceSet()) << "a new element";
    EXPECT_EQ(s.GetCommonResourceEmitterSettings().GoldenResourceChance(), 0.5f);
    EXPECT_EQ(s.GetCommonResourceEmitterSettings().MaxCollectorDistance(), 2.0f);
    EXPECT_EQ(s.Caves(true), (std::vector<std::string>{"Cave_9", "Cave_Hard_1"}));
    EXPECT_TRUE(capture.Records().empty());
}

TEST_F(GameSettingsTest, EveryEmitterReportsTheCommonReachOfTheLoadedSettings) {
    GameSettings& settings = LoadBuiltin();
    ApplyRemoteConfig(settings, R"({"_resourceEmitterParameters": {
        "_commonResourceEmitterSettings": {"_maxCollectorDistance": 3.5, "_minCollectorDistance": 0.25,
                                           "_goldenResourceChance": 0.2},
        "_resourceEmitterSettings": [{"_resourceType": "Wood", "_maxCollectorAngle": 45},
                                     {"_resourceType": "Stone", "_maxCollectorAngle": 170}]}})");
    for (ResourceType type : {ResourceType::Wood, ResourceType::Stone}) {
        const ResourceEmitterSettings* emitter = settings.GetResourceEmitterSettings(type);
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(emitter->MaxCollectorDistance(), 3.5f);
        EXPECT_EQ(emitter->MinCollectorDistance(), 0.25f);
        EXPECT_EQ(emitter->GoldenResourceChance(), 0.2f);
    }
    EXPECT_EQ(settings.GetResourceEmitterSettings(ResourceType::Stone)->MaxCollectorAngle(), 170.0f);
}

// Every list of these sections emptied, or nulled, by the remote configuration: no lookup reads out of
// range or divides by zero; the broken tables are logged and answer their defaults.
TEST_F(GameSettingsTest, EmptyAndNullTablesOfThePlaceSectionsAnswerTheirDefaults) {
    const nlohmann::ordered_json document = BuiltinDocument();
    for (const nlohmann::ordered_json& emptied :
         {nlohmann::ordered_json::array(), nlohmann::ordered_json()}) {
        SCOPED_TRACE(emptied.dump());
        const nlohmann::ordered_json text = EmptiedSections(document, kPlaceSections, emptied);

        app::NimboGameSettings<>::ResetForTests();
        GameSettings& s = LoadBuiltin();
        LogCapture capture;
        ApplyRemoteConfig(s, text.dump());
        ASSERT_TRUE(capture.Records().empty()) << capture.Messages()[0];

        // Mines and factories.
        EXPECT_EQ(s.GetResourceMineSettings(ResourceType::Stone), nullptr);
        EXPECT_TRUE(s.DedicatedFactories().empty());
        EXPECT_EQ(s.GetMinesTimeSkipSettings().GetPresetFor(ResourceType::Sapphire), nullptr);
        EXPECT_EQ(s.GetSpecialMineSettingsPreset(3), nullptr);
        EXPECT_EQ(s.GetSpecialMineSettings(ResourceType::Sapphire, 3), nullptr);
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u);
        EXPECT_NE(s.GetDedicatedFactoryIcon("Level_1_DedicatedSawmill"), nullptr) << "designer data stays";
        EXPECT_FALSE(s.IsResourceMineUnlocked(ResourceType::Wood));
        // Monuments and the boosts' scaling.
        capture.Clear();
        EmptyProgress progress;
        EXPECT_EQ(s.GetMonumentDescriptor("monument_sword_in_stone"), nullptr);
        EXPECT_EQ(s.GetAvailableFossilForDrop(progress), ResourceType::None);
        EXPECT_FLOAT_EQ(
            Boost::Create(StatType::WoodBonus, 2.0f, 1.0f).GetBonusValue(ItemRarity::Rare, 3, false), 2.0f);
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u);
        // Trade port: the ship tables answer 0; what is designer data keeps working.
        capture.Clear();
        EXPECT_TRUE(s.GetTradePortShipSettings().empty());
        EXPECT_EQ(s.GetTradePortShipSettings("ship_sloop"), nullptr);
        EXPECT_EQ(s.GetShipUpgradeSettings().GetCapacityValue(1), 0.0f);
        EXPECT_EQ(s.GetShipUpgradeSettings().GetRewardValue(1), 0.0f);
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u);
        EXPECT_EQ(s.GetTradeShipTimeSkipPrice(600), ResourceSet(ResourceType::Gold, 20));
        EXPECT_EQ(s.GetPortReward({ResourceSet(ResourceType::Stone, 5)}).size(), 2u);
        // Farms and the settlement.
        capture.Clear();
        EXPECT_EQ(s.GetAnimalPrice("Level_1_chicken_farm", 1),
                  ResourcePrice(static_cast<ResourceType>(0), 0));
        EXPECT_EQ(s.GetMaxAnimalCount("Level_1_chicken_farm"), 0);
        EXPECT_EQ(s.GetMaxAnimalCountFromAllFarms(AIAnimalType::Chicken), 0);
        EXPECT_EQ(s.GetDefaultPrincessInventoryItem(PrincessInventoryType::Dress), std::nullopt);
        EXPECT_EQ(s.GetPrincessInventoryType("princess_hair_braid"), PrincessInventoryType::Dress);
        EXPECT_TRUE(s.GetPrincessInventoryItemsOfType(PrincessInventoryType::Hair).empty());
        // Emitters, workers and the exchanger.
        EXPECT_EQ(s.GetResourceEmitterSettings(ResourceType::Wood), nullptr);
        EXPECT_EQ(s.GetFishLevel(FishResourceType::Crab), 0);
        EXPECT_EQ(s.GetFishCatchTime(FishResourceType::Crab), 1.0f);
        EXPECT_EQ(s.GetFishCountSettings(FishResourceType::Fish1), nullptr);
        EXPECT_TRUE(s.GetSpecialResourceEmitterSettings().empty());
        EXPECT_EQ(s.GetResourceCollectorSettings(AIResourceCollectorType::WoodCollector), nullptr);
        EXPECT_TRUE(s.StaticResourceCollectors().empty());
        EXPECT_EQ(s.ResourceExchanger().GetResourceExchangeRate(ResourceType::Wood), nullptr);
        EXPECT_TRUE(s.ResourceExchanger().GetKnownResourceExchangeRates({ResourceType::Wood}).empty());
        // Levels, islands and flags.
        EXPECT_TRUE(s.Caves(true).empty());
        EXPECT_TRUE(s.AllCaves().empty());
        EXPECT_EQ(s.GetDistantIslandCaves(IslandMapType::Fish), nullptr);
        EXPECT_EQ(s.GetIntroLevel(0), "Level");
        EXPECT_FALSE(s.GetLevelCanvasSettings("UndergroundLevel").HideStoreButton());
        EXPECT_FALSE(s.IgnorePositionForLevel("UndergroundLevel"));
        EXPECT_EQ(s.IslandTripPrice("Level_2"), ResourceSet(ResourceType::Money, 50));
        EXPECT_EQ(s.GetIslandMapTypeByLevelName("Level_2"), IslandMapType::None);
        EXPECT_FALSE(s.IsLocationIsland("Level_2", true));
        EXPECT_EQ(s.GetLastUnlockedIsland([](const std::string&) { return false; }), std::nullopt);
        EXPECT_EQ(s.GetPreviousIsland("Level_2"), std::nullopt);
        EXPECT_FALSE(s.IsVezoderuEmblemPremium(VezoderuEmblemType::Emblem_1));
        EXPECT_NE(s.GetVezoderuColor(VezoderuColorType::Green), nullptr) << "the catalogue is designer data";
        EXPECT_TRUE(capture.Records().empty());
    }
}

TEST(GameSettingsLookups, PlaceForwardersReadTheirSections) {
    GameSettingsData settings;
    ApplyRemoteConfig(settings, R"({
        "_resourceFactoryAndMineSettings": {"_skipGemsMineTimeMinuteCostCap": 0, "_canSkipGemsMineTime": true},
        "_levelSettings": {"_introLevelSequence": ["Intro_1"], "_hardCaves": ["Hard"], "_caves": ["Cave"],
                           "_distantIslandCavesForPortalGate": ["Hunt"]},
        "_wildIslandSettings": {"_defaultIslandTripPrice": {"_type": "Gold", "_count": 2},
            "_islandTripPriceOverrides": [{"_levelName": "Level_2", "_tripPrice": {"_type": "Gold", "_count": 0}}],
            "_islandMapContainers": [{"_levelName": "Level", "_type": "Wood"}, {"_levelName": "Level_2", "_type": 1}]},
        "_resourceCollectorSettings": {"_waterWorkerPriceType": "PriceOnly"},
        "_farmSettings": {"_holdingAnimalSpeedReductionPercent": 40},
        "_tradePortSettings": {"_initialDeliveryTime": 12, "_increaseDeliveryTime": 2, "_maxDeliveryTime": 60,
                               "_portOrderCooldownAfterReward": 0, "_tradePortOrderResourceCount": 3}})");
    EXPECT_EQ(settings.SkipGemsMineTimeMinuteCostCap(), 2147483647);
    EXPECT_TRUE(settings.CanSkipGemsMineTime());
    EXPECT_EQ(settings.GetIntroLevel(1), "Level");
    EXPECT_EQ(settings.GetIntroLevel(0), "Intro_1");
    EXPECT_EQ(settings.GetIslandMapTypeByLevelName("Level"), IslandMapType::None);
    EXPECT_EQ(settings.GetIslandMapTypeByLevelName("Level_2"), IslandMapType::Winter);
    EXPECT_EQ(settings.IslandTripPrice("Level_2"), ResourceSet(ResourceType::Gold, 2));
    EXPECT_EQ(settings.Caves(true), std::vector<std::string>{"Cave"})
        << "a portal list never adds the hard caves";
    EXPECT_TRUE(settings.WaterWorkerPriceActive());
    EXPECT_FALSE(settings.WaterWorkerRewardedVideoActive());
    EXPECT_EQ(settings.HoldingAnimalSpeedReductionPercent(), 40);
    EXPECT_EQ(settings.PortOrderInitialDeliveryTime(), 12.0f);
    EXPECT_EQ(settings.PortOrderIncreaseDeliveryTime(), 2.0f);
    EXPECT_EQ(settings.PortOrderMaxDeliveryTime(), 60.0f);
    EXPECT_EQ(settings.PortOrderCooldownAfterReward(), 0.0f);
    EXPECT_EQ(settings.TradePortOrderResourceCount(), 3);
    EXPECT_EQ(settings.FirstPortRewardItem(), ResourceType::Gear);
    EXPECT_EQ(settings.PortOrderResourceFallback(), ResourceType::Milk);
    EXPECT_TRUE(settings.ShowMapAfterExploreIsland("Level_2"));
    EXPECT_EQ(settings.GetFishCatchTime(FishResourceType::Tuna), 1.0f);
    EXPECT_EQ(settings.GetFishLevel(FishResourceType::Tuna), 0);
}

// The sections of the hero, equipment, enemies and animals, arenas, backpacks, pets, healing and zones.
const char* const kHeroSections[] = {"_inventorySettings", "_playerCharacterSettings", "_enemySettings",
                                     "_animalSettings",    "_arenaSettings",           "_backpackSettings",
                                     "_petSettings",       "_healingSettings",         "_zoneSetting"};

TEST_F(GameSettingsTest, TheSampleWorldHasItsHeroWeaponsEnemiesAnimalBackpackAndPet) {
    LogCapture capture;
    GameSettings& s = LoadBuiltin();
    // The hero: speed, health and level tables, one weapon and one tool.
    EXPECT_FLOAT_EQ(s.GetPlayerCharacterDescriptor(false).PlayerSpeed(), 5.0f);
    EXPECT_EQ(s.GetPlayerLevelForXP(0), 1);
    EXPECT_EQ(s.GetPlayerLevelForXP(s.GetXPForPlayerLevel(12)), 12);
    EXPECT_GT(s.PlayerLevelBoostSet().GetHealthIncrement(0), 0.0f);
    EXPECT_GT(s.PlayerLevelBoostSet().GetDamageIncrement(0), 0.0f);
    ASSERT_NE(s.GetWeaponDescriptor(s.InitialWeaponId()), nullptr);
    EXPECT_EQ(s.GetEquipmentType(s.InitialWeaponId()), EquipmentItemType::Weapon);
    EXPECT_EQ(s.GetWeaponDescriptor(s.InitialWeaponId())->GetWeaponType(), WeaponType::Sword);
    EXPECT_EQ(s.GetEquipmentType("lumberjack_axe"), EquipmentItemType::Artifact);
    EXPECT_FLOAT_EQ(s.GetWeaponAttackAngle(CharacterAction::UseAxe), 40.0f);
    EXPECT_EQ(s.GetWeaponLevelUpPrice(WeaponType::Sword, 1)[0],
              ResourcePrice(ResourceType::RuneWeaponSword, 2));
    EXPECT_NE(s.GetAscensionPrice(s.InitialWeaponId(), ItemRarity::Uncommon), nullptr);
    EXPECT_NE(s.GetBoostIcon(StatType::ToolBonus), nullptr) << "designer data";
    EXPECT_EQ(s.GetEquipmentIcon("lumberjack_axe"), (AtlasSprite{"EquipmentIcons", "lumberjack_axe"}));
    EXPECT_TRUE(s.GetDamageColor(DamageType::Fire).has_value());
    // Two enemy kinds, growing with their level; one animal.
    ASSERT_NE(s.GetEnemyDescriptor(AIEnemyType::Orc), nullptr);
    ASSERT_NE(s.GetEnemyDescriptor(AIEnemyType::SkeletonArcher), nullptr);
    EXPECT_GT(s.GetEnemyDescriptor(AIEnemyType::Orc)->GetHealth(5),
              s.GetEnemyDescriptor(AIEnemyType::Orc)->GetHealth(0));
    EXPECT_EQ(s.GetEnemyDescriptor(AIEnemyType::SkeletonArcher)->Attacks()[0].Projectile()._type,
              BulletType::Arrow);
    EXPECT_EQ(s.GetEnemyKillXP(AIEnemyClass::Soldier), 10);
    EXPECT_EQ(s.GetLocalEnemyType(AIEnemyClass::Archer), AIEnemyType::SkeletonArcher);
    EXPECT_NE(s.GetEnemyIcon(AIEnemyType::Orc), nullptr);
    ASSERT_NE(s.GetAnimalDescriptor(AIAnimalType::Boar), nullptr);
    EXPECT_GT(s.GetAnimalDescriptor(AIAnimalType::Boar)->_health, 0.0f);
    // A backpack and a pet.
    ASSERT_NE(s.Backpacks().GetDescriptor(s.Backpacks().DefaultBackpack()), nullptr);
    EXPECT_EQ(s.Backpacks().GetExtendedCapacityStep(7), 5);
    EXPECT_EQ(s.Backpacks().GetDescriptor("backpack_leather")->NameKey(), "bag_backpack_leather_name_key");
    EXPECT_FLOAT_EQ(s.GetPetSpeed(CharacterPetType::Pig, false, false), 6.0f);
    EXPECT_FLOAT_EQ(s.GetPetSpeed(CharacterPetType::Pig, true, false), 10.0f);
    EXPECT_NE(s.GetPetContentDescriptor(CharacterPetType::Pig), nullptr);
    EXPECT_EQ(s.FirstInventoryItemToSpawn(), "lumberjack_axe");
    EXPECT_FLOAT_EQ(s.HealingFountainTimer(), 2.0f);
    EXPECT_TRUE(capture.Records().empty());

    // The overlay reaches every section: records merged, lists replaced.
    ApplyRemoteConfig(s, R"({"_playerCharacterSettings": {"_playerCharacterDescriptor": {"_playerSpeed": 7}},
        "_enemySettings": {"_enemyClassKillXP": [{"_enemyClass": "Archer", "_value": 3}]},
        "_arenaSettings": {"_abilityDemoList": ["Doom"], "_specialRaidWaweCount": 5},
        "_petSettings": {"_petInCaveSpeed": 2}, "_healingSettings": {"_healingFountainTimer": 4},
        "_zoneSetting": {"_firstInventoryItemToSpawn": "wooden_sword_new"},
        "_backpackSettings": {"_adsOrder": ["backpack_leather"]}, "_animalSettings": {"_huntSensivity": 0.5},
        "_inventorySettings": {"_itemsTierDropRates": [0.9]}})");
    EXPECT_FLOAT_EQ(s.GetPlayerCharacterDescriptor(false).PlayerSpeed(), 7.0f);
    EXPECT_FLOAT_EQ(s.GetPlayerCharacterDescriptor(false).RollSpeed(), 10.0f) << "merged, not replaced";
    EXPECT_EQ(s.GetEnemyKillXP(AIEnemyClass::Soldier), 0);
    EXPECT_EQ(s.GetEnemyKillXP(AIEnemyClass::Archer), 3);
    EXPECT_EQ(s.GetAbilityDemo(4), AbilityAttackType::Doom);
    EXPECT_EQ(s.GetChunkWaveCount(EnemyLevelMode::SpecialRaid), 5);
    EXPECT_FLOAT_EQ(s.GetPetSpeed(CharacterPetType::Pig, true, false), 2.0f);
    EXPECT_FLOAT_EQ(s.HealingFountainTimer(), 4.0f);
    EXPECT_EQ(s.FirstInventoryItemToSpawn(), "wooden_sword_new");
    EXPECT_TRUE(s.Backpacks().GetDescriptor("backpack_leather")->FromADsRotation(s.Backpacks()));
    EXPECT_FLOAT_EQ(s.HuntSensivity(), 0.5f);
    EXPECT_FLOAT_EQ(s.GetItemTierDropRate(3), 0.9f);
    EXPECT_FLOAT_EQ(s.GetEquipmentDescriptor("lumberjack_axe")->DropChance(), 0.9f)
        << "read from the live settings";
    EXPECT_NE(s.GetEnemyIcon(AIEnemyType::Orc), nullptr) << "designer data stays";
    EXPECT_TRUE(capture.Records().empty());
}

// Every list of these sections emptied, or nulled, by the remote configuration: no lookup reads out of
// range or loops; the broken tables are logged and answer their defaults.
TEST_F(GameSettingsTest, EmptyAndNullTablesOfTheHeroAndCombatSectionsAnswerTheirDefaults) {
    const nlohmann::ordered_json document = BuiltinDocument();
    for (const nlohmann::ordered_json& emptied :
         {nlohmann::ordered_json::array(), nlohmann::ordered_json()}) {
        SCOPED_TRACE(emptied.dump());
        const nlohmann::ordered_json text = EmptiedSections(document, kHeroSections, emptied);

        app::NimboGameSettings<>::ResetForTests();
        GameSettings& s = LoadBuiltin();
        LogCapture capture;
        ApplyRemoteConfig(s, text.dump());
        ASSERT_TRUE(capture.Records().empty()) << capture.Messages()[0];

        // Level tables without rows, float arrays without entries: logged, documented defaults.
        EXPECT_EQ(s.GetPlayerLevelForXP(5000), 1);
        EXPECT_EQ(s.GetXPForPlayerLevel(20), 0);
        EXPECT_FLOAT_EQ(s.PlayerLevelBoostSet().GetHealthIncrement(3), 4.0f * 4) << "the final row per level";
        EXPECT_FLOAT_EQ(s.GetItemTierDropRate(2), 0.0f);
        EXPECT_TRUE(s.GetWeaponLevelUpPrice(WeaponType::Sword, 3).empty());
        EXPECT_TRUE(s.GetEquipmentLevelUpPrice(EquipmentItemType::Helmet, 3).empty());
        EXPECT_EQ(s.GetLegacyItemShatterResult(ItemRarity::Rare), nullptr);
        EXPECT_EQ(s.GetSpecialRaidEnemyLevelIndex(2), 0);
        EXPECT_EQ(s.GetChunkDifficulty(CaveChunkType::Room4x4, 1), 0);
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 9u);
        // The other lookups answer their "none" values without a word.
        capture.Clear();
        EXPECT_EQ(s.GetWeaponDescriptor("wooden_sword_new"), nullptr);
        EXPECT_FLOAT_EQ(s.GetWeaponAttackAngle(CharacterAction::UseSword), 45.0f);
        EXPECT_TRUE(s.GetLevelUpRewards(3).empty());
        EXPECT_TRUE(s.GetBackpackFilterResources(BackpackFilter::Type::Common).empty());
        EXPECT_FALSE(s.GetDamageColor(DamageType::Fire).has_value());
        EXPECT_FLOAT_EQ(s.GetItemPriceMultiplier(ItemRarity::Rare), 1.0f);
        EXPECT_EQ(s.GetItemLevelCap(ItemRarity::Rare), 1);
        EXPECT_EQ(s.GetWeaponDestructionResult(WeaponType::Sword, false),
                  (std::vector<ResourcePrice>{{ResourceType::RuneWeaponSword, 10}}));
        EXPECT_EQ(s.ArenaHubStoreProductSlots(), 0);
        EXPECT_EQ(s.GetEnemyDescriptor(AIEnemyType::Orc), nullptr);
        EXPECT_EQ(s.GetEnemyKillXP(AIEnemyClass::Soldier), 0);
        EXPECT_EQ(s.GetGrenadeDescriptor(BulletType::GrenadeGoblin),
                  GrenadeDescriptor::Create(BulletType::GrenadeGoblin));
        EXPECT_EQ(s.GetLocalEnemyType(AIEnemyClass::Archer), AIEnemyType::None);
        EXPECT_FALSE(s.IsLocalEnemy(AIEnemyType::Orc));
        EXPECT_EQ(s.GetAnimalDescriptor(AIAnimalType::Boar), nullptr);
        EXPECT_EQ(s.GetAbilityDemo(2), AbilityAttackType::None);
        EXPECT_EQ(s.GetArenaReward(2, 1, nullptr).Spheres().size(), 0u) << "no sphere chances to draw from";
        EXPECT_EQ(s.GetDefaultArenaEnemySet(), nullptr);
        EXPECT_EQ(s.Backpacks().GetDescriptor("backpack_leather"), nullptr);
        EXPECT_EQ(s.Backpacks().GetExtendedCapacityStep(50), 0);
        EXPECT_EQ(s.Backpacks().GetNextOfferAfter("backpack_leather"), "");
        EXPECT_FLOAT_EQ(s.GetPetSpeed(CharacterPetType::Pig, false, false), 10.0f);
        EXPECT_EQ(s.GetPetOverride(CharacterPetType::Wolf, 1), CharacterPetType::Wolf);
        EXPECT_TRUE(s.HoleSpawnChances().empty());
        EXPECT_NE(s.GetEnemyIcon(AIEnemyType::Orc), nullptr) << "designer data stays";
        EXPECT_TRUE(capture.Records().empty());
    }
}

TEST(GameSettingsLookups, HeroAndCombatForwardersReadTheirSections) {
    GameSettingsData settings;
    ApplyRemoteConfig(settings, R"({
        "_farmSettings": {"_allowHoldingAnimalsModifySpeed": true, "_holdingAnimalSpeedReductionPercent": 20},
        "_playerCharacterSettings": {"_playerCharacterDescriptor": {"_playerSpeed": 5},
            "_levelBoostSet": {"_levelSequence": [{"_xp": 100}, {"_xp": 200}]}},
        "_enemySettings": {"_specialRaidEnemyLevelSet": [3, 5, 8], "_specialRaidEnemyLevelOverflow": 2},
        "_petSettings": {"_petOfferTime": 30}})");
    EXPECT_FLOAT_EQ(settings.GetPlayerCharacterDescriptor(true).PlayerSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(settings.GetPetSpeed(CharacterPetType::None, false, true), 4.0f)
        << "the held animal slows it too";
    EXPECT_EQ(settings.GetPlayerLevelForXP(3100), 21);
    EXPECT_EQ(settings.GetXPForPlayerLevel(11), 1100);
    EXPECT_EQ(settings.GetSpecialRaidEnemyLevelIndex(5), 14);
    EXPECT_FLOAT_EQ(settings.PetOfferTime(false), 30.0f);
    EXPECT_FLOAT_EQ(settings.PetOfferTime(true), PetSettings::SubscriberPetOfferTime);
    // Constructor defaults of the plain values.
    EXPECT_EQ(settings.InitialWeaponId(), "wooden_sword_new");
    EXPECT_EQ(settings.DefaultArenaWeapon(), "steel_sword_new");
    EXPECT_FLOAT_EQ(settings.KrakenBossHealth(), 10000.0f);
    EXPECT_FLOAT_EQ(settings.RespawnEnemyTime(), -1.0f);
    EXPECT_FLOAT_EQ(settings.EquipmentDropChance(), 0.025f);
    EXPECT_FLOAT_EQ(settings.VampirismValue(), 0.25f);
    EXPECT_EQ(settings.MultiSphereRebornCount(), 10);
}

}  // namespace
}  // namespace wf::settings
