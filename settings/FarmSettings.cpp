/*
 * Answers questions about farms and the settlement by scanning the loaded lists on every call,
 * with no index or cache to keep in step. Lookups of a single entry stop at the first match, so
 * list order decides between duplicates, and a miss gives a fixed fallback instead of an error.
 * Returned pointers lead into the settings object's own lists and last only as long as those stay
 * unchanged.
 */
#include "settings/FarmSettings.h"

#include <algorithm>

#include "app/lark/NumericExtensions.h"
#include "engine/serialization/Serialization.h"

namespace wf::settings {

// ---- FarmSettings ----

const FarmDescriptor* FarmSettings::GetFarmDescriptor(std::string_view farmId) const {
    for (const FarmDescriptor& farm : _farmDescriptors)
        if (farm.FarmId() == farmId) return &farm;
    return nullptr;
}

ResourcePrice FarmSettings::GetAnimalPrice(std::string_view farmId, int index) const {
    const FarmDescriptor* farm = GetFarmDescriptor(farmId);
    // The empty check must precede the clamp: without prices the upper bound would be -1, below
    // the lower bound of 0, which std::clamp does not allow.
    if (!farm || farm->Prices().empty()) return ResourcePrice(static_cast<ResourceType>(0), 0);
    const int last = static_cast<int>(farm->Prices().size()) - 1;
    // With three prices, index -1 gives the first and index 5 the third, so the last price holds
    // for all later animals.
    return farm->Prices()[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

int FarmSettings::GetMaxAnimalCount(std::string_view farmId) const {
    const FarmDescriptor* farm = GetFarmDescriptor(farmId);
    return farm ? farm->MaxCount() : 0;
}

int FarmSettings::GetMaxAnimalCountFromAllFarms(AIAnimalType animalType) const {
    int total = 0;
    // Farms sharing an animal kind all count: two with a maximum of 12 give 24.
    for (const FarmDescriptor& farm : _farmDescriptors)
        if (farm.Type() == animalType) total = lark::SafePlus(total, farm.MaxCount());
    return total;
}

// ---- SettlementSettings ----

const NPCDescription* SettlementSettings::FindDescription(AINPCType type) const {
    for (const NPCDescription& description : _designer._npcDescriptions)
        if (description.Type() == type) return &description;
    return nullptr;
}

const std::string* SettlementSettings::GetNPCSprite(AINPCType type) const {
    const NPCDescription* description = FindDescription(type);
    // A character found with an empty sprite yields a pointer to an empty string; null means no
    // description.
    return description ? &description->Sprite() : nullptr;
}

const std::string* SettlementSettings::GetNPCTaskSprite(AINPCType type) const {
    const NPCDescription* description = FindDescription(type);
    return description ? &description->TaskSprite() : nullptr;
}

std::optional<std::string> SettlementSettings::GetDefaultPrincessInventoryItem(
    PrincessInventoryType type) const {
    for (const PrincessInventorySet& item : _defaultPrincessInventorySet)
        if (item.Type() == type) return item.Id();
    return std::nullopt;
}

PrincessInventoryType SettlementSettings::GetPrincessInventoryType(std::string_view id) const {
    for (const PrincessInventorySet& item : _princessInventorySet)
        if (item.Id() == id) return item.Type();
    // Callers cannot tell this fallback from a real dress, and ids listed only among the default
    // items end here too.
    return PrincessInventoryType::Dress;
}

std::vector<std::string> SettlementSettings::GetPrincessInventoryItemsOfType(
    PrincessInventoryType type) const {
    std::vector<std::string> ids;
    for (const PrincessInventorySet& item : _princessInventorySet)
        if (item.Type() == type) ids.push_back(item.Id());
    return ids;
}

void SettlementSettings::ReadDesignerFields(const ser::Reader& section) {
    // Fills only the designer part; the section's other members keep their values.
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

}  // namespace wf::settings
