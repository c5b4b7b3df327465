#pragma once
// The game's analytics vocabulary: one operation per happening, each turned into one call of the
// publisher kit at the moment its caller reports it. Nothing is queued here. Main thread.
//
// Events carry a few integer and text parameters under the kit's names ("eventParam1", "eventParam2",
// ... for the integers and texts in order, "eventParam" for a lone or leading text); structured payloads
// are compact JSON texts. The level funnel keeps one open level and one open chunk for the process.

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "engine/serialization/Enum.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsRecords.h"
#include "services/analytics/PurchaseTrackingData.h"
#include "settings/MissionTypes.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"

namespace wf::storage {
class EquipmentItem;
class GameSaveData;
struct IslandQuestStepData;
}  // namespace wf::storage

namespace wf::services {

class AnalyticsHelper {
public:
    // Placement of the resource movement that gives back what the hero lost at death.
    static constexpr const char* RestoreItemsPlacement = "restore_after_kill";
    // Moves inside the player's own inventory and containers: mission conditions and other counters
    // skip resource changes with these placements.
    static constexpr std::array<std::string_view, 3> IgnorePlacements = {
        "inventory_screen_dropped_resource", "container_move", "inventory_screen_drop"};
    static bool IsIgnoredPlacement(std::string_view placement);

    // Preference keys of the once-per-installation events of the opening story (ints: 0 absent, 1 sent).
    static constexpr const char* INTRO_LEVEL_JOYSTICK_TOUCHED = "INTRO_LEVEL_JOYSTICK_TOUCHED";
    static constexpr const char* INTRO_LEVEL_ZONE_1_PASSED = "INTRO_LEVEL_ZONE_1_PASSED";
    static constexpr const char* INTRO_LEVEL_ZONE_2_PASSED = "INTRO_LEVEL_ZONE_2_PASSED";
    static constexpr const char* INTRO_LEVEL_ZONE_3_PASSED = "INTRO_LEVEL_ZONE_3_PASSED";
    static constexpr const char* INTRO_4_ISLAND_PIER_ZONE_7_PASSED = "INTRO_4_ISLAND_PIER_ZONE_7_PASSED";
    static constexpr const char* INTRO_4_ISLAND_PIER_ZONE_8_PASSED = "INTRO_4_ISLAND_PIER_ZONE_8_PASSED";
    static constexpr const char* INTRO_4_ISLAND_PIER_ZONE_9_PASSED = "INTRO_4_ISLAND_PIER_ZONE_9_PASSED";
    static constexpr const char* INTRO_BOAT_USE = "INTRO_BOAT_USE";

    // Raised after a resource movement with the placement "restore_after_kill" was sent. The level
    // controller of a battle-zone level listens while its level runs.
    static inline Event<> LostItemsRestored;

    // Values owned by subsystems above this one: the missions manager's mission level, the save's
    // current quest id and the name of the level being played (the start-up installs the scene's level
    // name). Without a source the first two read as the empty text and the level as the active scene's
    // name; an empty function removes the source.
    using TextSource = std::function<std::string()>;
    static void SetMissionLevelSource(TextSource source);
    static void SetCurrentQuestSource(TextSource source);
    static void SetCurrentLevelSource(TextSource source);

    // The enumeration member's name; a value without a member prints as its number.
    template <class E>
    requires std::is_enum_v<E>
    static std::string TypeName(E value) {
        if constexpr (ser::NamedEnum<E>)
            return ser::NameOrNumber(value);
        else
            return std::to_string(static_cast<std::int64_t>(value));
    }

