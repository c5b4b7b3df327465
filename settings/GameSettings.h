#pragma once
// The designer settings: one object holding every designer value of the game, 14 scalar settings and 52
// sections. It is the built-in resource "GameSettings", loaded on first use of Instance() and kept for
// the process; the remote configuration is laid over it in place at start-up and on every update from
// the publisher kit (app/core/RemoteConfigUtils.h), so references to sections stay the same objects.
//
// Member kinds and their keys:
// - JSON members: every field listed in a type's WF_SERIALIZABLE, under its exact field name (leading
//   underscore and spelling kept), unless the record names its keys otherwise. The designer load and the
//   remote configuration both read them.
// - Designer-only members (sprites, colours, atlases, asset references, view settings): a section keeps
//   them in a private group of its own that is not among its JSON members, and offers
//   ReadDesignerFields(const ser::Reader& section). The designer load of this object calls it with the
//   section's object of the asset after the JSON members were read; the overlay never calls it, so the
//   remote configuration cannot reach them.
// - Everything else (accessors, forwarders, indexes and caches built at run time) is not listed and is
//   never a key.
//
// Section records are types of the wf::settings namespace. GameSettings exposes most section values
// itself under the section member's name (forwarders), so readers write
// GameSettings::Instance()->TeleportDelay() and never need to hold a section.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "app/core/OperatingMode.h"
#include "app/core/Platforms.h"
#include "app/core/TargetFrameRateUtils.h"
#include "engine/serialization/Describe.h"
#include "settings/AfkPatrolSettings.h"
#include "settings/CloudSaveSettings.h"
#include "settings/ContentDownloadSettings.h"
#include "settings/GameSessionSettings.h"
#include "settings/MissionSettings.h"
#include "settings/NakamaSettings.h"
#include "settings/QuestSettings.h"
#include "settings/ResourceSet.h"
#include "settings/RewardChestsSettings.h"
#include "settings/Sections.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopSettings.h"
#include "settings/SocialSettings.h"

namespace wf::settings {

class GameSettings final : public app::NimboGameSettings<GameSettings> {
public:
    // The revive timer where the player-character section gives none for a dungeon type.
    static constexpr float DefaultReviveTimer = 5.0f;
    // The resource revive price where the section gives none: 2,500 Money.
    static constexpr int DefaultReviveResourcePrice = 2500;

    GameSettings() = default;

    // Instance() and NullableInstance() come from the base: the loaded object, or null when the asset is
    // missing or is not a GameSettings.
    static bool IsReady() { return Instance() != nullptr; }

    // ---- scalar settings ----
    // Level names offered by the developer console's level list.
    const std::vector<std::string>& DebugLevels() const { return _debugLevels; }
    bool GameAnalyticsLog() const { return _gameAnalyticsLog; }
    // The game clock reads the device time instead of the trusted server time (the developer console
    // switches it).
    bool UseLocalTime() const { return _useLocalTime; }
    void SetUseLocalTime(bool value) { _useLocalTime = value; }
    // Money granted on the first launch.
    int StartingMoney() const { return _startingMoney; }
    int ShowRateAppAfterLevel() const { return _showRateAppAfterLevel; }
    int ShowInterstitialsAfterLevel() const { return _showInterstitialsAfterLevel; }
    int ShowStoreAfterLevel() const { return _showStoreAfterLevel; }
    // The platform set holds Android.
    bool IsBannerEnabled() const;
    bool IsSupportServiceEnabled() const { return _isSupportServiceEnabled; }
    // The operating-mode set holds Player.
    bool IsGameVersionServiceEnabled() const;
    app::TargetFrameRateMode TargetFrameRateMode() const { return _targetFrameRateMode; }
    bool FogOfWar() const { return _fogOfWar; }
    float GetFogOfWarPlayerRadius(bool isArena) const {
        return isArena ? _fogOfWarArenaPlayerRadius : _fogOfWarPlayerRadius;
    }

    // ---- whole sections ----
    const settings::NakamaSettings& NakamaSettings() const { return _nakamaSettings; }
    const settings::CloudSaveSettings& CloudSaveSettings() const { return _cloudSaveSettings; }
    const RemoteOffersSettings& RemoteOffers() const { return _remoteOffersSettings; }
    const settings::NoAdsScreenSettings& NoAdsScreenSettings() const { return _noAdsScreenSettings; }
    const settings::GameEventsSettings& GameEventsSettings() const { return _gameEventsSettings; }
    const ResourceHintSettings& ResourceHintSettingsData() const { return _resourceHintSettings; }
    const settings::ProductsSettings& ProductsSettings() const { return _productsSettings; }
    const BackpackSettings& Backpacks() const { return _backpackSettings; }
    const settings::WardrobeSettings& WardrobeSettings() const { return _wardrobeSettings; }
    const settings::BuildingsViewSettings& BuildingsViewSettings() const { return _buildingsViewSettings; }
    const FreePaidOfferSettingsData& FreePaidOfferSettings() const { return _freePaidOfferSettings; }
    const RewardChestsSettings& RewardChests() const { return _rewardChestsSettings; }
    const IAPSettings& IapSettings() const { return _iapSettings; }
    const MailSettings& Mail() const { return _mail; }
    const SocialSettings& Social() const { return _socialSettings; }
    const AfkPatrolSettings& AFKPatrolSettings() const { return _afkPatrolSettings; }
    const MineMiniGameSettings& GetMineMiniGameSettings() const { return _mineMiniGameSettings; }
    const ResourceExchangerSettings& ResourceExchanger() const { return _resourceExchangerSettings; }
    const ContentDownloadSettings& GetContentDownloadSettings() const { return _contentDownloadSettings; }
    // The equipment section; stat boosts scale their values by it.
    const settings::InventorySettings& GetInventorySettings() const { return _inventorySettings; }
    // The designers' editor alone; game code reads these two through forwarders.
    const settings::MissionSettings& MissionSettingsInternal() const { return _missionSettings; }
    const ResourceViewSettings& Dev_GetResourceViewSettings() const { return _resourceViewSettings; }

    // ---- lookups of the settings object over its sections ----

    // The current level's dungeon type (0 outside raids, 1 in a raid arena, 2 in a special raid).
    int GetCurrentDungeonType() const;
    // 0 when not a raid, 2 for a hero raid, else 1.
    static int DungeonTypeIdx(bool isRaid, bool isHeroRaid) {
        if (!isRaid) return 0;
        return isHeroRaid ? 2 : 1;
    }
    // The player-character section's entry for the dungeon type; true (the timer: 5 s) for a type the
    // list does not reach.
    bool IsReviveAllowed(int dungeonType) const;
    bool IsReviveAdsButtonEnabled(int dungeonType) const;
    bool IsReviveResourceButtonEnabled(int dungeonType) const;
    float GetReviveTimer(int dungeonType) const;
    // The price of the resource revive for the dungeon type; a new set of 2,500 Money for a type the list
    // does not reach.
    ResourceSet GetReviveResourceButtonPrice(int dungeonType) const;
    bool ShowMapAfterExploreIsland() const { return true; }
    // Hands a re-apply of the live upgrade descriptors to the upgrade settings (after a remote
    // configuration update or a cloud-save apply).
    void _ReapplyUpgradeDescriptorInstances();

    // ---- forwarders: equipment ----
    const std::vector<InventoryItemEconomyDescriptor>& EquipmentDescriptors() const {
        return _inventorySettings.EquipmentDescriptors();
    }
    const std::vector<InventoryItemEconomyDescriptor>& InventoryItemEconomyDescriptors() const {
        return _inventorySettings.InventoryItemEconomyDescriptors();
    }
    const std::vector<ResourceType>& ImportantResources() const {
        return _inventorySettings.ImportantResources();
    }
    const std::string& InitialWeaponId() const { return _inventorySettings.InitialWeaponId(); }
    bool AutoEquipInventory() const { return _inventorySettings.AutoEquipInventory(); }
    const std::vector<float>& ItemsTierDropRates() const { return _inventorySettings.ItemsTierDropRates(); }
    float ItemLevelPriceMultiplier() const { return _inventorySettings.ItemLevelPriceMultiplier(); }
    float ItemSellCostModifier() const { return _inventorySettings.ItemSellCostModifier(); }
    const std::vector<TimeLimitedResourceStoreData>& ArenaHubStoreData() const {
        return _inventorySettings.ArenaHubStoreData();
    }
    int ArenaHubStoreProductSlots() const { return _inventorySettings.ArenaHubStoreProductSlots(); }
    std::vector<ResourceType> GetLevelUpResources() const { return _inventorySettings.GetLevelUpResources(); }
    std::vector<ResourceType> GetAscensionResources() const {
        return _inventorySettings.GetAscensionResources();
    }
    std::vector<ResourceType> GetLegacyItemShatterResources() const {
        return _inventorySettings.GetLegacyItemsShatterResources();
    }
    float GetItemTierDropRate(int tier) const { return _inventorySettings.GetItemTierDropRate(tier); }
    const BoostTypeDescriptor* GetBoostTypeDescriptor(StatType type) const {
        return _inventorySettings.GetBoostTypeDescriptor(type);
    }
    std::string GetBoostTypeDescriptionKey(StatType type) const {
        return _inventorySettings.GetBoostTypeDescriptionKey(type);
    }
    const std::string* GetBoostIcon(StatType type) const { return _inventorySettings.GetBoostIcon(type); }
    const std::string* GetBoostIconSmall(StatType type) const {
        return _inventorySettings.GetBoostIconSmall(type);
    }
    float GetItemPriceMultiplier(ItemRarity rarity) const {
        return _inventorySettings.GetItemPriceMultiplier(rarity);
    }
    std::vector<std::string> GetInventoryItemsOfType(EquipmentItemType type) const {
        return _inventorySettings.GetInventoryItemsOfType(type);
    }
    std::optional<AtlasSprite> GetEquipmentIcon(std::string_view id) const {
        return _inventorySettings.GetInventoryItemSprite(id);
    }
    const InventoryItemEconomyDescriptor* GetEquipmentDescriptor(std::string_view id) const {
        return _inventorySettings.GetEquipmentItemEconomyDescriptor(id);
    }
    std::vector<InventoryItemEconomyDescriptor> GetEquipmentDescriptorsByType(EquipmentItemType type) const {
        return _inventorySettings.GetInventoryItemDescriptorsByType(type);
    }
    EquipmentItemType GetEquipmentType(std::string_view id) const {
        return _inventorySettings.GetInventoryItemType(id);
    }
    int GetItemLevelCap(ItemRarity rarity) const { return _inventorySettings.GetItemLevelCap(rarity); }
    std::vector<ResourcePrice> GetWeaponLevelUpPrice(WeaponType weaponType, int level) const {
        return _inventorySettings.GetWeaponLevelUpPrice(weaponType, level);
    }
    std::vector<ResourcePrice> GetEquipmentLevelUpPrice(EquipmentItemType type, int level) const {
        return _inventorySettings.GetEquipmentLevelUpPrice(type, level);
    }
    const std::vector<ResourcePrice>* GetAscensionPrice(std::string_view itemID, ItemRarity rarity) const {
        return _inventorySettings.GetAscensionPrice(itemID, rarity, _playerCharacterSettings);
    }
    const std::vector<ResourcePrice>* GetWeaponAscensionPrice(DamageType damageType,
                                                              ItemRarity rarity) const {
        return _inventorySettings.GetWeaponAscensionPrice(damageType, rarity);
    }
    const std::vector<ResourcePrice>* GetEquipmentAscensionPrice(EquipmentItemType type,
                                                                 ItemRarity rarity) const {
        return _inventorySettings.GetEquipmentAscensionPrice(type, rarity);
    }
    std::optional<std::vector<ResourcePrice>> GetWeaponDestructionResult(WeaponType weaponType,
                                                                         bool haveAbility) const {
        return _inventorySettings.GetWeaponDestructionResult(weaponType, haveAbility);
    }
    std::optional<std::vector<ResourcePrice>> GetEquipmentDestructionResult(EquipmentItemType type) const {
        return _inventorySettings.GetEquipmentDestructionResult(type);
    }
    const std::vector<ResourcePrice>* GetLegacyItemShatterResult(ItemRarity rarity) const {
        return _inventorySettings.GetLegacyItemShatterResult(rarity);
    }

