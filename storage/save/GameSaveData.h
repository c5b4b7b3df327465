#pragma once
// The whole persistent state of the player. Its members are declared group by group in the bases below;
// the stored document holds the framework base's members, then each group's, in this order.
//
// One instance lives for the whole process, held by the data provider registered with the save base
// (see GameSaveDataSetup): it is stored in "gamesave.json" under the persistent data folder, as BSON in
// the running game despite the name, and carried as JSON text by the cloud save and the developer
// console.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/save/NimboGameSaveData.h"
#include "settings/MissionTypes.h"
#include "storage/save/AnalyticsContexts.h"
#include "storage/save/ILocalNotificationsSaveSources.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SavePetMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/SaveTradePortMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::storage {

// The provider of the save file; its reading and writing live in GameSaveDataProvider.h.
template <class T, class View>
class JsonFileProvider;

class GameSaveData final : public app::NimboGameSaveData,
                           public SaveCoreMembers,
                           public SaveStorageMembers,
                           public SaveProductMembers,
                           public SaveExperienceMembers,
                           public SaveMissionMembers,
                           public SaveLocationMembers,
                           public SaveOfferMembers,
                           public SaveStoreMembers,
                           public SaveQuestMembers,
                           public SaveInventoryMembers,
                           public SaveBackpackMembers,
                           public SaveArenaMembers,
                           public SavePassMembers,
                           public SavePetMembers,
                           public SaveTradePortMembers,
                           public SaveHomeMembers,
                           public SaveFarmMembers,
                           public SavePatrolMembers,
                           public SaveWorldMembers,
                           public ILocalNotificationsSaveSources {
public:
    using FileProvider = JsonFileProvider<GameSaveData, app::NimboGameSaveData>;
    static constexpr const char* FileName = "gamesave.json";

    // Upgrades of these types count as skill upgrades, every other type as a construction upgrade.
    static constexpr std::array<settings::UpgradeType, 13> SkillUpgradesTypes = {
        settings::UpgradeType::PlayerPower, settings::UpgradeType::PlayerBagCapacity,
        settings::UpgradeType::Axe,         settings::UpgradeType::Pickaxe,
        settings::UpgradeType::Shovel,      settings::UpgradeType::FishingRod,
        settings::UpgradeType::HuntTool,    settings::UpgradeType::Sickle,
        settings::UpgradeType::SeedTool,    settings::UpgradeType::SwimmingTool,
        settings::UpgradeType::TridentTool, settings::UpgradeType::NewAxe,
        settings::UpgradeType::NewPickaxe,
    };

    // A new save with every group's construction defaults (IsFirstLaunch true, DataVersion current).
    GameSaveData();
    // Out of line: destroying every group's containers is compiled once, not in each unit that drops a
    // save.
    ~GameSaveData() override;

    // The registered provider's data when it is a GameSaveData, else null.
    static std::shared_ptr<GameSaveData> Instance();
    static bool IsReady() { return Instance() != nullptr; }

    // The provider of the save file: "gamesave.json", never gzip-compressed, BSON in the running game.
    static std::shared_ptr<FileProvider> CreateDataProvider();

    // Writes the save now through the registered provider. False when no provider is registered or the
    // write failed; a failure is tracked as the kit event "save_failed" (when the kit is initialised) and
    // logged, and the save in memory is unchanged.
    static bool SaveSafely();

    // After a stored save was read (never for a new one): the base's hook, then the migrations.
    void OnAfterLoad() override;

    // The analytics and localized texts of every save of the process (not owned; null: nothing is sent
    // and no text is localized). Held by the class rather than by each save object: a load makes a new
    // object inside the provider, whose migrations may already report, so the start-up installs it once,
    // before the save is read.
    static void SetServices(ISaveServices* services);
    static ISaveServices* Services();

    // ---- analytics contexts: flat objects of the player's progress, keys in insertion order ----
    // The play session's gameplay values, asked when a context is built; none while there is no session.
    static void SetGameplayValuesQuery(std::function<std::optional<GameplayAnalyticsValues>()> query);
    // Levels, currencies, the backpack, held resources ("ra_"), upgrade levels ("ul_"), the upgrade
    // counters, dedicated factories, farms, the trade port and its ships, and the special mines.
    nlohmann::ordered_json GetGameContextData();
    std::string GetGameContext();
    // The hero's figures (with gameplay data and settings), the kills and time when the time is above 0,
    // then "monsters_available".
    std::string GetDungeonContext(const std::string& dungeonName, int totalMonsters, int monstersKilled,
                                  int completionTime);
    // The same with "Wave" before "monsters_available".
    std::string GetDungeonFailedContext(const std::string& dungeonName, int totalMonsters, int monstersKilled,
                                        int completionTime, int wave);
    // The hero's figures, kills and time, then the raid's iteration, type, potions, glyphs, the visit's
    // counts, the selection data and "boss_name" when a boss is named.
    std::string GetRaidDungeonContext(const std::string& dungeonName, settings::EnemyLevelMode enemyLevelMode,
                                      const DungeonSelectionAnalyticsData& selectionData,
                                      int healthPotionsUsed, int reviveCount, int monstersKilled,
                                      int completionTime, const std::string& boss);
    // The item's category and rarity, the upgrade counter, the level, the gem mines, dungeons completed,
    // the equipment sources and the successful purchases.
    std::string GetItemUpgradeContext(const EquipmentItem& upgradedItem);

    // The backpack id of an old backpack kind; "bag_default" for Default, Count and unknown values.
    static std::string GetNewBackpackName(BackpackType type);

    // ---- what the reminders read (GameSaveDataNotificationSources.cpp) ----
    using SaveFarmMembers::IsSpecialResourceMineActive;
    bool IsSpecialResourceMineActive(const std::string& storageId) override;
    ResourceMineContainer& GetResourceMineContainer(const std::string& storageId) override;
    int GetAvailablePlace(settings::ResourceType type, const std::string& storageId) override;
    bool IsAfkPatrolAvailable() override;
    bool IsAfkPatrolStarted() override;
    DateTime StartPatrolLocalTime() override;
    bool IsQuickEarningCooldownStarted() override;
    DateTime AfkPatrolSkippetsSpentLocalTime() override;

    // Stored as one object: the framework base's members, then each group's (GameSaveDataGroups.cpp).
    WF_SERIALIZABLE_GROUPS(GameSaveData)

private:
    // Brings data read at an older DataVersion up to StructureVersion (GameSaveDataMigrations.cpp).
    void DoMigrations();
    void ConvertInventoryWithItemsRarity();
    void MigrateFishTypes();
    void MigrateResourceMinesGrades();
    void MigrateBackpacks();
    MissionData* MigratedTutorialRecord(const std::string& id);
};

}  // namespace wf::storage