    // ---- missions, quests and the opening story ----
    // A main mission (missionIdx = its level number) or a side quest (its number) is shown for the first
    // time: "mission_start_state" with the mission's tracking id and the context marked "quest"/"level".
    static void TrackMissionStartState(int missionIdx, const std::string& missionId, bool isQuestMission);
    // The kit's tutorial funnel "main_funnel".
    static void TrackTutorialStep(const std::string& name);
    // A mission was completed for the first time: the kit's tutorial funnel "tutorial_quests".
    static void TrackTutorialQuest(const std::string& id);
    static void TrackSpecialQuestStarted(const std::string& id);
    static void TrackSpecialQuestCompleted(const std::string& id);
    // stage: the quest's 1-based position in its sequence.
    static void TrackSpecialQuestStageStarted(const std::string& questSequenceId, const std::string& questId,
                                              int stage);
    static void TrackSpecialQuestStageCompleted(const std::string& questSequenceId,
                                                const std::string& questId, int stage);
    static void TrackCancelQuestEvent(const std::string& questID);
    static void TrackActiveTaskWindow(bool isQuestCard, bool autoswap);
    // "mission_complete" fills the save's island step record (current mission, mission level, level name
    // and the mission's 1-based step in its level's list, 0 when absent), sends it as "island_step" and
    // clears it. "island_enter" and "island_exit" are accepted and send nothing. Without a save nothing
    // is sent.
    static void TrackIslandEvent(const std::string& eventType);
    static void TrackIslandEvent(storage::GameSaveData& save, const std::string& eventType);
    // The save's island info record as "island_info", then cleared.
    static void TrackIslandInfoEvent();
    static void TrackIslandInfoEvent(storage::GameSaveData& save);
    // The save's island quest step record as "island_quest_step", then cleared.
    static void TrackIslandQuestStepEvent();
    static void TrackIslandQuestStepEvent(storage::GameSaveData& save);
    // Fills the quest, its sequence and the level name into the record, sends it, then runs clearData.
    static void TrackQuestIslandEventBase(const std::string& eventName,
                                          storage::IslandQuestStepData& questStepData,
                                          const std::function<void()>& clearData);
    // Once per installation each.
    static void TrackIntroLevelJoystickTouched();
    static void TrackIntroLevelZone1Passed();
    static void TrackIntroLevelZone2Passed();
    static void TrackIntroLevelZone3Passed();
    static void TrackIntro4IslandPierZone7Passed();
    static void TrackIntro4IslandPierZone8Passed();
    static void TrackIntro4IslandPierZone9Passed();
    static void TrackIntroBoatUse();

    // ---- level funnel: main missions as the kit's levels, each with one chunk ----
    // Closes a level still open (completed when the new level is lower, else failed), then opens it.
    static void TrackLevelStarted(int level, const std::string& tag);
    static void TrackLevelCompleted(int score, const std::string& tag);
    static void TrackLevelFailed(int score);
    // Logs an error and changes nothing for an empty name.
    static void TrackLevelStageStarted(const std::string& name, int startNumber);
    static void TrackLevelStageCompleted(bool resetSequence);
    static void TrackLevelStageFailed();
    static void ResetLevelTracking();
    // The current location changed to a location other than "Level" / away from one.
    static void TrackExtraLevelStarted(const std::string& tag);
    static void TrackExtraLevelCompleted(const std::string& tag);
    // The save's level index changed. Sends nothing.
    static void LevelUp() {}

    // ---- world, combat and the hero ----
    static void OpenChest(const std::string& placement);
    static void OpenHeroScreen();
    // A limited resource receiver was bought: {id: productID}.
    static void Build(const std::string& id, const std::string& productID);
    // An upgrade level was added to a skill upgrade type: "skill_upgrade" with the type's position in the
    // upgrade screen list, 0, the type's name and the game context. The level is not sent.
    static void SkillUpgrade(settings::UpgradeType upgradeType, int upgradeLevel);
    // The same for every other upgrade type: "construction_upgrade".
    static void ConstructionUpgrade(settings::UpgradeType upgradeType, int upgradeLevel);
    // enemy: the enemy type's name.
    static void TrackEnemyKill(const std::string& enemy);
    // enemy: the attacker's id, or "unknown_killer".
    static void TrackPlayerKill(const std::string& enemy);
    static void PrincessWasSaved();
    static void PortalStoneWasFount(settings::ResourceType resourceType);
    // An item upgrade was confirmed: "item_upgraded" with the item's id and the save's item-upgrade context.
    static void EquipmentUpgraded(const storage::EquipmentItem& upgradedItem);
    static void GetPet(int petSource, const std::string& petType);
    static void TeleportUseEvent(const std::string& source, const std::string& target);
    // A blueprint product was bought the first time: the kit's item tracking with the id.
    static void TrackItem(const std::string& id);
    // An equipment item collected / removed; ownedItems = items of that id now held.
    static void TrackItem(const std::string& item, int ownedItems, platform::CorvKitItemSource sourceId,
                          const platform::KitEventParameters& customData);
    static void TrackItemLoss(const std::string& item, int ownedItems, platform::CorvKitItemSource sourceId,
                              const platform::KitEventParameters& customData);

