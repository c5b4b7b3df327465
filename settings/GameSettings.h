#pragma once
// The designer settings: one object holding every designer value of the game, 14 scalar settings and 52
// sections. It is the built-in resource "GameSettings", loaded on first use of Instance() and kept for
// the process; the remote configuration is laid over it in place at start-up and on every update from
// the publisher kit (app/core/RemoteConfigUtils.h), so references to sections stay the same objects.
//
// This header is what readers of a setting include: GameSettings declares every accessor and forwarder,
// and none of the sections' records. The values themselves, the sections held by value and the JSON
// member list are GameSettingsData (GameSettingsData.h), the one concrete GameSettings, which only the
// settings' own sources and tests that build a settings object include (the remote configuration is laid
// over it through ApplyJsonOverlay). A reader that holds a section, or a record a forwarder returns,
// includes that record's own header.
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

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "app/core/TargetFrameRateUtils.h"
#include "engine/core/MathTypes.h"
#include "settings/MissionTypes.h"
#include "settings/PassMission.h"
#include "settings/ResourceSet.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::ser {
struct RawJson;
}  // namespace wf::ser

namespace wf::storage {
class EquipmentItem;
enum class VezoderuColorType : std::int32_t;
enum class VezoderuEmblemType : std::int32_t;
enum class VezoderuPatternType : std::int32_t;
}  // namespace wf::storage

namespace wf::settings {

using storage::VezoderuColorType;
using storage::VezoderuEmblemType;
using storage::VezoderuPatternType;

class GameSettingsData;

// The records the accessors and forwarders below name. A reader that uses one beyond holding a pointer
// or reference to it includes its header.
class AbilityAttackDescriptor;
class LevelBoostSet;
class MineMiniGameSettings;
class PlayerCharacterDescriptor;
class WeaponDescriptor;
struct DamageTypeDescriptor;
struct LevelBoost;
struct WeaponActionDescriptor;
template <class T>
struct BaseAnimalDescriptor;
namespace BackpackFilter {
enum class Type : std::int32_t;
}  // namespace BackpackFilter
using AnimalDescriptor = BaseAnimalDescriptor<AIAnimalType>;
template <class T>
struct EnemyClassValueDescriptor;
using EnemyClassIntValueDescriptor = EnemyClassValueDescriptor<int>;
class AIResourceCollectorSettings;
class AfkPatrolSettings;
class ArenaEmemySet;
class ArenaReward;
class ArenaRewardSetup;
class ArenaSkipTimeSettings;
class BackpackSettings;
class BattlePassSet;
class BlueprintIcon;
class BundleOfferConfig;
class ChestResourceSet;
class CloudSaveSettings;
class CommonResourceEmitterSettings;
class ContentDownloadSettings;
class ContentDownloadTrigger;
class DedicatedFactoryDescriptor;
class DungeonTrapDescriptor;
class EnemyDescriptor;
class FarmDescriptor;
class FarmPassScreenData;
class FarmPassSet;
class FishResourceSet;
class FreePaidOfferSettingsData;
class GemsExchangeRate;
class HomePartContentDescriptor;
class HomePartEconomyDescriptor;
class HomePartLevelDropDescriptor;
class HomeShopPlaceDescriptor;
class HomeUpgradeVisualContainer;
class IAPSettings;
class IAPStoreLimitedBundleTime;
class IAPStoreSettings;
class IArenaRewardProgress;
class IMonumentProgress;
class IShopOfferProgress;
class IUpgradeDescriptor;
class IapOfferConfig;
class InventoryItemEconomyDescriptor;
class InventorySettings;
class IslandMapCavesContainer;
class IslandMapContainer;
class IslandUpgradeTypesList;
class LevelCanvasSettings;
class LootSetup;
class MinesTimeSkipSettings;
class MissionDailyDataSet;
class MissionProperty;
class MissionSettings;
class MissionsList;
class MonumentDescriptor;
class NPCQuestDescriptor;
class NakamaSettings;
class PassScreenData;
class PremiumPassEntryCell;
class ProductBoostMonumentVisual;
class ProductsSettings;
class QuestMissionDescriptor;
class QuestSequenceDescriptor;
class ResourceChestSpawnPreset;
class ResourceDescription;
class ResourceDropChance;
class ResourceEmitterSettings;
class ResourceExchangeRate;
class ResourceExchangerSettings;
class ResourceHintSettings;
class ResourceMineDescriptor;
class ResourceMineSettings;
class ResourceOfferConfig;
class ResourcePackOfferConfig;
class ResourcePrice;
class ResourceSettingDescriptor;
class ResourceSpawnAmount;
class ResourceSpawnChance;
class ResourceViewSettings;
class RewardChestsSettings;
class ShellsExchangeRate;
class SocialSettings;
class SpecialMineContent;
class SpecialMineSettings;
class SpecialMineSettingsMigration;
class SpecialMineSettingsPreset;
class SpecialResourceEmitterSettings;
class StaticResourceCollectorContainer;
class StoreIAPResourceVisualConfig;
class TimeLimitedResourceStoreData;
class TradePortRewardItem;
class TradePortShipDescriptor;
class TradePortShipUpgradeSettings;
class TradePortVolumeResourceGroup;
class UpgradeContentDescriptor;
class UpgradeEconomyDescriptor;
class VezoderuColor;
class VezoderuEmblem;
class VezoderuPattern;
class WildIslandSettings;
enum class AIEnemyClass : std::int32_t;
enum class BulletType : std::int32_t;
enum class CaveChunkType : std::int32_t;
enum class CharacterAction : std::int32_t;
enum class CharacterPetVipBehavior : std::int32_t;
enum class DamageType : std::int32_t;
enum class DungeonTrapType : std::int32_t;
enum class GameSessionActionType : std::int32_t;
enum class IconType : std::int32_t;
enum class MonumentType : std::int32_t;
enum class FarmPassColorScheme : std::int32_t;
enum class OfferResourceType : std::int32_t;
enum class PassColor : std::int32_t;
enum class PrincessInventorySelectType : std::int32_t;
enum class ResourceSpecialOfferColor : std::int32_t;
struct ArenaLevel;
struct ArenaRoomSet;
struct AtlasSprite;
struct BoostTypeDescriptor;
struct BuildingsViewSettings;
struct EnemyClassDescriptor;
struct GameEventsSettings;
struct GrenadeDescriptor;
struct MailSettings;
struct NoAdsScreenSettings;
struct PetContentDescriptor;
struct RemoteOffersSettings;
struct SphereChanceData;
struct WardrobeSettings;

class GameSettings : public app::NimboGameSettings<GameSettingsData> {
public:
    // The revive timer where the player-character section gives none for a dungeon type.
    static constexpr float DefaultReviveTimer = 5.0f;
    // The resource revive price where the section gives none: 2,500 Money.
    static constexpr int DefaultReviveResourcePrice = 2500;

