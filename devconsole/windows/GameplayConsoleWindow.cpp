/*
 * Builds a tester's window that reads and changes a running game, and carries out its commands.
 * The constructor lays out the widgets and binds buttons to methods; each opening of the console
 * then refreshes the pet, tuning, level and event fields from the game. Commands look up the
 * settings, save group or manager they need at the click and skip their work when it is absent.
 * The player's tuning is edited through one descriptor pointer chosen at opening. Several commands
 * end in RestartLevel, which also closes the console through the action given to the constructor.
 */
#include "devconsole/windows/GameplayConsoleWindow.h"

#include <algorithm>
#include <set>

#include "content/service/AddressableService.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/islands/IslandSets.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "devconsole/windows/WindowParts.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/core/Random.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "events/GameEventsController.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionsManager.h"
#include "missions/quests/QuestMission.h"
#include "missions/quests/QuestMissionsManager.h"
#include "session/hud/AbilityAttackButton.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "settings/BackpackSettings.h"
#include "settings/GameEventsSettings.h"
#include "settings/GameSettings.h"
#include "settings/QuestSettings.h"
#include "settings/WardrobeSettings.h"
#include "storage/save/CharacterPetSpawnPointId.h"
#include "storage/save/EquipmentHelper.h"
#include "storage/save/GameEventRecords.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/IUIScreen.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::devconsole {

namespace {

using settings::ResourceType;
using windowparts::FixedWidthButton;

// Names the storage for the mine tools; adding and removing both go through here, so they work on
// the same one.
std::string PlayerStorage() {
    return std::string(storage::ResourceStorageContainer::Placement);
}

// A tool's scene (the mine level editor's, the debug panels'), loaded beside the level.
Task<void> LoadToolSceneAsync(std::string scene, std::string what) {
    // Both strings are parameters by value because the coroutine may outlive the click that
    // started it. The button handlers drop the returned task, so a missing service or a failed
    // load is reported here in the log.
    auto service = content::AddressableService::Instance();
    if (!service) {
        Debug::LogError("No content service to load the " + what);
        co_return;
    }
    content::SceneLoadOptions options;
    options.tag = scene;
    auto load = service->LoadSceneAsync(scene, std::move(options));
    content::SceneHandle handle = co_await load;
    if (handle.Status() != ContentStatus::Succeeded)
        Debug::LogError("The " + what + "'s scene '" + scene + "' did not load");
}

// The registered save's group that holds the members used.
template <class Group>
std::shared_ptr<Group> Save() {
    // The callers test the result before use, so without a registered save their commands do
    // nothing.
    return storage::SaveGroup<Group>();
}

// Null when there is no game manager and also when its event resources are of another type;
// dynamic_cast passes a null pointer through as null.
events::GameEventsController* EventsController() {
    auto* manager = session::GameManager::Instance();
    return manager ? dynamic_cast<events::GameEventsController*>(manager->GameEventResources()) : nullptr;
}

// A list dropdown of ids, its first selected; an empty list is logged and leaves no selection.
StringDropdown& IdsDropdown(IConsoleContainerWidget& row, const std::vector<std::string>& ids,
                            const char* error) {
    auto& dropdown =
        LayoutWidthApiExtensions::SetFixedWidth(StringDropdownExtensions::AddStringDropdown(row), 420);
    for (const std::string& id : ids) dropdown.Items().Add(id);
    // The handlers compare SelectedItemIndex() with zero before they read a value, which is how an
    // empty list turns their buttons into no-ops.
    if (ids.empty())
        Debug::LogError(error);
    else
        dropdown.SetSelectedItemIndex(0);
    return dropdown;
}

FloatInputField& FloatProperty(IConsoleContainerWidget& container, const char* title) {
    return FloatInputFieldExtensions::AddFloatProperty(container, title);
}

}  // namespace

