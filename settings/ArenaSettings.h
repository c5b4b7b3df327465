#pragma once
// Arenas, raids and dungeons (section "_arenaSettings" of GameSettings): the chest rewards drawn per
// arena run and per glyph, the bonus loot of the loot screen, the sphere merge counts, the arena score
// per enemy class, the arena levels, the cooldown and skip-price rules of dungeon selection, room
// layouts and difficulties of generated arenas, enemy sets, chunk difficulties, boss companions, the
// potion and orb-shard shops of raids, sphere drop and reborn chances with their prices, the ability demo
// list and the hero-raid values.
//
// What the draws read and change of the save (the managed random of sphere drops, the bonus-loot flag)
// comes in as an IArenaRewardProgress; without one the spheres are weighted picks of the drop chances.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/lark/MinMax.h"
#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "settings/EnemySettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "storage/save/ResourcePairs.h"

namespace wf::settings {

enum class CaveChunkDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
WF_ENUM_NAMES(CaveChunkDirection, Up, Down, Left, Right)

enum class CaveChunkType : std::int32_t {
    Empty = 0,
    Room4x4 = 1,
    Entering = 2,
    Exit = 3,
    HorizontalCorridor = 4,
    VerticalCorridor = 5,
    Dealer = 6,
    Room6x4 = 7,
    Room6x6 = 8,
    Count = 9,
};
WF_ENUM_NAMES(CaveChunkType, Empty, Room4x4, Entering, Exit, HorizontalCorridor, VerticalCorridor, Dealer,
              Room6x4, Room6x6, Count)

using storage::ResourceFloatPair;
using storage::ResourceIntPair;

// A sphere of the managed random draws: its weight, the period after which a draw of it is forced, and
// its range.
struct SphereChanceData {
    float weight = 0.0f;
    int period = 0;
    float range = 0.0f;
    ResourceType resourceType = ResourceType::None;

    WF_SERIALIZABLE(SphereChanceData, WF_FIELD(weight), WF_FIELD(period), WF_FIELD(range),
                    WF_FIELD(resourceType))
};

// What the arena draws read and change of the save.
class IArenaRewardProgress {
public:
    virtual ~IArenaRewardProgress() = default;
    // The next sphere of the save's managed random over the sphere drop chances.
    virtual ResourceType GetNextSphereDrop() = 0;
    virtual bool IsBonusLootCollected() const = 0;
    virtual void SetBonusLootCollected() = 0;
};

// A generated arena reward: one entry per sphere, dust and runes.
class ArenaReward {
public:
    const std::vector<ResourceType>& Spheres() const { return _spheres; }
    int DustCount() const { return _dustCount; }
    int RuneCount() const { return _runeCount; }
    bool IsEmpty() const { return _spheres.empty() && _dustCount == 0 && _runeCount == 0; }
    // Appends the other's spheres and adds its dust and runes (saturated).
    void Add(const ArenaReward& other);

    std::vector<ResourceType> _spheres;
    int _dustCount = 0;
    int _runeCount = 0;
};

class ArenaRewardSetup {
public:
    // The most spheres one draw gives; a larger drawn count is logged and cut to it.
    static constexpr int MaxSpheresPerDraw = 1000;

    const lark::MinMaxInt& SphereCount() const { return _sphereCount; }
    const lark::MinMaxInt& DustCount() const { return _dustCount; }
    const lark::MinMaxInt& RuneCount() const { return _runeCount; }

    // Dust, runes and the sphere count drawn in this order (both ends included; negative draws count
    // 0); each sphere the save's next sphere drop, or a weighted pick of the drop chances without a save.
    ArenaReward GenerateReward(const std::vector<SphereChanceData>& sphereDropData,
                               IArenaRewardProgress* save) const;
    // A draw r from 0 to the sum of the values; the first pair whose running sum reaches r; OrbUncommon
    // for an empty list.
    static ResourceType SelectFrom(const std::vector<ResourceFloatPair>& pairs);

private:
    lark::MinMaxInt _sphereCount;
    lark::MinMaxInt _dustCount;
    lark::MinMaxInt _runeCount;

    WF_SERIALIZABLE(ArenaRewardSetup, WF_FIELD(_sphereCount), WF_FIELD(_dustCount), WF_FIELD(_runeCount))
};

class LootData {
public:
    ResourceType Resource() const { return _resource; }
    const lark::MinMaxInt& Count() const { return _count; }
    int RandomCount() const { return _count.RandomBetween(); }

protected:
    ResourceType _resource = ResourceType::Money;
    lark::MinMaxInt _count;

