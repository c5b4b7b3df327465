/*
 * Maps weapon kinds and equipment slots to runes and draws random sets of runes. The random draw
 * picks from the same list that fills its result, so a rune added to the list takes part in both.
 */
#include "settings/RuneTypes.h"

#include "engine/core/Random.h"

namespace wf::settings {

using enum ResourceType;

const std::vector<ResourceType> RuneTypes::RunesList = {
    RuneHelmet,   RuneArmor,     RuneShield,      RuneCape,
    RuneArtifact, RuneWeaponAxe, RuneWeaponSword, RuneWeaponArrow,
};

ResourceType RuneTypes::ToRuneType(WeaponType weaponType) {
    switch (weaponType) {
        case WeaponType::Sword:
        case WeaponType::Katana:
            return RuneWeaponSword;
        case WeaponType::Axe:
        case WeaponType::Hammer:
            return RuneWeaponAxe;
        case WeaponType::Bow:
        case WeaponType::Throwing:
            return RuneWeaponArrow;
        case WeaponType::Default:
            break;
    }
    // Reached by Default and by numbers that match no case.
    return None;
}

ResourceType RuneTypes::ToRuneType(EquipmentItemType equipmentType) {
    switch (equipmentType) {
        case EquipmentItemType::Helmet:
            return RuneHelmet;
        case EquipmentItemType::Armor:
            return RuneArmor;
        case EquipmentItemType::Shield:
            return RuneShield;
        case EquipmentItemType::Cape:
            return RuneCape;
        case EquipmentItemType::Artifact:
            return RuneArtifact;
        default:
            return None;
    }
}

std::map<ResourceType, int> RuneTypes::GetRandomRunesSet(int count) {
    std::map<ResourceType, int> runes;
    // Entered at 0 first, so runes that are never drawn still appear in the result.
    for (ResourceType rune : RunesList) runes[rune] = 0;
    const int kinds = static_cast<int>(RunesList.size());
    // The index must stay within 0 to 7 for eight runes, so this relies on Range leaving out its
    // upper bound.
    for (int i = 0; i < count; ++i) ++runes[RunesList[static_cast<std::size_t>(Random::Range(0, kinds))]];
    return runes;
}

}  // namespace wf::settings