// Lays out the rows and binds the handlers. Handlers that read this window's fields capture this,
// while those that only call static methods capture nothing. The settings may be null here; the
// level and event lists then stay empty, because this constructor is where they are filled.
GameplayConsoleWindow::GameplayConsoleWindow(std::function<void()> closeAction)
    : _closeAction(std::move(closeAction)) {
    SetCaption(WindowCaption);
    auto* gameSettings = settings::GameSettings::NullableInstance();

    // This toggle and the ability type below write static state at once, so unlike the tuning
    // fields they need neither an Apply button nor a hero in a level.
    auto& godMode = ConsoleToggleExtensions::AddToggleProperty(*this, "God Mode");
    godMode.SetValue(session::CharacterHealth::PlayerGodMode);
    ValueChangedApiExtensions::AddValueChangedHandler(
        godMode, [](ConsoleToggle& toggle) { session::CharacterHealth::PlayerGodMode = toggle.Value(); });

    auto& ability =
        EnumDropdownExtensions::AddEnumDropdownProperty<settings::AbilityAttackType>(*this, "Ability Attack");
    ability.AddAllEnumItems();
    ability.SetValue(session::AbilityAttackButton::DevelopmentAbilityAttackType());
    ValueChangedApiExtensions::AddValueChangedHandler(
        ability, [](EnumDropdown<settings::AbilityAttackType>& dropdown) {
            session::AbilityAttackButton::SetDevelopmentAbilityAttackType(dropdown.Value());
        });

    auto& pet = ConsolePropertyLayoutExtensions::AddPropertyLayout(*this, "Pet");
    // The pet's type is applied by this row's button or by "Apply All and Restart". The speed
    // slider below belongs to the player's descriptor and is written by the latter.
    _petType = &EnumDropdownExtensions::AddEnumDropdown<settings::CharacterPetType>(pet);
    FixedWidthButton(pet, "Apply", 200).AddClickHandler([this](ConsoleButton&) { ApplyPet(); });
    _petSpeed = &FloatSliderExtensions::AddFloatSliderProperty(*this, "Pet Speed");
    _petSpeed->SetMinValue(1).SetMaxValue(20);
    // The tuning fields hold working copies: OnConsoleOpening fills them from the descriptor, and
    // OnApplyAllAndRestartLevelClicked writes them back. Typing a value changes nothing in the
    // game until then.
    _playerSpeed = &FloatProperty(*this, "Player Speed");
    _rollSwipeTime = &FloatProperty(*this, "Roll Swipe Time");
    _rollSwipeSize = &FloatProperty(*this, "Roll Swipe Size");
    _rollTime = &FloatProperty(*this, "Roll Time");
    _rollSpeed = &FloatProperty(*this, "Roll Speed");
    _walkToggle = &ConsoleToggleExtensions::AddToggleProperty(*this, "Allow walking");

    auto& common = ConsolePropertyLayoutExtensions::AddPropertyLayout(*this, "Common Level");
    _commonLevel = &IntInputFieldExtensions::AddIntInputField(common);
    FixedWidthButton(common, "Apply", 200).AddClickHandler([this](ConsoleButton&) { ApplyCommonLevel(); });
    auto& player = ConsolePropertyLayoutExtensions::AddPropertyLayout(*this, "Player Level");
    _playerLevel = &IntInputFieldExtensions::AddIntInputField(player);
    FixedWidthButton(player, "Apply", 200).AddClickHandler([this](ConsoleButton&) { ApplyPlayerLevel(); });

    auto& island = ConsolePropertyLayoutExtensions::AddPropertyLayout(*this, "Unlock island");
    ConsoleButtonExtensions::AddButton(island, "Territory").AddClickHandler([this](ConsoleButton&) {
        UnlockTerritory(false);
    });
    ConsoleButtonExtensions::AddButton(island, "With Zones").AddClickHandler([this](ConsoleButton&) {
        UnlockTerritory(true);
    });
    ConsoleButtonExtensions::AddButton(island, "All").AddClickHandler([this](ConsoleButton&) {
        // UnlockWholeIsland leaves the level running, so this button adds the restart that
        // UnlockTerritory already ends with.
        UnlockWholeIsland();
        RestartLevel();
    });

    auto& missions = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    ConsoleTextExtensions::AddText(missions, "Mission");
    ConsoleButtonExtensions::AddButton(missions, "Complete Current").AddClickHandler([](ConsoleButton&) {
        // Looked up at the click rather than captured, so the button acts on whichever manager
        // exists then. Without a manager or a current mission nothing happens.
        auto* manager = missions::MissionsManager::Instance();
        if (missions::Mission* current = manager ? manager->CurrentMission() : nullptr)
            current->ForceComplete();
    });
    ConsoleButtonExtensions::AddButton(missions, "Complete All").AddClickHandler([](ConsoleButton&) {
        OnCompleteAllMissionsClicked();
    });
    auto& quests = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    ConsoleTextExtensions::AddText(quests, "Quest");
    ConsoleButtonExtensions::AddButton(quests, "Complete quest").AddClickHandler([](ConsoleButton&) {
        auto* manager = missions::QuestMissionsManager::Instance();
        if (missions::QuestMission* current = manager ? manager->CurrentQuest() : nullptr)
            current->ForceComplete();
    });
    ConsoleButtonExtensions::AddButton(quests, "Complete All").AddClickHandler([](ConsoleButton&) {
        OnCompleteAllQuestTasksClicked();
    });

    SplitterExtensions::AddSplitter(*this);
    ConsoleTextExtensions::AddText(*this, "Level");
    auto& level = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    _level = &StringDropdownExtensions::AddStringDropdown(level);
    if (gameSettings)
        for (const std::string& name : gameSettings->DebugLevels()) _level->Items().Add(name);
    FixedWidthButton(level, "Load", 258).AddClickHandler([this](ConsoleButton&) {
        // The name has to be set first: RestartLevel passes no level name of its own and leaves
        // the choice to the manager's current one.
        ApplyLevel();
        RestartLevel();
    });

    SplitterExtensions::AddSplitter(*this);
    ConsoleTextExtensions::AddText(*this, "Inventory");
    auto& inventoryRow = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    _inventory = &IdsDropdown(inventoryRow, GetInventoryItemIds(), InventoryEmptyError);
    _rarity = &EnumDropdownExtensions::AddEnumDropdown<settings::ItemRarity>(inventoryRow);
    _rarity->SetValue(settings::ItemRarity::Common);
    _itemLevel = &IntInputFieldExtensions::AddIntInputField(inventoryRow);
    _itemLevel->SetValue(1);
    auto& inventoryButtons = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    ConsoleButtonExtensions::AddButton(inventoryButtons, "Unlock").AddClickHandler([this](ConsoleButton&) {
        // An item needs both an id and a rarity, so the click is ignored when either dropdown has
        // no selection, as after an empty inventory list.
        if (_inventory->SelectedItemIndex() < 0 || _rarity->SelectedItemIndex() < 0) return;
        AddInventoryItem(_inventory->Value(), _rarity->Value(), _itemLevel->Value());
    });
    ConsoleButtonExtensions::AddButton(inventoryButtons, "Unlock All")
        .AddClickHandler([this](ConsoleButton&) {
            // The ids come from the settings and not from the item dropdown, so only the rarity
            // needs a selection here.
            if (_rarity->SelectedItemIndex() < 0) return;
            UnlockAllInventoryItems(_rarity->Value(), _itemLevel->Value());
        });
    ConsoleButtonExtensions::AddButton(inventoryButtons, "Remove Unequiped")
        .AddClickHandler([](ConsoleButton&) { RemoveAllUnequipedInventoryItems(); });

    SplitterExtensions::AddSplitter(*this);
    ConsoleTextExtensions::AddText(*this, "Backpacks");
    auto& backpackRow = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    _backpacks = &IdsDropdown(backpackRow, GetBackpackIds(), BackpacksEmptyError);
    ConsoleButtonExtensions::AddButton(backpackRow, "Mark Seen").AddClickHandler([this](ConsoleButton&) {
        if (_backpacks->SelectedItemIndex() >= 0) MarkBackpackSeen(_backpacks->Value());
    });
    ConsoleButtonExtensions::AddButton(backpackRow, "Unlock").AddClickHandler([this](ConsoleButton&) {
        if (_backpacks->SelectedItemIndex() >= 0) UnlockBackpack(_backpacks->Value());
    });
    auto& backpackAll = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    ConsoleButtonExtensions::AddButton(backpackAll, "Mark All Seen").AddClickHandler([](ConsoleButton&) {
        // Reads the ids from the settings again, so the button does not depend on what the
        // dropdown has selected.
        for (const std::string& id : GetBackpackIds()) MarkBackpackSeen(id);
    });
    ConsoleButtonExtensions::AddButton(backpackAll, "Unlock All").AddClickHandler([](ConsoleButton&) {
        for (const std::string& id : GetBackpackIds()) UnlockBackpack(id);
    });

    SplitterExtensions::AddSplitter(*this);
    ConsoleTextExtensions::AddText(*this, "Outfit");
    auto& outfitRow = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    _outfits = &IdsDropdown(outfitRow, GetOutfitItemsIds(), OutfitsEmptyError);
    ConsoleButtonExtensions::AddButton(outfitRow, "Unlock").AddClickHandler([this](ConsoleButton&) {
        if (_outfits->SelectedItemIndex() >= 0) UnlockOutfitItem(_outfits->Value());
    });
    auto& outfitAll = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    ConsoleButtonExtensions::AddButton(outfitAll, "Unlock All").AddClickHandler([](ConsoleButton&) {
        for (const std::string& id : GetOutfitItemsIds()) UnlockOutfitItem(id);
    });

    SplitterExtensions::AddSplitter(*this);
    ConsoleTextExtensions::AddText(*this, "Upgrades");
    auto& upgrades = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    auto& upgradeTypes = LayoutWidthApiExtensions::SetFixedWidth(
        EnumDropdownExtensions::AddEnumDropdown<settings::UpgradeType>(upgrades), 420);
    // All enum values go in first, then the two that stand for no upgrade, -1 and
    // UpgradeTypeCount, are taken out. This agrees with UnlockAllUpgrades, which walks from 0 to
    // UpgradeTypeCount - 1.
    upgradeTypes.AddAllEnumItems();
    upgradeTypes.RemoveItems(
        {static_cast<settings::UpgradeType>(-1), static_cast<settings::UpgradeType>(UpgradeTypeCount)});
    if (upgradeTypes.Items().Count() > 0) upgradeTypes.SetSelectedItemIndex(0);
    // The capture refers to the dropdown widget itself, not to the local name, so it stays usable
    // after the constructor returns for as long as the widget exists.
    ConsoleButtonExtensions::AddButton(upgrades, "Unlock").AddClickHandler([&upgradeTypes](ConsoleButton&) {
        if (upgradeTypes.SelectedItemIndex() >= 0) UnlockUpgrade(upgradeTypes.Value());
    });
    ConsoleButtonExtensions::AddButton(upgrades, "Unlock All").AddClickHandler([](ConsoleButton&) {
        UnlockAllUpgrades();
    });

    SplitterExtensions::AddSplitter(*this);
    ConsoleTextExtensions::AddText(*this, "Game Events");
    _gameEventToggle = &ConsoleToggleExtensions::AddToggleProperty(*this, "Is Debug Event Enabled");
    ValueChangedApiExtensions::AddValueChangedHandler(*_gameEventToggle, [](ConsoleToggle& toggle) {
        // Turning the toggle before any debug data exists stores an empty record first, so that
        // the choice has a place to be kept. The record is then fetched again, because the change
        // must reach the controller's own copy and not the temporary.
        events::GameEventsController* controller = EventsController();
        if (!controller) return;
        if (!controller->GetDebugData()) controller->SetDebugData(storage::GameEventDebugData());
        if (storage::GameEventDebugData* data = controller->GetDebugData())
            data->SetIsDebugEventEnabled(toggle.Value());
    });
    auto& eventsRow = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    ConsoleTextExtensions::AddText(eventsRow, "Events");
    _gameEventIds = &StringDropdownExtensions::AddStringDropdown(eventsRow);
    if (gameSettings)
        for (const auto& event : gameSettings->GameEventsSettings().Events())
            _gameEventIds->Items().Add(event.ID());
    if (_gameEventIds->Items().Count() > 0) _gameEventIds->SetSelectedItemIndex(0);
    _gameEventStartEventOffset = &IntInputFieldExtensions::AddIntProperty(*this, "Time to start event (s)");
    // This default and the duration's stand until the first opening, when
    // UpdateGameEventProperties puts in the stored values or the same defaults.
    _gameEventStartEventOffset->SetValue(DefaultDebugEventOffset);
    _gameEventDuration = &IntInputFieldExtensions::AddIntProperty(*this, "Event duration (s)");
    _gameEventDuration->SetValue(DefaultDebugEventDuration);
    ConsoleButtonExtensions::AddButton(*this, "Modify Event").AddClickHandler([this](ConsoleButton&) {
        OnModifyEventClicked();
    });

    SplitterExtensions::AddSplitter(*this);
    ConsoleTextExtensions::AddText(*this, "Mine Mini Game");
    auto& mine = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    _mineTool = &LayoutWidthApiExtensions::SetFixedWidth(
        EnumDropdownExtensions::AddEnumDropdown<ResourceType>(mine), 420);
    // These three items are added without any condition, so index 0 exists and the Add and Remove
    // handlers can read the value without testing the selection.
    _mineTool->Items().Add(ResourceType::MineMiniGameToolDrill);
    _mineTool->Items().Add(ResourceType::MineMiniGameToolPickaxe);
    _mineTool->Items().Add(ResourceType::MineMiniGameToolDynamite);
    _mineTool->SetSelectedItemIndex(0);
    _mineToolCount = &IntInputFieldExtensions::AddIntInputField(mine);
    _mineToolCount->SetValue(10);
    ConsoleButtonExtensions::AddButton(mine, "Add").AddClickHandler([this](ConsoleButton&) {
        AddMineMiniGameToolCount(_mineTool->Value(), _mineToolCount->Value());
    });
    ConsoleButtonExtensions::AddButton(mine, "Remove").AddClickHandler([this](ConsoleButton&) {
        RemoveMineMiniGameToolCount(_mineTool->Value(), _mineToolCount->Value());
    });
    auto& editor = ConsoleButtonExtensions::AddButton(*this, "Mine Level Editor");
    editor.GetGameObject().SetName("MineLevelEditorButton");
    editor.AddClickHandler([this](ConsoleButton&) {
        // The load is started but not awaited, and the console closes at once, so the tool's scene
        // arrives after the window has gone.
        LoadToolSceneAsync(MineLevelEditorScene, "mine level editor");
        if (_closeAction) _closeAction();
    });
    auto& panels = ConsoleButtonExtensions::AddButton(*this, "Debug Panels");
    panels.GetGameObject().SetName("DebugPanelsButton");
    panels.AddClickHandler([this](ConsoleButton&) {
        // The build is checked at the click, and missing settings count as no development build.
        // The return comes before the close action, so a refused click leaves the console open.
        const auto* game = settings::GameSettings::NullableInstance();
        if (!game || !game->IsDevelopmentBuild()) {
            Debug::LogWarning("The debug panels open only in a development build");
            return;
        }
        LoadToolSceneAsync(DebugPanelsScene, "debug panels");
        if (_closeAction) _closeAction();
    });

    ConsoleSpaceExtensions::AddSpace(*this);
    SplitterExtensions::AddSplitter(*this);
    auto& all = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    LayoutHeightApiExtensions::SetFixedHeight(ConsoleButtonExtensions::AddButton(all, "Unlock All Content"),
                                              100)
        .AddClickHandler([](ConsoleButton&) { OnUnlockAllClicked(); });
    LayoutHeightApiExtensions::SetFixedHeight(
        ConsoleButtonExtensions::AddButton(all, "Apply All and Restart"), 100)
        .AddClickHandler([this](ConsoleButton&) { OnApplyAllAndRestartLevelClicked(); });
}