    // ---- forwarders: the hero ----
    const std::vector<WeaponDescriptor>& WeaponDescriptors() const {
        return _playerCharacterSettings.WeaponDescriptors();
    }
    const std::vector<WeaponActionDescriptor>& GetWeaponActionDescriptors() const {
        return _playerCharacterSettings.GetWeaponActionDescriptors();
    }
    const LevelBoost& GetPlayerProgressBoost() const {
        return _playerCharacterSettings.GetPlayerProgressBoost();
    }
    const std::vector<AbilityAttackDescriptor>& GetAbilityDescriptors() const {
        return _playerCharacterSettings.GetAbilityDescriptors();
    }
    const std::vector<DamageTypeDescriptor>& GetDamageTypeDescriptors() const {
        return _playerCharacterSettings.GetDamageTypeDescriptors();
    }
    const std::vector<ResourceType>& ResourceTypesToDropWithDeath() const {
        return _playerCharacterSettings.ResourceTypesToDropWithDeath();
    }
    float ResourceTypesToDropWithDeathValue() const {
        return _playerCharacterSettings.ResourceTypesToDropWithDeathValue();
    }
    float BoatExitDelay() const { return _playerCharacterSettings.BoatExitDelay(); }
    float AbilityChargeValue() const { return _playerCharacterSettings.AbilityChargeValue(); }
    float AbilityChargeStep() const { return _playerCharacterSettings.AbilityChargeStep(); }
    bool AutoChargeAbility() const { return _playerCharacterSettings.AutoChargeAbility(); }
    float CurseDeathChance() const { return _playerCharacterSettings.CurseDeathChance(); }
    float DoomDeathChance() const { return _playerCharacterSettings.DoomDeathChance(); }
    float InvulnerabilityTimeout() const { return _playerCharacterSettings.InvulnerabilityTimeout(); }
    float VampirismValue() const { return _playerCharacterSettings.VampirismValue(); }
    const LevelBoostSet& PlayerLevelBoostSet() const {
        return _playerCharacterSettings.PlayerLevelBoostSet();
    }
    const WeaponDescriptor* GetWeaponDescriptor(std::string_view id) const {
        return _playerCharacterSettings.GetWeaponDescriptor(id);
    }
    // isHoldingAnimal: the save's flag; the farm section decides whether a held animal slows the hero.
    PlayerCharacterDescriptor GetPlayerCharacterDescriptor(bool isHoldingAnimal) const {
        return _playerCharacterSettings.GetPlayerCharacterDescriptor(isHoldingAnimal, _farmSettings);
    }
    // The section's own record, for the developer console's sliders and walking flag.
    PlayerCharacterDescriptor& Dev_GetPlayerCharacterDescriptor() {
        return _playerCharacterSettings.CharacterDescriptor();
    }
    float GetWeaponAttackAngle(CharacterAction action) const {
        return _playerCharacterSettings.GetWeaponAttackAngle(action);
    }
    std::optional<wf::Color> GetDamageColor(DamageType damageType) const {
        return _playerCharacterSettings.GetDamageColor(damageType);
    }
    const AbilityAttackDescriptor* GetAbilityDescriptor(AbilityAttackType type) const {
        return _playerCharacterSettings.GetAbilityDescriptor(type);
    }
    std::optional<AtlasSprite> GetAbilityIcon(AbilityAttackType type) const {
        return _playerCharacterSettings.GetAbilityIcon(type);
    }
    std::vector<ResourceType> GetBackpackFilterResources(BackpackFilter::Type type) const {
        return _playerCharacterSettings.GetBackpackFilterResources(type);
    }
    std::vector<ResourcePrice> GetLevelUpRewards(int level) const {
        return _playerCharacterSettings.GetLevelUpRewards(level);
    }
    int GetPlayerLevelForXP(int xp) const {
        return _playerCharacterSettings.PlayerLevelBoostSet().GetLevelForXP(xp);
    }
    int GetXPForPlayerLevel(int playerLevel) const {
        return _playerCharacterSettings.PlayerLevelBoostSet().GetXpForLevel(playerLevel);
    }

    // ---- forwarders: enemies and animals ----
    const std::vector<EnemyDescriptor>& Enemies() const { return _enemySettings.Enemies(); }
    const std::vector<EnemyClassIntValueDescriptor>& EnemyClassKillXP() const {
        return _enemySettings.EnemyClassKillXP();
    }
    float CaveCooldown() const { return _enemySettings.CaveCooldown(); }
    float DistantIslandCooldown() const { return _enemySettings.DistantIslandCooldown(); }
    bool IsCaveSkipTimerEnable() const { return _enemySettings.IsCaveSkipTimerEnable(); }
    bool IsShipSkipTimerEnable() const { return _enemySettings.IsShipSkipTimerEnable(); }
    float RespawnEnemyTime() const { return _enemySettings.RespawnEnemyTime(); }
    float KrakenBossHealth() const { return _enemySettings.KrakenBossHealth(); }
    float KrakenBossTentacleHealth() const { return _enemySettings.KrakenBossTentacleHealth(); }
    float KrakenBossTentacleDamage() const { return _enemySettings.KrakenBossTentacleDamage(); }
    bool AttackedEnemyPushOff() const { return _enemySettings.AttackedEnemyPushOff(); }
    bool EnemyVoidZones() const { return _enemySettings.EnemyVoidZones(); }
    bool StoreEnemyStateWithoutDeath() const { return _enemySettings.StoreEnemyStateWithoutDeath(); }
    const LevelBoostSet& EnemyLevelBoostSet() const { return _enemySettings.EnemyLevelBoostSet(); }
    const std::vector<int>& SpecialRaidEnemyLevelSet() const {
        return _enemySettings.SpecialRaidEnemyLevelSet();
    }
    float HuntSensivity() const { return _animalSettings.HuntSensivity(); }
    float WildAnimalRespawnTimeout() const { return _animalSettings.WildAnimalRespawnTimeout(); }
    int GetEnemyKillXP(AIEnemyClass enemyClass) const { return _enemySettings.GetEnemyKillXP(enemyClass); }
    const EnemyDescriptor* GetEnemyDescriptor(AIEnemyType enemyType) const {
        return _enemySettings.GetEnemyDescriptor(enemyType);
    }
    GrenadeDescriptor GetGrenadeDescriptor(BulletType type) const {
        return _enemySettings.GetGrenadeDescriptor(type);
    }
    const DungeonTrapDescriptor* GetDangeonTrapDescriptor(DungeonTrapType type) const {
        return _enemySettings.GetDangeonTrapDescriptor(type);
    }
    int GetSpecialRaidEnemyLevelIndex(int specialRaidLevelIndex) const {
        return _enemySettings.GetSpecialRaidEnemyLevelIndex(specialRaidLevelIndex);
    }
    bool IsLocalEnemy(AIEnemyType type) const { return _enemySettings.IsLocalEnemy(type); }
    AIEnemyType GetLocalEnemyType(AIEnemyClass enemyClass) const {
        return _enemySettings.GetLocalEnemyType(enemyClass);
    }
    const std::string* GetEnemyIcon(AIEnemyType type) const { return _enemySettings.GetEnemyIcon(type); }
    const AnimalDescriptor* GetAnimalDescriptor(AIAnimalType type) const {
        return _animalSettings.GetAnimalDescriptor(type);
    }