    // The loaded object, or null when the asset is missing or is not the game's settings.
    static GameSettings* Instance();
    static GameSettings* NullableInstance();
    static bool IsReady();

    // ---- the player's progress that the lookups read and change ----
    // The save installs its own when it is set up; a later save replaces it and null removes it. While
    // none is installed the accessors give null and the lookups over them answer as stated there.
    void SetMonumentProgress(std::shared_ptr<IMonumentProgress> progress);
    IMonumentProgress* MonumentProgress() const { return _monumentProgress.get(); }
    void SetArenaRewardProgress(std::shared_ptr<IArenaRewardProgress> progress);
    IArenaRewardProgress* ArenaRewardProgress() const { return _arenaRewardProgress.get(); }
    void SetShopOfferProgress(std::shared_ptr<IShopOfferProgress> progress);
    IShopOfferProgress* ShopOfferProgress() const { return _shopOfferProgress.get(); }

    // ---- scalar settings ----
    // Level names offered by the developer console's level list.
    const std::vector<std::string>& DebugLevels() const;
    bool GameAnalyticsLog() const;
    // The game clock reads the device time instead of the trusted server time (the developer console
    // switches it).
    bool UseLocalTime() const;
    void SetUseLocalTime(bool value);
    // Money granted on the first launch.
    int StartingMoney() const;
    int ShowRateAppAfterLevel() const;
    int ShowInterstitialsAfterLevel() const;
    int ShowStoreAfterLevel() const;
    // The platform set holds Android.
    bool IsBannerEnabled() const;
    bool IsSupportServiceEnabled() const;
    // The operating-mode set holds Player.
    bool IsGameVersionServiceEnabled() const;
    app::TargetFrameRateMode TargetFrameRateMode() const;
    bool FogOfWar() const;
    float GetFogOfWarPlayerRadius(bool isArena) const;

    // ---- whole sections ----
    const settings::NakamaSettings& NakamaSettings() const;
    const settings::CloudSaveSettings& CloudSaveSettings() const;
    const RemoteOffersSettings& RemoteOffers() const;
    const settings::NoAdsScreenSettings& NoAdsScreenSettings() const;
    const settings::GameEventsSettings& GameEventsSettings() const;
    const ResourceHintSettings& ResourceHintSettingsData() const;
    const settings::ProductsSettings& ProductsSettings() const;
    const BackpackSettings& Backpacks() const;
    const settings::WardrobeSettings& WardrobeSettings() const;
    const settings::BuildingsViewSettings& BuildingsViewSettings() const;
    const FreePaidOfferSettingsData& FreePaidOfferSettings() const;
    const RewardChestsSettings& RewardChests() const;
    const IAPSettings& IapSettings() const;
    const MailSettings& Mail() const;
    const SocialSettings& Social() const;
    const AfkPatrolSettings& AFKPatrolSettings() const;
    const MineMiniGameSettings& GetMineMiniGameSettings() const;
    const ResourceExchangerSettings& ResourceExchanger() const;
    const ContentDownloadSettings& GetContentDownloadSettings() const;
    // The equipment section; stat boosts scale their values by it.
    const settings::InventorySettings& GetInventorySettings() const;
    // The designers' editor alone; game code reads these two through forwarders.
    const settings::MissionSettings& MissionSettingsInternal() const;
    const ResourceViewSettings& Dev_GetResourceViewSettings() const;

    // ---- lookups of the settings object over its sections ----

    // 0 when not a raid, 2 for a hero raid, else 1. The current level's type needs the level controller
    // and the session: the hero's death handling asks them and maps the answer through this.
    static int DungeonTypeIdx(bool isRaid, bool isHeroRaid);
    // The player-character section's entry for the dungeon type; true (the timer: 5 s) for a type the
    // list does not reach.
    bool IsReviveAllowed(int dungeonType) const;
    bool IsReviveAdsButtonEnabled(int dungeonType) const;
    bool IsReviveResourceButtonEnabled(int dungeonType) const;
    float GetReviveTimer(int dungeonType) const;
    // The price of the resource revive for the dungeon type; a new set of 2,500 Money for a type the list
    // does not reach.
    ResourceSet GetReviveResourceButtonPrice(int dungeonType) const;
    bool ShowMapAfterExploreIsland() const;
    // Hands a re-apply of the live upgrade descriptors to the upgrade settings (after a remote
    // configuration update or a cloud-save apply).
    void _ReapplyUpgradeDescriptorInstances();

