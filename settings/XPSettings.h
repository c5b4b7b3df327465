#pragma once
// The XP section ("_xpSettings" of GameSettings): turns experience points into levels and back for the
// island, home and old player and island curves, and holds the XP granted for purchases, missions, caves,
// arenas and tool upgrades, the XP of a placed home product by its price and the level migration of
// version 1.0.21.

#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionSettings.h"

namespace wf::settings {

// The XP of a placed home product whose price lies above _price.
class HomeUpgradeConverter {
public:
    int Price() const { return _price; }
    int XP() const { return _xp; }

private:
    int _price = 0;
    int _xp = 0;

    WF_SERIALIZABLE(HomeUpgradeConverter, WF_FIELD(_price), WF_FIELD(_xp))
};

// One pair of the level migration of 1.0.21: a level of at least x becomes y. Written as {"x": .., "y": ..}.
struct LevelMigrationPair {
    int x = 0;
    int y = 0;

    bool operator==(const LevelMigrationPair&) const = default;

    WF_SERIALIZABLE(LevelMigrationPair, WF_FIELD(x), WF_FIELD(y))
};

class XPSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(XPSettings);

    // The old island curve, fixed in the program: saves made before the current curve convert from it.
    static const std::vector<int>& LegacyLevelProgressDescriptor();
    // The player curve of version 1.0.20, fixed in the program.
    static const std::vector<int>& LegacyPlayerProgressDescriptor();
    // The home XP of a placed product when the converter list is empty.
    static constexpr int DefaultHomeXP = 10;

    const std::vector<int>& LevelProgressDescriptor() const { return _levelProgressDescriptor; }
    const std::vector<int>& HomeProgressDescriptor() const { return _homeProgressDescriptor; }
    const std::vector<int>& XpForUpgrade() const { return _xpForUpgrade; }
    const std::vector<HomeUpgradeConverter>& HomeXpConverters() const { return _homeXpConverters; }
    const std::vector<LevelMigrationPair>& LevelMigrations() const { return _levelMigrations; }

    int SmallCellXP() const { return _smallCellXP; }
    int BigCellXP() const { return _bigCellXP; }
    int MonumentXP() const { return _monumentXP; }
    int MissionXP() const { return _missionXP; }
    int HomeProductXP() const { return _homeProductXP; }
    int DungeonXP() const { return _dungeonXP; }
    // The home XP factor, capped at 1.
    float HomeProgressXPFactor() const;

    // Level from XP over a table whose entry k is the XP level k takes (past the end, the last entry's):
    // negative XP is level 0, 0 XP level 1, and level L begins at the sum of the entries 1 .. L - 1.
    static int GetLevelForXP(int xp, const std::vector<int>& table);
    // The cumulative XP that completes the level (the least XP of the next level): the sum of the entries
    // 0 .. level, each index capped at the last entry; 0 for a negative level. Saturates at INT_MAX.
    static int GetXPForLevel(int level, const std::vector<int>& table);

    int GetIslandLevelForXP(int xp) const { return GetLevelForXP(xp, _levelProgressDescriptor); }
    int GetXPForIslandLevel(int level) const { return GetXPForLevel(level, _levelProgressDescriptor); }
    static int GetIslandLevelForXP_Legacy(int xp) {
        return GetLevelForXP(xp, LegacyLevelProgressDescriptor());
    }
    static int GetXPForIslandLevel_Legacy(int level) {
        return GetXPForLevel(level, LegacyLevelProgressDescriptor());
    }
    static int GetPlayerLevelForXP_1_0_20(int xp) {
        return GetLevelForXP(xp, LegacyPlayerProgressDescriptor());
    }
    static int GetXPForPlayerLevel_1_0_20(int level) {
        return GetXPForLevel(level, LegacyPlayerProgressDescriptor());
    }
    int GetLevelForHomeXP(int xp) const { return GetLevelForXP(xp, _homeProgressDescriptor); }
    int GetHomeXPForLevel(int level) const { return GetXPForLevel(level, _homeProgressDescriptor); }

    // The XP of a tool upgrade to the level, the level clamped into the table; 0 for an empty table.
    int GetXPForToolLevel(int level) const;
    // The XP of the product's economy record in the catalogue (overrides allowed; the catalogue is the
    // products section, GetProductPriceDescriptor(id, true) answering a descriptor with XP() or none), 0
    // without one; the mission section's cell XP override instead for ids containing "Cell" while that
    // override is on.
    template <class Catalogue>
    int GetXPForProduct(std::string_view id, const Catalogue& products,
                        const MissionSettings& missions) const {
        if (missions.OverrideXpForCellsEnable() && id.find("Cell") != std::string_view::npos)
            return missions.OverridedXpForCell();
        const auto descriptor = products.GetProductPriceDescriptor(id, true);
        return descriptor ? descriptor->XP() : 0;
    }
    // The XP a purchase at a limited receiver falls back to when its product gives none: small or big cell
    // XP for ids containing "Cell" (small up to 7 world units of receiver width), monument XP for ids
    // containing "Monument", else 0.
    int GetFallbackPurchaseXP(std::string_view id, float receiverWidth) const;
    // The widest receiver whose cell counts as small.
    static constexpr float SmallCellMaxWidth = 7.0f;
    // The XP of the last converter whose price is below the price; otherwise the first converter's XP
    // (10 without converters) divided by the home XP factor, truncated.
    int GetHomeXPValueByPrice(int price) const;
    // The y of the first pair whose x is at most the level; the level itself when none is.
    int MigratePlayerLevel_1_0_21(int level) const;

private:
    std::vector<int> _levelProgressDescriptor;
    std::vector<int> _homeProgressDescriptor;
    float _homeProgressXPFactor = 1.0f;
    std::vector<int> _xpForUpgrade;
    std::vector<HomeUpgradeConverter> _homeXpConverters;
    int _smallCellXP = 10;
    int _bigCellXP = 20;
    int _monumentXP = 100;
    int _missionXP = 25;
    int _homeProductXP = 10;
    int _dungeonXP = 30;
    std::vector<LevelMigrationPair> _levelMigrations;

    WF_SERIALIZABLE_OUT_OF_LINE(XPSettings)
};

}  // namespace wf::settings