    // ---- forwarders: arenas ----
    bool EnableBonusLoot() const { return _arenaSettings.EnableBonusLoot(); }
    const LootSetup& BonusLootSetup() const { return _arenaSettings.BonusLootSetup(); }
    float ArenaScoreValue() const { return _arenaSettings.ArenaScoreValue(); }
    float ArenaEnemyRespawnTime() const { return _arenaSettings.ArenaEnemyRespawnTime(); }
    const ArenaRewardSetup& DefaultArenaReward() const { return _arenaSettings.DefaultArenaReward(); }
    const ArenaRewardSetup& BaseGlyphArenaReward() const { return _arenaSettings.BaseGlyphArenaReward(); }
    const ArenaRewardSetup& SpecialGlyphArenaReward() const {
        return _arenaSettings.SpecialGlyphArenaReward();
    }
    const std::vector<ArenaLevel>& ArenaLevelList() const { return _arenaSettings.ArenaLevelList(); }
    const ArenaSkipTimeSettings& ArenaSkipTimerSettings() const {
        return _arenaSettings.ArenaSkipTimerSettings();
    }
    const std::string& DungeonSelectionUnlockMission() const {
        return _arenaSettings.DungeonSelectionUnlockMission();
    }
    bool IsDungeonSelectionAvailable() const { return _arenaSettings.IsDungeonSelectionAvailable(); }
    const std::vector<ArenaEmemySet>& ArenaEnemySets() const { return _arenaSettings.ArenaEnemySets(); }
    const std::vector<ArenaRoomSet>& ArenaRoomSets() const { return _arenaSettings.ArenaRoomSets(); }
    const std::vector<int>& ArenaRoomDifficulty() const { return _arenaSettings.ArenaRoomDifficulty(); }
    const std::vector<ArenaRoomSet>& FirstArenaRoomSets() const {
        return _arenaSettings.FirstArenaRoomSets();
    }
    const std::vector<int>& FirstArenaRoomDifficulty() const {
        return _arenaSettings.FirstArenaRoomDifficulty();
    }
    const std::vector<EnemyClassDescriptor>& EnemyClasses() const { return _arenaSettings.EnemyClasses(); }
    const std::vector<AIEnemyClass>& ArenaBossCompanionClasses() const {
        return _arenaSettings.ArenaBossCompanionClasses();
    }
    int ArenaBossCompanionCount() const { return _arenaSettings.ArenaBossCompanionCount(); }
    int PotionsForReward() const { return _arenaSettings.PotionsForReward(); }
    float PotionRewardCooldown() const { return _arenaSettings.PotionRewardCooldown(); }
    int PotionsSmallPack() const { return _arenaSettings.PotionsSmallPack(); }
    const ResourcePrice& PotionsSmallPackPrice() const { return _arenaSettings.PotionsSmallPackPrice(); }
    int PotionsBigPack() const { return _arenaSettings.PotionsBigPack(); }
    const ResourcePrice& PotionsBigPackPrice() const { return _arenaSettings.PotionsBigPackPrice(); }
    const std::vector<SphereChanceData>& GetSphereRebornData() const {
        return _arenaSettings.GetSphereRebornData();
    }
    const std::vector<SphereChanceData>& GetSphereDropData() const {
        return _arenaSettings.GetSphereDropData();
    }
    const std::vector<float>& FakeSpheresFromShardsOdds() const {
        return _arenaSettings.FakeSpheresFromShardsOdds();
    }
    int MultiSphereRebornCount() const { return _arenaSettings.MultiSphereRebornCount(); }
    int OrbsShardsForReward() const { return _arenaSettings.OrbsShardsForReward(); }
    float OrbsShardsRewardCooldown() const { return _arenaSettings.OrbsShardsRewardCooldown(); }
    int OrbsShardsSmallPack() const { return _arenaSettings.OrbsShardsSmallPack(); }
    const ResourcePrice& OrbsShardsSmallPackPrice() const {
        return _arenaSettings.OrbsShardsSmallPackPrice();
    }
    int OrbsShardsBigPack() const { return _arenaSettings.OrbsShardsBigPack(); }
    const ResourcePrice& OrbsShardsBigPackPrice() const { return _arenaSettings.OrbsShardsBigPackPrice(); }
    const std::vector<ResourceSet>& RebornPrice() const { return _arenaSettings.RebornPrice(); }
    const std::vector<ResourceSet>& RebornPriceX10() const { return _arenaSettings.RebornPriceX10(); }
    int RecommendedLevel() const { return _arenaSettings.RecommendedLevel(); }
    int HeroRaidsArenaLevelIndexToUnlock() const { return _arenaSettings.HeroRaidsArenaLevelIndexToUnlock(); }
    const std::string& DefaultArenaWeapon() const { return _arenaSettings.DefaultArenaWeapon(); }
    bool Is7GlyphsEnabled() const { return _arenaSettings.Is7GlyphsEnabled(); }
    const ArenaEmemySet* GetDefaultArenaEnemySet() const { return _arenaSettings.GetDefaultArenaEnemySet(); }
    AbilityAttackType GetAbilityDemo(int index) const { return _arenaSettings.GetAbilityDemo(index); }
    float GetArenaScore(AIEnemyClass enemyClass) const { return _arenaSettings.GetArenaScore(enemyClass); }
    // save: the player's sphere draws and bonus-loot flag; null draws weighted spheres without a save.
    ArenaReward GetArenaReward(int commonGlyphs, int specialGlyphs, IArenaRewardProgress* save) const {
        return _arenaSettings.GetArenaReward(commonGlyphs, specialGlyphs, save);
    }
    int GetSpheresMergeCountFor(ResourceType sphereType) const {
        return _arenaSettings.GetSpheresMergeCountFor(sphereType);
    }
    const ArenaEmemySet* GetArenaEnemySet(std::string_view name) const {
        return _arenaSettings.GetArenaEmemySet(name);
    }
    int GetChunkDifficulty(CaveChunkType type, int tier) const {
        return _arenaSettings.GetChunkDifficulty(type, tier);
    }
    // Enemy waves per arena chunk: the arena section's special-raid count in a special raid, else 1.
    int GetChunkWaveCount(EnemyLevelMode enemyLevelMode) const {
        return _arenaSettings.GetChunkWaveCount(enemyLevelMode);
    }

    // ---- forwarders: pets, healing and zones ----
    bool CanSwitchActivePet() const { return _petSettings.CanSwitchActivePet(); }
    bool IsPetAtBattleZoneEnabled() const { return _petSettings.IsPetAtBattleZoneEnabled(); }
    bool IsPetAtHomeZoneEnabled() const { return _petSettings.IsPetAtHomeZoneEnabled(); }
    bool IsPetAtArenaZoneEnabled() const { return _petSettings.IsPetAtArenaZoneEnabled(); }
    bool IsPetAtHUBZoneEnabled() const { return _petSettings.IsPetAtHUBZoneEnabled(); }
    float SlowdownPetNearEnemyRadius() const { return _petSettings.SlowdownPetNearEnemyRadius(); }
    bool UseFirstPetForFree() const { return _petSettings.UseFirstPetForFree(); }
    const std::vector<CharacterPetType>& CharacterPetOrder() const {
        return _petSettings.CharacterPetOrder();
    }
    // hasAnySubscription: the store's subscription state.
    float PetOfferTime(bool hasAnySubscription) const {
        return _petSettings.PetOfferTime(hasAnySubscription);
    }
    float PetCooldownTime(bool hasAnySubscription) const {
        return _petSettings.PetCooldownTime(hasAnySubscription);
    }
    const PetContentDescriptor* GetPetContentDescriptor(CharacterPetType type) const {
        return _petSettings.GetPetContentDescriptor(type);
    }
    // inBattleZone: a level runs and it is a battle zone; isHoldingAnimal: the save's flag (the hero's
    // speed, for the type None).
    float GetPetSpeed(CharacterPetType type, bool inBattleZone, bool isHoldingAnimal) const {
        return _petSettings.GetPetSpeed(type, inBattleZone, GetPlayerCharacterDescriptor(isHoldingAnimal));
    }
    CharacterPetType GetPetOverride(CharacterPetType type, int id) const {
        return _petSettings.GetPetOverride(type, id);
    }
    float HeahthResourceSpawnChance() const { return _healingSettings.HeahthResourceSpawnChance(); }
    float HeahthResourceHealValue() const { return _healingSettings.HeahthResourceHealValue(); }
    float HealingFountainTimer() const { return _healingSettings.HealingFountainTimer(); }
    bool HealingFountainForVideo() const { return _healingSettings.HealingFountainForVideo(); }
    bool FirstHealingFountainForFree() const { return _healingSettings.FirstHealingFountainForFree(); }
    float HoleRespawnTime() const { return _zoneSetting.HoleRespawnTime(); }
    float ResourceSpawnPointRespawnTime() const { return _zoneSetting.ResourceSpawnPointRespawnTime(); }
    float BigTreeRespawnTime() const { return _zoneSetting.BigTreeRespawnTime(); }
    float SurfaceEnemyRespawnTime() const { return _zoneSetting.SurfaceEnemyRespawnTime(); }
    float AnimalRespawnTime() const { return _zoneSetting.AnimalRespawnTime(); }
    const std::string& FirstInventoryItemToSpawn() const { return _zoneSetting.FirstInventoryItemToSpawn(); }
    const std::vector<ResourceSpawnChance>& HoleSpawnChances() const {
        return _zoneSetting.HoleSpawnChances();
    }
    float FossilHoleSpawnChance() const { return _zoneSetting.FossilHoleSpawnChance(); }
    const std::vector<ResourceDropChance>& StartResourceHoleDropChances() const {
        return _zoneSetting.StartResourceHoleDropChances();
    }
    const std::vector<ResourceType>& FirstFossils() const { return _zoneSetting.FirstFossils(); }
    const std::vector<ResourceSpawnChance>& ShellSpawnChances() const {
        return _zoneSetting.ShellSpawnChances();
    }
    const std::vector<ResourceSpawnAmount>& HoleSpawnAmounts() const {
        return _zoneSetting.HoleSpawnAmounts();
    }
    bool AllSpawnAmounts() const { return _zoneSetting.AllSpawnAmounts(); }
    const std::vector<ResourceSpawnChance>& EnemyResourceSpawnChances() const {
        return _zoneSetting.EnemyResourceSpawnChances();
    }
    const std::vector<ResourceSpawnChance>& EnemyResourceEmitterSpawnChances() const {
        return _zoneSetting.EnemyResourceEmitterSpawnChances();
    }
    const std::vector<ResourceSpawnAmount>& EnemyDropSpawnAmounts() const {
        return _zoneSetting.EnemyDropSpawnAmounts();
    }
    const std::vector<ResourceSpawnAmount>& BossDropSpawnAmounts() const {
        return _zoneSetting.BossDropSpawnAmounts();
    }
    const std::vector<ResourceSpawnAmount>& BossChestDropSpawnAmounts() const {
        return _zoneSetting.BossChestDropSpawnAmounts();
    }
    const std::vector<ResourceChestSpawnPreset>& ResourceChestSpawnPresets() const {
        return _zoneSetting.ResourceChestSpawnPresets();
    }
    bool ResourceChestsAlwaysActive() const { return _zoneSetting.ResourceChestsAlwaysActive(); }
    bool EnemyResourceEmittersAlwaysActive() const {
        return _zoneSetting.EnemyResourceEmittersAlwaysActive();
    }
    float EquipmentDropChance() const { return _zoneSetting.EquipmentDropChance(); }

    // ---- forwarders: offers and passes ----
    float OfferTime() const { return _offerSettings.OfferTime(); }
    float BoostTime() const { return _offerSettings.BoostTime(); }
    float BoostCooldownTime() const { return _offerSettings.BoostCooldownTime(); }
    float ChestCooldownTime() const { return _offerSettings.ChestCooldownTime(); }
    int ChestMoneyXPeriod() const { return _offerSettings.ChestMoneyXPeriod(); }
    float ResourceDownScale() const { return _offerSettings.ResourceDownScale(); }
    bool DisableStaticOffers() const { return _offerSettings.DisableStaticOffers(); }
    const std::string& OffersAfterMission() const { return _offerSettings.OffersAfterMission(); }
    bool SaveActiveOfferTime() const { return _offerSettings.SaveActiveOfferTime(); }
    bool SaveBoostActivityTime() const { return _offerSettings.SaveBoostActivityTime(); }
    bool SaveBoostCooldownTime() const { return _offerSettings.SaveBoostCooldownTime(); }
    int GetOfferDropChance(OfferResourceType offerType) const {
        return _offerSettings.GetOfferDropChance(offerType);
    }
    ChestResourceSet GetChestResourceSet(int step) const { return _offerSettings.GetChestResourceSet(step); }
    bool ResourceOfferEnabled() const { return _resourceOfferSettings.ResourceOfferEnabled(); }
    bool ShowResourceCollectTip() const { return _resourceOfferSettings.ShowResourceCollectTip(); }
    bool ResourcePackOfferEnabled() const { return _resourceOfferSettings.ResourcePackOfferEnabled(); }
    int ResourcePackOfferCooldown() const { return _resourceOfferSettings.ResourcePackOfferCooldown(); }
    const std::vector<ResourceType>& ResourcePackOfferDisalbleTypes() const {
        return _resourceOfferSettings.ResourcePackOfferDisalbleTypes();
    }
    const std::vector<std::string>& ResourcePackOfferDisabled() const {
        return _resourceOfferSettings.ResourcePackOfferDisabled();
    }
    const std::vector<ResourceType>& ResourceOfferWithSpecialUnlock() const {
        return _resourceOfferSettings.ResourceOfferWithSpecialUnlock();
    }
    const ResourceOfferConfig* GetResourceOfferConfig(ResourceType type) const {
        return _resourceOfferSettings.GetResourceOfferConfig(type);
    }
    const ResourcePackOfferConfig* GetResourcePackOfferConfig(ResourceType type) const {
        return _resourceOfferSettings.GetResourcePackOfferConfig(type);
    }
    bool IsBattlePassEnabled() const { return _battlePassSettings.IsEnabled(); }
    const std::vector<BattlePassSet>& BattlePasses() const { return _battlePassSettings.BattlePasses(); }
    const PremiumPassEntryCell& BattlePassDefaultCell() const { return _battlePassSettings.DefaultCell(); }
    const std::string& BattlePassMissionToUnlock() const { return _battlePassSettings.MissionToUnlock(); }
    const BattlePassSet* GetBattlePass(std::string_view passId) const {
        return _battlePassSettings.GetBattlePass(passId);
    }
    int GetBattlePassNumber(std::string_view passId) const {
        return _battlePassSettings.GetBattlePassNumber(passId);
    }
    const ResourceSet* GetDayUnlockPrice(int index) const {
        return _battlePassSettings.GetDayUnlockPrice(index);
    }
    bool IsFarmPassEnabled() const { return _farmPassSettings.IsEnabled(); }
    const std::vector<FarmPassSet>& FarmPasses() const { return _farmPassSettings.FarmPasses(); }
    const PremiumPassEntryCell& FarmPassDefaultCell() const { return _farmPassSettings.DefaultCell(); }
    const std::string& FarmPassMissionToUnlock() const { return _farmPassSettings.MissionToUnlock(); }
    float FarmPassMissionUpgradeCostMultiplier() const { return _farmPassSettings.UpgradePriceMultiplier(); }
    const FarmPassSet* GetFarmPass(std::string_view passId) const {
        return _farmPassSettings.GetFarmPass(passId);
    }
    int GetFarmPassNumber(std::string_view passId) const {
        return _farmPassSettings.GetFarmPassNumber(passId);
    }
    bool IsFarmPassMissionAllowed(PassMission::MissionType type) const {
        return _farmPassSettings.IsMissionAllowed(type);
    }