    // ---- forwarders: equipment ----
    const std::vector<InventoryItemEconomyDescriptor>& EquipmentDescriptors() const;
    const std::vector<InventoryItemEconomyDescriptor>& InventoryItemEconomyDescriptors() const;
    const std::vector<ResourceType>& ImportantResources() const;
    const std::string& InitialWeaponId() const;
    bool AutoEquipInventory() const;
    const std::vector<float>& ItemsTierDropRates() const;
    float ItemLevelPriceMultiplier() const;
    float ItemSellCostModifier() const;
    const std::vector<TimeLimitedResourceStoreData>& ArenaHubStoreData() const;
    int ArenaHubStoreProductSlots() const;
    std::vector<ResourceType> GetLevelUpResources() const;
    std::vector<ResourceType> GetAscensionResources() const;
    std::vector<ResourceType> GetLegacyItemShatterResources() const;
    float GetItemTierDropRate(int tier) const;
    const BoostTypeDescriptor* GetBoostTypeDescriptor(StatType type) const;
    std::string GetBoostTypeDescriptionKey(StatType type) const;
    const std::string* GetBoostIcon(StatType type) const;
    const std::string* GetBoostIconSmall(StatType type) const;
    float GetItemPriceMultiplier(ItemRarity rarity) const;
    std::vector<std::string> GetInventoryItemsOfType(EquipmentItemType type) const;
    std::optional<AtlasSprite> GetEquipmentIcon(std::string_view id) const;
    const InventoryItemEconomyDescriptor* GetEquipmentDescriptor(std::string_view id) const;
    std::vector<InventoryItemEconomyDescriptor> GetEquipmentDescriptorsByType(EquipmentItemType type) const;
    EquipmentItemType GetEquipmentType(std::string_view id) const;
    int GetItemLevelCap(ItemRarity rarity) const;
    std::vector<ResourcePrice> GetWeaponLevelUpPrice(WeaponType weaponType, int level) const;
    std::vector<ResourcePrice> GetEquipmentLevelUpPrice(EquipmentItemType type, int level) const;
    const std::vector<ResourcePrice>* GetAscensionPrice(std::string_view itemID, ItemRarity rarity) const;
    // The price of the item's next rarity.
    const std::vector<ResourcePrice>* GetAscensionPrice(const storage::EquipmentItem& item) const;
    const std::vector<ResourcePrice>* GetWeaponAscensionPrice(DamageType damageType, ItemRarity rarity) const;
    const std::vector<ResourcePrice>* GetEquipmentAscensionPrice(EquipmentItemType type,
                                                                 ItemRarity rarity) const;
    std::optional<std::vector<ResourcePrice>> GetWeaponDestructionResult(WeaponType weaponType,
                                                                         bool haveAbility) const;
    std::optional<std::vector<ResourcePrice>> GetEquipmentDestructionResult(EquipmentItemType type) const;
    const std::vector<ResourcePrice>* GetLegacyItemShatterResult(ItemRarity rarity) const;

    // ---- forwarders: the hero ----
    const std::vector<WeaponDescriptor>& WeaponDescriptors() const;
    const std::vector<WeaponActionDescriptor>& GetWeaponActionDescriptors() const;
    const LevelBoost& GetPlayerProgressBoost() const;
    const std::vector<AbilityAttackDescriptor>& GetAbilityDescriptors() const;
    const std::vector<DamageTypeDescriptor>& GetDamageTypeDescriptors() const;
    const std::vector<ResourceType>& ResourceTypesToDropWithDeath() const;
    float ResourceTypesToDropWithDeathValue() const;
    float BoatExitDelay() const;
    float AbilityChargeValue() const;
    float AbilityChargeStep() const;
    bool AutoChargeAbility() const;
    float CurseDeathChance() const;
    float DoomDeathChance() const;
    float InvulnerabilityTimeout() const;
    float VampirismValue() const;
    const LevelBoostSet& PlayerLevelBoostSet() const;
    const WeaponDescriptor* GetWeaponDescriptor(std::string_view id) const;
    // isHoldingAnimal: the save's flag; the farm section decides whether a held animal slows the hero.
    PlayerCharacterDescriptor GetPlayerCharacterDescriptor(bool isHoldingAnimal) const;
    // The section's own record, for the developer console's sliders and walking flag.
    PlayerCharacterDescriptor& Dev_GetPlayerCharacterDescriptor();
    float GetWeaponAttackAngle(CharacterAction action) const;
    std::optional<wf::Color> GetDamageColor(DamageType damageType) const;
    const AbilityAttackDescriptor* GetAbilityDescriptor(AbilityAttackType type) const;
    std::optional<AtlasSprite> GetAbilityIcon(AbilityAttackType type) const;
    std::vector<ResourceType> GetBackpackFilterResources(BackpackFilter::Type type) const;
    std::vector<ResourcePrice> GetLevelUpRewards(int level) const;
    int GetPlayerLevelForXP(int xp) const;
    int GetXPForPlayerLevel(int playerLevel) const;

    // ---- forwarders: enemies and animals ----
    const std::vector<EnemyDescriptor>& Enemies() const;
    const std::vector<EnemyClassIntValueDescriptor>& EnemyClassKillXP() const;
    float CaveCooldown() const;
    float DistantIslandCooldown() const;
    bool IsCaveSkipTimerEnable() const;
    bool IsShipSkipTimerEnable() const;
    float RespawnEnemyTime() const;
    float KrakenBossHealth() const;
    float KrakenBossTentacleHealth() const;
    float KrakenBossTentacleDamage() const;
    bool AttackedEnemyPushOff() const;
    bool EnemyVoidZones() const;
    bool StoreEnemyStateWithoutDeath() const;
    const LevelBoostSet& EnemyLevelBoostSet() const;
    const std::vector<int>& SpecialRaidEnemyLevelSet() const;
    float HuntSensivity() const;
    float WildAnimalRespawnTimeout() const;
    int GetEnemyKillXP(AIEnemyClass enemyClass) const;
    const EnemyDescriptor* GetEnemyDescriptor(AIEnemyType enemyType) const;
    GrenadeDescriptor GetGrenadeDescriptor(BulletType type) const;
    const DungeonTrapDescriptor* GetDangeonTrapDescriptor(DungeonTrapType type) const;
    int GetSpecialRaidEnemyLevelIndex(int specialRaidLevelIndex) const;
    bool IsLocalEnemy(AIEnemyType type) const;
    AIEnemyType GetLocalEnemyType(AIEnemyClass enemyClass) const;
    const std::string* GetEnemyIcon(AIEnemyType type) const;
    const AnimalDescriptor* GetAnimalDescriptor(AIAnimalType type) const;

