/*
 * Checks the mine and factory settings by loading small JSON texts and comparing what the lookups
 * answer. Levels and Presets build the text that the preset and level-table tests share, and
 * Presets parses it into a settings object; the other tests write their own text or use plain
 * defaults. Remote text, designer data and a save's version number each take a separate path into
 * the settings, and the tests keep these paths apart. Where an error report matters, a LogCapture
 * is opened just before the reads it should count, so its position in a test is part of the check.
 */
#include "settings/ResourceFactoryAndMineSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::settings {
namespace {

// Writes a level table as a JSON array, one object per value, each priced at 1 Gold. Levels({10,
// 20}) gives two objects whose _value members read 10.000000 and 20.000000, since std::to_string
// prints a float with six decimals.
std::string Levels(std::initializer_list<float> values) {
    std::string text = "[";
    for (float value : values) {
        // The text holds just the opening bracket, one character, until the first element is
        // added, so a longer text means a comma is due.
        if (text.size() > 1) text += ", ";
        text += R"({"_value": )" + std::to_string(value) + R"(, "_price": {"_type": "Gold", "_count": 1}})";
    }
    return text + "]";
}

// Three presets (versions up to 5, 10 and 17), the gem told apart by its production.
ResourceFactoryAndMineSettings Presets(bool useOldSettings) {
    // Collects the preset objects without their enclosing brackets; an empty text therefore means
    // that no comma is needed yet.
    std::string presets;
    // The production value doubles as a marker: reading 2 back proves that the preset for versions
    // up to 10 was chosen. The speed and capacity tables are the same in all three presets, so
    // they can't tell them apart.
    for (auto [version, production] : {std::pair{5, 1.0f}, {10, 2.0f}, {17, 3.0f}}) {
        if (!presets.empty()) presets += ", ";
        presets += R"({"_maxVersion": )" + std::to_string(version) +
                   R"(, "_settings": [{"_resourceType": "Ruby", "_productionLevels": )" +
                   Levels({production}) + R"(, "_speedLevels": )" + Levels({60, 45, 30}) +
                   R"(, "_capacityLevels": )" + Levels({10, 20, 40}) + "}]}";
    }
    ResourceFactoryAndMineSettings settings;
    // The flag is written into the JSON instead of being set on the object, so a test that needs
    // the other value has to build new settings.
    ser::FromJsonText(std::string(R"({"_useOldSettingsForOldUsers": )") +
                          (useOldSettings ? "true" : "false") + R"(, "_specialMineSettingsPresets": [)" +
                          presets + "]}",
                      settings);
    return settings;
}

// Runs the version lookup at, between and beyond the preset limits, then checks how the flag for
// old users changes which preset a gem lookup reads.
TEST(ResourceFactoryAndMineSettings, PresetsByVersion) {
    const ResourceFactoryAndMineSettings settings = Presets(true);
    struct Case {
        int version;
        int expectedMaxVersion;
    };
    // The preset with the lowest limit that still reaches the version is expected: 5 stays in the
    // first, 6 moves on to the one for 10. Version 30 lies above every limit and falls back to the
    // last, 17.
    for (const Case& c : {Case{3, 5}, Case{5, 5}, Case{6, 10}, Case{10, 10}, Case{17, 17}, Case{30, 17}}) {
        // A fatal assertion, because the next line dereferences the same lookup.
        ASSERT_NE(settings.GetSpecialMineSettingsPreset(c.version), nullptr);
        EXPECT_EQ(settings.GetSpecialMineSettingsPreset(c.version)->MaxVersion(), c.expectedMaxVersion)
            << "version " << c.version;
    }
    EXPECT_EQ(settings.GetActualSpecialMineSettingsPreset()->MaxVersion(), 17);

    // Old users read the preset of their save's version, everyone else the newest.
    struct GemCase {
        bool useOld;
        int saveVersion;
        float production;
    };
    // Save version 3 appears with both flag values: production 1 with the flag on, from the oldest
    // preset, and 3 with it off, from the newest.
    for (const GemCase& c :
         {GemCase{true, 3, 1}, GemCase{true, 10, 2}, GemCase{true, 30, 3}, GemCase{false, 3, 3}}) {
        const ResourceFactoryAndMineSettings s = Presets(c.useOld);
        const SpecialMineSettings* ruby = s.GetSpecialMineSettings(ResourceType::Ruby, c.saveVersion);
        ASSERT_NE(ruby, nullptr);
        EXPECT_EQ(ruby->GetProductionSettings(0).Value(), c.production) << c.useOld << " " << c.saveVersion;
        // The presets list Ruby alone, so another gem has no settings whichever preset is picked.
        EXPECT_EQ(s.GetSpecialMineSettings(ResourceType::Emerald, c.saveVersion), nullptr);
    }
}

// Checks reading a level by number, where the number may lie outside the table, and the reverse
// search from a level's value to its index.
TEST(ResourceFactoryAndMineSettings, LevelTables) {
    const ResourceFactoryAndMineSettings settings = Presets(false);
    // The flag is off, so this is the newest preset, whose production table holds the single value
    // 3. The reference points into the settings object above, which has to stay alive and
    // unchanged while it is used.
    const SpecialMineSettings& ruby = *settings.GetSpecialMineSettings(ResourceType::Ruby, 17);
    struct Case {
        int level;
        float capacity;
    };
    // Level numbers are clamped to the table 10, 20, 40: -3 reads the first entry and the largest
    // int reads the last.
    for (const Case& c :
         {Case{-3, 10}, Case{0, 10}, Case{1, 20}, Case{2, 40}, Case{std::numeric_limits<int>::max(), 40}})
        EXPECT_EQ(ruby.GetCapacitySettings(c.level).Value(), c.capacity) << "level " << c.level;
    EXPECT_EQ(ruby.GetSpeedSettings(1).Price(), ResourceSet(ResourceType::Gold, 1));

    struct IndexCase {
        float value;
        int capacityIndex;
        int speedIndex;
    };
    // Capacities rise (10, 20, 40) and speeds fall (60, 45, 30), so the two searches compare in
    // opposite directions. For 25 the first capacity not below it is 40, index 2, while no speed
    // is 25 or less, which gives 0. For 50 no capacity is large enough, again 0, and the first
    // speed not above it is 45, index 1. Index 0 can thus mean the first level or no match.
    for (const IndexCase& c : {IndexCase{25, 2, 0}, IndexCase{50, 0, 1}, IndexCase{10, 0, 0},
                               IndexCase{20, 1, 0}, IndexCase{45, 0, 1}, IndexCase{60, 0, 0},
                               IndexCase{31, 2, 2}, IndexCase{30, 2, 2}, IndexCase{5, 0, 0}}) {
        // The price is left at its default although the table's levels cost 1 Gold, so the index
        // has to be found by value, not by comparing whole levels.
        const SpecialMineUpgradeSettings level(c.value, {});
        EXPECT_EQ(ruby.GetCapacityLevelIndex(level), c.capacityIndex) << "capacity " << c.value;
        EXPECT_EQ(ruby.GetSpeedLevelIndex(level), c.speedIndex) << "speed " << c.value;
    }
    EXPECT_EQ(ruby.GetProductionLevelIndex(SpecialMineUpgradeSettings(3, {})), 0) << "one level only";
}

// Pins the price of skipping a wait, in minutes, at the corners of the curve and at points between
// them.
TEST(ResourceFactoryAndMineSettings, SkipPriceCurve) {
    struct Case {
        float minutes;
        int price;
    };
    // The prices fit straight lines between corners, rounded to whole numbers. From 1 minute (1)
    // to 60 minutes (210), 30 minutes give 1 + 29 / 59 × 209 = 103.7, so 104. Between 480 (270)
    // and 720 (400), 600 is halfway: 335. Exactly 0 is free, but -5 costs 1 like the shortest
    // waits. The longest case is 12 hours plus a week.
    const Case cases[] = {
        {0, 0},
        {0.5f, 1},
        {1, 1},
        {-5, 1},
        {30, 104},
        {60, 210},
        {240, 236},
        {480, 270},
        {600, 335},
        {720, 400},
        {720 + 60 * 24 * 7, 500},
        {2, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MineTimeSkipPreset::SkipPrice(c.minutes), c.price) << c.minutes << " min";
}

// Checks which time skip preset a mine gets and how the full skip price is scaled by skipped time
// and by levels.
TEST(ResourceFactoryAndMineSettings, SkipPurchasePrice) {
    ResourceFactoryAndMineSettings settings;
    // Two entries share the mine type; the expected 30 minutes show that the first one wins. Its
    // _x weighs the level ratio in the price and its _y is added to that ratio.
    ser::FromJsonText(R"({"_specialMineTimeSkipSettings": {"_mineTimeSkipPreset": [
        {"_mineType": "Ruby", "_skipMinutes": 30, "_resourceType": "Gold", "_x": 1, "_y": 0.5},
        {"_mineType": "Ruby", "_skipMinutes": 99}]}})",
                      settings);
    const MineTimeSkipPreset* preset =
        settings.SpecialMineTimeSkipSettings().GetPresetFor(ResourceType::Ruby);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->SkipMinutes(), 30);
    EXPECT_EQ(settings.SpecialMineTimeSkipSettings().GetPresetFor(ResourceType::Crystal), nullptr);
    // 30 of 60 minutes × ((2 + 20) / (3 + 40) × 1 + 0.5) × 210.
    EXPECT_EQ(preset->GetPricePerMinute(2, 20, 30, 3, 40, 60, 210), 106);
    // At top levels and a full cycle both ratios are 1, so the price is 1 × (1 + 0.5) × 210 = 315.
    // The result may exceed the full skip price it starts from.
    EXPECT_EQ(preset->GetPricePerMinute(3, 40, 60, 3, 40, 60, 210), 315);
    // No cycle or no top levels cannot be priced: the full skip price, logged.
    LogCapture capture;
    // Here the cycle length is 0, and in the next call the two top levels add up to 0; either
    // would be a division by zero in the formula. Each call reports its own error, hence the two
    // messages.
    EXPECT_EQ(preset->GetPricePerMinute(2, 20, 30, 3, 40, 0, 210), 210);
    EXPECT_EQ(preset->GetPricePerMinute(0, 0, 30, 0, 0, 60, 210), 210);
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u);
}

