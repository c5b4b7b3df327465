/*
 * Loads and switches the pages of up to three tabs, all handled through IInventoryTab. A tab press
 * goes to SetPage, which stores the page, lets UpdatePageView bring buttons and page roots in line
 * with _currentPage, and then tells listeners. Loading the equipment tab also starts a delayed
 * routine that picks one card and points the tutorial hint at it. Tabs must be set before the
 * component is enabled, because OnEnable connects only to those present at that moment.
 */
#include "screens/inventory/Inventory.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::screens {

// Missing tabs are dropped, so callers need no null check, but a position in the result does not
// identify a tab; ask Type() instead.
std::vector<IInventoryTab*> Inventory::Tabs() const {
    std::vector<IInventoryTab*> tabs;
    for (IInventoryTab* tab :
         std::array<IInventoryTab*, 3>{_equipmentTab.Get(), _materialsTab.Get(), _backpacksTab.Get()})
        if (tab) tabs.push_back(tab);
    return tabs;
}

void Inventory::LoadContent(bool loadBackpacks,
                            const std::function<void(equipment::EquipmentItemCard*)>& equipmentCardCreated,
                            const std::function<void(InventoryMaterialCard*)>& materialCardCreated,
                            const std::function<void(InventoryBackpackCard*)>& backpackCardCreated) {
    // The tutorial starts only after a load that returned true, since it chooses among the cards
    // that load made.
    if (_equipmentTab && _equipmentTab->TryLoadContent(equipmentCardCreated)) StartRoutine(TutorialRoutine());
    if (_materialsTab) _materialsTab->TryLoadContent(materialCardCreated);
    if (_backpacksTab) {
        if (loadBackpacks) {
            _backpacksTab->TryLoadContent(backpackCardCreated);
        } else {
            // Hiding affects the tab's button object only; the page root is switched by
            // UpdatePageView below.
            _backpacksTab->Hide();
        }
    }
    UpdatePageView();
}

void Inventory::SetPage(InventoryTabType page) {
    _currentPage = page;
    // The view changes before the event, so listeners already find the new page shown. Setting the
    // current page again still raises the event.
    UpdatePageView();
    PageWasChanged.Invoke(page);
}

void Inventory::UpdatePageView() {
    for (IInventoryTab* tab : Tabs()) {
        const bool current = tab->Type() == _currentPage;
        if (ui::TabButton* button = tab->Tab()) button->SetIsSelected(current);
        if (InventoryPage* page = tab->Page()) {
            if (GameObject* root = page->Root()) root->SetActive(current);
        }
    }
}

Routine Inventory::TutorialRoutine() {
    co_await WaitForSecondsRealtime{kTutorialDelay};
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // Checked after the wait, because the tab may have gone in the meantime.
    if (!inventory || !_equipmentTab) co_return;
    const auto& cards = _equipmentTab->Cards();
    equipment::EquipmentItemCard* target = nullptr;
    if (inventory->FirstEquippedItemTutorialStep() == 1) {
        // The hint goes to the first card the player can press: an empty or masked one (the first item
        // already worn, so hidden or masked) would leave the shade taking every tap with nothing to press.
        for (equipment::EquipmentItemCard* card : cards)
            if (card && !card->IsEmpty() && card->IsAvailable()) {
                target = card;
                break;
            }
        // Leaving before the step is advanced keeps it at 1, so a later load can try again. The
        // sword hint is not tried in this run.
        if (!target) co_return;
        inventory->SetFirstEquippedItemTutorialStep(2);
    } else if (inventory->FirstSwordTutorialStep() == 1) {
        const auto* settings = settings::GameSettings::Instance();
        for (equipment::EquipmentItemCard* card : cards) {
            if (card->ItemID().empty() || !card->IsAvailable()) continue;
            // Without settings no item's type can be told, so no card qualifies and the sword step
            // stays at 1.
            if (settings &&
                settings->GetEquipmentType(card->ItemID()) == settings::EquipmentItemType::Weapon) {
                target = card;
                break;
            }
        }
        if (!target) co_return;
        inventory->SetFirstSwordTutorialStep(2);
    } else {
        co_return;
    }
    _tutorialTarget.Reset(target);
    ShowTutorialHint(_tutorialShade.Get(), target->GetTransform(), Vector3{0, -40, 0});
}

missions::TutorialShade* TutorialShadeOr(missions::TutorialShade* own) {
    if (own) return own;
    missions::TutorialController* controller = missions::TutorialController::Current();
    return controller ? controller->Shade() : nullptr;
}

// Shade and hand are looked up separately, so either one still appears when the other is missing.
void ShowTutorialHint(missions::TutorialShade* ownShade, Transform& target, Vector3 handOffset) {
    if (missions::TutorialShade* shade = TutorialShadeOr(ownShade))
        missions::TutorialShadeExtensions::ShowBindedToRectTransform(*shade, &target, 0.0f);
    if (missions::TutorialController* controller = missions::TutorialController::Current())
        if (missions::ClickTutorial* hand = controller->GetClickTutorial())
            missions::ClickTutorialExtensions::ShowBindedToUiObject(*hand, &target, handOffset, 0.0f);
}

void Inventory::OnEnable() {
    // Old connections are dropped first, so that one press never calls SetPage twice.
    _tabPresses.clear();
    for (IInventoryTab* tab : Tabs()) {
        _tabPresses.push_back(tab->TabWasPressed().Connect([this](InventoryTabType type) { SetPage(type); }));
    }
}

void Inventory::OnDisable() {
    _tabPresses.clear();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::Inventory, "Inventory");
