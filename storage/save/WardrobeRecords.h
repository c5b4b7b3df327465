#pragma once
// Two records that live in the save: the wardrobe of the player's outfits (what each character owns, wears
// and has not looked at yet, and the wardrobe's tutorial flags), and how buildings are shown. The building
// views belong to a later subsystem: until it exists the save keeps each building's record exactly as it
// was read and writes it back unchanged.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/serialization/Describe.h"
#include "engine/serialization/RawJson.h"
#include "settings/ShopTypes.h"

namespace wf::storage {

// One character's outfit: item ids (and set ids), compared by ordinal equality.
class CharacterOutfitData {
public:
    bool IsItemPurchased(const std::string& itemId) const { return _purchasedItems.contains(itemId); }
    void AddSelectedItem(const std::string& itemId) { _selectedItems.insert(itemId); }
    // The previous item leaves the worn set and the new one joins it.
    void SwitchSelectedItem(const std::string& previousItemId, const std::string& newItemId) {
        _selectedItems.erase(previousItemId);
        _selectedItems.insert(newItemId);
    }
    void AddPurchaseItem(const std::string& itemId) { _purchasedItems.insert(itemId); }
    void AddNewItem(const std::string& itemId) { _newItems.insert(itemId); }
    void RemoveNewItem(const std::string& itemId) { _newItems.erase(itemId); }
    template <class Ids>
    void AddSelectedItems(const Ids& ids) {
        _selectedItems.insert(ids.begin(), ids.end());
    }
    template <class Ids>
    void AddPurchasedItems(const Ids& ids) {
        _purchasedItems.insert(ids.begin(), ids.end());
    }
    bool IsAnySetItemUnEquipped(const std::string& setId) const {
        return _unEquippedItemSets.contains(setId);
    }
    // True when the set was not listed before.
    bool UnEquipItemFromSet(const std::string& setId) { return _unEquippedItemSets.insert(setId).second; }

    const std::set<std::string>& SelectedItems() const { return _selectedItems; }
    const std::set<std::string>& PurchasedItems() const { return _purchasedItems; }
    const std::set<std::string>& NewItems() const { return _newItems; }
    bool IsOldDataMigrated = false;

    bool operator==(const CharacterOutfitData&) const = default;

private:
    std::set<std::string> _selectedItems;
    std::set<std::string> _purchasedItems;
    std::set<std::string> _newItems;
    std::set<std::string> _unEquippedItemSets;

    WF_SERIALIZABLE(CharacterOutfitData, WF_FIELD(_selectedItems), WF_FIELD(_purchasedItems),
                    WF_FIELD(_newItems), WF_FIELD(_unEquippedItemSets), WF_FIELD(IsOldDataMigrated))
};

class WardrobeData {
public:
    // Keyed by the character type's name ("Hero", "Princess").
    const std::map<settings::WardrobeCharacterType, CharacterOutfitData>& CharactersOutfitData() const {
        return _charactersOutfitData;
    }
    // The record of the character, or null.
    CharacterOutfitData* GetCharacterOutfitData(settings::WardrobeCharacterType type) {
        const auto it = _charactersOutfitData.find(type);
        return it == _charactersOutfitData.end() ? nullptr : &it->second;
    }
    // Stores the record under the type, replacing an earlier one.
    void AddCharacterOutfitData(settings::WardrobeCharacterType type, CharacterOutfitData data) {
        _charactersOutfitData.insert_or_assign(type, std::move(data));
    }
    int PurchaseScreenOpeningNumber = 0;
    bool IsShowBuildingTutorialEnabled = true;
    bool IsOpenBuildingTutorialEnabled = true;
    bool IsOpenScreenTutorialEnabled = true;

    bool operator==(const WardrobeData&) const = default;

private:
    std::map<settings::WardrobeCharacterType, CharacterOutfitData> _charactersOutfitData;

    WF_SERIALIZABLE(WardrobeData, WF_FIELD(_charactersOutfitData, ::wf::ser::EnumAsName()),
                    WF_FIELD(PurchaseScreenOpeningNumber), WF_FIELD(IsShowBuildingTutorialEnabled),
                    WF_FIELD(IsOpenBuildingTutorialEnabled), WF_FIELD(IsOpenScreenTutorialEnabled))
};

class BuildingsViewData {
public:
    // Building id to its view record.
    std::map<std::string, ser::RawJson>& Buildings() { return _buildings; }

    bool operator==(const BuildingsViewData&) const = default;

private:
    std::map<std::string, ser::RawJson> _buildings;

    WF_SERIALIZABLE(BuildingsViewData, WF_FIELD(_buildings))
};

}  // namespace wf::storage
