/*
 * Loads a small JSON document into enemy settings and checks what the lookups and level formulas
 * return, then does the same for animals. The enemy tests that need records call one helper, which
 * parses the shared text into a fresh object, so a change made in one test does not reach another.
 * The expected numbers are worked out from that text, so editing a record in it can break several
 * tests at once.
 */
#include "settings/EnemySettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::settings {
namespace {

// The second Orc, the second Swing and the second Archer row repeat a key with other values, so a
// lookup that took the last match instead of the first would fail below. The middle attack leaves
// out its type to exercise the default.
constexpr const char* kEnemies = R"({
    "_enemies": [{"_type": "Orc", "_class": "Soldier", "_health": 100, "_difficultyMultiplier": 1.5,
                  "_attacks": [{"_type": "Swing", "_damage": 10}, {"_damage": 3}, {"_type": "Swing", "_damage": 99}]},
                 {"_type": "Orc", "_class": "Tank", "_health": 1}],
    "_enemyClassKillXP": [{"_enemyClass": "Soldier", "_value": 12}],
    "_grenades": [{"_type": "GrenadeBomber", "_radius": 4}],
    "_traps": [{"_type": "Saw", "_damage": 2, "_difficultyMultiplier": 2}],
    "_levelBoostSet": {"_levelSequence": [{"_healthBonus": 4, "_damageBonus": 1}]},
    "_specialRaidEnemyLevelSet": [3, 5, 8], "_specialRaidEnemyLevelOverflow": 2,
    "_localEnemySet": {"_name": "Local", "_enemyClasses": [{"Class": "Archer", "Type": "SkeletonArcher"},
                                                           {"Class": "Archer", "Type": "Bat"}]},
    "_localEnemyTypes": ["Slime"]
})";

EnemySettings Enemies() {
    EnemySettings enemies;
    ser::FromJsonText(kEnemies, enemies);
    return enemies;
}

TEST(EnemySettings, LookupsByCase) {
    const EnemySettings enemies = Enemies();
    // Soldier has a kill XP row and Boss has none; a missing row counts as zero XP.
    EXPECT_EQ(enemies.GetEnemyKillXP(AIEnemyClass::Soldier), 12);
    EXPECT_EQ(enemies.GetEnemyKillXP(AIEnemyClass::Boss), 0);
    // ASSERT ends the test here on null, before the next check dereferences the pointer.
    ASSERT_NE(enemies.GetEnemyDescriptor(AIEnemyType::Orc), nullptr);
    EXPECT_EQ(enemies.GetEnemyDescriptor(AIEnemyType::Orc)->Class(), AIEnemyClass::Soldier)
        << "the first record";
    // Bat is named in the local set but has no record under _enemies, and only such a record
    // yields a descriptor.
    EXPECT_EQ(enemies.GetEnemyDescriptor(AIEnemyType::Bat), nullptr);
    EXPECT_EQ(enemies.GetDangeonTrapDescriptor(DungeonTrapType::Fire), nullptr);
    EXPECT_TRUE(enemies.IsLocalEnemy(AIEnemyType::Slime));
    EXPECT_FALSE(enemies.IsLocalEnemy(AIEnemyType::Orc));
    // Both Archer rows match, so list order decides: SkeletonArcher wins over Bat.
    EXPECT_EQ(enemies.GetLocalEnemyType(AIEnemyClass::Archer), AIEnemyType::SkeletonArcher);
    EXPECT_EQ(enemies.GetLocalEnemyType(AIEnemyClass::None), AIEnemyType::None);
    EXPECT_EQ(enemies.GetLocalEnemyType(AIEnemyClass::Boss), AIEnemyType::None)
        << "a class the set does not list";

    // A grenade without a record of its own: the defaults, with the type asked for.
    EXPECT_FLOAT_EQ(enemies.GetGrenadeDescriptor(BulletType::GrenadeBomber)._radius, 4.0f);
    const GrenadeDescriptor fallback = enemies.GetGrenadeDescriptor(BulletType::GrenadeRa);
    EXPECT_EQ(fallback, GrenadeDescriptor::Create(BulletType::GrenadeRa));
    // These three values are the record's own defaults; the radius of 4 belongs to GrenadeBomber
    // alone.
    EXPECT_FLOAT_EQ(fallback._radius, 2.0f);
    EXPECT_FLOAT_EQ(fallback._explosionTime, 1.0f);
    EXPECT_FLOAT_EQ(fallback._attackAngle, 15.0f);

    // The reference points into the settings object, which has to outlive it.
    const EnemyDescriptor& orc = *enemies.GetEnemyDescriptor(AIEnemyType::Orc);
    ASSERT_NE(orc.GetAttackDescriptor("Swing"), nullptr);
    EXPECT_FLOAT_EQ(orc.GetAttackDescriptor("Swing")->BaseDamage(), 10.0f);
    ASSERT_NE(orc.GetAttackDescriptor("Attack"), nullptr) << "the default name";
    // The attack's JSON gives only a damage, so the chance of 40 is the default.
    EXPECT_FLOAT_EQ(orc.GetAttackDescriptor("Attack")->Chance(), 40.0f);
    // Attack names are matched case-sensitively.
    EXPECT_EQ(orc.GetAttackDescriptor("swing"), nullptr);
}

