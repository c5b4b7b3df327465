/*
 * Checks the lookups of the settings object against constructor defaults and JSON overlays. Each
 * test builds its own GameSettingsData, applies remote configuration text to it and compares what
 * the lookups return, so parsing, section storage and lookup logic are exercised together.
 * Overlays accumulate on an object, which makes the order of steps matter inside a test but not
 * between tests. Much of the input is chosen for fallbacks: short lists, zero values and indexes
 * out of range.
 */
#include "settings/GameSettingsData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/RemoteConfigUtils.h"
#include "settings/QuestSettings.h"
#include "settings/ResourceSet.h"
#include "settings/RunningLevel.h"

namespace wf::settings {
namespace {

using app::RemoteConfigUtils::ApplyRemoteConfig;

TEST(GameSettingsLookups, RootLookupsByCase) {
    // One object serves the whole test, so the defaults have to be checked before the first
    // overlay changes them.
    GameSettingsData settings;
    // Constructor defaults.
    EXPECT_EQ(settings.GetFogOfWarPlayerRadius(false), 6.0f);
    EXPECT_EQ(settings.GetFogOfWarPlayerRadius(true), 6.0f);
    EXPECT_TRUE(settings.IsBannerEnabled());
    EXPECT_TRUE(settings.IsGameVersionServiceEnabled());
    EXPECT_EQ(settings.TargetFrameRateMode(), app::TargetFrameRateMode::LimitedTo90Hz);
    EXPECT_TRUE(settings.ShowMapAfterExploreIsland());
    EXPECT_EQ(settings.GetChunkWaveCount(EnemyLevelMode::SpecialRaid), 3);
    // No overlay has been applied yet, so dungeon type 0 gets the default; further down, the same
    // call returns 3 from the _reviveTimer list.
    EXPECT_EQ(settings.GetReviveTimer(0), GameSettings::DefaultReviveTimer);

    struct DungeonCase {
        bool isRaid, isHeroRaid;
        int expected;
    };
    // The hero flag counts only together with the raid flag: false and true give 0, while true and
    // true give 2.
    for (const DungeonCase& c : {DungeonCase{false, false, 0}, DungeonCase{false, true, 0},
                                 DungeonCase{true, false, 1}, DungeonCase{true, true, 2}})
        EXPECT_EQ(GameSettings::DungeonTypeIdx(c.isRaid, c.isHeroRaid), c.expected);

    // The running level's type, from what the level controller and the session say.
    struct Level final : IRunningLevel {
        bool location = false, arena = false;
        std::optional<EnemyLevelMode> mode;
        bool HasLocation() const override { return location; }
        bool IsArena() const override { return arena; }
        std::optional<EnemyLevelMode> SessionEnemyLevelMode() const override { return mode; }
    };
    struct LevelCase {
        bool location, arena;
        std::optional<EnemyLevelMode> mode;
        int expected;
    };
    // A location is required first: without one, even an arena in SpecialRaid mode gives 0. With a
    // location, a non-arena level stays 0, an arena gives 1, and an arena in SpecialRaid mode
    // gives 2. A missing mode is treated like Default.
    for (const LevelCase& c :
         {LevelCase{false, true, EnemyLevelMode::SpecialRaid, 0},
          LevelCase{true, false, EnemyLevelMode::SpecialRaid, 0}, LevelCase{true, false, std::nullopt, 0},
          LevelCase{true, true, std::nullopt, 1}, LevelCase{true, true, EnemyLevelMode::Default, 1},
          LevelCase{true, true, EnemyLevelMode::SpecialRaid, 2}}) {
        Level level;
        level.location = c.location;
        level.arena = c.arena;
        level.mode = c.mode;
        // The flags are streamed into the message because the cases have no names to tell them
        // apart on failure.
        EXPECT_EQ(GetCurrentDungeonType(level), c.expected) << c.location << c.arena << c.mode.has_value();
    }

    struct FlagsCase {
        const char* text;
        bool banner;
        bool gameVersion;
    };
    // Every case sets both keys, so none depends on what the previous one left in the shared
    // object. The inputs mix enum names with numbers, as both forms are accepted.
    for (const FlagsCase& c :
         {FlagsCase{R"({"_isBannerEnabled": "Android", "_isGameVersionServiceEnabled": "Player"})", true,
                    true},
          FlagsCase{R"({"_isBannerEnabled": "Player", "_isGameVersionServiceEnabled": 3})", true, true},
          FlagsCase{R"({"_isBannerEnabled": "Editor", "_isGameVersionServiceEnabled": "Editor"})", false,
                    false},
          FlagsCase{R"({"_isBannerEnabled": 0, "_isGameVersionServiceEnabled": "Disabled"})", false,
                    false}}) {
        ApplyRemoteConfig(settings, c.text);
        EXPECT_EQ(settings.IsBannerEnabled(), c.banner) << c.text;
        EXPECT_EQ(settings.IsGameVersionServiceEnabled(), c.gameVersion) << c.text;
    }

    // The revive lists have different lengths on purpose, so one dungeon type can find an entry in
    // one list and run past the end of another.
    ApplyRemoteConfig(settings,
                      R"({"_fogOfWarArenaPlayerRadius": 9, "_arenaSettings": {"_specialRaidWaweCount": 5},
        "_playerCharacterSettings": {"_allowRevive": [true, false], "_reviveAdsButtonEnabled": [false],
            "_reviveResourceButtonEnabled": [true, true, false], "_reviveTimer": [3, 4, 6],
            "_reviveResourceButtonPrice": [{"_type": "Gold", "_count": 12}]}})");
    EXPECT_EQ(settings.GetFogOfWarPlayerRadius(true), 9.0f);
    EXPECT_EQ(settings.GetFogOfWarPlayerRadius(false), 6.0f);
    EXPECT_EQ(settings.GetChunkWaveCount(EnemyLevelMode::SpecialRaid), 5);
    // The configured count of 5 applies to SpecialRaid alone; Default still has a single wave.
    EXPECT_EQ(settings.GetChunkWaveCount(EnemyLevelMode::Default), 1);

