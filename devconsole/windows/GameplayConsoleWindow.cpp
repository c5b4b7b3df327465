#include "devconsole/windows/GameplayConsoleWindow.h"

#include "content/service/AddressableService.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/islands/IslandSets.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/Find.h"
#include "engine/system/Log.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionsManager.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentHelper.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/ResourceStorageContainer.h"

namespace wf::devconsole {

namespace {

using settings::ResourceType;

ConsoleButton& FixedWidthButton(IConsoleContainerWidget& container, const std::string& text, float width) {
    return LayoutWidthApiExtensions::SetFixedWidth(ConsoleButtonExtensions::AddButton(container, text),
                                                   width);
}

std::string PlayerStorage() {
    return std::string(storage::ResourceStorageContainer::Placement);
}

// A tool's scene (the mine level editor's, the debug panels'), loaded beside the level.
Task<void> LoadToolSceneAsync(std::string scene, std::string what) {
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

}  // namespace

GameplayConsoleWindow::GameplayConsoleWindow(std::function<void()> closeAction)
    : _closeAction(std::move(closeAction)) {
    SetCaption(WindowCaption);

    auto& godMode = ConsoleToggleExtensions::AddToggleProperty(*this, "God Mode");
    godMode.SetValue(session::CharacterHealth::PlayerGodMode);
    ValueChangedApiExtensions::AddValueChangedHandler(
        godMode, [](ConsoleToggle& toggle) { session::CharacterHealth::PlayerGodMode = toggle.Value(); });

    auto& common = ConsolePropertyLayoutExtensions::AddPropertyLayout(*this, "Common Level");
    _commonLevel = &IntInputFieldExtensions::AddIntInputField(common);
    FixedWidthButton(common, "Apply", 200).AddClickHandler([this](ConsoleButton&) { ApplyCommonLevel(); });
    auto& player = ConsolePropertyLayoutExtensions::AddPropertyLayout(*this, "Player Level");
    _playerLevel = &IntInputFieldExtensions::AddIntInputField(player);
    FixedWidthButton(player, "Apply", 200).AddClickHandler([this](ConsoleButton&) { ApplyPlayerLevel(); });

    auto& missions = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    ConsoleTextExtensions::AddText(missions, "Mission");
    ConsoleButtonExtensions::AddButton(missions, "Complete All").AddClickHandler([](ConsoleButton&) {
        CompleteAllMissions();
    });

    SplitterExtensions::AddSplitter(*this);
    ConsoleTextExtensions::AddText(*this, "Inventory");
    auto& inventoryRow = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    _inventory = &LayoutWidthApiExtensions::SetFixedWidth(
        StringDropdownExtensions::AddStringDropdown(inventoryRow), 420);
    const std::vector<std::string> ids = GetInventoryItemIds();
    for (const std::string& id : ids) _inventory->Items().Add(id);
    if (ids.empty())
        Debug::LogError(InventoryEmptyError);
    else
        _inventory->SetSelectedItemIndex(0);
    _rarity = &EnumDropdownExtensions::AddEnumDropdown<settings::ItemRarity>(inventoryRow);
    _rarity->SetValue(settings::ItemRarity::Common);
    _itemLevel = &IntInputFieldExtensions::AddIntInputField(inventoryRow);
    _itemLevel->SetValue(1);
    auto& inventoryButtons = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    ConsoleButtonExtensions::AddButton(inventoryButtons, "Unlock").AddClickHandler([this](ConsoleButton&) {
        if (_inventory->SelectedItemIndex() < 0 || _rarity->SelectedItemIndex() < 0) return;
        AddInventoryItem(_inventory->Value(), _rarity->Value(), _itemLevel->Value());
    });
    ConsoleButtonExtensions::AddButton(inventoryButtons, "Unlock All")
        .AddClickHandler([this](ConsoleButton&) {
            if (_rarity->SelectedItemIndex() < 0) return;
            UnlockAllInventoryItems(_rarity->Value(), _itemLevel->Value());
        });

    SplitterExtensions::AddSplitter(*this);
    ConsoleTextExtensions::AddText(*this, "Upgrades");
    auto& upgrades = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    ConsoleButtonExtensions::AddButton(upgrades, "Unlock All").AddClickHandler([](ConsoleButton&) {
        UnlockAllUpgrades();
    });

    SplitterExtensions::AddSplitter(*this);
    ConsoleTextExtensions::AddText(*this, "Mine Mini Game");
    auto& mine = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    _mineTool = &LayoutWidthApiExtensions::SetFixedWidth(
        EnumDropdownExtensions::AddEnumDropdown<ResourceType>(mine), 420);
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
        LoadToolSceneAsync(MineLevelEditorScene, "mine level editor");
        if (_closeAction) _closeAction();
    });
    auto& panels = ConsoleButtonExtensions::AddButton(*this, "Debug Panels");
    panels.GetGameObject().SetName("DebugPanelsButton");
    panels.AddClickHandler([this](ConsoleButton&) {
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
        .AddClickHandler([](ConsoleButton&) { UnlockAllContent(); });
}

void GameplayConsoleWindow::OnConsoleOpening() {
    const auto save = storage::GameSaveData::Instance();
    const auto* gameSettings = settings::GameSettings::NullableInstance();
    if (!save || !gameSettings) return;
    _commonLevel->SetValue(gameSettings->GetIslandLevelForXP(save->XP()));
    _playerLevel->SetValue(gameSettings->GetPlayerLevelForXP(save->PlayerXP()));
}

void GameplayConsoleWindow::ApplyCommonLevel() {
    const auto save = storage::GameSaveData::Instance();
    const auto* gameSettings = settings::GameSettings::NullableInstance();
    if (save && gameSettings) save->SetXP(gameSettings->GetXPForIslandLevel(_commonLevel->Value() - 1));
}

void GameplayConsoleWindow::ApplyPlayerLevel() {
    const auto save = storage::GameSaveData::Instance();
    const auto* gameSettings = settings::GameSettings::NullableInstance();
    if (save && gameSettings) save->SetPlayerXP(gameSettings->GetXPForPlayerLevel(_playerLevel->Value()));
}

std::vector<std::string> GameplayConsoleWindow::GetInventoryItemIds() {
    std::vector<std::string> ids;
    const auto* gameSettings = settings::GameSettings::NullableInstance();
    if (!gameSettings) return ids;
    for (const auto& descriptor : gameSettings->EquipmentDescriptors())
        if (!storage::EquipmentHelper::IsEquipmentLegacy(descriptor.Id())) ids.push_back(descriptor.Id());
    return ids;
}

void GameplayConsoleWindow::AddInventoryItem(const std::string& id, settings::ItemRarity rarity, int level) {
    if (const auto save = storage::GameSaveData::Instance())
        save->CollectItem(std::make_shared<storage::EquipmentItem>(id, rarity, level), Placement, false);
}

void GameplayConsoleWindow::UnlockAllInventoryItems(settings::ItemRarity rarity, int level) {
    for (const std::string& id : GetInventoryItemIds()) AddInventoryItem(id, rarity, level);
}

void GameplayConsoleWindow::UnlockAllUpgrades() {
    const auto save = storage::GameSaveData::Instance();
    if (!save) return;
    for (int type = 0; type < UpgradeTypeCount; ++type)
        save->UnlockUpgrade(static_cast<settings::UpgradeType>(type));
}

void GameplayConsoleWindow::CompleteAllMissions() {
    const auto save = storage::GameSaveData::Instance();
    auto* missions = missions::MissionsManager::Instance();
    if (!save || !missions) return;
    // Copied first: completing a mission may change the manager's list.
    const std::vector<std::string> ids = missions->IncompleteMissions();
    for (const std::string& id : ids) save->SetMissionCompleted(id);
}

void GameplayConsoleWindow::AddMineMiniGameToolCount(ResourceType type, int count) {
    if (const auto save = storage::GameSaveData::Instance())
        save->AddResource(PlayerStorage(), type, count, MineToolsPlacement);
}

void GameplayConsoleWindow::RemoveMineMiniGameToolCount(ResourceType type, int count) {
    if (const auto save = storage::GameSaveData::Instance())
        save->RemoveResource(PlayerStorage(), type, count, MineToolsPlacement);
}

void GameplayConsoleWindow::UnlockWholeIsland() {
    if (auto* island = missions::IslandMissionsSet::Instance()) {
        // Copied first: an unlocked receiver may leave the set's list.
        const std::vector<Ref<missions::IslandMissionsSet::Receiver>> receivers = island->Receivers();
        for (const auto& receiver : receivers)
            if (receiver) receiver->Unlock();
    }
    for (creatures::IslandEnemySet* set : FindObjectsOfType<creatures::IslandEnemySet>()) set->Complete();
}

void GameplayConsoleWindow::UnlockAllContent() {
    UnlockAllInventoryItems(settings::ItemRarity::Common, 1);
    UnlockAllUpgrades();
    UnlockWholeIsland();
    CompleteAllMissions();
    if (const auto save = storage::GameSaveData::Instance()) save->EquipDefaultWeapon();
}

}  // namespace wf::devconsole
