#pragma once
// One owned equipment item as the save keeps it in the inventory: the designer item id, its rarity and
// level, whether it is new to the player, and the key that identifies this item among equal ones.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Guid.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"

namespace wf::storage {

class EquipmentItem {
public:
    EquipmentItem() = default;
    // A new item marked new, with a fresh key.
    EquipmentItem(std::string id, settings::ItemRarity rarity, int level)
        : _id(std::move(id)), _rarity(rarity), _level(level), _isNew(true), _key(Guid::NewGuid()) {}

    // Whether an item id is a legacy item, asked of the equipment helper once it exists; without an answer
    // no item is legacy.
    static void SetLegacyItemQuery(std::function<bool(const std::string&)> query);

    const std::string& ID() const { return _id; }
    settings::ItemRarity Rarity() const { return _rarity; }
    // Only the migrations change an owned item's rarity (old rarities were remapped once).
    void SetRarity(settings::ItemRarity value) { _rarity = value; }
    // The stored level clamped to 1 .. the designer level cap of the rarity.
    int Level() const;
    int StoredLevel() const { return _level; }
    bool IsNew() const { return _isNew; }
    void SetIsNew(bool value) { _isNew = value; }
    const Guid& Key() const { return _key; }
    bool IsLegacy() const;
    // Repairs a loaded item: a level below 2 becomes 1, an empty key gets a new one.
    void Validate();

    bool operator==(const EquipmentItem&) const = default;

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