    struct ReviveCase {
        int dungeonType;
        bool allowed, ads, resource;
        float timer;
        ResourceSet price;
    };
    // Type 2 shows the mix: _allowRevive has two entries and the ads list one, so both fall back
    // to true, while the resource list and the timer still have a third entry, false and 6. The
    // price list has one entry, so every type but 0 costs 2500 Money. Types 3 and -1 lie outside
    // all the lists and get defaults throughout.
    const ReviveCase revives[] = {
        {0, true, false, true, 3.0f, ResourceSet(ResourceType::Gold, 12)},
        {1, false, true, true, 4.0f, ResourceSet(ResourceType::Money, 2500)},
        {2, true, true, false, 6.0f, ResourceSet(ResourceType::Money, 2500)},
        {3, true, true, true, 5.0f, ResourceSet(ResourceType::Money, 2500)},
        {-1, true, true, true, 5.0f, ResourceSet(ResourceType::Money, 2500)},
    };
    for (const ReviveCase& c : revives) {
        SCOPED_TRACE(c.dungeonType);
        EXPECT_EQ(settings.IsReviveAllowed(c.dungeonType), c.allowed);
        EXPECT_EQ(settings.IsReviveAdsButtonEnabled(c.dungeonType), c.ads);
        EXPECT_EQ(settings.IsReviveResourceButtonEnabled(c.dungeonType), c.resource);
        EXPECT_EQ(settings.GetReviveTimer(c.dungeonType), c.timer);
        EXPECT_EQ(settings.GetReviveResourceButtonPrice(c.dungeonType), c.price);
    }
}

TEST(GameSettingsLookups, QuestLookupsOfTheRoot) {
    GameSettingsData settings;
    // Two quests share bp_boat to show which one a lookup picks, and the sequence ids mix the g_
    // prefix with others.
    ApplyRemoteConfig(settings, R"({"_questSettings": {
        "_quests": [{"_id": "a", "_blueprint": "bp_house"}, {"_id": "b", "_blueprint": "bp_boat"},
                    {"_id": "c", "_blueprint": "bp_boat"}],
        "_questSequences": [{"_id": "g_one"}, {"_id": "plain"}, {"_id": "k_keeper"}, {"_id": "g_two"}]}})");
    std::vector<std::string> generated;
    for (const QuestSequenceDescriptor* sequence : settings.GeneratedQuestSequences())
        generated.push_back(sequence->Id());
    // Only the two g_ sequences come back, in list order; plain and k_keeper are left out.
    EXPECT_EQ(generated, (std::vector<std::string>{"g_one", "g_two"}));

    // An ASSERT, because the next line dereferences the optional and must not run when it is
    // empty.
    ASSERT_TRUE(settings.TryGetQuestWithBlueprint("bp_boat").has_value());
    // Quests b and c both match, and the earlier one in the list wins.
    EXPECT_EQ(settings.TryGetQuestWithBlueprint("bp_boat")->Id(), "b");
    // Blueprint names are compared with case.
    EXPECT_FALSE(settings.TryGetQuestWithBlueprint("BP_BOAT").has_value());
    EXPECT_FALSE(settings.TryGetQuestWithBlueprint("").has_value());
}