// Covers the defaults, the values read from JSON, and the split between members that JSON may set
// and icon records that only the designer load fills.
TEST(ResourceFactoryAndMineSettings, PlainReadsAndLookups) {
    const ResourceFactoryAndMineSettings defaults;
    // Without a configured cap the limit is the largest int, which no int cost can exceed.
    EXPECT_EQ(defaults.SkipGemsMineTimeMinuteCostCap(), std::numeric_limits<int>::max());
    EXPECT_EQ(defaults.SkipGemsMineTimeMinuteCurrency(), ResourceType::Gold);
    EXPECT_EQ(defaults.SkipGemsMineTimeMinuteCost(), 1.0f);
    EXPECT_FALSE(defaults.CanSkipGemsMineTime());

    // Stone is listed twice to show that the first entry counts, and IronOre has no rate so that
    // the default of 60 per minute shows. Both icon lists carry the word remote, so the lookups
    // further down would find it if this path filled them.
    const char* text = R"({
        "_resourceMineSettings": [{"_resourceType": "Stone", "_resourcesPerMinute": 12},
                                  {"_resourceType": "Stone", "_resourcesPerMinute": 99}, {"_resourceType": "IronOre"}],
        "_skipGemsMineTimeMinuteCostCap": 40, "_canSkipGemsMineTime": true,
        "_specialMineFactories": [{"_resourceType": "Ruby", "_storageId": "RubyMine"}],
        "_specialMineSettingsMigrations": [{"_id": "m1", "_minVersion": 1, "_maxVersion": 16, "_targetVersion": 17}],
        "_dedicatedFactories": [{"_productId": "Level_1_BigSawmill", "_recieverId": "saw", "_upgradeType": "SawmillCapacity",
                                 "isVip": true, "_iapProductId": ""},
                                {"_productId": "Bakery", "_iapProductId": "bakery_pack"}],
        "_specialMineContent": [{"_resourceType": "Ruby", "_mineUpgradeIcon": "remote"}],
        "_dedicatedFactoryContent": [{"_productId": "remote", "_icon": "remote"}]})";
    ResourceFactoryAndMineSettings settings;
    ser::FromJsonText(text, settings);
    EXPECT_EQ(settings.GetResourceMineSettings(ResourceType::Stone)->ResourcesPerMinute(), 12.0f);
    EXPECT_EQ(settings.GetResourceMineSettings(ResourceType::IronOre)->ResourcesPerMinute(), 60.0f);
    EXPECT_EQ(settings.GetResourceMineSettings(ResourceType::IronOre)->FromCount(), 2);
    EXPECT_EQ(settings.GetResourceMineSettings(ResourceType::Wood), nullptr);
    EXPECT_EQ(settings.SkipGemsMineTimeMinuteCostCap(), 40);
    EXPECT_EQ(settings.SpecialMineFactories()[0].StorageId(), "RubyMine");
    EXPECT_EQ(settings.SpecialMineSettingsMigrations()[0].TargetVersion(), 17);
    const DedicatedFactoryDescriptor& sawmill = settings.DedicatedFactories()[0];
    EXPECT_EQ(sawmill.RecieverId(), "saw");
    EXPECT_EQ(sawmill.UpgradeType(), UpgradeType::SawmillCapacity);
    EXPECT_TRUE(sawmill.IsVip());
    EXPECT_FALSE(sawmill.IsIAP());
    // The name key is derived from the product id: lower-cased, with _key appended.
    EXPECT_EQ(sawmill.NameKey(), "level_1_bigsawmill_key");
    EXPECT_TRUE(settings.DedicatedFactories()[1].IsIAP());
    // The icon records are designer data: the JSON members leave them out.
    EXPECT_EQ(settings.GetSpecialMineContent(ResourceType::Ruby), nullptr);
    EXPECT_EQ(settings.GetDedicatedFactoryIcon("remote"), nullptr);

    const nlohmann::json designer = nlohmann::json::parse(R"({
        "_specialMineContent": [{"_resourceType": "Ruby", "_mineUpgradeIcon": "Mines/ruby"}],
        "_dedicatedFactoryContent": [{"_productId": "Level_1_BigSawmill", "_icon": "Factories/saw"}]})");
    // Fills the icon lists in the object that already holds the parsed values, using the same
    // member names that the JSON text above could not reach.
    settings.ReadDesignerFields(ser::JsonReader(designer, nullptr));
    EXPECT_EQ(settings.GetSpecialMineContent(ResourceType::Ruby)->MineUpgradeIcon(), "Mines/ruby");
    ASSERT_NE(settings.GetDedicatedFactoryIcon("Level_1_BigSawmill"), nullptr);
    EXPECT_EQ(*settings.GetDedicatedFactoryIcon("Level_1_BigSawmill"), "Factories/saw");
    // The icon lookup compares product ids with case, unlike the name key, which is lower-cased.
    EXPECT_EQ(settings.GetDedicatedFactoryIcon("level_1_bigsawmill"), nullptr);
}

