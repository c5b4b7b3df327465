/*
 * Picks the colour scheme for a rarity and puts one shared default scheme in place of any that is
 * not set, so callers get a usable reference and need no null check.
 */
#include "ui/palette/Palette.h"

#include "engine/serialization/Serialization.h"

namespace wf::ui {

const lark::ColorScheme& Palette::Scheme(const SchemePtr& scheme) {
    // Static because a reference to it is returned; a plain local would be gone by the time the
    // caller reads it.
    static const lark::ColorScheme white;
    return scheme ? *scheme : white;
}

const lark::ColorScheme& Palette::GetRarityColors(settings::ItemRarity rarity) const {
    using settings::ItemRarity;
    switch (rarity) {
        case ItemRarity::Uncommon:
            return Scheme(_uncommonRarityScheme);
        case ItemRarity::Rare:
            return Scheme(_rareRarityScheme);
        case ItemRarity::Epic:
        case ItemRarity::EpicPlus:
            return Scheme(_epicRarityScheme);
        case ItemRarity::Legendary:
        case ItemRarity::LegendaryPlus:
            return Scheme(_legendaryRarityScheme);
        case ItemRarity::Mythic:
            return Scheme(_mythicRarityScheme);
        default:
            return Scheme(_commonRarityScheme);
    }
}

}  // namespace wf::ui
