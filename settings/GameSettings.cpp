/*
 * Gives the game one flat set of questions over settings that are stored in separate sections,
 * such as inventory, arena, quests and shop. A typical call goes through D(), which casts this
 * object to GameSettingsData, picks a section and forwards to it; the section holds the lookup
 * rules. A few methods add logic of their own, for example to join two sections or to fill in for
 * a short list. Player progress is handed in through the Set...Progress methods. Returned
 * references and pointers should be treated as borrowed from the settings object.
 */
#include "settings/GameSettings.h"

#include <utility>

#include "engine/system/DeviceClock.h"
#include "settings/GameSettingsData.h"

namespace wf::settings {

namespace {

// The entry at index when the list reaches it; else none (also for a negative index, which no dungeon
// type has).
template <class T>
std::optional<T> EntryAt(const std::vector<T>& list, int index) {
    // The sign is tested first, so the cast to std::size_t sees only non-negative values. With a
    // two-entry list, indexes 0 and 1 pass and 2 gives none; with an empty list even 0 gives none.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
    // The optional holds a copy of the entry, so callers can chain value_or on it without keeping
    // a reference into the list.
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

// The instance is kept under the full data type and handed out as its base, so callers can work
// without knowing GameSettingsData. The implicit conversion needs the complete GameSettingsData
// type, which is why its header is included here.
GameSettings* GameSettings::Instance() {
    return app::NimboGameSettings<GameSettingsData>::Instance();
}

// The counterpart of Instance() for callers that are prepared to get no settings; test the pointer
// before using it.
GameSettings* GameSettings::NullableInstance() {
    return app::NimboGameSettings<GameSettingsData>::NullableInstance();
}

// The static_cast is checked at compile time only. It is valid because the object is really a
// GameSettingsData, as the one from Instance() is; calling a getter on a plain GameSettings object
// would be undefined behaviour.
const GameSettingsData& GameSettings::D() const {
    return static_cast<const GameSettingsData&>(*this);
}

// The non-const twin, picked by overload resolution inside non-const methods. Writers such as
// SetUseLocalTime and AddResourceEmitterSettings depend on it, while const getters get the
// read-only view and cannot change a section by accident.
GameSettingsData& GameSettings::D() {
    return static_cast<GameSettingsData&>(*this);
}

// The stored value is a set of platform flags. Comparing the masked value with Android, rather
// than with zero, requires the whole flag to be present; other platforms set beside it make no
// difference.
bool GameSettings::IsBannerEnabled() const {
    return (D()._isBannerEnabled & app::Platforms::Android) == app::Platforms::Android;
}

// The same mask test as in IsBannerEnabled, here for the Player flag. A value that holds Player
// together with other modes answers true, and one that holds only other modes answers false.
bool GameSettings::IsGameVersionServiceEnabled() const {
    return (D()._isGameVersionServiceEnabled & app::OperatingMode::Player) == app::OperatingMode::Player;
}

// A dungeon type beyond the end of the list may revive. With AllowRevive holding true and false,
// type 1 gives false because its entry exists, while type 2 gives true from value_or.
bool GameSettings::IsReviveAllowed(int dungeonType) const {
    return EntryAt(D()._playerCharacterSettings.AllowRevive(), dungeonType).value_or(true);
}

// A missing entry means the button is shown, so shortening the list in the data turns the button
// on for the dropped types. To hide it, the entry must be there and be false. IsReviveAllowed is
// not consulted here.
bool GameSettings::IsReviveAdsButtonEnabled(int dungeonType) const {
    return EntryAt(D()._playerCharacterSettings.ReviveAdsButtonEnabled(), dungeonType).value_or(true);
}

// This reads its own list, separate from the one behind GetReviveResourceButtonPrice. The two may
// differ in length, in which case one answer comes from the data and the other from a fallback.
bool GameSettings::IsReviveResourceButtonEnabled(int dungeonType) const {
    return EntryAt(D()._playerCharacterSettings.ReviveResourceButtonEnabled(), dungeonType).value_or(true);
}

// DefaultReviveTimer is used only for a type the list does not reach. An entry of 0 counts as
// present and is returned as 0, not replaced by the default.
float GameSettings::GetReviveTimer(int dungeonType) const {
    return EntryAt(D()._playerCharacterSettings.ReviveTimer(), dungeonType).value_or(DefaultReviveTimer);
}

// Without an entry the price is DefaultReviveResourcePrice of Money. The fallback set is built on
// each call, even when an entry exists, because value_or receives it as an ordinary, already
// evaluated argument.
ResourceSet GameSettings::GetReviveResourceButtonPrice(int dungeonType) const {
    return EntryAt(D()._playerCharacterSettings.ReviveResourceButtonPrice(), dungeonType)
        .value_or(ResourceSet(ResourceType::Money, DefaultReviveResourcePrice));
}

// Acts on the same upgrade section that GetUpgradeDescriptor serves its descriptors from, through
// the non-const D().
void GameSettings::_ReapplyUpgradeDescriptorInstances() {
    D()._upgradeSettings.ReapplyUpgradeDescriptorInstances();
}

bool GameSettings::IsReady() {
    return Instance() != nullptr;
}

// Takes a share in the progress object and drops the share in any earlier one. The
// GetAvailableFossilForDrop overload without arguments reads it, and answers ResourceType::None
// while it is null.
void GameSettings::SetMonumentProgress(std::shared_ptr<IMonumentProgress> progress) {
    _monumentProgress = std::move(progress);
}

// The stored object is what the two-argument GetArenaReward uses. Null can be passed to clear it,
// and that null is then what the arena section receives.
void GameSettings::SetArenaRewardProgress(std::shared_ptr<IArenaRewardProgress> progress) {
    _arenaRewardProgress = std::move(progress);
}

// The parameter is taken by value and moved, so a caller can give up its own share without an
// extra reference count change. The settings keep the object alive until another one replaces it.
void GameSettings::SetShopOfferProgress(std::shared_ptr<IShopOfferProgress> progress) {
    _shopOfferProgress = std::move(progress);
}

// Returns the stored list itself, not a copy. A caller that needs the names after the settings are
// gone or changed has to copy them.
const std::vector<std::string>& GameSettings::DebugLevels() const {
    return D()._debugLevels;
}

bool GameSettings::GameAnalyticsLog() const {
    return D()._gameAnalyticsLog;
}

bool GameSettings::UseLocalTime() const {
    return D()._useLocalTime;
}

// Writes into the settings data itself, not into a setting of one caller. From then on
// UseLocalTime() gives the new value to everyone who uses this object.
void GameSettings::SetUseLocalTime(bool value) {
    D()._useLocalTime = value;
}

int GameSettings::StartingMoney() const {
    return D()._startingMoney;
}

// Returns the stored level number as it is. Comparing it with the player's level is left to the
// caller, as it is for the interstitial and store thresholds that follow.
int GameSettings::ShowRateAppAfterLevel() const {
    return D()._showRateAppAfterLevel;
}

int GameSettings::ShowInterstitialsAfterLevel() const {
    return D()._showInterstitialsAfterLevel;
}

int GameSettings::ShowStoreAfterLevel() const {
    return D()._showStoreAfterLevel;
}

bool GameSettings::IsSupportServiceEnabled() const {
    return D()._isSupportServiceEnabled;
}

// The method has the same name as its return type, so the type is written with its app::
// qualifier. Inside the class the bare name means the method.
app::TargetFrameRateMode GameSettings::TargetFrameRateMode() const {
    return D()._targetFrameRateMode;
}

bool GameSettings::FogOfWar() const {
    return D()._fogOfWar;
}

// The arena has a radius of its own. The FogOfWar() switch is not looked at, so a radius comes
// back even when fog is off, and a caller that cares must test the switch itself.
float GameSettings::GetFogOfWarPlayerRadius(bool isArena) const {
    return isArena ? D()._fogOfWarArenaPlayerRadius : D()._fogOfWarPlayerRadius;
}

// Hands out a whole section for callers that need many of its values. The type is spelled
// settings::NakamaSettings because inside the class the bare name is this method; the same holds
// for other section getters that are named like their type.
const settings::NakamaSettings& GameSettings::NakamaSettings() const {
    return D()._nakamaSettings;
}

const settings::CloudSaveSettings& GameSettings::CloudSaveSettings() const {
    return D()._cloudSaveSettings;
}

const RemoteOffersSettings& GameSettings::RemoteOffers() const {
    return D()._remoteOffersSettings;
}

const settings::NoAdsScreenSettings& GameSettings::NoAdsScreenSettings() const {
    return D()._noAdsScreenSettings;
}

const settings::GameEventsSettings& GameSettings::GameEventsSettings() const {
    return D()._gameEventsSettings;
}

// The suffix Data keeps this method's name apart from the type ResourceHintSettings, so unlike its
// neighbours it needs no namespace qualifier on the return type.
const ResourceHintSettings& GameSettings::ResourceHintSettingsData() const {
    return D()._resourceHintSettings;
}

const settings::ProductsSettings& GameSettings::ProductsSettings() const {
    return D()._productsSettings;
}

const BackpackSettings& GameSettings::Backpacks() const {
    return D()._backpackSettings;
}

const settings::WardrobeSettings& GameSettings::WardrobeSettings() const {
    return D()._wardrobeSettings;
}

const settings::BuildingsViewSettings& GameSettings::BuildingsViewSettings() const {
    return D()._buildingsViewSettings;
}

const FreePaidOfferSettingsData& GameSettings::FreePaidOfferSettings() const {
    return D()._freePaidOfferSettings;
}

const RewardChestsSettings& GameSettings::RewardChests() const {
    return D()._rewardChestsSettings;
}

const IAPSettings& GameSettings::IapSettings() const {
    return D()._iapSettings;
}

const MailSettings& GameSettings::Mail() const {
    return D()._mail;
}

// A member of MailSettings, not of GameSettings. The letter id is unnamed and ignored, so local
// letters all get the same lifetime, counted in days from the device's current UTC time. With a
// duration of 7, a call at noon on 1 March gives noon on 8 March. A later call gives a later date,
// so compute it once per letter and keep the result.
DateTime MailSettings::GetLocalLetterExpirationDate(const std::string&) const {
    return DeviceClock::UtcNow().AddDays(_letterDefaultDuraton);
}

const SocialSettings& GameSettings::Social() const {
    return D()._socialSettings;
}

const AfkPatrolSettings& GameSettings::AFKPatrolSettings() const {
    return D()._afkPatrolSettings;
}

const MineMiniGameSettings& GameSettings::GetMineMiniGameSettings() const {
    return D()._mineMiniGameSettings;
}

const ResourceExchangerSettings& GameSettings::ResourceExchanger() const {
    return D()._resourceExchangerSettings;
}

const ContentDownloadSettings& GameSettings::GetContentDownloadSettings() const {
    return D()._contentDownloadSettings;
}

const settings::InventorySettings& GameSettings::GetInventorySettings() const {
    return D()._inventorySettings;
}

// Gives access to the whole mission section. The narrower mission getters further down answer
// single questions from the same section, so both routes see the same data.
const settings::MissionSettings& GameSettings::MissionSettingsInternal() const {
    return D()._missionSettings;
}

// Returns the same section that the resource icon and name getters read. It is a const reference,
// so unlike Dev_GetPlayerCharacterDescriptor it cannot be used to edit values.
const ResourceViewSettings& GameSettings::Dev_GetResourceViewSettings() const {
    return D()._resourceViewSettings;
}

// Turns two flags into one index: 0 for an ordinary dungeon, 1 for a raid and 2 for a hero raid.
// The order of the numbers matters wherever a list is indexed by them, such as the revive lists,
// so do not renumber them without changing the data.
int GameSettings::DungeonTypeIdx(bool isRaid, bool isHeroRaid) {
    // The raid flag is decided first, so isHeroRaid has no effect without it: false with true
    // still gives 0.
    if (!isRaid) return 0;
    return isHeroRaid ? 2 : 1;
}

// This overload reads no settings and answers true for any island. The overload that takes a level
// name asks the wild island section, so the two can disagree; pass the name when the island
// matters.
bool GameSettings::ShowMapAfterExploreIsland() const {
    return true;
}

// From here on many getters forward to the inventory section. Those that return a reference expose
// the section's own list, so a reference held by a caller sees later changes to that list.
const std::vector<InventoryItemEconomyDescriptor>& GameSettings::EquipmentDescriptors() const {
    return D()._inventorySettings.EquipmentDescriptors();
}

const std::vector<InventoryItemEconomyDescriptor>& GameSettings::InventoryItemEconomyDescriptors() const {
    return D()._inventorySettings.InventoryItemEconomyDescriptors();
}

const std::vector<ResourceType>& GameSettings::ImportantResources() const {
    return D()._inventorySettings.ImportantResources();
}

const std::string& GameSettings::InitialWeaponId() const {
    return D()._inventorySettings.InitialWeaponId();
}

bool GameSettings::AutoEquipInventory() const {
    return D()._inventorySettings.AutoEquipInventory();
}

// The full list of rates. When only one tier is needed, GetItemTierDropRate leaves the mapping
// from tier to rate to the section, which saves callers from indexing this list by themselves.
const std::vector<float>& GameSettings::ItemsTierDropRates() const {
    return D()._inventorySettings.ItemsTierDropRates();
}

float GameSettings::ItemLevelPriceMultiplier() const {
    return D()._inventorySettings.ItemLevelPriceMultiplier();
}

float GameSettings::ItemSellCostModifier() const {
    return D()._inventorySettings.ItemSellCostModifier();
}

const std::vector<TimeLimitedResourceStoreData>& GameSettings::ArenaHubStoreData() const {
    return D()._inventorySettings.ArenaHubStoreData();
}

int GameSettings::ArenaHubStoreProductSlots() const {
    return D()._inventorySettings.ArenaHubStoreProductSlots();
}

// Returned by value, unlike ImportantResources(). The caller owns the vector and may change it,
// but a call inside a loop builds a new one each time, so fetch it once before looping.
std::vector<ResourceType> GameSettings::GetLevelUpResources() const {
    return D()._inventorySettings.GetLevelUpResources();
}

std::vector<ResourceType> GameSettings::GetAscensionResources() const {
    return D()._inventorySettings.GetAscensionResources();
}

// Forwards to GetLegacyItemsShatterResources, whose name has an extra s; search for that spelling
// when following the call. GetLegacyItemShatterResult answers the related question of what one
// rarity yields.
std::vector<ResourceType> GameSettings::GetLegacyItemShatterResources() const {
    return D()._inventorySettings.GetLegacyItemsShatterResources();
}

// The tier is passed on unchecked, so the section decides what an out-of-range tier gives. No
// fallback is added here, in contrast to the revive getters.
float GameSettings::GetItemTierDropRate(int tier) const {
    return D()._inventorySettings.GetItemTierDropRate(tier);
}

// The result is a pointer, which lets the section say that a stat has no descriptor. Check it
// before dereferencing; the caller does not own it.
const BoostTypeDescriptor* GameSettings::GetBoostTypeDescriptor(StatType type) const {
    return D()._inventorySettings.GetBoostTypeDescriptor(type);
}

// The key is returned as a new string, while the two icon getters that follow return pointers.
// Only the icons can therefore report absence as null; a missing key would have to show in the
// string itself.
std::string GameSettings::GetBoostTypeDescriptionKey(StatType type) const {
    return D()._inventorySettings.GetBoostTypeDescriptionKey(type);
}

const std::string* GameSettings::GetBoostIcon(StatType type) const {
    return D()._inventorySettings.GetBoostIcon(type);
}

const std::string* GameSettings::GetBoostIconSmall(StatType type) const {
    return D()._inventorySettings.GetBoostIconSmall(type);
}

// Depends on rarity alone. ItemLevelPriceMultiplier is a separate value, and nothing here combines
// the two, so a caller that needs both factors has to fetch both.
float GameSettings::GetItemPriceMultiplier(ItemRarity rarity) const {
    return D()._inventorySettings.GetItemPriceMultiplier(rarity);
}

std::vector<std::string> GameSettings::GetInventoryItemsOfType(EquipmentItemType type) const {
    return D()._inventorySettings.GetInventoryItemsOfType(type);
}

// Equipment icons are looked up as inventory item sprites, so the id must be an inventory item id.
// An empty optional means there is no sprite to show and must be handled before use.
std::optional<AtlasSprite> GameSettings::GetEquipmentIcon(std::string_view id) const {
    return D()._inventorySettings.GetInventoryItemSprite(id);
}

// Points to one descriptor without copying it, in contrast to GetEquipmentDescriptorsByType, which
// builds a list of copies. Prefer this one when the id is already known.
const InventoryItemEconomyDescriptor* GameSettings::GetEquipmentDescriptor(std::string_view id) const {
    return D()._inventorySettings.GetEquipmentItemEconomyDescriptor(id);
}

// The descriptors are copied into a new vector. Changing them does not affect the settings, and
// addresses of its elements are good only while the caller keeps the vector.
std::vector<InventoryItemEconomyDescriptor> GameSettings::GetEquipmentDescriptorsByType(
    EquipmentItemType type) const {
    return D()._inventorySettings.GetInventoryItemDescriptorsByType(type);
}

// Returns a plain enum value, so this signature has no separate way to report an unknown id,
// unlike the pointer from GetEquipmentDescriptor.
EquipmentItemType GameSettings::GetEquipmentType(std::string_view id) const {
    return D()._inventorySettings.GetInventoryItemType(id);
}

int GameSettings::GetItemLevelCap(ItemRarity rarity) const {
    return D()._inventorySettings.GetItemLevelCap(rarity);
}

// Weapons are priced by weapon type here, while GetWeaponAscensionPrice takes a damage type. The
// two enums are not interchangeable, so a caller that does both needs both values. The list has
// one entry for each resource to be paid.
std::vector<ResourcePrice> GameSettings::GetWeaponLevelUpPrice(WeaponType weaponType, int level) const {
    return D()._inventorySettings.GetWeaponLevelUpPrice(weaponType, level);
}

std::vector<ResourcePrice> GameSettings::GetEquipmentLevelUpPrice(EquipmentItemType type, int level) const {
    return D()._inventorySettings.GetEquipmentLevelUpPrice(type, level);
}

// The lookup needs the player character section as well as the inventory section. Both are taken
// from the same settings object here, so callers give only the id and rarity and cannot mix data
// from two sources.
const std::vector<ResourcePrice>* GameSettings::GetAscensionPrice(std::string_view itemID,
                                                                  ItemRarity rarity) const {
    return D()._inventorySettings.GetAscensionPrice(itemID, rarity, D()._playerCharacterSettings);
}

// The same join of two sections for an item the player holds. The item is passed whole, so the
// section reads what it needs from it instead of relying on the caller to take it apart.
const std::vector<ResourcePrice>* GameSettings::GetAscensionPrice(const storage::EquipmentItem& item) const {
    return D()._inventorySettings.GetAscensionPrice(item, D()._playerCharacterSettings);
}

// Goes straight to the weapon prices by damage type. Unlike GetAscensionPrice it needs no item id,
// and so it does not need the player character section either.
const std::vector<ResourcePrice>* GameSettings::GetWeaponAscensionPrice(DamageType damageType,
                                                                        ItemRarity rarity) const {
    return D()._inventorySettings.GetWeaponAscensionPrice(damageType, rarity);
}

const std::vector<ResourcePrice>* GameSettings::GetEquipmentAscensionPrice(EquipmentItemType type,
                                                                           ItemRarity rarity) const {
    return D()._inventorySettings.GetEquipmentAscensionPrice(type, rarity);
}

// An empty optional and an optional holding an empty list are different answers, so test the
// optional before reading the list. The haveAbility flag is part of the question, so the same
// weapon type can give two results.
std::optional<std::vector<ResourcePrice>> GameSettings::GetWeaponDestructionResult(WeaponType weaponType,
                                                                                   bool haveAbility) const {
    return D()._inventorySettings.GetWeaponDestructionResult(weaponType, haveAbility);
}

// The equipment counterpart of the weapon result. It depends on the type alone, so rarity and
// level play no part in this lookup.
std::optional<std::vector<ResourcePrice>> GameSettings::GetEquipmentDestructionResult(
    EquipmentItemType type) const {
    return D()._inventorySettings.GetEquipmentDestructionResult(type);
}

// Yields a pointer where the two destruction getters above yield an optional by value. Here the
// list stays in the settings, so nothing is copied, and absence would be null.
const std::vector<ResourcePrice>* GameSettings::GetLegacyItemShatterResult(ItemRarity rarity) const {
    return D()._inventorySettings.GetLegacyItemShatterResult(rarity);
}

// The getters from here to GetXPForPlayerLevel are answered by the player character section,
// weapons included. Weapon prices are the exception to remember: they belong to the inventory
// section above.
const std::vector<WeaponDescriptor>& GameSettings::WeaponDescriptors() const {
    return D()._playerCharacterSettings.WeaponDescriptors();
}

const std::vector<WeaponActionDescriptor>& GameSettings::GetWeaponActionDescriptors() const {
    return D()._playerCharacterSettings.GetWeaponActionDescriptors();
}

const LevelBoost& GameSettings::GetPlayerProgressBoost() const {
    return D()._playerCharacterSettings.GetPlayerProgressBoost();
}

const std::vector<AbilityAttackDescriptor>& GameSettings::GetAbilityDescriptors() const {
    return D()._playerCharacterSettings.GetAbilityDescriptors();
}

const std::vector<DamageTypeDescriptor>& GameSettings::GetDamageTypeDescriptors() const {
    return D()._playerCharacterSettings.GetDamageTypeDescriptors();
}

// This list says which resources are concerned, and ResourceTypesToDropWithDeathValue gives the
// number that goes with them. They are stored separately, so a change to one does not adjust the
// other.
const std::vector<ResourceType>& GameSettings::ResourceTypesToDropWithDeath() const {
    return D()._playerCharacterSettings.ResourceTypesToDropWithDeath();
}

float GameSettings::ResourceTypesToDropWithDeathValue() const {
    return D()._playerCharacterSettings.ResourceTypesToDropWithDeathValue();
}

float GameSettings::BoatExitDelay() const {
    return D()._playerCharacterSettings.BoatExitDelay();
}

// AbilityChargeValue, AbilityChargeStep and AutoChargeAbility are handed out as separate raw
// values. No charge is computed here, so the rule that combines them lives with the caller.
float GameSettings::AbilityChargeValue() const {
    return D()._playerCharacterSettings.AbilityChargeValue();
}

float GameSettings::AbilityChargeStep() const {
    return D()._playerCharacterSettings.AbilityChargeStep();
}

bool GameSettings::AutoChargeAbility() const {
    return D()._playerCharacterSettings.AutoChargeAbility();
}

float GameSettings::CurseDeathChance() const {
    return D()._playerCharacterSettings.CurseDeathChance();
}

float GameSettings::DoomDeathChance() const {
    return D()._playerCharacterSettings.DoomDeathChance();
}

float GameSettings::InvulnerabilityTimeout() const {
    return D()._playerCharacterSettings.InvulnerabilityTimeout();
}

float GameSettings::VampirismValue() const {
    return D()._playerCharacterSettings.VampirismValue();
}

const LevelBoostSet& GameSettings::PlayerLevelBoostSet() const {
    return D()._playerCharacterSettings.PlayerLevelBoostSet();
}

const WeaponDescriptor* GameSettings::GetWeaponDescriptor(std::string_view id) const {
    return D()._playerCharacterSettings.GetWeaponDescriptor(id);
}

// The farm section is passed in because the result depends on whether the player is holding an
// animal, and that section holds the speed reduction for it. The descriptor comes back by value,
// so editing it leaves the settings as they were.
PlayerCharacterDescriptor GameSettings::GetPlayerCharacterDescriptor(bool isHoldingAnimal) const {
    return D()._playerCharacterSettings.GetPlayerCharacterDescriptor(isHoldingAnimal, D()._farmSettings);
}

// Returns the stored descriptor itself by mutable reference, which is why the method is not const.
// A change made through it stays in the settings object, whereas GetPlayerCharacterDescriptor
// gives out a copy.
PlayerCharacterDescriptor& GameSettings::Dev_GetPlayerCharacterDescriptor() {
    return D()._playerCharacterSettings.CharacterDescriptor();
}

float GameSettings::GetWeaponAttackAngle(CharacterAction action) const {
    return D()._playerCharacterSettings.GetWeaponAttackAngle(action);
}

// An empty optional lets the caller keep its own color for a damage type without one. No default
// color is chosen here.
std::optional<wf::Color> GameSettings::GetDamageColor(DamageType damageType) const {
    return D()._playerCharacterSettings.GetDamageColor(damageType);
}

const AbilityAttackDescriptor* GameSettings::GetAbilityDescriptor(AbilityAttackType type) const {
    return D()._playerCharacterSettings.GetAbilityDescriptor(type);
}

std::optional<AtlasSprite> GameSettings::GetAbilityIcon(AbilityAttackType type) const {
    return D()._playerCharacterSettings.GetAbilityIcon(type);
}

std::vector<ResourceType> GameSettings::GetBackpackFilterResources(BackpackFilter::Type type) const {
    return D()._playerCharacterSettings.GetBackpackFilterResources(type);
}

std::vector<ResourcePrice> GameSettings::GetLevelUpRewards(int level) const {
    return D()._playerCharacterSettings.GetLevelUpRewards(level);
}

// Converts total experience to a level with the same PlayerLevelBoostSet that GetXPForPlayerLevel
// uses for the way back. Keeping both on one set is what makes them agree; changing one to another
// source would break the pairing.
int GameSettings::GetPlayerLevelForXP(int xp) const {
    return D()._playerCharacterSettings.PlayerLevelBoostSet().GetLevelForXP(xp);
}

// Player levels and island levels have separate tables. Use GetXPForIslandLevel for islands, since
// the same level number can need a different amount there.
int GameSettings::GetXPForPlayerLevel(int playerLevel) const {
    return D()._playerCharacterSettings.PlayerLevelBoostSet().GetXpForLevel(playerLevel);
}

const std::vector<EnemyDescriptor>& GameSettings::Enemies() const {
    return D()._enemySettings.Enemies();
}

const std::vector<EnemyClassIntValueDescriptor>& GameSettings::EnemyClassKillXP() const {
    return D()._enemySettings.EnemyClassKillXP();
}

float GameSettings::CaveCooldown() const {
    return D()._enemySettings.CaveCooldown();
}

float GameSettings::DistantIslandCooldown() const {
    return D()._enemySettings.DistantIslandCooldown();
}

bool GameSettings::IsCaveSkipTimerEnable() const {
    return D()._enemySettings.IsCaveSkipTimerEnable();
}

bool GameSettings::IsShipSkipTimerEnable() const {
    return D()._enemySettings.IsShipSkipTimerEnable();
}

float GameSettings::RespawnEnemyTime() const {
    return D()._enemySettings.RespawnEnemyTime();
}

float GameSettings::KrakenBossHealth() const {
    return D()._enemySettings.KrakenBossHealth();
}

float GameSettings::KrakenBossTentacleHealth() const {
    return D()._enemySettings.KrakenBossTentacleHealth();
}

float GameSettings::KrakenBossTentacleDamage() const {
    return D()._enemySettings.KrakenBossTentacleDamage();
}

bool GameSettings::AttackedEnemyPushOff() const {
    return D()._enemySettings.AttackedEnemyPushOff();
}

bool GameSettings::EnemyVoidZones() const {
    return D()._enemySettings.EnemyVoidZones();
}

bool GameSettings::StoreEnemyStateWithoutDeath() const {
    return D()._enemySettings.StoreEnemyStateWithoutDeath();
}

// Enemies have a boost set of their own, apart from PlayerLevelBoostSet. Tuning one does not move
// the other, even though the two share a type.
const LevelBoostSet& GameSettings::EnemyLevelBoostSet() const {
    return D()._enemySettings.EnemyLevelBoostSet();
}

// GetSpecialRaidEnemyLevelIndex takes a raid level index and leaves the lookup rule to the
// section. Use it rather than indexing this list directly.
const std::vector<int>& GameSettings::SpecialRaidEnemyLevelSet() const {
    return D()._enemySettings.SpecialRaidEnemyLevelSet();
}

// The two animal values here come from the animal section, although they stand among the enemy
// getters. AnimalRespawnTime further down is yet another value and belongs to the zone section.
float GameSettings::HuntSensivity() const {
    return D()._animalSettings.HuntSensivity();
}

float GameSettings::WildAnimalRespawnTimeout() const {
    return D()._animalSettings.WildAnimalRespawnTimeout();
}

// Answers for an enemy class, whereas GetEnemyDescriptor takes an enemy type. GetLocalEnemyType is
// the link from a class to a type.
int GameSettings::GetEnemyKillXP(AIEnemyClass enemyClass) const {
    return D()._enemySettings.GetEnemyKillXP(enemyClass);
}

const EnemyDescriptor* GameSettings::GetEnemyDescriptor(AIEnemyType enemyType) const {
    return D()._enemySettings.GetEnemyDescriptor(enemyType);
}

// Returned by value, unlike the enemy and trap descriptors beside it, so there is no null to test
// and the caller has its own copy.
GrenadeDescriptor GameSettings::GetGrenadeDescriptor(BulletType type) const {
    return D()._enemySettings.GetGrenadeDescriptor(type);
}

const DungeonTrapDescriptor* GameSettings::GetDangeonTrapDescriptor(DungeonTrapType type) const {
    return D()._enemySettings.GetDangeonTrapDescriptor(type);
}

int GameSettings::GetSpecialRaidEnemyLevelIndex(int specialRaidLevelIndex) const {
    return D()._enemySettings.GetSpecialRaidEnemyLevelIndex(specialRaidLevelIndex);
}

bool GameSettings::IsLocalEnemy(AIEnemyType type) const {
    return D()._enemySettings.IsLocalEnemy(type);
}

AIEnemyType GameSettings::GetLocalEnemyType(AIEnemyClass enemyClass) const {
    return D()._enemySettings.GetLocalEnemyType(enemyClass);
}

const std::string* GameSettings::GetEnemyIcon(AIEnemyType type) const {
    return D()._enemySettings.GetEnemyIcon(type);
}

const AnimalDescriptor* GameSettings::GetAnimalDescriptor(AIAnimalType type) const {
    return D()._animalSettings.GetAnimalDescriptor(type);
}

bool GameSettings::EnableBonusLoot() const {
    return D()._arenaSettings.EnableBonusLoot();
}

// Returned whether or not EnableBonusLoot() is true. The switch is not applied here, so callers
// have to check it before using the setup.
const LootSetup& GameSettings::BonusLootSetup() const {
    return D()._arenaSettings.BonusLootSetup();
}

float GameSettings::ArenaScoreValue() const {
    return D()._arenaSettings.ArenaScoreValue();
}

float GameSettings::ArenaEnemyRespawnTime() const {
    return D()._arenaSettings.ArenaEnemyRespawnTime();
}

// The default, base glyph and special glyph setups are three separate objects. GetArenaReward
// works from the glyph counts; these getters give the raw setups without any choice between them.
const ArenaRewardSetup& GameSettings::DefaultArenaReward() const {
    return D()._arenaSettings.DefaultArenaReward();
}

const ArenaRewardSetup& GameSettings::BaseGlyphArenaReward() const {
    return D()._arenaSettings.BaseGlyphArenaReward();
}

const ArenaRewardSetup& GameSettings::SpecialGlyphArenaReward() const {
    return D()._arenaSettings.SpecialGlyphArenaReward();
}

const std::vector<ArenaLevel>& GameSettings::ArenaLevelList() const {
    return D()._arenaSettings.ArenaLevelList();
}

const ArenaSkipTimeSettings& GameSettings::ArenaSkipTimerSettings() const {
    return D()._arenaSettings.ArenaSkipTimerSettings();
}

const std::string& GameSettings::DungeonSelectionUnlockMission() const {
    return D()._arenaSettings.DungeonSelectionUnlockMission();
}

bool GameSettings::IsDungeonSelectionAvailable() const {
    return D()._arenaSettings.IsDungeonSelectionAvailable();
}

const std::vector<ArenaEmemySet>& GameSettings::ArenaEnemySets() const {
    return D()._arenaSettings.ArenaEnemySets();
}

// Rooms for the first arena are kept apart: this list pairs with ArenaRoomDifficulty, and
// FirstArenaRoomSets pairs with FirstArenaRoomDifficulty. Take both lists from the same pair.
const std::vector<ArenaRoomSet>& GameSettings::ArenaRoomSets() const {
    return D()._arenaSettings.ArenaRoomSets();
}

const std::vector<int>& GameSettings::ArenaRoomDifficulty() const {
    return D()._arenaSettings.ArenaRoomDifficulty();
}

const std::vector<ArenaRoomSet>& GameSettings::FirstArenaRoomSets() const {
    return D()._arenaSettings.FirstArenaRoomSets();
}

const std::vector<int>& GameSettings::FirstArenaRoomDifficulty() const {
    return D()._arenaSettings.FirstArenaRoomDifficulty();
}

const std::vector<EnemyClassDescriptor>& GameSettings::EnemyClasses() const {
    return D()._arenaSettings.EnemyClasses();
}

const std::vector<AIEnemyClass>& GameSettings::ArenaBossCompanionClasses() const {
    return D()._arenaSettings.ArenaBossCompanionClasses();
}

int GameSettings::ArenaBossCompanionCount() const {
    return D()._arenaSettings.ArenaBossCompanionCount();
}

int GameSettings::PotionsForReward() const {
    return D()._arenaSettings.PotionsForReward();
}

float GameSettings::PotionRewardCooldown() const {
    return D()._arenaSettings.PotionRewardCooldown();
}

// Each pack has a size and a price in two separate settings. When changing a pack, look at both,
// since nothing here ties the amount to what it costs. The orb shard packs below are split in the
// same way.
int GameSettings::PotionsSmallPack() const {
    return D()._arenaSettings.PotionsSmallPack();
}

const ResourcePrice& GameSettings::PotionsSmallPackPrice() const {
    return D()._arenaSettings.PotionsSmallPackPrice();
}

int GameSettings::PotionsBigPack() const {
    return D()._arenaSettings.PotionsBigPack();
}

const ResourcePrice& GameSettings::PotionsBigPackPrice() const {
    return D()._arenaSettings.PotionsBigPackPrice();
}

const std::vector<SphereChanceData>& GameSettings::GetSphereRebornData() const {
    return D()._arenaSettings.GetSphereRebornData();
}

const std::vector<SphereChanceData>& GameSettings::GetSphereDropData() const {
    return D()._arenaSettings.GetSphereDropData();
}

const std::vector<float>& GameSettings::FakeSpheresFromShardsOdds() const {
    return D()._arenaSettings.FakeSpheresFromShardsOdds();
}

int GameSettings::MultiSphereRebornCount() const {
    return D()._arenaSettings.MultiSphereRebornCount();
}

int GameSettings::OrbsShardsForReward() const {
    return D()._arenaSettings.OrbsShardsForReward();
}

float GameSettings::OrbsShardsRewardCooldown() const {
    return D()._arenaSettings.OrbsShardsRewardCooldown();
}

int GameSettings::OrbsShardsSmallPack() const {
    return D()._arenaSettings.OrbsShardsSmallPack();
}

const ResourcePrice& GameSettings::OrbsShardsSmallPackPrice() const {
    return D()._arenaSettings.OrbsShardsSmallPackPrice();
}

int GameSettings::OrbsShardsBigPack() const {
    return D()._arenaSettings.OrbsShardsBigPack();
}

const ResourcePrice& GameSettings::OrbsShardsBigPackPrice() const {
    return D()._arenaSettings.OrbsShardsBigPackPrice();
}

// RebornPrice and RebornPriceX10 are two stored price lists. The second is not computed as ten
// times the first, so a change to the single price does not carry over. Each is a list because a
// price can name several resources.
const std::vector<ResourceSet>& GameSettings::RebornPrice() const {
    return D()._arenaSettings.RebornPrice();
}

const std::vector<ResourceSet>& GameSettings::RebornPriceX10() const {
    return D()._arenaSettings.RebornPriceX10();
}

int GameSettings::RecommendedLevel() const {
    return D()._arenaSettings.RecommendedLevel();
}

int GameSettings::HeroRaidsArenaLevelIndexToUnlock() const {
    return D()._arenaSettings.HeroRaidsArenaLevelIndexToUnlock();
}

const std::string& GameSettings::DefaultArenaWeapon() const {
    return D()._arenaSettings.DefaultArenaWeapon();
}

bool GameSettings::Is7GlyphsEnabled() const {
    return D()._arenaSettings.Is7GlyphsEnabled();
}

// A pointer rather than a reference, so a caller has to allow for there being no default set.
// GetArenaEnemySet is the lookup for a set by name.
const ArenaEmemySet* GameSettings::GetDefaultArenaEnemySet() const {
    return D()._arenaSettings.GetDefaultArenaEnemySet();
}

AbilityAttackType GameSettings::GetAbilityDemo(int index) const {
    return D()._arenaSettings.GetAbilityDemo(index);
}

float GameSettings::GetArenaScore(AIEnemyClass enemyClass) const {
    return D()._arenaSettings.GetArenaScore(enemyClass);
}

// Takes the progress from the caller instead of the stored one, which suits a caller with its own
// save data. The pointer is only lent for the call, and a null is passed through as it is.
ArenaReward GameSettings::GetArenaReward(int commonGlyphs, int specialGlyphs,
                                         IArenaRewardProgress* save) const {
    return D()._arenaSettings.GetArenaReward(commonGlyphs, specialGlyphs, save);
}

// Uses the progress given to SetArenaRewardProgress. If none was set, get() is null and the arena
// section receives a null pointer. The raw pointer carries no ownership; the shared_ptr member
// keeps the object alive during the call.
ArenaReward GameSettings::GetArenaReward(int commonGlyphs, int specialGlyphs) const {
    return D()._arenaSettings.GetArenaReward(commonGlyphs, specialGlyphs, _arenaRewardProgress.get());
}

int GameSettings::GetSpheresMergeCountFor(ResourceType sphereType) const {
    return D()._arenaSettings.GetSpheresMergeCountFor(sphereType);
}

// The section's method is spelled GetArenaEmemySet, like the type it returns. Renaming either one
// means changing this call too.
const ArenaEmemySet* GameSettings::GetArenaEnemySet(std::string_view name) const {
    return D()._arenaSettings.GetArenaEmemySet(name);
}

// Difficulty depends on both the chunk type and the tier, while the wave count in the next method
// depends only on the enemy level mode. The tier is handed over without a range check.
int GameSettings::GetChunkDifficulty(CaveChunkType type, int tier) const {
    return D()._arenaSettings.GetChunkDifficulty(type, tier);
}

int GameSettings::GetChunkWaveCount(EnemyLevelMode enemyLevelMode) const {
    return D()._arenaSettings.GetChunkWaveCount(enemyLevelMode);
}

// Each zone has its own pet switch in this group, so a pet can be on in one and off in another.
// They do not depend on one another here; ask for the zone the player is in.
bool GameSettings::CanSwitchActivePet() const {
    return D()._petSettings.CanSwitchActivePet();
}

bool GameSettings::IsPetAtBattleZoneEnabled() const {
    return D()._petSettings.IsPetAtBattleZoneEnabled();
}

bool GameSettings::IsPetAtHomeZoneEnabled() const {
    return D()._petSettings.IsPetAtHomeZoneEnabled();
}

bool GameSettings::IsPetAtArenaZoneEnabled() const {
    return D()._petSettings.IsPetAtArenaZoneEnabled();
}

bool GameSettings::IsPetAtHUBZoneEnabled() const {
    return D()._petSettings.IsPetAtHUBZoneEnabled();
}

float GameSettings::SlowdownPetNearEnemyRadius() const {
    return D()._petSettings.SlowdownPetNearEnemyRadius();
}

bool GameSettings::UseFirstPetForFree() const {
    return D()._petSettings.UseFirstPetForFree();
}

const std::vector<CharacterPetType>& GameSettings::CharacterPetOrder() const {
    return D()._petSettings.CharacterPetOrder();
}

// The subscription flag can change the time, so the caller has to find out the current state
// first. The settings do not know about subscriptions, and a value kept from before a purchase may
// no longer fit.
float GameSettings::PetOfferTime(bool hasAnySubscription) const {
    return D()._petSettings.PetOfferTime(hasAnySubscription);
}

float GameSettings::PetCooldownTime(bool hasAnySubscription) const {
    return D()._petSettings.PetCooldownTime(hasAnySubscription);
}

const PetContentDescriptor* GameSettings::GetPetContentDescriptor(CharacterPetType type) const {
    return D()._petSettings.GetPetContentDescriptor(type);
}

// The pet's speed is worked out against the player's descriptor, so the descriptor for the same
// holding state is built first. A change to the player or farm section can therefore change pet
// speed too. The descriptor is a temporary that ends with this statement, so the pet section must
// not keep a reference to it.
float GameSettings::GetPetSpeed(CharacterPetType type, bool inBattleZone, bool isHoldingAnimal) const {
    return D()._petSettings.GetPetSpeed(type, inBattleZone, GetPlayerCharacterDescriptor(isHoldingAnimal));
}

CharacterPetType GameSettings::GetPetOverride(CharacterPetType type, int id) const {
    return D()._petSettings.GetPetOverride(type, id);
}

float GameSettings::HeahthResourceSpawnChance() const {
    return D()._healingSettings.HeahthResourceSpawnChance();
}

float GameSettings::HeahthResourceHealValue() const {
    return D()._healingSettings.HeahthResourceHealValue();
}

// The timer, the video switch and the free first use are separate answers about the fountain. The
// paid offer for it is configured elsewhere, in the shop purchase section behind
// FountainOfferEnabled().
float GameSettings::HealingFountainTimer() const {
    return D()._healingSettings.HealingFountainTimer();
}

bool GameSettings::HealingFountainForVideo() const {
    return D()._healingSettings.HealingFountainForVideo();
}

bool GameSettings::FirstHealingFountainForFree() const {
    return D()._healingSettings.FirstHealingFountainForFree();
}

// The zone section holds a separate respawn time for each kind of object, so changing one leaves
// the others alone. SurfaceEnemyRespawnTime here and RespawnEnemyTime from the enemy section are
// different settings.
float GameSettings::HoleRespawnTime() const {
    return D()._zoneSetting.HoleRespawnTime();
}

float GameSettings::ResourceSpawnPointRespawnTime() const {
    return D()._zoneSetting.ResourceSpawnPointRespawnTime();
}

float GameSettings::BigTreeRespawnTime() const {
    return D()._zoneSetting.BigTreeRespawnTime();
}

float GameSettings::SurfaceEnemyRespawnTime() const {
    return D()._zoneSetting.SurfaceEnemyRespawnTime();
}

float GameSettings::AnimalRespawnTime() const {
    return D()._zoneSetting.AnimalRespawnTime();
}

const std::string& GameSettings::FirstInventoryItemToSpawn() const {
    return D()._zoneSetting.FirstInventoryItemToSpawn();
}

// Chances and amounts are two lists for holes: this one and HoleSpawnAmounts(). Enemies likewise
// have EnemyResourceSpawnChances and EnemyDropSpawnAmounts. A resource added to one list is not
// added to the other by anything here.
const std::vector<ResourceSpawnChance>& GameSettings::HoleSpawnChances() const {
    return D()._zoneSetting.HoleSpawnChances();
}

float GameSettings::FossilHoleSpawnChance() const {
    return D()._zoneSetting.FossilHoleSpawnChance();
}

const std::vector<ResourceDropChance>& GameSettings::StartResourceHoleDropChances() const {
    return D()._zoneSetting.StartResourceHoleDropChances();
}

const std::vector<ResourceType>& GameSettings::FirstFossils() const {
    return D()._zoneSetting.FirstFossils();
}

const std::vector<ResourceSpawnChance>& GameSettings::ShellSpawnChances() const {
    return D()._zoneSetting.ShellSpawnChances();
}

const std::vector<ResourceSpawnAmount>& GameSettings::HoleSpawnAmounts() const {
    return D()._zoneSetting.HoleSpawnAmounts();
}

bool GameSettings::AllSpawnAmounts() const {
    return D()._zoneSetting.AllSpawnAmounts();
}

const std::vector<ResourceSpawnChance>& GameSettings::EnemyResourceSpawnChances() const {
    return D()._zoneSetting.EnemyResourceSpawnChances();
}

const std::vector<ResourceSpawnChance>& GameSettings::EnemyResourceEmitterSpawnChances() const {
    return D()._zoneSetting.EnemyResourceEmitterSpawnChances();
}

const std::vector<ResourceSpawnAmount>& GameSettings::EnemyDropSpawnAmounts() const {
    return D()._zoneSetting.EnemyDropSpawnAmounts();
}

// Boss drops and boss chest drops are separate lists from ordinary enemy drops, so a resource
// meant for all three has to be entered in each.
const std::vector<ResourceSpawnAmount>& GameSettings::BossDropSpawnAmounts() const {
    return D()._zoneSetting.BossDropSpawnAmounts();
}

const std::vector<ResourceSpawnAmount>& GameSettings::BossChestDropSpawnAmounts() const {
    return D()._zoneSetting.BossChestDropSpawnAmounts();
}

const std::vector<ResourceChestSpawnPreset>& GameSettings::ResourceChestSpawnPresets() const {
    return D()._zoneSetting.ResourceChestSpawnPresets();
}

bool GameSettings::ResourceChestsAlwaysActive() const {
    return D()._zoneSetting.ResourceChestsAlwaysActive();
}

bool GameSettings::EnemyResourceEmittersAlwaysActive() const {
    return D()._zoneSetting.EnemyResourceEmittersAlwaysActive();
}

float GameSettings::EquipmentDropChance() const {
    return D()._zoneSetting.EquipmentDropChance();
}

// The offer section has several times that are easy to mix up: how long an offer lasts, how long a
// boost lasts, and two cooldowns. The pet and gem offers use other settings, PetOfferTime and
// GemsOfferTime.
float GameSettings::OfferTime() const {
    return D()._offerSettings.OfferTime();
}

float GameSettings::BoostTime() const {
    return D()._offerSettings.BoostTime();
}

float GameSettings::BoostCooldownTime() const {
    return D()._offerSettings.BoostCooldownTime();
}

float GameSettings::ChestCooldownTime() const {
    return D()._offerSettings.ChestCooldownTime();
}

int GameSettings::ChestMoneyXPeriod() const {
    return D()._offerSettings.ChestMoneyXPeriod();
}

float GameSettings::ResourceDownScale() const {
    return D()._offerSettings.ResourceDownScale();
}

bool GameSettings::DisableStaticOffers() const {
    return D()._offerSettings.DisableStaticOffers();
}

const std::string& GameSettings::OffersAfterMission() const {
    return D()._offerSettings.OffersAfterMission();
}

// Three independent switches decide whether offer time, boost time and boost cooldown are saved. A
// boost's activity can be saved while its cooldown is not, so check the one that matches the value
// being stored.
bool GameSettings::SaveActiveOfferTime() const {
    return D()._offerSettings.SaveActiveOfferTime();
}

bool GameSettings::SaveBoostActivityTime() const {
    return D()._offerSettings.SaveBoostActivityTime();
}

bool GameSettings::SaveBoostCooldownTime() const {
    return D()._offerSettings.SaveBoostCooldownTime();
}

int GameSettings::GetOfferDropChance(OfferResourceType offerType) const {
    return D()._offerSettings.GetOfferDropChance(offerType);
}

// The step is passed on as it is, so wrapping or limiting it is up to the offer section. The set
// comes back by value and belongs to the caller.
ChestResourceSet GameSettings::GetChestResourceSet(int step) const {
    return D()._offerSettings.GetChestResourceSet(step);
}

bool GameSettings::ResourceOfferEnabled() const {
    return D()._resourceOfferSettings.ResourceOfferEnabled();
}

bool GameSettings::ShowResourceCollectTip() const {
    return D()._resourceOfferSettings.ShowResourceCollectTip();
}

bool GameSettings::ResourcePackOfferEnabled() const {
    return D()._resourceOfferSettings.ResourcePackOfferEnabled();
}

int GameSettings::ResourcePackOfferCooldown() const {
    return D()._resourceOfferSettings.ResourcePackOfferCooldown();
}

// Resource packs can be turned off in two ways: by resource type in this list and by string in
// ResourcePackOfferDisabled(). Neither getter looks at the other, so a full check needs both as
// well as ResourcePackOfferEnabled().
const std::vector<ResourceType>& GameSettings::ResourcePackOfferDisalbleTypes() const {
    return D()._resourceOfferSettings.ResourcePackOfferDisalbleTypes();
}

const std::vector<std::string>& GameSettings::ResourcePackOfferDisabled() const {
    return D()._resourceOfferSettings.ResourcePackOfferDisabled();
}

const std::vector<ResourceType>& GameSettings::ResourceOfferWithSpecialUnlock() const {
    return D()._resourceOfferSettings.ResourceOfferWithSpecialUnlock();
}

// Single resource offers and pack offers have different config types and lookups. A type found
// here need not be found by GetResourcePackOfferConfig, so test each pointer separately.
const ResourceOfferConfig* GameSettings::GetResourceOfferConfig(ResourceType type) const {
    return D()._resourceOfferSettings.GetResourceOfferConfig(type);
}

const ResourcePackOfferConfig* GameSettings::GetResourcePackOfferConfig(ResourceType type) const {
    return D()._resourceOfferSettings.GetResourcePackOfferConfig(type);
}

// The battle pass and farm pass sections share member names such as IsEnabled, DefaultCell and
// MissionToUnlock. The prefix added here tells them apart, so check which section a forward uses
// when copying one.
bool GameSettings::IsBattlePassEnabled() const {
    return D()._battlePassSettings.IsEnabled();
}

const std::vector<BattlePassSet>& GameSettings::BattlePasses() const {
    return D()._battlePassSettings.BattlePasses();
}

const PremiumPassEntryCell& GameSettings::BattlePassDefaultCell() const {
    return D()._battlePassSettings.DefaultCell();
}

const std::string& GameSettings::BattlePassMissionToUnlock() const {
    return D()._battlePassSettings.MissionToUnlock();
}

const BattlePassSet* GameSettings::GetBattlePass(std::string_view passId) const {
    return D()._battlePassSettings.GetBattlePass(passId);
}

int GameSettings::GetBattlePassNumber(std::string_view passId) const {
    return D()._battlePassSettings.GetBattlePassNumber(passId);
}

// Belongs to the battle pass, although the name does not say so. The pointer allows for an index
// without a price, which is different from a price with amount 0.
const ResourceSet* GameSettings::GetDayUnlockPrice(int index) const {
    return D()._battlePassSettings.GetDayUnlockPrice(index);
}

// Screen data can be found by color here or by pass id in the next overload. An enum or a string
// picks between them at compile time. The farm pass has only the lookup by scheme, and it returns
// a different type.
const PassScreenData* GameSettings::GetPassScreenData(PassColor color) const {
    return D()._battlePassSettings.GetPassScreenData(color);
}

const PassScreenData* GameSettings::GetPassScreenData(std::string_view passId) const {
    return D()._battlePassSettings.GetPassScreenData(passId);
}

bool GameSettings::IsFarmPassEnabled() const {
    return D()._farmPassSettings.IsEnabled();
}

const std::vector<FarmPassSet>& GameSettings::FarmPasses() const {
    return D()._farmPassSettings.FarmPasses();
}

const PremiumPassEntryCell& GameSettings::FarmPassDefaultCell() const {
    return D()._farmPassSettings.DefaultCell();
}

const std::string& GameSettings::FarmPassMissionToUnlock() const {
    return D()._farmPassSettings.MissionToUnlock();
}

// Called an upgrade cost multiplier here and UpgradePriceMultiplier in the farm pass section. Only
// the factor is returned; multiplying and rounding are the caller's work.
float GameSettings::FarmPassMissionUpgradeCostMultiplier() const {
    return D()._farmPassSettings.UpgradePriceMultiplier();
}

const FarmPassSet* GameSettings::GetFarmPass(std::string_view passId) const {
    return D()._farmPassSettings.GetFarmPass(passId);
}

int GameSettings::GetFarmPassNumber(std::string_view passId) const {
    return D()._farmPassSettings.GetFarmPassNumber(passId);
}

bool GameSettings::IsFarmPassMissionAllowed(PassMission::MissionType type) const {
    return D()._farmPassSettings.IsMissionAllowed(type);
}

const FarmPassScreenData* GameSettings::GetFarmPassScreenData(FarmPassColorScheme scheme) const {
    return D()._farmPassSettings.GetPassScreenData(scheme);
}

const std::vector<ContentDownloadTrigger>& GameSettings::GetContentDownloadTriggers() const {
    return D()._contentDownloadSettings.GetContentDownloadTriggers();
}

// When this is false the level-start scheduler runs actions as they are added, so the priorities
// given by the next method no longer decide their order.
bool GameSettings::GameSessionSheluderEnabled() const {
    return D()._gameSessionSettings.GameSessionSheluderEnabled();
}

// A result of 0 does not show whether an entry exists, since a stored priority may also be 0.
// Priorities can be negative, so an action without an entry gets a higher number than one stored
// with -3. When a type is listed twice, the later entry has no effect.
int GameSettings::GetGameSessionActionPriority(GameSessionActionType type) const {
    return D()._gameSessionSettings.GetGameSessionActionPriority(type);
}

// An action with no entry waits for play to begin, because the lookup then answers false. To let a
// new action run earlier, add an entry with the flag set.
bool GameSettings::IsGameSessionActionBeforeGameplayStarts(GameSessionActionType type) const {
    return D()._gameSessionSettings.IsGameSessionActionBeforeGameplayStarts(type);
}

bool GameSettings::QuestsEnabled() const {
    return D()._questSettings.QuestsEnabled();
}

bool GameSettings::IgnoreQuestsInfo() const {
    return D()._questSettings.IgnoreQuestsInfo();
}

const std::string& GameSettings::QuestStartAfterMission() const {
    return D()._questSettings.QuestStartAfterMission();
}

const std::string& GameSettings::KeeperQuestStartAfterMission() const {
    return D()._questSettings.KeeperQuestStartAfterMission();
}

const std::string& GameSettings::KeeperQuestStartAfterQuestSequence() const {
    return D()._questSettings.KeeperQuestStartAfterQuestSequence();
}

const std::vector<QuestMissionDescriptor>& GameSettings::Quests() const {
    return D()._questSettings.Quests();
}

const std::vector<QuestSequenceDescriptor>& GameSettings::QuestSequences() const {
    return D()._questSettings.QuestSequences();
}

const std::vector<std::string>& GameSettings::QuestNpcs() const {
    return D()._questSettings.QuestNpcs();
}

int GameSettings::MaxAwailableQuests() const {
    return D()._questSettings.MaxAwailableQuests();
}

bool GameSettings::EnableQuestValidation() const {
    return D()._questSettings.EnableQuestValidation();
}

bool GameSettings::QuestHintInAllLocations() const {
    return D()._questSettings.QuestHintInAllLocations();
}

bool GameSettings::AllowGeneratedQuestRestart() const {
    return D()._questSettings.AllowGeneratedQuestRestart();
}

// The vector is a fresh one owned by the caller, but it holds plain pointers that own nothing. Do
// not delete them, and do not keep them after the settings change.
std::vector<const QuestSequenceDescriptor*> GameSettings::GeneratedQuestSequences() const {
    return D()._questSettings.GeneratedQuestSequences();
}

// Reports success through the return value and the quest through the reference. Read quest only
// after true. The caller supplies the object, so it ends up with its own quest rather than a
// pointer into the settings.
bool GameSettings::TryGetQuest(std::string_view questId, QuestMissionDescriptor& quest) const {
    return D()._questSettings.TryGetQuest(questId, quest);
}

bool GameSettings::TryGetQuestWithBlueprint(std::string_view blueprintId,
                                            QuestMissionDescriptor& quest) const {
    return D()._questSettings.TryGetQuestWithBlueprint(blueprintId, quest);
}

// The same question as the overload above, but with the result in an optional. The caller needs no
// default-made quest beforehand and cannot mistake an untouched one for a hit.
std::optional<QuestMissionDescriptor> GameSettings::TryGetQuestWithBlueprint(
    std::string_view blueprintId) const {
    return D()._questSettings.TryGetQuestWithBlueprint(blueprintId);
}

// Returns full quest objects by value. Do not assume that the result has as many entries as
// questIds, or line the two up by index, without checking how the section treats unknown ids.
std::vector<QuestMissionDescriptor> GameSettings::GetQuests(const std::vector<std::string>& questIds) const {
    return D()._questSettings.GetQuests(questIds);
}

// Takes the id of a sequence, while GetQuestSequenceOfQuest takes the id of a quest and finds the
// sequence around it. Both ids are strings, so the compiler will not notice a mix-up.
const QuestSequenceDescriptor* GameSettings::GetQuestSequence(std::string_view sequenceId) const {
    return D()._questSettings.GetQuestSequence(sequenceId);
}

const QuestSequenceDescriptor* GameSettings::GetQuestSequenceOfQuest(std::string_view questId) const {
    return D()._questSettings.GetQuestSequenceOfQuest(questId);
}

const std::string* GameSettings::GetQuestSequenceIcon(std::string_view sequenceId) const {
    return D()._questSettings.GetQuestSequenceIcon(sequenceId);
}

const NPCQuestDescriptor* GameSettings::GetQuestQuestNPCDescriptor(std::string_view ownerId) const {
    return D()._questSettings.GetQuestQuestNPCDescriptor(ownerId);
}

bool GameSettings::IsLocationWithQuestTaskCardPriority(std::string_view levelName) const {
    return D()._questSettings.IsLocationWithQuestTaskCardPriority(levelName);
}

const MissionsList* GameSettings::GetMissionsListFor(std::string_view levelName) const {
    return D()._missionSettings.GetMissionsListFor(levelName);
}

int GameSettings::GetNewMissionTarget(std::string_view missionId) const {
    return D()._missionSettings.GetNewMissionTarget(missionId);
}

// The talk is returned as raw JSON pieces, not as typed objects. Decoding is left to the caller,
// so a mistake in their content may show up only there.
std::vector<ser::RawJson> GameSettings::GetMissionNPCTalk(std::string_view talkId) const {
    return D()._missionSettings.GetMissionNPCTalk(talkId);
}

// Copies the section's level names into a vector, so callers get an ordinary list that stays valid
// on its own. Order and duplicates are kept as the section yields them, and with no names the
// result is empty.
std::vector<std::string> GameSettings::EnumerateLevelNames() const {
    std::vector<std::string> names;
    // The loop variable is a reference, and push_back makes the copy. That copy is needed because
    // the names must outlive the range, which may exist only for the duration of the loop.
    for (const std::string& name : D()._missionSettings.EnumerateLevelNames()) names.push_back(name);
    return names;
}

std::string GameSettings::GetResourceMissionTaskKey(ResourceType type) const {
    return D()._missionSettings.GetResourceMissionTaskKey(type);
}

float GameSettings::TutorialCameraDelayTime() const {
    return D()._missionSettings.TutorialCameraDelayTime();
}

float GameSettings::TutorialCameraFocusTime() const {
    return D()._missionSettings.TutorialCameraFocusTime();
}

const std::vector<std::string>& GameSettings::DisabledTutorials() const {
    return D()._missionSettings.DisabledTutorials();
}

// The switch for the value in OverridedXpForCell(). That getter returns its number even when the
// override is off, so test this one first; otherwise fall back to the ordinary cell values
// SmallCellXP and BigCellXP.
bool GameSettings::OverrideXpForCellsEnable() const {
    return D()._missionSettings.OverrideXpForCellsEnable();
}

int GameSettings::OverridedXpForCell() const {
    return D()._missionSettings.OverridedXpForCell();
}

// Goes together with MissionAutoCompliteDelay(), which returns a delay whether or not automatic
// completion is on.
bool GameSettings::IsAllMissionsAutoCompliteEnabled() const {
    return D()._missionSettings.IsAllMissionsAutoCompliteEnabled();
}

float GameSettings::MissionAutoCompliteDelay() const {
    return D()._missionSettings.MissionAutoCompliteDelay();
}

const std::vector<MissionProperty>& GameSettings::MissionPropertyOverrides() const {
    return D()._missionSettings.MissionPropertyOverrides();
}

bool GameSettings::HideMissionRewardView() const {
    return D()._missionSettings.HideMissionRewardView();
}

int GameSettings::MaxTaskCardTutorialLevel() const {
    return D()._missionSettings.MaxTaskCardTutorialLevel();
}

const std::vector<ResourceExchangeRate>& GameSettings::GetResourceExchangeRates() const {
    return D()._shopSettings.GetResourceExchangeRates();
}

// Forwards to GetGemsExchangeRate, which is singular in the shop section but returns the whole
// list, unlike GetResourceExchangeRate, which finds one entry.
const std::vector<GemsExchangeRate>& GameSettings::GetGemsExchangeRates() const {
    return D()._shopSettings.GetGemsExchangeRate();
}

const std::vector<ShellsExchangeRate>& GameSettings::GetShellsExchangeRates() const {
    return D()._shopSettings.GetShellsExchangeRates();
}

const ResourceExchangeRate* GameSettings::GetResourceExchangeRate(ResourceType type) const {
    return D()._shopSettings.GetResourceExchangeRate(type);
}

// A separate lookup from GetResourceExchangeRate above. This one returns its own copy in an
// optional, so the rate need not exist as an entry in the settings list. Test for a value before
// use.
std::optional<ResourceExchangeRate> GameSettings::GetStoreResourceExchangeRate(ResourceType type) const {
    return D()._shopSettings.GetStoreResourceExchangeRate(type);
}

std::vector<ResourceType> GameSettings::GetStoreResourceExchangeRateTypes() const {
    return D()._shopSettings.GetStoreResourceExchangeRateTypes();
}

int GameSettings::GetGemShopPrice(ResourceType type) const {
    return D()._shopSettings.GetGemShopPrice(type);
}

std::vector<ResourceSet> GameSettings::GetMissionResourceRequirements(std::string_view missionId) const {
    return D()._shopSettings.GetMissionResourceRequirements(missionId);
}

// The black market and the store for real purchases have separate factors. GlobalSaleFactor() is a
// third one, kept in the purchase section, and none of them is applied to another here.
float GameSettings::BlackMarketFactor() const {
    return D()._shopSettings.BlackMarketFactor();
}

float GameSettings::IapStoreFactor() const {
    return D()._shopSettings.IapStoreFactor();
}

int GameSettings::GemPrice() const {
    return D()._shopSettings.GemPrice();
}

bool GameSettings::PriceInGemsOnly() const {
    return D()._shopSettings.PriceInGemsOnly();
}

ResourceType GameSettings::GemShopPriceResource() const {
    return D()._shopSettings.GemShopPriceResource();
}

bool GameSettings::IsVipAvailable() const {
    return D()._vipSettings.IsVipAvailable();
}

bool GameSettings::ShowVipAfterExpire() const {
    return D()._vipSettings.ShowVipAfterExpire();
}

int GameSettings::VipDailyTickets() const {
    return D()._vipSettings.VipDailyTickets();
}

int GameSettings::AdditionalBackpackSize() const {
    return D()._vipSettings.AdditionalBackpackSize();
}

bool GameSettings::SaveVIPBackpackSpaceHisory() const {
    return D()._vipSettings.SaveVIPBackpackSpaceHisory();
}

// Answered by the purchase section, although it stands among the VIP getters. The section's
// product list is also available as RemoveAdsProductIds(); asking here keeps the matching rule in
// one place.
bool GameSettings::IsProductRemoveAds(std::string_view productID) const {
    return D()._iapSettings.IsProductRemoveAds(productID);
}

// The method and its enum type share a name, hence the settings:: qualifier. Without it, code
// inside the class would find the method instead of the type.
settings::CharacterPetVipBehavior GameSettings::CharacterPetVipBehavior() const {
    return D()._vipSettings.CharacterPetVipBehavior();
}

CharacterPetType GameSettings::CharacterPetVipAutoEquip() const {
    return D()._vipSettings.CharacterPetVipAutoEquip();
}

// An empty optional means there is no first mission, which is clearer than an empty string. For
// testing a given mission use IsMissionForShowVipOffer, which need not be limited to this first
// one.
std::optional<std::string> GameSettings::FirstMissionForShowVipOffer() const {
    return D()._vipSettings.FirstMissionForShowVipOffer();
}

bool GameSettings::IsMissionForShowVipOffer(std::string_view id) const {
    return D()._vipSettings.IsMissionForShowVipOffer(id);
}

int GameSettings::GlobalMoneyPriceSale() const {
    return D()._iapSettings.GlobalMoneyPriceSale();
}

bool GameSettings::IapStoreAvailable() const {
    return D()._iapSettings.IapStoreAvailable();
}

bool GameSettings::IapStoreShowAllPacks() const {
    return D()._iapSettings.IapStoreShowAllPacks();
}

bool GameSettings::IapStorePackOneUseEnable() const {
    return D()._iapSettings.IapStorePackOneUseEnable();
}

const std::vector<IAPStoreBundleType>& GameSettings::IapStorePackOneUseForced() const {
    return D()._iapSettings.IapStorePackOneUseForced();
}

const std::vector<std::string>& GameSettings::RemoveAdsProductIds() const {
    return D()._iapSettings.RemoveAdsProductIds();
}

// The amount of the extension. Which products grant it is a separate question, answered by
// IsProductExtendsBagCapacity.
int GameSettings::BagExtendCapacityValue() const {
    return D()._iapSettings.BagExtendCapacityValue();
}

const settings::IAPStoreSettings& GameSettings::IAPStoreSettings() const {
    return D()._iapSettings.IAPStoreSettings();
}

const std::string& GameSettings::IAPStoreGemsId() const {
    return D()._iapSettings.IAPStoreGemsId();
}

int GameSettings::IAPStoreGoldOfferSale() const {
    return D()._iapSettings.IAPStoreGoldOfferSale();
}

bool GameSettings::IsNoAdsAvailable() const {
    return D()._iapSettings.IsNoAdsAvailable();
}

bool GameSettings::StoreNoAdsAvailable() const {
    return D()._iapSettings.StoreNoAdsAvailable();
}

bool GameSettings::IsNoAdsAvailableWithActiveVip() const {
    return D()._iapSettings.IsNoAdsAvailableWithActiveVip();
}

bool GameSettings::UseNoAds2() const {
    return D()._iapSettings.UseNoAds2();
}

bool GameSettings::IsNoAdsBlockStoreTickets() const {
    return D()._iapSettings.IsNoAdsBlockStoreTickets();
}

bool GameSettings::IsNoAdsForceAfterRateApp() const {
    return D()._iapSettings.IsNoAdsForceAfterRateApp();
}

// Returns a delay as a float in spite of the Is prefix. Used in a condition, it would turn into
// true for any delay other than 0, so take the yes or no from IsNoAdsForceAfterRateApp.
float GameSettings::IsNoAdsForceAfterRateAppDelay() const {
    return D()._iapSettings.IsNoAdsForceAfterRateAppDelay();
}

int GameSettings::NoAdsForceAfterInterstitialNumber() const {
    return D()._iapSettings.NoAdsForceAfterInterstitialNumber();
}

int GameSettings::GemsOfferTime() const {
    return D()._iapSettings.GemsOfferTime();
}

int GameSettings::GemsOfferPeriod() const {
    return D()._iapSettings.GemsOfferPeriod();
}

const std::vector<BundleOfferConfig>& GameSettings::BundleOfferConfigs() const {
    return D()._iapSettings.BundleOfferConfigs();
}

bool GameSettings::GemsHudOfferEnabled() const {
    return D()._iapSettings.GemsHudOfferEnabled();
}

bool GameSettings::FountainOfferEnabled() const {
    return D()._iapSettings.FountainOfferEnabled();
}

float GameSettings::FountainOfferCooldown() const {
    return D()._iapSettings.FountainOfferCooldown();
}

const std::string& GameSettings::DefaultOffer() const {
    return D()._iapSettings.DefaultOffer();
}

bool GameSettings::AutoShowTicketsStore() const {
    return D()._iapSettings.AutoShowTicketsStore();
}

float GameSettings::AutoShowTicketsStoreDelay() const {
    return D()._iapSettings.AutoShowTicketsStoreDelay();
}

bool GameSettings::ShowStarterPackInStoreImmediately() const {
    return D()._iapSettings.ShowStarterPackInStoreImmediately();
}

int GameSettings::BundleOfferScreentType() const {
    return D()._iapSettings.BundleOfferScreentType();
}

int GameSettings::SmallOfferScreentType() const {
    return D()._iapSettings.SmallOfferScreentType();
}

int GameSettings::FullscreenOfferStyle() const {
    return D()._iapSettings.FullscreenOfferStyle();
}

float GameSettings::TraderYOffset() const {
    return D()._iapSettings.TraderYOffset();
}

bool GameSettings::BagExtensionEveryPurchaseEnable() const {
    return D()._iapSettings.BagExtensionEveryPurchaseEnable();
}

const std::vector<ResourceType>& GameSettings::ShopResourceOrder() const {
    return D()._iapSettings.ShopResourceOrder();
}

int GameSettings::ShopMoneyCountForRewardedVideo() const {
    return D()._iapSettings.ShopMoneyCountForRewardedVideo();
}

int GameSettings::ShopMoneyRewardedVideoCount() const {
    return D()._iapSettings.ShopMoneyRewardedVideoCount();
}

const std::string& GameSettings::AllDailySlotsAfterMission() const {
    return D()._iapSettings.AllDailySlotsAfterMission();
}

// The plain name, the 2 and the 3 are three independent settings, each with a matching
// GemsStoreBundleToMissionStart value. Keep the numbers paired when reading a start and an end;
// the raid bundle has a start value only.
const std::string& GameSettings::GemsStoreBundleAfterMissionStart() const {
    return D()._iapSettings.GemsStoreBundleAfterMissionStart();
}

const std::string& GameSettings::GemsStoreBundleAfterMissionStart2() const {
    return D()._iapSettings.GemsStoreBundleAfterMissionStart2();
}

const std::string& GameSettings::GemsStoreBundleAfterMissionStart3() const {
    return D()._iapSettings.GemsStoreBundleAfterMissionStart3();
}

const std::string& GameSettings::GemsStoreBundleToMissionStart() const {
    return D()._iapSettings.GemsStoreBundleToMissionStart();
}

const std::string& GameSettings::GemsStoreBundleToMissionStart2() const {
    return D()._iapSettings.GemsStoreBundleToMissionStart2();
}

const std::string& GameSettings::GemsStoreBundleToMissionStart3() const {
    return D()._iapSettings.GemsStoreBundleToMissionStart3();
}

const std::string& GameSettings::RaidStoreBundleAfterMissionStart() const {
    return D()._iapSettings.RaidStoreBundleAfterMissionStart();
}

// Also used in this file for home part prices, home upgrade prices and the choice of home parts
// for drop and shop. A change to this one setting therefore shifts all three. GlobalMoneyPriceSale
// is a different value and takes no part in them.
float GameSettings::GlobalSaleFactor() const {
    return D()._iapSettings.GlobalSaleFactor();
}

bool GameSettings::IsProductExtendsBagCapacity(std::string_view productID) const {
    return D()._iapSettings.IsProductExtendsBagCapacity(productID);
}

const StoreIAPResourceVisualConfig* GameSettings::GetStoreResourceVisualConfig(
    ResourceType resourceType) const {
    return D()._iapSettings.GetStoreResourceVisualConfig(resourceType);
}

// Bundle offers and single purchase offers for a mission are looked up separately and have
// different config types. A mission may have either, so a miss here says nothing about
// GetIapOfferConfigForMission.
const BundleOfferConfig* GameSettings::GetBundleOfferConfigForMission(std::string_view missionID) const {
    return D()._iapSettings.GetBundleOfferConfigForMission(missionID);
}

const IapOfferConfig* GameSettings::GetIapOfferConfigForMission(std::string_view missionID) const {
    return D()._iapSettings.GetIapOfferConfigForMission(missionID);
}

float GameSettings::GetIAPResourceOfferCooldown(IAPStoreBundleType type) const {
    return D()._iapSettings.GetIAPResourceOfferCooldown(type);
}

// The entry depends on how often the offer has been shown, so the caller must keep that count and
// pass the current one. The same bundle type can give another time later on.
const IAPStoreLimitedBundleTime* GameSettings::GetIAPStoreLimitedBundleTime(IAPStoreBundleType type,
                                                                            int offerShowsCount) const {
    return D()._iapSettings.GetIAPStoreLimitedBundleTime(type, offerShowsCount);
}

bool GameSettings::IsStorePackDisabledInScreen(IAPStoreBundleType bundleType) const {
    return D()._iapSettings.IsStorePackDisabledInScreen(bundleType);
}

// The color is written to the reference, and the return value tells whether it may be used. On
// false the caller should fall back to its own color.
bool GameSettings::TryGetResourceSpecialOfferColor(std::string_view productId,
                                                   ResourceSpecialOfferColor& color) const {
    return D()._iapSettings.TryGetResourceSpecialOfferColor(productId, color);
}

bool GameSettings::LevelDailyMissionSetEnabled() const {
    return D()._levelDailyMissionSet.Enabled();
}

bool GameSettings::ShowDailyResourcePopup() const {
    return D()._levelDailyMissionSet.ShowResourcePopup();
}

float GameSettings::MissionDailyResourceCountMultiplier() const {
    return D()._levelDailyMissionSet.ResourceCountMultiplier();
}

const std::vector<int>& GameSettings::DailyOfferPriceOrder() const {
    return D()._levelDailyMissionSet.PriceOrder();
}

int GameSettings::GemsPerVideo() const {
    return D()._levelDailyMissionSet.GemsPerVideo();
}

int GameSettings::MaxOfferCount() const {
    return D()._levelDailyMissionSet.MaxOfferCount();
}

const MissionDailyDataSet* GameSettings::GetMissionDailyDataSet(std::string_view level,
                                                                std::string_view mission) const {
    return D()._levelDailyMissionSet.GetMissionDailyDataSet(level, mission);
}

// Takes the set by reference, while GetMissionDailyDataSet returns a pointer. Check that pointer
// for null before dereferencing it for this call.
int GameSettings::MissionDailyMinOfferPrice(const MissionDailyDataSet& set) const {
    return D()._levelDailyMissionSet.MinOfferPrice(set);
}

const std::vector<ResourceSettingDescriptor>& GameSettings::ResourceSettingDescriptors() const {
    return D()._resourceSettings.ResourceSettingDescriptors();
}

const ResourceSettingDescriptor* GameSettings::GetResourceSettingDescriptor(ResourceType resourceType) const {
    return D()._resourceSettings.GetResourceSettingDescriptor(resourceType);
}

// Only the switch. The limit comes from UpgradesForVideoMax(), which returns its number even when
// the feature is off.
bool GameSettings::UpgradesForVideoEnable() const {
    return D()._upgradeSettings.UpgradesForVideoEnable();
}

int GameSettings::UpgradesForVideoMax() const {
    return D()._upgradeSettings.UpgradesForVideoMax();
}

// The start amount, its maximum, the time and the progression values are returned one by one. The
// growth itself is not calculated here, so the maximum is not applied to this result.
int GameSettings::UpgradeScreenMoneyAmount() const {
    return D()._upgradeSettings.UpgradeScreenMoneyAmount();
}

int GameSettings::UpgradeScreenMoneyAmountMax() const {
    return D()._upgradeSettings.UpgradeScreenMoneyAmountMax();
}

int GameSettings::UpgradeScreenMoneyTime() const {
    return D()._upgradeSettings.UpgradeScreenMoneyTime();
}

bool GameSettings::UpgradeScreenMoneyUseProgression() const {
    return D()._upgradeSettings.UpgradeScreenMoneyUseProgression();
}

int GameSettings::UpgradeScreenMoneyProgressionStep() const {
    return D()._upgradeSettings.UpgradeScreenMoneyProgressionStep();
}

int GameSettings::UpgradeScreenMoneyProgressionPeriod() const {
    return D()._upgradeSettings.UpgradeScreenMoneyProgressionPeriod();
}

bool GameSettings::NewFactoryUpgradeMode() const {
    return D()._upgradeSettings.NewFactoryUpgradeMode();
}

bool GameSettings::FactoryAsTargetForUpgradeMission() const {
    return D()._upgradeSettings.FactoryAsTargetForUpgradeMission();
}

const std::vector<UpgradeType>& GameSettings::UpgradeScreenTypes() const {
    return D()._upgradeSettings.UpgradeScreenTypes();
}

const std::vector<UpgradeType>& GameSettings::UpgradeFactoryTypes() const {
    return D()._upgradeSettings.UpgradeFactoryTypes();
}

const std::vector<IslandUpgradeTypesList>& GameSettings::IslandUpgradeTypes() const {
    return D()._upgradeSettings.IslandUpgradeTypes();
}

// This and GetUpgradeEconomyDescriptors() forward to two different section methods with the same
// return type. Do not replace one with the other without comparing what the section does in each.
const std::vector<UpgradeEconomyDescriptor>& GameSettings::UpgradeEconomyDescriptors() const {
    return D()._upgradeSettings.UpgradeEconomyDescriptors();
}

const std::vector<UpgradeEconomyDescriptor>& GameSettings::GetUpgradeEconomyDescriptors() const {
    return D()._upgradeSettings.GetUpgradeEconomyDescriptors();
}

std::vector<UpgradeType> GameSettings::GetUpgradeTypes(std::string_view islandName) const {
    return D()._upgradeSettings.GetUpgradeTypes(islandName);
}

int GameSettings::UpgradeTypePosition(UpgradeType upgradeType) const {
    return D()._upgradeSettings.UpgradeTypePosition(upgradeType);
}

// The useOverride flag is the caller's choice between overridden and plain data, so two calls for
// the same type and id may differ. Pass the same flag wherever results have to match, for instance
// when showing a price and charging it.
const UpgradeEconomyDescriptor* GameSettings::GetUpgradeEconomyDescriptor(UpgradeType upgradeType,
                                                                          std::string_view id,
                                                                          bool useOverride) const {
    return D()._upgradeSettings.GetUpgradeEconomyDescriptor(upgradeType, id, useOverride);
}

const UpgradeContentDescriptor* GameSettings::GetUpgradeContentDescriptor(UpgradeType upgradeType) const {
    return D()._upgradeSettings.GetUpgradeContentDescriptor(upgradeType);
}

// Hands out a mutable interface reference, so the method cannot be const and a caller with const
// settings cannot use it. A reference has no null form, unlike the pointers from the economy and
// content lookups.
IUpgradeDescriptor& GameSettings::GetUpgradeDescriptor(UpgradeType upgradeType, std::string_view id) {
    return D()._upgradeSettings.GetUpgradeDescriptor(upgradeType, id);
}

int GameSettings::SmallCellXP() const {
    return D()._xpSettings.SmallCellXP();
}

int GameSettings::BigCellXP() const {
    return D()._xpSettings.BigCellXP();
}

int GameSettings::MonumentXP() const {
    return D()._xpSettings.MonumentXP();
}

int GameSettings::MissionXP() const {
    return D()._xpSettings.MissionXP();
}

int GameSettings::HomeProductXP() const {
    return D()._xpSettings.HomeProductXP();
}

int GameSettings::DungeonXP() const {
    return D()._xpSettings.DungeonXP();
}

float GameSettings::HomeProgressXPFactor() const {
    return D()._xpSettings.HomeProgressXPFactor();
}

// The current island rule, read from the loaded settings, with GetXPForIslandLevel as its reverse.
// The _Legacy methods that follow give the older conversion and should not be mixed with this
// pair.
int GameSettings::GetIslandLevelForXP(int xp) const {
    return D()._xpSettings.GetIslandLevelForXP(xp);
}

int GameSettings::GetXPForIslandLevel(int level) const {
    return D()._xpSettings.GetXPForIslandLevel(level);
}

// Calls a static function and does not touch the loaded data. Changing the XP section leaves this
// result as it is, which is what old saved values need if they are to be read the same way each
// time.
int GameSettings::GetIslandLevelForXP_Legacy(int xp) const {
    return XPSettings::GetIslandLevelForXP_Legacy(xp);
}

int GameSettings::GetXPForIslandLevel_Legacy(int level) const {
    return XPSettings::GetXPForIslandLevel_Legacy(level);
}

// Also static and independent of the loaded settings. The current player rule is in
// GetPlayerLevelForXP, which uses the boost set, so the two can give different levels for the same
// experience.
int GameSettings::GetPlayerLevelForXP_1_0_20(int xp) const {
    return XPSettings::GetPlayerLevelForXP_1_0_20(xp);
}

int GameSettings::GetXPForPlayerLevel_1_0_20(int level) const {
    return XPSettings::GetXPForPlayerLevel_1_0_20(level);
}

int GameSettings::GetLevelForHomeXP(int xp) const {
    return D()._xpSettings.GetLevelForHomeXP(xp);
}

int GameSettings::GetHomeXPForLevel(int level) const {
    return D()._xpSettings.GetHomeXPForLevel(level);
}

int GameSettings::GetXPForToolLevel(int level) const {
    return D()._xpSettings.GetXPForToolLevel(level);
}

// The XP section cannot answer from its own data alone, so the product and mission sections are
// passed in. Changes to either of those can therefore change the experience a product gives.
int GameSettings::GetXPForProduct(std::string_view id) const {
    return D()._xpSettings.GetXPForProduct(id, D()._productsSettings, D()._missionSettings);
}

int GameSettings::GetFallbackPurchaseXP(std::string_view id, float receiverWidth) const {
    return D()._xpSettings.GetFallbackPurchaseXP(id, receiverWidth);
}

int GameSettings::GetHomeXPValueByPrice(int price) const {
    return D()._xpSettings.GetHomeXPValueByPrice(price);
}

// Unlike the 1_0_20 conversions, this goes through the loaded XP section, so its result can depend
// on the data. It takes and returns a level, not experience points; applying it twice to the same
// save would convert an already converted level.
int GameSettings::MigratePlayerLevel_1_0_21(int level) const {
    return D()._xpSettings.MigratePlayerLevel_1_0_21(level);
}

const std::string* GameSettings::GetResourceIcon(ResourceType type) const {
    return D()._resourceViewSettings.GetResourceIcon(type);
}

// The icon depends on the size of the stack as well as the type, so it has to be asked for again
// when the stack changes. GetResourceIcon gives the one that is independent of size.
const std::string* GameSettings::GetResourceStackIcon(ResourceType type, int stackSize) const {
    return D()._resourceViewSettings.GetResourceStackIcon(type, stackSize);
}

const BlueprintIcon* GameSettings::GetBlueprintIcon(IconType type) const {
    return D()._resourceViewSettings.GetBlueprintIcon(type);
}

const ResourceDescription* GameSettings::GetResourceDescription(ResourceType type) const {
    return D()._resourceViewSettings.GetResourceDescription(type);
}

const std::string* GameSettings::GetResourceNameKey(ResourceType type) const {
    return D()._resourceViewSettings.GetResourceNameKey(type);
}

const std::string* GameSettings::GetResourceFirstTimeFoundInfoKey(ResourceType type) const {
    return D()._resourceViewSettings.GetResourceFirstTimeFoundInfoKey(type);
}

int GameSettings::PreferredResourceScrollSize() const {
    return D()._resourceViewSettings.PreferredResourceScrollSize();
}

int GameSettings::MaxResourceScrollSize() const {
    return D()._resourceViewSettings.MaxResourceScrollSize();
}

// Without an argument this returns the whole list by reference; with a resource type, the next
// overload returns a pointer to one entry. Only the pointer form can say that a mine is missing.
const std::vector<ResourceMineSettings>& GameSettings::GetResourceMineSettings() const {
    return D()._resourceFactoryAndMineSettings.GetResourceMineSettings();
}

const ResourceMineSettings* GameSettings::GetResourceMineSettings(ResourceType resourceType) const {
    return D()._resourceFactoryAndMineSettings.GetResourceMineSettings(resourceType);
}

// The version is part of the lookup, so saved mines can ask for the data they were made with. Pass
// the version stored with the mine, not simply the newest one; GetSpecialMineSettingsPreset uses
// the version in the same way.
const SpecialMineSettings* GameSettings::GetSpecialMineSettings(ResourceType type,
                                                                int specialMineDataVersion) const {
    return D()._resourceFactoryAndMineSettings.GetSpecialMineSettings(type, specialMineDataVersion);
}

const SpecialMineSettingsPreset* GameSettings::GetSpecialMineSettingsPreset(int version) const {
    return D()._resourceFactoryAndMineSettings.GetSpecialMineSettingsPreset(version);
}

const SpecialMineContent* GameSettings::GetSpecialMineContent(ResourceType type) const {
    return D()._resourceFactoryAndMineSettings.GetSpecialMineContent(type);
}

const std::string* GameSettings::GetDedicatedFactoryIcon(std::string_view receiverId) const {
    return D()._resourceFactoryAndMineSettings.GetDedicatedFactoryIcon(receiverId);
}

const MinesTimeSkipSettings& GameSettings::GetMinesTimeSkipSettings() const {
    return D()._resourceFactoryAndMineSettings.SpecialMineTimeSkipSettings();
}

const std::vector<DedicatedFactoryDescriptor>& GameSettings::DedicatedFactories() const {
    return D()._resourceFactoryAndMineSettings.DedicatedFactories();
}

const std::vector<ResourceMineDescriptor>& GameSettings::SpecialMineFactories() const {
    return D()._resourceFactoryAndMineSettings.SpecialMineFactories();
}

const std::vector<SpecialMineSettingsMigration>& GameSettings::SpecialMineSettingsMigrations() const {
    return D()._resourceFactoryAndMineSettings.SpecialMineSettingsMigrations();
}

// Permission, currency, cost for a minute and cap are four separate settings. Nothing below checks
// this switch, so the caller has to do so before offering the skip.
bool GameSettings::CanSkipGemsMineTime() const {
    return D()._resourceFactoryAndMineSettings.CanSkipGemsMineTime();
}

ResourceType GameSettings::SkipGemsMineTimeMinuteCurrency() const {
    return D()._resourceFactoryAndMineSettings.SkipGemsMineTimeMinuteCurrency();
}

// The raw rate, which may have a fraction. Multiplying by the minutes, rounding, and limiting the
// result to SkipGemsMineTimeMinuteCostCap() happen outside this class.
float GameSettings::SkipGemsMineTimeMinuteCost() const {
    return D()._resourceFactoryAndMineSettings.SkipGemsMineTimeMinuteCost();
}

int GameSettings::SkipGemsMineTimeMinuteCostCap() const {
    return D()._resourceFactoryAndMineSettings.SkipGemsMineTimeMinuteCostCap();
}

const std::vector<MonumentDescriptor>& GameSettings::MonumentDescriptors() const {
    return D()._monumentSettings.MonumentDescriptors();
}

bool GameSettings::HasMonumentDescriptor(std::string_view id) const {
    return D()._monumentSettings.HasMonumentDescriptor(id);
}

// Looks a monument up by id, and the next overload does so by type. If only existence matters,
// HasMonumentDescriptor avoids handling a pointer.
const MonumentDescriptor* GameSettings::GetMonumentDescriptor(std::string_view id) const {
    return D()._monumentSettings.GetMonumentDescriptor(id);
}

const MonumentDescriptor* GameSettings::GetMonumentDescriptor(MonumentType type) const {
    return D()._monumentSettings.GetMonumentDescriptor(type);
}

// The progress is taken as a mutable reference, so it must exist, and the section is allowed to
// change it. Callers without one at hand use the overload below, which supplies the stored object.
ResourceType GameSettings::GetAvailableFossilForDrop(IMonumentProgress& progress) const {
    return D()._monumentSettings.GetAvailableFossilForDrop(progress);
}

// The pointer is tested before it is dereferenced because the section's method takes a reference
// and has no way to accept null. This differs from GetArenaReward, where a null pointer is passed
// on.
ResourceType GameSettings::GetAvailableFossilForDrop() const {
    // Without the player's progress no monument can be told available.
    return _monumentProgress ? D()._monumentSettings.GetAvailableFossilForDrop(*_monumentProgress)
                             : ResourceType::None;
}

const ProductBoostMonumentVisual* GameSettings::GetProductBoostMonumentVisual(MonumentType type) const {
    return D()._monumentSettings.GetProductBoostMonumentVisual(type);
}

const std::vector<TradePortShipDescriptor>& GameSettings::GetTradePortShipSettings() const {
    return D()._tradePortSettings.GetShipSettings();
}

const TradePortShipDescriptor* GameSettings::GetTradePortShipSettings(std::string_view shipId) const {
    return D()._tradePortSettings.GetShipSettings(shipId);
}

const TradePortShipUpgradeSettings& GameSettings::GetShipUpgradeSettings() const {
    return D()._tradePortSettings.GetShipUpgradeSettings();
}

const std::string* GameSettings::GetTradeShipIcon(std::string_view id) const {
    return D()._tradePortSettings.GetTradeShipIcon(id);
}

// The price is for the number of seconds given, so it goes down as the ship gets nearer. Work it
// out again at the moment of payment rather than reusing one shown earlier.
ResourceSet GameSettings::GetTradeShipTimeSkipPrice(float seconds) const {
    return D()._tradePortSettings.GetTradeShipTimeSkipPrice(seconds);
}

// The result is a std::map, so a resource occurs at most once in it and iteration follows the
// order of the enum values. The order's own sequence of resources is not kept.
std::map<ResourceType, int> GameSettings::GetPortReward(const std::vector<ResourceSet>& order) const {
    return D()._tradePortSettings.GetPortReward(order);
}

ResourceType GameSettings::FirstPortRewardItem() const {
    return D()._tradePortSettings.FirstRewardItem();
}

ResourceType GameSettings::PortOrderResourceFallback() const {
    return D()._tradePortSettings.OrderResourceFallback();
}

// Reads the section's OrderResourceAmounts. The list of possible reward items is a different one,
// returned by TradePortRewardItems().
const std::vector<ResourceSet>& GameSettings::PortRewardAmounts() const {
    return D()._tradePortSettings.OrderResourceAmounts();
}

int GameSettings::TradePortOrderResourceCount() const {
    return D()._tradePortSettings.TradePortOrderResourceCount();
}

float GameSettings::PortOrderCooldownAfterReward() const {
    return D()._tradePortSettings.PortOrderCooldownAfterReward();
}

const std::vector<TradePortVolumeResourceGroup>& GameSettings::TradePortVolumeResourceGroups() const {
    return D()._tradePortSettings.VolumeResourceGroups();
}

const std::vector<TradePortRewardItem>& GameSettings::TradePortRewardItems() const {
    return D()._tradePortSettings.RewardItems();
}

// The start, the increase and the maximum delivery time are given out separately. The maximum is
// not applied to the other two here, so the caller that adds them up has to apply the limit.
float GameSettings::PortOrderInitialDeliveryTime() const {
    return D()._tradePortSettings.InitialDeliveryTime();
}

float GameSettings::PortOrderIncreaseDeliveryTime() const {
    return D()._tradePortSettings.IncreaseDeliveryTime();
}

float GameSettings::PortOrderMaxDeliveryTime() const {
    return D()._tradePortSettings.MaxDeliveryTime();
}

const std::vector<FarmDescriptor>& GameSettings::FarmDescriptors() const {
    return D()._farmSettings.FarmDescriptors();
}

const FarmDescriptor* GameSettings::GetFarmDescriptor(std::string_view farmId) const {
    return D()._farmSettings.GetFarmDescriptor(farmId);
}

// The index is part of the price question, so animals on the same farm can differ in cost. It is
// not checked against GetMaxAnimalCount here.
ResourcePrice GameSettings::GetAnimalPrice(std::string_view farmId, int index) const {
    return D()._farmSettings.GetAnimalPrice(farmId, index);
}

int GameSettings::GetMaxAnimalCount(std::string_view farmId) const {
    return D()._farmSettings.GetMaxAnimalCount(farmId);
}

// Adds up over farms by animal type, while GetMaxAnimalCount looks at one farm by id. Use this one
// when a limit concerns the animal and not the building.
int GameSettings::GetMaxAnimalCountFromAllFarms(AIAnimalType animalType) const {
    return D()._farmSettings.GetMaxAnimalCountFromAllFarms(animalType);
}

int GameSettings::SheepGrowingTime() const {
    return D()._farmSettings.SheepGrowingTime();
}

float GameSettings::AnimalCatchCooldownTime() const {
    return D()._farmSettings.AnimalCatchCooldownTime();
}

bool GameSettings::AllowHoldingAnimalsModifySpeed() const {
    return D()._farmSettings.AllowHoldingAnimalsModifySpeed();
}

// A percentage as a whole number, returned even when AllowHoldingAnimalsModifySpeed() is false.
// GetPlayerCharacterDescriptor receives this farm section, so take the player's speed from there
// rather than applying the reduction a second time.
int GameSettings::HoldingAnimalSpeedReductionPercent() const {
    return D()._farmSettings.HoldingAnimalSpeedReductionPercent();
}

int GameSettings::SettlementSameWorkersMaxCount() const {
    return D()._settlementSettings.SettlementSameWorkersMaxCount();
}

settings::PrincessInventorySelectType GameSettings::PrincessInventorySelectType() const {
    return D()._settlementSettings.PrincessInventorySelectType();
}

const std::string* GameSettings::GetNPCSprite(AINPCType type) const {
    return D()._settlementSettings.GetNPCSprite(type);
}

const std::string* GameSettings::GetNPCTaskSprite(AINPCType type) const {
    return D()._settlementSettings.GetNPCTaskSprite(type);
}

// By value in an optional, so a type without a default item gives an empty result instead of an
// empty id that could be taken for a real item.
std::optional<std::string> GameSettings::GetDefaultPrincessInventoryItem(PrincessInventoryType type) const {
    return D()._settlementSettings.GetDefaultPrincessInventoryItem(type);
}

PrincessInventoryType GameSettings::GetPrincessInventoryType(std::string_view id) const {
    return D()._settlementSettings.GetPrincessInventoryType(id);
}

std::vector<std::string> GameSettings::GetPrincessInventoryItemsOfType(PrincessInventoryType type) const {
    return D()._settlementSettings.GetPrincessInventoryItemsOfType(type);
}

const ResourceEmitterSettings* GameSettings::GetResourceEmitterSettings(ResourceType resourceType) const {
    return D()._resourceEmitterParameters.GetResourceEmitterSettings(resourceType);
}

const std::vector<ResourceEmitterSettings>& GameSettings::GetResourceEmitterSettings() const {
    return D()._resourceEmitterParameters.GetResourceEmitterSettings();
}

// Changes the settings at run time, which few methods here do. If the section's vector grows,
// std::vector may move its entries, so references and pointers obtained from
// GetResourceEmitterSettings earlier must be fetched again after this call.
void GameSettings::AddResourceEmitterSettings(ResourceType resourceType) {
    D()._resourceEmitterParameters.AddResourceEmitterSettings(resourceType);
}

const CommonResourceEmitterSettings& GameSettings::GetCommonResourceEmitterSettings() const {
    return D()._resourceEmitterParameters.GetCommonResourceEmitterSettings();
}

// The section calls these special growing emitters, and they have their own type. They are
// separate from the common settings and from the entries found by resource type.
const std::vector<SpecialResourceEmitterSettings>& GameSettings::GetSpecialResourceEmitterSettings() const {
    return D()._resourceEmitterParameters.GetSpecialGrowingEmittersSettings();
}

bool GameSettings::GrowOnEnableForPurchase() const {
    return D()._resourceEmitterParameters.GrowOnEnableForPurchase();
}

float GameSettings::FirstGrowTime() const {
    return D()._resourceEmitterParameters.FirstGrowTime();
}

bool GameSettings::RewindTimeFix() const {
    return D()._resourceEmitterParameters.RewindTimeFix();
}

const FishResourceSet* GameSettings::GetFishCountSettings(FishResourceType type) const {
    return D()._resourceEmitterParameters.GetFishCountSettings(type);
}

int GameSettings::GetFishLevel(FishResourceType type) const {
    return D()._resourceEmitterParameters.GetFishLevel(type);
}

float GameSettings::GetFishCatchTime(FishResourceType type) const {
    return D()._resourceEmitterParameters.GetFishCatchTime(type);
}

const AIResourceCollectorSettings* GameSettings::GetResourceCollectorSettings(
    AIResourceCollectorType type) const {
    return D()._resourceCollectorSettings.GetResourceCollectorSettings(type);
}

const std::vector<StaticResourceCollectorContainer>& GameSettings::StaticResourceCollectors() const {
    return D()._resourceCollectorSettings.StaticResourceCollectors();
}

bool GameSettings::WaterWorkerEnabled() const {
    return D()._resourceCollectorSettings.WaterWorkerEnabled();
}

int GameSettings::WaterWorkerBackpackSize() const {
    return D()._resourceCollectorSettings.WaterWorkerBackpackSize();
}

// The worker's active time differs by how it was paid for: this one after a video, the next one
// after paying WaterWorkerPrice(). Each way of paying also has its own switch below.
float GameSettings::WaterWorkerActivityTimeInMinutesForVideo() const {
    return D()._resourceCollectorSettings.WaterWorkerActivityTimeInMinutesForVideo();
}

float GameSettings::WaterWorkerActivityTimeInMinutesForResource() const {
    return D()._resourceCollectorSettings.WaterWorkerActivityTimeInMinutesForResource();
}

const ResourceSet& GameSettings::WaterWorkerPrice() const {
    return D()._resourceCollectorSettings.WaterWorkerPrice();
}

bool GameSettings::WaterWorkerPriceActive() const {
    return D()._resourceCollectorSettings.WaterWorkerPriceActive();
}

bool GameSettings::WaterWorkerRewardedVideoActive() const {
    return D()._resourceCollectorSettings.WaterWorkerRewardedVideoActive();
}

const std::vector<ResourceType>& GameSettings::LevelResources() const {
    return D()._levelSettings.LevelResources();
}

const std::vector<ResourceType>& GameSettings::SpecialLevelResources() const {
    return D()._levelSettings.SpecialLevelResources();
}

const std::vector<ResourceType>& GameSettings::UndergroundLevelResources() const {
    return D()._levelSettings.UndergroundLevelResources();
}

const std::vector<std::string>& GameSettings::FirstCaves() const {
    return D()._levelSettings.FirstCaves();
}

const std::vector<std::string>& GameSettings::SimpleCaves() const {
    return D()._levelSettings.SimpleCaves();
}

const std::vector<std::string>& GameSettings::HardCaves() const {
    return D()._levelSettings.HardCaves();
}

// The full list of containers. GetDistantIslandCaves takes a map type and returns a pointer to the
// names for it, which saves callers from searching this list.
const std::vector<IslandMapCavesContainer>& GameSettings::DistantIslandCaves() const {
    return D()._levelSettings.DistantIslandCaves();
}

// The switch for PrincessIsland(). The level name is returned in either case, so a name that is
// not empty does not mean the island is in use.
bool GameSettings::UsePrincessIsland() const {
    return D()._levelSettings.UsePrincessIsland();
}

const std::string& GameSettings::PrincessIsland() const {
    return D()._levelSettings.PrincessIsland();
}

const std::string& GameSettings::FishingIsland() const {
    return D()._levelSettings.FishingIsland();
}

const std::string& GameSettings::HuntIsland() const {
    return D()._levelSettings.HuntIsland();
}

const std::string& GameSettings::FarmIsland() const {
    return D()._levelSettings.FarmIsland();
}

const std::string& GameSettings::RaidHub() const {
    return D()._levelSettings.RaidHub();
}

bool GameSettings::UseIntro() const {
    return D()._levelSettings.UseIntro();
}

int GameSettings::IntroEnemyLevel() const {
    return D()._levelSettings.IntroEnemyLevel();
}

float GameSettings::TeleportDelay() const {
    return D()._levelSettings.TeleportDelay();
}

// The list depends on whether the red portal stone was found, so ask again after that changes. It
// is built as a new vector, and AllCaves() gives the list that does not depend on progress.
std::vector<std::string> GameSettings::Caves(bool redPortalStoneWasFound) const {
    return D()._levelSettings.Caves(redPortalStoneWasFound);
}

std::vector<std::string> GameSettings::AllCaves() const {
    return D()._levelSettings.AllCaves();
}

const std::vector<std::string>* GameSettings::GetDistantIslandCaves(IslandMapType type) const {
    return D()._levelSettings.GetDistantIslandCaves(type);
}

bool GameSettings::IsSpecialDistantIsland(std::string_view levelName) const {
    return D()._levelSettings.IsSpecialDistantIsland(levelName);
}

LevelCanvasSettings GameSettings::GetLevelCanvasSettings(std::string_view levelName) const {
    return D()._levelSettings.GetLevelCanvasSettings(levelName);
}

bool GameSettings::IgnorePositionForLevel(std::string_view levelName) const {
    return D()._levelSettings.IgnorePositionForLevel(levelName);
}

std::string GameSettings::GetIntroLevel(int index) const {
    return D()._levelSettings.GetIntroLevel(index);
}

const std::vector<IslandMapContainer>& GameSettings::IslandMapContainers() const {
    return D()._wildIslandSettings.IslandMapContainers();
}

const std::vector<ResourceType>& GameSettings::DistantResources() const {
    return D()._wildIslandSettings.DistantResources();
}

ResourceSet GameSettings::IslandTripPrice(std::string_view levelName) const {
    return D()._wildIslandSettings.IslandTripPrice(levelName);
}

// The level section is passed along so that the wild island section can also consider underground
// levels when orUnderground is true. With false, a cave below an island need not count as the
// island.
bool GameSettings::IsLocationIsland(std::string_view levelName, bool orUnderground) const {
    return D()._wildIslandSettings.IsLocationIsland(levelName, orUnderground, D()._levelSettings);
}

IslandMapType GameSettings::GetIslandMapTypeByLevelName(std::string_view levelName) const {
    return D()._wildIslandSettings.GetIslandMapTypeByLevelName(levelName);
}

const IslandMapContainer* GameSettings::GetIslandMapContainerByLevelName(std::string_view levelName) const {
    return D()._wildIslandSettings.GetIslandMapContainerByLevelName(levelName);
}

// The settings hold no player progress, so the caller supplies a test for whether an island was
// completed. It is lent by reference for the call. An empty result means no island qualified and
// must be handled, for instance for a new player.
std::optional<std::string> GameSettings::GetLastUnlockedIsland(
    const WildIslandSettings::IslandCompleted& wasIslandCompleted) const {
    return D()._wildIslandSettings.GetLastUnlockedIsland(wasIslandCompleted);
}

std::optional<std::string> GameSettings::GetPreviousIsland(std::string_view levelName) const {
    return D()._wildIslandSettings.GetPreviousIsland(levelName);
}

// The per-island answer from the data, unlike the overload without arguments, which is true for
// any island.
bool GameSettings::ShowMapAfterExploreIsland(std::string_view levelName) const {
    return D()._wildIslandSettings.ShowMapAfterExploreIsland(levelName);
}

// The base, emblem and pattern each have their own default color, and the emblem and pattern also
// have a default shape. All five are separate settings, so changing the base color leaves the
// others alone.
VezoderuColorType GameSettings::DefaultVezoderuColorType() const {
    return D()._vezoderuSettings.DefaultVezoderuColorType();
}

VezoderuEmblemType GameSettings::DefaultVezoderuEmblemType() const {
    return D()._vezoderuSettings.DefaultVezoderuEmblemType();
}

VezoderuColorType GameSettings::DefaultVezoderuEmblemColorType() const {
    return D()._vezoderuSettings.DefaultVezoderuEmblemColorType();
}

VezoderuPatternType GameSettings::DefaultVezoderuPatternType() const {
    return D()._vezoderuSettings.DefaultVezoderuPatternType();
}

VezoderuColorType GameSettings::DefaultVezoderuPatternColorType() const {
    return D()._vezoderuSettings.DefaultVezoderuPatternColorType();
}

const std::vector<VezoderuColor>& GameSettings::VezoderuColors() const {
    return D()._vezoderuSettings.VezoderuColors();
}

const std::vector<VezoderuEmblem>& GameSettings::VezoderuEmblems() const {
    return D()._vezoderuSettings.VezoderuEmblems();
}

const std::vector<VezoderuPattern>& GameSettings::VezoderuPatterns() const {
    return D()._vezoderuSettings.VezoderuPatterns();
}

// Premium status is asked separately for the color, the emblem and the pattern. A design is made
// of several parts, so checking one of them does not cover the rest.
bool GameSettings::IsVezoderuColorPremium(VezoderuColorType type) const {
    return D()._vezoderuSettings.IsVezoderuColorPremium(type);
}

bool GameSettings::IsVezoderuEmblemPremium(VezoderuEmblemType type) const {
    return D()._vezoderuSettings.IsVezoderuEmblemPremium(type);
}

bool GameSettings::IsVezoderuPatternPremium(VezoderuPatternType type) const {
    return D()._vezoderuSettings.IsVezoderuPatternPremium(type);
}

// The plain lookup, with no replacement for an unknown type, so the pointer must be checked. The
// OrDefault variants below are for callers that need something to draw.
const VezoderuColor* GameSettings::GetVezoderuColor(VezoderuColorType type) const {
    return D()._vezoderuSettings.GetVezoderuColor(type);
}

const VezoderuEmblem* GameSettings::GetVezoderuEmblem(VezoderuEmblemType type) const {
    return D()._vezoderuSettings.GetVezoderuEmblem(type);
}

const VezoderuPattern* GameSettings::GetVezoderuPattern(VezoderuPatternType type) const {
    return D()._vezoderuSettings.GetVezoderuPattern(type);
}

// The three color lookups with a fallback use three different section methods, for the base, the
// emblem and the pattern. Choose the one that matches the part being drawn, otherwise a missing
// color could be replaced by the wrong part's default.
const VezoderuColor* GameSettings::GetVezoderuColorOrDefault(VezoderuColorType type) const {
    return D()._vezoderuSettings.GetVezoderuColorOrDefault(type);
}

const VezoderuColor* GameSettings::GetVezoderuColorOrEmblemDefault(VezoderuColorType type) const {
    return D()._vezoderuSettings.GetVezoderuColorOrEmblemDefault(type);
}

const VezoderuColor* GameSettings::GetVezoderuColorOrPatternDefault(VezoderuColorType type) const {
    return D()._vezoderuSettings.GetVezoderuColorOrPatternDefault(type);
}

const VezoderuEmblem* GameSettings::GetVezoderuEmblemOrDefault(VezoderuEmblemType type) const {
    return D()._vezoderuSettings.GetVezoderuEmblemOrDefault(type);
}

const VezoderuPattern* GameSettings::GetVezoderuPatternOrDefault(VezoderuPatternType type) const {
    return D()._vezoderuSettings.GetVezoderuPatternOrDefault(type);
}

bool GameSettings::UseHome() const {
    return D()._homeSettings.UseHome();
}

float GameSettings::HomeDesignCameraDistance() const {
    return D()._homeSettings.HomeDesignCameraDistance();
}

const std::string& GameSettings::LockedRoomFloor() const {
    return D()._homeSettings.LockedRoomFloor();
}

const std::string& GameSettings::LockedRoomWalls() const {
    return D()._homeSettings.LockedRoomWalls();
}

const std::string& GameSettings::DefaultRoomFloor() const {
    return D()._homeSettings.DefaultRoomFloor();
}

const std::string& GameSettings::DefaultRoomWalls() const {
    return D()._homeSettings.DefaultRoomWalls();
}

const std::vector<HomeUpgradeVisualContainer>& GameSettings::HomeUpgradeVisualContainers() const {
    return D()._homeSettings.HomeUpgradeVisualContainers();
}

const std::string& GameSettings::FirstPurchaseTutorialHomeProductPurchaseId() const {
    return D()._homeSettings.FirstPurchaseTutorialHomeProductPurchaseId();
}

const std::string& GameSettings::FirstTutorialHomeProductPurchaseId() const {
    return D()._homeSettings.FirstTutorialHomeProductPurchaseId();
}

const std::vector<std::string>& GameSettings::FirstHomePartsForShop() const {
    return D()._homeSettings.FirstHomePartsForShop();
}

const std::vector<HomePartContentDescriptor>& GameSettings::HomePartContentDescriptors() const {
    return D()._homeSettings.HomePartContentDescriptors();
}

const std::vector<HomePartEconomyDescriptor>& GameSettings::HomePartEconomyDescriptors() const {
    return D()._homeSettings.HomePartEconomyDescriptors();
}

float GameSettings::HomeShopPresentationTime() const {
    return D()._homeSettings.HomeShopPresentationTime();
}

// Lists parts by id, like FirstHomePartsForShop(). To get full descriptors for the latter, use
// GetFirstHomePartsForShop(), which differs in name only by the Get prefix but returns copies of
// descriptors.
const std::vector<std::string>& GameSettings::PrepurchasedHomeParts() const {
    return D()._homeSettings.PrepurchasedHomeParts();
}

int GameSettings::UpgradeHomeTutorialCount() const {
    return D()._homeSettings.UpgradeHomeTutorialCount();
}

const std::vector<HomePartLevelDropDescriptor>& GameSettings::HomePartLevelDropDescriptors() const {
    return D()._homeSettings.HomePartLevelDropDescriptors();
}

const HomePartContentDescriptor* GameSettings::GetHomePartContentDescriptor(std::string_view id) const {
    return D()._homeSettings.GetHomePartContentDescriptor(id);
}

std::vector<HomePartContentDescriptor> GameSettings::GetHomePartContentDescriptors(
    HomeScreenType screenType) const {
    return D()._homeSettings.GetHomePartContentDescriptors(screenType);
}

std::vector<HomePartContentDescriptor> GameSettings::GetFirstHomePartsForShop() const {
    return D()._homeSettings.GetFirstHomePartsForShop();
}

const HomePartEconomyDescriptor* GameSettings::GetHomePartEconomyDescriptor(std::string_view id) const {
    return D()._homeSettings.GetHomePartEconomyDescriptor(id);
}

// Joins the part's own price with the global sale factor, so callers get the amount to charge and
// should not apply the factor again.
std::optional<int> GameSettings::GetHomePartPrice(std::string_view id) const {
    // The pointer is null when the id has no economy descriptor, so it is tested before Price is
    // called.
    const HomePartEconomyDescriptor* part = D()._homeSettings.GetHomePartEconomyDescriptor(id);
    // An unknown id gives an empty optional and not 0, which keeps it apart from a free part. The
    // explicit std::optional<int> gives both branches of the conditional a common type, since an
    // int and std::nullopt have none.
    return part ? std::optional<int>(part->Price(GlobalSaleFactor())) : std::nullopt;
}

// The sale factor is passed in because the home section does not hold it, yet needs it to choose
// the parts. Changing the factor can therefore change which parts appear, and not only what they
// cost.
std::vector<std::string> GameSettings::GetHomePartsForDropInHomeAndShop() const {
    return D()._homeSettings.GetHomePartsForDropInHomeAndShop(GlobalSaleFactor());
}

bool GameSettings::IsHomePartForDrop(std::string_view id) const {
    return D()._homeSettings.IsHomePartForDrop(id);
}

const HomeShopPlaceDescriptor* GameSettings::GetHomeShopPlaceDescriptor(std::string_view id) const {
    return D()._homeSettings.GetHomeShopPlaceDescriptor(id);
}

// Availability and purchase are two questions, this one and IsRoomForPurchase. Both depend on the
// home level, so neither answer should be kept across a home upgrade.
bool GameSettings::IsRoomAwailable(HomeRoomType type, int homeLevel) const {
    return D()._homeSettings.IsRoomAwailable(type, homeLevel);
}

bool GameSettings::IsRoomForPurchase(HomeRoomType type, int homeLevel) const {
    return D()._homeSettings.IsRoomForPurchase(type, homeLevel);
}

Vector3Int GameSettings::GetRoomSize(HomeRoomType type, int homeLevel) const {
    return D()._homeSettings.GetRoomSize(type, homeLevel);
}

// Takes the level the home has now, not the one it is going to, so pass 3 for the step from 3 to
// 4. The global sale factor is already handed to the calculation and must not be applied a second
// time.
int GameSettings::GetHomeUpgradePrice(int currentLevel) const {
    return D()._homeSettings.GetHomeUpgradePrice(currentLevel, GlobalSaleFactor());
}

}  // namespace wf::settings
