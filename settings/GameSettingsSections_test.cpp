/*
 * Checks that the sample world's place, hero and combat sections are filled, and that lookups fall
 * back to defaults when a remote text strips their tables. Two tests read the loaded data and then
 * apply a small overlay; one pins the reach that emitters share; two empty or null the lists of a
 * named set of sections and query them again. The overlay itself stays silent, and a broken table
 * is reported only when a lookup reads it. Error counts cover the lookups since the last clear, so
 * adding or moving a lookup can change them.
 */
#include "settings/GameSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "engine/core/DateTime.h"
#include "engine/system/Log.h"
#include "settings/ArenaSettings.h"
#include "settings/BackpackSettings.h"
#include "settings/Boost.h"
#include "settings/EnemySettings.h"
#include "settings/FarmSettings.h"
#include "settings/GameSettingsTestSupport.h"
#include "settings/InventorySettings.h"
#include "settings/LevelSettings.h"
#include "settings/MonumentSettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/ResourceCollectorSettings.h"
#include "settings/ResourceEmitterParameters.h"
#include "settings/ResourceExchangerSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/TradePortSettings.h"
#include "settings/VezoderuSettings.h"

namespace wf::settings {
namespace {

using app::RemoteConfigUtils::ApplyRemoteConfig;
using testing::EmptiedSections;
using testing::GameSettingsTest;

// The capture starts before the load, so the empty-log check at the end covers loading, the
// lookups and the overlay together.
TEST_F(GameSettingsTest, TheSampleWorldHasItsMinesFactoriesEmittersWorkersAndIslands) {
    LogCapture capture;
    GameSettings& s = LoadBuiltin();
    // The level's mine and sawmill, trees and rocks, the hero's reach and the base island.
    ASSERT_NE(s.GetResourceMineSettings(ResourceType::Stone), nullptr);
    EXPECT_GT(s.GetResourceMineSettings(ResourceType::Stone)->ResourcesPerMinute(), 0.0f);
    ASSERT_NE(s.GetResourceMineSettings(ResourceType::WoodenPlank), nullptr);
    EXPECT_EQ(s.GetResourceMineSettings(ResourceType::WoodenPlank)->FromCount(), 2);
    // 17 is one above the MaxVersion of 16 that the next check reads from a preset, and settings
    // must still be found for it.
    ASSERT_NE(s.GetSpecialMineSettings(ResourceType::Sapphire, 17), nullptr);
    EXPECT_EQ(s.GetSpecialMineSettingsPreset(3)->MaxVersion(), 16);
    ASSERT_NE(s.GetSpecialMineContent(ResourceType::Ruby), nullptr);
    ASSERT_NE(s.GetDedicatedFactoryIcon("Level_1_DedicatedSawmill"), nullptr);
    EXPECT_EQ(s.SkipGemsMineTimeMinuteCostCap(), std::numeric_limits<int>::max());
    EXPECT_FALSE(s.IsResourceMineUnlocked(ResourceType::Stone));
    ASSERT_NE(s.GetResourceEmitterSettings(ResourceType::Wood), nullptr);
    ASSERT_NE(s.GetResourceEmitterSettings(ResourceType::Stone), nullptr);
    EXPECT_EQ(s.GetResourceEmitterSettings(ResourceType::Stone)->MaxCollectorDistance(),
              s.GetCommonResourceEmitterSettings().MaxCollectorDistance());
    EXPECT_EQ(s.GetFishCatchTime(FishResourceType::Crab), 3.0f);
    ASSERT_NE(s.GetResourceCollectorSettings(AIResourceCollectorType::WoodCollector), nullptr);
    EXPECT_FALSE(s.StaticResourceCollectors().empty());
    EXPECT_TRUE(s.IsLocationIsland("Level", false));
    EXPECT_EQ(s.IslandTripPrice("Level_2"), ResourceSet(ResourceType::Money, 150));
    // No island is reported as unlocked, yet the answer is "Level" and not an empty result. The
    // empty result is kept for the case with no islands listed, tested further down.
    EXPECT_EQ(s.GetLastUnlockedIsland([](const std::string&) { return false; }), "Level");
    EXPECT_FALSE(s.UseIntro()) << "new saves start in \"Level\"";
    // The argument maps to a level in three ways: 0 and 2 give the entry one number higher, 7 is
    // past Intro_5 and stays on it, and 8 leaves the intro for "Level".
    EXPECT_EQ(s.GetIntroLevel(0), "Intro_1");
    EXPECT_EQ(s.GetIntroLevel(2), "Intro_3");
    EXPECT_EQ(s.GetIntroLevel(7), "Intro_5");
    EXPECT_EQ(s.GetIntroLevel(8), "Level");
    EXPECT_FALSE(s.GetLevelCanvasSettings("UndergroundLevel").HideHeroButton());
    EXPECT_TRUE(s.GetLevelCanvasSettings("UndergroundLevel").HideStoreButton());
    // The sample caves: the first cave is one of the caves too (leaving it through its exit opens the gems
    // offer), and the list names only caves the content has.
    EXPECT_EQ(s.Caves(false), (std::vector<std::string>{"Cave_1", "Cave_First_1"}));
    // The other sections of the same places.
    EXPECT_NE(s.GetMonumentDescriptor("monument_sword_in_stone"), nullptr);
    EXPECT_NE(s.GetProductBoostMonumentVisual(MonumentType::Timber), nullptr);
    EXPECT_FALSE(s.GetTradePortShipSettings().empty());
    EXPECT_EQ(s.GetShipUpgradeSettings().GetCapacityValue(1), 20.0f);
    EXPECT_NE(s.GetTradeShipIcon("ship_sloop"), nullptr);
    EXPECT_EQ(s.GetTradeShipTimeSkipPrice(600), ResourceSet(ResourceType::Gold, 20));
    EXPECT_EQ(s.GetPortReward({ResourceSet(ResourceType::Stone, 5)}).size(), 2u);
    EXPECT_EQ(s.GetAnimalPrice("Level_1_chicken_farm", 9), ResourcePrice(ResourceType::Money, 400));
    EXPECT_EQ(s.GetMaxAnimalCountFromAllFarms(AIAnimalType::Chicken), 6);
    EXPECT_EQ(s.GetDefaultPrincessInventoryItem(PrincessInventoryType::Hair), "princess_hair_default");
    EXPECT_NE(s.GetNPCSprite(AINPCType::Princess), nullptr);
    EXPECT_NE(s.ResourceExchanger().GetResourceExchangeRate(ResourceType::Wood), nullptr);
    // Asking for Pink gives a record whose own type is White, so callers must read the type from
    // the result and not assume they got the colour they asked for.
    EXPECT_EQ(s.GetVezoderuColorOrEmblemDefault(VezoderuColorType::Pink)->Type(), VezoderuColorType::White);
    EXPECT_TRUE(s.IsVezoderuEmblemPremium(VezoderuEmblemType::Emblem_1));

    // The overlay merges these records and replaces their lists.
    ApplyRemoteConfig(s,
                      R"({"_tradePortSettings": {"_shipUpgradeSettings": {"_rewardLevels": [{"_value": 7}]}},
        "_resourceEmitterParameters": {"_commonResourceEmitterSettings": {"_goldenResourceChance": 0.5}},
        "_levelSettings": {"_caves": ["Cave_9"]}})");
    EXPECT_EQ(s.GetShipUpgradeSettings().GetCapacityValue(1), 20.0f);
    // The new list has a single row, and level 5 reads past it: the last row answers, giving 7.
    EXPECT_EQ(s.GetShipUpgradeSettings().GetRewardValue(5), 7.0f);
    // Rows are not matched up with the loaded ones, so the omitted price is a default ResourceSet
    // and not the price the first sample row had.
    EXPECT_EQ(s.GetShipUpgradeSettings().RewardLevels()[0].Price(), ResourceSet()) << "a new element";
    EXPECT_EQ(s.GetCommonResourceEmitterSettings().GoldenResourceChance(), 0.5f);
    EXPECT_EQ(s.GetCommonResourceEmitterSettings().MaxCollectorDistance(), 2.0f);
    // Both sample caves are gone because the list was replaced. Passing true adds Cave_Hard_1,
    // which comes from data this text does not name.
    EXPECT_EQ(s.Caves(true), (std::vector<std::string>{"Cave_9", "Cave_Hard_1"}));
    EXPECT_TRUE(capture.Records().empty());
}

// The new emitter elements give only a type and an angle, and both must still report the common
// distances and chance. This holds only if the shared values are read from the settings after the
// overlay; a copy taken at load would still show the sample's distance of 2.
TEST_F(GameSettingsTest, EveryEmitterReportsTheCommonReachOfTheLoadedSettings) {
    GameSettings& settings = LoadBuiltin();
    ApplyRemoteConfig(settings, R"({"_resourceEmitterParameters": {
        "_commonResourceEmitterSettings": {"_maxCollectorDistance": 3.5, "_minCollectorDistance": 0.25,
                                           "_goldenResourceChance": 0.2},
        "_resourceEmitterSettings": [{"_resourceType": "Wood", "_maxCollectorAngle": 45},
                                     {"_resourceType": "Stone", "_maxCollectorAngle": 170}]}})");
    for (ResourceType type : {ResourceType::Wood, ResourceType::Stone}) {
        const ResourceEmitterSettings* emitter = settings.GetResourceEmitterSettings(type);
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(emitter->MaxCollectorDistance(), 3.5f);
        EXPECT_EQ(emitter->MinCollectorDistance(), 0.25f);
        // 0.2 has no exact binary form, so the expected value is a float literal; against the
        // double 0.2 this equality would fail.
        EXPECT_EQ(emitter->GoldenResourceChance(), 0.2f);
    }
    EXPECT_EQ(settings.GetResourceEmitterSettings(ResourceType::Stone)->MaxCollectorAngle(), 170.0f);
}

