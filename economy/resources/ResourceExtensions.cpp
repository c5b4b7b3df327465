#include "economy/resources/ResourceExtensions.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Random.h"

namespace wf::economy {

namespace {

using enum ResourceType;

bool InRange(ResourceType type, ResourceType first, ResourceType last) {
    return type >= first && type <= last;
}

}  // namespace

const std::vector<ResourceType> ResourceExtensions::RunesList = {
    RuneHelmet,   RuneArmor,     RuneShield,      RuneCape,
    RuneArtifact, RuneWeaponAxe, RuneWeaponSword, RuneWeaponArrow,
};

bool ResourceExtensions::IsShell(ResourceType type) {
    return InRange(type, Shell, ShellStar);
}

bool ResourceExtensions::IsGem(ResourceType type) {
    return InRange(type, Sapphire, Crystal);
}

bool ResourceExtensions::IsAscensionSphere(ResourceType type) {
    return InRange(type, OrbUncommon, OrbLegend);
}

bool ResourceExtensions::IsGlyph(ResourceType type) {
    return type == GlyphCommon || type == GlyphSpecial;
}

bool ResourceExtensions::IsRune(ResourceType type) {
    return std::find(RunesList.begin(), RunesList.end(), type) != RunesList.end();
}

bool ResourceExtensions::IsFossil(ResourceType type) {
    return storage::ResourceStorageContainer::IsFossil(type);
}

bool ResourceExtensions::IsFish(ResourceType type) {
    return ToFishResourceType(type) != FishResourceType::Fish1;
}

std::optional<Currency> ResourceExtensions::ToCurrency(ResourceType type) {
    return storage::ResourceStorageContainer::CurrencyOf(type);
}

std::optional<ResourceType> ResourceExtensions::ToResource(Currency currency) {
    return storage::ResourceStorageContainer::ResourceOf(currency);
}

ResourceType ResourceExtensions::ToRuneType(settings::WeaponType weaponType) {
    using settings::WeaponType;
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
    return None;
}

ResourceType ResourceExtensions::ToRuneType(settings::EquipmentItemType equipmentType) {
    using settings::EquipmentItemType;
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

settings::ItemRarity ResourceExtensions::ToRarity(ResourceType type) {
    using settings::ItemRarity;
    switch (type) {
        case OrbUncommon:
            return ItemRarity::Uncommon;
        case OrbRare:
            return ItemRarity::Rare;
        case OrbEpic:
            return ItemRarity::Epic;
        case OrbLegend:
            return ItemRarity::Legendary;
        default:
            return ItemRarity::Common;
    }
}

FishResourceType ResourceExtensions::ToFishResourceType(ResourceType type) {
    switch (type) {
        case Fish2:
            return FishResourceType::Fish2;
        case Fish3:
            return FishResourceType::Fish3;
        case Crab:
            return FishResourceType::Crab;
        case Octopus:
            return FishResourceType::Octopus;
        case Salmon:
            return FishResourceType::Salmon;
        case Shrims:
            return FishResourceType::Shrims;
        case Squid:
            return FishResourceType::Squid;
        case Tuna:
            return FishResourceType::Tuna;
        case FireFish:
            return FishResourceType::FireFish;
        case Herring:
            return FishResourceType::Herring;
        case BlueCrab:
            return FishResourceType::BlueCrab;
        default:
            return FishResourceType::Fish1;
    }
}

std::string ResourceExtensions::ToLocalizationKey(ResourceType type) {
    std::string key = ser::NameOrNumber(type);
    // Resource names are ASCII apart from the two aliases that no value writes.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key + "_name_key";
}

std::map<ResourceType, int> ResourceExtensions::GetRandomRunesSet(int count) {
    std::map<ResourceType, int> runes;
    for (ResourceType rune : RunesList) runes[rune] = 0;
    const int kinds = static_cast<int>(RunesList.size());
    for (int i = 0; i < count; ++i) ++runes[RunesList[static_cast<std::size_t>(Random::Range(0, kinds))]];
    return runes;
}

}  // namespace wf::economy
