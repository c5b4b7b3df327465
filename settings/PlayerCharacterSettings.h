#pragma once
// The hero's section ("_playerCharacterSettings" of GameSettings): movement and roll values, the weapons
// with their attack timing and abilities, the attack angle of each weapon action, the ability attacks
// with their debuffs, the colour of each damage type, the backpack filters, the revive rules per dungeon
// type, combat constants, the resources left behind on death in caves, the rewards of hero levels and
// the hero's level table (LevelBoostSet, also the enemies' level table), which turns XP into a level and
// a level into health and damage increments.
//
// The ability atlas and the projectile records are designer data only. Whether the hero holds an animal
// (the save) comes in as an argument.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/InventorySettings.h"
#include "settings/ResourceSet.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "settings/SettingsHelpers.h"
#include "settings/ShopTypes.h"

namespace wf::storage {
class ISaveServices;
}

namespace wf::settings {

class FarmSettings;

// The hero's animation actions, numbered from 0 in this order.
enum class CharacterAction : std::int32_t {
    None = -1,
    Empty = 0,
    UseAxe,
    UsePickaxe,
    UseSword,
    TakeDamage,
    Happy,
    PickUp,
    PushTree,
    UseShovel,
    Death,
    UseBow,
    UseCrossbow,
    UseFishingRod,
    StartFishing,
    BoatSit,
    EndFishing,
    UseEmptyHands,
    Fishing,
    Walking,
    WalkingSword,
    WalkingCrossbow,
    SuperAttack,
    FullBackpack,
    PigMount,
    UnicornMount,
    DonkeyMount,
    WolfMount,
    SealMount,
    SnailMount,
    UseHuntTool,
    Hunting,
    PrepareHuntTool,
    RemoveHuntTool,
    Arrival,
    RiseUp,
    RiseUpBreak,
    UseSickle,
    UseBroom,
    DragonMount,
    GoatMount,
    GriffinMount,
    LamaMount,
    LionMount,
    Holding,
    GrowResource,
    Swimming,
    UseTrident,
    UseNewAxe,
    UseNewPickaxe,
    UseAx,
    UseHammer,
    UseKatana,
    WalkingTwoHanded,
    QuickDeath,
    QuickRiseUp,
    Scared,
    Roll,
    Collect,
    HopHop,
    ShellTraderDance,
    AnimePose,
    TurningAround,
    LevelUp,
    LevelUp2,
};
WF_ENUM_NAMES(CharacterAction, None, Empty, UseAxe, UsePickaxe, UseSword, TakeDamage, Happy, PickUp, PushTree,
              UseShovel, Death, UseBow, UseCrossbow, UseFishingRod, StartFishing, BoatSit, EndFishing,
              UseEmptyHands, Fishing, Walking, WalkingSword, WalkingCrossbow, SuperAttack, FullBackpack,
              PigMount, UnicornMount, DonkeyMount, WolfMount, SealMount, SnailMount, UseHuntTool, Hunting,
              PrepareHuntTool, RemoveHuntTool, Arrival, RiseUp, RiseUpBreak, UseSickle, UseBroom, DragonMount,
              GoatMount, GriffinMount, LamaMount, LionMount, Holding, GrowResource, Swimming, UseTrident,
              UseNewAxe, UseNewPickaxe, UseAx, UseHammer, UseKatana, WalkingTwoHanded, QuickDeath,
              QuickRiseUp, Scared, Roll, Collect, HopHop, ShellTraderDance, AnimePose, TurningAround, LevelUp,
              LevelUp2)

// The projectile kinds, numbered from 0 in this order.
enum class BulletType : std::int32_t {
    None = -1,
    Default = 0,
    Arrow,
    Bolt,
    Bone,
    Magic,
    Shuriken,
    Acid,
    Arrow_OrcsTower,
    GrenadeMonsterPlant,
    Trident,
    GrenadeCthulhu,
    GrenadeSetCthulhu,
    Disk01,
    Disk02,
    Shuriken01,
    Shuriken02,
    Shuriken03,
    MeleeAttack,
    Ice,
    Fire,
    GrenadeBomber,
    GrenadeLavaPot,
    GrenadeRa,
    LightArrow,
    GrenadeGoblin,
    JungleArrow,
    PoisonSplash,
    Armageddon,
    BloodArrow,
    Blood,
    Iceberg,
    FrozenStorm,
    Tremors,
    Judgment,
    DeathTurn,
    FireRain,
    FrozenRain,
    FrostTrinity,
    PoisonStrike,
    DarkLightArrow,
    BeholderShot,
    AcidRain,
    ArrowRain,
    GrenadeMushroom,
    BeholderKing,
    MindFlayer,
};
WF_ENUM_NAMES(BulletType, None, Default, Arrow, Bolt, Bone, Magic, Shuriken, Acid, Arrow_OrcsTower,
              GrenadeMonsterPlant, Trident, GrenadeCthulhu, GrenadeSetCthulhu, Disk01, Disk02, Shuriken01,
              Shuriken02, Shuriken03, MeleeAttack, Ice, Fire, GrenadeBomber, GrenadeLavaPot, GrenadeRa,
              LightArrow, GrenadeGoblin, JungleArrow, PoisonSplash, Armageddon, BloodArrow, Blood, Iceberg,
              FrozenStorm, Tremors, Judgment, DeathTurn, FireRain, FrozenRain, FrostTrinity, PoisonStrike,
              DarkLightArrow, BeholderShot, AcidRain, ArrowRain, GrenadeMushroom, BeholderKing, MindFlayer)

namespace BackpackFilter {
enum class Type : std::int32_t { Common = 0, Special = 1, Fossils = 2 };
WF_ENUM_NAMES(Type, Common, Special, Fossils)
}  // namespace BackpackFilter

// A debuff an attack leaves: damage per second of a kind for a time.
struct DebufDescriptor {
    DamageType _damageType = DamageType::Default;
    float _time = 0.0f;
    float _damagePerSecond = 0.0f;