TEST(GameSettingsLookups, PlaceForwardersReadTheirSections) {
    GameSettingsData settings;
    ApplyRemoteConfig(settings, R"({
        "_resourceFactoryAndMineSettings": {"_skipGemsMineTimeMinuteCostCap": 0, "_canSkipGemsMineTime": true},
        "_levelSettings": {"_introLevelSequence": ["Intro_1"], "_hardCaves": ["Hard"], "_caves": ["Cave"],
                           "_distantIslandCavesForPortalGate": ["Hunt"]},
        "_wildIslandSettings": {"_defaultIslandTripPrice": {"_type": "Gold", "_count": 2},
            "_islandTripPriceOverrides": [{"_levelName": "Level_2", "_tripPrice": {"_type": "Gold", "_count": 0}}],
            "_islandMapContainers": [{"_levelName": "Level", "_type": "Wood"}, {"_levelName": "Level_2", "_type": 1}]},
        "_resourceCollectorSettings": {"_waterWorkerPriceType": "PriceOnly"},
        "_farmSettings": {"_holdingAnimalSpeedReductionPercent": 40},
        "_tradePortSettings": {"_initialDeliveryTime": 12, "_increaseDeliveryTime": 2, "_maxDeliveryTime": 60,
                               "_portOrderCooldownAfterReward": 0, "_tradePortOrderResourceCount": 3}})");
    // A configured cap of 0 comes back as the largest 32-bit int, so zero means no cap and not a
    // cost of nothing.
    EXPECT_EQ(settings.SkipGemsMineTimeMinuteCostCap(), 2147483647);
    EXPECT_TRUE(settings.CanSkipGemsMineTime());
    // The intro sequence has one entry, so index 1 is past its end and yields the fallback name
    // Level.
    EXPECT_EQ(settings.GetIntroLevel(1), "Level");
    EXPECT_EQ(settings.GetIntroLevel(0), "Intro_1");
    EXPECT_EQ(settings.GetIslandMapTypeByLevelName("Level"), IslandMapType::None);
    EXPECT_EQ(settings.GetIslandMapTypeByLevelName("Level_2"), IslandMapType::Winter);
    // The override for Level_2 has a count of 0, which does not make the trip free: the default
    // price of 2 Gold applies.
    EXPECT_EQ(settings.IslandTripPrice("Level_2"), ResourceSet(ResourceType::Gold, 2));
    EXPECT_EQ(settings.Caves(true), std::vector<std::string>{"Cave"})
        << "a portal list never adds the hard caves";
    // PriceOnly switches the price on and the rewarded video off.
    EXPECT_TRUE(settings.WaterWorkerPriceActive());
    EXPECT_FALSE(settings.WaterWorkerRewardedVideoActive());
    EXPECT_EQ(settings.HoldingAnimalSpeedReductionPercent(), 40);
    EXPECT_EQ(settings.PortOrderInitialDeliveryTime(), 12.0f);
    EXPECT_EQ(settings.PortOrderIncreaseDeliveryTime(), 2.0f);
    EXPECT_EQ(settings.PortOrderMaxDeliveryTime(), 60.0f);
    EXPECT_EQ(settings.PortOrderCooldownAfterReward(), 0.0f);
    EXPECT_EQ(settings.TradePortOrderResourceCount(), 3);
    // The overlay has no keys for the reward item, the fallback resource or the fish, so these
    // lookups show defaults.
    EXPECT_EQ(settings.FirstPortRewardItem(), ResourceType::Gear);
    EXPECT_EQ(settings.PortOrderResourceFallback(), ResourceType::Milk);
    EXPECT_TRUE(settings.ShowMapAfterExploreIsland("Level_2"));
    EXPECT_EQ(settings.GetFishCatchTime(FishResourceType::Tuna), 1.0f);
    EXPECT_EQ(settings.GetFishLevel(FishResourceType::Tuna), 0);
}