    // ---- forwarders: arenas ----
    bool EnableBonusLoot() const;
    const LootSetup& BonusLootSetup() const;
    float ArenaScoreValue() const;
    float ArenaEnemyRespawnTime() const;
    const ArenaRewardSetup& DefaultArenaReward() const;
    const ArenaRewardSetup& BaseGlyphArenaReward() const;
    const ArenaRewardSetup& SpecialGlyphArenaReward() const;
    const std::vector<ArenaLevel>& ArenaLevelList() const;
    const ArenaSkipTimeSettings& ArenaSkipTimerSettings() const;
    const std::string& DungeonSelectionUnlockMission() const;
    bool IsDungeonSelectionAvailable() const;
    const std::vector<ArenaEmemySet>& ArenaEnemySets() const;
    const std::vector<ArenaRoomSet>& ArenaRoomSets() const;
    const std::vector<int>& ArenaRoomDifficulty() const;
    const std::vector<ArenaRoomSet>& FirstArenaRoomSets() const;
    const std::vector<int>& FirstArenaRoomDifficulty() const;
    const std::vector<EnemyClassDescriptor>& EnemyClasses() const;
    const std::vector<AIEnemyClass>& ArenaBossCompanionClasses() const;
    int ArenaBossCompanionCount() const;
    int PotionsForReward() const;
    float PotionRewardCooldown() const;
    int PotionsSmallPack() const;
    const ResourcePrice& PotionsSmallPackPrice() const;
    int PotionsBigPack() const;
    const ResourcePrice& PotionsBigPackPrice() const;
    const std::vector<SphereChanceData>& GetSphereRebornData() const;
    const std::vector<SphereChanceData>& GetSphereDropData() const;
    const std::vector<float>& FakeSpheresFromShardsOdds() const;
    int MultiSphereRebornCount() const;
    int OrbsShardsForReward() const;
    float OrbsShardsRewardCooldown() const;
    int OrbsShardsSmallPack() const;
    const ResourcePrice& OrbsShardsSmallPackPrice() const;
    int OrbsShardsBigPack() const;
    const ResourcePrice& OrbsShardsBigPackPrice() const;
    const std::vector<ResourceSet>& RebornPrice() const;
    const std::vector<ResourceSet>& RebornPriceX10() const;
    int RecommendedLevel() const;
    int HeroRaidsArenaLevelIndexToUnlock() const;
    const std::string& DefaultArenaWeapon() const;
    bool Is7GlyphsEnabled() const;
    const ArenaEmemySet* GetDefaultArenaEnemySet() const;
    AbilityAttackType GetAbilityDemo(int index) const;
    float GetArenaScore(AIEnemyClass enemyClass) const;
    // save: the player's sphere draws and bonus-loot flag; null draws weighted spheres without a save.
    ArenaReward GetArenaReward(int commonGlyphs, int specialGlyphs, IArenaRewardProgress* save) const;
    // Over the installed arena progress (weighted spheres while none is installed).
    ArenaReward GetArenaReward(int commonGlyphs, int specialGlyphs) const;
    int GetSpheresMergeCountFor(ResourceType sphereType) const;
    const ArenaEmemySet* GetArenaEnemySet(std::string_view name) const;
    int GetChunkDifficulty(CaveChunkType type, int tier) const;
    // Enemy waves per arena chunk: the arena section's special-raid count in a special raid, else 1.
    int GetChunkWaveCount(EnemyLevelMode enemyLevelMode) const;

    // ---- forwarders: pets, healing and zones ----
    bool CanSwitchActivePet() const;
    bool IsPetAtBattleZoneEnabled() const;
    bool IsPetAtHomeZoneEnabled() const;
    bool IsPetAtArenaZoneEnabled() const;
    bool IsPetAtHUBZoneEnabled() const;
    float SlowdownPetNearEnemyRadius() const;
    bool UseFirstPetForFree() const;
    const std::vector<CharacterPetType>& CharacterPetOrder() const;
    // hasAnySubscription: the store's subscription state.
    float PetOfferTime(bool hasAnySubscription) const;
    float PetCooldownTime(bool hasAnySubscription) const;
    const PetContentDescriptor* GetPetContentDescriptor(CharacterPetType type) const;
    // inBattleZone: a level runs and it is a battle zone; isHoldingAnimal: the save's flag (the hero's
    // speed, for the type None).
    float GetPetSpeed(CharacterPetType type, bool inBattleZone, bool isHoldingAnimal) const;
    CharacterPetType GetPetOverride(CharacterPetType type, int id) const;
    float HeahthResourceSpawnChance() const;
    float HeahthResourceHealValue() const;
    float HealingFountainTimer() const;
    bool HealingFountainForVideo() const;
    bool FirstHealingFountainForFree() const;
    float HoleRespawnTime() const;
    float ResourceSpawnPointRespawnTime() const;
    float BigTreeRespawnTime() const;
    float SurfaceEnemyRespawnTime() const;
    float AnimalRespawnTime() const;
    const std::string& FirstInventoryItemToSpawn() const;
    const std::vector<ResourceSpawnChance>& HoleSpawnChances() const;
    float FossilHoleSpawnChance() const;
    const std::vector<ResourceDropChance>& StartResourceHoleDropChances() const;
    const std::vector<ResourceType>& FirstFossils() const;
    const std::vector<ResourceSpawnChance>& ShellSpawnChances() const;
    const std::vector<ResourceSpawnAmount>& HoleSpawnAmounts() const;
    bool AllSpawnAmounts() const;
    const std::vector<ResourceSpawnChance>& EnemyResourceSpawnChances() const;
    const std::vector<ResourceSpawnChance>& EnemyResourceEmitterSpawnChances() const;
    const std::vector<ResourceSpawnAmount>& EnemyDropSpawnAmounts() const;
    const std::vector<ResourceSpawnAmount>& BossDropSpawnAmounts() const;
    const std::vector<ResourceSpawnAmount>& BossChestDropSpawnAmounts() const;
    const std::vector<ResourceChestSpawnPreset>& ResourceChestSpawnPresets() const;
    bool ResourceChestsAlwaysActive() const;
    bool EnemyResourceEmittersAlwaysActive() const;
    float EquipmentDropChance() const;