TEST(EnemySettings, SpecialRaidEnemyLevels) {
    const EnemySettings enemies = Enemies();
    // Indexes below zero take the first level, and those inside the list read it directly. Past
    // the end, each further step adds the overflow of 2 to the last level: index 3 gives 8 + 1 × 2
    // = 10, index 5 gives 8 + 3 × 2 = 14.
    const std::map<int, int> levels{{-1, 3}, {0, 3}, {1, 5}, {2, 8}, {3, 10}, {5, 14}};
    for (const auto& [index, level] : levels)
        EXPECT_EQ(enemies.GetSpecialRaidEnemyLevelIndex(index), level) << index;

    EnemySettings hollow = Enemies();
    ser::FromJsonText(R"({"_specialRaidEnemyLevelSet": []})", hollow);
    // The capture has to exist before the call, or the error would be logged without being
    // counted.
    LogCapture capture;
    EXPECT_EQ(hollow.GetSpecialRaidEnemyLevelIndex(4), 0);
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
}

TEST(EnemySettings, HealthAndDamageGrowWithTheEnemyLevel) {
    const EnemySettings enemies = Enemies();
    const LevelBoostSet& table = enemies.EnemyLevelBoostSet();
    const EnemyDescriptor& orc = *enemies.GetEnemyDescriptor(AIEnemyType::Orc);
    // Level index 9: a health increment of 40 (4 per level) × 1.5 on 100.
    EXPECT_FLOAT_EQ(table.GetHealthIncrement(9), 40.0f);
    // Index 9 counts as ten levels, hence 10 × 4 = 40 and 100 + 40 × 1.5 = 160. Index -1 counts as
    // none and leaves the base health.
    EXPECT_FLOAT_EQ(orc.GetHealth(9, table), 160.0f);
    EXPECT_FLOAT_EQ(orc.GetHealth(-1, table), 100.0f);
    // Damage: base + increment × the difficulty the caller passes.
    EXPECT_FLOAT_EQ(orc.GetAttackDescriptor("Swing")->GetDamage(4, 2.0f, table), 20.0f);
    // A trap takes the difficulty from its own record, not from an argument: 2 + 5 × 1 × 2 = 12.
    EXPECT_FLOAT_EQ(enemies.GetDangeonTrapDescriptor(DungeonTrapType::Saw)->GetDamage(4, table), 12.0f);
}

