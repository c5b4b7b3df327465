/*
 * Checks the XP section from JSON text to answers: most tests build an XPSettings through Load,
 * then compare its lookups with small tables of inputs and expected values. The curve tests cover
 * both directions, XP to level and level to XP, and one ties the two together at their shared
 * boundaries. Product XP runs against a small fake catalogue standing in for the products section.
 * The last test lays several remote configurations over a single object, so its steps depend on
 * their order.
 */
#include "settings/XPSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::settings {
namespace {

// Starts from a default-constructed section, so a key the text leaves out keeps its in-class
// value: Load("{}") still has a home XP factor of 1 and no converters.
XPSettings Load(const char* json) {
    XPSettings settings;
    ser::FromJsonText(json, settings);
    return settings;
}

// Serves both directions: the input is XP and the expected value a level in some tables, the
// reverse in others.
struct Case {
    int input;
    int expected;
};

TEST(XPSettings, ConstructorDefaultsAndFixedCurves) {
    const XPSettings xp;
    EXPECT_EQ(xp.SmallCellXP(), 10);
    EXPECT_EQ(xp.BigCellXP(), 20);
    EXPECT_EQ(xp.MonumentXP(), 100);
    EXPECT_EQ(xp.MissionXP(), 25);
    EXPECT_EQ(xp.HomeProductXP(), 10);
    EXPECT_EQ(xp.DungeonXP(), 30);
    EXPECT_EQ(xp.HomeProgressXPFactor(), 1.0f);
    EXPECT_TRUE(xp.LevelProgressDescriptor().empty());
    EXPECT_TRUE(xp.HomeProgressDescriptor().empty());
    EXPECT_TRUE(xp.XpForUpgrade().empty());
    EXPECT_TRUE(xp.HomeXpConverters().empty());
    EXPECT_TRUE(xp.LevelMigrations().empty());
    EXPECT_EQ(XPSettings::LegacyLevelProgressDescriptor(),
              (std::vector<int>{0, 100, 100, 100, 100, 150, 150, 300, 350, 500, 150}));
    EXPECT_EQ(XPSettings::LegacyPlayerProgressDescriptor(),
              (std::vector<int>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
}

TEST(XPSettings, ReadsEveryKey) {
    // Each value differs from the member's default, so a key that is not read fails its comparison
    // instead of passing by chance.
    const XPSettings xp = Load(R"({
        "_levelProgressDescriptor": [0, 100, 150], "_homeProgressDescriptor": [0, 40],
        "_homeProgressXPFactor": 0.5, "_xpForUpgrade": [5, 10],
        "_homeXpConverters": [{"_price": 10, "_xp": 1}, {"_price": 100, "_xp": 5}],
        "_smallCellXP": 11, "_bigCellXP": 21, "_monumentXP": 101, "_missionXP": 26, "_homeProductXP": 12,
        "_dungeonXP": 31, "_levelMigrations": [{"x": 20, "y": 15}, {"x": 10, "y": 8}]})");
    EXPECT_EQ(xp.LevelProgressDescriptor(), (std::vector<int>{0, 100, 150}));
    EXPECT_EQ(xp.HomeProgressDescriptor(), (std::vector<int>{0, 40}));
    EXPECT_EQ(xp.HomeProgressXPFactor(), 0.5f);
    EXPECT_EQ(xp.XpForUpgrade(), (std::vector<int>{5, 10}));
    ASSERT_EQ(xp.HomeXpConverters().size(), 2u);
    EXPECT_EQ(xp.HomeXpConverters()[1].Price(), 100);
    EXPECT_EQ(xp.HomeXpConverters()[1].XP(), 5);
    EXPECT_EQ(xp.SmallCellXP(), 11);
    EXPECT_EQ(xp.BigCellXP(), 21);
    EXPECT_EQ(xp.MonumentXP(), 101);
    EXPECT_EQ(xp.MissionXP(), 26);
    EXPECT_EQ(xp.HomeProductXP(), 12);
    EXPECT_EQ(xp.DungeonXP(), 31);
    EXPECT_EQ(xp.LevelMigrations(), (std::vector<LevelMigrationPair>{{20, 15}, {10, 8}}));
}

TEST(XPSettings, IslandLevelsFromXP) {
    const XPSettings xp = Load(R"({"_levelProgressDescriptor": [0, 100, 150]})");
    // Both sides of a boundary are tested: level 2 begins at 100 and level 3 at 100 + 150 = 250.
    // Past the table each level takes the last entry, so 250 + 150 * 1000 XP lies 1000 levels
    // above level 3, at 1003.
    for (const Case& c :
         {Case{-1, 0}, Case{std::numeric_limits<int>::min(), 0}, Case{0, 1}, Case{99, 1}, Case{100, 2},
          Case{249, 2}, Case{250, 3}, Case{399, 3}, Case{400, 4}, Case{250 + 150 * 1000, 1003}})
        EXPECT_EQ(xp.GetIslandLevelForXP(c.input), c.expected) << c.input << " XP";

    // The last entry repeats in the sum: level 10 is 0 + 100 + 150 * 9 = 1450.
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{1, 100}, Case{2, 250}, Case{3, 400}, Case{10, 1450}})
        EXPECT_EQ(xp.GetXPForIslandLevel(c.input), c.expected) << "level " << c.input;
}