    // ---- forwarders: offers and passes ----
    float OfferTime() const;
    float BoostTime() const;
    float BoostCooldownTime() const;
    float ChestCooldownTime() const;
    int ChestMoneyXPeriod() const;
    float ResourceDownScale() const;
    bool DisableStaticOffers() const;
    const std::string& OffersAfterMission() const;
    bool SaveActiveOfferTime() const;
    bool SaveBoostActivityTime() const;
    bool SaveBoostCooldownTime() const;
    int GetOfferDropChance(OfferResourceType offerType) const;
    ChestResourceSet GetChestResourceSet(int step) const;
    bool ResourceOfferEnabled() const;
    bool ShowResourceCollectTip() const;
    bool ResourcePackOfferEnabled() const;
    int ResourcePackOfferCooldown() const;
    const std::vector<ResourceType>& ResourcePackOfferDisalbleTypes() const;
    const std::vector<std::string>& ResourcePackOfferDisabled() const;
    const std::vector<ResourceType>& ResourceOfferWithSpecialUnlock() const;
    const ResourceOfferConfig* GetResourceOfferConfig(ResourceType type) const;
    const ResourcePackOfferConfig* GetResourcePackOfferConfig(ResourceType type) const;
    bool IsBattlePassEnabled() const;
    const std::vector<BattlePassSet>& BattlePasses() const;
    const PremiumPassEntryCell& BattlePassDefaultCell() const;
    const std::string& BattlePassMissionToUnlock() const;
    const BattlePassSet* GetBattlePass(std::string_view passId) const;
    int GetBattlePassNumber(std::string_view passId) const;
    const ResourceSet* GetDayUnlockPrice(int index) const;
    const PassScreenData* GetPassScreenData(PassColor color) const;
    const PassScreenData* GetPassScreenData(std::string_view passId) const;
    bool IsFarmPassEnabled() const;
    const std::vector<FarmPassSet>& FarmPasses() const;
    const PremiumPassEntryCell& FarmPassDefaultCell() const;
    const std::string& FarmPassMissionToUnlock() const;
    float FarmPassMissionUpgradeCostMultiplier() const;
    const FarmPassSet* GetFarmPass(std::string_view passId) const;
    int GetFarmPassNumber(std::string_view passId) const;
    bool IsFarmPassMissionAllowed(PassMission::MissionType type) const;
    const FarmPassScreenData* GetFarmPassScreenData(FarmPassColorScheme scheme) const;

    // ---- forwarders: online services, sessions, content (plain reads of the sections) ----
    const std::vector<ContentDownloadTrigger>& GetContentDownloadTriggers() const;
    bool GameSessionSheluderEnabled() const;
    int GetGameSessionActionPriority(GameSessionActionType type) const;
    bool IsGameSessionActionBeforeGameplayStarts(GameSessionActionType type) const;

    // ---- forwarders: quests ----
    bool QuestsEnabled() const;
    bool IgnoreQuestsInfo() const;
    const std::string& QuestStartAfterMission() const;
    const std::string& KeeperQuestStartAfterMission() const;
    const std::string& KeeperQuestStartAfterQuestSequence() const;
    const std::vector<QuestMissionDescriptor>& Quests() const;
    const std::vector<QuestSequenceDescriptor>& QuestSequences() const;
    const std::vector<std::string>& QuestNpcs() const;
    int MaxAwailableQuests() const;
    bool EnableQuestValidation() const;
    bool QuestHintInAllLocations() const;
    bool AllowGeneratedQuestRestart() const;
    // A new list of the generated quest sequences, in list order.
    std::vector<const QuestSequenceDescriptor*> GeneratedQuestSequences() const;
    bool TryGetQuest(std::string_view questId, QuestMissionDescriptor& quest) const;
    bool TryGetQuestWithBlueprint(std::string_view blueprintId, QuestMissionDescriptor& quest) const;
    // The first quest whose blueprint is that id (ordinal), or none.
    std::optional<QuestMissionDescriptor> TryGetQuestWithBlueprint(std::string_view blueprintId) const;
    std::vector<QuestMissionDescriptor> GetQuests(const std::vector<std::string>& questIds) const;
    const QuestSequenceDescriptor* GetQuestSequence(std::string_view sequenceId) const;
    const QuestSequenceDescriptor* GetQuestSequenceOfQuest(std::string_view questId) const;
    const std::string* GetQuestSequenceIcon(std::string_view sequenceId) const;
    const NPCQuestDescriptor* GetQuestQuestNPCDescriptor(std::string_view ownerId) const;
    bool IsLocationWithQuestTaskCardPriority(std::string_view levelName) const;

    // ---- forwarders: missions ----
    const MissionsList* GetMissionsListFor(std::string_view levelName) const;
    int GetNewMissionTarget(std::string_view missionId) const;
    std::vector<ser::RawJson> GetMissionNPCTalk(std::string_view talkId) const;
    std::vector<std::string> EnumerateLevelNames() const;
    std::string GetResourceMissionTaskKey(ResourceType type) const;
    float TutorialCameraDelayTime() const;
    float TutorialCameraFocusTime() const;
    const std::vector<std::string>& DisabledTutorials() const;
    bool OverrideXpForCellsEnable() const;
    int OverridedXpForCell() const;
    bool IsAllMissionsAutoCompliteEnabled() const;
    float MissionAutoCompliteDelay() const;
    const std::vector<MissionProperty>& MissionPropertyOverrides() const;
    bool HideMissionRewardView() const;
    int MaxTaskCardTutorialLevel() const;

    // ---- forwarders: shop ----
    const std::vector<ResourceExchangeRate>& GetResourceExchangeRates() const;
    const std::vector<GemsExchangeRate>& GetGemsExchangeRates() const;
    const std::vector<ShellsExchangeRate>& GetShellsExchangeRates() const;
    const ResourceExchangeRate* GetResourceExchangeRate(ResourceType type) const;
    std::optional<ResourceExchangeRate> GetStoreResourceExchangeRate(ResourceType type) const;
    std::vector<ResourceType> GetStoreResourceExchangeRateTypes() const;
    int GetGemShopPrice(ResourceType type) const;
    std::vector<ResourceSet> GetMissionResourceRequirements(std::string_view missionId) const;
    float BlackMarketFactor() const;
    float IapStoreFactor() const;
    int GemPrice() const;
    bool PriceInGemsOnly() const;
    ResourceType GemShopPriceResource() const;

    // ---- forwarders: VIP and the real-money store ----
    bool IsVipAvailable() const;
    bool ShowVipAfterExpire() const;
    int VipDailyTickets() const;
    int AdditionalBackpackSize() const;
    bool SaveVIPBackpackSpaceHisory() const;
    bool IsProductRemoveAds(std::string_view productID) const;

