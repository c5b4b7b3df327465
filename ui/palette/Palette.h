#pragma once
// The UI colours of item rarities and item slots, plus a few named text and effect colours: every card,
// popup and counter that colours something by rarity or slot state reads them. A designer asset, the
// built-in resource "Palette", loaded on first use. A rarity scheme's colours are read by role (base 0,
// accent 1, light 2, dark 3); an index a scheme lacks gives white. Main thread only.

#include <memory>

#include "app/core/AssetSingleton.h"
#include "app/lark/ColorScheme.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "settings/MissionTypes.h"

namespace wf::ui {

// The four colours of an item rarity, read from its scheme by role; a role the scheme lacks gives white.
class RarityPalette {
public:
    enum Role : int { BaseIndex = 0, AccentIndex = 1, LightIndex = 2, DarkIndex = 3 };

    static Color Base(const lark::ColorScheme& scheme) { return scheme.Item(BaseIndex); }
    static Color Accent(const lark::ColorScheme& scheme) { return scheme.Item(AccentIndex); }
    static Color Light(const lark::ColorScheme& scheme) { return scheme.Item(LightIndex); }
    static Color Dark(const lark::ColorScheme& scheme) { return scheme.Item(DarkIndex); }
};

class Palette : public app::AssetSingleton<Palette> {
public:
    Palette() = default;

    // The scheme of a rarity: the plus rarities share their base rarity's, and Common's stands for any
    // value outside the list.
    const lark::ColorScheme& GetRarityColors(settings::ItemRarity rarity) const;
    // Slots that can be activated (colour 1 outlines a filled card); empty slots (background 0, outline 1).
    const lark::ColorScheme& SlotActivatableScheme() const { return Scheme(_slotActivatableScheme); }
    const lark::ColorScheme& SlotBadgeScheme() const { return Scheme(_slotBadgeScheme); }

    // Text of resource collect counters.
    Color TextBeige{0.969f, 0.906f, 0.847f, 1};
    // Counters of prices that cannot be paid.
    Color CounterRed{1, 0.431f, 0.431f, 1};
    // Improved stat values and ascension bonuses.
    Color UpgradeGreen{0.161f, 0.941f, 0.345f, 1};
    // Stat values on the item info screen.
    Color UpgradeYellow{1, 0.894f, 0, 1};
    // Loot texts of pass rewards and the loot log.
    Color LootYellow{1, 0.984f, 0.259f, 1};
    Color LootPurple{0.965f, 0, 1, 1};

private:
    using SchemePtr = std::shared_ptr<lark::ColorScheme>;
    // A scheme the asset lacks reads as the one-white scheme, so every colour asked of it is white.
    static const lark::ColorScheme& Scheme(const SchemePtr& scheme);

    SchemePtr _commonRarityScheme;
    SchemePtr _uncommonRarityScheme;
    SchemePtr _rareRarityScheme;
    SchemePtr _epicRarityScheme;
    SchemePtr _legendaryRarityScheme;
    SchemePtr _mythicRarityScheme;
    SchemePtr _slotActivatableScheme;
    SchemePtr _slotBadgeScheme;

public:
    WF_SERIALIZABLE(Palette, WF_FIELD(_commonRarityScheme), WF_FIELD(_uncommonRarityScheme),
                    WF_FIELD(_rareRarityScheme), WF_FIELD(_epicRarityScheme),
                    WF_FIELD(_legendaryRarityScheme), WF_FIELD(_mythicRarityScheme),
                    WF_FIELD(_slotActivatableScheme), WF_FIELD(_slotBadgeScheme), WF_FIELD(TextBeige),
                    WF_FIELD(CounterRed), WF_FIELD(UpgradeGreen), WF_FIELD(UpgradeYellow),
                    WF_FIELD(LootYellow), WF_FIELD(LootPurple))
};

}  // namespace wf::ui
