#pragma once
// The inventory tab of the player's equipment items: one card per item of the save's inventory, those the
// tab's filters refuse masked (or left out), kept in the order of the sorter the player chose (saved, so
// every screen shows the same order). Hosts move items in and out of cards without reloading. Main thread
// only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "equipment/EquipmentItemCard.h"
#include "equipment/InventoryFilters.h"
#include "equipment/InventorySorters.h"
#include "screens/inventory/InventoryTab.h"

namespace wf::screens {

class InventoryEquipmentTab : public InventoryTab<equipment::EquipmentItemCard> {
public:
    using Card = equipment::EquipmentItemCard;
    using ItemPtr = std::shared_ptr<storage::EquipmentItem>;

    InventoryTabType Type() const override { return InventoryTabType::Equipment; }

    // Fills the tab from the save's inventory; false when the tab does not load content.
    bool TryLoadContent(const std::function<void(Card*)>& cardCreationCallback = {});
    bool IsItemAllowed(const storage::EquipmentItem& item) const;
    void UpdateSorting();
    // The card that shows the key shows newItem instead, or is emptied without one; then re-sorts.
    void ReplaceCard(const Guid& removedItemKey, ItemPtr newItem);
    void RemoveCard(const Guid& removedItemKey) { ReplaceCard(removedItemKey, nullptr); }
    // Into the first empty card; without one, MinRows new empty cards are made and the first is used.
    void AddCard(ItemPtr item);
    // Empties the card (masked with _maskInactive) and moves it to the end.
    void ClearCard(Card* card);
    // The dropdown's choice: the same sorter flips the direction, another one sorts descending.
    void OnSortingValueSelected(int value);
    // The sorting button: the arrow points up for descending order, down for ascending, and the sorter
    // list opens a frame later (its scroll view kSortingListHeight high); once the list has closed, the
    // drop-down's object goes a frame later.
    void OnSortingButtonPressed();
    static constexpr float kSortingListHeight = 285.74f;
    const std::vector<std::unique_ptr<equipment::ISorter>>& Sorters() const { return _sorters; }
    // What the player sees of the sorting controls: whether the sorter list is open, its entries, and the
    // arrow's turn about z (90 for descending, -90 for ascending).
    bool IsSortingListOpen() const;
    std::vector<std::string> SortingOptions() const;
    float SortingArrowAngle() const;

    void SetSortingStates(equipment::SortingState equipped, equipment::SortingState legacy,
                          equipment::SortingState hidden) {
        _sortEquipped = equipped;
        _sortLegacy = legacy;
        _sortHidden = hidden;
    }
    void SetHideFilteredItems(bool value) { _hideFilteredItems = value; }
    // For tabs set up in code; designers set the controls.
    void SetSortingControls(Button* button, CanvasGroup* buttonGroup, Dropdown* dropdown,
                            Image* directionIcon) {
        _sortingButton.Reset(button);
        _sortingButtonCanvasGroup.Reset(buttonGroup);
        _sortingDropdown.Reset(dropdown);
        _sortingDirectionIcon.Reset(directionIcon);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Card* MakeCard(ItemPtr item);
    void FillSortingList();
    void OpenSortingList();

    Ref<Button> _sortingButton;
    Ref<CanvasGroup> _sortingButtonCanvasGroup;
    // The sorters' lower-case titles, the save's sorter current; its object shows only while the list is
    // open.
    Ref<Dropdown> _sortingDropdown;
    Ref<Image> _sortingDirectionIcon;
    equipment::SortingState _sortEquipped = equipment::SortingState::SkipRule;
    equipment::SortingState _sortLegacy = equipment::SortingState::SkipRule;
    equipment::SortingState _sortHidden = equipment::SortingState::Last;
    bool _maskInactive = true;
    bool _hideFilteredItems = false;
    std::vector<std::unique_ptr<equipment::ISorter>> _sorters = equipment::MakeInventorySorters();
    std::vector<EventConnection> _cardPresses;
    EventConnection _sortingClick;
    EventConnection _sortingPicked;
    EventConnection _sortingListClosed;

public:
    WF_SERIALIZABLE(InventoryEquipmentTab, WF_FIELD(_cardSource), WF_FIELD(_shouldLoadContent),
                    WF_FIELD(_tab), WF_FIELD(_page), WF_FIELD(_sortingButton),
                    WF_FIELD(_sortingButtonCanvasGroup), WF_FIELD(_sortingDropdown),
                    WF_FIELD(_sortingDirectionIcon), WF_FIELD(_sortEquipped), WF_FIELD(_sortLegacy),
                    WF_FIELD(_sortHidden), WF_FIELD(_maskInactive), WF_FIELD(_hideFilteredItems))
};

}  // namespace wf::screens