    WF_SERIALIZABLE(LootData, WF_FIELD(_resource), WF_FIELD(_count))
};

// Lucky loot: given with a probability.
class OddsLootData : public LootData {
public:
    float Chance() const { return _chance; }

private:
    float _chance = 0.0f;

    WF_SERIALIZABLE_DERIVED(OddsLootData, LootData, WF_FIELD(_chance))
};

class LootSetup {
public:
    const std::vector<LootData>& Resources() const { return _resources; }
    const std::vector<OddsLootData>& ResourcesQueue() const { return _resourcesQueue; }
    // A copy of the loot always given, with at most one lucky entry in front: the first one the first
    // time ever (the save's flag is then set), later the first whose own draw falls within its chance.
    std::vector<LootData> GetLootData(IArenaRewardProgress* save) const;
    std::vector<ResourceType> LuckyResources() const;
    bool IsLootExists() const { return !_resources.empty() || !_resourcesQueue.empty(); }

private:
    std::vector<LootData> _resources;
    std::vector<OddsLootData> _resourcesQueue;

    WF_SERIALIZABLE(LootSetup, WF_FIELD(_resources), WF_FIELD(_resourcesQueue))
};

struct ArenaLevel {
    std::string _sceneName;
    std::string _localizationKey;
    std::string _settingPreview;

    WF_SERIALIZABLE(ArenaLevel, WF_FIELD(_sceneName), WF_FIELD(_localizationKey), WF_FIELD(_settingPreview))
};

struct SkipTimePriceConfig {
    int _pricePerTimeStep = 0;
    // Seconds per step.
    int _priceTimeStep = 0;
    ResourceType _resourceType = ResourceType::Money;
    // Cooldown seconds per repeat visit when given.
    std::vector<int> _manualTimeProgression;
    int _maxSkipCooldownPrice = 0;

    WF_SERIALIZABLE(SkipTimePriceConfig, WF_FIELD(_pricePerTimeStep), WF_FIELD(_priceTimeStep),
                    WF_FIELD(_resourceType), WF_FIELD(_manualTimeProgression),
                    WF_FIELD(_maxSkipCooldownPrice))
};

// Dungeon cooldowns (seconds) and the price of skipping them.
class ArenaSkipTimeSettings {
public:
    int StartCooldown() const { return _startCooldown; }
    int CooldownIncrement() const { return _cooldownIncrement; }
    int MaxSteps() const { return _maxSteps; }
    int PricePerTimeStep() const { return _skipTimePriceConfig._pricePerTimeStep; }
    int PriceTimeStep() const { return _skipTimePriceConfig._priceTimeStep; }
    ResourceType GetResourceType() const { return _skipTimePriceConfig._resourceType; }
    const std::vector<int>& ManualTimeProgression() const {
        return _skipTimePriceConfig._manualTimeProgression;
    }
    int MaxSkipCooldownPrice() const { return _skipTimePriceConfig._maxSkipCooldownPrice; }

private:
    int _startCooldown = 0;
    int _cooldownIncrement = 0;
    int _maxSteps = 0;
    SkipTimePriceConfig _skipTimePriceConfig;

    WF_SERIALIZABLE(ArenaSkipTimeSettings, WF_FIELD(_startCooldown), WF_FIELD(_cooldownIncrement),
                    WF_FIELD(_maxSteps), WF_FIELD(_skipTimePriceConfig))
};

struct ArenaRoomSet {
    std::vector<CaveChunkDirection> _way;
    std::vector<CaveChunkType> _rooms;

    WF_SERIALIZABLE(ArenaRoomSet, WF_FIELD(_way), WF_FIELD(_rooms))
};

// An enemy class with its difficulty for room filling.
struct EnemyClassDescriptor {
    AIEnemyClass Class = AIEnemyClass::Archer;
    int Difficulty = 0;

    WF_SERIALIZABLE(EnemyClassDescriptor, WF_FIELD(Class), WF_FIELD(Difficulty))
};

class ChunkDifficulty {
public:
    CaveChunkType Type() const { return _type; }
    // The entry of the tier (tier t at t - 1) clamped into the array; an empty array is logged and
    // gives 0.
    int GetDifficulty(int tier) const;

private:
    CaveChunkType _type = CaveChunkType::Empty;
    std::vector<int> _difficulties;