    // ---- dungeons, raids and bosses ----
    static void DungeonStarted(const std::string& dungeonName, int totalEnemies);
    static void DungeonLeaved(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                              int secondsInside);
    static void DungeonFailed(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                              int secondsInside, int waveNumber);
    static void DungeonRevive(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                              int secondsInside);
    static void DungeonCompleted(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                                 int secondsInside);
    static void DungeonItemsRestored(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                                     int secondsInside);
    static void RaidIslandOpen();
    static void RaidStarted(const std::string& context);
    static void RaidLeave(const std::string& context);
    static void RaidFailed(const std::string& context);
    static void RaidRevive(const std::string& context);
    static void RaidCompleted(const std::string& context);
    static void BossCompleted(const std::string& context);
    static void BossFailed(const std::string& context);

    // ---- economy, production and progression screens ----
    // type: a storage::Currency value; total: the amount after the change; diff: the signed change.
    // Nothing is sent for a zero change or an empty placement.
    static void OnCurrencyChanged(int type, int total, int diff, const std::string& placement);
    // "resource_movement", also for a zero change or an empty placement; raises LostItemsRestored after
    // a movement with RestoreItemsPlacement.
    static void TrackResource(settings::ResourceType resourceType, int total, int diff,
                              const std::string& placement);
    // offerSourceID is not sent.
    static void ResourceOfferWasTaken(int amount, settings::ResourceType type,
                                      const std::string& offerSourceID, bool isPack);
    static void TrackExchangerScreenOpened();
    // upgradeMineType: the special mine's upgrade kind (its member name is sent).
    template <class UpgradeMineType>
    requires std::is_enum_v<UpgradeMineType>
    static void TrackSpecialMineUpgrade(settings::ResourceType resourceType, UpgradeMineType upgradeMineType,
                                        int level, const settings::ResourceSet& price) {
        SendSpecialMineUpgrade(resourceType, TypeName(upgradeMineType), level, price);
    }
    static void TrackFarmAnimalUpgrade(const std::string& factoryId, int upgradeLevel,
                                       settings::UpgradeType upgradeType);
    static void TrackMinesUpgrade(int minesLevel);
    static void TrackBigMonumentStageCompleted(int stage, int iterationNumber);
    static void TrackTradePortTradeComplete(const std::map<settings::ResourceType, int>& tradePrice);
    static void TrackTradePortShipPurchased(const std::string& shipId);
    // The idle patrol's pool was claimed: the patrol's length in whole minutes (truncated), the resources and
    // the items in their saved form.
    static void TrackAfkPatrolClaimReward(TimeSpan patrolDuration,
                                          const std::map<settings::ResourceType, int>& resources,
                                          const std::vector<storage::EquipmentItem>& items);
    // A quick earning of the idle patrol was taken for a skip charge ("afk_patrol_skippet_use") or for an
    // ad charge ("afk_patrol_ad_use"): the resources and the items in their saved form.
    static void TrackAfkPatrolSkippetUse(const std::map<settings::ResourceType, int>& resources,
                                         const std::vector<storage::EquipmentItem>& items);
    static void TrackAfkPatrolAdUse(const std::map<settings::ResourceType, int>& resources,
                                    const std::vector<storage::EquipmentItem>& items);
    template <class UpgradeMineType>
    requires std::is_enum_v<UpgradeMineType>
    static void TrackTradePortShipUpgrade(const std::string& shipId, int upgradeLevel,
                                          UpgradeMineType upgradeType) {
        SendTradePortShipUpgrade(shipId, upgradeLevel, TypeName(upgradeType));
    }
    // Sends nothing.
    static void SphereEvolve(settings::ResourceType) {}
    // amount is not sent.
    static void SphereReborn(settings::ResourceType sphere, int amount);
    static void ShardsTradeOpen();
    static void ShardsTradeBuy(const std::string& packName, int shardAmount);
    // Sends nothing.
    static void HeathPotionsTradeBuy(const std::string&, int) {}
    static void SphereMarketOpen();
    static void SphereMarketBuy(int idx, int amount, const std::string& resourceName);
    static void AscensionOpen();
    static void AscensionDone(const std::string& productId, const std::string& productRarity,
                              int productLevel);
    static void DescensionOpen();
    static void DescensionDone(const std::string& productId, const std::string& productRarity,
                               int productLevel);
    static void TrackWaterWorkerScreenOpened();
    // isAds: 1 after a watched advert, 0 after paying resources.
    static void UseWaterWorker(int isAds);
    static void TrackBuildingSkinSelected(const std::string& buildingId, const std::string& skinId);
    static void TrackResourceHintScreenOpening(const std::string& source, settings::ResourceType resourceType,
                                               int price);
    static void TrackResourceHintOptionSelected(const std::string& source,
                                                settings::ResourceType resourceType,
                                                const std::string& screen, int price);
    static void TrackMonumentBlueprintPurchase(const std::string& monumentId,
                                               const std::map<settings::ResourceType, int>& price);
    static void TrackMonumentBuildOrUpgrade(const std::string& monumentId, int monumentLevel,
                                            const std::string& source, bool isBuilt,
                                            int secondsFromPreviousUpgrade,
                                            int secondsFromMonumentIsAvailable,
                                            int secondsFromAnyMonumentUpgrade);
    static void TrackMonumentUpgradeAvailable(const std::string& monumentId, int availableUpgradeLevel);
    static void TrackMonumentSearch(const std::string& monumentId);

