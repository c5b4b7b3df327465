/*
 * Builds equipment cards from the saved inventory, filters and sorts them, and runs the drop-down
 * that picks the sorter. Loading, replacing and adding cards all end up in UpdateSorting, which
 * reads the sorter and direction from the save and makes the screen follow _cards. The sorting
 * button switches the drop-down's object on and opens its list a frame later; a pick is written to
 * the save and the cards are sorted again. When the list is destroyed, the drop-down's object is
 * switched off once more.
 */
#include "screens/inventory/InventoryEquipmentTab.h"

#include <algorithm>

#include "app/lark/EngineClassesExtensions.h"
#include "app/lark/StateNotifiers.h"
#include "app/lark/TextCase.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::screens {

namespace {

// Filters are the components on the tab's own object, collected anew for each item, so added or
// removed ones count from the next check.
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
        // Empty cards are connected too, so one that is filled later by AddCard or ReplaceCard
        // already reports its presses.
        _cardPresses.push_back(card->Pressed.Connect([this](equipment::EquipmentItemCardBase& pressed) {
            InvokeCardWasPressed(dynamic_cast<Card*>(&pressed));
        }));
    });
}

bool InventoryEquipmentTab::TryLoadContent(const std::function<void(Card*)>& cardCreationCallback) {
    if (!_shouldLoadContent) return false;
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>()) {
        for (const ItemPtr& item : inventory->GetInventory()) {
            if (!item) continue;
            const bool allowed = IsItemAllowed(*item);
            // A refused item is either left out or shown under the lock mask, as
            // _hideFilteredItems decides.
            if (!allowed && _hideFilteredItems) continue;
            Card* card = MakeCard(item);
            card->SetLockMask(!allowed);
            // The caller sees the card with its item and mask in place, but before sorting, so its
            // position is not final.
            if (cardCreationCallback) cardCreationCallback(card);
        }
    }
    // Sorted before padding, while this load's empty cards do not exist yet; they are then added
    // behind the items.
    UpdateSorting();
    FillEmptySlots([this] { MakeCard(nullptr); });
    return true;
}

void InventoryEquipmentTab::UpdateSorting() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // Without a save the first sorter is used, descending.
    const int index = inventory ? inventory->SelectedInventorySorter() : 0;
    const bool descending = inventory ? inventory->InventorySortedDescending() : true;
    // The index comes from the save and may not fit the sorter list; then the cards keep the order
    // they have.
    if (index >= 0 && index < static_cast<int>(_sorters.size())) {
        _sorters[index]->SortItems(_cards, descending, _sortEquipped, _sortHidden, _sortLegacy);
    }
    // Sending each card to the end in turn leaves the children in list order: a, b, c are moved
    // one after another and finish as a, b, c.
    for (Card* card : _cards) card->GetTransform().SetAsLastSibling();
}

void InventoryEquipmentTab::ClearCard(Card* card) {
    if (!card) return;
    card->Initialize(nullptr);
    if (_maskInactive) card->SetLockMask(true);
    // The card goes last among the children and in _cards alike, so the two orders stay equal. The
    // list is changed here, so iterators into _cards held by a caller are no longer valid.
    card->GetTransform().SetAsLastSibling();
    auto it = std::find(_cards.begin(), _cards.end(), card);
    if (it != _cards.end()) _cards.erase(it);
    _cards.push_back(card);
}

void InventoryEquipmentTab::ReplaceCard(const Guid& removedItemKey, ItemPtr newItem) {
    auto it = std::find_if(_cards.begin(), _cards.end(), [&](const Card* card) {
        return !card->IsEmpty() && card->ItemKey() == removedItemKey;
    });
    // An item without a card, for instance one that was filtered out at loading, changes nothing.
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
        // With no empty card left, a batch is made and its first card takes the item. If MinRows()
        // is 4, four cards are made and three stay empty; with 0, or without a page, just one is
        // made.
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
    // Reads _sorters, so they must be in place by the time this runs.
    FillSortingList();
    if (_sortingButton) _sortingClick = _sortingButton->onClick.Connect([this] { OnSortingButtonPressed(); });
}

void InventoryEquipmentTab::OnDestroy() {
    InventoryTab::OnDestroy();
    _sortingClick.Disconnect();
    _sortingPicked.Disconnect();
    _sortingListClosed.Disconnect();
}

