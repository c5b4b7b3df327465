/*
 * Lays remote JSON texts over the loaded sample settings and checks what an overlay may and may
 * not change. The tests follow one path: load the built-in settings, start a LogCapture so that
 * only later messages count, apply a text, then read values back through the accessors. The
 * settings object is reached through one shared instance, so the loops reset it before loading
 * again. Texts that can be read must log no errors, while broken ones are logged without stopping
 * the caller and keep the keys read before the fault.
 */
#include "settings/GameSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/DevelopmentBuildSettings.h"
#include "app/core/NimboGameSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "app/core/TargetFrameRateUtils.h"
#include "engine/system/Log.h"
#include "settings/AfkPatrolSettings.h"
#include "settings/GameSessionSettings.h"
#include "settings/GameSettingsTestSupport.h"
#include "settings/MissionSettings.h"
#include "settings/NakamaSettings.h"
#include "settings/QuestSettings.h"
#include "settings/ResourceSet.h"
#include "settings/RewardChestsSettings.h"
#include "settings/ShopSettings.h"
#include "settings/StoreSettings.h"

namespace wf::settings {
namespace {

using app::RemoteConfigUtils::ApplyRemoteConfig;
using testing::GameSettingsTest;
using testing::Hollowed;

TEST_F(GameSettingsTest, TheOverlayOfTheExampleChangesOnlyWhatItNames) {
    GameSettings& settings = LoadBuiltin();
    // This raw pointer is held across the overlay. It stays usable only if the mission section is
    // updated in place; rebuilding the list would leave it dangling for the checks at the end.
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
    // One overlay text with the check to run on a freshly loaded settings object after that text
    // alone has been applied.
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
             // The two wrong spellings carry 1 and 2, so a failure here would show which of them
             // was taken as the key.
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
             // The argument picks the entry by position: 0 reads 9, 1 reads 8, and 2 lies past the
             // two entries and gets the default timer.
             EXPECT_EQ(s.GetReviveTimer(0), 9.0f);
             EXPECT_EQ(s.GetReviveTimer(1), 8.0f);
             EXPECT_EQ(s.GetReviveTimer(2), GameSettings::DefaultReviveTimer);
             EXPECT_FALSE(s.IsReviveAllowed(2));  // a list the text did not name
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        // Without this reset a case would start from settings already changed by the case before
        // it, for example with emptied debug levels.
        app::NimboGameSettings<>::ResetForTests();
        GameSettings& settings = LoadBuiltin();
        LogCapture capture;
        ApplyRemoteConfig(settings, test.text);
        EXPECT_TRUE(capture.Records().empty());
        test.check(settings);
    }
}

// The text is applied while it is read, not checked as a whole first. Reading stops at the bad
// token "fals", so 7 and 4 are already stored, the fog flag keeps its loaded value and 99 is never
// reached.
TEST_F(GameSettingsTest, AMalformedTextKeepsTheKeysBeforeTheFaultAndStartUpGoesOn) {
    GameSettings& settings = LoadBuiltin();
    const int storeAfter = settings.ShowStoreAfterLevel();
    // Guards the later check: if the loaded value were already 99, an unchanged value would prove
    // nothing.
    ASSERT_NE(storeAfter, 99);
    LogCapture capture;
    ApplyRemoteConfig(settings, R"({"_startingMoney": 7, "_vipSettings": {"_vipDailyTickets": 4},
                                    "_fogOfWar": fals, "_showStoreAfterLevel": 99})");
    EXPECT_EQ(settings.StartingMoney(), 7);
    EXPECT_EQ(settings.VipDailyTickets(), 4);
    EXPECT_TRUE(settings.FogOfWar());
    EXPECT_EQ(settings.ShowStoreAfterLevel(), storeAfter) << "the key after the fault is not applied";
    // One fault gives one error with the fixed message and one exception record; the keys lost
    // after it are not reported one by one.
    EXPECT_EQ(capture.Messages(LogType::Error),
              std::vector<std::string>{app::RemoteConfigUtils::FailedToApplyMessage});
    EXPECT_EQ(capture.Messages(LogType::Exception).size(), 1u);

    // A value of the wrong type inside a section stops there too.
    capture.Clear();
    ApplyRemoteConfig(settings,
                      R"({"_arenaSettings": {"_specialRaidWaweCount": "many"}, "_startingMoney": 8})");
    // The settings were not reloaded, so 7 is left from the first text. The string where a count
    // belongs stops the reading, which keeps the wave count at 3 and never gets to the 8.
    EXPECT_EQ(settings.GetChunkWaveCount(EnemyLevelMode::SpecialRaid), 3);
    EXPECT_EQ(settings.StartingMoney(), 7);
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
}

// Keys ahead of the fault still count here: 9 is stored, but the value that cannot be read to its
// end leaves the loaded one in place.
TEST_F(GameSettingsTest, ARemoteValueNestedTooDeepOrCutShortChangesNothingAndStartUpGoesOn) {
    GameSettings& settings = LoadBuiltin();
    const std::string firstQuest = settings.Quests().at(0).Id();
    LogCapture capture;
    // 100,000 levels inside a quest's raw location value (200 KB).
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Brackets and braces balance in this text, so its depth is the only thing wrong with it. The
    // quest is already open when the limit is hit, which tests that a list is swapped in only
    // after it has been read whole.
    ApplyRemoteConfig(settings, R"({"_startingMoney": 9, "_questSettings": {"_quests": [{"_id": "q",
                                    "_locationOnMap": )" +
                                    deep + "}]}}");
    EXPECT_EQ(settings.StartingMoney(), 9);
    EXPECT_EQ(settings.Quests().at(0).Id(), firstQuest);
    // The logged path leads from the section through the quest's index to the first nested array,
    // so the faulty remote key can be found from the log.
    EXPECT_TRUE(capture.Contains("Error reading key '_questSettings._quests[0]._locationOnMap[0]"));
    EXPECT_TRUE(capture.Contains("nested deeper than 256 levels"));

    // A text cut inside "100000" must not set 10.
    ApplyRemoteConfig(settings, R"({"_startingMoney": 10)");
    EXPECT_EQ(settings.StartingMoney(), 9);
    // Here a comma ends the number before the cut, so 100000 is known to be complete and is
    // applied; only the half-written key after it is lost.
    ApplyRemoteConfig(settings, R"({"_startingMoney": 100000, "_vipSett)");
    EXPECT_EQ(settings.StartingMoney(), 100000);
}

// Runs with 0 and then -1 in place of the numbers, since a divisor, count or index can fail in
// different ways for each. Two passes also tell a lookup's own fallback from the number put in:
// GetNewMissionTarget gives -1 in the pass with 0, and GetGemShopPrice gives 0 in the pass with
// -1.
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
        // The special raid count comes back as configured, even as -1, so callers of this lookup
        // must cope with counts below one. The default mode does not follow the number and stays
        // at 1.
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

}  // namespace
}  // namespace wf::settings