    // VIP
    settings::CharacterPetVipBehavior CharacterPetVipBehavior() const;
    CharacterPetType CharacterPetVipAutoEquip() const;
    std::optional<std::string> FirstMissionForShowVipOffer() const;
    bool IsMissionForShowVipOffer(std::string_view id) const;
    // IAP store: plain members
    int GlobalMoneyPriceSale() const;
    bool IapStoreAvailable() const;
    bool IapStoreShowAllPacks() const;
    bool IapStorePackOneUseEnable() const;
    const std::vector<IAPStoreBundleType>& IapStorePackOneUseForced() const;
    const std::vector<std::string>& RemoveAdsProductIds() const;
    int BagExtendCapacityValue() const;
    const settings::IAPStoreSettings& IAPStoreSettings() const;
    const std::string& IAPStoreGemsId() const;
    int IAPStoreGoldOfferSale() const;
    bool IsNoAdsAvailable() const;
    bool StoreNoAdsAvailable() const;
    bool IsNoAdsAvailableWithActiveVip() const;
    bool UseNoAds2() const;
    bool IsNoAdsBlockStoreTickets() const;
    bool IsNoAdsForceAfterRateApp() const;
    float IsNoAdsForceAfterRateAppDelay() const;
    int NoAdsForceAfterInterstitialNumber() const;
    int GemsOfferTime() const;
    int GemsOfferPeriod() const;
    const std::vector<BundleOfferConfig>& BundleOfferConfigs() const;
    bool GemsHudOfferEnabled() const;
    bool FountainOfferEnabled() const;
    float FountainOfferCooldown() const;
    const std::string& DefaultOffer() const;
    bool AutoShowTicketsStore() const;
    float AutoShowTicketsStoreDelay() const;
    bool ShowStarterPackInStoreImmediately() const;
    int BundleOfferScreentType() const;
    int SmallOfferScreentType() const;
    int FullscreenOfferStyle() const;
    float TraderYOffset() const;
    bool BagExtensionEveryPurchaseEnable() const;
    const std::vector<ResourceType>& ShopResourceOrder() const;
    int ShopMoneyCountForRewardedVideo() const;
    int ShopMoneyRewardedVideoCount() const;
    const std::string& AllDailySlotsAfterMission() const;
    const std::string& GemsStoreBundleAfterMissionStart() const;
    const std::string& GemsStoreBundleAfterMissionStart2() const;
    const std::string& GemsStoreBundleAfterMissionStart3() const;
    const std::string& GemsStoreBundleToMissionStart() const;
    const std::string& GemsStoreBundleToMissionStart2() const;
    const std::string& GemsStoreBundleToMissionStart3() const;
    const std::string& RaidStoreBundleAfterMissionStart() const;
    // IAP store: lookups
    float GlobalSaleFactor() const;
    bool IsProductExtendsBagCapacity(std::string_view productID) const;
    const StoreIAPResourceVisualConfig* GetStoreResourceVisualConfig(ResourceType resourceType) const;
    const BundleOfferConfig* GetBundleOfferConfigForMission(std::string_view missionID) const;
    const IapOfferConfig* GetIapOfferConfigForMission(std::string_view missionID) const;
    float GetIAPResourceOfferCooldown(IAPStoreBundleType type) const;
    const IAPStoreLimitedBundleTime* GetIAPStoreLimitedBundleTime(IAPStoreBundleType type,
                                                                  int offerShowsCount) const;
    bool IsStorePackDisabledInScreen(IAPStoreBundleType bundleType) const;
    bool TryGetResourceSpecialOfferColor(std::string_view productId, ResourceSpecialOfferColor& color) const;
    // daily offers
    bool LevelDailyMissionSetEnabled() const;
    bool ShowDailyResourcePopup() const;
    float MissionDailyResourceCountMultiplier() const;
    const std::vector<int>& DailyOfferPriceOrder() const;
    int GemsPerVideo() const;
    int MaxOfferCount() const;
    const MissionDailyDataSet* GetMissionDailyDataSet(std::string_view level, std::string_view mission) const;
    int MissionDailyMinOfferPrice(const MissionDailyDataSet& set) const;

    // ---- forwarders: products and resources ----
    const std::vector<ResourceSettingDescriptor>& ResourceSettingDescriptors() const;
    const ResourceSettingDescriptor* GetResourceSettingDescriptor(ResourceType resourceType) const;

    // ---- forwarders: upgrades ----
    bool UpgradesForVideoEnable() const;
    int UpgradesForVideoMax() const;
    int UpgradeScreenMoneyAmount() const;
    int UpgradeScreenMoneyAmountMax() const;
    int UpgradeScreenMoneyTime() const;
    bool UpgradeScreenMoneyUseProgression() const;
    int UpgradeScreenMoneyProgressionStep() const;
    int UpgradeScreenMoneyProgressionPeriod() const;
    bool NewFactoryUpgradeMode() const;
    bool FactoryAsTargetForUpgradeMission() const;
    const std::vector<UpgradeType>& UpgradeScreenTypes() const;
    const std::vector<UpgradeType>& UpgradeFactoryTypes() const;
    const std::vector<IslandUpgradeTypesList>& IslandUpgradeTypes() const;
    const std::vector<UpgradeEconomyDescriptor>& UpgradeEconomyDescriptors() const;
    const std::vector<UpgradeEconomyDescriptor>& GetUpgradeEconomyDescriptors() const;
    std::vector<UpgradeType> GetUpgradeTypes(std::string_view islandName) const;
    int UpgradeTypePosition(UpgradeType upgradeType) const;
    const UpgradeEconomyDescriptor* GetUpgradeEconomyDescriptor(UpgradeType upgradeType, std::string_view id,
                                                                bool useOverride) const;
    const UpgradeContentDescriptor* GetUpgradeContentDescriptor(UpgradeType upgradeType) const;
    IUpgradeDescriptor& GetUpgradeDescriptor(UpgradeType upgradeType, std::string_view id);

    // ---- forwarders: XP and level curves ----
    int SmallCellXP() const;
    int BigCellXP() const;
    int MonumentXP() const;
    int MissionXP() const;
    int HomeProductXP() const;
    int DungeonXP() const;
    float HomeProgressXPFactor() const;
    int GetIslandLevelForXP(int xp) const;
    int GetXPForIslandLevel(int level) const;
    int GetIslandLevelForXP_Legacy(int xp) const;
    int GetXPForIslandLevel_Legacy(int level) const;
    int GetPlayerLevelForXP_1_0_20(int xp) const;
    int GetXPForPlayerLevel_1_0_20(int level) const;
    int GetLevelForHomeXP(int xp) const;
    int GetHomeXPForLevel(int level) const;
    int GetXPForToolLevel(int level) const;
    int GetXPForProduct(std::string_view id) const;
    int GetFallbackPurchaseXP(std::string_view id, float receiverWidth) const;
    int GetHomeXPValueByPrice(int price) const;
    int MigratePlayerLevel_1_0_21(int level) const;