    // ---- purchase funnel ----
    // The screen that opens a purchase flow stores where it began; the store events of the flow carry it.
    // Product ids that begin with "offer" (the remote offers' products) send no store event.
    static constexpr const char* NoTrackingDataMessage = "PurchaseTracking data not defined.";
    // The purchase service, through which the store events name a product by its store id; none while
    // the store is not running (the short id is sent then).
    static void SetIapService(std::shared_ptr<IAnalyticsIapService> service);
    // Stores a new record, replacing any.
    static void SetPurchaseTrackingData(const std::string& actionSource, ActionInitiator actionInitiator);
    // Stores a new record only when none is stored; true when it stored one (the screen then owns it and
    // resets it when it closes).
    static bool TrySetPurchaseTrackingData(const std::string& actionSource, ActionInitiator actionInitiator);
    // The stored record when there is one and it is valid; otherwise logs errorMessage and gives the
    // record of a flow without tracking data.
    static PurchaseTrackingData GetPurchaseTrackingData(const std::string& errorMessage);
    static void ResetPurchaseTrackingData();
    // "shop": the store screen has loaded.
    static void TrackOpenStore();
    // Tag event "iap_offer": a product is shown for sale.
    static void TrackPurchaseProductOffered(const std::string& productId);
    // Tag event "iap_attempt": a purchase started; the flow's record is kept for its result.
    static void TrackPurchaseProductIntention(const std::string& productId);
    // The kit's purchase report, then tag event "iap_result" with the record kept when the purchase
    // started: 1 success, 0 cancelled by the player, 2 failed offline, 3 failed online.
    static void TrackPurchaseProductComplete(const PurchaseProductResult& result);
    // The store id of the product registered under the short id; the short id when there is none.
    static std::string GetStroeProductId(const std::string& productId);

    // ---- in-app offers of the older scheme ----
    // "iap_offer_old" with {offerId, location (the save's current location), source}.
    static void TrackIAPOfferEvent(const std::string& eventType, const std::string& offerId,
                                   const std::string& offerSource);