TEST(XPSettings, XPForLevelIsTheFirstXPOfTheNextLevel) {
    // Holds for every curve whose entry 0 is 0, also past the end of the table.
    const std::vector<int> island{0, 100, 150, 70, 300};
    // Pointers keep the curves from being copied into the initializer list.
    for (const std::vector<int>* table : {&island, &XPSettings::LegacyLevelProgressDescriptor(),
                                          &XPSettings::LegacyPlayerProgressDescriptor()}) {
        // For the island curve, level 4 completes at 0 + 100 + 150 + 70 + 300 = 620, so 620 XP
        // must be level 5 and 619 still level 4.
        for (int level = 1; level < 40; ++level) {
            const int xp = XPSettings::GetXPForLevel(level, *table);
            EXPECT_EQ(XPSettings::GetLevelForXP(xp, *table), level + 1) << "level " << level;
            EXPECT_EQ(XPSettings::GetLevelForXP(xp - 1, *table), level) << "level " << level;
        }
    }
}

TEST(XPSettings, OldCurves) {
    EXPECT_EQ(XPSettings::GetIslandLevelForXP_Legacy(399), 4);
    EXPECT_EQ(XPSettings::GetIslandLevelForXP_Legacy(400), 5);
    EXPECT_EQ(XPSettings::GetXPForIslandLevel_Legacy(4), 400);
    // Past the end every level takes the last entry, 150.
    EXPECT_EQ(XPSettings::GetXPForIslandLevel_Legacy(12), 2300);

    // Level 11 begins at 100 + 200 + ... + 1000 = 5500; each further level takes 1000, so level 12
    // begins at 6500.
    for (const Case& c : {Case{-1, 0}, Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{299, 2}, Case{300, 3},
                          Case{599, 3}, Case{5499, 10}, Case{5500, 11}, Case{6499, 11}, Case{6500, 12}})
        EXPECT_EQ(XPSettings::GetPlayerLevelForXP_1_0_20(c.input), c.expected) << c.input << " XP";
    for (const Case& c :
         {Case{-1, 0}, Case{0, 0}, Case{1, 100}, Case{2, 300}, Case{10, 5500}, Case{11, 6500}})
        EXPECT_EQ(XPSettings::GetXPForPlayerLevel_1_0_20(c.input), c.expected) << "level " << c.input;
}

TEST(XPSettings, HomeCurveUsesTheHomeTable) {
    const XPSettings xp =
        Load(R"({"_levelProgressDescriptor": [0, 100], "_homeProgressDescriptor": [0, 40, 60]})");
    EXPECT_EQ(xp.GetLevelForHomeXP(39), 1);
    EXPECT_EQ(xp.GetLevelForHomeXP(40), 2);
    EXPECT_EQ(xp.GetLevelForHomeXP(100), 3);
    EXPECT_EQ(xp.GetLevelForHomeXP(-3), 0);
    EXPECT_EQ(xp.GetHomeXPForLevel(2), 100);
    EXPECT_EQ(xp.GetHomeXPForLevel(3), 160);
    // 100 XP is level 2 on the island table but level 3 on the home table, so mixing up the two
    // would fail here.
    EXPECT_EQ(xp.GetIslandLevelForXP(100), 2);
}

TEST(XPSettings, ToolXPClampsTheLevel) {
    const XPSettings xp = Load(R"({"_xpForUpgrade": [5, 10, 20]})");
    // Entries are read by index and not summed: level 1 gives 10, not 5 + 10.
    for (const Case& c : {Case{-1, 5}, Case{0, 5}, Case{1, 10}, Case{2, 20}, Case{9, 20}})
        EXPECT_EQ(xp.GetXPForToolLevel(c.input), c.expected) << "level " << c.input;
}