TEST(EnemySettings, UpgradeFormulaRoundsHalvesToEven) {
    EnemyUpgradeDescriptor upgrade;
    ser::FromJsonText(R"({"_healthIncrement": 0.5, "_damageIncrement": 1.75, "_damageIncrementPower": 2})",
                      upgrade);
    // Here the index multiplies directly, without the extra level of the boost table: 5 × 0.5 =
    // 2.5. Index 5 is the telling case, since rounding halves up would give 3, while 3.5 becomes 4
    // either way.
    const std::map<int, float> health{{5, 2.0f}, {7, 4.0f}, {0, 0.0f}};  // 2.5 → 2, 3.5 → 4
    for (const auto& [index, value] : health)
        EXPECT_FLOAT_EQ(upgrade.GetHealthIncrement(1.0f, index), value) << index;
    // The 9 is index 3 raised to the power 2, and the 3.5 is 1.75 times the first argument.
    EXPECT_FLOAT_EQ(upgrade.GetDamageIncrement(2.0f, 3), 32.0f) << "9 × 3.5 = 31.5 → 32";
    // The third argument is returned when both flags are true; with either one false the fourth
    // is.
    EXPECT_EQ(EnemyUpgradeDescriptor::LevelIndex(true, true, 4, 9), 4);
    EXPECT_EQ(EnemyUpgradeDescriptor::LevelIndex(true, false, 4, 9), 9);
    EXPECT_EQ(EnemyUpgradeDescriptor::LevelIndex(false, true, 4, 9), 9);
}

TEST(EnemySettings, IconsAndProjectilesAreDesignerData) {
    EnemySettings enemies = Enemies();
    const char* designer = R"({"_enemyContentDescriptors": [{"_type": "Orc", "_icon": "Icons/Orc"}],
        "_enemies": [{"_attacks": [{"_projectileDescriptor": {"_type": "Bone", "_speed": 7}}]}]})";
    ser::FromJsonText(designer, enemies);
    EXPECT_EQ(enemies.GetEnemyIcon(AIEnemyType::Orc), nullptr) << "never a JSON key";
    // The designer text also carries an _enemies list that the plain parse can apply, so the
    // second half starts again from fresh settings.
    enemies = Enemies();
    const nlohmann::json document = nlohmann::json::parse(designer);
    enemies.ReadDesignerFields(ser::JsonReader(document, nullptr));
    ASSERT_NE(enemies.GetEnemyIcon(AIEnemyType::Orc), nullptr);
    EXPECT_EQ(*enemies.GetEnemyIcon(AIEnemyType::Orc), "Icons/Orc");
    EXPECT_EQ(enemies.GetEnemyIcon(AIEnemyType::Bat), nullptr);
    // The designer entry names neither an enemy type nor an attack type, yet its projectile is
    // expected on the first attack of the first Orc, beside the damage from the first document.
    const EnemyAttackDescriptor& swing = enemies.GetEnemyDescriptor(AIEnemyType::Orc)->Attacks()[0];
    EXPECT_EQ(swing.Projectile()._type, BulletType::Bone);
    EXPECT_FLOAT_EQ(swing.BaseDamage(), 10.0f) << "the JSON members stay";
}

TEST(AnimalSettings, LookupsAndDefaults) {
    AnimalSettings animals;
    // Checked before any parse, so these are the defaults of a new object.
    EXPECT_FLOAT_EQ(animals.HuntSensivity(), 0.85f);
    EXPECT_FLOAT_EQ(animals.WildAnimalRespawnTimeout(), 30.0f);
    ser::FromJsonText(R"({"_animals": [{"_type": "Boar", "_health": 30, "_walkingSpeed": 2},
                                       {"_type": "Boar", "_health": 99}]})",
                      animals);
    ASSERT_NE(animals.GetAnimalDescriptor(AIAnimalType::Boar), nullptr);
    // Of two Boar records the first wins, giving 30 and not 99.
    EXPECT_FLOAT_EQ(animals.GetAnimalDescriptor(AIAnimalType::Boar)->_health, 30.0f);
    EXPECT_EQ(animals.GetAnimalDescriptor(AIAnimalType::Sheep), nullptr);
}

}  // namespace
}  // namespace wf::settings
