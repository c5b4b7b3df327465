#pragma once
// An equipment item shown as a card: its icon on a background in its rarity's colours, a rarity border,
// the level (with the rarity's cap when asked), a legacy mark; inventory cards add the new, worn, upgrade
// and lock marks, and a hero's slot card shows its slot's type icon while empty. View components whose
// parts the designer sets; the colours come from the palette. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Guid.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"
#include "storage/save/EquipmentItem.h"

namespace wf::equipment {

// The border image that changes with rarity: the sprite at the rarity's number (the last one beyond the
// list) on every border image.
class EquipmentRarityBorder : public Component {
public:
    void SetUpFor(settings::ItemRarity rarity);
    void Disable();

    void Setup(std::vector<Ref<Image>> borders, std::vector<std::shared_ptr<Sprite>> raritySprites) {
        _borders = std::move(borders);
        _raritySprites = std::move(raritySprites);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<Image>> _borders;
    std::vector<std::shared_ptr<Sprite>> _raritySprites;

public:
    WF_SERIALIZABLE(EquipmentRarityBorder, WF_FIELD(_borders), WF_FIELD(_raritySprites))
};

class EquipmentItemCardBase : public Component {
public:
    using ItemPtr = std::shared_ptr<storage::EquipmentItem>;

    // Raised with the card when its button is clicked.
    Event<EquipmentItemCardBase&> Pressed;

    // Shows the item (none for an empty card).
    void Initialize(ItemPtr item);
    const ItemPtr& Item() const { return _item; }
    // Stores the item; the outline takes the slot-activatable colour 1 with an item, 0 without; the
    // placeholder shows exactly while there is none.
    void SetItem(ItemPtr item);

    bool IsEmpty() const { return !_item; }
    std::string ItemID() const { return _item ? _item->ID() : std::string(); }
    Guid ItemKey() const { return _item ? _item->Key() : Guid::Empty(); }
    int ItemLevel() const { return _item ? _item->Level() : 0; }
    settings::ItemRarity ItemRarity() const { return _item ? _item->Rarity() : settings::ItemRarity::Common; }
    bool IsItemEquipped() const { return _item && _item->IsEquipped(); }
    bool IsItemLegacy() const { return _item && _item->IsLegacy(); }
    // The level text: the level, or "level/cap" while a cap is shown, filled into the localized format.
    std::string LevelText(const std::string& format) const;
    int LevelCap() const { return _levelCap; }
    // The card's rectangle, looked up once (none on an object without one).
    RectTransform* UiRect();

    bool IsSelected() const;
    void SetSelected(bool value);
    static void DeselectEquipmentItemCard(EquipmentItemCardBase* card) {
        if (card) card->SetSelected(false);
    }

    virtual void RefreshView();
    virtual void SetRarityColors(settings::ItemRarity rarity);
    virtual void SetEmptySlotColors();

    // For cards set up in code; designers set the parts.
    struct Parts {
        Image* icon = nullptr;
        Image* iconPlaceholder = nullptr;
        Graphic* rootOutline = nullptr;
        EquipmentRarityBorder* rarityBorder = nullptr;
        Graphic* itemOutline = nullptr;
        Graphic* itemBack = nullptr;
        Graphic* backShade = nullptr;
        Graphic* selectionOutline = nullptr;
        services::LocalizedTextModule* levelText = nullptr;
        Image* legacyBadge = nullptr;
        GameObject* legacyText = nullptr;
        Button* button = nullptr;
    };
    void SetupParts(const Parts& parts, bool showLevelCap);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

    bool _showLevelCap = false;
    Ref<Image> _icon;
    Ref<Image> _iconPlaceholder;
    Ref<Graphic> _rootOutline;
    Ref<EquipmentRarityBorder> _rarityBorder;
    Ref<Graphic> _itemOutline;
    Ref<Graphic> _itemBack;
    Ref<Graphic> _backShade;
    Ref<Graphic> _selectionOutline;
    Ref<services::LocalizedTextModule> _levelText;
    bool _showLevelText = true;
    Ref<Image> _legacyBadge;
    Ref<GameObject> _legacyText;
    Ref<Button> _button;

    // Not stored.
    ItemPtr _item;
    int _levelCap = -1;
    Ref<RectTransform> _uiRect;
    EventConnection _clickConnection;

public:
    WF_SERIALIZABLE(EquipmentItemCardBase, WF_FIELD(_showLevelCap), WF_FIELD(_icon),
                    WF_FIELD(_iconPlaceholder), WF_FIELD(_rootOutline), WF_FIELD(_rarityBorder),
                    WF_FIELD(_itemOutline), WF_FIELD(_itemBack), WF_FIELD(_backShade),
                    WF_FIELD(_selectionOutline), WF_FIELD(_levelText), WF_FIELD(_showLevelText),
                    WF_FIELD(_legacyBadge), WF_FIELD(_legacyText), WF_FIELD(_button))
};

// The inventory card: the new, worn and upgrade badges and the lock mask.
class EquipmentItemCard : public EquipmentItemCardBase {
public:
    void RefreshView() override;
    bool IsAvailable() const { return !_lockMask || !_lockMask->ActiveSelf(); }
    // Shows or hides the lock mask, disabling the button while it shows.
    void SetLockMask(bool value);
    void MarkedSeen();
    void SetUpgradeBadge(bool show);
    void UpdateUpgradeBadgeAsLevelUp();

    void SetShowEquippedBadge(bool value) { _showEquippedBadge = value; }
    // The mark that a listed item is worn, shown only for a worn item while the card shows the mark.
    const GameObject* EquippedBadge() const { return _equippedBadge.Get(); }
    void SetShowNewBadge(bool value) { _showNewBadge = value; }
    void SetupBadges(GameObject* newBadge, GameObject* equippedBadge, GameObject* attentionBadge,
                     GameObject* lockMask) {
        _newBadge.Reset(newBadge);
        _equippedBadge.Reset(equippedBadge);
        _attentionBadge.Reset(attentionBadge);
        _lockMask.Reset(lockMask);
    }

protected:
    Ref<GameObject> _newBadge;
    // Shown on a worn item; an adaptive colour badge on it takes the item back's colour.
    Ref<GameObject> _equippedBadge;
    Ref<GameObject> _attentionBadge;
    Ref<GameObject> _lockMask;
    bool _showNewBadge = true;
    bool _showEquippedBadge = false;
    bool _showLevelUpBadge = false;

public:
    WF_SERIALIZABLE_DERIVED(EquipmentItemCard, EquipmentItemCardBase, WF_FIELD(_newBadge),
                            WF_FIELD(_equippedBadge), WF_FIELD(_attentionBadge), WF_FIELD(_lockMask),
                            WF_FIELD(_showNewBadge), WF_FIELD(_showEquippedBadge),
                            WF_FIELD(_showLevelUpBadge))
};

// A hero's equipment slot: its type icon shows while the slot is empty.
class EquipmentItemSlot : public EquipmentItemCard {
public:
    void RefreshView() override;
    settings::EquipmentItemType EquipmentType() const { return _equipmentType; }

protected:
    settings::EquipmentItemType _equipmentType = settings::EquipmentItemType::None;
    Ref<Image> _equipmentIcon;

public:
    WF_SERIALIZABLE_DERIVED(EquipmentItemSlot, EquipmentItemCard, WF_FIELD(_equipmentType),
                            WF_FIELD(_equipmentIcon))
};

}  // namespace wf::equipment