TEST(XPSettings, HomeXPByPrice) {
    struct PriceCase {
        // Spliced into the JSON text as it stands, hence a string and not a float.
        const char* factor;
        int price;
        int expected;
    };
    const std::string converters =
        R"("_homeXpConverters": [{"_price": 10, "_xp": 1}, {"_price": 100, "_xp": 5}])";
    // A converter applies to prices strictly above its own, so 100 still takes the XP of the
    // converter at 10, and 101 that of the one at 100. When none applies, the first XP is divided
    // by the factor: 1 / 0.3 = 3.33 gives 3. The factor 1.5 counts as 1; uncapped, 1 / 1.5 would
    // truncate to 0.
    for (const PriceCase& c :
         {PriceCase{"1", 150, 5}, PriceCase{"1", 101, 5}, PriceCase{"1", 100, 1}, PriceCase{"1", 50, 1},
          PriceCase{"1", 10, 1}, PriceCase{"0.5", 10, 2}, PriceCase{"0.3", -4, 3}, PriceCase{"1.5", 10, 1}}) {
        const XPSettings xp =
            Load(("{" + converters + R"(, "_homeProgressXPFactor": )" + c.factor + "}").c_str());
        EXPECT_EQ(xp.GetHomeXPValueByPrice(c.price), c.expected)
            << "price " << c.price << ", factor " << c.factor;
    }
    // Without converters the default of 10 goes through the same division: 10 / 0.5 = 20.
    EXPECT_EQ(Load("{}").GetHomeXPValueByPrice(50), 10);
    EXPECT_EQ(Load(R"({"_homeProgressXPFactor": 0.5})").GetHomeXPValueByPrice(50), 20);
    EXPECT_EQ(Load(R"({"_homeProgressXPFactor": 1.5})").HomeProgressXPFactor(), 1.0f);
}

TEST(XPSettings, LevelMigrationOf1_0_21) {
    // The larger x stands first because the first match wins: 25 meets x = 20 and becomes 15. In
    // the reverse order it would meet x = 10 first and become 8.
    const XPSettings xp = Load(R"({"_levelMigrations": [{"x": 20, "y": 15}, {"x": 10, "y": 8}]})");
    for (const Case& c : {Case{25, 15}, Case{20, 15}, Case{19, 8}, Case{12, 8}, Case{10, 8}, Case{5, 5}})
        EXPECT_EQ(xp.MigratePlayerLevel_1_0_21(c.input), c.expected) << "level " << c.input;
    EXPECT_EQ(Load("{}").MigratePlayerLevel_1_0_21(25), 25);
    // A null list counts as no pairs, so the level comes back unchanged.
    EXPECT_EQ(Load(R"({"_levelMigrations": null})").MigratePlayerLevel_1_0_21(25), 25);
}

// A catalogue with the lookup the XP section reads: the economy record by id, overrides allowed.
struct FakeProduct {
    int xp;
    int XP() const { return xp; }
};
struct FakeCatalogue {
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, FakeProduct, std::less<>> products;
    // Mutable because the lookup is const; it keeps the flag of the latest call for the test to
    // check.
    mutable bool overridesAllowed = false;
    std::optional<FakeProduct> GetProductPriceDescriptor(std::string_view id, bool allowOverride) const {
        overridesAllowed = allowOverride;
        auto it = products.find(id);
        if (it == products.end()) return std::nullopt;
        return it->second;
    }
};

TEST(XPSettings, ProductXP) {
    const XPSettings xp;
    FakeCatalogue catalogue;
    catalogue.products = {{"SmallCell_1", {7}}, {"Monument_A", {250}}};
    MissionSettings missions;
    // The cell override is off in a default MissionSettings, so the catalogue's 7 stands.
    EXPECT_EQ(xp.GetXPForProduct("SmallCell_1", catalogue, missions), 7);
    EXPECT_TRUE(catalogue.overridesAllowed);
    EXPECT_EQ(xp.GetXPForProduct("Monument_A", catalogue, missions), 250);
    EXPECT_EQ(xp.GetXPForProduct("Unknown", catalogue, missions), 0);

    ser::FromJsonText(R"({"_overrideXpForCellsEnable": true, "_overridedXpForCell": 3})", missions);
    EXPECT_EQ(xp.GetXPForProduct("SmallCell_1", catalogue, missions), 3);
    // BigCell_9 has no catalogue record and still gives 3, as the override is checked before the
    // lookup.
    EXPECT_EQ(xp.GetXPForProduct("BigCell_9", catalogue, missions), 3);
    EXPECT_EQ(xp.GetXPForProduct("Monument_A", catalogue, missions), 250);
    // The match is case-sensitive, as the ids are.
    catalogue.products["smallcell_2"] = {4};
    EXPECT_EQ(xp.GetXPForProduct("smallcell_2", catalogue, missions), 4);
}