// Refreshes the fields from the game. Each source is optional and tested separately, so a console
// opened outside a level still shows what can be read. Fields whose source is missing keep their
// earlier values, apart from the event fields, which fall back to defaults.
void GameplayConsoleWindow::OnConsoleOpening() {
    auto* gameSettings = settings::GameSettings::NullableInstance();
    const auto farm = Save<storage::SaveFarmMembers>();
    const auto experience = Save<storage::SaveExperienceMembers>();
    auto* location = session::Location::Instance();
    auto* hero = location ? location->GetPlayerCharacter() : nullptr;
    if (gameSettings && hero) {
        // A hero holding an animal is tuned down: its tuning is a copy the settings never see.
        if (farm && farm->IsHoldingAnimal) {
            // Stored in a member because _playerDescriptor still points at it after this method
            // returns. Values applied later land in this copy, and the next opening with an animal
            // held overwrites them.
            _heldAnimalDescriptor = gameSettings->GetPlayerCharacterDescriptor(true);
            _playerDescriptor = &_heldAnimalDescriptor;
        } else {
            // Here the pointer leads to the descriptor inside the settings, so applied values
            // change the settings object itself and not a copy.
            _playerDescriptor = &gameSettings->Dev_GetPlayerCharacterDescriptor();
        }
        _characterPetController.Reset(
            hero->GetGameObject().GetComponent<equipment::CharacterPetController>());
    }
    // Selecting the current level means that "Apply All and Restart" restarts the same level
    // unless the tester picks another one.
    if (auto* manager = session::GameManager::Instance()) _level->SetValue(manager->CurrentLevelName());
    if (_characterPetController) _petType->SetValue(_characterPetController->PetType().Type);
    if (_playerDescriptor) {
        _petSpeed->SetValue(_playerDescriptor->PetSpeed());
        _playerSpeed->SetValue(_playerDescriptor->PlayerSpeed());
        _rollSwipeTime->SetValue(_playerDescriptor->RollSwipeTime());
        _rollSwipeSize->SetValue(_playerDescriptor->RollSwipeSize());
        _rollTime->SetValue(_playerDescriptor->RollTime());
        _rollSpeed->SetValue(_playerDescriptor->RollSpeed());
        _walkToggle->SetValue(_playerDescriptor->AllowWalking);
    }
    if (experience && gameSettings) {
        // The save keeps experience, not levels. Both fields show a level worked out from it
        // through the settings, and their Apply buttons go the other way, from a level to
        // experience.
        _commonLevel->SetValue(gameSettings->GetIslandLevelForXP(experience->XP()));
        _playerLevel->SetValue(gameSettings->GetPlayerLevelForXP(experience->PlayerXP()));
    }
    UpdateGameEventProperties();
}

