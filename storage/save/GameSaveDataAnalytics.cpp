// The analytics contexts of the save: every event that carries one reports the same figures in the same
// form. Keys are set with replacement, so a later key of the same name keeps its first place but takes
// the later value.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/EnumUtils.h"
#include "engine/serialization/Enum.h"
#include "settings/GameSettings.h"
#include "settings/MonumentSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/TradePortSettings.h"
#include "settings/UpgradeSettings.h"
#include "storage/save/GameSaveData.h"

namespace wf::storage {

namespace {

using Context = nlohmann::ordered_json;
using settings::ResourceType;
using settings::UpgradeMineType;
using settings::UpgradeType;

// The two storages these contexts read through GetResource: the "ra_" amounts and the health
// potions come from the first, the raid glyphs from the second.
constexpr const char* PlayerStorage = "PlayerStorage";
constexpr const char* ArenaStorage = "ArenaStorage";
// Exclusive upper bound of the numbers GetGameContextData tries as an UpgradeType, so 0 to 99.
// Gaps in that range do no harm, as numbers without a designer record are passed over; a type
// numbered 100 or more would be neither reported nor counted until this is raised.
constexpr int UpgradeTypeCount = 100;

// Returned by reference, so that the setter assigns to the very function GameplayValues calls.
// Being a local static, it is built on first use, whichever source file's start-up code comes
// first.
std::function<std::optional<GameplayAnalyticsValues>()>& GameplayValuesQuery() {
    static std::function<std::optional<GameplayAnalyticsValues>()> query;
    return query;
}

// An empty std::function throws when called, so it is tested first. No query installed and a query
// that answers none look the same to the callers.
std::optional<GameplayAnalyticsValues> GameplayValues() {
    return GameplayValuesQuery() ? GameplayValuesQuery()() : std::nullopt;
}

// A float written as its shortest decimal form (0.1f as 0.1, not as the double nearest to it).
double AsWritten(float value) {
    // Infinity and NaN have no decimal form to shorten; they pass through, and the JSON writer
    // puts null for them.
    if (!std::isfinite(value)) return value;
    // Without a format argument to_chars takes the shorter of fixed and scientific notation, some
    // 15 characters at most for a float. It cannot run out of room here, so the result's error
    // code is not read.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero and strtod needs one, hence the string in between. For
    // 0.1f the text is "0.1", read back as the double 0.1; a plain widening would be written as
    // 0.10000000149011612.
    return std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
}

// Compact JSON; text that is not valid UTF-8 is replaced rather than failing the event.
std::string Write(const Context& context) {
    // The default error handler throws on invalid UTF-8; this one puts the replacement character
    // in its place. The false keeps other non-ASCII text as UTF-8 instead of escaping it.
    return context.dump(-1, ' ', false, Context::error_handler_t::replace);
}

// The text becomes part of keys ("ra_", "ul_", "gem_mine_") as well as values, so a change in what
// NameOrNumber gives for an enum value renames reported keys.
template <class E>
std::string Name(E value) {
    return ser::NameOrNumber(value);
}

// These types get no "ul_" key and enter neither upgrade counter. The special mines are reported
// by resource and kind under "gem_mine_" instead.
bool IsMineUpgrade(UpgradeType type) {
    return type == UpgradeType::CrystalMines || type == UpgradeType::RubyMines ||
           type == UpgradeType::EmeraldMines || type == UpgradeType::SapphireMines;
}

// A type newly added to UpgradeType counts as a construction upgrade until it is listed in
// SkillUpgradesTypes.
bool IsSkillUpgrade(UpgradeType type) {
    const auto& skills = GameSaveData::SkillUpgradesTypes;
    return std::find(skills.begin(), skills.end(), type) != skills.end();
}

}  // namespace

void GameSaveData::SetGameplayValuesQuery(std::function<std::optional<GameplayAnalyticsValues>()> query) {
    GameplayValuesQuery() = std::move(query);
}

void SetGameplayValuesQuery(std::function<std::optional<GameplayAnalyticsValues>()> query) {
    GameSaveData::SetGameplayValuesQuery(std::move(query));
}

namespace {
// Null until SetServices is called. Only the pointer is kept, so the installed object must outlive
// its use here or be replaced by null first.
ISaveServices*& InstalledServices() {
    static ISaveServices* services = nullptr;
    return services;
}
}  // namespace

void GameSaveData::SetServices(ISaveServices* services) {
    InstalledServices() = services;
}

ISaveServices* GameSaveData::Services() {
    return InstalledServices();
}

ISaveServices* SaveServices() {
    return InstalledServices();
}

// This and the free functions after it only forward to the member of the same name, so both forms
// give the same result.
nlohmann::ordered_json GetGameContextData(GameSaveData& save) {
    return save.GetGameContextData();
}

std::string GetGameContext(GameSaveData& save) {
    return save.GetGameContext();
}

std::string GetDungeonContext(GameSaveData& save, const std::string& dungeonName, int totalMonsters,
                              int monstersKilled, int completionTime) {
    return save.GetDungeonContext(dungeonName, totalMonsters, monstersKilled, completionTime);
}

std::string GetDungeonFailedContext(GameSaveData& save, const std::string& dungeonName, int totalMonsters,
                                    int monstersKilled, int completionTime, int wave) {
    return save.GetDungeonFailedContext(dungeonName, totalMonsters, monstersKilled, completionTime, wave);
}

std::string GetRaidDungeonContext(GameSaveData& save, const std::string& dungeonName,
                                  settings::EnemyLevelMode enemyLevelMode,
                                  const DungeonSelectionAnalyticsData& selectionData, int healthPotionsUsed,
                                  int reviveCount, int monstersKilled, int completionTime,
                                  const std::string& boss) {
    return save.GetRaidDungeonContext(dungeonName, enemyLevelMode, selectionData, healthPotionsUsed,
                                      reviveCount, monstersKilled, completionTime, boss);
}

std::string GetItemUpgradeContext(GameSaveData& save, const EquipmentItem& upgradedItem) {
    return save.GetItemUpgradeContext(upgradedItem);
}

// Keys appear in the order they are set here. Without GameSettings the upgrade, factory, ship and
// gem mine keys are missing altogether, while the levels, currencies, resources, farms and port
// production are still reported.
nlohmann::ordered_json GameSaveData::GetGameContextData() {
    auto* settings = settings::GameSettings::Instance();
    Context context = Context::object();
    context["level"] = LevelNumber();
    // With settings, this level and the next are worked out from the XP totals; without them the
    // save's own level values stand in, so the keys are present either way.
    context["island_level"] = settings ? settings->GetIslandLevelForXP(XP()) : XPLevel();
    context["player_level"] = settings ? settings->GetPlayerLevelForXP(PlayerXP()) : PlayerXPLevel();
    context["home_level"] = HomeXPLevel();
    context["soft_currency"] = GetMoney();
    context["hard_currency"] = GetTickets();
    const auto gameplay = GameplayValues();
    // Outside a play session the bag part is 0 and only the bonus is reported. A bag of 20.5 with
    // a bonus of 10 gives 30.5.
    context["backpack_size"] =
        AsWritten((gameplay ? gameplay->PlayerBag : 0.0f) + static_cast<float>(CalculateFullBackpackBonus()));

    for (ResourceType type : app::EnumUtils::GetValues<ResourceType>()) {
        if (type == ResourceType::None) continue;
        // Only the player's own storage is counted. An amount below 1 gets no key, so a missing
        // "ra_" key means that none is held there.
        const int amount = GetResource(PlayerStorage, type);
        if (amount >= 1) context["ra_" + Name(type)] = amount;
    }

    if (settings) {
        // Collected before the loop, which must leave these types out: they are levelled for each
        // factory separately and reported below by product.
        std::set<UpgradeType> dedicatedTypes;
        for (const auto& factory : settings->DedicatedFactories())
            dedicatedTypes.insert(factory.UpgradeType());
        int skillUpgrades = 0;
        int constructionUpgrades = 0;
        for (int index = 0; index < UpgradeTypeCount; ++index) {
            const auto type = static_cast<UpgradeType>(index);
            if (IsMineUpgrade(type) || dedicatedTypes.contains(type)) continue;
            // A type without a designer record has no descriptor to report.
            if (!settings->GetUpgradeEconomyDescriptor(type, "", true)) continue;
            const auto& descriptor = settings->GetUpgradeDescriptor(type, "");
            const int level = descriptor.CurrentLevel();
            // The key carries the level itself, the counter only the levels gained: initial level
            // 1 and current level 4 report 4 and add 3. A type below level 1 has no key but still
            // enters its counter. The conditional that follows picks the variable to add to, so
            // each type goes into exactly one counter.
            if (level >= 1) context["ul_" + Name(type)] = level;
            (IsSkillUpgrade(type) ? skillUpgrades : constructionUpgrades) +=
                level - descriptor.InitialLevel();
        }
        context["skill_upgrades_count"] = skillUpgrades;
        context["construction_upgrades_count"] = constructionUpgrades;

        for (const auto& factory : settings->DedicatedFactories()) {
            // A factory that is not purchased gets no key. One at level index 0 reports 1, so the
            // two cases stay apart.
            if (!IsProductPurchased(factory.RecieverId())) continue;
            context["ul_" + factory.ProductId() + "_capacity"] =
                GetDedicatedUpgradeLevelContainer(factory.RecieverId(), factory.UpgradeType()).LevelIndex() +
                1;
        }
    }

    for (const auto& [farmId, farm] : Farms())
        if (farm.Count() >= 1) context["ul_" + farmId + "_animals_count"] = farm.Count();

    // Reported as the plain index, with no 1 added, and used again below as the number of ships to
    // report.
    const int portProduction = PortProduction().LevelIndex();
    context["ul_trade_port_production"] = portProduction;

    if (settings) {
        const auto& ships = settings->GetTradePortShipSettings();
        for (int i = 0; i < static_cast<int>(ships.size()); ++i) {
            // The settings order decides which ships count: an index of 2 covers the ships at
            // positions 0 and 1, an index of 0 none.
            if (i >= portProduction) break;
            // A lookup with find adds nothing to the save; a ship without a container simply gets
            // no key.
            const auto container = ShipContainers().find(ships[i].Id());
            if (container == ShipContainers().end()) continue;
            context["ul_" + ships[i].Id() + "_capacity"] = container->second.Capacity().LevelIndex() + 1;
        }

        // Distinct resources in order of first appearance, which becomes the key order; a set
        // would sort them by enum value. Mines of Ruby, Crystal and Ruby give Ruby, Crystal, and
        // so six keys below.
        std::vector<ResourceType> mineResources;
        for (const auto& mine : settings->SpecialMineFactories())
            if (std::find(mineResources.begin(), mineResources.end(), mine.ResourceType()) ==
                mineResources.end())
                mineResources.push_back(mine.ResourceType());
        for (ResourceType resource : mineResources)
            for (UpgradeMineType kind :
                 {UpgradeMineType::Production, UpgradeMineType::Speed, UpgradeMineType::Capacity})
                context["gem_mine_" + Name(resource) + "_" + Name(kind)] = GetUpgradeLevel(resource, kind);
    }
    return context;
}

std::string GameSaveData::GetGameContext() {
    return Write(GetGameContextData());
}

namespace {

// The figures shared by the dungeon contexts.
Context DungeonBase(GameSaveData& save, const std::string& dungeonName, int monstersKilled,
                    int completionTime) {
    // The two blocks below are independent, and either may add nothing. With no session and no
    // completion time the object stays empty, and the caller's keys come first.
    Context context = Context::object();
    const auto gameplay = GameplayValues();
    if (gameplay && settings::GameSettings::Instance()) {
        const int powerLevel = save.PlayerXPLevel();
        context["power_level"] = powerLevel;
        // The cast drops the fraction: 99.9 is reported as 99.
        context["health"] = static_cast<int>(gameplay->Health);
        context["attack"] = static_cast<int>(gameplay->AttackPower);
        // Recovery and critical chance take the form Boost gives them, not a cast to int. The
        // services passed along may be null.
        context["recovery"] = settings::Boost::FormatAdditionalValue(
            gameplay->HealthRestore, settings::StatType::None, SaveServices());
        context["crit_chance"] = settings::Boost::FormatAdditionalValue(
            gameplay->AttackCriticalChance, settings::StatType::None, SaveServices());
        context["passage"] = save.GetDungeonCompletedStat(dungeonName);
        // Derived from the hero's level, not read from the dungeon: level 12 gives 11.
        context["monsters_level"] = powerLevel - 1;
    }
    // A time of 0 or less leaves out the kills too, even when monstersKilled is above 0.
    if (completionTime > 0) {
        context["kills"] = monstersKilled;
        context["time"] = completionTime;
    }
    return context;
}

}  // namespace

std::string GameSaveData::GetDungeonContext(const std::string& dungeonName, int totalMonsters,
                                            int monstersKilled, int completionTime) {
    Context context = DungeonBase(*this, dungeonName, monstersKilled, completionTime);
    context["monsters_available"] = totalMonsters;
    return Write(context);
}

std::string GameSaveData::GetDungeonFailedContext(const std::string& dungeonName, int totalMonsters,
                                                  int monstersKilled, int completionTime, int wave) {
    Context context = DungeonBase(*this, dungeonName, monstersKilled, completionTime);
    context["Wave"] = wave;
    context["monsters_available"] = totalMonsters;
    return Write(context);
}

std::string GameSaveData::GetRaidDungeonContext(const std::string& dungeonName,
                                                settings::EnemyLevelMode enemyLevelMode,
                                                const DungeonSelectionAnalyticsData& selectionData,
                                                int healthPotionsUsed, int reviveCount, int monstersKilled,
                                                int completionTime, const std::string& boss) {
    // One flag picks both the iteration counter and the type text, so the two agree. Each mode
    // other than SpecialRaid is reported as a common raid.
    const bool special = enemyLevelMode == settings::EnemyLevelMode::SpecialRaid;
    Context context = DungeonBase(*this, dungeonName, monstersKilled, completionTime);
    context["raid_iteration"] = special ? SpecialArenaLevelIndex() : ArenaLevelIndex();
    context["raid_type"] = special ? "special_raid" : "common_raid";
    // The stock left when the context is built; the number used in the raid comes from the caller,
    // below.
    context["health_poitons"] = GetResource(PlayerStorage, ResourceType::HealthPotion);
    context["common_glyphs"] = GetResource(ArenaStorage, ResourceType::GlyphCommon);
    context["legendary_glyphs"] = GetResource(ArenaStorage, ResourceType::GlyphSpecial);
    context["health_potions_used"] = healthPotionsUsed;
    context["revive_count"] = reviveCount;
    context["skip"] = selectionData.Skip;
    context["skip_time"] = AsWritten(selectionData.SkipTime);
    context["skip_price"] = AsWritten(selectionData.SkipPrice);
    context["raid_id"] = dungeonName;
    context["random"] = selectionData.IsRandom;
    context["raid_mission"] = selectionData.ActiveHubMission;
    context["raid_quest"] = selectionData.ActiveHubQuest;
    context["raid_quest_sequence"] = selectionData.ActiveHubQuestSequence;
    const auto* settings = settings::GameSettings::Instance();
    // False when there are no settings, so the key is always present.
    context["is_select_dungeon_enable"] = settings && settings->IsDungeonSelectionAvailable();
    if (!boss.empty()) context["boss_name"] = boss;
    return Write(context);
}

std::string GameSaveData::GetItemUpgradeContext(const EquipmentItem& upgradedItem) {
    const auto* settings = settings::GameSettings::Instance();
    Context context = Context::object();
    // Without settings the category is the text for None rather than a missing key.
    context["item_category"] =
        Name(settings ? settings->GetEquipmentType(upgradedItem.ID()) : settings::EquipmentItemType::None);
    context["item_rarity"] = Name(upgradedItem.Rarity());
    context["upgrades_count"] = EquipmentUpgrades();
    context["level"] = LevelNumber();
    const std::pair<const char*, ResourceType> mines[] = {{"crystals_mine_level", ResourceType::Crystal},
                                                          {"ruby_mine_level", ResourceType::Ruby},
                                                          {"emerald_mine_level", ResourceType::Emerald},
                                                          {"sapphire_mine_level", ResourceType::Sapphire}};
    // Each mine is reported as one sum of its three level indices: production 2, speed 1 and
    // capacity 3 give 6. The game context reports the three kinds separately.
    for (const auto& [key, resource] : mines)
        context[key] = SpecialMineProduction().GetLevelIndex(resource) +
                       SpecialMineSpeed().GetLevelIndex(resource) +
                       SpecialMineCapacity().GetLevelIndex(resource);
    // Counts completions, not different dungeons: one finished 3 times and another twice give 5.
    int dungeonsCompleted = 0;
    for (const auto& [dungeon, count] : CompletedDungeons()) dungeonsCompleted += count;
    context["dungeons_completed"] = dungeonsCompleted;
    context["items_from_drop"] = EquipmentFromDrop();
    context["items_from_shop"] = EquipmentFromShop();
    context["iaps_count"] = TotalSuccessfulIAPs();
    return Write(context);
}

}  // namespace wf::storage
