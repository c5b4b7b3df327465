/*
 * Gives each analytics helper test a fresh start: a registered save on mission track "track_7",
 * designer data in a temporary folder and no recorded kit calls. The kit, the helper, the
 * preferences and the settings are reached through static calls, so set-up and tear-down both
 * reset them to keep one test's state out of the next. The save services are installed before the
 * save is set up and withdrawn after it is torn down.
 */
#include "services/analytics/AnalyticsHelperTestSupport.h"

#include <filesystem>
#include <fstream>

#include "app/core/NimboGameSettings.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "services/analytics/AnalyticsHelper.h"
#include "storage/save/GameSaveDataSetup.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::services::testing {

using platform::CorvKit;

namespace {

// Designer data: the main island's mission chain and one quest sequence.
constexpr const char* kSettings = R"({
    "_missionSettings": {"_missions": [{"_levelName": "Level", "_missions": ["m_1", "m_2", "m_3"]}]},
    "_questSettings": {"_questSequences": [{"_id": "princess_a", "_quests": ["q_wood", "q_stone"]}]},
    "_backpackSettings": {"_backpacks": [{"_id": "bag_big", "_capacityBonus": 15, "_iap": "bag_pack",
        "_availableForVideo": true, "_price": {"Type": "Gold", "Value": 40}}]}
})";

}  // namespace

void AnalyticsHelperTest::SetUp() {
    storage::GameSaveDataSetup::SetSaveServices(&_saveServices);
    RegisteredSaveTest::SetUp();
    CorvKit::ResetForTests();
    AnalyticsHelper::ResetForTests();
    Preferences::Reset();
    app::NimboGameSettings<>::ResetForTests();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // resource root points at it.
    std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
    Resources::SetRoot(_resources.Path());
    storage::SaveGroup<storage::SaveMissionMembers>(*_save).SetCurrentMissionTrackId("track_7");
    // Comes last so that a test counts its own calls alone; a missing file is no error here.
    std::filesystem::remove(CorvKit::AnalyticsFilePath());  // whatever the save's set-up reported
}

void AnalyticsHelperTest::TearDown() {
    AnalyticsHelper::ResetForTests();
    DeviceClock::ClearOverride();
    app::NimboGameSettings<>::ResetForTests();
    Resources::Reset();
    Preferences::Reset();
    CorvKit::ResetForTests();
    RegisteredSaveTest::TearDown();
    // The pointer refers to a member of this fixture, so it must not outlive the test.
    storage::GameSaveDataSetup::SetSaveServices(nullptr);
}

}  // namespace wf::services::testing