// The sections of mines and factories, monuments, the trade port, farms and the settlement, emitters,
// workers and the exchanger, levels, islands and flags (and the equipment scaling boosts read).
const char* const kPlaceSections[] = {"_resourceFactoryAndMineSettings",
                                      "_monumentSettings",
                                      "_inventorySettings",
                                      "_tradePortSettings",
                                      "_farmSettings",
                                      "_settlementSettings",
                                      "_resourceEmitterParameters",
                                      "_resourceCollectorSettings",
                                      "_resourceExchangerSettings",
                                      "_levelSettings",
                                      "_wildIslandSettings",
                                      "_vezoderuSettings"};

// A save with nothing in it, for the monument lookups.
class EmptyProgress final : public IMonumentProgress {
public:
    // Reads answer zero or nothing and the writing methods do nothing, so a lookup that takes this
    // progress cannot change the state that later checks depend on.
    int GetResource(const std::string&, ResourceType) override { return 0; }
    void RemoveResource(const std::string&, ResourceType, int, const std::string&) override {}
    // The one generous answer: with missions reported as completed, an empty result from a lookup
    // cannot be put down to an unfinished mission.
    bool IsMissionCompleted(const std::string&) const override { return true; }
    void PurchaseBlueprintProduct(const std::string&) override {}
    void AddUsedFossil(ResourceType) override {}
    int GetUpgradeLevel(const std::string&) override { return 0; }
    void Upgrade(const std::string&) override {}
    void TrackMonumentsUpgradeTime(const std::string&) override {}
    std::optional<DateTime> GetMonumentLastUpgradeTime(const std::string&) const override { return {}; }
    std::optional<DateTime> GetMonumentUpgradeStartAvailableTime(const std::string&) const override {
        return {};
    }
    std::map<std::string, DateTime> MonumentsLastUpgradeTime() const override { return {}; }
    void IncrementProductBoost(const std::string&) override {}
};

