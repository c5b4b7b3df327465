/*
 * Computes enemy and trap strength by level and answers lookups in the enemy and animal records.
 * Health and damage come in two forms: the short one fetches the level table of the loaded
 * settings and passes it to the long one, which does the arithmetic. Lookups take the first
 * matching record and differ in what they give without one: null, 0, None or a default record. The
 * ReadDesignerFields methods form a chain from section to enemy to attack, adding designer data to
 * records that must already have been read.
 */
#include "settings/EnemySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::settings {

namespace {

// The enemy level table of the loaded settings; an empty one (logged) without settings.
const LevelBoostSet& LiveEnemyLevels() {
    // Static because the function returns a reference, which has to outlive the call.
    static const LevelBoostSet empty;
    if (const GameSettings* settings = GameSettings::Instance()) return settings->EnemyLevelBoostSet();
    Debug::LogError("No designer settings: enemies do not grow with their level.");
    return empty;
}

// Reads the projectile of each element of a designer array onto the record at the same index.
template <class T>
void ReadEach(const ser::Reader& array, std::vector<T>& records) {
    if (array.Kind() != ser::ValueKind::Array) return;
    array.ForEachElement([&](std::size_t index, const ser::Reader& element) {
        // Records are never added here: elements past the end of the vector are ignored, so the
        // vector must be filled beforehand from an array in the same order. A non-object element
        // is skipped but still uses up its index, which keeps the later ones paired.
        if (index < records.size() && element.Kind() == ser::ValueKind::Object)
            records[index].ReadDesignerFields(element);
    });
}

// With power 1 and increment 2.5, index 3 gives 7.5 and rounds to 8, while index 1 gives 2.5 and
// rounds to 2 under the default rounding mode.
float RoundedGrowth(int levelIndex, float power, float increment) {
    return std::nearbyint(std::pow(static_cast<float>(levelIndex), power) * increment);
}

}  // namespace

// ---- records ----

float EnemyAttackDescriptor::GetDamage(int levelIndex, float difficulty) const {
    return GetDamage(levelIndex, difficulty, LiveEnemyLevels());
}

float EnemyAttackDescriptor::GetDamage(int levelIndex, float difficulty,
                                       const LevelBoostSet& enemyLevels) const {
    // Difficulty scales the increment and not the base: a base of 10, an increment of 4 and a
    // difficulty of 1.5 give 16.
    return _damage + enemyLevels.GetDamageIncrement(levelIndex) * difficulty;
}

// The projectile is not among the attack's serialized fields, so a plain read of the record leaves
// it untouched and this pass fills it.
void EnemyAttackDescriptor::ReadDesignerFields(const ser::Reader& attack) {
    attack.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        if (key == "_projectileDescriptor" && value.Kind() == ser::ValueKind::Object)
            ser::Serializer<ProjectileDescriptor>::Read(value, _projectileDescriptor);
    });
}

float EnemyDescriptor::GetHealth(int levelIndex) const {
    return GetHealth(levelIndex, LiveEnemyLevels());
}

// Uses the enemy's own multiplier, whereas an attack's GetDamage has to be handed one by its
// caller.
float EnemyDescriptor::GetHealth(int levelIndex, const LevelBoostSet& enemyLevels) const {
    return _health + enemyLevels.GetHealthIncrement(levelIndex) * _difficultyMultiplier;
}

const EnemyAttackDescriptor* EnemyDescriptor::GetAttackDescriptor(std::string_view type) const {
    return FirstOf(_attacks, [&](const EnemyAttackDescriptor& attack) { return attack.Type() == type; });
}

void EnemyDescriptor::ReadDesignerFields(const ser::Reader& enemy) {
    enemy.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        if (key == "_attacks") ReadEach(value, _attacks);
    });
}

float DungeonTrapDescriptor::GetDamage(int levelIndex) const {
    return GetDamage(levelIndex, LiveEnemyLevels());
}

float DungeonTrapDescriptor::GetDamage(int levelIndex, const LevelBoostSet& enemyLevels) const {
    return _damage + enemyLevels.GetDamageIncrement(levelIndex) * _difficultyMultiplier;
}

AIEnemyType ArenaEmemySet::GetEnemyType(AIEnemyClass enemyClass) const {
    // Answered before the search, so an entry listed under the class None has no effect.
    if (enemyClass == AIEnemyClass::None) return AIEnemyType::None;
    const Entry* entry = FirstOf(_enemyClasses, [&](const Entry& e) { return e.Class == enemyClass; });
    return entry ? entry->Type : AIEnemyType::None;
}

