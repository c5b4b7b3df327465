#include "screens/inventory/InventoryEquipmentTab.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::screens {

namespace {

std::vector<equipment::InventoryFilter*> FiltersOn(const GameObject& object) {
    std::vector<equipment::InventoryFilter*> filters;
    for (auto* filter : object.GetComponents<equipment::InventoryFilter>()) filters.push_back(filter);
    return filters;
}

}  // namespace

bool InventoryEquipmentTab::IsItemAllowed(const storage::EquipmentItem& item) const {
    return equipment::AllFiltersAllow(FiltersOn(*gameObject()), item);
}

InventoryEquipmentTab::Card* InventoryEquipmentTab::MakeCard(ItemPtr item) {
    return CreateCard([&](Card* card) {
        card->Initialize(std::move(item));
        _cardPresses.push_back(card->Pressed.Connect([this](equipment::EquipmentItemCardBase& pressed) {
            InvokeCardWasPressed(dynamic_cast<Card*>(&pressed));
        }));
    });
}

bool InventoryEquipmentTab::TryLoadContent(const std::function<void(Card*)>& cardCreated) {
    if (!_shouldLoadContent) return false;
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>()) {
        for (const ItemPtr& item : inventory->GetInventory()) {
            if (!item) continue;
            const bool allowed = IsItemAllowed(*item);
            if (!allowed && _hideFilteredItems) continue;
            Card* card = MakeCard(item);
            card->SetLockMask(!allowed);
            if (cardCreated) cardCreated(card);
        }
    }
    UpdateSorting();
    FillEmptySlots([this] { MakeCard(nullptr); });
    return true;
}

void InventoryEquipmentTab::UpdateSorting() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    const int index = inventory ? inventory->SelectedInventorySorter() : 0;
    const bool descending = inventory ? inventory->InventorySortedDescending() : true;
    if (index >= 0 && index < static_cast<int>(_sorters.size())) {
        _sorters[index]->SortItems(_cards, descending, _sortEquipped, _sortHidden, _sortLegacy);
    }
    for (Card* card : _cards) card->GetTransform().SetAsLastSibling();
}

void InventoryEquipmentTab::ClearCard(Card* card) {
    if (!card) return;
    card->Initialize(nullptr);
    if (_maskInactive) card->SetLockMask(true);
    card->GetTransform().SetAsLastSibling();
    auto it = std::find(_cards.begin(), _cards.end(), card);
    if (it != _cards.end()) _cards.erase(it);
    _cards.push_back(card);
}

void InventoryEquipmentTab::ReplaceCard(const Guid& removedItemKey, ItemPtr newItem) {
    auto it = std::find_if(_cards.begin(), _cards.end(), [&](const Card* card) {
        return !card->IsEmpty() && card->ItemKey() == removedItemKey;
    });
    if (it == _cards.end()) return;
    if (newItem) {
        (*it)->Initialize(std::move(newItem));
    } else {
        ClearCard(*it);
    }
    UpdateSorting();
}

void InventoryEquipmentTab::AddCard(ItemPtr item) {
    if (!item) return;
    auto it = std::find_if(_cards.begin(), _cards.end(), [](const Card* card) { return card->IsEmpty(); });
    Card* target = it != _cards.end() ? *it : nullptr;
    if (!target) {
        const int rows = _page ? std::max(1, _page->MinRows()) : 1;
        for (int i = 0; i < rows; ++i) {
            Card* card = MakeCard(nullptr);
            if (!target) target = card;
        }
    }
    target->Initialize(std::move(item));
    UpdateSorting();
}

void InventoryEquipmentTab::Awake() {
    InventoryTab::Awake();
    if (_sortingDropdown) _sortingDropdown->SetActive(false);
    if (_sortingButton) _sortingClick = _sortingButton->onClick.Connect([this] { OnSortingButtonPressed(); });
}

void InventoryEquipmentTab::OnDestroy() {
    InventoryTab::OnDestroy();
    _sortingClick.Disconnect();
}

// The sorting button works only while the tab is shown.
void InventoryEquipmentTab::OnEnable() {
    if (CanvasGroup* group = _sortingButtonCanvasGroup.Get()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void InventoryEquipmentTab::OnDisable() {
    if (CanvasGroup* group = _sortingButtonCanvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void InventoryEquipmentTab::OnSortingButtonPressed() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    const bool descending = inventory ? inventory->InventorySortedDescending() : true;
    if (Image* icon = _sortingDirectionIcon.Get()) {
        Transform& transform = icon->GetTransform();
        Vector3 angles = transform.LocalEulerAngles();
        angles.z = descending ? 90.0f : -90.0f;
        transform.SetLocalEulerAngles(angles);
    }
    if (_sortingDropdown) _sortingDropdown->SetActive(true);
    // Waits for the drop-down list: a frame later the list of the four sorters' lower-case titles opens
    // (its scroll view 285.74 high), and once it closes the list's object is deactivated a frame later.
}

void InventoryEquipmentTab::OnSortingValueSelected(int value) {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory || value < 0 || value >= static_cast<int>(_sorters.size())) return;
    if (value == inventory->SelectedInventorySorter()) {
        inventory->SetInventorySortedDescending(!inventory->InventorySortedDescending());
    } else {
        inventory->SetSelectedInventorySorter(value);
    }
    UpdateSorting();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::InventoryEquipmentTab, "InventoryEquipmentTab");
