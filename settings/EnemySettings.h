#pragma once
// Enemies and animals (sections "_enemySettings" and "_animalSettings" of GameSettings): one record per
// enemy type with its class, health, movement and named attacks; kill XP per class; grenade and dungeon
// trap records; the enemy level table that makes health and damage grow with the enemy level; the enemy
// levels of special raids; the local enemy set; enemy icons; cave and distant-island cooldowns; the
// kraken boss values; and one record per animal type with two hunting values.
//
// Icons and the attacks' projectiles are designer data only. The records' health and damage by level
// read the enemy level table of the loaded settings, or of a table given to them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/FarmSettings.h"
#include "settings/MissionTypes.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/ShopTypes.h"

namespace wf::settings {

enum class DungeonTrapType : std::int32_t { Saw = 0, Spikes = 1, Fire = 2, Lazer = 3, Wall = 4, Crusher = 5 };
WF_ENUM_NAMES(DungeonTrapType, Saw, Spikes, Fire, Lazer, Wall, Crusher)

class EnemyAttackDescriptor {
public:
    // The attack's name.
    const std::string& Type() const { return _type; }
    float Chance() const { return _chance; }
    float BaseDamage() const { return _damage; }
    float Period() const { return _period; }
    float StartTime() const { return _startTime; }
    float JammingTime() const { return _jammingTime; }
    float Radius() const { return _radius; }
    bool RunAwayAfterAttack() const { return _runAwayAfterAttack; }
    const ProjectileDescriptor& Projectile() const { return _projectileDescriptor; }
    const DebufDescriptor& Debuf() const { return _debuf; }

    // The base damage plus the table's damage increment at the level index times the difficulty (the
    // enemy's difficulty multiplier); the first form reads the loaded settings' enemy table.
    float GetDamage(int levelIndex, float difficulty) const;
    float GetDamage(int levelIndex, float difficulty, const LevelBoostSet& enemyLevels) const;

    void ReadDesignerFields(const ser::Reader& attack);

private:
    std::string _type = "Attack";
    float _chance = 40.0f;
    float _damage = 0.0f;
    float _period = 0.0f;
    float _startTime = 0.0f;
    float _jammingTime = 0.0f;
    float _radius = 0.0f;
    bool _runAwayAfterAttack = false;
    ProjectileDescriptor _projectileDescriptor;
    DebufDescriptor _debuf;

    WF_SERIALIZABLE(EnemyAttackDescriptor, WF_FIELD(_type), WF_FIELD(_chance), WF_FIELD(_damage),
                    WF_FIELD(_period), WF_FIELD(_startTime), WF_FIELD(_jammingTime), WF_FIELD(_radius),
                    WF_FIELD(_runAwayAfterAttack), WF_FIELD(_debuf))
};

class EnemyDescriptor {
public:
    AIEnemyType Type() const { return _type; }
    AIEnemyClass Class() const { return _class; }
    float BaseHealth() const { return _health; }
    float Speed() const { return _speed; }
    float Acceleration() const { return _acceleration; }
    float RunSpeed() const { return _runSpeed; }
    float RunAcceleration() const { return _runAcceleration; }
    float JumpSpeed() const { return _jumpSpeed; }
    float JumpAcceleration() const { return _jumpAcceleration; }
    bool RunAwayIfDamaged() const { return _runAwayIfDamaged; }
    float TriggerRadius() const { return _triggerRadius; }
    float DifficultyMultiplier() const { return _difficultyMultiplier; }
    const std::vector<EnemyAttackDescriptor>& Attacks() const { return _attacks; }

    // The base health plus the table's health increment at the level index times the difficulty
    // multiplier; the first form reads the loaded settings' enemy table.
    float GetHealth(int levelIndex) const;
    float GetHealth(int levelIndex, const LevelBoostSet& enemyLevels) const;
    // The first attack of that name (ordinal), or null.
    const EnemyAttackDescriptor* GetAttackDescriptor(std::string_view type) const;