void InventoryEquipmentTab::FillSortingList() {
    Dropdown* dropdown = _sortingDropdown.Get();
    if (!dropdown) return;
    auto options = std::make_shared<Dropdown::OptionList>();
    // Options follow the order of _sorters, because the drop-down's value is used directly as the
    // sorter index and saved as such.
    for (const std::unique_ptr<equipment::ISorter>& sorter : _sorters)
        options->push_back(std::make_shared<Dropdown::OptionData>(Dropdown::OptionData{
            lark::TextCase::ToLower(itemops::Localized(sorter->GetTitleKey()), CultureInfo::CurrentCulture()),
            nullptr}));
    dropdown->SetOptions(std::move(options));
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // Set without notifying: OnSortingValueSelected takes a value equal to the saved one as a
    // request to flip the direction.
    dropdown->SetValueWithoutNotify(inventory ? inventory->SelectedInventorySorter() : 0);
    _sortingPicked = dropdown->onValueChanged.Connect([this](int value) { OnSortingValueSelected(value); });
    // The object stays off until the sorting button is pressed.
    dropdown->GetGameObject().SetActive(false);
}

void InventoryEquipmentTab::OpenSortingList() {
    Dropdown* dropdown = _sortingDropdown.Get();
    if (!dropdown) return;
    dropdown->Show();
    GameObject* list = dropdown->List();
    // The list is looked up after Show and searched with inactive children included; without a
    // scroll area there is nothing to size or watch.
    ScrollRect* scroll = list ? list->GetComponentInChildren<ScrollRect>(true) : nullptr;
    if (!scroll) return;
    // Only the height is fixed; the width stays as it was.
    if (auto* rect = scroll->GetGameObject().GetComponent<RectTransform>())
        rect->SetSizeDelta(Vector2(rect->SizeDelta().x, kSortingListHeight));
    // The list's objects go when it closes (a pick or a tap outside); the drop-down's object follows.
    auto* detector = lark::EngineClassesExtensions::GetRequiredComponent<lark::StateChangeDetector>(
        scroll->GetGameObject());
    Ref<InventoryEquipmentTab> self(this);
    // Each opening watches its own list, and the new connection takes the place of the last one.
    // The tab is held by Ref and tested twice, since it may be gone when the list is destroyed or
    // one frame later.
    _sortingListClosed = detector->OnDestroyed.Connect([self](GameObject&) {
        InventoryEquipmentTab* tab = self.Get();
        if (!tab) return;
        lark::EngineClassesExtensions::DelayedFrames(
            *tab,
            [self] {
                if (InventoryEquipmentTab* later = self.Get())
                    if (Dropdown* closed = later->_sortingDropdown.Get())
                        closed->GetGameObject().SetActive(false);
            },
            1);
    });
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
        // The arrow is turned to the saved direction at each press: 90 degrees for descending, -90
        // for ascending.
        angles.z = descending ? 90.0f : -90.0f;
        transform.SetLocalEulerAngles(angles);
    }
    Dropdown* dropdown = _sortingDropdown.Get();
    if (!dropdown) return;
    // Switched on first, with the list opened a frame later; the Ref covers a tab that goes away
    // in between.
    dropdown->GetGameObject().SetActive(true);
    Ref<InventoryEquipmentTab> self(this);
    lark::EngineClassesExtensions::DelayedFrames(
        *this,
        [self] {
            if (InventoryEquipmentTab* tab = self.Get()) tab->OpenSortingList();
        },
        1);
}

bool InventoryEquipmentTab::IsSortingListOpen() const {
    const Dropdown* dropdown = _sortingDropdown.Get();
    // The object stays active for a frame after its list is destroyed, so an active object alone
    // does not mean an open list.
    return dropdown && dropdown->GetGameObject().ActiveInHierarchy() && dropdown->List();
}

std::vector<std::string> InventoryEquipmentTab::SortingOptions() const {
    std::vector<std::string> options;
    if (const Dropdown* dropdown = _sortingDropdown.Get())
        for (int i = 0; i < dropdown->OptionCount(); ++i)
            options.push_back((*dropdown->Options())[std::size_t(i)]->text);
    return options;
}

float InventoryEquipmentTab::SortingArrowAngle() const {
    const Image* icon = _sortingDirectionIcon.Get();
    return icon ? icon->GetTransform().LocalEulerAngles().z : 0.0f;
}

void InventoryEquipmentTab::OnSortingValueSelected(int value) {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // Values outside the sorter list are ignored, so none of them reaches the save.
    if (!inventory || value < 0 || value >= static_cast<int>(_sorters.size())) return;
    // The saved sorter picked again flips the direction, another one keeps it. From sorter 1
    // descending, value 1 gives 1 ascending, and value 2 after that gives 2 ascending.
    if (value == inventory->SelectedInventorySorter()) {
        inventory->SetInventorySortedDescending(!inventory->InventorySortedDescending());
    } else {
        inventory->SetSelectedInventorySorter(value);
    }
    UpdateSorting();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::InventoryEquipmentTab, "InventoryEquipmentTab");
