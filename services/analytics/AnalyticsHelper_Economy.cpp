// The events of the economy: currency and resource movements, production and upgrades, the trade port,
// the sphere and shard markets, ascension, skins, hints and monuments.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/AnalyticsHelperInternal.h"
#include "services/analytics/AnalyticsKitForms.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::services {

namespace {

using platform::CorvKit;
using namespace analytics_detail;

// Narrows a 64-bit value to the int the kit's currency calls are given, stopping at the limits
// instead of wrapping. A balance of 2,000,000,000 after a spend of 500,000,000 was 2,500,000,000
// before it, which is sent as 2,147,483,647.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// {resource type name: count}
Json ResourcesJson(const std::map<settings::ResourceType, int>& resources) {
    // Starting from an object keeps an empty map as {} in the payload; a default-constructed value
    // would print as null.
    Json object = Json::object();
    for (const auto& [type, count] : resources) object[AnalyticsHelper::TypeName(type)] = count;
    return object;
}
}  // namespace

// ---- economy, production and progression screens ----

void AnalyticsHelper::OnCurrencyChanged(int type, int total, int diff, const std::string& placement) {
    // A movement of nothing, or one without a placement, is not reported at all.
    if (diff == 0 || placement.empty()) return;
    // Widened before taking the absolute value, because the smallest int has no positive
    // counterpart in int. The subtraction below is done in 64 bits for the same reason.
    const std::int64_t amount = std::llabs(static_cast<std::int64_t>(diff));
    // The total passed in is the balance after the change, while the events carry the balance
    // before it. A total of 80 with a diff of -20 gives an amount of 20 and a balance before of
    // 100; a total of 120 with a diff of 20 gives the same two numbers as income.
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
        // Currencies other than Gold and Money have no kit call of their own here. They become a
        // custom event named after the type, ending in "_income" or "_outcome", with the mission
        // track id added. The numbers go out without the clamping used above.
        default: {
            const std::string name =
                TypeName(static_cast<storage::Currency>(type)) + (income ? "_income" : "_outcome");
            SendIITT(name, amount, totalBefore, placement, MissionTrackId());
            break;
        }
    }
}

// Unlike OnCurrencyChanged, this has no early return: a diff of 0 is sent as an "outcome" of
// amount 0, and an empty placement is sent as an empty source.
void AnalyticsHelper::TrackResource(settings::ResourceType resourceType, int total, int diff,
                                    const std::string& placement) {
    // The development line "[Analytics] Resource track [...]" is editor-only and prints nothing here.
    Json movement = Json::object();
    movement["movement"] = diff > 0 ? "income" : "outcome";
    movement["resource"] = TypeName(resourceType);
    movement["amount"] = std::llabs(static_cast<std::int64_t>(diff));
    // Holds the balance before the movement, despite the key's name: a total of 30 after a diff of
    // -5 is sent as amount 5 and amount_total 35.
    movement["amount_total"] = static_cast<std::int64_t>(total) - diff;
    movement["source"] = placement;
    SendIITT("resource_movement", 0, 0, Dump(movement), MissionTrackId());
    // Restoring lost items is also an event in its own right, sent after the movement. It follows
    // each resource tracked under this placement, so restoring three resources in three calls
    // reports it three times.
    if (placement == RestoreItemsPlacement) LostItemsRestored();
}

// The unnamed text argument is accepted but not sent. The second number tells a pack (1) from a
// single offer (0).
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
    // The single price is wrapped as a one-entry map so that it has the same {type name: count}
    // shape as the other price payloads.
    payload["price"] = ResourcesJson({{price.Type(), price.Count()}});
    SendT("special_mine_upgrade", Dump(payload));
}

void AnalyticsHelper::TrackFarmAnimalUpgrade(const std::string& factoryId, int upgradeLevel,
                                             settings::UpgradeType upgradeType) {
    SendITT("farm_factory_upgrade", upgradeLevel, factoryId, TypeName(upgradeType));
}

// The second number is the level the helper itself holds, not an argument, so it must be up to
// date before this call.
void AnalyticsHelper::TrackMinesUpgrade(int minesLevel) {
    SendII("mines_upgrade", minesLevel, _level);
}

void AnalyticsHelper::TrackBigMonumentStageCompleted(int stage, int iterationNumber) {
    SendII("big_moonument_stage_built", stage, iterationNumber);
}