    WF_SERIALIZABLE(ChunkDifficulty, WF_FIELD(_type), WF_FIELD(_difficulties))
};

class ArenaSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ArenaSettings);

    // The name of the default enemy set.
    static constexpr std::string_view DefaultArenaEnemySetName = "Cave G_Simple";

    // ---- plain accessors ----
    bool EnableBonusLoot() const { return _enableBonusLoot; }
    const LootSetup& BonusLootSetup() const { return _bonusLootSetup; }
    float ArenaScoreValue() const { return _arenaScoreValue; }
    float ArenaEnemyRespawnTime() const { return _arenaEnemyRespawnTime; }
    const ArenaRewardSetup& DefaultArenaReward() const { return _defaultArenaReward; }
    const ArenaRewardSetup& BaseGlyphArenaReward() const { return _baseGlyphArenaReward; }
    const ArenaRewardSetup& SpecialGlyphArenaReward() const { return _specialGlyphArenaReward; }
    const std::vector<ResourceIntPair>& SpheresMergeData() const { return _spheresMergeData; }
    const std::vector<ArenaLevel>& ArenaLevelList() const { return _arenaLevelList; }
    const ArenaSkipTimeSettings& ArenaSkipTimerSettings() const { return _arenaSkipTimeSettings; }
    const std::string& DungeonSelectionUnlockMission() const { return _dungeonSelectionUnlockMission; }
    bool IsDungeonSelectionAvailable() const { return _isDungeonSelectionAvailable; }
    const std::vector<ArenaEmemySet>& ArenaEnemySets() const { return _ememySets; }
    const std::vector<ArenaRoomSet>& ArenaRoomSets() const { return _arenaRoomSets; }
    const std::vector<int>& ArenaRoomDifficulty() const { return _arenaRoomDifficulty; }
    const std::vector<ArenaRoomSet>& FirstArenaRoomSets() const { return _firstArenaRoomSets; }
    const std::vector<int>& FirstArenaRoomDifficulty() const { return _firstArenaRoomDifficulty; }
    const std::vector<EnemyClassDescriptor>& EnemyClasses() const { return _enemyClasses; }
    const std::vector<ChunkDifficulty>& ChunkDifficulties() const { return _chunkDifficulties; }
    const std::vector<AIEnemyClass>& ArenaBossCompanionClasses() const { return _arenaBossCompanionClasses; }
    int SpecialRaidWaweCount() const { return _specialRaidWaweCount; }
    int ArenaBossCompanionCount() const { return _arenaBossCompanionCount; }
    int PotionsForReward() const { return _potionsForReward; }
    float PotionRewardCooldown() const { return _potionRewardCooldown; }
    int PotionsSmallPack() const { return _potionsSmallPack; }
    const ResourcePrice& PotionsSmallPackPrice() const { return _potionsSmallPackPrice; }
    int PotionsBigPack() const { return _potionsBigPack; }
    const ResourcePrice& PotionsBigPackPrice() const { return _potionsBigPackPrice; }
    const std::vector<SphereChanceData>& GetSphereRebornData() const { return _sphereRebornData; }
    const std::vector<SphereChanceData>& GetSphereDropData() const { return _sphereDropData; }
    const std::vector<float>& FakeSpheresFromShardsOdds() const { return _fakeSpheresFromShardsOdds; }
    int MultiSphereRebornCount() const { return _multiSphereRebornCount; }
    const std::vector<ResourceSet>& RebornPrice() const { return _rebornPrice; }
    const std::vector<ResourceSet>& RebornPriceX10() const { return _rebornPriceX10; }
    int OrbsShardsForReward() const { return _orbsShardsForReward; }
    float OrbsShardsRewardCooldown() const { return _orbsShardsRewardCooldown; }
    int OrbsShardsSmallPack() const { return _orbsShardsSmallPack; }
    const ResourcePrice& OrbsShardsSmallPackPrice() const { return _orbsShardsSmallPackPrice; }
    int OrbsShardsBigPack() const { return _orbsShardsBigPack; }
    const ResourcePrice& OrbsShardsBigPackPrice() const { return _orbsShardsBigPackPrice; }
    const std::vector<AbilityAttackType>& AbilityDemoList() const { return _abilityDemoList; }
    int RecommendedLevel() const { return _recommendedLevel; }
    int HeroRaidsArenaLevelIndexToUnlock() const { return _heroRaidsArenaLevelIndexToUnlock; }
    const std::string& DefaultArenaWeapon() const { return _defaultWeapon; }
    bool Is7GlyphsEnabled() const { return _is7GlyphsEnabled; }

    // ---- lookups ----
    // The entry at the index modulo the list's length (a negative index counts from the end); None for
    // an empty list.
    AbilityAttackType GetAbilityDemo(int index) const;
    // The first entry's score of the class; 0 without one.
    float GetArenaScore(AIEnemyClass enemyClass) const;
    // One draw of the default setup, then one of the base glyph setup per common glyph, then one of the
    // special glyph setup per special glyph.
    ArenaReward GetArenaReward(int commonGlyphs, int specialGlyphs, IArenaRewardProgress* save) const;
    // The first entry's count of the sphere type; 0 without one.
    int GetSpheresMergeCountFor(ResourceType sphereType) const;
    const ArenaEmemySet* GetArenaEmemySet(std::string_view name) const;
    const ArenaEmemySet* GetDefaultArenaEnemySet() const {
        return GetArenaEmemySet(DefaultArenaEnemySetName);
    }
    // The type's difficulty at the tier; a type without an entry takes the first entry at tier 1; an
    // empty list is logged and gives 0.
    int GetChunkDifficulty(CaveChunkType type, int tier) const;
    // The special-raid wave count in a special raid, else 1.
    int GetChunkWaveCount(EnemyLevelMode enemyLevelMode) const {
        return enemyLevelMode == EnemyLevelMode::SpecialRaid ? _specialRaidWaweCount : 1;
    }