TEST(ResourceFactoryAndMineSettings, OnlyTheFourGemsAreMinedOnceTheirMinesAreUnlocked) {
    std::map<UpgradeType, int> levels{{UpgradeType::SapphireMines, 1},
                                      {UpgradeType::EmeraldMines, 0},
                                      {UpgradeType::RubyMines, 2},
                                      {UpgradeType::CrystalMines, 1}};
    // Captures the map by reference, so the changes made further down reach the same function.
    // Indexing adds a missing type with level 0, which counts as locked.
    const auto level = [&](UpgradeType type) { return levels[type]; };
    struct Case {
        ResourceType type;
        bool unlocked;
    };
    for (const Case& c : {Case{ResourceType::Sapphire, true}, Case{ResourceType::Emerald, false},
                          Case{ResourceType::Ruby, true}, Case{ResourceType::Crystal, true},
                          Case{ResourceType::Wood, false}, Case{ResourceType::Diamond, false}})
        EXPECT_EQ(ResourceFactoryAndMineSettings::IsResourceMineUnlocked(c.type, level), c.unlocked)
            << ser::NameOrNumber(c.type);
    // Raises the levels of upgrade types that belong to no gem mine. Wood must stay locked even
    // so, which shows that a resource without a mine isn't unlocked through the None entry.
    levels[UpgradeType::None] = 5;
    levels[UpgradeType::PlayerPower] = 5;
    EXPECT_FALSE(ResourceFactoryAndMineSettings::IsResourceMineUnlocked(ResourceType::Wood, level));
}