    static DebufDescriptor Create(DamageType damageType, float time, float damagePerSecond) {
        return DebufDescriptor{damageType, time, damagePerSecond};
    }
    bool operator==(const DebufDescriptor&) const = default;

    WF_SERIALIZABLE(DebufDescriptor, WF_FIELD(_damageType), WF_FIELD(_time), WF_FIELD(_damagePerSecond))
};

// A projectile (designer data only).
struct ProjectileDescriptor {
    BulletType _type = BulletType::Default;
    float _speed = 0.0f;
    float _aimSpeed = 0.0f;
    float _lifeTime = 0.0f;

    WF_SERIALIZABLE(ProjectileDescriptor, WF_FIELD(_type), WF_FIELD(_speed), WF_FIELD(_aimSpeed),
                    WF_FIELD(_lifeTime))
};

// The hero's movement and combat basics.
class PlayerCharacterDescriptor {
public:
    float CriticalValue() const { return _criticalValue; }
    float CriticalChance() const { return _criticalChance; }
    // Seconds between harvest cycles.
    float ResourceCollectInterval() const { return _resourceCollectInterval; }
    float PlayerSpeed() const { return _playerSpeed; }
    float PetSpeed() const { return _petSpeed; }
    bool UseRoll() const { return _useRoll; }
    float RollTime() const { return _rollTime; }
    float AttackDelayAfterRoll() const { return _attackDelaAfterRoll; }
    float RollSpeed() const { return _rollSpeed; }
    float RollSwipeTime() const { return _rollSwipeTime; }
    float RollSwipeSize() const { return _rollSwipeSize; }
    // The developer console's sliders.
    void SetPlayerSpeed(float value) { _playerSpeed = value; }
    void SetPetSpeed(float value) { _petSpeed = value; }
    void SetRollTime(float value) { _rollTime = value; }
    void SetAttackDelayAfterRoll(float value) { _attackDelaAfterRoll = value; }
    void SetRollSpeed(float value) { _rollSpeed = value; }
    void SetRollSwipeTime(float value) { _rollSwipeTime = value; }
    void SetRollSwipeSize(float value) { _rollSwipeSize = value; }

    // A run-time flag read by the hero and toggled by the developer console; never a key.
    bool AllowWalking = false;

