#pragma once
// The console window "Gameplay": cheats on the hero, the island's and the player's levels, missions,
// the inventory, upgrades, the developer override of game events and the mine mini-game's tools. Every
// change goes straight to the save or the settings in memory; the window keeps nothing between openings
// beyond its widgets' values. The lists it offers (equipment ids) come from the designer settings; an
// empty list is logged while the window is built and leaves its dropdown without a selection.

#include <functional>
#include <string>
#include <vector>

#include "devconsole/shell/IDevConsole.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleDropdown.h"
#include "devconsole/widgets/ConsoleInputField.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::devconsole {

class GameplayConsoleWindow : public CustomConsoleWindow, public IConsoleOpeningHandler {
public:
    static constexpr const char* WindowCaption = "Gameplay";
    // Placement of the equipment items this window grants or removes.
    static constexpr const char* Placement = "devconsole";
    // Placement of the mine tools it adds or removes.
    static constexpr const char* MineToolsPlacement = "cheat_panel";
    // The scene the "Mine Level Editor" button loads.
    static constexpr const char* MineLevelEditorScene = "MineMiniGameEditor";
    // The scene the "Debug Panels" button loads beside the level (development builds only).
    static constexpr const char* DebugPanelsScene = "DebugPanels";
    static constexpr const char* InventoryEmptyError =
        "[Dev Console]: Inventory is empty! Equipment cheats may not work, try to re-launch the game.";
    static constexpr const char* BackpacksEmptyError =
        "[Dev Console]: Backpacks is empty! Backpack cheats may not work, try to re-launch the game.";
    static constexpr const char* OutfitsEmptyError =
        "[Dev Console]: Outfits is empty! Outfit cheats may not work, try to re-launch the game.";
    static constexpr int UpgradeTypeCount = 100;

    explicit GameplayConsoleWindow(std::function<void()> closeAction);

    // Refreshes the level fields from the save.
    void OnConsoleOpening() override;

    // The ids of the designer's equipment, in list order, without the legacy ones.
    static std::vector<std::string> GetInventoryItemIds();
    // A new item of that id, rarity and level collected into the save (tutorials not suppressed).
    static void AddInventoryItem(const std::string& id, settings::ItemRarity rarity, int level);
    static void UnlockAllInventoryItems(settings::ItemRarity rarity, int level);
    static void UnlockAllUpgrades();
    static void CompleteAllMissions();
    static void AddMineMiniGameToolCount(settings::ResourceType type, int count);
    static void RemoveMineMiniGameToolCount(settings::ResourceType type, int count);
    // Every receiver of the island's missions set, then every enemy set of the loaded scenes completed.
    static void UnlockWholeIsland();
    // Items Common level 1, every upgrade, the whole island, every mission, then the default weapon
    // equipped.
    static void UnlockAllContent();

    StringDropdown& InventoryDropdown() const { return *_inventory; }
    IntInputField& CommonLevelField() const { return *_commonLevel; }
    IntInputField& PlayerLevelField() const { return *_playerLevel; }
    EnumDropdown<settings::ResourceType>& MineToolDropdown() const { return *_mineTool; }
    IntInputField& MineToolCountField() const { return *_mineToolCount; }

private:
    void ApplyCommonLevel();
    void ApplyPlayerLevel();

    std::function<void()> _closeAction;
    IntInputField* _commonLevel = nullptr;
    IntInputField* _playerLevel = nullptr;
    StringDropdown* _inventory = nullptr;
    EnumDropdown<settings::ItemRarity>* _rarity = nullptr;
    IntInputField* _itemLevel = nullptr;
    EnumDropdown<settings::ResourceType>* _mineTool = nullptr;
    IntInputField* _mineToolCount = nullptr;
};

}  // namespace wf::devconsole