// Brings the event widgets in line with the controller's debug record. A missing controller and a
// missing record are treated alike, since both leave data null: the toggle is off, the first
// listed event is selected and the defaults are shown. A record without a modified event id also
// selects the first event but keeps its own times.
void GameplayConsoleWindow::UpdateGameEventProperties() {
    events::GameEventsController* controller = EventsController();
    const storage::GameEventDebugData* data = controller ? controller->GetDebugData() : nullptr;
    _gameEventToggle->SetValue(data && data->IsDebugEventEnabled());
    if (data && !data->ModifiedEventId().empty())
        _gameEventIds->SetValue(data->ModifiedEventId());
    else if (_gameEventIds->Items().Count() > 0)
        _gameEventIds->SetSelectedItemIndex(0);
    _gameEventStartEventOffset->SetValue(data ? data->StartEventOffset() : DefaultDebugEventOffset);
    _gameEventDuration->SetValue(data ? data->EventDuration() : DefaultDebugEventDuration);
}

// Stores the chosen event and its times in the debug record and lets the controller apply them.
// This needs the debug event enabled and an event selected. A record created here still has to
// pass that test, so a click may leave a record of defaults behind and go no further.
void GameplayConsoleWindow::OnModifyEventClicked() {
    events::GameEventsController* controller = EventsController();
    if (!controller) return;
    if (!controller->GetDebugData()) {
        storage::GameEventDebugData created;
        created.SetModifiedEventId(DefaultDebugEventId);
        created.SetStartEventOffset(DefaultDebugEventOffset);
        created.SetEventDuration(DefaultDebugEventDuration);
        controller->SetDebugData(std::move(created));
    }
    // Fetched from the controller again, because created has been moved from and later changes
    // must go into the stored record.
    storage::GameEventDebugData* data = controller->GetDebugData();
    if (!data || !data->IsDebugEventEnabled() || _gameEventIds->SelectedItemIndex() < 0) return;
    data->SetModifiedEventId(_gameEventIds->Value());
    data->SetStartEventOffset(_gameEventStartEventOffset->Value());
    data->SetEventDuration(_gameEventDuration->Value());
    // The id, offset and duration must be in the record before this call, and UpdateEvents follows
    // so that the controller works from the modified data.
    data->ModifyEvent();
    controller->UpdateEvents();
}

