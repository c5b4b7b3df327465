#pragma once
// The save's chance and time rules of the arena and raid part of the game: the two managed sphere draws,
// the cooldown stamps of the raid heal and orb-shard shops, the last visit and visit count of each arena or
// dungeon, the ability demo index, the bonus-loot flag and chest step, the equipment shop's last offered
// item per slot, and the arena hub store with its per-product purchase records. Stamps are whole Unix
// seconds; the hub store reads the device clock in UTC. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/ManadedRandomContainer.h"

// Designer records the arena's reads take; their callers include the settings that hold them.
namespace wf::settings {
struct SphereChanceData;
class TimeLimitedResourceStoreData;
// The offer section's chest content (settings/Sections.h, which callers of GetChestResourceSet include).
class ChestResourceSet;
}  // namespace wf::settings

namespace wf::storage {

class GameSaveData;

// The purchases of one arena hub store product in its current sale period.
class TimeLimitedPurchaseData {
public:
    std::int32_t PeriodStartTime() const { return _periodStartTime; }
    std::int32_t PurchaseCount() const { return _purchaseCount; }
    std::int32_t SellsCount() const { return _sellsCount; }
    void TrackNewPurchase() { ++_purchaseCount; }
    // Put on show now: the period starts and the product counts one more showing.
    void SelectForStore();
    void ResetCurrentPeriodData() {
        _periodStartTime = 0;
        _purchaseCount = 0;
    }

    bool operator==(const TimeLimitedPurchaseData&) const = default;

private:
    std::int32_t _periodStartTime = 0;
    std::int32_t _purchaseCount = 0;
    std::int32_t _sellsCount = 0;

    WF_SERIALIZABLE(TimeLimitedPurchaseData, WF_FIELD(_periodStartTime), WF_FIELD(_purchaseCount),
                    WF_FIELD(_sellsCount))
};

class SaveArenaMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveArenaMembers();
    ~SaveArenaMembers();

    // ---- managed draws ----
    settings::ResourceType GetNextSphereReborn();
    settings::ResourceType GetNextSphereDrop();
    // The resource of the entry the container draws; None for an empty sequence.
    static settings::ResourceType GetNextSphere(ManadedRandomContainer& container,
                                                const std::vector<settings::SphereChanceData>& data);
    // Draws left until the first rebirth entry of the type is guaranteed; 0 when none has the type.
    int GetSphereRebornCounter(settings::ResourceType type) const;
    ManadedRandomContainer& SphereRebornContainer() { return _sphereRebornContainer; }
    ManadedRandomContainer& SphereDropContainer() { return _sphereDropContainer; }

    // ---- cooldowns and visits ----
    DateTime LastHealthPotionsRewardedTime() const;
    void SetLastHealthPotionsRewardedTime(DateTime value);
    // The 1970 epoch when the slot has no stamp.
    DateTime GetLastOrbsShardsRewardedTime(int index) const;
    void SetLastOrbsShardsRewardedTime(int index, DateTime time);
    // The minimum date when never visited.
    DateTime GetArenaLastVisitDate(const std::string& arenaId) const;
    void SetArenaLastVisitDate(const std::string& arenaId, DateTime dateTime) {
        _arenaLastVisitDates[arenaId] = dateTime;
    }
    int GetArenaVisitCount(const std::string& arenaId) const;
    void SetArenaVisitCount(const std::string& arenaId, int count) { _arenaVisitCounts[arenaId] = count; }

    // ---- small progress values ----
    // The designer demo for the index (cycling; None without demos), then the index advances.
    settings::AbilityAttackType GetNextAbilityDemo();
    bool IsBonusLootCollected() const { return _isBonusLootCollected; }
    void SetIsBonusLootCollected(bool value) { _isBonusLootCollected = value; }
    std::int32_t ChestCollectStep() const { return _chestCollectStep; }
    void SetChestCollectStep(std::int32_t value) { _chestCollectStep = value; }
    bool ForcedChestMoneyXFactor() const { return _forcedChestMoneyXFactor; }
    void SetForcedChestMoneyXFactor(bool value) { _forcedChestMoneyXFactor = value; }
    // The designer chest content for the current step.
    settings::ChestResourceSet GetChestResourceSet() const;

    // ---- shop item offers ----
    DateTime LastShopItemsOfferTime() const { return _lastShopItemsOfferTime; }
    void SetLastShopItemsOfferTime(DateTime value) { _lastShopItemsOfferTime = value; }
    bool ShopItemsWasOffered(settings::EquipmentItemType type) const {
        return _lastOfferedShopItems.contains(type);
    }
    void InitializeShopInventoryItemType(settings::EquipmentItemType type) {
        _lastOfferedShopItems.try_emplace(type);
    }
    // A blank item is ignored.
    void SetLastOfferedShopItem(settings::EquipmentItemType type, const std::string& item);
    // None when the type was never offered.
    std::optional<std::string> GetLastOfferedShopItem(settings::EquipmentItemType type) const;
    void InitializeRandomShopInventoryItemType(settings::EquipmentItemType type) {
        _randomOfferedShopItems.try_emplace(type, false);
    }
    void SetRandomOfferedShopItem(settings::EquipmentItemType type, bool random);
    bool IsRandomOfferedShopItem(settings::EquipmentItemType type);

    // ---- arena hub store ----
    // The product indexes on show, one per slot: missing slots are filled with the free products shown
    // least often, extra ones dropped, and a product no longer valid is replaced.
    const std::vector<int>& GetArenaHubStoreActiveProductsIdx();
    // One record per designer product; a change in the number of products starts the store anew.
    const std::vector<TimeLimitedPurchaseData>& GetArenaHubStorePurchasesData();
    TimeLimitedPurchaseData* GetArenaHubStorePurchaseData(int idx);
    // Puts the next free product in the slot of idx, starts its period and resets idx's period. When no free
    // product is left the slot keeps its product, whose period starts anew; the answer is that product.
    int ReplaceHubStoreActiveIndex(int idx);
    bool CheckArenaHubStoreProductValidity(int idx);
    bool CheckArenaHubStoreProductValidity(const settings::TimeLimitedResourceStoreData& product,
                                           const TimeLimitedPurchaseData& saves);
    // -1 when no product is free.
    int GetNextFreeArenaHubStoreIdx();
    std::vector<int> GetNextFreeArenaHubStoreIdxs(int count);
    void SetUpInitialArenaHubIndexes(int totalProductsSlots);
    void WipeArenaHubStoreData(int totalProducts);

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    bool IsPriceKnown(int idx);

    ManadedRandomContainer _sphereRebornContainer;
    ManadedRandomContainer _sphereDropContainer;
    std::int32_t _lastHealthPotionsRewardedTime = 0;
    std::map<int, std::int32_t> _lastOrbsShardsRewardedTimes;
    std::map<std::string, DateTime> _arenaLastVisitDates;
    std::map<std::string, int> _arenaVisitCounts;
    std::int32_t _abilityDemoIndex = 0;
    bool _isBonusLootCollected = false;
    std::map<settings::EquipmentItemType, std::string> _lastOfferedShopItems;
    std::map<settings::EquipmentItemType, bool> _randomOfferedShopItems;
    DateTime _lastShopItemsOfferTime = DateTime::MinValue();
    std::optional<std::vector<TimeLimitedPurchaseData>> _arenaHubStorePurchases;
    std::optional<std::vector<int>> _arenaHubStoreActiveProductsIdx;
    std::int32_t _chestCollectStep = 0;
    bool _forcedChestMoneyXFactor = false;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveArenaMembers)
};

}  // namespace wf::storage
