#include "services/analytics/AnalyticsHelper.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsKitForms.h"
#include "settings/GameSettings.h"
#include "settings/MissionSettings.h"
#include "settings/QuestSettings.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/IslandStepData.h"
#include "storage/save/ResourceStorageContainer.h"

namespace wf::services {

namespace {

using platform::CorvKit;
using namespace analytics_detail;

std::shared_ptr<storage::GameSaveData> Save() {
    return storage::GameSaveData::Instance();
}

constexpr const char* MissionCompleteEvent = "mission_complete";
constexpr const char* UnknownLevel = "UnknownLevel";
constexpr const char* LogPrefix = "[Analytics] ";

AnalyticsHelper::TextSource& MissionLevelSource() {
    static AnalyticsHelper::TextSource source;
    return source;
}

AnalyticsHelper::TextSource& CurrentQuestSource() {
    static AnalyticsHelper::TextSource source;
    return source;
}

std::string Read(const AnalyticsHelper::TextSource& source) {
    return source ? source() : std::string();
}

AnalyticsHelper::TextSource& CurrentLevelSource() {
    static AnalyticsHelper::TextSource source;
    return source;
}

std::string CurrentLevelName() {
    if (CurrentLevelSource()) return CurrentLevelSource()();
    const Scene* active = SceneManager::GetActiveScene();
    return active ? active->Name() : std::string();
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ---- what the save knows ----

std::int64_t LevelNumber() {
    const auto save = Save();
    return save ? save->LevelNumber() : 0;
}

// The save's game context; empty text without a save.
std::string GameContext() {
    const auto save = Save();
    return save ? save->GetGameContext() : std::string();
}

// {resource type name: count}
Json ResourcesJson(const std::map<settings::ResourceType, int>& resources) {
    Json object = Json::object();
    for (const auto& [type, count] : resources) object[AnalyticsHelper::TypeName(type)] = count;
    return object;
}

void TrackUpgrade(const char* eventName, settings::UpgradeType upgradeType) {
    const auto settings = settings::GameSettings::Instance();
    const int position = settings ? settings->UpgradeTypePosition(upgradeType) : -1;
    SendIITT(eventName, position, 0, AnalyticsHelper::TypeName(upgradeType), GameContext());
}

// Sent once per installation: the flag is set before the event goes out.
void TrackOnce(const char* preferenceKey, const char* eventName) {
    if (Preferences::GetInt(preferenceKey, 0) != 0) return;
    Preferences::SetInt(preferenceKey, 1);
    SendN(eventName);
}

// The 1-based position of the mission in the list the settings hold for the mission level; 0 when there
// is no such list or the mission is not in it.
int MissionStep(const std::string& missionLevel, const std::string& mission) {
    const auto settings = settings::GameSettings::Instance();
    const settings::MissionsList* list = settings ? settings->GetMissionsListFor(missionLevel) : nullptr;
    if (!list) return 0;
    const auto& missions = list->Missions();
    const auto it = std::find(missions.begin(), missions.end(), mission);
    return it == missions.end() ? 0 : static_cast<int>(it - missions.begin()) + 1;
}

}  // namespace

bool AnalyticsHelper::IsIgnoredPlacement(std::string_view placement) {
    return std::find(IgnorePlacements.begin(), IgnorePlacements.end(), placement) != IgnorePlacements.end();
}

void AnalyticsHelper::SetMissionLevelSource(TextSource source) {
    MissionLevelSource() = std::move(source);
}

void AnalyticsHelper::SetCurrentQuestSource(TextSource source) {
    CurrentQuestSource() = std::move(source);
}

void AnalyticsHelper::SetCurrentLevelSource(TextSource source) {
    CurrentLevelSource() = std::move(source);
}

// ---- missions, quests and the opening story ----

void AnalyticsHelper::TrackMissionStartState(int missionIdx, const std::string& missionId,
                                             bool isQuestMission) {
    const auto save = Save();
    nlohmann::ordered_json context = save ? save->GetGameContextData() : nlohmann::ordered_json::object();
    context["type"] = isQuestMission ? "quest" : "level";
    SendIITT("mission_start_state", missionIdx, 0, missionId,
             context.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticsHelper::TrackTutorialStep(const std::string& name) {
    CorvKit::TrackTutorialStep("main_funnel", name);
}

void AnalyticsHelper::TrackTutorialQuest(const std::string& id) {
    CorvKit::TrackTutorialStep("tutorial_quests", id);
}

void AnalyticsHelper::TrackSpecialQuestStarted(const std::string& id) {
    SendT("special_quest_started", id);
}

void AnalyticsHelper::TrackSpecialQuestCompleted(const std::string& id) {
    SendT("special_quest_completed", id);
}

void AnalyticsHelper::TrackSpecialQuestStageStarted(const std::string& questSequenceId,
                                                    const std::string& questId, int stage) {
    SendITT("special_quest_stage_started", stage, questSequenceId, questId);
}

void AnalyticsHelper::TrackSpecialQuestStageCompleted(const std::string& questSequenceId,
                                                      const std::string& questId, int stage) {
    SendITT("special_quest_stage_completed", stage, questSequenceId, questId);
}

void AnalyticsHelper::TrackCancelQuestEvent(const std::string& questID) {
    SendIT("cancel_quest", LevelNumber(), questID);
}

void AnalyticsHelper::TrackActiveTaskWindow(bool isQuestCard, bool autoswap) {
    SendTT("active_task_window", isQuestCard ? "quest" : "level", autoswap ? "0" : "1");
}

void AnalyticsHelper::TrackIslandEvent(const std::string& eventType) {
    // Without a save there is no step record to send.
    if (const auto save = Save()) TrackIslandEvent(*save, eventType);
}

void AnalyticsHelper::TrackIslandEvent(storage::GameSaveData& save, const std::string& eventType) {
    if (eventType != MissionCompleteEvent) return;
    storage::IslandStepData& record = save.IslandStepData();
    record.currentMission = save.CurrentMission();
    record.currentMissionLevel = Read(MissionLevelSource());
    record.currentLocation = CurrentLevelName();
    record.step = MissionStep(record.currentMissionLevel, record.currentMission);
    SendT("island_step", Dump(ser::ToJson(record)));
    save.ClearIslandStepData();
}

void AnalyticsHelper::TrackIslandInfoEvent() {
    if (const auto save = Save()) TrackIslandInfoEvent(*save);
}

void AnalyticsHelper::TrackIslandInfoEvent(storage::GameSaveData& save) {
    TrackQuestIslandEventBase("island_info", save.IslandInfoData(),
                              [&save] { save.ClearIslandQuestStepData(); });
}

void AnalyticsHelper::TrackIslandQuestStepEvent() {
    if (const auto save = Save()) TrackIslandQuestStepEvent(*save);
}

void AnalyticsHelper::TrackIslandQuestStepEvent(storage::GameSaveData& save) {
    TrackQuestIslandEventBase("island_quest_step", save.IslandQuestStepData(),
                              [&save] { save.ClearIslandQuestStepData2(); });
}

void AnalyticsHelper::TrackQuestIslandEventBase(const std::string& eventName,
                                                storage::IslandQuestStepData& questStepData,
                                                const std::function<void()>& clearData) {
    questStepData.currentQuest = Read(CurrentQuestSource());
    questStepData.currentQuestSequence.clear();
    if (!questStepData.currentQuest.empty()) {
        const auto settings = settings::GameSettings::Instance();
        const settings::QuestSequenceDescriptor* sequence =
            settings ? settings->GetQuestSequenceOfQuest(questStepData.currentQuest) : nullptr;
        if (sequence) questStepData.currentQuestSequence = sequence->Id();
    }
    std::string level = CurrentLevelName();
    questStepData.currentLocation = level.empty() ? std::string(UnknownLevel) : std::move(level);
    SendT(eventName, Dump(ser::ToJson(questStepData)));
    if (clearData) clearData();
}

void AnalyticsHelper::TrackIntroLevelJoystickTouched() {
    TrackOnce(INTRO_LEVEL_JOYSTICK_TOUCHED, "Intro_Level_Joystick_Touched");
}

void AnalyticsHelper::TrackIntroLevelZone1Passed() {
    TrackOnce(INTRO_LEVEL_ZONE_1_PASSED, "Intro_Level_Zone_1_Passed");
}

void AnalyticsHelper::TrackIntroLevelZone2Passed() {
    TrackOnce(INTRO_LEVEL_ZONE_2_PASSED, "Intro_Level_Zone_2_Passed");
}

void AnalyticsHelper::TrackIntroLevelZone3Passed() {
    TrackOnce(INTRO_LEVEL_ZONE_3_PASSED, "Intro_Level_Zone_3_Passed");
}

void AnalyticsHelper::TrackIntro4IslandPierZone7Passed() {
    TrackOnce(INTRO_4_ISLAND_PIER_ZONE_7_PASSED, "intro_4_island_pier_zone_7_passed");
}

void AnalyticsHelper::TrackIntro4IslandPierZone8Passed() {
    TrackOnce(INTRO_4_ISLAND_PIER_ZONE_8_PASSED, "intro_4_island_pier_zone_8_passed");
}

void AnalyticsHelper::TrackIntro4IslandPierZone9Passed() {
    TrackOnce(INTRO_4_ISLAND_PIER_ZONE_9_PASSED, "intro_4_island_pier_zone_9_passed");
}

void AnalyticsHelper::TrackIntroBoatUse() {
    TrackOnce(INTRO_BOAT_USE, "intro_4_island_pier_boat_use");
}

// ---- level funnel ----

void AnalyticsHelper::TrackLevelStarted(int level, const std::string& tag) {
    if (_level >= 0) {
        if (level < _level)
            TrackLevelCompleted(0, std::string());
        else
            TrackLevelFailed(0);
    }
    _level = level;
    _stage = -1;
    CorvKit::TrackLevelStarted(tag, level);
}

void AnalyticsHelper::TrackLevelCompleted(int score, const std::string& tag) {
    if (_level < 0) return;
    TrackLevelStageCompleted(true);
    CorvKit::TrackLevelCompleted(tag, _level, score);
    _level = -1;
}

void AnalyticsHelper::TrackLevelFailed(int score) {
    if (_level < 0) return;
    TrackLevelStageFailed();
    CorvKit::TrackLevelFailed(_level, score);
}

void AnalyticsHelper::TrackLevelStageStarted(const std::string& name, int startNumber) {
    if (_level < 0) return;
    if (name.empty()) {
        Debug::LogError("Trying to log level chunk start without NAME!");
        return;
    }
    _stage = _stage < 0 ? std::max(startNumber, 1) : _stage + 1;
    CorvKit::TrackChunkStarted(name, _stage);
}

void AnalyticsHelper::TrackLevelStageCompleted(bool resetSequence) {
    if (_stage < 0) return;
    CorvKit::TrackChunkCompleted();
    if (resetSequence) _stage = -1;
}

void AnalyticsHelper::TrackLevelStageFailed() {
    if (_stage >= 0) CorvKit::TrackChunkFailed();
}

void AnalyticsHelper::ResetLevelTracking() {
    _level = -1;
}

void AnalyticsHelper::TrackExtraLevelStarted(const std::string& tag) {
    CorvKit::TrackLevelExtraStarted(tag);
}

void AnalyticsHelper::TrackExtraLevelCompleted(const std::string& tag) {
    CorvKit::TrackLevelExtraCompleted(tag, 0);
}

// ---- world, combat and the hero ----

void AnalyticsHelper::OpenChest(const std::string& placement) {
    SendIITT("chest_pickup", 0, 0, placement, GameContext());
}

void AnalyticsHelper::OpenHeroScreen() {
    SendIITT("player_info_menu_open", 0, 0, std::string(), GameContext());
}

void AnalyticsHelper::Build(const std::string& id, const std::string& productID) {
    Json payload = Json::object();
    payload[id] = productID;
    SendT("build", Dump(payload));
}

void AnalyticsHelper::SkillUpgrade(settings::UpgradeType upgradeType, int) {
    TrackUpgrade("skill_upgrade", upgradeType);
}

void AnalyticsHelper::ConstructionUpgrade(settings::UpgradeType upgradeType, int) {
    TrackUpgrade("construction_upgrade", upgradeType);
}

void AnalyticsHelper::TrackEnemyKill(const std::string& enemy) {
    SendIT("kill", LevelNumber(), enemy);
}

void AnalyticsHelper::TrackPlayerKill(const std::string& enemy) {
    SendIITT("death", LevelNumber(), 0, enemy, GameContext());
}

void AnalyticsHelper::PrincessWasSaved() {
    SendIITT("princess_release", 0, 0, std::string(), GameContext());
}

void AnalyticsHelper::PortalStoneWasFount(settings::ResourceType resourceType) {
    SendIITT("portal_stone_was_found", 0, 0, TypeName(resourceType), GameContext());
}

void AnalyticsHelper::EquipmentUpgraded(const storage::EquipmentItem& upgradedItem) {
    const auto save = Save();
    SendIITT("item_upgraded", 0, 0, upgradedItem.ID(),
             save ? save->GetItemUpgradeContext(upgradedItem) : std::string());
}

void AnalyticsHelper::GetPet(int petSource, const std::string& petType) {
    SendIIT("pet", LevelNumber(), petSource, petType);
}

void AnalyticsHelper::TeleportUseEvent(const std::string& source, const std::string& target) {
    const auto save = Save();
    Json payload = Json::object();
    payload["location"] = save ? save->CurrentLocation() : std::string();
    payload["source"] = source;
    payload["target"] = target;
    SendTT("teleport_move", MissionTrackId(), Dump(payload));
}

void AnalyticsHelper::TrackItem(const std::string& id) {
    CorvKit::TrackItem(id);
}

void AnalyticsHelper::TrackItem(const std::string& item, int ownedItems, platform::CorvKitItemSource sourceId,
                                const platform::KitEventParameters& customData) {
    CorvKit::TrackItem(item, ownedItems, sourceId, customData);
}

void AnalyticsHelper::TrackItemLoss(const std::string& item, int ownedItems,
                                    platform::CorvKitItemSource sourceId,
                                    const platform::KitEventParameters& customData) {
    CorvKit::TrackItemLoss(item, ownedItems, sourceId, customData);
}

// ---- dungeons, raids and bosses ----
// The dungeon contexts are the save's; without a save they are sent as empty text.

namespace {

std::string DungeonContext(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                           int secondsInside) {
    const auto save = Save();
    return save ? save->GetDungeonContext(dungeonName, totalEnemies, enemiesKilled, secondsInside)
                : std::string();
}

}  // namespace

void AnalyticsHelper::DungeonStarted(const std::string& dungeonName, int totalEnemies) {
    SendIITT("dungeon_started", 0, 0, dungeonName, DungeonContext(dungeonName, totalEnemies, 0, 0));
}

void AnalyticsHelper::DungeonLeaved(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                                    int secondsInside) {
    SendIITT("dungeon_leave", 0, 0, dungeonName,
             DungeonContext(dungeonName, totalEnemies, enemiesKilled, secondsInside));
}

void AnalyticsHelper::DungeonFailed(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                                    int secondsInside, int waveNumber) {
    const auto save = Save();
    SendIITT("dungeon_failed", 0, 0, dungeonName,
             save ? save->GetDungeonFailedContext(dungeonName, totalEnemies, enemiesKilled, secondsInside,
                                                  waveNumber)
                  : std::string());
}

void AnalyticsHelper::DungeonRevive(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                                    int secondsInside) {
    SendIITT("dungeon_revive", 0, 0, dungeonName,
             DungeonContext(dungeonName, totalEnemies, enemiesKilled, secondsInside));
}

void AnalyticsHelper::DungeonCompleted(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                                       int secondsInside) {
    SendIITT("dungeon_completed", 0, 0, dungeonName,
             DungeonContext(dungeonName, totalEnemies, enemiesKilled, secondsInside));
}

void AnalyticsHelper::DungeonItemsRestored(const std::string& dungeonName, int totalEnemies,
                                           int enemiesKilled, int secondsInside) {
    SendIITT("dungeon_pickup", 0, 0, dungeonName,
             DungeonContext(dungeonName, totalEnemies, enemiesKilled, secondsInside));
}

void AnalyticsHelper::RaidIslandOpen() {
    SendN("raid_island_open");
}

void AnalyticsHelper::RaidStarted(const std::string& context) {
    SendT("raid_started", context);
}

void AnalyticsHelper::RaidLeave(const std::string& context) {
    SendT("raid_leave", context);
}

void AnalyticsHelper::RaidFailed(const std::string& context) {
    SendT("raid_failed", context);
}

void AnalyticsHelper::RaidRevive(const std::string& context) {
    SendT("raid_revive", context);
}

void AnalyticsHelper::RaidCompleted(const std::string& context) {
    SendT("raid_completed", context);
}

void AnalyticsHelper::BossCompleted(const std::string& context) {
    SendT("boss_completed", context);
}

void AnalyticsHelper::BossFailed(const std::string& context) {
    SendT("boss_failed", context);
}

// ---- economy, production and progression screens ----

void AnalyticsHelper::OnCurrencyChanged(int type, int total, int diff, const std::string& placement) {
    if (diff == 0 || placement.empty()) return;
    const std::int64_t amount = std::llabs(static_cast<std::int64_t>(diff));
    const std::int64_t totalBefore = static_cast<std::int64_t>(total) - diff;
    const bool income = diff > 0;
    switch (static_cast<storage::Currency>(type)) {
        case storage::Currency::Gold:
            if (income)
                CorvKit::TrackHardIncome(ClampToInt(amount), ClampToInt(totalBefore), placement);
            else
                CorvKit::TrackHardOutcome(ClampToInt(amount), ClampToInt(totalBefore), placement);
            break;
        case storage::Currency::Money:
            if (income)
                CorvKit::TrackSoftIncome(ClampToInt(amount), ClampToInt(totalBefore), placement);
            else
                CorvKit::TrackSoftOutcome(ClampToInt(amount), ClampToInt(totalBefore), placement);
            break;
        default: {
            const std::string name =
                TypeName(static_cast<storage::Currency>(type)) + (income ? "_income" : "_outcome");
            SendIITT(name, amount, totalBefore, placement, MissionTrackId());
            break;
        }
    }
}

void AnalyticsHelper::TrackResource(settings::ResourceType resourceType, int total, int diff,
                                    const std::string& placement) {
    // The development line "[Analytics] Resource track [...]" is editor-only and prints nothing here.
    Json movement = Json::object();
    movement["movement"] = diff > 0 ? "income" : "outcome";
    movement["resource"] = TypeName(resourceType);
    movement["amount"] = std::llabs(static_cast<std::int64_t>(diff));
    movement["amount_total"] = static_cast<std::int64_t>(total) - diff;
    movement["source"] = placement;
    SendIITT("resource_movement", 0, 0, Dump(movement), MissionTrackId());
    if (placement == RestoreItemsPlacement) LostItemsRestored();
}

void AnalyticsHelper::ResourceOfferWasTaken(int amount, settings::ResourceType type, const std::string&,
                                            bool isPack) {
    SendIITT("ads_resource_offer_was_taken", amount, isPack ? 1 : 0, TypeName(type), MissionTrackId());
}

void AnalyticsHelper::TrackExchangerScreenOpened() {
    SendT("exchanger_screen_open", MissionTrackId());
}

void AnalyticsHelper::SendSpecialMineUpgrade(settings::ResourceType resourceType,
                                             const std::string& upgradeTypeName, int level,
                                             const settings::ResourceSet& price) {
    Json payload = Json::object();
    payload["time"] = DeviceClock::UtcNow().ToString();  // "MM/dd/yyyy HH:mm:ss", invariant
    payload["resource_type"] = TypeName(resourceType);
    payload["upgrade_type"] = upgradeTypeName;
    payload["upgrade_level"] = level;
    payload["price"] = ResourcesJson({{price.Type(), price.Count()}});
    SendT("special_mine_upgrade", Dump(payload));
}

void AnalyticsHelper::TrackFarmAnimalUpgrade(const std::string& factoryId, int upgradeLevel,
                                             settings::UpgradeType upgradeType) {
    SendITT("farm_factory_upgrade", upgradeLevel, factoryId, TypeName(upgradeType));
}

void AnalyticsHelper::TrackMinesUpgrade(int minesLevel) {
    SendII("mines_upgrade", minesLevel, _level);
}

void AnalyticsHelper::TrackBigMonumentStageCompleted(int stage, int iterationNumber) {
    SendII("big_moonument_stage_built", stage, iterationNumber);
}

void AnalyticsHelper::TrackTradePortTradeComplete(const std::map<settings::ResourceType, int>& tradePrice) {
    SendT("trade_port_trade_complete", Dump(ResourcesJson(tradePrice)));
}

void AnalyticsHelper::TrackTradePortShipPurchased(const std::string& shipId) {
    SendT("trade_port_ship_purchased", shipId);
}

void AnalyticsHelper::SendTradePortShipUpgrade(const std::string& shipId, int upgradeLevel,
                                               const std::string& upgradeTypeName) {
    SendITT("trade_port_ship_upgrade", upgradeLevel, upgradeTypeName, shipId);
}

void AnalyticsHelper::BackpackPreview(const std::string& backpackId) {
    const auto save = Save();
    if (!save) return;
    SendIT("backpack_screen_open", save->GetAndIncreaseBackpackSeenCount(backpackId), backpackId);
}

void AnalyticsHelper::SphereReborn(settings::ResourceType sphere, int) {
    SendT("sphere_reborn", TypeName(sphere));
}

void AnalyticsHelper::ShardsTradeOpen() {
    SendN("shards_trader_open");
}

void AnalyticsHelper::ShardsTradeBuy(const std::string& packName, int shardAmount) {
    SendIT("shards_trader_buy", shardAmount, packName);
}

void AnalyticsHelper::SphereMarketOpen() {
    SendN("spheres_market_open");
}

void AnalyticsHelper::SphereMarketBuy(int idx, int amount, const std::string& resourceName) {
    SendIIT("spheres_market_buy", idx, amount, resourceName);
}

void AnalyticsHelper::AscensionOpen() {
    SendN("ascension_open");
}

void AnalyticsHelper::AscensionDone(const std::string& productId, const std::string& productRarity,
                                    int productLevel) {
    SendITT("ascension_done", productLevel, productId, productRarity);
}

void AnalyticsHelper::DescensionOpen() {
    SendN("descension_open");
}

void AnalyticsHelper::DescensionDone(const std::string& productId, const std::string& productRarity,
                                     int productLevel) {
    SendITT("descension_done", productLevel, productId, productRarity);
}

void AnalyticsHelper::TrackWaterWorkerScreenOpened() {
    SendT("water_worker_screen_open", MissionTrackId());
}

void AnalyticsHelper::UseWaterWorker(int isAds) {
    SendIT("use_water_worker", isAds, MissionTrackId());
}

void AnalyticsHelper::TrackBuildingSkinSelected(const std::string& buildingId, const std::string& skinId) {
    Json payload = Json::object();
    payload["building_id"] = buildingId;
    payload["skin_id"] = skinId;
    payload["current_mission"] = Read(MissionLevelSource());
    SendT("building_skin_selected", Dump(payload));
}

void AnalyticsHelper::TrackResourceHintScreenOpening(const std::string& source,
                                                     settings::ResourceType resourceType, int price) {
    Json payload = Json::object();
    payload["resource"] = TypeName(resourceType);
    payload["price"] = price;
    SendTT("hint_screen", Dump(payload), source);
}

void AnalyticsHelper::TrackResourceHintOptionSelected(const std::string& source,
                                                      settings::ResourceType resourceType,
                                                      const std::string& screen, int price) {
    Json payload = Json::object();
    payload["resource"] = TypeName(resourceType);
    payload["source"] = screen;
    payload["price"] = price;
    SendTT("hint_screen_click", Dump(payload), source);
}

void AnalyticsHelper::TrackMonumentBlueprintPurchase(const std::string& monumentId,
                                                     const std::map<settings::ResourceType, int>& price) {
    Json payload = Json::object();
    payload["MonumentId"] = monumentId;
    payload["price"] = ResourcesJson(price);
    SendT("monument_buy", Dump(payload));
}

void AnalyticsHelper::TrackMonumentBuildOrUpgrade(const std::string& monumentId, int monumentLevel,
                                                  const std::string& source, bool isBuilt,
                                                  int secondsFromPreviousUpgrade,
                                                  int secondsFromMonumentIsAvailable,
                                                  int secondsFromAnyMonumentUpgrade) {
    Json payload = Json::object();
    payload["MonumentId"] = monumentId;
    payload["upgrade_level"] = monumentLevel;
    payload["source"] = source;
    payload["is_built"] = isBuilt ? 1 : 0;
    SendIIIT("monument_build", secondsFromPreviousUpgrade, secondsFromMonumentIsAvailable,
             secondsFromAnyMonumentUpgrade, Dump(payload));
}

void AnalyticsHelper::TrackMonumentUpgradeAvailable(const std::string& monumentId,
                                                    int availableUpgradeLevel) {
    Json payload = Json::object();
    payload["MonumentId"] = monumentId;
    payload["upgrade_level"] = availableUpgradeLevel;
    SendT("monument_build_available", Dump(payload));
}

void AnalyticsHelper::TrackMonumentSearch(const std::string& monumentId) {
    SendT("monument_hint", monumentId);
}

// ---- development log lines ----

void AnalyticsHelper::LogCurrencyOperation(int type, int total, int diff, const std::string& placement) {
    const std::string amount = std::to_string(std::llabs(static_cast<std::int64_t>(diff)));
    Debug::Log(std::string(LogPrefix) + "Currency track [" + TypeName(static_cast<storage::Currency>(type)) +
               ": " + std::to_string(total) + "(" + (diff > 0 ? "+" : "-") + amount + ") :: " + placement +
               "]");
}

void AnalyticsHelper::LogMessage(const std::string& message) {
    Debug::Log(LogPrefix + message);
}

void AnalyticsHelper::LogWarning(const std::string& message) {
    Debug::LogWarning(LogPrefix + message);
}

void AnalyticsHelper::LogError(const std::string& message) {
    Debug::LogError(LogPrefix + message);
}

void AnalyticsHelper::ResetForTests() {
    _level = -1;
    _stage = -1;
    LostItemsRestored.Clear();
    MissionLevelSource() = nullptr;
    CurrentQuestSource() = nullptr;
    CurrentLevelSource() = nullptr;
    _purchaseTrackingData.reset();
    _iapInProgress = PurchaseTrackingData();
    _iapService.reset();
}

}  // namespace wf::services