    // A new record with the constructor defaults and both speeds reduced by the percentage
    // (speed - speed / 100 × percent).
    PlayerCharacterDescriptor GetReducedValues(int percent) const;

private:
    float _criticalValue = 3.0f;
    float _criticalChance = 0.1f;
    float _resourceCollectInterval = 0.6f;
    float _playerSpeed = 5.0f;
    float _petSpeed = 10.0f;
    bool _useRoll = true;
    float _rollTime = 0.5f;
    float _attackDelaAfterRoll = 0.5f;
    float _rollSpeed = 10.0f;
    float _rollSwipeTime = 0.5f;
    float _rollSwipeSize = 0.5f;

    WF_SERIALIZABLE(PlayerCharacterDescriptor, WF_FIELD(_criticalValue), WF_FIELD(_criticalChance),
                    WF_FIELD(_resourceCollectInterval), WF_FIELD(_playerSpeed), WF_FIELD(_petSpeed),
                    WF_FIELD(_useRoll), WF_FIELD(_rollTime), WF_FIELD(_attackDelaAfterRoll),
                    WF_FIELD(_rollSpeed), WF_FIELD(_rollSwipeTime), WF_FIELD(_rollSwipeSize))
};

class WeaponDescriptor {
public:
    // The equipment item id of the weapon.
    const std::string& Id() const { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    float AttackRadius() const { return _attackRadius; }
    float StartAttackTime() const { return _startAttackTime; }
    float AttackPeriod() const { return _attackPeriod; }
    const ProjectileDescriptor& Projectile() const { return _projectileDescriptor; }
    float BulletLifeTime() const { return _bulletLifeTime; }
    AbilityAttackType GetAbilityAttackType() const { return _abilityAttackType; }
    settings::WeaponType GetWeaponType() const { return _weaponType; }

    // The projectile from the weapon's object of the settings asset (designer data only).
    void ReadDesignerFields(const ser::Reader& weapon);

private:
    std::string _id;
    float _attackRadius = 1.5f;
    float _startAttackTime = 0.3f;
    float _attackPeriod = 1.0f;
    ProjectileDescriptor _projectileDescriptor;
    float _bulletLifeTime = 3.0f;
    AbilityAttackType _abilityAttackType = AbilityAttackType::None;
    settings::WeaponType _weaponType = settings::WeaponType::Default;

    WF_SERIALIZABLE(WeaponDescriptor, WF_FIELD(_id), WF_FIELD(_attackRadius), WF_FIELD(_startAttackTime),
                    WF_FIELD(_attackPeriod), WF_FIELD(_bulletLifeTime), WF_FIELD(_abilityAttackType),
                    WF_FIELD(_weaponType))
};

struct WeaponActionDescriptor {
    CharacterAction _action = CharacterAction::Empty;
    // Degrees.
    float _attackAngle = 0.0f;

    WF_SERIALIZABLE(WeaponActionDescriptor, WF_FIELD(_action), WF_FIELD(_attackAngle))
};

class AbilityAttackDescriptor {
public:
    AbilityAttackType Type() const { return _type; }
    float ChargeSpeed() const { return _chargeSpeed; }
    float Radius() const { return _radius; }
    float Time() const { return _time; }
    float Damage() const { return _damage; }
    bool IsDamagePerSecond() const { return _isDamagePerSecond; }
    int Count() const { return _count; }
    // None when the ability leaves no debuff.
    const std::optional<DebufDescriptor>& Debuf() const { return _debuf; }

    // m × d, where d is the damage plus the additive value of every AbilityAttackPowerBonus boost of the
    // list and m is 1 plus their multipliers less 1; per second, or in the invariant general format.
    // The texts give the localized per-second pattern (Boost::PerSecondString).
    std::string GetDamageString(const std::vector<RarityBoost>& stats,
                                const storage::ISaveServices* texts) const;

private:
    AbilityAttackType _type = AbilityAttackType::AcidRing;
    float _chargeSpeed = 1.0f;
    float _radius = 10.0f;
    float _time = 4.0f;
    float _damage = 4.0f;
    bool _isDamagePerSecond = false;
    int _count = 1;
    std::optional<DebufDescriptor> _debuf;

