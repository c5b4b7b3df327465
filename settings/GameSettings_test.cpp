/*
 * Checks both outcomes of asking for the settings object. With the sample world as resource root,
 * the full object loads without logging and is shared by the derived and the base accessor. With
 * an empty folder as root, the derived accessor gives null and the base accessor still gives an
 * object. Both tests rely on the fixture's resets, since the object outlives a single call.
 */
#include "settings/GameSettingsData.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettingsDataTestSupport.h"
#include "settings/GameSettingsTestSupport.h"

namespace wf::settings {
namespace {

using testing::GameSettingsTest;

TEST_F(GameSettingsTest, TheSampleWorldsSettingsHoldEverySectionAndLoadOnce) {
    nlohmann::ordered_json document = BuiltinDocument();
    std::size_t sections = 0;
    ser::Description<GameSettingsData>::Get().ForEach([&](const auto& member) {
        // A failed ASSERT leaves only the lambda, so the walk goes on and reports each missing
        // key. It also skips the lookup below, which would insert a null under that key.
        ASSERT_TRUE(document.contains(member.key)) << member.key;
        if (document[std::string(member.key)].is_object()) ++sections;
    });
    // Of the 66 described members, 52 are objects in the sample and the other 14 are lists or
    // plain values. Adding a member, or changing its kind in the sample, means updating these
    // counts.
    EXPECT_EQ(ser::Description<GameSettingsData>::kCount, 66u);
    EXPECT_EQ(sections, 52u);

    // The capture has to exist before the load to see what the load logs.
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
    // The first entry of the upgrade table after the sale factor, so a change to either one moves
    // the 80.
    EXPECT_EQ(settings.GetHomeUpgradePrice(0), 80);
    EXPECT_EQ(settings.GetMineMiniGameSettings().GetCellHealth(MineMiniGame::CellType::Rock), 4);
    // Designer-only members come from the designer load.
    EXPECT_NE(settings.GetHomePartContentDescriptor(settings.FirstTutorialHomeProductPurchaseId()), nullptr);
    // Ids without a catalogue entry are left out of the result, so equal sizes mean that each
    // listed id was found.
    EXPECT_EQ(settings.GetFirstHomePartsForShop().size(), settings.FirstHomePartsForShop().size());
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(settings.GetQuestSequenceIcon("princess_help"), nullptr);
    EXPECT_EQ(*settings.GetQuestSequenceIcon("princess_help"), "Sprites/Quests/princess_help");

    // Loaded once: every use reaches the same object, with what was changed in it.
    settings.SetUseLocalTime(true);
    EXPECT_TRUE(GameSettings::Instance()->UseLocalTime());
}

TEST_F(GameSettingsTest, WithoutTheResourceOnlyTheBaseObjectStandsIn) {
    // The folder exists but holds no settings document.
    wf::testing::TempDir empty;
    Resources::SetRoot(empty.Path());
    EXPECT_EQ(GameSettings::Instance(), nullptr);
    EXPECT_FALSE(GameSettings::IsReady());
    app::NimboGameSettings<>* base = app::NimboGameSettings<>::Instance();
    ASSERT_NE(base, nullptr);
    // A null cast shows that the object is not a GameSettings behind a base pointer.
    EXPECT_EQ(dynamic_cast<GameSettings*>(base), nullptr);
}

}  // namespace
}  // namespace wf::settings
