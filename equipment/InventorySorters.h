#pragma once
// The four orders of the equipment tab's cards. Every sorter puts empty cards last, then applies the
// masked, worn and legacy rules (each First, Last or skipped), then its own keys. The index of a sorter
// is what the save keeps as the chosen order. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/SettingsEnums.h"

namespace wf::equipment {

class EquipmentItemCard;

enum class SortingState : std::int32_t { First = 1, SkipRule = 0, Last = -1 };

namespace Sort {
inline constexpr int EOL = 100;
// Weapon 0, Shield 1, Armor 2, Helmet 3, Cape 4, Artifact 5; everything else EOL.
int TypeOrder(settings::EquipmentItemType type);
}  // namespace Sort

class ISorter {
public:
    virtual ~ISorter() = default;
    virtual std::string GetTitleKey() const = 0;
    virtual void SortItems(std::vector<EquipmentItemCard*>& cards, bool descending, SortingState equipped,
                           SortingState hidden, SortingState legacy) const = 0;
};

class SorterBase : public ISorter {
public:
    enum class Key { Type, Name, Rarity, Level };
    // The equipment type of an item id; the settings' by default.
    using TypeOf = std::function<settings::EquipmentItemType(std::string_view id)>;

    SorterBase(std::string titleKey, std::vector<Key> keys, TypeOf typeOf = {});
    std::string GetTitleKey() const override { return _titleKey; }
    void SortItems(std::vector<EquipmentItemCard*>& cards, bool descending, SortingState equipped,
                   SortingState hidden, SortingState legacy) const override;
    // Negative puts a first.
    int Compare(const EquipmentItemCard& a, const EquipmentItemCard& b, bool descending,
                SortingState equipped, SortingState hidden, SortingState legacy) const;

private:
    settings::EquipmentItemType TypeOfId(std::string_view id) const;

    std::string _titleKey;
    std::vector<Key> _keys;
    TypeOf _typeOf;
};

// The four orders the player picks from, each its title key and its keys after the common rules.
class SorterByName : public SorterBase {
public:
    explicit SorterByName(TypeOf typeOf = {})
        : SorterBase("sort_by_name_key", {Key::Type, Key::Name, Key::Rarity, Key::Level}, std::move(typeOf)) {
    }
};
class SorterByType : public SorterBase {
public:
    explicit SorterByType(TypeOf typeOf = {})
        : SorterBase("sort_by_type_key", {Key::Type, Key::Rarity, Key::Level}, std::move(typeOf)) {}
};
class SorterByRarity : public SorterBase {
public:
    explicit SorterByRarity(TypeOf typeOf = {})
        : SorterBase("sort_by_rarity_key", {Key::Rarity, Key::Level, Key::Type}, std::move(typeOf)) {}
};
class SorterByLevel : public SorterBase {
public:
    explicit SorterByLevel(TypeOf typeOf = {})
        : SorterBase("sort_by_level_key", {Key::Level, Key::Rarity, Key::Type}, std::move(typeOf)) {}
};

// By name, type, rarity and level, in this order (the dropdown's and the saved index's).
std::vector<std::unique_ptr<ISorter>> MakeInventorySorters(const SorterBase::TypeOf& typeOf = {});

}  // namespace wf::equipment
