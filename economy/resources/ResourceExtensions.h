#pragma once
// The classification of resource types (shells, gems, spheres, glyphs, runes, fossils, fish) and the
// mappings between resource types, currencies, rarities, fish kinds and text keys. The runes' own list and
// mappings are settings::RuneTypes.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/resources/FishResourceType.h"
#include "scene/resources/ResourceBehaviourType.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"
#include "storage/save/ResourceStorageContainer.h"

namespace wf::economy {

using settings::ResourceType;
// The four currencies, indexing the save's currency list.
using storage::Currency;
// The flags with which a pick-up is put into the world.
using scene::ResourceBehaviourType;

class ResourceExtensions {
public:
    static bool IsShell(ResourceType type);
    static bool IsGem(ResourceType type);
    static bool IsAscensionSphere(ResourceType type);
    static bool IsGlyph(ResourceType type);
    // One of settings::RuneTypes::RunesList.
    static bool IsRune(ResourceType type);
    // The storage model's fossil list: one list for both.
    static bool IsFossil(ResourceType type);
    // A fish kind other than the plain one; the plain Fish resource is not counted.
    static bool IsFish(ResourceType type);

    static std::optional<Currency> ToCurrency(ResourceType type);
    // None for a number that is not a currency.
    static std::optional<ResourceType> ToResource(Currency currency);

    // The rarity an ascension sphere stands for; Common for any other type.
    static settings::ItemRarity ToRarity(ResourceType type);
    // Fish1 for every type that is not a special fish, the plain Fish included.
    static FishResourceType ToFishResourceType(ResourceType type);
    // The type's written name in lower case followed by "_name_key" ("ironore_name_key"); an aliased value
    // uses its first name, a number without a name its digits.
    static std::string ToLocalizationKey(ResourceType type);
    // The resource of the running game event.
    static ResourceType EventResourceType() { return ResourceType::HalloweenHat; }
};

}  // namespace wf::economy