float EnemyUpgradeDescriptor::GetHealthIncrement(float multiplier, int levelIndex) const {
    return RoundedGrowth(levelIndex, _healthIncrementPower, _healthIncrement * multiplier);
}

float EnemyUpgradeDescriptor::GetDamageIncrement(float multiplier, int levelIndex) const {
    return RoundedGrowth(levelIndex, _damageIncrementPower, _damageIncrement * multiplier);
}

// ---- the enemy section ----

int EnemySettings::GetEnemyKillXP(AIEnemyClass enemyClass) const {
    const EnemyClassIntValueDescriptor* entry =
        FirstOf(_enemyClassKillXP,
                [&](const EnemyClassIntValueDescriptor& e) { return e._enemyClass == enemyClass; });
    return entry ? entry->_value : 0;
}

const EnemyDescriptor* EnemySettings::GetEnemyDescriptor(AIEnemyType enemyType) const {
    return FirstOf(_enemies, [&](const EnemyDescriptor& enemy) { return enemy.Type() == enemyType; });
}

GrenadeDescriptor EnemySettings::GetGrenadeDescriptor(BulletType type) const {
    const GrenadeDescriptor* grenade =
        FirstOf(_grenades, [&](const GrenadeDescriptor& g) { return g._type == type; });
    // Returned by value, since the fallback is built on the spot and has no stored record behind
    // it. It carries the requested type.
    return grenade ? *grenade : GrenadeDescriptor::Create(type);
}

const DungeonTrapDescriptor* EnemySettings::GetDangeonTrapDescriptor(DungeonTrapType type) const {
    return FirstOf(_traps, [&](const DungeonTrapDescriptor& trap) { return trap.Type() == type; });
}

// With the list {5, 10, 20} and an overflow of 3, index -1 gives 5, index 2 gives 20 and index 4
// gives 20 + 3 × 2 = 26.
int EnemySettings::GetSpecialRaidEnemyLevelIndex(int specialRaidLevelIndex) const {
    if (_specialRaidEnemyLevelSet.empty()) {
        Debug::LogError(
            "The special raids' enemy levels are empty: every special raid has the enemy level 0.");
        return 0;
    }
    // The empty list has returned by now, so last is at least 0 and the clamp below has a valid
    // range.
    const int last = static_cast<int>(_specialRaidEnemyLevelSet.size()) - 1;
    const int level =
        _specialRaidEnemyLevelSet[static_cast<std::size_t>(std::clamp(specialRaidLevelIndex, 0, last))];
    if (specialRaidLevelIndex <= last) return level;
    // Multiplied in 64 bits, because overflow times distance can exceed an int; the result is then
    // limited to the int range instead of wrapping. A negative overflow lowers the level with each
    // further index.
    const std::int64_t grown =
        level + std::int64_t{_specialRaidEnemyLevelOverflow} * (specialRaidLevelIndex - last);
    return static_cast<int>(
        std::clamp<std::int64_t>(grown, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool EnemySettings::IsLocalEnemy(AIEnemyType type) const {
    return std::find(_localEnemyTypes.begin(), _localEnemyTypes.end(), type) != _localEnemyTypes.end();
}

const std::string* EnemySettings::GetEnemyIcon(AIEnemyType type) const {
    const EnemyContentDescriptor* content =
        FirstOf(_enemyContentDescriptors, [&](const EnemyContentDescriptor& c) { return c._type == type; });
    // An empty icon key counts as no icon. The first record of the type decides, even if a later
    // one has a key.
    return content && !content->_icon.empty() ? &content->_icon : nullptr;
}

// Icons are read as a whole list, but enemies are matched by index, so run this after the
// section's normal read has filled _enemies.
void EnemySettings::ReadDesignerFields(const ser::Reader& section) {
    section.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        if (key == "_enemyContentDescriptors" && value.Kind() == ser::ValueKind::Array)
            ser::Serializer<std::vector<EnemyContentDescriptor>>::Read(value, _enemyContentDescriptors);
        else if (key == "_enemies")
            ReadEach(value, _enemies);
    });
}

// ---- the animal section ----

const AnimalDescriptor* AnimalSettings::GetAnimalDescriptor(AIAnimalType type) const {
    // Null when no record has the type, so callers must check before using the result.
    return FirstOf(_animals, [&](const AnimalDescriptor& animal) { return animal._type == type; });
}

}  // namespace wf::settings