void GameplayConsoleWindow::ApplyPet() {
    // The controller is found while the console opens with a hero present; without one the click
    // does nothing.
    if (_characterPetController)
        _characterPetController->SetPetType(storage::CharacterPetSpawnPointId::Create(_petType->Value(), 0));
}

void GameplayConsoleWindow::ApplyCommonLevel() {
    const auto save = Save<storage::SaveExperienceMembers>();
    const auto* gameSettings = settings::GameSettings::NullableInstance();
    if (save && gameSettings) save->SetXP(gameSettings->GetXPForIslandLevel(_commonLevel->Value() - 1));
}

void GameplayConsoleWindow::ApplyPlayerLevel() {
    const auto save = Save<storage::SaveExperienceMembers>();
    const auto* gameSettings = settings::GameSettings::NullableInstance();
    if (save && gameSettings) save->SetPlayerXP(gameSettings->GetXPForPlayerLevel(_playerLevel->Value()));
}

// Writes the values first and restarts last, so that the restarted level begins with them. Without
// a descriptor the tuning fields are skipped, while the level steps and the restart still run.
void GameplayConsoleWindow::OnApplyAllAndRestartLevelClicked() {
    ApplyPet();
    if (_playerDescriptor) {
        _playerDescriptor->SetPlayerSpeed(_playerSpeed->Value());
        _playerDescriptor->SetRollSwipeTime(_rollSwipeTime->Value());
        _playerDescriptor->SetRollSwipeSize(_rollSwipeSize->Value());
        _playerDescriptor->SetRollTime(_rollTime->Value());
        _playerDescriptor->SetRollSpeed(_rollSpeed->Value());
        _playerDescriptor->SetPetSpeed(_petSpeed->Value());
        _playerDescriptor->AllowWalking = _walkToggle->Value();
    }
    ApplyCommonLevel();
    ApplyLevel();
    RestartLevel();
}

