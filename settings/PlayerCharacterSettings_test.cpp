/*
 * Checks the level table's arithmetic and the hero section's lookups, slowdown, rewards and damage
 * text against small JSON texts read through the serializer. Table and Hero build a new object on
 * each call, so the tests share only constant text and can run in any order. Expected numbers are
 * worked out by hand from those texts, so changing a value in one means recomputing the
 * expectations that use it. Random rune draws are checked by properties that hold for every draw.
 */
#include "settings/PlayerCharacterSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/FarmSettings.h"
#include "settings/RuneTypes.h"

namespace wf::settings {
namespace {

// Reads into a default table, so fields missing from the text keep their initial values, which
// some cases below rely on.
LevelBoostSet Table(const std::string& json) {
    LevelBoostSet table;
    ser::FromJsonText(json, table);
    return table;
}

// The rows and the final row differ in each bonus, and the two rows differ in XP, so reading the
// wrong row or column changes a result.
const char* kRows = R"({"_levelSequence": [{"_xp": 100, "_healthBonus": 5, "_damageBonus": 1},
                                           {"_xp": 200, "_healthBonus": 7, "_damageBonus": 3}],
                        "_finalLevelSequence": {"_healthBonus": 2, "_damageBonus": 0.5}})";

TEST(LevelBoostSet, LevelForXPAndItsInverse) {
    const LevelBoostSet table = Table(kRows);
    // Values sit on both sides of the boundaries. Nine steps of 100 reach level 10 at 900; from
    // there a step costs 200, so 1099 stays at 10 and 1100 gives 11. 3100 is 900 + 11 × 200, hence
    // level 21.
    const std::map<int, int> levels{{-1, 0},   {0, 1},     {99, 1},    {100, 2},
                                    {900, 10}, {1099, 10}, {1100, 11}, {3100, 21}};
    for (const auto& [xp, level] : levels) EXPECT_EQ(table.GetLevelForXP(xp), level) << xp;
    // Level 21 lies twenty steps above level 1: nine at 100 and eleven at 200 make 3100.
    const std::map<int, int> xpForLevel{{0, 0}, {1, 0}, {2, 100}, {10, 900}, {11, 1100}, {21, 3100}};
    for (const auto& [level, xp] : xpForLevel) EXPECT_EQ(table.GetXpForLevel(level), xp) << level;
    // Going to 45 crosses both rows and runs well into the repeating last one. The round trip
    // holds because XP that pays a step exactly already counts as the new level.
    for (int level = 1; level <= 45; ++level)
        EXPECT_EQ(table.GetLevelForXP(table.GetXpForLevel(level)), level);
    // Far past the table the last row repeats without walking every level.
    EXPECT_EQ(table.GetLevelForXP(std::numeric_limits<int>::max()),
              21 + (std::numeric_limits<int>::max() - 3100) / 200);
    // The sum is about 429 billion, which fits 64 bits but not an int, so the answer is the int
    // limit.
    EXPECT_EQ(table.GetXpForLevel(std::numeric_limits<int>::max()), std::numeric_limits<int>::max())
        << "saturated";
}

TEST(LevelBoostSet, IncrementsByLevelIndex) {
    const LevelBoostSet table = Table(kRows);
    // Index 24 means 25 levels: 10 × 5 + 10 × 7 + 5 × 2 = 130. Among the negative indexes, -5 / 10
    // truncates to 0, so row 0 is taken -5 + 1 = -4 times, giving -20; at -10 and below the
    // quotient is negative and no row is read.
    const std::map<int, float> health{{-11, 0}, {-10, 0}, {-1, 0},   {-5, -20}, {0, 5},
                                      {9, 50},  {10, 57}, {19, 120}, {20, 122}, {24, 130}};
    for (const auto& [index, value] : health)
        EXPECT_FLOAT_EQ(table.GetHealthIncrement(index), value) << index;
    // The same walk over the other column: index 21 gives 10 × 1 + 10 × 3 + 2 × 0.5 = 41.
    const std::map<int, float> damage{{0, 1}, {9, 10}, {10, 13}, {21, 41}};
    for (const auto& [index, value] : damage)
        EXPECT_FLOAT_EQ(table.GetDamageIncrement(index), value) << index;
}

