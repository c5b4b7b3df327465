#pragma once
// One owned equipment item as the save keeps it in the inventory: the designer item id, its rarity and
// level, whether it is new to the player, and the key that identifies this item among equal ones. Its
// identity is the key: the worn slots hold keys, so re-forging, levelling or resetting an item in place
// keeps it worn. Saved as exactly "_id", "_rarity" (number), "_level" (number), "_isNew" and "_key"; the
// reader starts from the empty item (no id, Common, level 0, not new, empty key), and Validate repairs
// the level and the key of a collected or migrated item. Main thread only.

#include <string>
#include <utility>

#include "engine/core/Guid.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"

namespace wf::storage {

class EquipmentItem {
public:
    // The highest rarity re-forging reaches; the plus rarities above it come only from offers and data.
    static constexpr settings::ItemRarity TopTierRarity = settings::ItemRarity::Legendary;

    // The empty item the save reader fills.
    EquipmentItem() = default;
    // A Common level-1 item with a fresh key, not new.
    explicit EquipmentItem(std::string id)
        : _id(std::move(id)), _rarity(settings::ItemRarity::Common), _level(1), _key(NewKey()) {}
    // A new item marked new, with a fresh key; the level is kept as given.
    EquipmentItem(std::string id, settings::ItemRarity rarity, int level)
        : _id(std::move(id)), _rarity(rarity), _level(level), _isNew(true), _key(NewKey()) {}
    // Another piece like the source (its id, rarity and stored level) with a fresh key, marked new. A
    // named maker rather than the copy constructor: containers copy items and must keep their keys.
    static EquipmentItem CopyOf(const EquipmentItem& source) {
        return EquipmentItem(source._id, source._rarity, source._level);
    }

    const std::string& ID() const { return _id; }
    settings::ItemRarity Rarity() const { return _rarity; }
    const Guid& Key() const { return _key; }
    // The stored level clamped to 1 .. MaxLevel.
    int Level() const;
    int StoredLevel() const { return _level; }
    // The designer level cap of the rarity, at least 1 (1 without an entry).
    int MaxLevel() const;
    bool IsNew() const { return _isNew; }
    void SetIsNew(bool value) { _isNew = value; }
    // The save wears this key in some slot.
    bool IsEquipped() const;
    bool IsBasic() const { return _rarity == settings::ItemRarity::Common && Level() == 1; }
    bool IsLegacy() const;
    // Never for a legacy item or one at the top tier; else whether "PlayerStorage" covers the price of
    // the next rarity.
    bool IsAscensionAvailable() const;
    // Never for a legacy item or one at its cap; else whether "PlayerStorage" covers the level-up price
    // (a weapon's by the weapon type of its descriptor: a weapon without one offers no level-up).
    bool IsLevelUpAvailable() const;

    // A level below 1 becomes 1, an empty key a new one.
    void Validate();
    // One level up to the cap; charges nothing. The worn boosts are rebuilt when the item is worn.
    void LevelUp();
    void SetLevel(int level);
    // Below the top tier: one rarity up at the new level (not clamped); at or above it nothing changes.
    void Reforge(int newLevel);
    void ReforgeTo(settings::ItemRarity rarity, int level, bool markAsNew);
    // Common at level 1; id, key and new flag stay.
    void ResetAllUpgrades();
    // Rebuilds the save's worn boosts when this item is the worn one of its type.
    void UpdateItemIfEquipped() const;
    // The other's stored level minus this one's (the highest level sorts first).
    int CompareByLevelTo(const EquipmentItem& other) const { return other._level - _level; }
    // Equal id, rarity and stored level; the key is not compared.
    bool IsTheSame(const EquipmentItem& item) const {
        return _id == item._id && _rarity == item._rarity && _level == item._level;
    }
    std::string GetLocalizationKey() const { return _id + "_name_key"; }
    // The localized text of that key; without one the key, with an error logged.
    std::string GetLocalizedName() const;

    // For save migrations only: one field set without any refresh.
    void InjectRarity(settings::ItemRarity value) { _rarity = value; }
    void InjectNewID(std::string id) { _id = std::move(id); }

    bool operator==(const EquipmentItem&) const = default;

    // A fresh item key: a version-4 GUID drawn from the device clock's time and a count of the keys made
    // in this run, so keys made at different moments or one after another never repeat, and a headless
    // run (whose clock follows its frames) makes the same keys every time and so writes the same save.
    static Guid NewKey();

private:
    std::string _id;
    settings::ItemRarity _rarity = settings::ItemRarity::Common;
    int _level = 0;
    bool _isNew = false;
    Guid _key;

    WF_SERIALIZABLE(EquipmentItem, WF_FIELD(_id), WF_FIELD(_rarity), WF_FIELD(_level), WF_FIELD(_isNew),
                    WF_FIELD(_key))
};

}  // namespace wf::storage