// Every list of these sections emptied, or nulled, by the remote configuration: no lookup reads out of
// range or divides by zero; the broken tables are logged and answer their defaults.
TEST_F(GameSettingsTest, EmptyAndNullTablesOfThePlaceSectionsAnswerTheirDefaults) {
    const nlohmann::ordered_json document = BuiltinDocument();
    // The two values are an empty array and null, the two ways these tests strip a list. Both
    // temporaries live until the loop ends, so the reference stays valid.
    for (const nlohmann::ordered_json& emptied :
         {nlohmann::ordered_json::array(), nlohmann::ordered_json()}) {
        SCOPED_TRACE(emptied.dump());
        const nlohmann::ordered_json text = EmptiedSections(document, kPlaceSections, emptied);

        // The first pass has already emptied the shared settings, so the second needs a reset and
        // a new load to start from full tables.
        app::NimboGameSettings<>::ResetForTests();
        GameSettings& s = LoadBuiltin();
        LogCapture capture;
        ApplyRemoteConfig(s, text.dump());
        // Emptied tables are accepted input, so applying them logs nothing; complaints come later,
        // from the lookups. ASSERT is used because the error counts below start from this empty
        // log. The message index is evaluated only on failure, when a record exists.
        ASSERT_TRUE(capture.Records().empty()) << capture.Messages()[0];

        // Mines and factories.
        EXPECT_EQ(s.GetResourceMineSettings(ResourceType::Stone), nullptr);
        EXPECT_TRUE(s.DedicatedFactories().empty());
        EXPECT_EQ(s.GetMinesTimeSkipSettings().GetPresetFor(ResourceType::Sapphire), nullptr);
        EXPECT_EQ(s.GetSpecialMineSettingsPreset(3), nullptr);
        EXPECT_EQ(s.GetSpecialMineSettings(ResourceType::Sapphire, 3), nullptr);
        // The log has not been cleared since the overlay, so this count also says that the mine
        // and factory lookups above, apart from the presets, report no error.
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u) << "the empty presets, once for both reads";
        EXPECT_NE(s.GetDedicatedFactoryIcon("Level_1_DedicatedSawmill"), nullptr) << "designer data stays";
        EXPECT_FALSE(s.IsResourceMineUnlocked(ResourceType::Wood));
        // Monuments and the boosts' scaling.
        capture.Clear();
        EmptyProgress progress;
        EXPECT_EQ(s.GetMonumentDescriptor("monument_sword_in_stone"), nullptr);
        EXPECT_EQ(s.GetAvailableFossilForDrop(progress), ResourceType::None);
        EXPECT_FLOAT_EQ(
            Boost::Create(StatType::WoodBonus, 2.0f, 1.0f).GetBonusValue(ItemRarity::Rare, 3, false), 2.0f);
        // Three lookups, two errors: a missing table is not reported in every case, and the count
        // pins that behaviour.
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u);
        // Trade port: the ship tables answer 0; what is designer data keeps working.
        capture.Clear();
        EXPECT_TRUE(s.GetTradePortShipSettings().empty());
        EXPECT_EQ(s.GetTradePortShipSettings("ship_sloop"), nullptr);
        EXPECT_EQ(s.GetShipUpgradeSettings().GetCapacityValue(1), 0.0f);
        EXPECT_EQ(s.GetShipUpgradeSettings().GetRewardValue(1), 0.0f);
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u);
        EXPECT_EQ(s.GetTradeShipTimeSkipPrice(600), ResourceSet(ResourceType::Gold, 20));
        EXPECT_EQ(s.GetPortReward({ResourceSet(ResourceType::Stone, 5)}).size(), 2u);
        // Farms and the settlement.
        capture.Clear();
        // The fallback is a price of 0 whose type is whatever enumerator has the value 0, written
        // as a cast.
        EXPECT_EQ(s.GetAnimalPrice("Level_1_chicken_farm", 1),
                  ResourcePrice(static_cast<ResourceType>(0), 0));
        EXPECT_EQ(s.GetMaxAnimalCount("Level_1_chicken_farm"), 0);
        EXPECT_EQ(s.GetMaxAnimalCountFromAllFarms(AIAnimalType::Chicken), 0);
        EXPECT_EQ(s.GetDefaultPrincessInventoryItem(PrincessInventoryType::Dress), std::nullopt);
        // An item that no table lists comes back as Dress, the same as a real dress would, so this
        // answer alone does not show that an item is known.
        EXPECT_EQ(s.GetPrincessInventoryType("princess_hair_braid"), PrincessInventoryType::Dress);
        EXPECT_TRUE(s.GetPrincessInventoryItemsOfType(PrincessInventoryType::Hair).empty());
        // Emitters, workers and the exchanger.
        EXPECT_EQ(s.GetResourceEmitterSettings(ResourceType::Wood), nullptr);
        EXPECT_EQ(s.GetFishLevel(FishResourceType::Crab), 0);
        // The fallback time is 1, not 0, so a fish missing from the table still takes some time to
        // catch; the sample gives 3.
        EXPECT_EQ(s.GetFishCatchTime(FishResourceType::Crab), 1.0f);
        EXPECT_EQ(s.GetFishCountSettings(FishResourceType::Fish1), nullptr);
        EXPECT_TRUE(s.GetSpecialResourceEmitterSettings().empty());
        EXPECT_EQ(s.GetResourceCollectorSettings(AIResourceCollectorType::WoodCollector), nullptr);
        EXPECT_TRUE(s.StaticResourceCollectors().empty());
        EXPECT_EQ(s.ResourceExchanger().GetResourceExchangeRate(ResourceType::Wood), nullptr);
        // The requested type is dropped when it has no rate, so the result can be shorter than the
        // request and must not be matched to it by position.
        EXPECT_TRUE(s.ResourceExchanger().GetKnownResourceExchangeRates({ResourceType::Wood}).empty());
        // Levels, islands and flags.
        EXPECT_TRUE(s.Caves(true).empty());
        EXPECT_TRUE(s.AllCaves().empty());
        EXPECT_EQ(s.GetDistantIslandCaves(IslandMapType::Fish), nullptr);
        // Without intro entries the first intro index leads straight to "Level", so a start in the
        // intro still gets a level to load.
        EXPECT_EQ(s.GetIntroLevel(0), "Level");
        EXPECT_FALSE(s.GetLevelCanvasSettings("UndergroundLevel").HideStoreButton());
        EXPECT_FALSE(s.IgnorePositionForLevel("UndergroundLevel"));
        // The fallback is a price of 50 Money, against 150 in the sample: an island missing from
        // the table is not free.
        EXPECT_EQ(s.IslandTripPrice("Level_2"), ResourceSet(ResourceType::Money, 50));
        EXPECT_EQ(s.GetIslandMapTypeByLevelName("Level_2"), IslandMapType::None);
        EXPECT_FALSE(s.IsLocationIsland("Level_2", true));
        // With no islands listed there is no first one to fall back on, so unlike in the sample
        // world the optional is empty.
        EXPECT_EQ(s.GetLastUnlockedIsland([](const std::string&) { return false; }), std::nullopt);
        EXPECT_EQ(s.GetPreviousIsland("Level_2"), std::nullopt);
        EXPECT_FALSE(s.IsVezoderuEmblemPremium(VezoderuEmblemType::Emblem_1));
        EXPECT_NE(s.GetVezoderuColor(VezoderuColorType::Green), nullptr) << "the catalogue is designer data";
        // The last clear came before the farm lookups, so everything from farms to flags must
        // answer its default without logging.
        EXPECT_TRUE(capture.Records().empty());
    }
}