    void ReadDesignerFields(const ser::Reader& enemy);

private:
    AIEnemyType _type = AIEnemyType::Bat;
    AIEnemyClass _class = AIEnemyClass::Archer;
    float _health = 0.0f;
    float _speed = 0.0f;
    float _acceleration = 0.0f;
    float _runSpeed = 0.0f;
    float _runAcceleration = 0.0f;
    float _jumpSpeed = 0.0f;
    float _jumpAcceleration = 0.0f;
    bool _runAwayIfDamaged = false;
    float _triggerRadius = 0.0f;
    float _difficultyMultiplier = 1.0f;
    std::vector<EnemyAttackDescriptor> _attacks;

    WF_SERIALIZABLE(EnemyDescriptor, WF_FIELD(_type), WF_FIELD(_class), WF_FIELD(_health), WF_FIELD(_speed),
                    WF_FIELD(_acceleration), WF_FIELD(_runSpeed), WF_FIELD(_runAcceleration),
                    WF_FIELD(_jumpSpeed), WF_FIELD(_jumpAcceleration), WF_FIELD(_runAwayIfDamaged),
                    WF_FIELD(_triggerRadius), WF_FIELD(_difficultyMultiplier), WF_FIELD(_attacks))
};

struct GrenadeDescriptor {
    BulletType _type = BulletType::Default;
    float _radius = 2.0f;
    // Seconds.
    float _explosionTime = 1.0f;
    // Degrees.
    float _attackAngle = 15.0f;

    static GrenadeDescriptor Create(BulletType type) {
        GrenadeDescriptor grenade;
        grenade._type = type;
        return grenade;
    }
    bool operator==(const GrenadeDescriptor&) const = default;

    WF_SERIALIZABLE(GrenadeDescriptor, WF_FIELD(_type), WF_FIELD(_radius), WF_FIELD(_explosionTime),
                    WF_FIELD(_attackAngle))
};

class DungeonTrapDescriptor {
public:
    DungeonTrapType Type() const { return _type; }
    float BaseDamage() const { return _damage; }
    float DifficultyMultiplier() const { return _difficultyMultiplier; }
    // The base damage plus the table's damage increment times the difficulty multiplier.
    float GetDamage(int levelIndex) const;
    float GetDamage(int levelIndex, const LevelBoostSet& enemyLevels) const;

private:
    DungeonTrapType _type = DungeonTrapType::Saw;
    float _damage = 0.0f;
    float _difficultyMultiplier = 1.0f;

    WF_SERIALIZABLE(DungeonTrapDescriptor, WF_FIELD(_type), WF_FIELD(_damage),
                    WF_FIELD(_difficultyMultiplier))
};

// An enemy icon (designer data only; an asset key).
struct EnemyContentDescriptor {
    AIEnemyType _type = AIEnemyType::Bat;
    std::string _icon;

    WF_SERIALIZABLE(EnemyContentDescriptor, WF_FIELD(_type), WF_FIELD(_icon))
};

// A value per enemy class.
template <class T>
struct EnemyClassValueDescriptor {
    AIEnemyClass _enemyClass = AIEnemyClass::Archer;
    T _value{};

    WF_SERIALIZABLE(EnemyClassValueDescriptor, WF_FIELD(_enemyClass), WF_FIELD(_value))
};
using EnemyClassIntValueDescriptor = EnemyClassValueDescriptor<int>;
using EnemyClassFloatValueDescriptor = EnemyClassValueDescriptor<float>;

// A named mapping of enemy classes to enemy types.
class ArenaEmemySet {
public:
    struct Entry {
        AIEnemyClass Class = AIEnemyClass::Archer;
        AIEnemyType Type = AIEnemyType::Bat;

        WF_SERIALIZABLE(Entry, WF_FIELD(Class), WF_FIELD(Type))
    };