TEST(LevelBoostSet, AHollowTableAnswersWithoutReadingARow) {
    // Has to exist before the reads below, whose error lines it counts.
    LogCapture capture;
    const LevelBoostSet empty =
        Table(R"({"_levelSequence": [], "_finalLevelSequence": {"_healthBonus": 2}})");
    EXPECT_EQ(empty.GetLevelForXP(500), 1);
    EXPECT_EQ(empty.GetLevelForXP(-5), 0);
    EXPECT_EQ(empty.GetXpForLevel(7), 0);
    // Index 4 stands for five levels, each worth the final row's 2.
    EXPECT_FLOAT_EQ(empty.GetHealthIncrement(4), 10.0f) << "the final row per level";
    EXPECT_FLOAT_EQ(empty.GetDamageIncrement(4), 0.0f);
    // Five reads but four errors: the negative XP returns before the table is checked.
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 4u);

    // A last row that costs nothing would climb for ever: the level stops where the row begins.
    capture.Clear();
    // Nine steps of 10 reach level 10 with 910 XP left, and there the row costing 0 begins.
    const LevelBoostSet free = Table(R"({"_levelSequence": [{"_xp": 10}, {"_xp": 0}]})");
    EXPECT_EQ(free.GetLevelForXP(1000), 10);
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
    // A single row is also the last row, so its negative cost ends the climb at level 1 before any
    // step.
    const LevelBoostSet negative = Table(R"({"_levelSequence": [{"_xp": -10}]})");
    EXPECT_EQ(negative.GetLevelForXP(5), 1);
}

// The sword id and the UseSword action appear twice with different values to show that the first
// record wins. Band 10 grants no runes, which makes its reward list exact and comparable as a
// whole.
constexpr const char* kHero = R"({
    "_playerCharacterDescriptor": {"_playerSpeed": 5, "_petSpeed": 8, "_criticalValue": 9, "_rollTime": 2},
    "_weaponDescriptors": [{"_id": "sword", "_weaponType": "Sword", "_abilityAttackType": "FireRing"},
                           {"_id": "sword", "_weaponType": "Axe"}],
    "_weaponActionDescriptors": [{"_action": "UseSword", "_attackAngle": 90}, {"_action": "UseSword", "_attackAngle": 10}],
    "_damageTypeDescriptors": [{"_damageType": "Fire", "_color": {"r": 255, "g": 0, "b": 51, "a": 255}}],
    "_abilityAttackDescriptors": [{"_type": "FireRing", "_damage": 4}, {"_type": "Quake", "_damage": 2, "_isDamagePerSecond": true}],
    "_backpackFilters": [{"_type": "Fossils", "_resources": ["FossilArmor1", "FossilArmor2"]}],
    "_levelUpRewards": [{"_level": 5, "_runes": 3, "_rewards": [{"_type": "Gold", "_amount": 1}]},
                        {"_level": 10, "_runes": 0, "_rewards": [{"_type": "Money", "_amount": 50}]}]
})";

PlayerCharacterSettings Hero() {
    PlayerCharacterSettings hero;
    ser::FromJsonText(kHero, hero);
    return hero;
}

TEST(PlayerCharacterSettings, LookupsByCase) {
    const PlayerCharacterSettings hero = Hero();
    ASSERT_NE(hero.GetWeaponDescriptor("sword"), nullptr);
    EXPECT_EQ(hero.GetWeaponDescriptor("sword")->GetWeaponType(), WeaponType::Sword) << "the first record";
    EXPECT_FLOAT_EQ(hero.GetWeaponDescriptor("sword")->AttackRadius(), 1.5f);
    EXPECT_EQ(hero.GetWeaponDescriptor("Sword"), nullptr) << "ordinal";
    EXPECT_FLOAT_EQ(hero.GetWeaponAttackAngle(CharacterAction::UseSword), 90.0f);
    EXPECT_FLOAT_EQ(hero.GetWeaponAttackAngle(CharacterAction::UseBow), 45.0f);
    ASSERT_TRUE(hero.GetDamageColor(DamageType::Fire).has_value());
    // The colour's bytes become fractions: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(hero.GetDamageColor(DamageType::Fire)->b, 0.2f);
    EXPECT_FALSE(hero.GetDamageColor(DamageType::Ice).has_value());
    EXPECT_EQ(hero.GetAbilityDescriptor(AbilityAttackType::Doom), nullptr);
    EXPECT_EQ(hero.GetBackpackFilterResources(BackpackFilter::Type::Fossils),
              (std::vector<ResourceType>{ResourceType::FossilArmor1, ResourceType::FossilArmor2}));
    EXPECT_TRUE(hero.GetBackpackFilterResources(BackpackFilter::Type::Common).empty());
    EXPECT_EQ(hero.GetAbilityIcon(AbilityAttackType::FireRing), std::nullopt) << "no atlas";

    PlayerCharacterSettings withAtlas = Hero();
    ser::FromJsonText(R"({"_abitityAtackSpriteAtlas": "AbilityIcons"})", withAtlas);
    // Ordinary reading ignores the atlas key; only ReadDesignerFields takes it, as the next step
    // shows.
    EXPECT_EQ(withAtlas.GetAbilityIcon(AbilityAttackType::FireRing), std::nullopt) << "the atlas is no key";
    const nlohmann::json designer = nlohmann::json::parse(R"({"_abitityAtackSpriteAtlas": "AbilityIcons"})");
    withAtlas.ReadDesignerFields(ser::JsonReader(designer, nullptr));
    EXPECT_EQ(withAtlas.GetAbilityIcon(AbilityAttackType::FireRing),
              (AtlasSprite{"AbilityIcons", "FireRing"}));
    // 77 has no member name, so the sprite is named by the number.
    EXPECT_EQ(withAtlas.GetAbilityIcon(static_cast<AbilityAttackType>(77)),
              (AtlasSprite{"AbilityIcons", "77"}));
}