TEST_F(GameSettingsTest, TheSampleWorldHasItsHeroWeaponsEnemiesAnimalBackpackAndPet) {
    LogCapture capture;
    GameSettings& s = LoadBuiltin();
    // The hero: speed, health and level tables, one weapon and one tool.
    EXPECT_FLOAT_EQ(s.GetPlayerCharacterDescriptor(false).PlayerSpeed(), 5.0f);
    // 0 experience is level 1, so player levels count from 1, while the boost increments below
    // take an index that starts at 0.
    EXPECT_EQ(s.GetPlayerLevelForXP(0), 1);
    // A round trip through both lookups: having exactly the experience that level 12 needs must
    // already count as level 12, so the threshold is inclusive.
    EXPECT_EQ(s.GetPlayerLevelForXP(s.GetXPForPlayerLevel(12)), 12);
    EXPECT_GT(s.PlayerLevelBoostSet().GetHealthIncrement(0), 0.0f);
    EXPECT_GT(s.PlayerLevelBoostSet().GetDamageIncrement(0), 0.0f);
    ASSERT_NE(s.GetWeaponDescriptor(s.InitialWeaponId()), nullptr);
    EXPECT_EQ(s.GetEquipmentType(s.InitialWeaponId()), EquipmentItemType::Weapon);
    EXPECT_EQ(s.GetWeaponDescriptor(s.InitialWeaponId())->GetWeaponType(), WeaponType::Sword);
    EXPECT_EQ(s.GetEquipmentType("lumberjack_axe"), EquipmentItemType::Artifact);
    // 40 comes from the sample's data; the fallback for an attack without data is 45, as the
    // emptied test shows for the sword.
    EXPECT_FLOAT_EQ(s.GetWeaponAttackAngle(CharacterAction::UseAxe), 40.0f);
    EXPECT_EQ(s.GetWeaponLevelUpPrice(WeaponType::Sword, 1)[0],
              ResourcePrice(ResourceType::RuneWeaponSword, 2));
    EXPECT_NE(s.GetAscensionPrice(s.InitialWeaponId(), ItemRarity::Uncommon), nullptr);
    EXPECT_NE(s.GetBoostIcon(StatType::ToolBonus), nullptr) << "designer data";
    EXPECT_EQ(s.GetEquipmentIcon("lumberjack_axe"), (AtlasSprite{"EquipmentIcons", "lumberjack_axe"}));
    EXPECT_TRUE(s.GetDamageColor(DamageType::Fire).has_value());
    // Two enemy kinds, growing with their level; one animal.
    ASSERT_NE(s.GetEnemyDescriptor(AIEnemyType::Orc), nullptr);
    ASSERT_NE(s.GetEnemyDescriptor(AIEnemyType::SkeletonArcher), nullptr);
    EXPECT_GT(s.GetEnemyDescriptor(AIEnemyType::Orc)->GetHealth(5),
              s.GetEnemyDescriptor(AIEnemyType::Orc)->GetHealth(0));
    EXPECT_EQ(s.GetEnemyDescriptor(AIEnemyType::SkeletonArcher)->Attacks()[0].Projectile()._type,
              BulletType::Arrow);
    EXPECT_EQ(s.GetEnemyKillXP(AIEnemyClass::Soldier), 10);
    EXPECT_EQ(s.GetLocalEnemyType(AIEnemyClass::Archer), AIEnemyType::SkeletonArcher);
    EXPECT_NE(s.GetEnemyIcon(AIEnemyType::Orc), nullptr);
    ASSERT_NE(s.GetAnimalDescriptor(AIAnimalType::Boar), nullptr);
    EXPECT_GT(s.GetAnimalDescriptor(AIAnimalType::Boar)->_health, 0.0f);
    // A backpack and a pet.
    ASSERT_NE(s.Backpacks().GetDescriptor(s.Backpacks().DefaultBackpack()), nullptr);
    EXPECT_EQ(s.Backpacks().GetExtendedCapacityStep(7), 5);
    EXPECT_EQ(s.Backpacks().GetDescriptor("backpack_leather")->NameKey(), "bag_backpack_leather_name_key");
    EXPECT_FLOAT_EQ(s.GetPetSpeed(CharacterPetType::Pig, false, false), 6.0f);
    // The first flag selects the speed in caves: this same call drops to 2 once the overlay sets
    // _petInCaveSpeed.
    EXPECT_FLOAT_EQ(s.GetPetSpeed(CharacterPetType::Pig, true, false), 10.0f);
    EXPECT_NE(s.GetPetContentDescriptor(CharacterPetType::Pig), nullptr);
    EXPECT_EQ(s.FirstInventoryItemToSpawn(), "lumberjack_axe");
    EXPECT_FLOAT_EQ(s.HealingFountainTimer(), 2.0f);
    EXPECT_TRUE(capture.Records().empty());

    // The overlay reaches every section: records merged, lists replaced.
    ApplyRemoteConfig(s, R"({"_playerCharacterSettings": {"_playerCharacterDescriptor": {"_playerSpeed": 7}},
        "_enemySettings": {"_enemyClassKillXP": [{"_enemyClass": "Archer", "_value": 3}]},
        "_arenaSettings": {"_abilityDemoList": ["Doom"], "_specialRaidWaweCount": 5},
        "_petSettings": {"_petInCaveSpeed": 2}, "_healingSettings": {"_healingFountainTimer": 4},
        "_zoneSetting": {"_firstInventoryItemToSpawn": "wooden_sword_new"},
        "_backpackSettings": {"_adsOrder": ["backpack_leather"]}, "_animalSettings": {"_huntSensivity": 0.5},
        "_inventorySettings": {"_itemsTierDropRates": [0.9]}})");
    EXPECT_FLOAT_EQ(s.GetPlayerCharacterDescriptor(false).PlayerSpeed(), 7.0f);
    EXPECT_FLOAT_EQ(s.GetPlayerCharacterDescriptor(false).RollSpeed(), 10.0f) << "merged, not replaced";
    // The Soldier's 10 is lost since the new list has only an Archer row, and a class without a
    // row is worth 0.
    EXPECT_EQ(s.GetEnemyKillXP(AIEnemyClass::Soldier), 0);
    EXPECT_EQ(s.GetEnemyKillXP(AIEnemyClass::Archer), 3);
    // Index 4 still lands on the only entry of the new list, so an index past the end does not
    // give None; that is the answer for an empty list.
    EXPECT_EQ(s.GetAbilityDemo(4), AbilityAttackType::Doom);
    EXPECT_EQ(s.GetChunkWaveCount(EnemyLevelMode::SpecialRaid), 5);
    EXPECT_FLOAT_EQ(s.GetPetSpeed(CharacterPetType::Pig, true, false), 2.0f);
    EXPECT_FLOAT_EQ(s.HealingFountainTimer(), 4.0f);
    EXPECT_EQ(s.FirstInventoryItemToSpawn(), "wooden_sword_new");
    // The descriptor is handed the backpack settings to look up the rotation, so it sees the order
    // just replaced.
    EXPECT_TRUE(s.Backpacks().GetDescriptor("backpack_leather")->FromADsRotation(s.Backpacks()));
    EXPECT_FLOAT_EQ(s.HuntSensivity(), 0.5f);
    EXPECT_FLOAT_EQ(s.GetItemTierDropRate(3), 0.9f);
    EXPECT_FLOAT_EQ(s.GetEquipmentDescriptor("lumberjack_axe")->DropChance(), 0.9f)
        << "read from the live settings";
    EXPECT_NE(s.GetEnemyIcon(AIEnemyType::Orc), nullptr) << "designer data stays";
    EXPECT_TRUE(capture.Records().empty());
}