void GameplayConsoleWindow::ApplyLevel() {
    // With nothing selected the manager keeps its current level, and a restart that follows runs
    // that one.
    if (_level->Value().empty()) return;
    if (auto* manager = session::GameManager::Instance()) manager->SetCurrentLevelName(_level->Value());
}

// Unloads the scenes of the open screens, has the manager restart the level, and closes the
// console last.
void GameplayConsoleWindow::RestartLevel() {
    // Copied first: an unloaded screen leaves the list.
    const std::vector<ui::IUIScreen*> screens = ui::UIScreenLayout::Screens();
    // Several screens may live in one scene, and the set makes sure it is unloaded once: three
    // screens spread over two scenes lead to two unload calls.
    std::set<Scene*> scenes;
    // Collects first and unloads afterwards. A screen that is not a component, or whose object
    // belongs to no scene, has nothing to unload and is passed over.
    for (ui::IUIScreen* screen : screens)
        if (auto* component = dynamic_cast<Component*>(screen))
            if (Scene* scene = component->GetGameObject().GetScene()) scenes.insert(scene);
    for (Scene* scene : scenes) SceneManager::UnloadSceneAsync(scene);
    if (auto* manager = session::GameManager::Instance()) {
        session::GameManager::Parameters parameters;
        parameters.EnemyLevelMode = settings::EnemyLevelMode::Default;
        parameters.GoToLevelIfNotDownloaded = false;
        manager->RestartLevel(parameters);
    }
    // Stands outside the manager check, so the console closes even when there was no level to
    // restart. The action itself is optional.
    if (_closeAction) _closeAction();
}

