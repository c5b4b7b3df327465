/*
 * Answers questions about a resource type from its value alone, keeping no state. Shells, gems and
 * spheres are runs of consecutive enum numbers, glyphs are compared one by one, and runes, fossils
 * and currencies are left to the settings and storage code, so a change there shows here too.
 * IsFish has no list of its own and takes its answer from ToFishResourceType.
 */
#include "economy/resources/ResourceExtensions.h"

#include <algorithm>
#include <cctype>

#include "settings/RuneTypes.h"

namespace wf::economy {

namespace {

using enum ResourceType;

// Both ends count, and the order is that of the enum's numbers, so a value numbered between first
// and last joins the kind without any change here.
bool InRange(ResourceType type, ResourceType first, ResourceType last) {
    return type >= first && type <= last;
}

}  // namespace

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
    const auto& runes = settings::RuneTypes::RunesList;
    return std::find(runes.begin(), runes.end(), type) != runes.end();
}

bool ResourceExtensions::IsFossil(ResourceType type) {
    return storage::ResourceStorageContainer::IsFossil(type);
}

bool ResourceExtensions::IsFish(ResourceType type) {
    // Fish1 doubles as the answer for everything that is no special fish: Tuna maps to Tuna and
    // counts, while Fish and Wood both fall to Fish1 and do not. A new kind counts only once the
    // switch has a case for it.
    return ToFishResourceType(type) != FishResourceType::Fish1;
}

std::optional<Currency> ResourceExtensions::ToCurrency(ResourceType type) {
    return storage::ResourceStorageContainer::CurrencyOf(type);
}

std::optional<ResourceType> ResourceExtensions::ToResource(Currency currency) {
    return storage::ResourceStorageContainer::ResourceOf(currency);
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
    // The name is found from the number, so FossilEnd, which shares 107 with FossilColumn4, gives
    // "fossilcolumn4_name_key".
    std::string key = ser::NameOrNumber(type);
    // Resource names are ASCII apart from the two aliases that no value writes.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key + "_name_key";
}

}  // namespace wf::economy
