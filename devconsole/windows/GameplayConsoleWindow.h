#pragma once
// The console window "Gameplay": cheats on the hero (god mode, ability, pet, speeds and roll, walking),
// the island's and the player's levels, island unlocking, missions and quests, the level to load, the
// inventory, backpacks, outfits, upgrades, the developer override of game events and the mine mini-game's
// tools. Every change goes straight to the save, the settings in memory or the live scene; the window keeps
// nothing between openings beyond its widgets' values. The lists it offers (equipment, backpack and outfit
// ids) come from the designer settings; an empty list is logged while the window is built and leaves its
// dropdown without a selection. Unlocking territory, loading a level and "Apply All and Restart" restart
// the level and close the console.

#include <functional>
#include <string>
#include <vector>

#include "devconsole/shell/IDevConsole.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleDropdown.h"
#include "devconsole/widgets/ConsoleInputField.h"
#include "devconsole/widgets/ConsoleSlider.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/scene/Object.h"
#include "equipment/pets/CharacterPetController.h"
#include "settings/MissionTypes.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/SectionEnums.h"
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
    // The record "Modify Event" makes when the game has none.
    static constexpr const char* DefaultDebugEventId = "halloween";
    static constexpr int DefaultDebugEventOffset = 30;
    static constexpr int DefaultDebugEventDuration = 600;

    explicit GameplayConsoleWindow(std::function<void()> closeAction);

    // Reads the hero's tuning and pet, the levels, the current level and the game-event override.
    void OnConsoleOpening() override;

    // The ids of the designer's equipment, in list order, without the legacy ones.
    static std::vector<std::string> GetInventoryItemIds();
    // A new item of that id, rarity and level collected into the save (tutorials not suppressed).
    static void AddInventoryItem(const std::string& id, settings::ItemRarity rarity, int level);
    static void UnlockAllInventoryItems(settings::ItemRarity rarity, int level);
    // Every rarity of the item, each at a level drawn from 1 to that rarity's cap.
    static void AddAllRaritiesOf(const std::string& id);
    // Every inventory item that is not equipped.
    static void RemoveAllUnequipedInventoryItems();
    static std::vector<std::string> GetBackpackIds();
    static void MarkBackpackSeen(const std::string& id);
    static void UnlockBackpack(const std::string& id);
    static std::vector<std::string> GetOutfitItemsIds();
    static void UnlockOutfitItem(const std::string& id);
    static void UnlockUpgrade(settings::UpgradeType type);
    static void UnlockAllUpgrades();
    static void OnCompleteAllMissionsClicked();
    // Every quest sequence and its quests completed, then no current quest.
    static void OnCompleteAllQuestTasksClicked();
    static void AddMineMiniGameToolCount(settings::ResourceType type, int count);
    static void RemoveMineMiniGameToolCount(settings::ResourceType type, int count);
    // Every receiver of the island's missions set, then every enemy set of the loaded scenes completed.
    static void UnlockWholeIsland();
    // Items Common level 1, every upgrade, the whole island, every mission, then the default weapon
    // equipped.
    static void OnUnlockAllClicked();

    // The "Cell" and "Bridge" receivers unlocked (with zones: the enemy sets unlocked once per receiver),
    // then the level restarted.
    void UnlockTerritory(bool withZones);
    // The level dropdown's level becomes the one to load.
    void ApplyLevel();
    // The open screens' scenes unloaded, the level restarted, the console closed.
    void RestartLevel();
    void UpdateGameEventProperties();
    void OnApplyAllAndRestartLevelClicked();
    void OnModifyEventClicked();

    StringDropdown& InventoryDropdown() const { return *_inventory; }
    IntInputField& CommonLevelField() const { return *_commonLevel; }
    IntInputField& PlayerLevelField() const { return *_playerLevel; }
    EnumDropdown<settings::ResourceType>& MineToolDropdown() const { return *_mineTool; }
    IntInputField& MineToolCountField() const { return *_mineToolCount; }
    StringDropdown& LevelDropdown() const { return *_level; }
    StringDropdown& BackpackDropdown() const { return *_backpacks; }
    StringDropdown& OutfitDropdown() const { return *_outfits; }
    ConsoleToggle& GameEventToggle() const { return *_gameEventToggle; }
    StringDropdown& GameEventIds() const { return *_gameEventIds; }
    IntInputField& GameEventStartOffsetField() const { return *_gameEventStartEventOffset; }
    IntInputField& GameEventDurationField() const { return *_gameEventDuration; }
    FloatInputField& PlayerSpeedField() const { return *_playerSpeed; }
    ConsoleToggle& WalkToggle() const { return *_walkToggle; }

private:
    void ApplyCommonLevel();
    void ApplyPlayerLevel();

    void ApplyPet();

    std::function<void()> _closeAction;
    StringDropdown* _level = nullptr;
    EnumDropdown<settings::CharacterPetType>* _petType = nullptr;
    FloatInputField* _playerSpeed = nullptr;
    FloatInputField* _rollSwipeTime = nullptr;
    FloatInputField* _rollSwipeSize = nullptr;
    FloatInputField* _rollTime = nullptr;
    FloatInputField* _rollSpeed = nullptr;
    FloatSlider* _petSpeed = nullptr;
    ConsoleToggle* _walkToggle = nullptr;
    ConsoleToggle* _gameEventToggle = nullptr;
    StringDropdown* _gameEventIds = nullptr;
    IntInputField* _gameEventStartEventOffset = nullptr;
    IntInputField* _gameEventDuration = nullptr;
    StringDropdown* _backpacks = nullptr;
    StringDropdown* _outfits = nullptr;
    // The settings' record, or a copy when the hero held an animal (its tuning then reaches nothing).
    settings::PlayerCharacterDescriptor* _playerDescriptor = nullptr;
    settings::PlayerCharacterDescriptor _heldAnimalDescriptor;
    Ref<equipment::CharacterPetController> _characterPetController;
    IntInputField* _commonLevel = nullptr;
    IntInputField* _playerLevel = nullptr;
    StringDropdown* _inventory = nullptr;
    EnumDropdown<settings::ItemRarity>* _rarity = nullptr;
    IntInputField* _itemLevel = nullptr;
    EnumDropdown<settings::ResourceType>* _mineTool = nullptr;
    IntInputField* _mineToolCount = nullptr;
};

}  // namespace wf::devconsole