    // ---- forwarders: online services, sessions, content (plain reads of the sections) ----
    const std::vector<ContentDownloadTrigger>& GetContentDownloadTriggers() const {
        return _contentDownloadSettings.GetContentDownloadTriggers();
    }
    bool GameSessionSheluderEnabled() const { return _gameSessionSettings.GameSessionSheluderEnabled(); }
    int GetGameSessionActionPriority(GameSessionActionType type) const {
        return _gameSessionSettings.GetGameSessionActionPriority(type);
    }
    bool IsGameSessionActionBeforeGameplayStarts(GameSessionActionType type) const {
        return _gameSessionSettings.IsGameSessionActionBeforeGameplayStarts(type);
    }

    // ---- forwarders: quests ----
    bool QuestsEnabled() const { return _questSettings.QuestsEnabled(); }
    bool IgnoreQuestsInfo() const { return _questSettings.IgnoreQuestsInfo(); }
    const std::string& QuestStartAfterMission() const { return _questSettings.QuestStartAfterMission(); }
    const std::string& KeeperQuestStartAfterMission() const {
        return _questSettings.KeeperQuestStartAfterMission();
    }
    const std::string& KeeperQuestStartAfterQuestSequence() const {
        return _questSettings.KeeperQuestStartAfterQuestSequence();
    }
    const std::vector<QuestMissionDescriptor>& Quests() const { return _questSettings.Quests(); }
    const std::vector<QuestSequenceDescriptor>& QuestSequences() const {
        return _questSettings.QuestSequences();
    }
    const std::vector<std::string>& QuestNpcs() const { return _questSettings.QuestNpcs(); }
    int MaxAwailableQuests() const { return _questSettings.MaxAwailableQuests(); }
    bool EnableQuestValidation() const { return _questSettings.EnableQuestValidation(); }
    bool QuestHintInAllLocations() const { return _questSettings.QuestHintInAllLocations(); }
    bool AllowGeneratedQuestRestart() const { return _questSettings.AllowGeneratedQuestRestart(); }
    // A new list of the generated quest sequences, in list order.
    std::vector<const QuestSequenceDescriptor*> GeneratedQuestSequences() const {
        return _questSettings.GeneratedQuestSequences();
    }
    bool TryGetQuest(std::string_view questId, QuestMissionDescriptor& quest) const {
        return _questSettings.TryGetQuest(questId, quest);
    }
    bool TryGetQuestWithBlueprint(std::string_view blueprintId, QuestMissionDescriptor& quest) const {
        return _questSettings.TryGetQuestWithBlueprint(blueprintId, quest);
    }
    // The first quest whose blueprint is that id (ordinal), or none.
    std::optional<QuestMissionDescriptor> TryGetQuestWithBlueprint(std::string_view blueprintId) const {
        return _questSettings.TryGetQuestWithBlueprint(blueprintId);
    }
    std::vector<QuestMissionDescriptor> GetQuests(const std::vector<std::string>& questIds) const {
        return _questSettings.GetQuests(questIds);
    }
    const QuestSequenceDescriptor* GetQuestSequence(std::string_view sequenceId) const {
        return _questSettings.GetQuestSequence(sequenceId);
    }
    const QuestSequenceDescriptor* GetQuestSequenceOfQuest(std::string_view questId) const {
        return _questSettings.GetQuestSequenceOfQuest(questId);
    }
    const std::string* GetQuestSequenceIcon(std::string_view sequenceId) const {
        return _questSettings.GetQuestSequenceIcon(sequenceId);
    }
    const NPCQuestDescriptor* GetQuestQuestNPCDescriptor(std::string_view ownerId) const {
        return _questSettings.GetQuestQuestNPCDescriptor(ownerId);
    }
    bool IsLocationWithQuestTaskCardPriority(std::string_view levelName) const {
        return _questSettings.IsLocationWithQuestTaskCardPriority(levelName);
    }

    // ---- forwarders: missions ----
    const MissionsList* GetMissionsListFor(std::string_view levelName) const {
        return _missionSettings.GetMissionsListFor(levelName);
    }
    int GetNewMissionTarget(std::string_view missionId) const {
        return _missionSettings.GetNewMissionTarget(missionId);
    }
    std::vector<ser::RawJson> GetMissionNPCTalk(std::string_view talkId) const {
        return _missionSettings.GetMissionNPCTalk(talkId);
    }
    auto EnumerateLevelNames() const { return _missionSettings.EnumerateLevelNames(); }
    std::string GetResourceMissionTaskKey(ResourceType type) const {
        return _missionSettings.GetResourceMissionTaskKey(type);
    }
    float TutorialCameraDelayTime() const { return _missionSettings.TutorialCameraDelayTime(); }
    float TutorialCameraFocusTime() const { return _missionSettings.TutorialCameraFocusTime(); }
    const std::vector<std::string>& DisabledTutorials() const { return _missionSettings.DisabledTutorials(); }
    bool OverrideXpForCellsEnable() const { return _missionSettings.OverrideXpForCellsEnable(); }
    int OverridedXpForCell() const { return _missionSettings.OverridedXpForCell(); }
    bool IsAllMissionsAutoCompliteEnabled() const {
        return _missionSettings.IsAllMissionsAutoCompliteEnabled();
    }
    float MissionAutoCompliteDelay() const { return _missionSettings.MissionAutoCompliteDelay(); }
    const std::vector<MissionProperty>& MissionPropertyOverrides() const {
        return _missionSettings.MissionPropertyOverrides();
    }
    bool HideMissionRewardView() const { return _missionSettings.HideMissionRewardView(); }
    int MaxTaskCardTutorialLevel() const { return _missionSettings.MaxTaskCardTutorialLevel(); }

    // ---- forwarders: shop ----
    const std::vector<ResourceExchangeRate>& GetResourceExchangeRates() const {
        return _shopSettings.GetResourceExchangeRates();
    }
    const std::vector<GemsExchangeRate>& GetGemsExchangeRates() const {
        return _shopSettings.GetGemsExchangeRate();
    }
    const std::vector<ShellsExchangeRate>& GetShellsExchangeRates() const {
        return _shopSettings.GetShellsExchangeRates();
    }
    const ResourceExchangeRate* GetResourceExchangeRate(ResourceType type) const {
        return _shopSettings.GetResourceExchangeRate(type);
    }
    std::optional<ResourceExchangeRate> GetStoreResourceExchangeRate(ResourceType type) const {
        return _shopSettings.GetStoreResourceExchangeRate(type);
    }
    std::vector<ResourceType> GetStoreResourceExchangeRateTypes() const {
        return _shopSettings.GetStoreResourceExchangeRateTypes();
    }
    int GetGemShopPrice(ResourceType type) const { return _shopSettings.GetGemShopPrice(type); }
    std::vector<ResourceSet> GetMissionResourceRequirements(std::string_view missionId) const {
        return _shopSettings.GetMissionResourceRequirements(missionId);
    }
    float BlackMarketFactor() const { return _shopSettings.BlackMarketFactor(); }
    float IapStoreFactor() const { return _shopSettings.IapStoreFactor(); }
    int GemPrice() const { return _shopSettings.GemPrice(); }
    bool PriceInGemsOnly() const { return _shopSettings.PriceInGemsOnly(); }
    ResourceType GemShopPriceResource() const { return _shopSettings.GemShopPriceResource(); }

    // ---- forwarders: VIP and the real-money store ----
    bool IsVipAvailable() const { return _vipSettings.IsVipAvailable(); }
    bool ShowVipAfterExpire() const { return _vipSettings.ShowVipAfterExpire(); }
    int VipDailyTickets() const { return _vipSettings.VipDailyTickets(); }
    int AdditionalBackpackSize() const { return _vipSettings.AdditionalBackpackSize(); }
    bool SaveVIPBackpackSpaceHisory() const { return _vipSettings.SaveVIPBackpackSpaceHisory(); }
    bool IsProductRemoveAds(std::string_view productID) const {
        return _iapSettings.IsProductRemoveAds(productID);
    }

