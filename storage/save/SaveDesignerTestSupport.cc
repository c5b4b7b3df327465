/*
 * Builds and dismantles the surroundings of a save test. Setup drops cached settings, points file
 * access at temporary directories, loads the test's own settings asset, and only then makes the
 * save. Teardown releases the save and clears the static hooks a test may have installed, so that
 * none reaches the next one.
 */
#include "storage/save/SaveDesignerTestSupport.h"

#include "app/core/NimboGameSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Resources.h"
#include "settings/GameSettings.h"
#include "storage/save/LocationKind.h"
#include "storage/save/ManadedRandomContainer.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::storage::testing {

void DesignerSaveTest::SetUp() {
    EngineTest::SetUp();
    app::NimboGameSettings<>::ResetForTests();
    platform::CorvKit::ResetForTests();
    Application::SetPersistentDataPath(_data.Path());
    Resources::SetRoot(_resources.Path());
    // Must be written after the resource root is set and before the first Instance() call, which
    // loads the settings.
    wf::testing::WriteFile(_resources / "GameSettings.json", SettingsJson());
    ASSERT_NE(settings::GameSettings::Instance(), nullptr);
    DeviceClock::SetOverride([this] { return _now.Ticks(); });
    _save = NewGameSave();
}

void DesignerSaveTest::TearDown() {
    // The save goes first, while the services and queries it may use are still in place.
    _save.reset();
    SaveStoreMembers::SetStoreServices(nullptr);
    SaveOfferMembers::SetFreePaidPurchaseServices(nullptr);
    SaveQuestMembers::SetMissionLevelQuery(nullptr);
    SetCurrentLocationKindQuery(nullptr);
    SaveInventoryMembers::SetAbilityChargeBonusQuery(nullptr);
    SavePassMembers::SetPassMissionsSync(nullptr);
    ManadedRandomContainer::SetRandomSource(nullptr);
    FreePaidSessionData::OnCompleted.Clear();
    platform::CorvKit::ResetForTests();
    app::NimboGameSettings<>::ResetForTests();
    Resources::Reset();
    EngineTest::TearDown();
}

settings::GameSettings& DesignerSaveTest::Settings() {
    return *settings::GameSettings::Instance();
}

void DesignerSaveTest::Configure(const std::string& json) {
    app::RemoteConfigUtils::ApplyRemoteConfig(Settings(), json);
}

void DesignerSaveTest::PlayIn(std::optional<LocationKind> location) {
    // The location is captured by value because the query is called long after this function has
    // returned.
    SetCurrentLocationKindQuery([location] { return location; });
}

}  // namespace wf::storage::testing