    WF_SERIALIZABLE(AbilityAttackDescriptor, WF_FIELD(_type), WF_FIELD(_chargeSpeed), WF_FIELD(_radius),
                    WF_FIELD(_time), WF_FIELD(_damage), WF_FIELD(_isDamagePerSecond), WF_FIELD(_count),
                    WF_FIELD(_debuf))
};

struct DamageTypeDescriptor {
    DamageType _damageType = DamageType::Default;
    SettingsColor32 _color;

    wf::Color Color() const { return _color.ToColor(); }

    WF_SERIALIZABLE(DamageTypeDescriptor, WF_FIELD(_damageType), WF_FIELD(_color))
};

struct BackpackFilterDescriptor {
    BackpackFilter::Type _type = BackpackFilter::Type::Common;
    std::vector<ResourceType> _resources;

    WF_SERIALIZABLE(BackpackFilterDescriptor, WF_FIELD(_type), WF_FIELD(_resources))
};

// The rewards of the hero levels up to _level.
struct LevelUpRewards {
    int _level = 0;
    // Runes granted, spread at random over the rune types.
    int _runes = 0;
    std::vector<ResourcePrice> _rewards;

    WF_SERIALIZABLE(LevelUpRewards, WF_FIELD(_level), WF_FIELD(_runes), WF_FIELD(_rewards))
};

// One row of a level table.
struct LevelBoost {
    float _damageBonus = 0.0f;
    float _healthBonus = 0.0f;
    int _xp = 0;

    WF_SERIALIZABLE(LevelBoost, WF_FIELD(_damageBonus), WF_FIELD(_healthBonus), WF_FIELD(_xp))
};

// A level table of the hero or the enemies: row r serves ten levels, the final row's values are added
// per level past the table. A table without rows is logged at each read and answers level 1 (0 for a
// negative XP), 0 XP and increments of the final row alone.
class LevelBoostSet {
public:
    // Levels per row.
    static constexpr int SubLevelCount = 10;

    const std::vector<LevelBoost>& LevelSequence() const { return _levelSequence; }
    const LevelBoost& FinalLevelSequence() const { return _finalLevelSequence; }

    // The level the XP reaches: going from level L to L + 1 costs the XP of row L / 10 (the last row
    // for every step past the table); 0 for a negative XP. A last row costing 0 or less ends the climb
    // at the first level that uses it (logged).
    int GetLevelForXP(int xp) const;
    // The XP that level L needs (the inverse of GetLevelForXP); 0 for levels 1 and below, saturated.
    int GetXpForLevel(int playerLevel) const;
    // The sum of the row values of every level up to the index (from 0), plus the final row's value per
    // level past the table.
    float GetHealthIncrement(int levelIndex) const;
    float GetDamageIncrement(int levelIndex) const;

private:
    float GetIncrement(int levelIndex, float LevelBoost::*value) const;
    bool HasRows(const char* reader) const;

    std::vector<LevelBoost> _levelSequence;
    LevelBoost _finalLevelSequence;

    WF_SERIALIZABLE(LevelBoostSet, WF_FIELD(_levelSequence), WF_FIELD(_finalLevelSequence))
};

class PlayerCharacterSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(PlayerCharacterSettings);