    // VIP
    settings::CharacterPetVipBehavior CharacterPetVipBehavior() const {
        return _vipSettings.CharacterPetVipBehavior();
    }
    CharacterPetType CharacterPetVipAutoEquip() const { return _vipSettings.CharacterPetVipAutoEquip(); }
    std::optional<std::string> FirstMissionForShowVipOffer() const {
        return _vipSettings.FirstMissionForShowVipOffer();
    }
    bool IsMissionForShowVipOffer(std::string_view id) const {
        return _vipSettings.IsMissionForShowVipOffer(id);
    }
    // IAP store: plain members
    int GlobalMoneyPriceSale() const { return _iapSettings.GlobalMoneyPriceSale(); }
    bool IapStoreAvailable() const { return _iapSettings.IapStoreAvailable(); }
    bool IapStoreShowAllPacks() const { return _iapSettings.IapStoreShowAllPacks(); }
    bool IapStorePackOneUseEnable() const { return _iapSettings.IapStorePackOneUseEnable(); }
    const std::vector<IAPStoreBundleType>& IapStorePackOneUseForced() const {
        return _iapSettings.IapStorePackOneUseForced();
    }
    const std::vector<std::string>& RemoveAdsProductIds() const { return _iapSettings.RemoveAdsProductIds(); }
    int BagExtendCapacityValue() const { return _iapSettings.BagExtendCapacityValue(); }
    const settings::IAPStoreSettings& IAPStoreSettings() const { return _iapSettings.IAPStoreSettings(); }
    const std::string& IAPStoreGemsId() const { return _iapSettings.IAPStoreGemsId(); }
    int IAPStoreGoldOfferSale() const { return _iapSettings.IAPStoreGoldOfferSale(); }
    bool IsNoAdsAvailable() const { return _iapSettings.IsNoAdsAvailable(); }
    bool StoreNoAdsAvailable() const { return _iapSettings.StoreNoAdsAvailable(); }
    bool IsNoAdsAvailableWithActiveVip() const { return _iapSettings.IsNoAdsAvailableWithActiveVip(); }
    bool UseNoAds2() const { return _iapSettings.UseNoAds2(); }
    bool IsNoAdsBlockStoreTickets() const { return _iapSettings.IsNoAdsBlockStoreTickets(); }
    bool IsNoAdsForceAfterRateApp() const { return _iapSettings.IsNoAdsForceAfterRateApp(); }
    float IsNoAdsForceAfterRateAppDelay() const { return _iapSettings.IsNoAdsForceAfterRateAppDelay(); }
    int NoAdsForceAfterInterstitialNumber() const { return _iapSettings.NoAdsForceAfterInterstitialNumber(); }
    int GemsOfferTime() const { return _iapSettings.GemsOfferTime(); }
    int GemsOfferPeriod() const { return _iapSettings.GemsOfferPeriod(); }
    const std::vector<BundleOfferConfig>& BundleOfferConfigs() const {
        return _iapSettings.BundleOfferConfigs();
    }
    bool GemsHudOfferEnabled() const { return _iapSettings.GemsHudOfferEnabled(); }
    bool FountainOfferEnabled() const { return _iapSettings.FountainOfferEnabled(); }
    float FountainOfferCooldown() const { return _iapSettings.FountainOfferCooldown(); }
    const std::string& DefaultOffer() const { return _iapSettings.DefaultOffer(); }
    bool AutoShowTicketsStore() const { return _iapSettings.AutoShowTicketsStore(); }
    float AutoShowTicketsStoreDelay() const { return _iapSettings.AutoShowTicketsStoreDelay(); }
    bool ShowStarterPackInStoreImmediately() const {
        return _iapSettings.ShowStarterPackInStoreImmediately();
    }
    int BundleOfferScreentType() const { return _iapSettings.BundleOfferScreentType(); }
    int SmallOfferScreentType() const { return _iapSettings.SmallOfferScreentType(); }
    int FullscreenOfferStyle() const { return _iapSettings.FullscreenOfferStyle(); }
    float TraderYOffset() const { return _iapSettings.TraderYOffset(); }
    bool BagExtensionEveryPurchaseEnable() const { return _iapSettings.BagExtensionEveryPurchaseEnable(); }
    const std::vector<ResourceType>& ShopResourceOrder() const { return _iapSettings.ShopResourceOrder(); }
    int ShopMoneyCountForRewardedVideo() const { return _iapSettings.ShopMoneyCountForRewardedVideo(); }
    int ShopMoneyRewardedVideoCount() const { return _iapSettings.ShopMoneyRewardedVideoCount(); }
    const std::string& AllDailySlotsAfterMission() const { return _iapSettings.AllDailySlotsAfterMission(); }
    const std::string& GemsStoreBundleAfterMissionStart() const {
        return _iapSettings.GemsStoreBundleAfterMissionStart();
    }
    const std::string& GemsStoreBundleAfterMissionStart2() const {
        return _iapSettings.GemsStoreBundleAfterMissionStart2();
    }
    const std::string& GemsStoreBundleAfterMissionStart3() const {
        return _iapSettings.GemsStoreBundleAfterMissionStart3();
    }
    const std::string& GemsStoreBundleToMissionStart() const {
        return _iapSettings.GemsStoreBundleToMissionStart();
    }
    const std::string& GemsStoreBundleToMissionStart2() const {
        return _iapSettings.GemsStoreBundleToMissionStart2();
    }
    const std::string& GemsStoreBundleToMissionStart3() const {
        return _iapSettings.GemsStoreBundleToMissionStart3();
    }
    const std::string& RaidStoreBundleAfterMissionStart() const {
        return _iapSettings.RaidStoreBundleAfterMissionStart();
    }
    // IAP store: lookups
    float GlobalSaleFactor() const { return _iapSettings.GlobalSaleFactor(); }
    bool IsProductExtendsBagCapacity(std::string_view productID) const {
        return _iapSettings.IsProductExtendsBagCapacity(productID);
    }
    const StoreIAPResourceVisualConfig* GetStoreResourceVisualConfig(ResourceType resourceType) const {
        return _iapSettings.GetStoreResourceVisualConfig(resourceType);
    }
    const BundleOfferConfig* GetBundleOfferConfigForMission(std::string_view missionID) const {
        return _iapSettings.GetBundleOfferConfigForMission(missionID);
    }
    const IapOfferConfig* GetIapOfferConfigForMission(std::string_view missionID) const {
        return _iapSettings.GetIapOfferConfigForMission(missionID);
    }
    float GetIAPResourceOfferCooldown(IAPStoreBundleType type) const {
        return _iapSettings.GetIAPResourceOfferCooldown(type);
    }
    const IAPStoreLimitedBundleTime* GetIAPStoreLimitedBundleTime(IAPStoreBundleType type,
                                                                  int offerShowsCount) const {
        return _iapSettings.GetIAPStoreLimitedBundleTime(type, offerShowsCount);
    }
    bool IsStorePackDisabledInScreen(IAPStoreBundleType bundleType) const {
        return _iapSettings.IsStorePackDisabledInScreen(bundleType);
    }
    bool TryGetResourceSpecialOfferColor(std::string_view productId, ResourceSpecialOfferColor& color) const {
        return _iapSettings.TryGetResourceSpecialOfferColor(productId, color);
    }
    // daily offers
    bool LevelDailyMissionSetEnabled() const { return _levelDailyMissionSet.Enabled(); }
    bool ShowDailyResourcePopup() const { return _levelDailyMissionSet.ShowResourcePopup(); }
    float MissionDailyResourceCountMultiplier() const {
        return _levelDailyMissionSet.ResourceCountMultiplier();
    }
    const std::vector<int>& DailyOfferPriceOrder() const { return _levelDailyMissionSet.PriceOrder(); }
    int GemsPerVideo() const { return _levelDailyMissionSet.GemsPerVideo(); }
    int MaxOfferCount() const { return _levelDailyMissionSet.MaxOfferCount(); }
    const MissionDailyDataSet* GetMissionDailyDataSet(std::string_view level,
                                                      std::string_view mission) const {
        return _levelDailyMissionSet.GetMissionDailyDataSet(level, mission);
    }
    int MissionDailyMinOfferPrice(const MissionDailyDataSet& set) const {
        return _levelDailyMissionSet.MinOfferPrice(set);
    }

    // ---- forwarders: products and resources ----
    const std::vector<ResourceSettingDescriptor>& ResourceSettingDescriptors() const {
        return _resourceSettings.ResourceSettingDescriptors();
    }
    const ResourceSettingDescriptor* GetResourceSettingDescriptor(ResourceType resourceType) const {
        return _resourceSettings.GetResourceSettingDescriptor(resourceType);
    }

    // ---- forwarders: upgrades ----
    bool UpgradesForVideoEnable() const { return _upgradeSettings.UpgradesForVideoEnable(); }
    int UpgradesForVideoMax() const { return _upgradeSettings.UpgradesForVideoMax(); }
    int UpgradeScreenMoneyAmount() const { return _upgradeSettings.UpgradeScreenMoneyAmount(); }
    int UpgradeScreenMoneyAmountMax() const { return _upgradeSettings.UpgradeScreenMoneyAmountMax(); }
    int UpgradeScreenMoneyTime() const { return _upgradeSettings.UpgradeScreenMoneyTime(); }
    bool UpgradeScreenMoneyUseProgression() const {
        return _upgradeSettings.UpgradeScreenMoneyUseProgression();
    }
    int UpgradeScreenMoneyProgressionStep() const {
        return _upgradeSettings.UpgradeScreenMoneyProgressionStep();
    }
    int UpgradeScreenMoneyProgressionPeriod() const {
        return _upgradeSettings.UpgradeScreenMoneyProgressionPeriod();
    }
    bool NewFactoryUpgradeMode() const { return _upgradeSettings.NewFactoryUpgradeMode(); }
    bool FactoryAsTargetForUpgradeMission() const {
        return _upgradeSettings.FactoryAsTargetForUpgradeMission();
    }
    const std::vector<UpgradeType>& UpgradeScreenTypes() const {
        return _upgradeSettings.UpgradeScreenTypes();
    }
    const std::vector<UpgradeType>& UpgradeFactoryTypes() const {
        return _upgradeSettings.UpgradeFactoryTypes();
    }
    const std::vector<IslandUpgradeTypesList>& IslandUpgradeTypes() const {
        return _upgradeSettings.IslandUpgradeTypes();
    }
    const std::vector<UpgradeEconomyDescriptor>& UpgradeEconomyDescriptors() const {
        return _upgradeSettings.UpgradeEconomyDescriptors();
    }
    const std::vector<UpgradeEconomyDescriptor>& GetUpgradeEconomyDescriptors() const {
        return _upgradeSettings.GetUpgradeEconomyDescriptors();
    }
    std::vector<UpgradeType> GetUpgradeTypes(std::string_view islandName) const {
        return _upgradeSettings.GetUpgradeTypes(islandName);
    }
    int UpgradeTypePosition(UpgradeType upgradeType) const {
        return _upgradeSettings.UpgradeTypePosition(upgradeType);
    }
    const UpgradeEconomyDescriptor* GetUpgradeEconomyDescriptor(UpgradeType upgradeType, std::string_view id,
                                                                bool useOverride) const {
        return _upgradeSettings.GetUpgradeEconomyDescriptor(upgradeType, id, useOverride);
    }
    const UpgradeContentDescriptor* GetUpgradeContentDescriptor(UpgradeType upgradeType) const {
        return _upgradeSettings.GetUpgradeContentDescriptor(upgradeType);
    }
    IUpgradeDescriptor& GetUpgradeDescriptor(UpgradeType upgradeType, std::string_view id) {
        return _upgradeSettings.GetUpgradeDescriptor(upgradeType, id);
    }