    // ---- rewarded-video offers ----
    // The kit's rewarded offer; an empty placement only logs a warning.
    static void TrackRewardedVideoOffer(const std::string& placement);
    // A rewarded-video button module's placement (a module without one logs a warning naming its object).
    template <class ButtonModule>
    requires requires(const ButtonModule& module) {
        { module.AdsPlacement() } -> std::convertible_to<std::string>;
        { module.GetGameObject().Name() } -> std::convertible_to<std::string>;
    }
    static void TrackRewardedVideoOffer(const ButtonModule& buttonModule) {
        TrackRewardedVideoOfferOf(buttonModule.AdsPlacement(), buttonModule.GetGameObject().Name());
    }

    // ---- remote offers ----
    static void TrackRemoteOfferImpression(const IAnalyticsOffer& offer);
    static void TrackRemoteOfferClicked(const IAnalyticsOffer& offer);
    // The kit's offer purchase with the offer's product; a product the purchase service does not know is
    // only warned about.
    static void TrackRemoteOfferPurchased(const IAnalyticsOffer& offer);
    static void TrackRemoteOfferPurchaseFailed(const IAnalyticsOffer& offer, const std::string& details);

    // ---- free-or-paid offers (time: UTC now) ----
    static void TrackOpenFreePaidOfferEvent(DateTime time, bool autoopen, const std::string& offerId,
                                            int cardId, const std::string& productid);
    static void TrackFreePaidOfferClickedEvent(DateTime time, const std::string& offerId, int cardId,
                                               const std::string& productId);
    static void TrackFreePaidOfferPurchase(DateTime time, bool autoopen, const std::string& offer_id,
                                           int card_id, const std::string& productId);
    static void TackFreePaidPurchaseFailed(DateTime time, const std::string& offerId, int cardId,
                                           const std::string& productid, const std::string& reason);

    // ---- backpacks and outfits ----
    // "backpack_screen_open" with the backpack's preview count after this preview (one more, in the save);
    // nothing without a save.
    static void BackpackPreview(const std::string& backpackId);
    // "backpack_purchase" from the backpack's designer record; an unknown backpack is logged, not sent.
    static void BackpackPurchase(const std::string& backpackId);
    static void BackpackChange(const std::string& oldBackpackId, const std::string& newBackpackId,
                               bool wasAutoEquip);
    // {"character": the character type's name, "type": the outfit set, "id": the item}
    static std::map<std::string, std::string> GetCharacterOutfitInfo(
        const std::string& outfitItemId, const std::string& outfitItemSet,
        settings::WardrobeCharacterType characterType);
    static void TrackCharacterOutfitPurchaseScreenOpening(const IAnalyticsOutfitItem& outfitItem,
                                                          const std::string& outfitItemSet,
                                                          settings::WardrobeCharacterType characterType,
                                                          int purchaseScreenOpeningNumber);
    static void TrackCharacterOutfitChanged(const std::string& outfitItemId,
                                            const std::string& previousOutfitItemId,
                                            const std::string& outfitItemSet,
                                            settings::WardrobeCharacterType characterType, bool wasAutoEquip);
    // "skin_purchase"; "iap" is the bundle's product id when the item came in a bundle, else the item's
    // own. The wardrobe does not report items locked behind offers.
    static void TrackCharacterOutfitPurchased(const IAnalyticsOutfitItem& outfitItem,
                                              const std::string& outfitItemSet,
                                              settings::WardrobeCharacterType characterType,
                                              const std::string& bundleIapId);