    // ---- plain accessors ----
    const std::vector<WeaponDescriptor>& WeaponDescriptors() const { return _weaponDescriptors; }
    const std::vector<WeaponActionDescriptor>& GetWeaponActionDescriptors() const {
        return _weaponActionDescriptors;
    }
    const LevelBoost& GetPlayerProgressBoost() const { return _playerProgressBoost; }
    const std::vector<AbilityAttackDescriptor>& GetAbilityDescriptors() const {
        return _abilityAttackDescriptors;
    }
    const std::vector<DamageTypeDescriptor>& GetDamageTypeDescriptors() const {
        return _damageTypeDescriptors;
    }
    const std::vector<LevelUpRewards>& LevelUpRewardBands() const { return _levelUpRewards; }
    const std::vector<ResourceType>& ResourceTypesToDropWithDeath() const {
        return _resourceTypesToDropWithDeath;
    }
    float ResourceTypesToDropWithDeathValue() const { return _resourceTypesToDropWithDeathValue; }
    float BoatExitDelay() const { return _boatExitDelay; }
    float AbilityChargeValue() const { return _abitityChargeValue; }
    float AbilityChargeStep() const { return _abitityChargeStep; }
    bool AutoChargeAbility() const { return _autoChargeAbitity; }
    float CurseDeathChance() const { return _curseDeathChance; }
    float DoomDeathChance() const { return _doomDeathChance; }
    float InvulnerabilityTimeout() const { return _invulnerabilityTimeout; }
    float VampirismValue() const { return _vampirismValue; }
    const LevelBoostSet& PlayerLevelBoostSet() const { return _levelBoostSet; }
    // The section's own record (the developer console changes it in place).
    PlayerCharacterDescriptor& CharacterDescriptor() { return _playerCharacterDescriptor; }
    // Revive rules per dungeon type index (0 outside a raid, 1 in a raid, 2 in a hero raid).
    const std::vector<bool>& AllowRevive() const { return _allowRevive; }
    const std::vector<bool>& ReviveAdsButtonEnabled() const { return _reviveAdsButtonEnabled; }
    // Seconds the revive offer stays.
    const std::vector<float>& ReviveTimer() const { return _reviveTimer; }
    const std::vector<bool>& ReviveResourceButtonEnabled() const { return _reviveResourceButtonEnabled; }
    const std::vector<ResourceSet>& ReviveResourceButtonPrice() const { return _reviveResourceButtonPrice; }

    // ---- lookups ----
    const WeaponDescriptor* GetWeaponDescriptor(std::string_view id) const;
    // The section's record; while the farm section lets a held animal slow the hero and the hero holds
    // one, its reduced copy.
    PlayerCharacterDescriptor GetPlayerCharacterDescriptor(bool isHoldingAnimal,
                                                           const FarmSettings& farm) const;
    // The angle of the first record of the action; 45 without one.
    float GetWeaponAttackAngle(CharacterAction action) const;
    std::optional<wf::Color> GetDamageColor(DamageType damageType) const;
    const AbilityAttackDescriptor* GetAbilityDescriptor(AbilityAttackType type) const;
    // The ability atlas's sprite named by the type's member name (its number for a value without one);
    // none without an atlas.
    std::optional<AtlasSprite> GetAbilityIcon(AbilityAttackType type) const;
    // A new list: the first filter's resources, empty without one.
    std::vector<ResourceType> GetBackpackFilterResources(BackpackFilter::Type type) const;
    // A new list: the band's rewards, then one entry per rune type (fixed rune order) with a count of
    // the band's runes drawn anew; empty without bands.
    std::vector<ResourcePrice> GetLevelUpRewards(int level) const;

    // The weapons' projectiles and the ability atlas, from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    std::vector<WeaponDescriptor> _weaponDescriptors;
    std::vector<WeaponActionDescriptor> _weaponActionDescriptors;
    PlayerCharacterDescriptor _playerCharacterDescriptor;
    LevelBoost _playerProgressBoost;
    std::vector<LevelUpRewards> _levelUpRewards;
    float _boatExitDelay = 1.0f;
    std::vector<ResourceType> _resourceTypesToDropWithDeath;
    float _resourceTypesToDropWithDeathValue = 0.1f;
    std::vector<bool> _allowRevive;
    std::vector<bool> _reviveAdsButtonEnabled;
    std::vector<float> _reviveTimer;
    std::vector<bool> _reviveResourceButtonEnabled;
    std::vector<ResourceSet> _reviveResourceButtonPrice;
    // The asset key of the ability atlas (designer data only).
    std::string _abitityAtackSpriteAtlas;
    std::vector<AbilityAttackDescriptor> _abilityAttackDescriptors;
    std::vector<DamageTypeDescriptor> _damageTypeDescriptors;
    float _abitityChargeValue = 100.0f;
    float _abitityChargeStep = 1.0f;
    bool _autoChargeAbitity = true;
    float _curseDeathChance = 0.25f;
    float _doomDeathChance = 0.25f;
    float _invulnerabilityTimeout = 60.0f;
    float _vampirismValue = 0.25f;
    LevelBoostSet _levelBoostSet;
    std::vector<BackpackFilterDescriptor> _backpackFilters;

    WF_SERIALIZABLE_OUT_OF_LINE(PlayerCharacterSettings)
};

}  // namespace wf::settings