void AnalyticsHelper::TrackTradePortTradeComplete(const std::map<settings::ResourceType, int>& tradePrice) {
    SendT("trade_port_trade_complete", Dump(ResourcesJson(tradePrice)));
}

void AnalyticsHelper::TrackAfkPatrolClaimReward(TimeSpan patrolDuration,
                                                const std::map<settings::ResourceType, int>& resources,
                                                const std::vector<storage::EquipmentItem>& items) {
    // Whole minutes, with the fraction dropped and not rounded: a patrol of 90.9 minutes is sent
    // as 90. The truncated value is clamped before it becomes an int.
    const int minutes = ClampToInt(static_cast<std::int64_t>(std::trunc(patrolDuration.TotalMinutes())));
    SendITT("afk_patrol_claim_reward", minutes, Dump(ResourcesJson(resources)), Dump(ser::ToJson(items)));
}

// Sends the same two payloads as the claim event, resources first and items second, but without a
// duration.
void AnalyticsHelper::TrackAfkPatrolSkippetUse(const std::map<settings::ResourceType, int>& resources,
                                               const std::vector<storage::EquipmentItem>& items) {
    SendTT("afk_patrol_skippet_use", Dump(ResourcesJson(resources)), Dump(ser::ToJson(items)));
}

void AnalyticsHelper::TrackAfkPatrolAdUse(const std::map<settings::ResourceType, int>& resources,
                                          const std::vector<storage::EquipmentItem>& items) {
    SendTT("afk_patrol_ad_use", Dump(ResourcesJson(resources)), Dump(ser::ToJson(items)));
}

void AnalyticsHelper::TrackTradePortShipPurchased(const std::string& shipId) {
    SendT("trade_port_ship_purchased", shipId);
}

void AnalyticsHelper::SendTradePortShipUpgrade(const std::string& shipId, int upgradeLevel,
                                               const std::string& upgradeTypeName) {
    // The upgrade type comes before the ship id here, while the farm upgrade event sends its
    // factory id first. Reports read these texts by position, so the order must stay.
    SendITT("trade_port_ship_upgrade", upgradeLevel, upgradeTypeName, shipId);
}

void AnalyticsHelper::BackpackPreview(const std::string& backpackId) {
    const auto save = storage::SaveGroup<storage::SaveBackpackMembers>();
    // The seen count lives in the save, so without one there is no number to send and the event is
    // skipped.
    if (!save) return;
    // This call changes the save: it advances the backpack's seen count as well as returning it.
    // Call it once per opened screen, or the numbering moves ahead of what the player saw.
    SendIT("backpack_screen_open", save->GetAndIncreaseBackpackSeenCount(backpackId), backpackId);
}

// The unnamed number is ignored; the event carries just the sphere's type name.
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

// Ascension and descension share one layout, the level as the number and then the id and the
// rarity, so the two events can be compared field by field.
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
    // Taken from the mission level source at the moment of sending, not from the caller.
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

// Two different sources travel here. The payload's "source" key holds the screen, while the source
// argument goes out as the event's second text, as it does for the "hint_screen" event.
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
    // The key is written "MonumentId" in the three monument payloads, unlike the lower-case keys
    // beside it. Keep the spelling the same in all of them, since key lookups are case-sensitive.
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
    // The three durations are all plain ints in seconds, so swapping two of them would compile
    // without complaint. Their order is since the previous upgrade, since the monument became
    // available, since any monument's upgrade.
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

// Sends the bare id as text, not a JSON payload like the other monument events.
void AnalyticsHelper::TrackMonumentSearch(const std::string& monumentId) {
    SendT("monument_hint", monumentId);
}

// ---- the development log line of a currency operation ----

void AnalyticsHelper::LogCurrencyOperation(int type, int total, int diff, const std::string& placement) {
    // The digits come from the absolute value and the sign is added separately below. A total of
    // 120 with a diff of -20 and the placement "shop" prints as 120(-20) :: shop, where 120 is the
    // balance after the change.
    const std::string amount = std::to_string(std::llabs(static_cast<std::int64_t>(diff)));
    Debug::Log(std::string(LogPrefix) + "Currency track [" + TypeName(static_cast<storage::Currency>(type)) +
               ": " + std::to_string(total) + "(" + (diff > 0 ? "+" : "-") + amount + ") :: " + placement +
               "]");
}

}  // namespace wf::services
