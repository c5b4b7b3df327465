/*
 * Gives the dungeon selection tests their settings, save provider, resource root and clocks, and
 * takes them down again. SetUp applies a base configuration through Configure, and a test can call
 * Configure again to change single values on top of it. SetNow drives both clocks from _now.
 */
#include "caves/dungeons/DungeonTestSupport.h"

#include "app/core/RemoteConfigUtils.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/testing/GameSaveTestSupport.h"

namespace wf::caves::testing {

void DungeonTest::SetUp() {
    EngineTest::SetUp();
    _previousRoot = Resources::Root();
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    settings::GameSettings::DestroyInstance();
    storage::testing::RegisterGameSaveProvider();
    SetNow(_now);
    // One visit gives a 600 s cooldown and four in a row give 600 + 3 x 300 = 1500 s, which is
    // three started price steps, so 30. The tests count on these numbers.
    Configure(R"({"_arenaSettings": {
        "_isDungeonSelectionAvailable": true, "_dungeonSelectionUnlockMission": "",
        "_arenaLevelList": [
            {"_sceneName": "Arena_A", "_localizationKey": "arena_a_key", "_settingPreview": "SettingA"},
            {"_sceneName": "Arena_B", "_localizationKey": "arena_b_key", "_settingPreview": "SettingB"},
            {"_sceneName": "Arena_C", "_localizationKey": "arena_c_key", "_settingPreview": ""}],
        "_arenaSkipTimeSettings": {"_startCooldown": 600, "_cooldownIncrement": 300, "_maxSteps": 3,
            "_skipTimePriceConfig": {"_pricePerTimeStep": 10, "_priceTimeStep": 600, "_resourceType": "Money",
                                     "_manualTimeProgression": [], "_maxSkipCooldownPrice": 40}}}})");
}

void DungeonTest::TearDown() {
    // Both clock functions hold this fixture's pointer, so they are removed before the fixture
    // goes away.
    storage::ResourceMineContainer::SetGameClock(nullptr);
    DeviceClock::ClearOverride();
    settings::GameSettings::DestroyInstance();
    Resources::SetRoot(_previousRoot);
    EngineTest::TearDown();
}

void DungeonTest::Configure(const std::string& json) {
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), json);
}

void DungeonTest::SetNow(DateTime now) {
    _now = now;
    storage::ResourceMineContainer::SetGameClock([this] { return _now; });
    DeviceClock::SetOverride([this] { return _now.AddDays(365).Ticks(); });
}

}  // namespace wf::caves::testing