private:
    ArenaRewardSetup _defaultArenaReward;
    ArenaRewardSetup _baseGlyphArenaReward;
    ArenaRewardSetup _specialGlyphArenaReward;
    bool _enableBonusLoot = true;
    LootSetup _bonusLootSetup;
    std::vector<ResourceIntPair> _spheresMergeData;
    std::vector<EnemyClassFloatValueDescriptor> _enemyClassArenaScore;
    float _arenaScoreValue = 1000.0f;
    float _arenaEnemyRespawnTime = 60.0f;
    std::vector<ArenaLevel> _arenaLevelList;
    ArenaSkipTimeSettings _arenaSkipTimeSettings;
    std::string _dungeonSelectionUnlockMission;
    bool _isDungeonSelectionAvailable = false;
    std::vector<ArenaRoomSet> _arenaRoomSets;
    std::vector<int> _arenaRoomDifficulty;
    std::vector<ArenaRoomSet> _firstArenaRoomSets;
    std::vector<int> _firstArenaRoomDifficulty;
    std::vector<ArenaEmemySet> _ememySets;
    std::vector<EnemyClassDescriptor> _enemyClasses;
    std::vector<ChunkDifficulty> _chunkDifficulties;
    std::vector<AIEnemyClass> _arenaBossCompanionClasses;
    int _specialRaidWaweCount = 3;
    int _arenaBossCompanionCount = 4;
    int _potionsForReward = 1;
    float _potionRewardCooldown = 360.0f;
    int _potionsSmallPack = 1;
    ResourcePrice _potionsSmallPackPrice;
    int _potionsBigPack = 3;
    ResourcePrice _potionsBigPackPrice;
    std::vector<SphereChanceData> _sphereRebornData;
    std::vector<SphereChanceData> _sphereDropData;
    std::vector<float> _fakeSpheresFromShardsOdds;
    int _multiSphereRebornCount = 10;
    std::vector<ResourceSet> _rebornPrice;
    std::vector<ResourceSet> _rebornPriceX10;
    int _orbsShardsForReward = 25;
    float _orbsShardsRewardCooldown = 360.0f;
    int _orbsShardsSmallPack = 125;
    ResourcePrice _orbsShardsSmallPackPrice;
    int _orbsShardsBigPack = 600;
    ResourcePrice _orbsShardsBigPackPrice;
    std::vector<AbilityAttackType> _abilityDemoList;
    int _recommendedLevel = 20;
    int _heroRaidsArenaLevelIndexToUnlock = 2;
    std::string _defaultWeapon = "steel_sword_new";
    bool _is7GlyphsEnabled = true;

    WF_SERIALIZABLE_OUT_OF_LINE(ArenaSettings)
};

}  // namespace wf::settings
