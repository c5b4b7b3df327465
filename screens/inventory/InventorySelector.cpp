/*
 * Turns presses on inventory cards into one held choice and moves the panel and title to match it.
 * Initialize loads the tabs' content and connects their presses; a press on an equipment card goes
 * through OnEquipmentCardPressed, which either takes the card and slides to the short layout or
 * hands over to ResetSelection, which slides back. Both layouts end in MoveLayout, whose tweens
 * carry this object as their id, so that the next slide or OnDestroy can stop them. Initialize has
 * to run before any slide, because the title's two heights are counted from the one it reads
 * there.
 */
#include "screens/inventory/InventorySelector.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "ui/palette/Palette.h"

namespace wf::screens {

namespace {

// Returned by reference when there is no inventory or tab, so they must outlive the callers'
// loops.
const std::vector<equipment::EquipmentItemCard*> kNoEquipmentCards;
const std::vector<InventoryMaterialCard*> kNoMaterialCards;

}  // namespace

void InventorySelector::Initialize(
    const std::function<void(equipment::EquipmentItemCard*)>& equipmentCardCreated,
    const std::function<void(InventoryMaterialCard*)>& materialCardCreated) {
    if (!_inventory) return;
    _inventory->LoadContent(false, equipmentCardCreated, materialCardCreated);
    // A repeated Initialize must not stack handlers: with two connected, one press would choose a
    // card and drop it again at once.
    _connections.clear();
    if (auto* tab = _inventory->EquipmentTab()) {
        _connections.push_back(tab->CardWasPressed.Connect(
            [this](equipment::EquipmentItemCard* card) { OnEquipmentCardPressed(card); }));
    }
    if (auto* tab = _inventory->MaterialsTab()) {
        _connections.push_back(tab->CardWasPressed.Connect([this](InventoryMaterialCard* card) {
            if (card) MaterialSelected.Invoke(*card);
        }));
    }
    // Read while the title is at rest: from a height of 100 and an offset of 300, the short layout
    // puts it at 400.
    if (_title) _titlePosition = _title->GetTransform().LocalPosition().y;
}

const std::vector<equipment::EquipmentItemCard*>& InventorySelector::EquipmentCards() const {
    auto* tab = _inventory ? _inventory->EquipmentTab() : nullptr;
    return tab ? tab->Cards() : kNoEquipmentCards;
}

const std::vector<InventoryMaterialCard*>& InventorySelector::MaterialCards() const {
    auto* tab = _inventory ? _inventory->MaterialsTab() : nullptr;
    return tab ? tab->Cards() : kNoMaterialCards;
}

void InventorySelector::OnEquipmentCardPressed(equipment::EquipmentItemCard* card) {
    if (!card) return;
    // The old card loses its mark in both cases; a press on a different card then moves the choice
    // without raising ItemDeselected.
    if (equipment::EquipmentItemCard* selected = _selectedCard.Get()) {
        selected->SetSelected(false);
        if (selected == card) {
            ResetSelection();
            return;
        }
    }
    _selectedCard.Reset(card);
    card->SetSelected(true);
    ItemSelected.Invoke(*card);
    HideFullscreenInventory(false);
}

void InventorySelector::ResetSelection() {
    if (equipment::EquipmentItemCard* selected = _selectedCard.Get()) {
        selected->SetSelected(false);
        _selectedCard.Reset(nullptr);
    }
    // The choice is already empty here, so handlers of both events see a null SelectedCard, and
    // AvailabilityChanged(false) comes before ItemDeselected.
    ShowFullscreenInventory(false);
    ItemDeselected.Invoke();
}

void InventorySelector::RemoveSelectedCard() {
    equipment::EquipmentItemCard* selected = _selectedCard.Get();
    if (!selected) return;
    if (auto* tab = _inventory ? _inventory->EquipmentTab() : nullptr) tab->ClearCard(selected);
    ResetSelection();
}

bool InventorySelector::GetAvailability(const storage::EquipmentItem& item) const {
    auto* tab = _inventory ? _inventory->EquipmentTab() : nullptr;
    // Without a tab there are no filters to refuse the item.
    return !tab || tab->IsItemAllowed(item);
}

bool InventorySelector::UpdateSelectedCard(bool deselect) {
    equipment::EquipmentItemCard* selected = _selectedCard.Get();
    if (!selected) return false;
    selected->RefreshView();
    // An empty card has no item and counts as refused; the test also guards the dereference.
    const bool available = selected->Item() && GetAvailability(*selected->Item());
    selected->SetLockMask(!available);
    selected->SetSelected(available);
    // With deselect set, true can be returned although the choice has just been dropped.
    if (deselect || !available) ResetSelection();
    return available;
}

void InventorySelector::ResortInventory() {
    if (auto* tab = _inventory ? _inventory->EquipmentTab() : nullptr) tab->UpdateSorting();
}

void InventorySelector::SelectPage(InventoryTabType page) {
    if (_inventory) _inventory->SetPage(page);
}

void InventorySelector::SetTitle(TitleText text) {
    if (_title) _title->SetKey(text == TitleText::NoItems ? NoItemsTitleKey : SelectItemTitleKey, false);
}

void InventorySelector::SetColors(const lark::ColorScheme& scheme) {
    const auto tint = [](Graphic* graphic, Color color) {
        if (!graphic) return;
        color.a = graphic->GetColor().a;
        graphic->SetColor(color);
    };
    tint(_glowSpotBackground.Get(), ui::RarityPalette::Dark(scheme));
    tint(_slowSpotForeground.Get(), ui::RarityPalette::Light(scheme));
    tint(_rays.Get(), ui::RarityPalette::Light(scheme));
}

void InventorySelector::ResetMaterialsMinValues() {
    // -1 means no minimum, so the counter no longer turns red.
    for (InventoryMaterialCard* card : MaterialCards()) card->SetMinResourceCount(-1);
}

void InventorySelector::SetMaterialMinValueTo(settings::ResourceType type, int minValue) {
    for (InventoryMaterialCard* card : MaterialCards()) {
        if (card->ResourceType() != type) continue;
        card->SetMinResourceCount(minValue);
        return;
    }
}

void InventorySelector::ShowFullscreenInventory(bool immediate) {
    // SetPage raises its event even for the page already shown, hence the check.
    if (_inventory && _inventory->CurrentPage() != InventoryTabType::Equipment) {
        _inventory->SetPage(InventoryTabType::Equipment);
    }
    MoveLayout(_topInventoryOffset, _titlePosition, immediate);
}

void InventorySelector::HideFullscreenInventory(bool immediate) {
    MoveLayout(_bottomInventoryOffset, _titlePosition + _titleOffset, immediate);
}

void InventorySelector::MoveLayout(float topOffset, float titleHeight, bool immediate) {
    RectTransform* panel = _inventoryTransform.Get();
    Transform* title = _title ? &_title->GetTransform() : nullptr;
    const auto setTop = [panel](float value) {
        if (!panel) return;
        Vector2 offset = panel->OffsetMax();
        offset.y = value;
        panel->SetOffsetMax(offset);
    };
    const auto setTitle = [title](float value) {
        if (!title) return;
        Vector3 position = title->LocalPosition();
        position.y = value;
        title->SetLocalPosition(position);
    };
    if (immediate) {
        setTop(topOffset);
        setTitle(titleHeight);
        return;
    }
    // Killing the running slide also drops its completion, which would otherwise report true
    // halfway through the new one.
    Tweening::Kill(this);
    AvailabilityChanged.Invoke(false);
    // Both tweens last equally long, so one completion speaks for both; it comes even without a
    // panel or title.
    Tweening::To([panel] { return panel ? panel->OffsetMax().y : 0.0f; }, setTop, topOffset, _animationLength)
        .SetEase(Ease::Linear)
        .SetId(this)
        .OnComplete([this] { AvailabilityChanged.Invoke(true); });
    Tweening::To([title] { return title ? title->LocalPosition().y : 0.0f; }, setTitle, titleHeight,
                 _animationLength)
        .SetEase(Ease::Linear)
        .SetId(this);
}

void InventorySelector::OnDestroy() {
    Tweening::Kill(this);
    _connections.clear();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::InventorySelector, "InventorySelector");