    // ---- forwarders: XP and level curves ----
    int SmallCellXP() const { return _xpSettings.SmallCellXP(); }
    int BigCellXP() const { return _xpSettings.BigCellXP(); }
    int MonumentXP() const { return _xpSettings.MonumentXP(); }
    int MissionXP() const { return _xpSettings.MissionXP(); }
    int HomeProductXP() const { return _xpSettings.HomeProductXP(); }
    int DungeonXP() const { return _xpSettings.DungeonXP(); }
    float HomeProgressXPFactor() const { return _xpSettings.HomeProgressXPFactor(); }
    int GetIslandLevelForXP(int xp) const { return _xpSettings.GetIslandLevelForXP(xp); }
    int GetXPForIslandLevel(int level) const { return _xpSettings.GetXPForIslandLevel(level); }
    int GetIslandLevelForXP_Legacy(int xp) const { return XPSettings::GetIslandLevelForXP_Legacy(xp); }
    int GetXPForIslandLevel_Legacy(int level) const { return XPSettings::GetXPForIslandLevel_Legacy(level); }
    int GetPlayerLevelForXP_1_0_20(int xp) const { return XPSettings::GetPlayerLevelForXP_1_0_20(xp); }
    int GetXPForPlayerLevel_1_0_20(int level) const { return XPSettings::GetXPForPlayerLevel_1_0_20(level); }
    int GetLevelForHomeXP(int xp) const { return _xpSettings.GetLevelForHomeXP(xp); }
    int GetHomeXPForLevel(int level) const { return _xpSettings.GetHomeXPForLevel(level); }
    int GetXPForToolLevel(int level) const { return _xpSettings.GetXPForToolLevel(level); }
    int GetXPForProduct(std::string_view id) const {
        return _xpSettings.GetXPForProduct(id, _productsSettings, _missionSettings);
    }
    int GetFallbackPurchaseXP(std::string_view id, float receiverWidth) const {
        return _xpSettings.GetFallbackPurchaseXP(id, receiverWidth);
    }
    int GetHomeXPValueByPrice(int price) const { return _xpSettings.GetHomeXPValueByPrice(price); }
    int MigratePlayerLevel_1_0_21(int level) const { return _xpSettings.MigratePlayerLevel_1_0_21(level); }

    // ---- forwarders: resource view ----
    const std::string* GetResourceIcon(ResourceType type) const {
        return _resourceViewSettings.GetResourceIcon(type);
    }
    const std::string* GetResourceStackIcon(ResourceType type, int stackSize) const {
        return _resourceViewSettings.GetResourceStackIcon(type, stackSize);
    }
    const BlueprintIcon* GetBlueprintIcon(IconType type) const {
        return _resourceViewSettings.GetBlueprintIcon(type);
    }
    const ResourceDescription* GetResourceDescription(ResourceType type) const {
        return _resourceViewSettings.GetResourceDescription(type);
    }
    const std::string* GetResourceNameKey(ResourceType type) const {
        return _resourceViewSettings.GetResourceNameKey(type);
    }
    const std::string* GetResourceFirstTimeFoundInfoKey(ResourceType type) const {
        return _resourceViewSettings.GetResourceFirstTimeFoundInfoKey(type);
    }
    int PreferredResourceScrollSize() const { return _resourceViewSettings.PreferredResourceScrollSize(); }
    int MaxResourceScrollSize() const { return _resourceViewSettings.MaxResourceScrollSize(); }

    // ---- forwarders: mines and factories ----
    const std::vector<ResourceMineSettings>& GetResourceMineSettings() const {
        return _resourceFactoryAndMineSettings.GetResourceMineSettings();
    }
    const ResourceMineSettings* GetResourceMineSettings(ResourceType resourceType) const {
        return _resourceFactoryAndMineSettings.GetResourceMineSettings(resourceType);
    }
    // specialMineDataVersion: the save's gem-mine data version (GameSaveData::SpecialMineDataVersion).
    const SpecialMineSettings* GetSpecialMineSettings(ResourceType type, int specialMineDataVersion) const {
        return _resourceFactoryAndMineSettings.GetSpecialMineSettings(type, specialMineDataVersion);
    }
    const SpecialMineSettingsPreset* GetSpecialMineSettingsPreset(int version) const {
        return _resourceFactoryAndMineSettings.GetSpecialMineSettingsPreset(version);
    }
    const SpecialMineContent* GetSpecialMineContent(ResourceType type) const {
        return _resourceFactoryAndMineSettings.GetSpecialMineContent(type);
    }
    // Reads the gem mines' type-wide live upgrade descriptor, made on first use.
    bool IsResourceMineUnlocked(ResourceType resourceType);
    const std::string* GetDedicatedFactoryIcon(std::string_view receiverId) const {
        return _resourceFactoryAndMineSettings.GetDedicatedFactoryIcon(receiverId);
    }
    const MinesTimeSkipSettings& GetMinesTimeSkipSettings() const {
        return _resourceFactoryAndMineSettings.SpecialMineTimeSkipSettings();
    }
    const std::vector<DedicatedFactoryDescriptor>& DedicatedFactories() const {
        return _resourceFactoryAndMineSettings.DedicatedFactories();
    }
    const std::vector<ResourceMineDescriptor>& SpecialMineFactories() const {
        return _resourceFactoryAndMineSettings.SpecialMineFactories();
    }
    const std::vector<SpecialMineSettingsMigration>& SpecialMineSettingsMigrations() const {
        return _resourceFactoryAndMineSettings.SpecialMineSettingsMigrations();
    }
    bool CanSkipGemsMineTime() const { return _resourceFactoryAndMineSettings.CanSkipGemsMineTime(); }
    ResourceType SkipGemsMineTimeMinuteCurrency() const {
        return _resourceFactoryAndMineSettings.SkipGemsMineTimeMinuteCurrency();
    }
    float SkipGemsMineTimeMinuteCost() const {
        return _resourceFactoryAndMineSettings.SkipGemsMineTimeMinuteCost();
    }
    int SkipGemsMineTimeMinuteCostCap() const {
        return _resourceFactoryAndMineSettings.SkipGemsMineTimeMinuteCostCap();
    }

    // ---- forwarders: monuments ----
    const std::vector<MonumentDescriptor>& MonumentDescriptors() const {
        return _monumentSettings.MonumentDescriptors();
    }
    bool HasMonumentDescriptor(std::string_view id) const {
        return _monumentSettings.HasMonumentDescriptor(id);
    }
    const MonumentDescriptor* GetMonumentDescriptor(std::string_view id) const {
        return _monumentSettings.GetMonumentDescriptor(id);
    }
    const MonumentDescriptor* GetMonumentDescriptor(MonumentType type) const {
        return _monumentSettings.GetMonumentDescriptor(type);
    }
    ResourceType GetAvailableFossilForDrop(IMonumentProgress& progress) const {
        return _monumentSettings.GetAvailableFossilForDrop(progress);
    }
    const ProductBoostMonumentVisual* GetProductBoostMonumentVisual(MonumentType type) const {
        return _monumentSettings.GetProductBoostMonumentVisual(type);
    }

    // ---- forwarders: trade port ----
    const std::vector<TradePortShipDescriptor>& GetTradePortShipSettings() const {
        return _tradePortSettings.GetShipSettings();
    }
    const TradePortShipDescriptor* GetTradePortShipSettings(std::string_view shipId) const {
        return _tradePortSettings.GetShipSettings(shipId);
    }
    const TradePortShipUpgradeSettings& GetShipUpgradeSettings() const {
        return _tradePortSettings.GetShipUpgradeSettings();
    }
    const std::string* GetTradeShipIcon(std::string_view id) const {
        return _tradePortSettings.GetTradeShipIcon(id);
    }
    ResourceSet GetTradeShipTimeSkipPrice(float seconds) const {
        return _tradePortSettings.GetTradeShipTimeSkipPrice(seconds);
    }
    std::map<ResourceType, int> GetPortReward(const std::vector<ResourceSet>& order) const {
        return _tradePortSettings.GetPortReward(order);
    }
    ResourceType FirstPortRewardItem() const { return _tradePortSettings.FirstRewardItem(); }
    ResourceType PortOrderResourceFallback() const { return _tradePortSettings.OrderResourceFallback(); }
    const std::vector<ResourceSet>& PortRewardAmounts() const {
        return _tradePortSettings.OrderResourceAmounts();
    }
    int TradePortOrderResourceCount() const { return _tradePortSettings.TradePortOrderResourceCount(); }
    float PortOrderCooldownAfterReward() const { return _tradePortSettings.PortOrderCooldownAfterReward(); }
    const std::vector<TradePortVolumeResourceGroup>& TradePortVolumeResourceGroups() const {
        return _tradePortSettings.VolumeResourceGroups();
    }
    const std::vector<TradePortRewardItem>& TradePortRewardItems() const {
        return _tradePortSettings.RewardItems();
    }
    float PortOrderInitialDeliveryTime() const { return _tradePortSettings.InitialDeliveryTime(); }
    float PortOrderIncreaseDeliveryTime() const { return _tradePortSettings.IncreaseDeliveryTime(); }
    float PortOrderMaxDeliveryTime() const { return _tradePortSettings.MaxDeliveryTime(); }

    // ---- forwarders: farms and the settlement ----
    const std::vector<FarmDescriptor>& FarmDescriptors() const { return _farmSettings.FarmDescriptors(); }
    const FarmDescriptor* GetFarmDescriptor(std::string_view farmId) const {
        return _farmSettings.GetFarmDescriptor(farmId);
    }
    ResourcePrice GetAnimalPrice(std::string_view farmId, int index) const {
        return _farmSettings.GetAnimalPrice(farmId, index);
    }
    int GetMaxAnimalCount(std::string_view farmId) const { return _farmSettings.GetMaxAnimalCount(farmId); }
    int GetMaxAnimalCountFromAllFarms(AIAnimalType animalType) const {
        return _farmSettings.GetMaxAnimalCountFromAllFarms(animalType);
    }
    int SheepGrowingTime() const { return _farmSettings.SheepGrowingTime(); }
    float AnimalCatchCooldownTime() const { return _farmSettings.AnimalCatchCooldownTime(); }
    bool AllowHoldingAnimalsModifySpeed() const { return _farmSettings.AllowHoldingAnimalsModifySpeed(); }
    int HoldingAnimalSpeedReductionPercent() const {
        return _farmSettings.HoldingAnimalSpeedReductionPercent();
    }
    int SettlementSameWorkersMaxCount() const { return _settlementSettings.SettlementSameWorkersMaxCount(); }
    settings::PrincessInventorySelectType PrincessInventorySelectType() const {
        return _settlementSettings.PrincessInventorySelectType();
    }
    const std::string* GetNPCSprite(AINPCType type) const { return _settlementSettings.GetNPCSprite(type); }
    const std::string* GetNPCTaskSprite(AINPCType type) const {
        return _settlementSettings.GetNPCTaskSprite(type);
    }
    std::optional<std::string> GetDefaultPrincessInventoryItem(PrincessInventoryType type) const {
        return _settlementSettings.GetDefaultPrincessInventoryItem(type);
    }
    PrincessInventoryType GetPrincessInventoryType(std::string_view id) const {
        return _settlementSettings.GetPrincessInventoryType(id);
    }
    std::vector<std::string> GetPrincessInventoryItemsOfType(PrincessInventoryType type) const {
        return _settlementSettings.GetPrincessInventoryItemsOfType(type);
    }