// The sections of the hero, equipment, enemies and animals, arenas, backpacks, pets, healing and zones.
const char* const kHeroSections[] = {"_inventorySettings", "_playerCharacterSettings", "_enemySettings",
                                     "_animalSettings",    "_arenaSettings",           "_backpackSettings",
                                     "_petSettings",       "_healingSettings",         "_zoneSetting"};

// Every list of these sections emptied, or nulled, by the remote configuration: no lookup reads out of
// range or loops; the broken tables are logged and answer their defaults.
TEST_F(GameSettingsTest, EmptyAndNullTablesOfTheHeroAndCombatSectionsAnswerTheirDefaults) {
    const nlohmann::ordered_json document = BuiltinDocument();
    for (const nlohmann::ordered_json& emptied :
         {nlohmann::ordered_json::array(), nlohmann::ordered_json()}) {
        SCOPED_TRACE(emptied.dump());
        const nlohmann::ordered_json text = EmptiedSections(document, kHeroSections, emptied);

        app::NimboGameSettings<>::ResetForTests();
        GameSettings& s = LoadBuiltin();
        LogCapture capture;
        ApplyRemoteConfig(s, text.dump());
        ASSERT_TRUE(capture.Records().empty()) << capture.Messages()[0];

        // Level tables without rows, float arrays without entries: logged, documented defaults.
        EXPECT_EQ(s.GetPlayerLevelForXP(5000), 1);
        EXPECT_EQ(s.GetXPForPlayerLevel(20), 0);
        // The index counts from 0, so 3 stands for four levels at 4.0 each: 4 x 4.0 = 16.
        EXPECT_FLOAT_EQ(s.PlayerLevelBoostSet().GetHealthIncrement(3), 4.0f * 4) << "the final row per level";
        EXPECT_FLOAT_EQ(s.GetItemTierDropRate(2), 0.0f);
        EXPECT_TRUE(s.GetWeaponLevelUpPrice(WeaponType::Sword, 3).empty());
        EXPECT_TRUE(s.GetEquipmentLevelUpPrice(EquipmentItemType::Helmet, 3).empty());
        EXPECT_EQ(s.GetLegacyItemShatterResult(ItemRarity::Rare), nullptr);
        EXPECT_EQ(s.GetSpecialRaidEnemyLevelIndex(2), 0);
        EXPECT_EQ(s.GetChunkDifficulty(CaveChunkType::Room4x4, 1), 0);
        // Nine lookups are made above and nine errors counted, so a lookup added to this group
        // needs the number raised if it reports its table too.
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 9u);
        // The other lookups answer their "none" values without a word.
        capture.Clear();
        EXPECT_EQ(s.GetWeaponDescriptor("wooden_sword_new"), nullptr);
        EXPECT_FLOAT_EQ(s.GetWeaponAttackAngle(CharacterAction::UseSword), 45.0f);
        EXPECT_TRUE(s.GetLevelUpRewards(3).empty());
        EXPECT_TRUE(s.GetBackpackFilterResources(BackpackFilter::Type::Common).empty());
        EXPECT_FALSE(s.GetDamageColor(DamageType::Fire).has_value());
        // The neutral value of a multiplier is 1: a fallback of 0 would turn the multiplied price
        // into nothing.
        EXPECT_FLOAT_EQ(s.GetItemPriceMultiplier(ItemRarity::Rare), 1.0f);
        EXPECT_EQ(s.GetItemLevelCap(ItemRarity::Rare), 1);
        EXPECT_EQ(s.GetWeaponDestructionResult(WeaponType::Sword, false),
                  (std::vector<ResourcePrice>{{ResourceType::RuneWeaponSword, 10}}));
        EXPECT_EQ(s.ArenaHubStoreProductSlots(), 0);
        EXPECT_EQ(s.GetEnemyDescriptor(AIEnemyType::Orc), nullptr);
        EXPECT_EQ(s.GetEnemyKillXP(AIEnemyClass::Soldier), 0);
        // An unlisted grenade answers a descriptor equal to the one Create makes for that type,
        // not an empty result.
        EXPECT_EQ(s.GetGrenadeDescriptor(BulletType::GrenadeGoblin),
                  GrenadeDescriptor::Create(BulletType::GrenadeGoblin));
        EXPECT_EQ(s.GetLocalEnemyType(AIEnemyClass::Archer), AIEnemyType::None);
        EXPECT_FALSE(s.IsLocalEnemy(AIEnemyType::Orc));
        EXPECT_EQ(s.GetAnimalDescriptor(AIAnimalType::Boar), nullptr);
        EXPECT_EQ(s.GetAbilityDemo(2), AbilityAttackType::None);
        EXPECT_EQ(s.GetArenaReward(2, 1, nullptr).Spheres().size(), 0u) << "no sphere chances to draw from";
        EXPECT_EQ(s.GetDefaultArenaEnemySet(), nullptr);
        EXPECT_EQ(s.Backpacks().GetDescriptor("backpack_leather"), nullptr);
        EXPECT_EQ(s.Backpacks().GetExtendedCapacityStep(50), 0);
        // The rotation has no entries, so there is no next backpack to move on to; the empty
        // string ends the search.
        EXPECT_EQ(s.Backpacks().GetNextOfferAfter("backpack_leather"), "");
        EXPECT_FLOAT_EQ(s.GetPetSpeed(CharacterPetType::Pig, false, false), 10.0f);
        // A pet without an override stands for itself, so callers can use the result directly.
        EXPECT_EQ(s.GetPetOverride(CharacterPetType::Wolf, 1), CharacterPetType::Wolf);
        EXPECT_TRUE(s.HoleSpawnChances().empty());
        EXPECT_NE(s.GetEnemyIcon(AIEnemyType::Orc), nullptr) << "designer data stays";
        // Nothing since the clear may log, which separates an absent record, a normal answer, from
        // an empty level table, an error.
        EXPECT_TRUE(capture.Records().empty());
    }
}

}  // namespace
}  // namespace wf::settings
