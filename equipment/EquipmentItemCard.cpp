/*
 * Draws equipment cards by pushing an item's state into whichever optional parts a card has; most
 * parts may be absent and are then skipped. Initialize stores the item and calls the virtual
 * RefreshView, where each derived card first runs its base's version and then sets its own marks.
 * Colours come from the palette, icons and level caps from the game settings. Clicks travel from
 * the button through a connection, held while the card is enabled, to the Pressed event.
 */
#include "equipment/EquipmentItemCard.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "settings/GameSettings.h"
#include "settings/SettingsHelpers.h"
#include "ui/badges/AdaptiveColorBadge.h"
#include "ui/palette/Palette.h"

namespace wf::equipment {

namespace {

// The palette's colours; the asset's defaults (every scheme white) when it cannot be read.
const ui::Palette& Colors() {
    // Built once and kept, so the returned reference stays valid; the shared palette is asked for
    // on each call and is used as soon as there is one.
    static const ui::Palette fallback;
    const ui::Palette* palette = ui::Palette::Instance();
    return palette ? *palette : fallback;
}

void Paint(const Ref<Graphic>& graphic, Color color) {
    if (graphic) graphic->SetColor(color);
}

void Show(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

// ---- the rarity border ----

void EquipmentRarityBorder::SetUpFor(settings::ItemRarity rarity) {
    std::shared_ptr<Sprite> sprite;
    // An empty list must be skipped, as the upper bound of the clamp would be -1. With three
    // sprites, rarity number 5 takes index 2.
    if (!_raritySprites.empty())
        sprite = _raritySprites[std::size_t(std::clamp(int(rarity), 0, int(_raritySprites.size()) - 1))];
    for (const Ref<Image>& border : _borders)
        if (border) border->SetSprite(sprite);
    // With no sprite for the rarity the whole border object is hidden, and a later call that finds
    // one shows it again.
    gameObject()->SetActive(sprite != nullptr);
}

void EquipmentRarityBorder::Disable() {
    gameObject()->SetActive(false);
}

// ---- the base card ----

void EquipmentItemCardBase::SetupParts(const Parts& parts, bool showLevelCap) {
    _icon.Reset(parts.icon);
    _iconPlaceholder.Reset(parts.iconPlaceholder);
    _rootOutline.Reset(parts.rootOutline);
    _rarityBorder.Reset(parts.rarityBorder);
    _itemOutline.Reset(parts.itemOutline);
    _itemBack.Reset(parts.itemBack);
    _backShade.Reset(parts.backShade);
    _selectionOutline.Reset(parts.selectionOutline);
    _levelText.Reset(parts.levelText);
    _legacyBadge.Reset(parts.legacyBadge);
    _legacyText.Reset(parts.legacyText);
    _button.Reset(parts.button);
    _showLevelCap = showLevelCap;
    // An enabled card is still connected to its former button, so it is disconnected and then
    // connected to the new one. A disabled card connects when it is next enabled.
    if (IsActiveAndEnabled()) {
        OnDisable();
        OnEnable();
    }
}

void EquipmentItemCardBase::OnEnable() {
    if (_button) _clickConnection = _button->onClick.Connect([this] { Pressed(*this); });
}

void EquipmentItemCardBase::OnDisable() {
    _clickConnection.Disconnect();
}

void EquipmentItemCardBase::Initialize(ItemPtr item) {
    // SetItem by itself updates only the outline and the placeholder; icon, rarity colours, level
    // and badges follow in RefreshView.
    SetItem(std::move(item));
    RefreshView();
}

void EquipmentItemCardBase::SetItem(ItemPtr item) {
    _item = std::move(item);
    Paint(_rootOutline, Colors().SlotActivatableScheme().Item(_item ? 1 : 0));
    if (_iconPlaceholder) _iconPlaceholder->gameObject()->SetActive(!_item);
}

RectTransform* EquipmentItemCardBase::UiRect() {
    // A failed lookup is not remembered, so an object without a rectangle is searched again on
    // each call.
    if (!_uiRect) _uiRect.Reset(FindRectTransform(GetGameObject()));
    return _uiRect.Get();
}

bool EquipmentItemCardBase::IsSelected() const {
    // The outline's enabled flag is the only record of the selection, so a card without an outline
    // reports false even after SetSelected(true).
    return _selectionOutline && _selectionOutline->IsEnabled();
}

void EquipmentItemCardBase::SetSelected(bool value) {
    if (_selectionOutline) _selectionOutline->SetEnabled(value);
}

std::string EquipmentItemCardBase::LevelText(const std::string& format) const {
    const int level = ItemLevel();
    // The cap starts at -1, which means none is shown. For level 7 and the format "Lv. {0}" the
    // result is "Lv. 7", and with a cap of 20 it is "Lv. 7/20".
    if (_levelCap < 1) return wf::Format(format, level);
    return wf::Format(format, wf::Format("{0}/{1}", level, _levelCap));
}

void EquipmentItemCardBase::RefreshView() {
    if (_button) _button->SetInteractable(_item != nullptr);
    if (_icon) _icon->SetColor(_item ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0});
    const bool legacy = IsItemLegacy();
    if (_item) {
        const auto* settings = settings::GameSettings::Instance();
        if (_icon) {
            const std::optional<settings::AtlasSprite> icon =
                settings ? settings->GetEquipmentIcon(_item->ID()) : std::nullopt;
            // A missing icon clears the sprite, so a reused card does not go on showing its
            // previous item's icon.
            _icon->SetSprite(icon ? Sprite::Named(icon->name) : nullptr);
            _icon->gameObject()->SetActive(true);
        }
        SetRarityColors(_item->Rarity());
        // Must come before the level text is updated below, since LevelText reads the cap.
        if (_showLevelCap) _levelCap = settings ? settings->GetItemLevelCap(_item->Rarity()) : 1;
        if (!legacy && _showLevelText && _levelText) {
            // The formatter calls LevelText whenever it runs, so it uses the level and cap the
            // card holds at that moment, not those from when it was set.
            _levelText->SetFormatter(
                [this](services::CultureRef, const std::string& text) { return LevelText(text); });
            _levelText->UpdateView(true);
        }
        if (_legacyBadge) {
            // Relies on SetRarityColors having painted the item back already; any earlier, the
            // badge would take the previous item's colour.
            if (legacy && _itemBack) _legacyBadge->SetColor(_itemBack->GetColor());
            _legacyBadge->gameObject()->SetActive(legacy);
        }
        Show(_legacyText.Get(), legacy);
        if (_rarityBorder) _rarityBorder->SetUpFor(_item->Rarity());
    } else {
        SetEmptySlotColors();
        if (_icon) _icon->gameObject()->SetActive(false);
        if (_legacyBadge) _legacyBadge->gameObject()->SetActive(false);
        Show(_legacyText.Get(), false);
        if (_rarityBorder) _rarityBorder->Disable();
    }
    // Decided once for both branches: an empty card, a legacy item or a card with level text
    // switched off hides it.
    if (_levelText) _levelText->gameObject()->SetActive(_item && !legacy && _showLevelText);
}

void EquipmentItemCardBase::SetRarityColors(settings::ItemRarity rarity) {
    const lark::ColorScheme& scheme = Colors().GetRarityColors(rarity);
    Paint(_itemBack, ui::RarityPalette::Base(scheme));
    Paint(_itemOutline, ui::RarityPalette::Light(scheme));
    Paint(_backShade, ui::RarityPalette::Dark(scheme));
}

void EquipmentItemCardBase::SetEmptySlotColors() {
    const lark::ColorScheme& scheme = Colors().SlotBadgeScheme();
    // Back and shade share one colour, so an empty slot has no visible shading; only the outline
    // differs.
    Paint(_itemBack, scheme.Item(0));
    Paint(_backShade, scheme.Item(0));
    Paint(_itemOutline, scheme.Item(1));
}

// ---- the inventory card ----

void EquipmentItemCard::RefreshView() {
    // The base goes first because it paints the item back, whose colour the worn badge takes
    // below.
    EquipmentItemCardBase::RefreshView();
    Show(_newBadge.Get(), _item && _item->IsNew() && _showNewBadge);
    const bool worn = _item && _showEquippedBadge && _item->IsEquipped();
    Show(_equippedBadge.Get(), worn);
    if (worn)
        if (auto* badge = _equippedBadge->GetComponent<ui::AdaptiveColorBadge>())
            badge->SetColor(_itemBack ? _itemBack->GetColor() : Color::white, Color::white,
                            Colors().SlotActivatableScheme().Item(1));
    UpdateUpgradeBadgeAsLevelUp();
}

void EquipmentItemCard::SetLockMask(bool value) {
    // The mask's active flag is the lock state that IsAvailable reads, so a card without a mask
    // cannot be locked and its button is left alone. The button's enabled flag is separate from
    // the interactable flag that RefreshView sets, so a refresh does not unlock a card.
    if (!_lockMask) return;
    _lockMask->SetActive(value);
    if (_button) _button->SetEnabled(!value);
}

void EquipmentItemCard::MarkedSeen() {
    // Changes the card only, not the item: the next RefreshView shows the badge again if the item
    // still reports itself as new.
    Show(_newBadge.Get(), false);
}

void EquipmentItemCard::SetUpgradeBadge(bool show) {
    // An empty card keeps the badge hidden even when asked to show it.
    Show(_attentionBadge.Get(), show && _item);
}

void EquipmentItemCard::UpdateUpgradeBadgeAsLevelUp() {
    // With the level-up badge switched off, a refresh leaves the attention badge as
    // SetUpgradeBadge last set it.
    if (_showLevelUpBadge) SetUpgradeBadge(_item && _item->IsLevelUpAvailable());
}

// ---- the slot card ----

void EquipmentItemSlot::RefreshView() {
    EquipmentItemCard::RefreshView();
    // The reverse of the item's own icon, which the base hides on an empty card, so one of the two
    // objects is active at a time.
    if (_equipmentIcon) _equipmentIcon->gameObject()->SetActive(IsEmpty());
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::EquipmentRarityBorder, "EquipmentRarityBorder");
WF_COMPONENT(wf::equipment::EquipmentItemCard, "EquipmentItemCard");
WF_COMPONENT(wf::equipment::EquipmentItemSlot, "EquipmentItemSlot");
