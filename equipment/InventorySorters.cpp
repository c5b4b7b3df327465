/*
 * Orders cards in place through one shared comparison; the sorters differ only in their list of
 * keys. SortItems calls Compare for pairs of cards, and Compare returns at the first step that
 * tells them apart: emptiness, then the three state rules, then the keys. Item types come from the
 * injected callback when there is one, otherwise from the game settings.
 */
#include "equipment/InventorySorters.h"

#include <algorithm>

#include "equipment/EquipmentItemCard.h"
#include "settings/GameSettings.h"

namespace wf::equipment {

using settings::EquipmentItemType;

int Sort::TypeOrder(EquipmentItemType type) {
    switch (type) {
        case EquipmentItemType::Weapon:
            return 0;
        case EquipmentItemType::Shield:
            return 1;
        case EquipmentItemType::Armor:
            return 2;
        case EquipmentItemType::Helmet:
            return 3;
        case EquipmentItemType::Cape:
            return 4;
        case EquipmentItemType::Artifact:
            return 5;
        // Types without a rank of their own tie with each other here, so the next key decides
        // between them.
        default:
            return EOL;
    }
}

SorterBase::SorterBase(std::string titleKey, std::vector<Key> keys, TypeOf typeOf)
    : _titleKey(std::move(titleKey)), _keys(std::move(keys)), _typeOf(std::move(typeOf)) {}

EquipmentItemType SorterBase::TypeOfId(std::string_view id) const {
    if (_typeOf) return _typeOf(id);
    const auto* settings = settings::GameSettings::Instance();
    // Without settings each id reads as None, which ranks as EOL, so the Type key separates
    // nothing.
    return settings ? settings->GetEquipmentType(id) : EquipmentItemType::None;
}

namespace {

// 7 gives 1 - 0 = 1 and -7 gives 0 - 1 = -1, so the result can be negated without overflow.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

// With First the cards that have the property lead; with Last they follow.
int Rule(bool a, bool b, SortingState state) {
    if (state == SortingState::SkipRule || a == b) return 0;
    const int havingFirst = a ? -1 : 1;
    return state == SortingState::First ? havingFirst : -havingFirst;
}

}  // namespace

int SorterBase::Compare(const EquipmentItemCard& a, const EquipmentItemCard& b, bool descending,
                        SortingState equipped, SortingState hidden, SortingState legacy) const {
    if (a.IsEmpty() != b.IsEmpty()) return a.IsEmpty() ? 1 : -1;
    if (a.IsEmpty()) return 0;
    // The rule is fed the negated availability: the property that leads or follows is being
    // unavailable.
    if (int r = Rule(!a.IsAvailable(), !b.IsAvailable(), hidden)) return r;
    if (int r = Rule(a.IsItemEquipped(), b.IsItemEquipped(), equipped)) return r;
    if (int r = Rule(a.IsItemLegacy(), b.IsItemLegacy(), legacy)) return r;
    for (Key key : _keys) {
        int r = 0;
        switch (key) {
            case Key::Type:
                r = Sign(Sort::TypeOrder(TypeOfId(a.ItemID())) - Sort::TypeOrder(TypeOfId(b.ItemID())));
                break;
            case Key::Name:
                r = Sign(a.ItemID().compare(b.ItemID()));
                break;
            case Key::Rarity:
                r = Sign(static_cast<int>(b.ItemRarity()) - static_cast<int>(a.ItemRarity()));
                break;
            case Key::Level:
                r = Sign(b.ItemLevel() - a.ItemLevel());
                break;
        }
        // Level 3 against level 1 gives Sign(1 - 3) = -1, so descending puts the higher level
        // first; by Type it puts Weapon before Shield. Ascending flips the keys only, so empty
        // cards and the state rules keep their places.
        if (r != 0) return descending ? r : -r;
    }
    return 0;
}

void SorterBase::SortItems(std::vector<EquipmentItemCard*>& cards, bool descending, SortingState equipped,
                           SortingState hidden, SortingState legacy) const {
    // Cards are dereferenced unchecked, so the list must hold no null. std::sort is not stable:
    // cards that compare equal may end up in either order.
    std::sort(cards.begin(), cards.end(), [&](const EquipmentItemCard* a, const EquipmentItemCard* b) {
        return Compare(*a, *b, descending, equipped, hidden, legacy) < 0;
    });
}

// Each sorter keeps its own copy of typeOf.
std::vector<std::unique_ptr<ISorter>> MakeInventorySorters(const SorterBase::TypeOf& typeOf) {
    std::vector<std::unique_ptr<ISorter>> sorters;
    sorters.push_back(std::make_unique<SorterByName>(typeOf));
    sorters.push_back(std::make_unique<SorterByType>(typeOf));
    sorters.push_back(std::make_unique<SorterByRarity>(typeOf));
    sorters.push_back(std::make_unique<SorterByLevel>(typeOf));
    return sorters;
}

}  // namespace wf::equipment