// Unlocks the receivers that match the two masks, bridges after cells. With zones it also unlocks
// the enemy sets, whereas UnlockWholeIsland completes them. The restart comes at the end and runs
// even when no island set exists.
void GameplayConsoleWindow::UnlockTerritory(bool withZones) {
    if (auto* island = missions::IslandMissionsSet::Instance()) {
        for (const char* mask : {"Cell", "Bridge"}) {
            for (auto* receiver : island->EnumerateResourceReceiversByMask(mask)) {
                if (!receiver) continue;
                receiver->Unlock();
                if (withZones)
                    for (creatures::IslandEnemySet* set : FindObjectsOfType<creatures::IslandEnemySet>())
                        set->Unlock();
            }
        }
    }
    RestartLevel();
}

// Gives the equipment ids in the settings' order, without the legacy ones. The dropdown and
// "Unlock All" both use this list, so they leave out the same items. Missing settings give an
// empty list.
std::vector<std::string> GameplayConsoleWindow::GetInventoryItemIds() {
    std::vector<std::string> ids;
    const auto* gameSettings = settings::GameSettings::NullableInstance();
    if (!gameSettings) return ids;
    for (const auto& descriptor : gameSettings->EquipmentDescriptors())
        if (!storage::EquipmentHelper::IsEquipmentLegacy(descriptor.Id())) ids.push_back(descriptor.Id());
    return ids;
}

// The one path by which this window adds equipment: the single unlock, "Unlock All" and
// AddAllRaritiesOf end here, so they share the placement and the handling of a missing save. Each
// call makes a new item object.
void GameplayConsoleWindow::AddInventoryItem(const std::string& id, settings::ItemRarity rarity, int level) {
    if (const auto save = Save<storage::SaveInventoryMembers>())
        save->CollectItem(std::make_shared<storage::EquipmentItem>(id, rarity, level), Placement, false);
}

void GameplayConsoleWindow::UnlockAllInventoryItems(settings::ItemRarity rarity, int level) {
    for (const std::string& id : GetInventoryItemIds()) AddInventoryItem(id, rarity, level);
}

void GameplayConsoleWindow::AddAllRaritiesOf(const std::string& id) {
    const auto* gameSettings = settings::GameSettings::NullableInstance();
    if (!gameSettings) return;
    // Goes through the enum's name table, so a rarity added to that table is covered without a
    // change here.
    for (const auto& entry : ser::EnumNames<settings::ItemRarity>().Entries()) {
        // A cap of zero or less is raised to 1, which keeps the bounds apart and in order: a cap
        // of 0 gives Range(1, 2) and a cap of 5 gives Range(1, 6).
        const int cap = std::max(1, gameSettings->GetItemLevelCap(entry.value));
        AddInventoryItem(id, entry.value, Random::Range(1, cap + 1));
    }
}

void GameplayConsoleWindow::RemoveAllUnequipedInventoryItems() {
    const auto save = Save<storage::SaveInventoryMembers>();
    if (!save) return;
    // Items are matched by their own key and not by descriptor id, so of two copies of the same
    // item the worn one stays and the other goes.
    std::set<Guid> equipped;
    for (const auto& [type, key] : save->GetEquippedItems()) equipped.insert(key);
    // Picked before the first removal, which changes the inventory.
    std::vector<std::shared_ptr<storage::EquipmentItem>> removed;
    for (const auto& item : save->GetInventory())
        if (item && !equipped.count(item->Key())) removed.push_back(item);
    for (const auto& item : removed) save->RemoveItem(item, Placement);
}

std::vector<std::string> GameplayConsoleWindow::GetBackpackIds() {
    std::vector<std::string> ids;
    if (const auto* gameSettings = settings::GameSettings::NullableInstance())
        for (const auto* descriptor : gameSettings->Backpacks().Descriptors())
            if (descriptor) ids.push_back(descriptor->Id());
    return ids;
}

void GameplayConsoleWindow::MarkBackpackSeen(const std::string& id) {
    if (const auto save = Save<storage::SaveBackpackMembers>()) save->MarkBackpackSeen(id, true);
}

void GameplayConsoleWindow::UnlockBackpack(const std::string& id) {
    if (const auto save = Save<storage::SaveBackpackMembers>()) save->TryCollectBackpack(id, true);
}

