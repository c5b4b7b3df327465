#pragma once
// The worn equipment on a character model: for each equipment type a set of visual items, one per id the
// model can show, of which the worn id's shows. On the hero's model (a player character set) it follows
// the save's worn slots: rebuilt from them whenever it is enabled (in an intro scene the six intro items
// instead), then changed with every equip and unequip; with the settings' auto-equip on, a first helmet,
// armour, shield or cape collected into an empty slot is worn at once (weapons and artifacts never are).
// Display models are set directly. A type without a set on the model is ignored. Main thread only.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "creatures/npcs/ModelParts.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "equipment/CharacterInventoryItem.h"
#include "settings/SettingsEnums.h"

namespace wf::session {
class PlayerCharacter;
}
namespace wf::storage {
class EquipmentItem;
}

namespace wf::equipment {

using settings::EquipmentItemType;

class CharacterInventory : public creatures::IModelEquipment {
public:
    // What the hero wears in intro scenes.
    static const std::map<EquipmentItemType, std::string>& IntroItems();

    struct InventoryItemSet {
        EquipmentItemType _itemType = EquipmentItemType::None;
        std::vector<Ref<CharacterInventoryItem>> _inventoryItems;
        Ref<CharacterInventoryItem> _defaultItem;
        Ref<CharacterInventoryItem> _defaultItem2;

        // Every item switches for the id (a blank id counts as none); the first default hides and the
        // second shows exactly when no id is given.
        void Select(const std::string& id) const;

        WF_SERIALIZABLE(InventoryItemSet, WF_FIELD(_itemType), WF_FIELD(_inventoryItems),
                        WF_FIELD(_defaultItem), WF_FIELD(_defaultItem2))
    };

    // Selects the id in the first set of the type; an empty id hides the type's items.
    void EquipInventoryItem(EquipmentItemType itemType, const std::string& itemId) override;
    // Hides each type's items and keeps them hidden when the model is rebuilt.
    void HideInventoryItems(const std::vector<EquipmentItemType>& items);
    // The hunting tool shows in the weapon set.
    void EquipHuntingInventory(const std::string& id) { EquipInventoryItem(EquipmentItemType::Weapon, id); }
    bool IsPlayerAndFisher() const;
    const std::vector<InventoryItemSet>& Sets() const { return _inventoryItemSets; }

    // For models set up in code; designers set the fields.
    void Setup(std::vector<InventoryItemSet> sets, session::PlayerCharacter* playerCharacter,
               bool dontUseWeapon = false);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    const InventoryItemSet* FindSet(EquipmentItemType type) const;
    // The worn id of each slot; a worn key without its item leaves the save's slots.
    std::map<EquipmentItemType, std::string> WornIds() const;
    void OnItemEquipped(EquipmentItemType type, storage::EquipmentItem* item);
    void OnItemCollected(storage::EquipmentItem& item);

    std::vector<InventoryItemSet> _inventoryItemSets;
    bool _dontUseWeapon = false;
    Ref<session::PlayerCharacter> _playerCharacter;

    // Not stored.
    std::set<EquipmentItemType> _hiddenItems;
    EventConnection _equippedConnection;
    EventConnection _collectedConnection;

public:
    WF_SERIALIZABLE(CharacterInventory, WF_FIELD(_inventoryItemSets), WF_FIELD(_dontUseWeapon),
                    WF_FIELD(_playerCharacter))
};

}  // namespace wf::equipment