    // ---- forwarders: resource view ----
    const std::string* GetResourceIcon(ResourceType type) const;
    const std::string* GetResourceStackIcon(ResourceType type, int stackSize) const;
    const BlueprintIcon* GetBlueprintIcon(IconType type) const;
    const ResourceDescription* GetResourceDescription(ResourceType type) const;
    const std::string* GetResourceNameKey(ResourceType type) const;
    const std::string* GetResourceFirstTimeFoundInfoKey(ResourceType type) const;
    int PreferredResourceScrollSize() const;
    int MaxResourceScrollSize() const;

    // ---- forwarders: mines and factories ----
    const std::vector<ResourceMineSettings>& GetResourceMineSettings() const;
    const ResourceMineSettings* GetResourceMineSettings(ResourceType resourceType) const;
    // specialMineDataVersion: the save's gem-mine data version (GameSaveData::SpecialMineDataVersion).
    const SpecialMineSettings* GetSpecialMineSettings(ResourceType type, int specialMineDataVersion) const;
    const SpecialMineSettingsPreset* GetSpecialMineSettingsPreset(int version) const;
    const SpecialMineContent* GetSpecialMineContent(ResourceType type) const;
    // Reads the gem mines' type-wide live upgrade descriptor, made on first use.
    bool IsResourceMineUnlocked(ResourceType resourceType);
    const std::string* GetDedicatedFactoryIcon(std::string_view receiverId) const;
    const MinesTimeSkipSettings& GetMinesTimeSkipSettings() const;
    const std::vector<DedicatedFactoryDescriptor>& DedicatedFactories() const;
    const std::vector<ResourceMineDescriptor>& SpecialMineFactories() const;
    const std::vector<SpecialMineSettingsMigration>& SpecialMineSettingsMigrations() const;
    bool CanSkipGemsMineTime() const;
    ResourceType SkipGemsMineTimeMinuteCurrency() const;
    float SkipGemsMineTimeMinuteCost() const;
    int SkipGemsMineTimeMinuteCostCap() const;

    // ---- forwarders: monuments ----
    const std::vector<MonumentDescriptor>& MonumentDescriptors() const;
    bool HasMonumentDescriptor(std::string_view id) const;
    const MonumentDescriptor* GetMonumentDescriptor(std::string_view id) const;
    const MonumentDescriptor* GetMonumentDescriptor(MonumentType type) const;
    ResourceType GetAvailableFossilForDrop(IMonumentProgress& progress) const;
    // Over the installed monument progress; None while none is installed.
    ResourceType GetAvailableFossilForDrop() const;
    const ProductBoostMonumentVisual* GetProductBoostMonumentVisual(MonumentType type) const;

    // ---- forwarders: trade port ----
    const std::vector<TradePortShipDescriptor>& GetTradePortShipSettings() const;
    const TradePortShipDescriptor* GetTradePortShipSettings(std::string_view shipId) const;
    const TradePortShipUpgradeSettings& GetShipUpgradeSettings() const;
    const std::string* GetTradeShipIcon(std::string_view id) const;
    ResourceSet GetTradeShipTimeSkipPrice(float seconds) const;
    std::map<ResourceType, int> GetPortReward(const std::vector<ResourceSet>& order) const;
    ResourceType FirstPortRewardItem() const;
    ResourceType PortOrderResourceFallback() const;
    const std::vector<ResourceSet>& PortRewardAmounts() const;
    int TradePortOrderResourceCount() const;
    float PortOrderCooldownAfterReward() const;
    const std::vector<TradePortVolumeResourceGroup>& TradePortVolumeResourceGroups() const;
    const std::vector<TradePortRewardItem>& TradePortRewardItems() const;
    float PortOrderInitialDeliveryTime() const;
    float PortOrderIncreaseDeliveryTime() const;
    float PortOrderMaxDeliveryTime() const;

    // ---- forwarders: farms and the settlement ----
    const std::vector<FarmDescriptor>& FarmDescriptors() const;
    const FarmDescriptor* GetFarmDescriptor(std::string_view farmId) const;
    ResourcePrice GetAnimalPrice(std::string_view farmId, int index) const;
    int GetMaxAnimalCount(std::string_view farmId) const;
    int GetMaxAnimalCountFromAllFarms(AIAnimalType animalType) const;
    int SheepGrowingTime() const;
    float AnimalCatchCooldownTime() const;
    bool AllowHoldingAnimalsModifySpeed() const;
    int HoldingAnimalSpeedReductionPercent() const;
    int SettlementSameWorkersMaxCount() const;
    settings::PrincessInventorySelectType PrincessInventorySelectType() const;
    const std::string* GetNPCSprite(AINPCType type) const;
    const std::string* GetNPCTaskSprite(AINPCType type) const;
    std::optional<std::string> GetDefaultPrincessInventoryItem(PrincessInventoryType type) const;
    PrincessInventoryType GetPrincessInventoryType(std::string_view id) const;
    std::vector<std::string> GetPrincessInventoryItemsOfType(PrincessInventoryType type) const;

    // ---- forwarders: emitters and workers ----
    const ResourceEmitterSettings* GetResourceEmitterSettings(ResourceType resourceType) const;
    const std::vector<ResourceEmitterSettings>& GetResourceEmitterSettings() const;
    // Design time.
    void AddResourceEmitterSettings(ResourceType resourceType);
    const CommonResourceEmitterSettings& GetCommonResourceEmitterSettings() const;
    const std::vector<SpecialResourceEmitterSettings>& GetSpecialResourceEmitterSettings() const;
    bool GrowOnEnableForPurchase() const;
    float FirstGrowTime() const;
    bool RewindTimeFix() const;
    const FishResourceSet* GetFishCountSettings(FishResourceType type) const;
    int GetFishLevel(FishResourceType type) const;
    float GetFishCatchTime(FishResourceType type) const;
    const AIResourceCollectorSettings* GetResourceCollectorSettings(AIResourceCollectorType type) const;
    const std::vector<StaticResourceCollectorContainer>& StaticResourceCollectors() const;
    bool WaterWorkerEnabled() const;
    int WaterWorkerBackpackSize() const;
    float WaterWorkerActivityTimeInMinutesForVideo() const;
    float WaterWorkerActivityTimeInMinutesForResource() const;
    const ResourceSet& WaterWorkerPrice() const;
    bool WaterWorkerPriceActive() const;
    bool WaterWorkerRewardedVideoActive() const;