    const std::string& Name() const { return _name; }
    const std::vector<Entry>& EnemyClasses() const { return _enemyClasses; }
    // The type of the first entry of the class; None for the class None and for a class the set does
    // not list.
    AIEnemyType GetEnemyType(AIEnemyClass enemyClass) const;

private:
    std::string _name;
    std::vector<Entry> _enemyClasses;

    WF_SERIALIZABLE(ArenaEmemySet, WF_FIELD(_name), WF_FIELD(_enemyClasses))
};

// A growth formula of enemy health and damage by a level index (no section holds it).
class EnemyUpgradeDescriptor {
public:
    void SetHealthIncrement(float value) { _healthIncrement = value; }
    void SetDamageIncrement(float value) { _damageIncrement = value; }
    void SetHealthRestoreIncrement(float value) { _healthRestoreIncrement = value; }
    float HealthRestoreIncrement() const { return _healthRestoreIncrement; }

    // The level index the formula reads: the level section's intro enemy level while the intro is on and
    // the running level is the intro scene, else the save's enemy level index.
    static int LevelIndex(bool useIntro, bool runningIntroScene, int introEnemyLevel,
                          int saveEnemyLevelIndex) {
        return useIntro && runningIntroScene ? introEnemyLevel : saveEnemyLevelIndex;
    }
    // levelIndex ^ power × (increment × multiplier), to the nearest integer (halves to even).
    float GetHealthIncrement(float multiplier, int levelIndex) const;
    float GetDamageIncrement(float multiplier, int levelIndex) const;

private:
    float _healthIncrement = 10.0f;
    float _damageIncrement = 5.0f;
    float _healthRestoreIncrement = 0.1f;
    float _healthIncrementPower = 1.0f;
    float _damageIncrementPower = 1.0f;

    WF_SERIALIZABLE(EnemyUpgradeDescriptor, WF_FIELD(_healthIncrement), WF_FIELD(_damageIncrement),
                    WF_FIELD(_healthRestoreIncrement), WF_FIELD(_healthIncrementPower),
                    WF_FIELD(_damageIncrementPower))
};

class EnemySettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(EnemySettings);

    // ---- plain accessors ----
    const std::vector<EnemyDescriptor>& Enemies() const { return _enemies; }
    const std::vector<EnemyClassIntValueDescriptor>& EnemyClassKillXP() const { return _enemyClassKillXP; }
    // Seconds.
    float CaveCooldown() const { return _caveCooldown; }
    float DistantIslandCooldown() const { return _distantIslandCooldown; }
    bool IsCaveSkipTimerEnable() const { return _isCaveSkipTimerEnable; }
    bool IsShipSkipTimerEnable() const { return _isShipSkipTimerEnable; }
    // Seconds before a killed enemy respawns; at 0 or below spawn points keep their enemy's health.
    float RespawnEnemyTime() const { return _respawnEnemyTime; }
    float KrakenBossHealth() const { return _krakenBossHealth; }
    float KrakenBossTentacleHealth() const { return _krakenBossTentacleHealth; }
    float KrakenBossTentacleDamage() const { return _krakenBossTentacleDamage; }
    const std::vector<GrenadeDescriptor>& Grenades() const { return _grenades; }
    bool AttackedEnemyPushOff() const { return _attackedEnemyPushOff; }
    bool EnemyVoidZones() const { return _enemyVoidZones; }
    bool StoreEnemyStateWithoutDeath() const { return _storeEnemyStateWithoutDeath; }
    const std::vector<DungeonTrapDescriptor>& Traps() const { return _traps; }
    const LevelBoostSet& EnemyLevelBoostSet() const { return _levelBoostSet; }
    const std::vector<int>& SpecialRaidEnemyLevelSet() const { return _specialRaidEnemyLevelSet; }
    int SpecialRaidEnemyLevelOverflow() const { return _specialRaidEnemyLevelOverflow; }
    const ArenaEmemySet& LocalEnemySet() const { return _localEnemySet; }
    const std::vector<AIEnemyType>& LocalEnemyTypes() const { return _localEnemyTypes; }

