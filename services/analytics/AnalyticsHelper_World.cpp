// The events of the world outside the level funnel: chests, combat, the hero and its items, most with
// the whole save's game context. The dungeons, raids and bosses are in AnalyticsHelper_Dungeons.cpp.

#include <string>

#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/AnalyticsHelperInternal.h"
#include "services/analytics/AnalyticsKitForms.h"
#include "settings/GameSettings.h"
#include "storage/save/AnalyticsContexts.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::services {

namespace {

using platform::CorvKit;
using namespace analytics_detail;

// The save's game context; empty text without a save.
std::string GameContext() {
    const auto save = Save();
    return save ? storage::GetGameContext(*save) : std::string();
}

// Shared by the skill and construction upgrades, which differ only in the event name. The first
// number is the type's position as the settings report it, or -1 while there is no settings
// instance, so a reader of the event must accept -1. The type also goes out by name, which keeps
// the event usable in that case.
void TrackUpgrade(const char* eventName, settings::UpgradeType upgradeType) {
    const auto settings = settings::GameSettings::Instance();
    const int position = settings ? settings->UpgradeTypePosition(upgradeType) : -1;
    SendIITT(eventName, position, 0, AnalyticsHelper::TypeName(upgradeType), GameContext());
}

}  // namespace

// ---- world, combat and the hero ----

void AnalyticsHelper::OpenChest(const std::string& placement) {
    SendIITT("chest_pickup", 0, 0, placement, GameContext());
}

void AnalyticsHelper::OpenHeroScreen() {
    SendIITT("player_info_menu_open", 0, 0, std::string(), GameContext());
}

// The id becomes the key of the JSON object and not a value: Build("slot_2", "mill") sends
// {"slot_2":"mill"}.
void AnalyticsHelper::Build(const std::string& id, const std::string& productID) {
    Json payload = Json::object();
    payload[id] = productID;
    SendT("build", Dump(payload));
}

// The unnamed int is ignored, so whatever the caller passes there never reaches the event.
void AnalyticsHelper::SkillUpgrade(settings::UpgradeType upgradeType, int) {
    TrackUpgrade("skill_upgrade", upgradeType);
}

void AnalyticsHelper::ConstructionUpgrade(settings::UpgradeType upgradeType, int) {
    TrackUpgrade("construction_upgrade", upgradeType);
}

// Unlike the player's death below, a kill carries just the level number and the enemy, without the
// game context.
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

// The context here is built from the save and the upgraded item together, not by GameContext().
// Without a save the event still goes out, with the item's id and an empty context.
void AnalyticsHelper::EquipmentUpgraded(const storage::EquipmentItem& upgradedItem) {
    const auto save = Save();
    SendIITT("item_upgraded", 0, 0, upgradedItem.ID(),
             save ? storage::GetItemUpgradeContext(*save, upgradedItem) : std::string());
}

void AnalyticsHelper::GetPet(int petSource, const std::string& petType) {
    SendIIT("pet", LevelNumber(), petSource, petType);
}

void AnalyticsHelper::TeleportUseEvent(const std::string& source, const std::string& target) {
    const auto save = Save();
    Json payload = Json::object();
    // The location is read from the save at the moment of the call, and the key is present even
    // without a save. The mission's track id travels beside the payload, not in it.
    payload["location"] =
        save ? storage::SaveGroup<storage::SaveLocationMembers>(*save).CurrentLocation() : std::string();
    payload["source"] = source;
    payload["target"] = target;
    SendTT("teleport_move", MissionTrackId(), Dump(payload));
}

// The item calls go straight to the kit and not through the Send helpers, so no level number or
// game context is added here.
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

}  // namespace wf::services
