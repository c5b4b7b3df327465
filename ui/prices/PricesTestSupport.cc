/*
 * Gives each price test a fresh save and settings, and lets it set the player's holdings directly.
 * SetUp clears shared singletons before registering the save provider, and TearDown clears them
 * again so that nothing reaches the next test. Hold and Held use the registered save unchecked, so
 * they need SetUp to have run.
 */
#include "ui/prices/PricesTestSupport.h"

#include "app/save/NimboGameSaveData.h"
#include "engine/system/Application.h"
#include "engine/system/Resources.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::ui::testing {

void PricesTest::SetUp() {
    ButtonTest::SetUp();
    storage::StorageService::ResetForTests();
    app::NimboGameSaveData::ResetForTests();
    Application::SetPersistentDataPath(dir.Path());
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    settings::GameSettings::DestroyInstance();
    // Registered last, once the data path points to the temporary folder and the old state is
    // gone.
    storage::testing::RegisterGameSaveProvider();
}

void PricesTest::TearDown() {
    settings::GameSettings::DestroyInstance();
    app::NimboGameSaveData::ResetForTests();
    storage::StorageService::ResetForTests();
    Resources::Reset();
    ButtonTest::TearDown();
}

// Moves the holding by the difference: from 5 to 1 removes 4, from 1 to 5 adds 4, and an equal
// amount changes nothing.
void PricesTest::Hold(settings::ResourceType type, int amount) {
    auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
    const int held = storage->GetResource("PlayerStorage", type);
    if (held > amount) storage->RemoveResource("PlayerStorage", type, held - amount, "test");
    if (held < amount) storage->AddResource("PlayerStorage", type, amount - held, "test", true);
}

int PricesTest::Held(settings::ResourceType type) {
    return storage::SaveGroup<storage::SaveStorageMembers>()->GetResource("PlayerStorage", type);
}

}  // namespace wf::ui::testing