    // ---- forwarders: emitters and workers ----
    const ResourceEmitterSettings* GetResourceEmitterSettings(ResourceType resourceType) const {
        return _resourceEmitterParameters.GetResourceEmitterSettings(resourceType);
    }
    const std::vector<ResourceEmitterSettings>& GetResourceEmitterSettings() const {
        return _resourceEmitterParameters.GetResourceEmitterSettings();
    }
    // Design time.
    void AddResourceEmitterSettings(ResourceType resourceType) {
        _resourceEmitterParameters.AddResourceEmitterSettings(resourceType);
    }
    const CommonResourceEmitterSettings& GetCommonResourceEmitterSettings() const {
        return _resourceEmitterParameters.GetCommonResourceEmitterSettings();
    }
    const std::vector<SpecialResourceEmitterSettings>& GetSpecialResourceEmitterSettings() const {
        return _resourceEmitterParameters.GetSpecialGrowingEmittersSettings();
    }
    bool GrowOnEnableForPurchase() const { return _resourceEmitterParameters.GrowOnEnableForPurchase(); }
    float FirstGrowTime() const { return _resourceEmitterParameters.FirstGrowTime(); }
    bool RewindTimeFix() const { return _resourceEmitterParameters.RewindTimeFix(); }
    const FishResourceSet* GetFishCountSettings(FishResourceType type) const {
        return _resourceEmitterParameters.GetFishCountSettings(type);
    }
    int GetFishLevel(FishResourceType type) const { return _resourceEmitterParameters.GetFishLevel(type); }
    float GetFishCatchTime(FishResourceType type) const {
        return _resourceEmitterParameters.GetFishCatchTime(type);
    }
    const AIResourceCollectorSettings* GetResourceCollectorSettings(AIResourceCollectorType type) const {
        return _resourceCollectorSettings.GetResourceCollectorSettings(type);
    }
    const std::vector<StaticResourceCollectorContainer>& StaticResourceCollectors() const {
        return _resourceCollectorSettings.StaticResourceCollectors();
    }
    bool WaterWorkerEnabled() const { return _resourceCollectorSettings.WaterWorkerEnabled(); }
    int WaterWorkerBackpackSize() const { return _resourceCollectorSettings.WaterWorkerBackpackSize(); }
    float WaterWorkerActivityTimeInMinutesForVideo() const {
        return _resourceCollectorSettings.WaterWorkerActivityTimeInMinutesForVideo();
    }
    float WaterWorkerActivityTimeInMinutesForResource() const {
        return _resourceCollectorSettings.WaterWorkerActivityTimeInMinutesForResource();
    }
    const ResourceSet& WaterWorkerPrice() const { return _resourceCollectorSettings.WaterWorkerPrice(); }
    bool WaterWorkerPriceActive() const { return _resourceCollectorSettings.WaterWorkerPriceActive(); }
    bool WaterWorkerRewardedVideoActive() const {
        return _resourceCollectorSettings.WaterWorkerRewardedVideoActive();
    }

    // ---- forwarders: levels ----
    const std::vector<ResourceType>& LevelResources() const { return _levelSettings.LevelResources(); }
    const std::vector<ResourceType>& SpecialLevelResources() const {
        return _levelSettings.SpecialLevelResources();
    }
    const std::vector<ResourceType>& UndergroundLevelResources() const {
        return _levelSettings.UndergroundLevelResources();
    }
    const std::vector<std::string>& FirstCaves() const { return _levelSettings.FirstCaves(); }
    const std::vector<std::string>& SimpleCaves() const { return _levelSettings.SimpleCaves(); }
    const std::vector<std::string>& HardCaves() const { return _levelSettings.HardCaves(); }
    const std::vector<IslandMapCavesContainer>& DistantIslandCaves() const {
        return _levelSettings.DistantIslandCaves();
    }
    bool UsePrincessIsland() const { return _levelSettings.UsePrincessIsland(); }
    const std::string& PrincessIsland() const { return _levelSettings.PrincessIsland(); }
    const std::string& FishingIsland() const { return _levelSettings.FishingIsland(); }
    const std::string& HuntIsland() const { return _levelSettings.HuntIsland(); }
    const std::string& FarmIsland() const { return _levelSettings.FarmIsland(); }
    const std::string& RaidHub() const { return _levelSettings.RaidHub(); }
    bool UseIntro() const { return _levelSettings.UseIntro(); }
    int IntroEnemyLevel() const { return _levelSettings.IntroEnemyLevel(); }
    float TeleportDelay() const { return _levelSettings.TeleportDelay(); }
    // redPortalStoneWasFound: the save's flag.
    std::vector<std::string> Caves(bool redPortalStoneWasFound) const {
        return _levelSettings.Caves(redPortalStoneWasFound);
    }
    std::vector<std::string> AllCaves() const { return _levelSettings.AllCaves(); }
    const std::vector<std::string>* GetDistantIslandCaves(IslandMapType type) const {
        return _levelSettings.GetDistantIslandCaves(type);
    }
    bool IsSpecialDistantIsland(std::string_view levelName) const {
        return _levelSettings.IsSpecialDistantIsland(levelName);
    }
    LevelCanvasSettings GetLevelCanvasSettings(std::string_view levelName) const {
        return _levelSettings.GetLevelCanvasSettings(levelName);
    }
    bool IgnorePositionForLevel(std::string_view levelName) const {
        return _levelSettings.IgnorePositionForLevel(levelName);
    }
    std::string GetIntroLevel(int index) const { return _levelSettings.GetIntroLevel(index); }

    // ---- forwarders: islands ----
    const std::vector<IslandMapContainer>& IslandMapContainers() const {
        return _wildIslandSettings.IslandMapContainers();
    }
    const std::vector<ResourceType>& DistantResources() const {
        return _wildIslandSettings.DistantResources();
    }
    ResourceSet IslandTripPrice(std::string_view levelName) const {
        return _wildIslandSettings.IslandTripPrice(levelName);
    }
    bool IsLocationIsland(std::string_view levelName, bool orUnderground) const {
        return _wildIslandSettings.IsLocationIsland(levelName, orUnderground, _levelSettings);
    }
    IslandMapType GetIslandMapTypeByLevelName(std::string_view levelName) const {
        return _wildIslandSettings.GetIslandMapTypeByLevelName(levelName);
    }
    const IslandMapContainer* GetIslandMapContainerByLevelName(std::string_view levelName) const {
        return _wildIslandSettings.GetIslandMapContainerByLevelName(levelName);
    }
    std::optional<std::string> GetLastUnlockedIsland(
        const WildIslandSettings::IslandCompleted& wasIslandCompleted) const {
        return _wildIslandSettings.GetLastUnlockedIsland(wasIslandCompleted);
    }
    std::optional<std::string> GetPreviousIsland(std::string_view levelName) const {
        return _wildIslandSettings.GetPreviousIsland(levelName);
    }
    bool ShowMapAfterExploreIsland(std::string_view levelName) const {
        return _wildIslandSettings.ShowMapAfterExploreIsland(levelName);
    }

    // ---- forwarders: island flags ----
    VezoderuColorType DefaultVezoderuColorType() const {
        return _vezoderuSettings.DefaultVezoderuColorType();
    }
    VezoderuEmblemType DefaultVezoderuEmblemType() const {
        return _vezoderuSettings.DefaultVezoderuEmblemType();
    }
    VezoderuColorType DefaultVezoderuEmblemColorType() const {
        return _vezoderuSettings.DefaultVezoderuEmblemColorType();
    }
    VezoderuPatternType DefaultVezoderuPatternType() const {
        return _vezoderuSettings.DefaultVezoderuPatternType();
    }
    VezoderuColorType DefaultVezoderuPatternColorType() const {
        return _vezoderuSettings.DefaultVezoderuPatternColorType();
    }
    const std::vector<VezoderuColor>& VezoderuColors() const { return _vezoderuSettings.VezoderuColors(); }
    const std::vector<VezoderuEmblem>& VezoderuEmblems() const { return _vezoderuSettings.VezoderuEmblems(); }
    const std::vector<VezoderuPattern>& VezoderuPatterns() const {
        return _vezoderuSettings.VezoderuPatterns();
    }
    bool IsVezoderuColorPremium(VezoderuColorType type) const {
        return _vezoderuSettings.IsVezoderuColorPremium(type);
    }
    bool IsVezoderuEmblemPremium(VezoderuEmblemType type) const {
        return _vezoderuSettings.IsVezoderuEmblemPremium(type);
    }
    bool IsVezoderuPatternPremium(VezoderuPatternType type) const {
        return _vezoderuSettings.IsVezoderuPatternPremium(type);
    }
    const VezoderuColor* GetVezoderuColor(VezoderuColorType type) const {
        return _vezoderuSettings.GetVezoderuColor(type);
    }
    const VezoderuEmblem* GetVezoderuEmblem(VezoderuEmblemType type) const {
        return _vezoderuSettings.GetVezoderuEmblem(type);
    }
    const VezoderuPattern* GetVezoderuPattern(VezoderuPatternType type) const {
        return _vezoderuSettings.GetVezoderuPattern(type);
    }
    const VezoderuColor* GetVezoderuColorOrDefault(VezoderuColorType type) const {
        return _vezoderuSettings.GetVezoderuColorOrDefault(type);
    }
    const VezoderuColor* GetVezoderuColorOrEmblemDefault(VezoderuColorType type) const {
        return _vezoderuSettings.GetVezoderuColorOrEmblemDefault(type);
    }
    const VezoderuColor* GetVezoderuColorOrPatternDefault(VezoderuColorType type) const {
        return _vezoderuSettings.GetVezoderuColorOrPatternDefault(type);
    }
    const VezoderuEmblem* GetVezoderuEmblemOrDefault(VezoderuEmblemType type) const {
        return _vezoderuSettings.GetVezoderuEmblemOrDefault(type);
    }
    const VezoderuPattern* GetVezoderuPatternOrDefault(VezoderuPatternType type) const {
        return _vezoderuSettings.GetVezoderuPatternOrDefault(type);
    }

