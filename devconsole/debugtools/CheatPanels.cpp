/*
 * Connects debug buttons to changes in the save and the loaded scenes. Each panel holds references
 * to its controls, filled by serialization or by a setter, and Awake turns the buttons into click
 * connections kept as members. Awake binds whichever buttons are set at that moment, so a setter
 * has to run before it; selectors and amounts are read later, at the press. Most presses finish
 * their work within the call, while the resource panel collects amounts and drains them in a
 * routine. The whole-progress panel reuses the upgrade panel and takes its inventory panel only as
 * a sign that items are wanted.
 */
#include "devconsole/debugtools/CheatPanels.h"

#include <vector>

#include "app/lark/Enum.h"
#include "devconsole/windows/GameplayConsoleWindow.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "missions/IslandMissionsSet.h"
#include "missions/Mission.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/CharacterPetSpawnPointId.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "travel/MapDisplay.h"

namespace wf::devconsole {

namespace {

// A null button gives an empty connection, which is how a panel can go without one of its
// controls. The actions passed in capture a raw this, so the panel must outlive any call made
// through the connection.
EventConnection Bind(const Ref<Button>& button, std::function<void()> action) {
    if (!button) return {};
    return button->onClick.Connect([action = std::move(action)] { action(); });
}

}  // namespace

// ---- resources ----

void UIResourceController::SetControls(ResourceTypeSelector* type, UIIntInputField* amount, Button* set) {
    _typeSelector.Reset(type);
    _amountInputField.Reset(amount);
    _setButton.Reset(set);
}

void UIResourceController::Awake() {
    _click = Bind(_setButton, [this] { Set(); });
}

void UIResourceController::Set() {
    if (!_amountInputField || !_typeSelector) return;
    const int amount = _amountInputField->Value();
    // Zero leaves before the map and the routine are touched, so it neither creates an entry nor
    // restarts the wait.
    if (amount == 0) return;
    // A type not yet pending starts from 0, so two presses of 50 give 100. Pressing 50 and then
    // -50 leaves an entry of 0, which Apply erases without changing the save.
    _resources[_typeSelector->Value()] += amount;
    // Restarting makes the delay count from the latest press and keeps two routines from draining
    // the same map.
    StopRoutine(_routine);
    _routine = StartRoutine(Apply());
}

Routine UIResourceController::Apply() {
    co_await WaitForSeconds{StepDelay};
    // Each entry leaves the map as it is applied: a press during a pause restarts the routine, which then
    // goes on with what is still pending instead of applying the earlier entries a second time.
    while (!_resources.empty()) {
        // The pair is copied, not bound by reference, because the erase below destroys the map
        // node. Entries go in ResourceType order, the order of the map's keys, not in the order of
        // the presses.
        const auto [type, amount] = *_resources.begin();
        _resources.erase(_resources.begin());
        // The entry has already left the map, so without a save group its amount is dropped and
        // not tried again.
        if (const auto save = storage::SaveGroup<storage::SaveStorageMembers>()) {
            const std::string bag(storage::ResourceStorageContainer::Placement);
            // The sign picks the call and the save gets a positive count: -30 becomes a removal of
            // 30.
            if (amount > 0)
                save->AddResource(bag, type, amount, Placement, false);
            else if (amount < 0)
                save->RemoveResource(bag, type, -amount, Placement);
        }
        // This wait also follows the last entry: three pending types are applied at about 0.1, 0.2
        // and 0.3 seconds, and the routine ends at about 0.4.
        co_await WaitForSeconds{StepDelay};
    }
    _routine = {};
}

// ---- upgrades ----

void UIUpgradeController::SetControls(UpgradeTypeSelector* type, Button* unlock, Button* unlockAll) {
    _typeSelector.Reset(type);
    _unlockButton.Reset(unlock);
    _unlockAllButton.Reset(unlockAll);
}

void UIUpgradeController::Awake() {
    _unlockClick = Bind(_unlockButton, [this] { Unlock(); });
    _unlockAllClick = Bind(_unlockAllButton, [this] { UnlockAll(); });
}

void UIUpgradeController::Unlock() {
    const auto save = storage::SaveGroup<storage::SaveProductMembers>();
    if (save && _typeSelector) save->UnlockUpgrade(_typeSelector->Value());
}

void UIUpgradeController::UnlockAll() {
    const auto save = storage::SaveGroup<storage::SaveProductMembers>();
    if (!save) return;
    // Counts plain numbers instead of asking the enum for its values, so an upgrade numbered 100
    // or higher is reached only if UpgradeTypeCount is raised.
    for (int type = 0; type < UpgradeTypeCount; ++type)
        save->UnlockUpgrade(static_cast<settings::UpgradeType>(type));
}

// ---- inventory ----

void AddAllRaritiesOf(const std::string& id) {
    // The rarities are read from the enum, so this loop holds no list of its own to keep in step.
    for (settings::ItemRarity rarity : lark::Enum::GetValues<settings::ItemRarity>())
        GameplayConsoleWindow::AddInventoryItem(id, rarity, 1);
}

void UIInventoryController::SetControls(Dropdown* items, Button* getItem, Button* getAll) {
    _inventorySelector.Reset(items);
    _getItemButton.Reset(getItem);
    _getAllItemsButton.Reset(getAll);
}

void UIInventoryController::Awake() {
    if (_inventorySelector) {
        auto options = std::make_shared<Dropdown::OptionList>();
        // The id itself is the option's text, and GetItem passes the selected text on as the id.
        // Showing a friendlier name here would break that lookup.
        for (const std::string& id : GameplayConsoleWindow::GetInventoryItemIds())
            options->push_back(std::make_shared<Dropdown::OptionData>(Dropdown::OptionData{id, nullptr}));
        _inventorySelector->SetOptions(std::move(options));
        _inventorySelector->RefreshShownValue();
    }
    _getClick = Bind(_getItemButton, [this] { GetItem(); });
    _getAllClick = Bind(_getAllItemsButton, [this] { GetAllItems(); });
}

void UIInventoryController::GetItem() {
    if (!_inventorySelector) return;
    const std::string id = SelectedOption(*_inventorySelector);
    if (!id.empty()) AddAllRaritiesOf(id);
}

void UIInventoryController::GetAllItems() {
    GameplayConsoleWindow::UnlockAllInventoryItems(settings::ItemRarity::Common, 1);
}

// ---- pets ----

void UIPetController::SetControls(CharacterPetTypeSelector* type, Button* select) {
    _typeSelector.Reset(type);
    _selectButton.Reset(select);
}

void UIPetController::Awake() {
    _click = Bind(_selectButton, [this] { Select(); });
}

void UIPetController::Select() {
    auto* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    session::ICharacterPetRider* rider = hero ? hero->PetRider() : nullptr;
    // One warning covers every gap: no location, no hero, no rider or no type selector.
    if (!rider || !_typeSelector) {
        Debug::LogWarning("No hero with a pet controller to ride a pet");
        return;
    }
    rider->SetPetType(storage::CharacterPetSpawnPointId::Create(_typeSelector->Value(), 0));
}

// ---- island cells ----

void UIIslandCellManager::SetControls(Button* unlock, Button* unlockAll) {
    _unlockButton.Reset(unlock);
    _unlockAll.Reset(unlockAll);
}

void UIIslandCellManager::Awake() {
    _unlockClick = Bind(_unlockButton, [this] { Unlock(); });
    _unlockAllClick = Bind(_unlockAll, [this] { UnlockAll(); });
}

void UIIslandCellManager::Unlock() {
    std::vector<Ref<economy::LimitedResourceReceiver>> cells;
    for (session::travel::IslandPart* part : FindObjectsOfType<session::travel::IslandPart>()) {
        auto* receiver = part->GetGameObject().GetComponentInChildren<economy::LimitedResourceReceiver>(true);
        if (!receiver) continue;
        const std::string& id = receiver->ProductId();
        // The match is case-sensitive and may fall anywhere in the id: "IslandCell3" passes,
        // "islandcell3" does not.
        if (id.find("Cell") != std::string::npos || id.find("Bridge") != std::string::npos)
            cells.emplace_back(receiver);
    }
    // Gathered first: an opened site may change the scene it was found in.
    for (const auto& cell : cells)
        if (cell) cell->Unlock();
}

void UIIslandCellManager::UnlockAll() {
    std::vector<Ref<economy::LimitedResourceReceiver>> sites;
    for (auto* receiver : FindObjectsOfType<economy::LimitedResourceReceiver>()) sites.emplace_back(receiver);
    // Each reference is tested just before its call, since unlocking one site may remove another
    // further down the list.
    for (const auto& site : sites)
        if (site) site->Unlock();
}

// ---- whole progress ----

void UIGameProgressController::SetControls(Button* unlockAll, Button* resetAll, UIUpgradeController* upgrades,
                                           UIInventoryController* inventory) {
    _unlockAllButton.Reset(unlockAll);
    _resetAllButton.Reset(resetAll);
    _upgradeController.Reset(upgrades);
    _inventoryController.Reset(inventory);
}

void UIGameProgressController::Awake() {
    _unlockClick = Bind(_unlockAllButton, [this] { UnlockAll(); });
    _resetClick = Bind(_resetAllButton, [this] { ResetAll(); });
}

void UIGameProgressController::UnlockAll() {
    std::vector<Ref<missions::Mission>> missionList;
    for (auto* mission : FindObjectsOfType<missions::Mission>()) missionList.emplace_back(mission);
    for (const auto& mission : missionList)
        if (mission) mission->ForceComplete();
    if (auto* island = missions::IslandMissionsSet::Instance()) {
        // A local copy of the list, so an unlock that alters the set's own receivers cannot
        // invalidate this loop.
        const std::vector<Ref<missions::IslandMissionsSet::Receiver>> receivers = island->Receivers();
        for (const auto& receiver : receivers)
            if (receiver) receiver->Unlock();
    }
    if (_upgradeController) _upgradeController->UnlockAll();
    // The panel is only tested, never called; the arguments below match those of its GetAllItems.
    // The default weapon is equipped after the items have been added.
    if (_inventoryController) {
        GameplayConsoleWindow::UnlockAllInventoryItems(settings::ItemRarity::Common, 1);
        if (const auto save = storage::SaveGroup<storage::SaveInventoryMembers>()) save->EquipDefaultWeapon();
    }
}

// ---- stats ----

void UpdatePlayerStatsButton::Awake() {
    _click = Bind(_button, [this] { UpdateStats(); });
}

void UpdatePlayerStatsButton::UpdateStats() {
    const auto save = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!save) return;
    // A copy: equipping writes the map being walked.
    const auto equipped = save->GetEquippedItems();
    for (const auto& [slot, key] : equipped) {
        // The item is looked up again by slot instead of through the copied key, so the loop sees
        // what earlier EquipItem calls left there.
        const auto item = save->GetEquippedItem(slot);
        if (!item) {
            Debug::LogWarning("The " + ser::NameOrNumber(slot) +
                              " slot names an item no longer in the inventory; it is not re-equipped");
            continue;
        }
        save->EquipItem(item);
    }
}

}  // namespace wf::devconsole

// The registrations stand outside the namespace, so each type is written in full. The string is
// separate text and does not follow when a class is renamed.
WF_COMPONENT(wf::devconsole::UIResourceController, "UIResourceController");
WF_COMPONENT(wf::devconsole::UIUpgradeController, "UIUpgradeController");
WF_COMPONENT(wf::devconsole::UIInventoryController, "UIInventoryController");
WF_COMPONENT(wf::devconsole::UIPetController, "UIPetController");
WF_COMPONENT(wf::devconsole::UIIslandCellManager, "UIIslandCellManager");
WF_COMPONENT(wf::devconsole::UIGameProgressController, "UIGameProgressController");
WF_COMPONENT(wf::devconsole::UpdatePlayerStatsButton, "UpdatePlayerStatsButton");
