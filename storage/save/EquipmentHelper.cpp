#include "storage/save/EquipmentHelper.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "storage/save/ISaveServices.h"

namespace wf::storage {

bool EquipmentHelper::IsEquipmentLegacy(std::string_view id) {
    return std::find(LegacyIDs.begin(), LegacyIDs.end(), id) != LegacyIDs.end();
}

std::string EquipmentHelper::ToLocalizationKey(settings::ItemRarity rarity) {
    std::string name = ser::NameOrNumber(rarity);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name + "_key";
}

namespace {

std::string LocalizedText(const std::string& key) {
    ISaveServices* services = SaveServices();
    if (services && services->HasLocalizedString(key)) {
        try {
            return services->GetLocalizedString(key);
        } catch (const std::exception& error) {
            Debug::LogError("Rarity text " + key + ": " + error.what());
            return key;
        }
    }
    Debug::LogError("Rarity text " + key + " has no localized text.");
    return key;
}

}  // namespace

std::string EquipmentHelper::ToLocalizedString(settings::ItemRarity rarity) {
    using settings::ItemRarity;
    switch (rarity) {
        case ItemRarity::EpicPlus:
            return LocalizedText(ToLocalizationKey(ItemRarity::Epic)) + " +1";
        case ItemRarity::LegendaryPlus:
            return LocalizedText(ToLocalizationKey(ItemRarity::Legendary)) + " +1";
        default:
            return LocalizedText(ToLocalizationKey(rarity));
    }
}

}  // namespace wf::storage