// The remote configuration is outside input: emptied tables answer a level of nothing and are logged once
// per table, however often a screen reads them; a table filled again and emptied again is logged anew.
TEST(ResourceFactoryAndMineSettings, EmptiedTablesLogOnceAndAnswerTheDefault) {
    ResourceFactoryAndMineSettings settings = Presets(true);
    for (const char* text :
         {R"({"_specialMineSettingsPresets": []})", R"({"_specialMineSettingsPresets": null})"}) {
        SCOPED_TRACE(text);
        // Each text starts from a copy of settings whose presets were never read while empty, so
        // no report from the first round carries over into the second.
        ResourceFactoryAndMineSettings copy = settings;
        app::RemoteConfigUtils::ApplyRemoteConfig(copy, text);
        LogCapture capture;
        // Thirty reads through three different lookups share one table and must leave one error
        // between them.
        for (int frame = 0; frame < 10; ++frame) {
            EXPECT_EQ(copy.GetActualSpecialMineSettingsPreset(), nullptr);
            EXPECT_EQ(copy.GetSpecialMineSettingsPreset(3), nullptr);
            EXPECT_EQ(copy.GetSpecialMineSettings(ResourceType::Ruby, 3), nullptr);
        }
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);

        // One preset with nothing but defaults is enough to count as filled. The test reads the
        // list in this state before emptying it again, so a refill that nobody reads is not
        // covered.
        app::RemoteConfigUtils::ApplyRemoteConfig(copy, R"({"_specialMineSettingsPresets": [{}]})");
        EXPECT_NE(copy.GetActualSpecialMineSettingsPreset(), nullptr);
        app::RemoteConfigUtils::ApplyRemoteConfig(copy, text);
        // Two reads after the second emptying raise the total from 1 to 2, not 3: the new report
        // is also made once.
        EXPECT_EQ(copy.GetActualSpecialMineSettingsPreset(), nullptr);
        EXPECT_EQ(copy.GetActualSpecialMineSettingsPreset(), nullptr);
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u);
    }
    for (const char* table : {"_productionLevels", "_speedLevels", "_capacityLevels"}) {
        for (const char* value : {"[]", "null"}) {
            ResourceFactoryAndMineSettings copy;
            // For _speedLevels and null the text ends in "_resourceType": "Ruby", "_speedLevels":
            // null}]}]}. The single preset has no version limit of its own and is still found for
            // version 0.
            ser::FromJsonText(
                std::string(
                    R"({"_specialMineSettingsPresets": [{"_settings": [{"_resourceType": "Ruby", ")") +
                    table + "\": " + value + "}]}]}",
                copy);
            const SpecialMineSettings& ruby = *copy.GetSpecialMineSettings(ResourceType::Ruby, 0);
            LogCapture capture;
            // Made a std::string so that the comparisons below look at the characters; comparing
            // two const char* values would compare addresses.
            const std::string name(table);
            const auto read = [&] {
                return name == "_productionLevels" ? ruby.GetProductionSettings(4)
                       : name == "_speedLevels"    ? ruby.GetSpeedSettings(4)
                                                   : ruby.GetCapacitySettings(4);
            };
            // The first read makes the report; the ten that follow must add none. Level 4 is past
            // the end of an empty table, so there is no last entry to clamp to.
            const SpecialMineUpgradeSettings level = read();
            EXPECT_EQ(level, SpecialMineUpgradeSettings()) << table << " " << value;
            for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(read(), SpecialMineUpgradeSettings());
            EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u) << table << " " << value;
            // The other two tables are absent too: each empty table has a report of its own.
            ruby.GetProductionSettings(0);
            ruby.GetSpeedSettings(0);
            ruby.GetCapacitySettings(0);
            // One report from the table read above plus one from each of the other two; reading
            // the first table again adds nothing.
            EXPECT_EQ(capture.Messages(LogType::Error).size(), 3u) << table << " " << value;
            // Searching an empty table gives index 0, the same answer as for a value without a
            // match.
            EXPECT_EQ(ruby.GetSpeedLevelIndex(level) + ruby.GetCapacityLevelIndex(level) +
                          ruby.GetProductionLevelIndex(level),
                      0);
        }
    }
}

}  // namespace
}  // namespace wf::settings
