#pragma once
// The equipment items' shared knowledge: the ids of the first equipment generation (legacy items, which
// never level up, ascend or appear in offers) and the rarity texts. Main thread only.

#include <array>
#include <string>
#include <string_view>

#include "settings/MissionTypes.h"

namespace wf::storage {

class EquipmentHelper {
public:
    static constexpr std::array<std::string_view, 47> LegacyIDs{"foresters_hat",
                                                                "robin_hoods_hat",
                                                                "wooden_helmet",
                                                                "miners_helmet",
                                                                "iron_helmet_01",
                                                                "iron_helmet_02",
                                                                "knights_helmet",
                                                                "golden_helmet",
                                                                "weak_leather_armor",
                                                                "hunter_protection",
                                                                "fishermans_clothes",
                                                                "farmers_clothes",
                                                                "miner_protection",
                                                                "medium_leather_armor",
                                                                "heavy_armor",
                                                                "golden_armor",
                                                                "leather_light_shield",
                                                                "wooden_weak_shield",
                                                                "light_durable_shield_round",
                                                                "steel_shield_01",
                                                                "steel_shield_02",
                                                                "steel_shield_03",
                                                                "wooden_sword",
                                                                "steel_sword",
                                                                "silver_sword",
                                                                "battle_ax",
                                                                "battle_mace",
                                                                "wooden_bow",
                                                                "crossbow",
                                                                "shuriken",
                                                                "cotton_cape",
                                                                "leather_cape",
                                                                "farmers_cape",
                                                                "fishermans_cloak",
                                                                "mantle_green",
                                                                "mantle_purple",
                                                                "mantle_blue",
                                                                "health_bottle",
                                                                "mandrake_root",
                                                                "fish_bait",
                                                                "scarecrow",
                                                                "stone_runes_red_01",
                                                                "stone_runes_blue_02",
                                                                "stone_runes_green_03",
                                                                "stone_runes_yellow_04",
                                                                "stone_runes_purple_05",
                                                                "totem"};

    // Exact, case-sensitive.
    static bool IsEquipmentLegacy(std::string_view id);
    // Never dropped or offered: a legacy id, the arena's default weapon, the first item the world spawns,
    // or an id the remote offers forbid to sell.
    static bool IsForbiddenToDrop(std::string_view itemId);
    // The rarity's name in lower case followed by "_key" ("epicplus_key").
    static std::string ToLocalizationKey(settings::ItemRarity rarity);
    // The localized text of the rarity; the plus rarities are their base rarity's text followed by " +1".
    // Without localized texts the key is shown, with an error logged.
    static std::string ToLocalizedString(settings::ItemRarity rarity);
    // The localized text of an equipment key; without one the key, with an error logged that names what.
    static std::string LocalizedText(const std::string& key, std::string_view what);
};

}  // namespace wf::storage
