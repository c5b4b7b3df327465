/*
 * Decides which equipment ids may not drop and turns rarities and equipment keys into shown text.
 * Both text paths end in LocalizedText, which returns the key itself when no text can be had, so
 * callers get something to show.
 */
#include "storage/save/EquipmentHelper.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/Sections.h"
#include "storage/save/ISaveServices.h"

namespace wf::storage {

bool EquipmentHelper::IsEquipmentLegacy(std::string_view id) {
    return std::find(LegacyIDs.begin(), LegacyIDs.end(), id) != LegacyIDs.end();
}

std::string EquipmentHelper::ToLocalizationKey(settings::ItemRarity rarity) {
    std::string name = ser::NameOrNumber(rarity);
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name + "_key";
}

bool EquipmentHelper::IsForbiddenToDrop(std::string_view itemId) {
    if (IsEquipmentLegacy(itemId)) return true;
    const auto* settings = settings::GameSettings::Instance();
    // Before the settings exist only the legacy ids, checked above, count as forbidden.
    if (!settings) return false;
    if (itemId == settings->DefaultArenaWeapon() || itemId == settings->FirstInventoryItemToSpawn())
        return true;
    const std::vector<std::string>& forbidden = settings->RemoteOffers().ForbiddenToSellEquipment();
    return std::find(forbidden.begin(), forbidden.end(), itemId) != forbidden.end();
}

std::string EquipmentHelper::LocalizedText(const std::string& key, std::string_view what) {
    ISaveServices* services = SaveServices();
    // A lookup that throws is handled like a missing text, but logs the exception's message.
    if (services && services->HasLocalizedString(key)) {
        try {
            return services->GetLocalizedString(key);
        } catch (const std::exception& error) {
            Debug::LogError(std::string(what) + " " + key + ": " + error.what());
            return key;
        }
    }
    Debug::LogError(std::string(what) + " " + key + " has no localized text.");
    return key;
}

std::string EquipmentHelper::ToLocalizedString(settings::ItemRarity rarity) {
    using settings::ItemRarity;
    // A plus rarity looks up its base's key: EpicPlus asks for "epic_key", not "epicplus_key". If
    // that text is missing, the result is "epic_key +1".
    switch (rarity) {
        case ItemRarity::EpicPlus:
            return LocalizedText(ToLocalizationKey(ItemRarity::Epic), "Rarity text") + " +1";
        case ItemRarity::LegendaryPlus:
            return LocalizedText(ToLocalizationKey(ItemRarity::Legendary), "Rarity text") + " +1";
        default:
            return LocalizedText(ToLocalizationKey(rarity), "Rarity text");
    }
}

}  // namespace wf::storage