TEST(XPSettings, FallbackPurchaseXP) {
    const XPSettings xp = Load(R"({"_smallCellXP": 11, "_bigCellXP": 22, "_monumentXP": 333})");
    // The width limit is inclusive: 7.0 still counts as small.
    EXPECT_EQ(xp.GetFallbackPurchaseXP("Cell_3", 7.0f), 11);
    EXPECT_EQ(xp.GetFallbackPurchaseXP("Cell_3", 7.5f), 22);
    EXPECT_EQ(xp.GetFallbackPurchaseXP("Monument_A", 3.0f), 333);
    EXPECT_EQ(xp.GetFallbackPurchaseXP("Tree_1", 3.0f), 0);
}

// The remote configuration may empty any table or zero any number: every rule still answers, and the
// broken data is logged.
TEST(XPSettings, BrokenRemoteDataLogsAndFallsBack) {
    // Stays in use for the whole test: a configuration changes the keys it names and leaves the
    // others from the step before, so reordering the blocks would change the expected values.
    XPSettings xp = Load(R"({"_levelProgressDescriptor": [0, 100, 150], "_xpForUpgrade": [5],
                             "_homeProgressDescriptor": [0, 40]})");
    app::RemoteConfigUtils::ApplyRemoteConfig(
        xp, R"({"_levelProgressDescriptor": [], "_xpForUpgrade": [], "_homeProgressDescriptor": [0, 50, 0],
                "_homeProgressXPFactor": 0})");
    {
        // Each block has its own capture, so errors from earlier blocks do not enter its count.
        // Here three lookups on empty tables give three errors.
        LogCapture log;
        EXPECT_EQ(xp.GetIslandLevelForXP(500), 1);
        EXPECT_EQ(xp.GetXPForIslandLevel(3), 0);
        EXPECT_EQ(xp.GetXPForToolLevel(2), 0);
        EXPECT_EQ(log.Messages(LogType::Error).size(), 3u);
    }
    {
        // A last entry of 0 would make every level past the table free: the level stops there.
        LogCapture log;
        EXPECT_EQ(xp.GetLevelForHomeXP(std::numeric_limits<int>::max()), 3);
        EXPECT_EQ(xp.GetLevelForHomeXP(49), 1);
        // Entries past index 1 add 0, which leaves 50. The new list also replaces the loaded {0,
        // 40}; appended to it, the sum would be 90.
        EXPECT_EQ(xp.GetHomeXPForLevel(1000), 50);
        EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    }
    {
        LogCapture log;
        // The factor is 0 and no converters are set, so the default 10 comes back undivided.
        EXPECT_EQ(xp.GetHomeXPValueByPrice(5), 10);
        EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    }
    app::RemoteConfigUtils::ApplyRemoteConfig(
        xp, R"({"_levelProgressDescriptor": [0, -100, -5], "_homeProgressXPFactor": -2,
                "_homeXpConverters": [{"_price": 10, "_xp": 3}]})");
    {
        LogCapture log;
        // Steps below zero cost no XP, so 10 XP reaches the end of the three-entry table and stops
        // at 3.
        EXPECT_EQ(xp.GetIslandLevelForXP(10), 3);
        // The plain sum would be 0 - 100 - 5 * 4 = -120; the expected answer is 0.
        EXPECT_EQ(xp.GetXPForIslandLevel(5), 0);
        EXPECT_EQ(xp.GetXPForIslandLevel(std::numeric_limits<int>::max()), 0);
        // Price 1 is not above the converter's 10, so its XP of 3 is the fallback. The factor of
        // -2 is not applied; 3 / -2 would truncate to -1.
        EXPECT_EQ(xp.GetHomeXPValueByPrice(1), 3);
        EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
    }
    // The fixed curves are no keys.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        xp, R"({"_legacyPlayerProgressDescriptor": [0, 1], "_legacyLevelProgressDescriptor": [0, 1]})");
    // Had the keys been read, {0, 1} would put 100 XP at level 101.
    EXPECT_EQ(XPSettings::GetPlayerLevelForXP_1_0_20(100), 2);
    EXPECT_EQ(XPSettings::GetIslandLevelForXP_Legacy(100), 2);
    // Tiny factors and huge tables saturate instead of overflowing.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        xp, R"({"_levelProgressDescriptor": [0, 2000000000], "_homeProgressXPFactor": 1e-30})");
    EXPECT_EQ(xp.GetXPForIslandLevel(5), std::numeric_limits<int>::max());
    // Level 3 would begin at 4,000,000,000 XP, more than an int holds, so even the largest XP
    // stays at level 2.
    EXPECT_EQ(xp.GetIslandLevelForXP(std::numeric_limits<int>::max()), 2);
    // The converter from the earlier step is still set, and 3 / 1e-30 lies far beyond int.
    EXPECT_EQ(xp.GetHomeXPValueByPrice(1), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace wf::settings
