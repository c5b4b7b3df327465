#include "devconsole/windows/GameplayConsoleWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/host/AppHost.h"
#include "devconsole/windows/WindowsTestSupport.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::devconsole {
namespace {

using settings::ResourceType;

using GameplayConsoleWindowTest = testing::SampleWorldWindowTest;

// The mine's tools are ordinary resources of the player's storage, changed under the cheat panel's
// placement; a removal above what is held takes only what is held.
TEST_F(GameplayConsoleWindowTest, MineToolsChangeThePlayersStorageUnderTheCheatPanelsPlacement) {
    std::vector<std::string> placements;
    auto connection = storage::testing::Storage(*save).GetStorage(storageId).ResourceUpdated.Connect(
        [&](ResourceType, int, int, const std::string& placement) { placements.push_back(placement); });
    struct Case {
        bool add;
        ResourceType type;
        int count;
        int held;
    };
    for (const Case& step : {Case{true, ResourceType::MineMiniGameToolDrill, 10, 10},
                             Case{true, ResourceType::MineMiniGameToolDynamite, 3, 3},
                             Case{false, ResourceType::MineMiniGameToolDrill, 4, 6},
                             Case{false, ResourceType::MineMiniGameToolDrill, 50, 0}}) {
        if (step.add)
            GameplayConsoleWindow::AddMineMiniGameToolCount(step.type, step.count);
        else
            GameplayConsoleWindow::RemoveMineMiniGameToolCount(step.type, step.count);
        EXPECT_EQ(Held(step.type), step.held) << (step.add ? "add " : "remove ") << step.count;
    }
    ASSERT_FALSE(placements.empty());
    for (const std::string& placement : placements) EXPECT_EQ(placement, "cheat_panel");
}

// With the sample world's equipment the window selects the first id; "Unlock All Content" grants one new
// Common level-1 item of every id, also of ids already owned (each with a key of its own).
TEST_F(GameplayConsoleWindowTest, UnlockAllContentGrantsACommonFirstLevelItemOfEveryIdEvenOwnedOnes) {
    const std::vector<std::string> ids = GameplayConsoleWindow::GetInventoryItemIds();
    ASSERT_FALSE(ids.empty());
    LogCapture log;
    GameplayConsoleWindow window([] {});
    EXPECT_FALSE(log.Contains(GameplayConsoleWindow::InventoryEmptyError));
    EXPECT_EQ(window.InventoryDropdown().Value(), ids.front());
    EXPECT_EQ(window.MineToolDropdown().Value(), ResourceType::MineMiniGameToolDrill);
    EXPECT_EQ(window.MineToolCountField().Value(), 10);

    GameplayConsoleWindow::AddInventoryItem(ids.front(), settings::ItemRarity::Epic, 3);
    const std::size_t before = storage::testing::Inventory(*save).GetInventory().size();
    GameplayConsoleWindow::OnUnlockAllClicked();
    const auto& inventory = storage::testing::Inventory(*save).GetInventory();
    ASSERT_EQ(inventory.size(), before + ids.size());
    std::vector<std::string> granted;
    std::vector<std::string> keys;
    for (std::size_t i = before; i < inventory.size(); ++i) {
        granted.push_back(inventory[i]->ID());
        EXPECT_EQ(inventory[i]->Rarity(), settings::ItemRarity::Common);
        EXPECT_EQ(inventory[i]->Level(), 1);
    }
    EXPECT_EQ(granted, ids);
    for (const auto& item : inventory) keys.push_back(item->Key().ToString());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "every item has a key of its own";
}

// The sample world's lists fill the window: every dropdown starts on its first id and nothing is logged;
// the game-event override starts with its defaults.
TEST_F(GameplayConsoleWindowTest, TheSampleListsFillTheDropdownsAndTheEventOverrideStartsAtItsDefaults) {
    LogCapture log;
    GameplayConsoleWindow window([] {});
    for (const char* error :
         {GameplayConsoleWindow::InventoryEmptyError, GameplayConsoleWindow::BackpacksEmptyError,
          GameplayConsoleWindow::OutfitsEmptyError})
        EXPECT_FALSE(log.Contains(error)) << error;
    const std::vector<std::string> backpacks = GameplayConsoleWindow::GetBackpackIds();
    ASSERT_FALSE(backpacks.empty());
    EXPECT_EQ(window.BackpackDropdown().Value(), backpacks.front());
    const std::vector<std::string> outfits = GameplayConsoleWindow::GetOutfitItemsIds();
    ASSERT_FALSE(outfits.empty());
    EXPECT_EQ(window.OutfitDropdown().Value(), outfits.front());
    EXPECT_EQ(window.GameEventStartOffsetField().Value(), 30);
    EXPECT_EQ(window.GameEventDurationField().Value(), 600);
    window.OnConsoleOpening();
    EXPECT_FALSE(window.GameEventToggle().Value()) << "no record without a game-events controller";
}

// "Territory" and "With Zones" on an island without a "Cell" or "Bridge" receiver unlock nothing and still
// restart the level, which closes the console.
TEST_F(GameplayConsoleWindowTest, UnlockingTerritoryWithoutReceiversStillRestartsAndCloses) {
    int closed = 0;
    GameplayConsoleWindow window([&] { ++closed; });
    window.UnlockTerritory(false);
    window.UnlockTerritory(true);
    EXPECT_EQ(closed, 2);
}

// Backpacks are unlocked once; "Remove Unequiped" takes every item that is not worn.
TEST_F(GameplayConsoleWindowTest, BackpacksUnlockAndUnequippedItemsGo) {
    const std::vector<std::string> backpacks = GameplayConsoleWindow::GetBackpackIds();
    ASSERT_FALSE(backpacks.empty());
    GameplayConsoleWindow::UnlockBackpack(backpacks.back());
    EXPECT_FALSE(storage::testing::Backpacks(*save).TryCollectBackpack(backpacks.back(), false))
        << "already collected";

    const std::vector<std::string> ids = GameplayConsoleWindow::GetInventoryItemIds();
    ASSERT_FALSE(ids.empty());
    GameplayConsoleWindow::AddAllRaritiesOf(ids.front());
    const auto rarities = ser::EnumNames<settings::ItemRarity>().Entries();
    ASSERT_GE(storage::testing::Inventory(*save).GetInventory().size(), rarities.size());
    for (const auto& item : storage::testing::Inventory(*save).GetInventory()) {
        EXPECT_GE(item->Level(), 1);
        EXPECT_LE(item->Level(),
                  std::max(1, settings::GameSettings::Instance()->GetItemLevelCap(item->Rarity())));
    }
    GameplayConsoleWindow::RemoveAllUnequipedInventoryItems();
    for (const auto& item : storage::testing::Inventory(*save).GetInventory())
        EXPECT_TRUE(storage::testing::Inventory(*save).IsKeyEquipped(item->Key())) << item->ID();
}

// Without designer settings every list is empty: each is logged, its dropdown has no selection and its
// buttons act on nothing.
using GameplayConsoleWindowListsTest = wf::testing::EngineTest;

TEST_F(GameplayConsoleWindowListsTest, EmptyListsAreLoggedAndLeaveTheirDropdownsWithoutASelection) {
    wf::testing::TempDir dir;
    std::filesystem::copy(wf::testing::DataRoot() / "builtin" / "Cygnet.DevConsole",
                          dir / "Cygnet.DevConsole", std::filesystem::copy_options::recursive);
    Resources::SetRoot(dir.Path());  // the console's templates only
    settings::GameSettings::ResetForTests();
    ASSERT_EQ(settings::GameSettings::NullableInstance(), nullptr);
    {
        LogCapture log;
        GameplayConsoleWindow window([] {});
        const std::vector<std::string> errors = log.Messages(LogType::Error);
        for (const char* error :
             {GameplayConsoleWindow::InventoryEmptyError, GameplayConsoleWindow::BackpacksEmptyError,
              GameplayConsoleWindow::OutfitsEmptyError})
            EXPECT_EQ(std::count(errors.begin(), errors.end(), error), 1) << error;
        EXPECT_EQ(window.InventoryDropdown().SelectedItemIndex(), -1);
        EXPECT_EQ(window.BackpackDropdown().SelectedItemIndex(), -1);
        EXPECT_EQ(window.OutfitDropdown().SelectedItemIndex(), -1);
    }
    settings::GameSettings::ResetForTests();
    Resources::Reset();
}

}  // namespace
}  // namespace wf::devconsole