    // ---- forwarders: home (prices at the store's current global sale) ----
    bool UseHome() const { return _homeSettings.UseHome(); }
    float HomeDesignCameraDistance() const { return _homeSettings.HomeDesignCameraDistance(); }
    const std::string& LockedRoomFloor() const { return _homeSettings.LockedRoomFloor(); }
    const std::string& LockedRoomWalls() const { return _homeSettings.LockedRoomWalls(); }
    const std::string& DefaultRoomFloor() const { return _homeSettings.DefaultRoomFloor(); }
    const std::string& DefaultRoomWalls() const { return _homeSettings.DefaultRoomWalls(); }
    const std::vector<HomeUpgradeVisualContainer>& HomeUpgradeVisualContainers() const {
        return _homeSettings.HomeUpgradeVisualContainers();
    }
    const std::string& FirstPurchaseTutorialHomeProductPurchaseId() const {
        return _homeSettings.FirstPurchaseTutorialHomeProductPurchaseId();
    }
    const std::string& FirstTutorialHomeProductPurchaseId() const {
        return _homeSettings.FirstTutorialHomeProductPurchaseId();
    }
    const std::vector<std::string>& FirstHomePartsForShop() const {
        return _homeSettings.FirstHomePartsForShop();
    }
    const std::vector<HomePartContentDescriptor>& HomePartContentDescriptors() const {
        return _homeSettings.HomePartContentDescriptors();
    }
    const std::vector<HomePartEconomyDescriptor>& HomePartEconomyDescriptors() const {
        return _homeSettings.HomePartEconomyDescriptors();
    }
    float HomeShopPresentationTime() const { return _homeSettings.HomeShopPresentationTime(); }
    const std::vector<std::string>& PrepurchasedHomeParts() const {
        return _homeSettings.PrepurchasedHomeParts();
    }
    int UpgradeHomeTutorialCount() const { return _homeSettings.UpgradeHomeTutorialCount(); }
    const std::vector<HomePartLevelDropDescriptor>& HomePartLevelDropDescriptors() const {
        return _homeSettings.HomePartLevelDropDescriptors();
    }
    const HomePartContentDescriptor* GetHomePartContentDescriptor(std::string_view id) const {
        return _homeSettings.GetHomePartContentDescriptor(id);
    }
    std::vector<HomePartContentDescriptor> GetHomePartContentDescriptors(HomeScreenType screenType) const {
        return _homeSettings.GetHomePartContentDescriptors(screenType);
    }
    std::vector<HomePartContentDescriptor> GetFirstHomePartsForShop() const {
        return _homeSettings.GetFirstHomePartsForShop();
    }
    const HomePartEconomyDescriptor* GetHomePartEconomyDescriptor(std::string_view id) const {
        return _homeSettings.GetHomePartEconomyDescriptor(id);
    }
    // The part's price at the current sale; none for a part without an economy descriptor.
    std::optional<int> GetHomePartPrice(std::string_view id) const {
        const HomePartEconomyDescriptor* part = _homeSettings.GetHomePartEconomyDescriptor(id);
        return part ? std::optional<int>(part->Price(GlobalSaleFactor())) : std::nullopt;
    }
    std::vector<std::string> GetHomePartsForDropInHomeAndShop() const {
        return _homeSettings.GetHomePartsForDropInHomeAndShop(GlobalSaleFactor());
    }
    bool IsHomePartForDrop(std::string_view id) const { return _homeSettings.IsHomePartForDrop(id); }
    const HomeShopPlaceDescriptor* GetHomeShopPlaceDescriptor(std::string_view id) const {
        return _homeSettings.GetHomeShopPlaceDescriptor(id);
    }
    bool IsRoomAwailable(HomeRoomType type, int homeLevel) const {
        return _homeSettings.IsRoomAwailable(type, homeLevel);
    }
    bool IsRoomForPurchase(HomeRoomType type, int homeLevel) const {
        return _homeSettings.IsRoomForPurchase(type, homeLevel);
    }
    Vector3Int GetRoomSize(HomeRoomType type, int homeLevel) const {
        return _homeSettings.GetRoomSize(type, homeLevel);
    }
    int GetHomeUpgradePrice(int currentLevel) const {
        return _homeSettings.GetHomeUpgradePrice(currentLevel, GlobalSaleFactor());
    }

    // ---- designer load ----
    // The JSON members, then the designer-only members of every section that has them.
    void ReadJsonMembers(const ser::Reader& reader) override;

private:
    std::vector<std::string> _debugLevels;
    bool _gameAnalyticsLog = false;
    bool _useLocalTime = false;
    int _startingMoney = 100;
    int _showRateAppAfterLevel = 1;
    int _showInterstitialsAfterLevel = 1;
    int _showStoreAfterLevel = 1;
    app::Platforms _isBannerEnabled = app::Platforms::Android;
    bool _isSupportServiceEnabled = true;
    app::OperatingMode _isGameVersionServiceEnabled = app::OperatingMode::Player;
    app::TargetFrameRateMode _targetFrameRateMode = app::TargetFrameRateMode::LimitedTo90Hz;
    bool _fogOfWar = true;
    float _fogOfWarPlayerRadius = 6.0f;
    float _fogOfWarArenaPlayerRadius = 6.0f;

    settings::NakamaSettings _nakamaSettings;
    settings::CloudSaveSettings _cloudSaveSettings;
    RemoteOffersSettings _remoteOffersSettings;
    settings::NoAdsScreenSettings _noAdsScreenSettings;
    VipSettings _vipSettings;
    LevelSettings _levelSettings;
    settings::MissionSettings _missionSettings;
    QuestSettings _questSettings;
    settings::GameEventsSettings _gameEventsSettings;
    TradePortSettings _tradePortSettings;
    ResourceHintSettings _resourceHintSettings;
    ResourceSettings _resourceSettings;
    ResourceViewSettings _resourceViewSettings;
    ResourceOfferSettings _resourceOfferSettings;
    UpgradeSettings _upgradeSettings;
    settings::ProductsSettings _productsSettings;
    MonumentSettings _monumentSettings;
    XPSettings _xpSettings;
    InventorySettings _inventorySettings;
    BackpackSettings _backpackSettings;
    settings::WardrobeSettings _wardrobeSettings;
    settings::BuildingsViewSettings _buildingsViewSettings;
    OfferSettings _offerSettings;
    FreePaidOfferSettingsData _freePaidOfferSettings;
    PetSettings _petSettings;
    ResourceFactoryAndMineSettings _resourceFactoryAndMineSettings;
    ResourceCollectorSettings _resourceCollectorSettings;
    ResourceEmitterParameters _resourceEmitterParameters;
    ZoneSetting _zoneSetting;
    ArenaSettings _arenaSettings;
    HealingSettings _healingSettings;
    AnimalSettings _animalSettings;
    EnemySettings _enemySettings;
    PlayerCharacterSettings _playerCharacterSettings;
    VezoderuSettings _vezoderuSettings;
    ShopSettings _shopSettings;
    WildIslandSettings _wildIslandSettings;
    HomeSettings _homeSettings;
    IAPSettings _iapSettings;
    LevelDailySet _levelDailyMissionSet;
    BattlePassSettings _battlePassSettings;
    FarmPassSettings _farmPassSettings;
    RewardChestsSettings _rewardChestsSettings;
    FarmSettings _farmSettings;
    SettlementSettings _settlementSettings;
    MailSettings _mail;
    SocialSettings _socialSettings;
    AfkPatrolSettings _afkPatrolSettings;
    MineMiniGameSettings _mineMiniGameSettings;
    ResourceExchangerSettings _resourceExchangerSettings;
    GameSessionSettings _gameSessionSettings;
    ContentDownloadSettings _contentDownloadSettings;

    WF_SERIALIZABLE(
        GameSettings, WF_MEMBER("_debugLevels", _debugLevels),
        WF_MEMBER("_gameAnalyticsLog", _gameAnalyticsLog), WF_MEMBER("_useLocalTime", _useLocalTime),
        WF_MEMBER("_startingMoney", _startingMoney),
        WF_MEMBER("_showRateAppAfterLevel", _showRateAppAfterLevel),
        WF_MEMBER("_showInterstitialsAfterLevel", _showInterstitialsAfterLevel),
        WF_MEMBER("_showStoreAfterLevel", _showStoreAfterLevel),
        WF_MEMBER("_isBannerEnabled", _isBannerEnabled),
        WF_MEMBER("_isSupportServiceEnabled", _isSupportServiceEnabled),
        WF_MEMBER("_isGameVersionServiceEnabled", _isGameVersionServiceEnabled),
        WF_MEMBER("_targetFrameRateMode", _targetFrameRateMode), WF_MEMBER("_fogOfWar", _fogOfWar),
        WF_MEMBER("_fogOfWarPlayerRadius", _fogOfWarPlayerRadius),
        WF_MEMBER("_fogOfWarArenaPlayerRadius", _fogOfWarArenaPlayerRadius),
        WF_MEMBER("_nakamaSettings", _nakamaSettings), WF_MEMBER("_cloudSaveSettings", _cloudSaveSettings),
        WF_MEMBER("_remoteOffersSettings", _remoteOffersSettings),
        WF_MEMBER("_noAdsScreenSettings", _noAdsScreenSettings), WF_MEMBER("_vipSettings", _vipSettings),
        WF_MEMBER("_levelSettings", _levelSettings), WF_MEMBER("_missionSettings", _missionSettings),
        WF_MEMBER("_questSettings", _questSettings), WF_MEMBER("_gameEventsSettings", _gameEventsSettings),
        WF_MEMBER("_tradePortSettings", _tradePortSettings),
        WF_MEMBER("_resourceHintSettings", _resourceHintSettings),
        WF_MEMBER("_resourceSettings", _resourceSettings),
        WF_MEMBER("_resourceViewSettings", _resourceViewSettings),
        WF_MEMBER("_resourceOfferSettings", _resourceOfferSettings),
        WF_MEMBER("_upgradeSettings", _upgradeSettings), WF_MEMBER("_productsSettings", _productsSettings),
        WF_MEMBER("_monumentSettings", _monumentSettings), WF_MEMBER("_xpSettings", _xpSettings),
        WF_MEMBER("_inventorySettings", _inventorySettings),
        WF_MEMBER("_backpackSettings", _backpackSettings), WF_MEMBER("_wardrobeSettings", _wardrobeSettings),
        WF_MEMBER("_buildingsViewSettings", _buildingsViewSettings),
        WF_MEMBER("_offerSettings", _offerSettings),
        WF_MEMBER("_freePaidOfferSettings", _freePaidOfferSettings), WF_MEMBER("_petSettings", _petSettings),
        WF_MEMBER("_resourceFactoryAndMineSettings", _resourceFactoryAndMineSettings),
        WF_MEMBER("_resourceCollectorSettings", _resourceCollectorSettings),
        WF_MEMBER("_resourceEmitterParameters", _resourceEmitterParameters),
        WF_MEMBER("_zoneSetting", _zoneSetting), WF_MEMBER("_arenaSettings", _arenaSettings),
        WF_MEMBER("_healingSettings", _healingSettings), WF_MEMBER("_animalSettings", _animalSettings),
        WF_MEMBER("_enemySettings", _enemySettings),
        WF_MEMBER("_playerCharacterSettings", _playerCharacterSettings),
        WF_MEMBER("_vezoderuSettings", _vezoderuSettings), WF_MEMBER("_shopSettings", _shopSettings),
        WF_MEMBER("_wildIslandSettings", _wildIslandSettings), WF_MEMBER("_homeSettings", _homeSettings),
        WF_MEMBER("_iapSettings", _iapSettings), WF_MEMBER("_levelDailyMissionSet", _levelDailyMissionSet),
        WF_MEMBER("_battlePassSettings", _battlePassSettings),
        WF_MEMBER("_farmPassSettings", _farmPassSettings),
        WF_MEMBER("_rewardChestsSettings", _rewardChestsSettings), WF_MEMBER("_farmSettings", _farmSettings),
        WF_MEMBER("_settlementSettings", _settlementSettings), WF_MEMBER("_mail", _mail),
        WF_MEMBER("_socialSettings", _socialSettings), WF_MEMBER("_afkPatrolSettings", _afkPatrolSettings),
        WF_MEMBER("_mineMiniGameSettings", _mineMiniGameSettings),
        WF_MEMBER("_resourceExchangerSettings", _resourceExchangerSettings),
        WF_MEMBER("_gameSessionSettings", _gameSessionSettings),
        WF_MEMBER("_contentDownloadSettings", _contentDownloadSettings))
};

}  // namespace wf::settings

// The settings' JSON readers are built once, in GameSettings.cpp, not in every file that reads a setting.
extern template class wf::app::NimboGameSettings<wf::settings::GameSettings>;