    // ---- forwarders: levels ----
    const std::vector<ResourceType>& LevelResources() const;
    const std::vector<ResourceType>& SpecialLevelResources() const;
    const std::vector<ResourceType>& UndergroundLevelResources() const;
    const std::vector<std::string>& FirstCaves() const;
    const std::vector<std::string>& SimpleCaves() const;
    const std::vector<std::string>& HardCaves() const;
    const std::vector<IslandMapCavesContainer>& DistantIslandCaves() const;
    bool UsePrincessIsland() const;
    const std::string& PrincessIsland() const;
    const std::string& FishingIsland() const;
    const std::string& HuntIsland() const;
    const std::string& FarmIsland() const;
    const std::string& RaidHub() const;
    bool UseIntro() const;
    int IntroEnemyLevel() const;
    float TeleportDelay() const;
    // redPortalStoneWasFound: the save's flag.
    std::vector<std::string> Caves(bool redPortalStoneWasFound) const;
    std::vector<std::string> AllCaves() const;
    const std::vector<std::string>* GetDistantIslandCaves(IslandMapType type) const;
    bool IsSpecialDistantIsland(std::string_view levelName) const;
    LevelCanvasSettings GetLevelCanvasSettings(std::string_view levelName) const;
    bool IgnorePositionForLevel(std::string_view levelName) const;
    std::string GetIntroLevel(int index) const;

    // ---- forwarders: islands ----
    const std::vector<IslandMapContainer>& IslandMapContainers() const;
    const std::vector<ResourceType>& DistantResources() const;
    ResourceSet IslandTripPrice(std::string_view levelName) const;
    bool IsLocationIsland(std::string_view levelName, bool orUnderground) const;
    IslandMapType GetIslandMapTypeByLevelName(std::string_view levelName) const;
    const IslandMapContainer* GetIslandMapContainerByLevelName(std::string_view levelName) const;
    std::optional<std::string> GetLastUnlockedIsland(
        const std::function<bool(const std::string& levelName)>& wasIslandCompleted) const;
    std::optional<std::string> GetPreviousIsland(std::string_view levelName) const;
    bool ShowMapAfterExploreIsland(std::string_view levelName) const;

    // ---- forwarders: island flags ----
    VezoderuColorType DefaultVezoderuColorType() const;
    VezoderuEmblemType DefaultVezoderuEmblemType() const;
    VezoderuColorType DefaultVezoderuEmblemColorType() const;
    VezoderuPatternType DefaultVezoderuPatternType() const;
    VezoderuColorType DefaultVezoderuPatternColorType() const;
    const std::vector<VezoderuColor>& VezoderuColors() const;
    const std::vector<VezoderuEmblem>& VezoderuEmblems() const;
    const std::vector<VezoderuPattern>& VezoderuPatterns() const;
    bool IsVezoderuColorPremium(VezoderuColorType type) const;
    bool IsVezoderuEmblemPremium(VezoderuEmblemType type) const;
    bool IsVezoderuPatternPremium(VezoderuPatternType type) const;
    const VezoderuColor* GetVezoderuColor(VezoderuColorType type) const;
    const VezoderuEmblem* GetVezoderuEmblem(VezoderuEmblemType type) const;
    const VezoderuPattern* GetVezoderuPattern(VezoderuPatternType type) const;
    const VezoderuColor* GetVezoderuColorOrDefault(VezoderuColorType type) const;
    const VezoderuColor* GetVezoderuColorOrEmblemDefault(VezoderuColorType type) const;
    const VezoderuColor* GetVezoderuColorOrPatternDefault(VezoderuColorType type) const;
    const VezoderuEmblem* GetVezoderuEmblemOrDefault(VezoderuEmblemType type) const;
    const VezoderuPattern* GetVezoderuPatternOrDefault(VezoderuPatternType type) const;

    // ---- forwarders: home (prices at the store's current global sale) ----
    bool UseHome() const;
    float HomeDesignCameraDistance() const;
    const std::string& LockedRoomFloor() const;
    const std::string& LockedRoomWalls() const;
    const std::string& DefaultRoomFloor() const;
    const std::string& DefaultRoomWalls() const;
    const std::vector<HomeUpgradeVisualContainer>& HomeUpgradeVisualContainers() const;
    const std::string& FirstPurchaseTutorialHomeProductPurchaseId() const;
    const std::string& FirstTutorialHomeProductPurchaseId() const;
    const std::vector<std::string>& FirstHomePartsForShop() const;
    const std::vector<HomePartContentDescriptor>& HomePartContentDescriptors() const;
    const std::vector<HomePartEconomyDescriptor>& HomePartEconomyDescriptors() const;
    float HomeShopPresentationTime() const;
    const std::vector<std::string>& PrepurchasedHomeParts() const;
    int UpgradeHomeTutorialCount() const;
    const std::vector<HomePartLevelDropDescriptor>& HomePartLevelDropDescriptors() const;
    const HomePartContentDescriptor* GetHomePartContentDescriptor(std::string_view id) const;
    std::vector<HomePartContentDescriptor> GetHomePartContentDescriptors(HomeScreenType screenType) const;
    std::vector<HomePartContentDescriptor> GetFirstHomePartsForShop() const;
    const HomePartEconomyDescriptor* GetHomePartEconomyDescriptor(std::string_view id) const;
    // The part's price at the current sale; none for a part without an economy descriptor.
    std::optional<int> GetHomePartPrice(std::string_view id) const;
    std::vector<std::string> GetHomePartsForDropInHomeAndShop() const;
    bool IsHomePartForDrop(std::string_view id) const;
    const HomeShopPlaceDescriptor* GetHomeShopPlaceDescriptor(std::string_view id) const;
    bool IsRoomAwailable(HomeRoomType type, int homeLevel) const;
    bool IsRoomForPurchase(HomeRoomType type, int homeLevel) const;
    Vector3Int GetRoomSize(HomeRoomType type, int homeLevel) const;
    int GetHomeUpgradePrice(int currentLevel) const;

protected:
    // Only GameSettingsData, which holds the values, is a GameSettings.
    GameSettings() = default;

private:
    const GameSettingsData& D() const;
    GameSettingsData& D();

    std::shared_ptr<IMonumentProgress> _monumentProgress;
    std::shared_ptr<IArenaRewardProgress> _arenaRewardProgress;
    std::shared_ptr<IShopOfferProgress> _shopOfferProgress;
};

}  // namespace wf::settings
