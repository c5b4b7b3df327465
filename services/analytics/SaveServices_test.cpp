/*
 * Checks the services from both ends: what the publisher kit receives for the reports, and what
 * the localization service answers for the text queries. The first two tests use the
 * AnalyticsHelperTest fixture, whose Calls and Events give the recorded kit calls, whole or by
 * event name. One calls the services directly; the next drives the save and lets its own
 * operations reach them. The last needs no kit and sets up the process-wide localization service
 * by hand, resetting it before and after.
 */
#include "services/analytics/SaveServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Culture.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "storage/save/GameSaveDataSetup.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::services {
namespace {

using nlohmann::json;
using testing::AnalyticsHelperTest;

// Each kit call as "call name-or-step": the save's reports as the publisher kit receives them.
std::vector<std::string> Lines(const std::vector<json>& calls) {
    std::vector<std::string> lines;
    for (const json& call : calls) {
        const json& params = call["params"];
        // Later matches win: a name is replaced by a tag, a tag by tutorial and step, and those by
        // an item. A call with none of them gives its kind followed by a single space.
        std::string detail = call.value("name", std::string());
        if (params.contains("tag")) detail = params["tag"].get<std::string>();
        // Both parts are joined so that steps of one tutorial can be told apart: "tutorial_quests"
        // and "boat_repair" give "tutorial_quests/boat_repair".
        if (params.contains("stepName"))
            detail = params["tutorialName"].get<std::string>() + "/" + params["stepName"].get<std::string>();
        if (params.contains("item")) detail = params["item"].get<std::string>();
        lines.push_back(call["call"].get<std::string>() + " " + detail);
    }
    return lines;
}

TEST_F(AnalyticsHelperTest, EachSaveReportIsTheAnalyticsEventOfItsName) {
    SaveServices& services = _saveServices;
    services.LevelUp();  // the level index is part of every context; no event of its own
    services.PrincessWasSaved();
    services.PortalStoneWasFound(settings::ResourceType::PortalStoneBlue);
    services.TrackEnemyKill(settings::AIEnemyType::Orc);
    services.SkillUpgrade(settings::UpgradeType::PlayerPower, 3);
    services.ConstructionUpgrade(settings::UpgradeType::IronFactoryCapacity, 1);
    services.TrackItem("SawmillBlueprint");
    services.TrackItem("sword", 1, platform::CorvKitItemSource::Free, {{"placement", std::string("chest")}});
    services.TrackItemLoss("sword", 0, platform::CorvKitItemSource::Free, {});
    services.TrackExtraLevelStarted("Cave G_Simple");
    services.TrackExtraLevelCompleted("Cave G_Simple");
    services.TrackTutorialQuest("boat_repair");
    services.TrackSpecialQuestStarted("princess_a");
    services.TrackSpecialQuestStageStarted("princess_a", "q_wood", 1);
    services.TrackSpecialQuestStageCompleted("princess_a", "q_wood", 1);
    services.TrackSpecialQuestCompleted("princess_a");
    services.BPSeasonStarted("bp_1");
    services.FPSeasonStarted("fp_1");
    services.TrackMonumentBlueprintPurchase("monument_spring", {{settings::ResourceType::Money, 50}});
    services.TrackMonumentBuildOrUpgrade("monument_spring", 2, "museum", true, -1, 90, 30);

    // The whole list is compared, so order and number count too: twenty reports give nineteen
    // lines, since LevelUp adds none. A stray or doubled event would fail here just as a missing
    // one would.
    EXPECT_EQ(Lines(Calls()), (std::vector<std::string>{
                                  "trackEvent princess_release",
                                  "trackEvent portal_stone_was_found",
                                  "trackEvent kill",
                                  "trackEvent skill_upgrade",
                                  "trackEvent construction_upgrade",
                                  "trackItem SawmillBlueprint",
                                  "trackItem sword",
                                  "trackItemLoss sword",
                                  "trackLevelExtraStarted Cave G_Simple",
                                  "trackLevelExtraCompleted Cave G_Simple",
                                  "trackTutorialStep tutorial_quests/boat_repair",
                                  "trackEvent special_quest_started",
                                  "trackEvent special_quest_stage_started",
                                  "trackEvent special_quest_stage_completed",
                                  "trackEvent special_quest_completed",
                                  "trackEvent season_started",
                                  "trackEvent fp_season_started",
                                  "trackEvent monument_buy",
                                  "trackEvent monument_build",
                              }));
    // The lines above do not show the event parameters, so a few payloads are looked at
    // separately; enums are sent by name, as in "PortalStoneBlue".
    EXPECT_EQ(Events("portal_stone_was_found")[0]["eventParam3"], "PortalStoneBlue");
    EXPECT_EQ(Events("kill")[0]["eventParam2"], "Orc");
    // The whole object is compared, so an extra parameter fails as well as a wrong one.
    EXPECT_EQ(Events("special_quest_stage_started")[0],
              (json{{"eventParam1", 1}, {"eventParam2", "princess_a"}, {"eventParam3", "q_wood"}}));
    EXPECT_EQ(Events("season_started")[0]["eventParam"], "bp_1");
    const json built = Events("monument_build")[0];
    // The distinct values -1, 90 and 30 show that the three durations are not swapped and that a
    // negative one is neither dropped nor raised to 0.
    EXPECT_EQ(built["eventParam1"], -1);
    EXPECT_EQ(built["eventParam2"], 90);
    EXPECT_EQ(built["eventParam3"], 30);
}

TEST_F(AnalyticsHelperTest, TheRegisteredSaveReportsThroughTheInstalledServices) {
    // The save's own operations reach the kit with the services the start-up installs; without them the
    // save reports nothing.
    storage::testing::Locations(*_save).SetCurrentLocation("Cave G_Simple");
    storage::testing::Missions(*_save).SetMissionCompleted("m_1");
    storage::testing::Products(*_save).AddLevel(settings::UpgradeType::PlayerPower);
    const auto reported = Lines(Calls());
    // Searched for instead of compared as a full list, because one save operation can send several
    // events: completing m_1 gives both a tutorial step and an island_step.
    EXPECT_NE(std::find(reported.begin(), reported.end(), "trackLevelExtraStarted Cave G_Simple"),
              reported.end());
    EXPECT_NE(std::find(reported.begin(), reported.end(), "trackTutorialStep tutorial_quests/m_1"),
              reported.end());
    EXPECT_EQ(Events("island_step").size(), 1u) << "the mission's completion fills and sends the step record";
    EXPECT_EQ(Events("skill_upgrade").size(), 1u);

    // From here on the save has nobody to report to, yet its operations must still work. The count
    // is taken after the removal, so it covers just the two operations that follow.
    storage::GameSaveDataSetup::SetSaveServices(nullptr);
    const auto before = Calls().size();
    storage::testing::Locations(*_save).SetCurrentLocation("Level");
    storage::testing::Products(*_save).AddLevel(settings::UpgradeType::PlayerPower);
    EXPECT_EQ(Calls().size(), before);
}

TEST(SaveServices, TheTextsAreTheLocalizationServicesOwn) {
    // The service is shared by the process, so a configuration left by another test would make the
    // not-ready checks below fail.
    LocalizationService::ResetForTests();
    SaveServices texts;
    EXPECT_FALSE(texts.IsLocalizationReady());
    EXPECT_THROW(texts.GetLocalizedString("hub_name"), std::exception) << "asked before the service is ready";

    auto provider = std::make_shared<InMemoryLocalizationProvider>();
    provider->SetLocalizedStrings("en-US", {{"hub_name", "Harbour"}});
    auto config = std::make_shared<LocalizationServiceConfig>();
    config->LanguageSettings().Add(std::make_shared<LanguageSettings>("en-US"));
    config->SetLocalizationProvider(provider);
    config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
    LocalizationService::Instance().SetConfig(config, nullptr);
    // Run comes after SetConfig; the texts are expected to be ready once both are done.
    LocalizationService::Instance().Run();

    EXPECT_TRUE(texts.IsLocalizationReady());
    // Compared with the service's own answer and not with a fixed value, so the check is about
    // forwarding alone.
    EXPECT_EQ(texts.IsLocalizationEnabled(), LocalizationService::Instance().IsEnabled());
    EXPECT_TRUE(texts.HasLocalizedString("hub_name"));
    EXPECT_FALSE(texts.HasLocalizedString("nowhere"));
    EXPECT_EQ(texts.GetLocalizedString("hub_name"), "Harbour");

    // Puts back the shared service and culture, so that en-US does not leak into later tests.
    LocalizationService::ResetForTests();
    CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
}

}  // namespace
}  // namespace wf::services