    // ---- battle pass and farm pass ----
    static void BPSeasonOpen(const std::string& seasonID);
    static void BPSeasonStarted(const std::string& seasonID);
    // passIdx: 1 premium, 2 super premium.
    static void BPSeasonPremiumPaid(const std::string& seasonID, const std::string& premiumIapID,
                                    int passIdx);
    // placement: "season_get_rewards" (battle pass) or "fp_season_get_rewards" (farm pass, event pass).
    static void SeasonGetRewards(const std::string& seasonID, int day, int passIdx,
                                 const std::string& placement);
    static void BPSeasonUnlockDay(const std::string& seasonID, int unlockedDay);
    static void FPSeasonOpen(const std::string& seasonID);
    static void FPSeasonStarted(const std::string& seasonID);
    static void FPSeasonPremiumPaid(const std::string& seasonID, const std::string& premiumIapID, int passIdx,
                                    int placement);
    static void FPMissionOpen(const std::string& seasonID);
    static void FPMissionRefresh(const std::string& seasonID, const std::string& missionsJSON);
    static void FPMissionCompleted(const std::string& seasonID, const std::string& missionID,
                                   int totalCompletedToday, bool isPrem);
    static void FPMissionRewardClaimed(const std::string& seasonID, const std::string& missionID,
                                       int totalCompletedToday, bool isPrem, bool isManuallyClaimed);
    static void FPSeasonNewRank(const std::string& seasonID, int rank);

    // ---- time-limited game events (time: the trusted clock; launch: the event's id) ----
    static void TrackGameEventStart(DateTime time, const std::string& launch, int timeToEndInMinutes,
                                    int eventCurrencyAmount);
    static void TrackGameEventShopPressButton(DateTime time, const std::string& launch,
                                              int timeToEndInMinutes, int eventCurrencyAmount);
    static void TrackGameEventShopOpen(DateTime time, const std::string& launch, int timeToEndInMinutes,
                                       int eventCurrencyAmount, bool autoopen);
    static void TrackGameEventBundleShopOpen(DateTime time, const std::string& launch, int timeToEndInMinutes,
                                             int eventCurrencyAmount, bool autoopen);
    static void TrackGameEventShopBuy(DateTime time, const std::string& launch, int timeToEndInMinutes,
                                      int eventCurrencyAmount, bool autoopen, int limit,
                                      const std::string& id, int price, bool success);
    static void TrackGameEventBundleShopBuy(DateTime time, const std::string& launch, int timeToEndInMinutes,
                                            int eventCurrencyAmount, bool autoopen, const std::string& id,
                                            const std::string& priceType, int ticket_price, bool success);
    static void TrackGameEventEnd(DateTime time, const std::string& launch, int eventCurrencyAmount,
                                  int eventCurrencyGet, int eventCurrencySpend, int convertAmount);

    // ---- mail ----
    static void TrackMailScreenOrMessageOpened(bool isMessage, int unreadedMailsCount);
    // The three letter events send nothing for a letter without tracking payload (a warning names it).
    static void TrackLetterReceived(const IAnalyticsLetter& letter);
    static void TrackLetterRead(const IAnalyticsLetter& letter);
    // A game letter without rewards sends nothing.
    static void TrackLetterClaimed(const IAnalyticsLetter& letter);
    static bool CheckLetterHasTrackingPayload(const IAnalyticsLetter& letter);

    // ---- development log lines ----
    // "[Analytics] Currency track [Money: 20(+5) :: placement]"
    static void LogCurrencyOperation(int type, int total, int diff, const std::string& placement);
    static void LogMessage(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    // Tests: no open level or chunk, no open purchase flow, no handlers, no sources.
    static void ResetForTests();

private:
    static void TrackRewardedVideoOfferOf(const std::string& placement, const std::string& objectName);
    static void SendSpecialMineUpgrade(settings::ResourceType resourceType,
                                       const std::string& upgradeTypeName, int level,
                                       const settings::ResourceSet& price);
    static void SendTradePortShipUpgrade(const std::string& shipId, int upgradeLevel,
                                         const std::string& upgradeTypeName);

    static inline int _level = -1;
    static inline int _stage = -1;
    // The purchase flow now open, and the record copied when the last purchase started.
    static inline std::optional<PurchaseTrackingData> _purchaseTrackingData;
    static inline PurchaseTrackingData _iapInProgress;
    static inline std::shared_ptr<IAnalyticsIapService> _iapService;
};

}  // namespace wf::services
