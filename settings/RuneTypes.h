#pragma once
// The runes that price and reward equipment, and which rune prices a weapon kind or an equipment slot. They
// name resource types only, so they sit with the settings that define those types: the equipment and hero
// level-up prices and the save's patrol rewards use them as well as the economy.

#include <map>
#include <vector>

#include "settings/SettingsEnums.h"

namespace wf::settings {

class RuneTypes {
public:
    // The runes that price and reward equipment, in this order; RuneWeaponKatana, RuneWeaponHummer and
    // RuneUnspecified are not among them.
    static const std::vector<ResourceType> RunesList;

    // The rune that prices a weapon kind; None for Default and unknown kinds.
    static ResourceType ToRuneType(WeaponType weaponType);
    // The rune that prices an equipment slot; None for Weapon, Bag, Pet, None and unknown slots.
    static ResourceType ToRuneType(EquipmentItemType equipmentType);

    // Each of the eight runes with 0, then count draws each adding 1 to a rune picked with equal chance
    // (the engine's random source). A count of 0 or less draws nothing.
    static std::map<ResourceType, int> GetRandomRunesSet(int count);
};

}  // namespace wf::settings
