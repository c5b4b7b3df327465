#pragma once
// A reward bundle: resources, equipment items, backpacks, wardrobe items and reward chests, any of which
// may be absent. Shared by the designer settings (offers, events, chests), the mail letters and the
// game-server reward giver, which grant what it holds. Beside it: the rarity-to-integer pair of the
// inventory settings.
//
// JSON: the five arrays are "Resources", "Equipments", "Backpacks", "WardrobeItems" and "Chests", each
// left out while absent. A null value for one of them is ignored (the array keeps what it held), so a
// remote configuration that writes null cannot leave a designer bundle half empty by accident.

#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"
#include "storage/save/ResourcePairs.h"

namespace wf::storage {

using settings::ItemRarity;

// One equipment item of a reward: its id, rarity and level, and whether the rarity may be rolled.
class EquipmentReward {
public:
    EquipmentReward() = default;
    EquipmentReward(std::string equipmentID, ItemRarity rarity, int level, bool canBeRolled)
        : _equipmentID(std::move(equipmentID)), _rarity(rarity), _level(level), _canBeRolled(canBeRolled) {}

    const std::string& EquipmentID() const { return _equipmentID; }
    ItemRarity Rarity() const { return _rarity; }
    int Level() const { return _level; }
    bool CanBeRolled() const { return _canBeRolled; }

    bool operator==(const EquipmentReward&) const = default;

private:
    std::string _equipmentID;
    ItemRarity _rarity{};
    int _level = 0;
    bool _canBeRolled = false;

    WF_SERIALIZABLE(EquipmentReward, WF_MEMBER("Id", _equipmentID), WF_MEMBER("Rarity", _rarity),
                    WF_MEMBER("Level", _level), WF_MEMBER("CanBeRolled", _canBeRolled))
};

class Rewards {
public:
    template <class T>
    using Items = std::optional<std::vector<T>>;

    // Every array absent.
    Rewards() = default;
    // Each given array is copied; an absent one stays absent.
    Rewards(Items<ResourceIntPair> resources, Items<EquipmentReward> equipments, Items<std::string> backpacks,
            Items<std::string> wardrobeItems, Items<std::string> chests);

    // The number of entries of all five arrays, computed once and then kept (until a read replaces one of
    // the arrays).
    int Count() const;
    int CalculateItemsCount() const;

    bool HasResources() const { return HasItems(_resources); }
    bool HasEquipments() const { return HasItems(_equipments); }
    bool HasBackpacks() const { return HasItems(_backpacks); }
    bool HasWardrobeItems() const { return HasItems(_wardrobeItems); }
    bool HasChests() const { return HasItems(_chests); }

    // The arrays; empty optionals where absent.
    const Items<ResourceIntPair>& Resources() const { return _resources; }
    const Items<EquipmentReward>& Equipments() const { return _equipments; }
    const Items<std::string>& Backpacks() const { return _backpacks; }
    const Items<std::string>& WardrobeItems() const { return _wardrobeItems; }
    const Items<std::string>& Chests() const { return _chests; }

private:
    template <class T>
    static bool HasItems(const Items<T>& items) {
        return items && !items->empty();
    }
    template <class T>
    void ReadItems(Items<T>& target, Items<T>&& value) {
        if (!value) return;  // null is ignored
        target = std::move(value);
        _count = -1;
    }
    void ReadResources(Items<ResourceIntPair> value) { ReadItems(_resources, std::move(value)); }
    void ReadEquipments(Items<EquipmentReward> value) { ReadItems(_equipments, std::move(value)); }
    void ReadBackpacks(Items<std::string> value) { ReadItems(_backpacks, std::move(value)); }
    void ReadWardrobeItems(Items<std::string> value) { ReadItems(_wardrobeItems, std::move(value)); }
    void ReadChests(Items<std::string> value) { ReadItems(_chests, std::move(value)); }

    mutable int _count = -1;
    Items<ResourceIntPair> _resources;
    Items<EquipmentReward> _equipments;
    Items<std::string> _backpacks;
    Items<std::string> _wardrobeItems;
    Items<std::string> _chests;

    WF_SERIALIZABLE(Rewards, WF_PROPERTY("Resources", Resources, ReadResources, ser::OmitNull()),
                    WF_PROPERTY("Equipments", Equipments, ReadEquipments, ser::OmitNull()),
                    WF_PROPERTY("Backpacks", Backpacks, ReadBackpacks, ser::OmitNull()),
                    WF_PROPERTY("WardrobeItems", WardrobeItems, ReadWardrobeItems, ser::OmitNull()),
                    WF_PROPERTY("Chests", Chests, ReadChests, ser::OmitNull()))
};

// An item rarity with an integer (the inventory settings' level cap per rarity). A value: reading one
// builds it anew.
class RarityIntPair {
public:
    RarityIntPair() = default;
    RarityIntPair(ItemRarity type, int value) : _type(type), _value(value) {}

    ItemRarity Type() const { return _type; }
    int Value() const { return _value; }

    bool operator==(const RarityIntPair&) const = default;

private:
    ItemRarity _type{};
    int _value = 0;

    WF_SERIALIZABLE(RarityIntPair, WF_FIELD(_type), WF_FIELD(_value))
};

}  // namespace wf::storage

namespace wf::ser {
template <>
struct Serializer<storage::RarityIntPair> : storage::ValueRecordSerializer<storage::RarityIntPair> {};
}  // namespace wf::ser