TEST(PlayerCharacterSettings, TheHeroSlowsWhileHoldingAnAnimal) {
    const PlayerCharacterSettings hero = Hero();
    FarmSettings farm;
    ser::FromJsonText(
        R"({"_allowHoldingAnimalsModifySpeed": true, "_holdingAnimalSpeedReductionPercent": 20})", farm);
    const PlayerCharacterDescriptor free = hero.GetPlayerCharacterDescriptor(false, farm);
    EXPECT_FLOAT_EQ(free.PlayerSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(free.CriticalValue(), 9.0f);
    // Speed 5 loses 20 percent and becomes 4, and pet speed 8 becomes 8 - 0.08 × 20 = 6.4. The
    // loaded critical value 9 and roll time 2 do not carry over.
    const PlayerCharacterDescriptor holding = hero.GetPlayerCharacterDescriptor(true, farm);
    EXPECT_FLOAT_EQ(holding.PlayerSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(holding.PetSpeed(), 6.4f);
    EXPECT_FLOAT_EQ(holding.CriticalValue(), 3.0f) << "every other value is the constructor default";
    EXPECT_FLOAT_EQ(holding.RollTime(), 0.5f);
    EXPECT_FALSE(holding.AllowWalking);

    // A default farm section does not let a held animal slow the hero, so holding one changes
    // nothing.
    FarmSettings off;
    EXPECT_FLOAT_EQ(hero.GetPlayerCharacterDescriptor(true, off).PlayerSpeed(), 5.0f);
}

TEST(PlayerCharacterSettings, LevelUpRewardBandsAndRunes) {
    const PlayerCharacterSettings hero = Hero();
    // Level 3 and 5 take band 5, 6 takes band 10, 12 the greatest band.
    EXPECT_EQ(hero.GetLevelUpRewards(6), (std::vector<ResourcePrice>{{ResourceType::Money, 50}}));
    EXPECT_EQ(hero.GetLevelUpRewards(12), (std::vector<ResourcePrice>{{ResourceType::Money, 50}}));
    // The rune types are drawn at random, so the loop checks only what each draw must satisfy:
    // listed types, fixed order, positive amounts and a total of 3.
    for (int level : {3, 5}) {
        const std::vector<ResourcePrice> rewards = hero.GetLevelUpRewards(level);
        ASSERT_FALSE(rewards.empty());
        EXPECT_EQ(rewards[0], ResourcePrice(ResourceType::Gold, 1));
        int runes = 0;
        std::size_t lastIndex = 0;
        // Starts at 1 because entry 0 is the band's own Gold reward.
        for (std::size_t i = 1; i < rewards.size(); ++i) {
            const auto& order = RuneTypes::RunesList;
            const auto at = static_cast<std::size_t>(
                std::find(order.begin(), order.end(), rewards[i].Type()) - order.begin());
            // A type missing from the list makes find return the end, so its position would equal
            // the size.
            ASSERT_LT(at, order.size()) << "a rune";
            // The first rune has no predecessor to compare with. The strict comparison also rules
            // out two entries of the same type.
            EXPECT_TRUE(i == 1 || at > lastIndex) << "the fixed rune order";
            EXPECT_GT(rewards[i].Amount(), 0);
            lastIndex = at;
            runes += rewards[i].Amount();
        }
        EXPECT_EQ(runes, 3);
    }
    // A default section has no bands, so there is nothing to fall back to.
    EXPECT_TRUE(PlayerCharacterSettings().GetLevelUpRewards(1).empty());
}

TEST(PlayerCharacterSettings, AbilityDamageText) {
    const PlayerCharacterSettings hero = Hero();
    RarityBoost power;
    ser::FromJsonText(
        R"({"_boost": {"_boostType": "AbilityAttackPowerBonus", "_valueToAdd": 1, "_valueToMul": 1.5}})",
        power);
    RarityBoost other;
    ser::FromJsonText(R"({"_boost": {"_boostType": "HealthBonus", "_valueToAdd": 100}})", other);
    // (4 + 1) × 1.5; the health boost does not count.
    EXPECT_EQ(
        hero.GetAbilityDescriptor(AbilityAttackType::FireRing)->GetDamageString({power, other}, nullptr),
        "7.5");
    // Without boosts the multiplier stays 1, and the whole number prints without decimals.
    EXPECT_EQ(hero.GetAbilityDescriptor(AbilityAttackType::FireRing)->GetDamageString({}, nullptr), "4");
    // The expected text comes from the same formatter, so this checks that the per-second branch
    // is taken with the value 2, not how the text looks.
    EXPECT_EQ(hero.GetAbilityDescriptor(AbilityAttackType::Quake)->GetDamageString({}, nullptr),
              Boost::FormatPerSecondValue(2, nullptr));
}

}  // namespace
}  // namespace wf::settings