    // ---- lookups ----
    // The first entry's XP of the class; 0 without one.
    int GetEnemyKillXP(AIEnemyClass enemyClass) const;
    const EnemyDescriptor* GetEnemyDescriptor(AIEnemyType enemyType) const;
    // The first record of the type; else a new record with the defaults (radius 2, 1 s, 15 degrees).
    GrenadeDescriptor GetGrenadeDescriptor(BulletType type) const;
    const DungeonTrapDescriptor* GetDangeonTrapDescriptor(DungeonTrapType type) const;
    // The list's level at the index clamped into it, plus the overflow per index past its end; an empty
    // list is logged and gives 0.
    int GetSpecialRaidEnemyLevelIndex(int specialRaidLevelIndex) const;
    bool IsLocalEnemy(AIEnemyType type) const;
    AIEnemyType GetLocalEnemyType(AIEnemyClass enemyClass) const {
        return _localEnemySet.GetEnemyType(enemyClass);
    }
    const std::string* GetEnemyIcon(AIEnemyType type) const;

    // The icons and the attacks' projectiles, from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    std::vector<EnemyDescriptor> _enemies;
    std::vector<EnemyClassIntValueDescriptor> _enemyClassKillXP;
    float _caveCooldown = 60.0f;
    bool _isCaveSkipTimerEnable = true;
    float _distantIslandCooldown = 60.0f;
    bool _isShipSkipTimerEnable = true;
    float _respawnEnemyTime = -1.0f;
    float _krakenBossHealth = 10000.0f;
    float _krakenBossTentacleHealth = 1000.0f;
    float _krakenBossTentacleDamage = 10.0f;
    std::vector<GrenadeDescriptor> _grenades;
    bool _attackedEnemyPushOff = false;
    bool _enemyVoidZones = true;
    bool _storeEnemyStateWithoutDeath = true;
    std::vector<DungeonTrapDescriptor> _traps;
    LevelBoostSet _levelBoostSet;
    std::vector<int> _specialRaidEnemyLevelSet;
    int _specialRaidEnemyLevelOverflow = 0;
    ArenaEmemySet _localEnemySet;
    std::vector<AIEnemyType> _localEnemyTypes;
    std::vector<EnemyContentDescriptor> _enemyContentDescriptors;

    WF_SERIALIZABLE_OUT_OF_LINE(EnemySettings)
};

// An animal's movement, roaming radius and health.
template <class T>
struct BaseAnimalDescriptor {
    T _type{};
    float _walkingSpeed = 0.0f;
    float _runingSpeed = 0.0f;
    // Radius of the area the animal roams.
    float _arealRadius = 0.0f;
    float _health = 0.0f;

    WF_SERIALIZABLE(BaseAnimalDescriptor, WF_FIELD(_type), WF_FIELD(_walkingSpeed), WF_FIELD(_runingSpeed),
                    WF_FIELD(_arealRadius), WF_FIELD(_health))
};
using AnimalDescriptor = BaseAnimalDescriptor<AIAnimalType>;

class AnimalSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(AnimalSettings);

    const std::vector<AnimalDescriptor>& Animals() const { return _animals; }
    float HuntSensivity() const { return _huntSensivity; }
    // Seconds before a hunting place spawns its birds or boars again.
    float WildAnimalRespawnTimeout() const { return _wildAnimalRespawnTimeout; }
    const AnimalDescriptor* GetAnimalDescriptor(AIAnimalType type) const;

private:
    std::vector<AnimalDescriptor> _animals;
    float _huntSensivity = 0.85f;
    float _wildAnimalRespawnTimeout = 30.0f;

    WF_SERIALIZABLE_OUT_OF_LINE(AnimalSettings)
};

}  // namespace wf::settings