std::vector<std::string> GameplayConsoleWindow::GetOutfitItemsIds() {
    // Stays empty without settings; otherwise it takes the id of each entry and ignores the places
    // stored with it.
    std::vector<std::string> ids;
    if (const auto* gameSettings = settings::GameSettings::NullableInstance())
        for (const auto& [id, places] : gameSettings->WardrobeSettings().CharacterOutfitItems())
            ids.push_back(id);
    return ids;
}

// Goes through the wardrobe controller's purchase and not through a save group, so unlike the
// backpack and inventory commands it needs a game manager. A missing controller, or one of another
// type, makes the call do nothing.
void GameplayConsoleWindow::UnlockOutfitItem(const std::string& id) {
    auto* manager = session::GameManager::Instance();
    if (auto* wardrobe =
            manager ? dynamic_cast<equipment::WardrobeController*>(manager->WardrobeController()) : nullptr)
        wardrobe->PurchaseItem(id);
}

void GameplayConsoleWindow::UnlockUpgrade(settings::UpgradeType type) {
    if (const auto save = Save<storage::SaveProductMembers>()) save->UnlockUpgrade(type);
}

void GameplayConsoleWindow::UnlockAllUpgrades() {
    // The count itself is left out, as it is no upgrade. The casts assume that upgrade values run
    // from 0 without gaps, so a new one has to fit in below the count.
    for (int type = 0; type < UpgradeTypeCount; ++type)
        UnlockUpgrade(static_cast<settings::UpgradeType>(type));
}

// Marks missions complete in the save, whereas "Complete Current" calls ForceComplete on the live
// mission. The manager supplies just the ids, yet both it and the save must exist or nothing is
// marked.
void GameplayConsoleWindow::OnCompleteAllMissionsClicked() {
    const auto save = Save<storage::SaveMissionMembers>();
    auto* missions = missions::MissionsManager::Instance();
    if (!save || !missions) return;
    // Copied first: completing a mission may change the manager's list.
    const std::vector<std::string> ids = missions->IncompleteMissions();
    for (const std::string& id : ids) save->SetMissionCompleted(id);
}

void GameplayConsoleWindow::OnCompleteAllQuestTasksClicked() {
    const auto save = Save<storage::SaveQuestMembers>();
    const auto* gameSettings = settings::GameSettings::NullableInstance();
    if (!save || !gameSettings) return;
    // Follows the sequences in the settings, so a quest that no sequence lists is left untouched.
    // For each quest the started mark is cleared before the completed one is set, so it does not
    // end up as both running and done.
    for (const auto& sequence : gameSettings->QuestSequences()) {
        save->SetSequenceCompleted(sequence.Id());
        for (const std::string& quest : sequence.QuestsIds()) {
            save->SetQuestStarted(quest, false);
            save->SetQuestCompleted(quest);
        }
    }
    // Done once, after all the marks, so the save does not keep a current quest that has just been
    // completed.
    save->ResetCurrentQuest();
}

void GameplayConsoleWindow::AddMineMiniGameToolCount(ResourceType type, int count) {
    if (const auto save = Save<storage::SaveStorageMembers>())
        save->AddResource(PlayerStorage(), type, count, MineToolsPlacement);
}

void GameplayConsoleWindow::RemoveMineMiniGameToolCount(ResourceType type, int count) {
    if (const auto save = Save<storage::SaveStorageMembers>())
        save->RemoveResource(PlayerStorage(), type, count, MineToolsPlacement);
}

// Unlocks every receiver of the island, not just those matched by a mask, and completes the enemy
// sets. The sets are searched for among the live objects, so they are completed even when no
// island mission set exists. The callers decide whether to restart.
void GameplayConsoleWindow::UnlockWholeIsland() {
    if (auto* island = missions::IslandMissionsSet::Instance()) {
        // Copied first: an unlocked receiver may leave the set's list.
        const std::vector<Ref<missions::IslandMissionsSet::Receiver>> receivers = island->Receivers();
        for (const auto& receiver : receivers)
            if (receiver) receiver->Unlock();
    }
    for (creatures::IslandEnemySet* set : FindObjectsOfType<creatures::IslandEnemySet>()) set->Complete();
}

// Runs the separate commands one after another, with equipment added as common items of level 1.
// Backpacks, outfits and quests are not included and keep their own buttons. The level is not
// restarted and the console stays open.
void GameplayConsoleWindow::OnUnlockAllClicked() {
    UnlockAllInventoryItems(settings::ItemRarity::Common, 1);
    UnlockAllUpgrades();
    UnlockWholeIsland();
    OnCompleteAllMissionsClicked();
    // Comes last, after the new items have gone into the same inventory save, so the default
    // weapon is equipped from the finished inventory.
    if (const auto save = Save<storage::SaveInventoryMembers>()) save->EquipDefaultWeapon();
}

}  // namespace wf::devconsole