TEST(GameSettingsLookups, HeroAndCombatForwardersReadTheirSections) {
    GameSettingsData settings;
    ApplyRemoteConfig(settings, R"({
        "_farmSettings": {"_allowHoldingAnimalsModifySpeed": true, "_holdingAnimalSpeedReductionPercent": 20},
        "_playerCharacterSettings": {"_playerCharacterDescriptor": {"_playerSpeed": 5},
            "_levelBoostSet": {"_levelSequence": [{"_xp": 100}, {"_xp": 200}]}},
        "_enemySettings": {"_specialRaidEnemyLevelSet": [3, 5, 8], "_specialRaidEnemyLevelOverflow": 2},
        "_petSettings": {"_petOfferTime": 30}})");
    // Two sections combine here: the speed of 5 from the player section, less the farm section's
    // 20 percent, is 4.
    EXPECT_FLOAT_EQ(settings.GetPlayerCharacterDescriptor(true).PlayerSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(settings.GetPetSpeed(CharacterPetType::None, false, true), 4.0f)
        << "the held animal slows it too";
    // The levels follow from the two _xp entries: level 11 needs 1100, eleven times 100, and the
    // 2000 from there to 3100 is ten more levels at 200 each, which gives 21.
    EXPECT_EQ(settings.GetPlayerLevelForXP(3100), 21);
    EXPECT_EQ(settings.GetXPForPlayerLevel(11), 1100);
    // Index 5 is three past the last entry, 8 at index 2, and each extra step adds the overflow of
    // 2: 8 + 3 * 2 = 14.
    EXPECT_EQ(settings.GetSpecialRaidEnemyLevelIndex(5), 14);
    EXPECT_FLOAT_EQ(settings.PetOfferTime(false), 30.0f);
    // Subscribers get the fixed constant, whatever _petOfferTime is set to.
    EXPECT_FLOAT_EQ(settings.PetOfferTime(true), PetSettings::SubscriberPetOfferTime);
    // Constructor defaults of the plain values.
    EXPECT_EQ(settings.InitialWeaponId(), "wooden_sword_new");
    EXPECT_EQ(settings.DefaultArenaWeapon(), "steel_sword_new");
    // None of these values has a key in the overlay above, so they can still be checked as
    // defaults after it.
    EXPECT_FLOAT_EQ(settings.KrakenBossHealth(), 10000.0f);
    EXPECT_FLOAT_EQ(settings.RespawnEnemyTime(), -1.0f);
    EXPECT_FLOAT_EQ(settings.EquipmentDropChance(), 0.025f);
    EXPECT_FLOAT_EQ(settings.VampirismValue(), 0.25f);
    EXPECT_EQ(settings.MultiSphereRebornCount(), 10);
}

}  // namespace
}  // namespace wf::settings
