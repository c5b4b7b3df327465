/*
 * Runs the arena part of the player save: sphere draws, reward and visit times, small progress
 * counters, shop offers and the hub store. The hub store rests on two lists tied by index: one
 * purchase record for each product of the settings, and the indices of the products now on show.
 * Its queries also repair: asking for the records or the active products can wipe, refill or
 * rotate them, so they change the save. The settings are looked up on each use, and while there
 * are none the methods fall back to neutral results.
 */
#include "storage/save/SaveArenaMembers.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "app/core/DateTimeUtils.h"
#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/DeviceClock.h"
#include "settings/ArenaSettings.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/OfferSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {

SaveArenaMembers::SaveArenaMembers() = default;
SaveArenaMembers::~SaveArenaMembers() = default;

namespace {

using settings::EquipmentItemType;
using settings::ResourceType;
using settings::SphereChanceData;
using settings::TimeLimitedResourceStoreData;

// May be null; each user below has its own fallback.
const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

const std::vector<TimeLimitedResourceStoreData>& HubStoreProducts() {
    // Lets the function return a reference even without settings.
    static const std::vector<TimeLimitedResourceStoreData> none;
    const auto* settings = Settings();
    return settings ? settings->ArenaHubStoreData() : none;
}

int HubStoreSlots() {
    const auto* settings = Settings();
    return settings ? settings->ArenaHubStoreProductSlots() : 0;
}

std::int32_t NowSeconds() {
    return app::DateTimeUtils::ToUnixTimestamp(DeviceClock::UtcNow());
}

}  // namespace

void TimeLimitedPurchaseData::SelectForStore() {
    // Starts the sale period at the current second. The counter below counts how often the product
    // was put on show, not how often it was bought; the choice of the next free product sorts by
    // it.
    _periodStartTime = NowSeconds();
    ++_sellsCount;
}

// ---- managed draws ----

ResourceType SaveArenaMembers::GetNextSphere(ManadedRandomContainer& container,
                                             const std::vector<SphereChanceData>& data) {
    // Returns before the container is asked, so an empty table does not use up a draw.
    if (data.empty()) return ResourceType::None;
    const int index = container.GetNext(std::span<const SphereChanceData>(data));
    return data[static_cast<std::size_t>(index)].resourceType;
}

ResourceType SaveArenaMembers::GetNextSphereReborn() {
    const auto* settings = Settings();
    // Reborn and drop draws each have their own container, so drawing from one does not move the
    // other.
    return settings ? GetNextSphere(_sphereRebornContainer, settings->GetSphereRebornData())
                    : ResourceType::None;
}

ResourceType SaveArenaMembers::GetNextSphereDrop() {
    const auto* settings = Settings();
    return settings ? GetNextSphere(_sphereDropContainer, settings->GetSphereDropData()) : ResourceType::None;
}

int SaveArenaMembers::GetSphereRebornCounter(ResourceType type) const {
    const auto* settings = Settings();
    if (!settings) return 0;
    const std::vector<SphereChanceData>& data = settings->GetSphereRebornData();
    // Counters are looked up by position in the table, and the first entry of the type decides.
    // With a period of 10 and a counter of 3 the result is 7; a type missing from the table gives
    // 0.
    for (std::size_t i = 0; i < data.size(); ++i)
        if (data[i].resourceType == type)
            return data[i].period - _sphereRebornContainer.GetCounter(static_cast<int>(i));
    return 0;
}

// ---- cooldowns and visits ----

DateTime SaveArenaMembers::LastHealthPotionsRewardedTime() const {
    return app::DateTimeUtils::FromUnixTimestamp(_lastHealthPotionsRewardedTime);
}

void SaveArenaMembers::SetLastHealthPotionsRewardedTime(DateTime value) {
    _lastHealthPotionsRewardedTime = app::DateTimeUtils::ToUnixTimestamp(value);
}

DateTime SaveArenaMembers::GetLastOrbsShardsRewardedTime(int index) const {
    const auto it = _lastOrbsShardsRewardedTimes.find(index);
    // An index never rewarded reads as timestamp 0, the start of 1970, so its last reward lies far
    // in the past.
    return app::DateTimeUtils::FromUnixTimestamp(it == _lastOrbsShardsRewardedTimes.end() ? 0 : it->second);
}

void SaveArenaMembers::SetLastOrbsShardsRewardedTime(int index, DateTime time) {
    _lastOrbsShardsRewardedTimes[index] = app::DateTimeUtils::ToUnixTimestamp(time);
}

DateTime SaveArenaMembers::GetArenaLastVisitDate(const std::string& arenaId) const {
    const auto it = _arenaLastVisitDates.find(arenaId);
    // An arena never visited gives the smallest date, not the Unix epoch used for the reward times
    // above.
    return it == _arenaLastVisitDates.end() ? DateTime::MinValue() : it->second;
}

int SaveArenaMembers::GetArenaVisitCount(const std::string& arenaId) const {
    const auto it = _arenaVisitCounts.find(arenaId);
    return it == _arenaVisitCounts.end() ? 0 : it->second;
}

// ---- small progress values ----

settings::AbilityAttackType SaveArenaMembers::GetNextAbilityDemo() {
    const auto* settings = Settings();
    const settings::AbilityAttackType demo =
        settings ? settings->GetAbilityDemo(_abilityDemoIndex) : settings::AbilityAttackType::None;
    // Advances after the lookup, so the stored index is the one the next call will use. It
    // advances even when no settings are loaded and None is returned.
    ++_abilityDemoIndex;
    return demo;
}

settings::ChestResourceSet SaveArenaMembers::GetChestResourceSet() const {
    const auto* settings = Settings();
    // Only reads the collect step; calling this repeatedly gives the set of the same step.
    return settings ? settings->GetChestResourceSet(_chestCollectStep)
                    : settings::ChestResourceSet::Create(ResourceType::Money, 50, 3);
}

// ---- shop item offers ----

void SaveArenaMembers::SetLastOfferedShopItem(EquipmentItemType type, const std::string& item) {
    // A blank id is dropped, so the last real offer of the type stays.
    if (IsBlank(item)) return;
    _lastOfferedShopItems[type] = item;
}

std::optional<std::string> SaveArenaMembers::GetLastOfferedShopItem(EquipmentItemType type) const {
    const auto it = _lastOfferedShopItems.find(type);
    if (it == _lastOfferedShopItems.end()) return std::nullopt;
    return it->second;
}

void SaveArenaMembers::SetRandomOfferedShopItem(EquipmentItemType type, bool random) {
    InitializeRandomShopInventoryItemType(type);
    _randomOfferedShopItems[type] = random;
}

bool SaveArenaMembers::IsRandomOfferedShopItem(EquipmentItemType type) {
    InitializeRandomShopInventoryItemType(type);
    // operator[] adds a false entry for a type that still has none, so this query cannot be const.
    return _randomOfferedShopItems[type];
}

// ---- arena hub store ----

const std::vector<TimeLimitedPurchaseData>& SaveArenaMembers::GetArenaHubStorePurchasesData() {
    const int products = static_cast<int>(HubStoreProducts().size());
    if (!_arenaHubStorePurchases) {
        // The list has to exist before the wipe, which does nothing while it is absent. The active
        // indices are not chosen here.
        _arenaHubStorePurchases.emplace();
        WipeArenaHubStoreData(products);
    } else if (static_cast<int>(_arenaHubStorePurchases->size()) != products) {
        // Records belong to products by index alone, so a changed product count makes them all
        // meaningless: with 8 records and 10 products, all 8 are discarded for 10 blank ones. The
        // wipe must come before the set-up, which calls back into this method; by then the sizes
        // match and the recursion ends.
        WipeArenaHubStoreData(products);
        SetUpInitialArenaHubIndexes(HubStoreSlots());
    }
    return *_arenaHubStorePurchases;
}

TimeLimitedPurchaseData* SaveArenaMembers::GetArenaHubStorePurchaseData(int idx) {
    // Creates or resizes the list first, so the dereference below is valid. The returned pointer
    // points into that list and must not be kept across a wipe.
    GetArenaHubStorePurchasesData();
    if (idx < 0 || idx >= static_cast<int>(_arenaHubStorePurchases->size())) return nullptr;
    return &(*_arenaHubStorePurchases)[static_cast<std::size_t>(idx)];
}

void SaveArenaMembers::WipeArenaHubStoreData(int totalProducts) {
    if (!_arenaHubStorePurchases) return;
    // Replaces each record, also when the size stays the same; a negative total gives an empty
    // list.
    _arenaHubStorePurchases->assign(static_cast<std::size_t>(std::max(totalProducts, 0)),
                                    TimeLimitedPurchaseData());
}

bool SaveArenaMembers::IsPriceKnown(int idx) {
    const auto& products = HubStoreProducts();
    if (idx < 0 || idx >= static_cast<int>(products.size())) return false;
    // A product counts as known once the player's storages know the resource it is priced in;
    // others are kept out of the hub store's choices.
    const std::vector<ResourceType> known = SaveGroup<SaveStorageMembers>(Self()).GetKnownResources();
    return std::find(known.begin(), known.end(), products[static_cast<std::size_t>(idx)].Price().Type()) !=
           known.end();
}

void SaveArenaMembers::SetUpInitialArenaHubIndexes(int totalProductsSlots) {
    GetArenaHubStorePurchasesData();
    std::vector<int> valid;
    for (int i = 0; i < static_cast<int>(_arenaHubStorePurchases->size()); ++i)
        if (IsPriceKnown(i)) valid.push_back(i);
    // Without an active list nothing is selected, so a caller that wants a first selection must
    // create the list beforehand.
    if (!_arenaHubStoreActiveProductsIdx) return;
    _arenaHubStoreActiveProductsIdx->clear();
    // With fewer valid products than slots, the store shows fewer products.
    for (int i = 0; i < totalProductsSlots && i < static_cast<int>(valid.size()); ++i) {
        (*_arenaHubStorePurchases)[static_cast<std::size_t>(valid[static_cast<std::size_t>(i)])]
            .SelectForStore();
        // Products are taken in settings order. With 4 slots and known prices at 0, 2 and 5, the
        // active list becomes 0, 2, 5.
        _arenaHubStoreActiveProductsIdx->push_back(valid[static_cast<std::size_t>(i)]);
    }
}

std::vector<int> SaveArenaMembers::GetNextFreeArenaHubStoreIdxs(int count) {
    const std::vector<TimeLimitedPurchaseData>& records = GetArenaHubStorePurchasesData();
    const std::vector<int> empty;
    // An absent active list counts as empty, so each product with a known price is free.
    const std::vector<int>& active =
        _arenaHubStoreActiveProductsIdx ? *_arenaHubStoreActiveProductsIdx : empty;
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(records.size()); ++i)
        if (std::find(active.begin(), active.end(), i) == active.end() && IsPriceKnown(i)) free.push_back(i);
    // The products shown least often come first, and the stable sort keeps settings order among
    // equals. Free products 1, 3 and 4 shown 2, 0 and 0 times come out as 3, 4, 1; a count of 2
    // then keeps 3 and 4.
    std::stable_sort(free.begin(), free.end(), [&](int a, int b) {
        return records[static_cast<std::size_t>(a)].SellsCount() <
               records[static_cast<std::size_t>(b)].SellsCount();
    });
    if (static_cast<int>(free.size()) > std::max(count, 0))
        free.resize(static_cast<std::size_t>(std::max(count, 0)));
    return free;
}

int SaveArenaMembers::GetNextFreeArenaHubStoreIdx() {
    const std::vector<int> free = GetNextFreeArenaHubStoreIdxs(1);
    // -1 tells the caller that no product is left to rotate in.
    return free.empty() ? -1 : free.front();
}

const std::vector<int>& SaveArenaMembers::GetArenaHubStoreActiveProductsIdx() {
    const int slots = HubStoreSlots();
    // Comes before any use of the active list, because a changed product count rebuilds that list
    // too.
    GetArenaHubStorePurchasesData();
    if (!_arenaHubStoreActiveProductsIdx) {
        // Created first, since the set-up leaves an absent list alone.
        _arenaHubStoreActiveProductsIdx.emplace();
        SetUpInitialArenaHubIndexes(slots);
    }
    std::vector<int>& active = *_arenaHubStoreActiveProductsIdx;
    const int entries = static_cast<int>(active.size());
    if (entries < slots) {
        // Tops up only the missing slots: with 4 slots and 2 entries it asks for 2 products. They
        // are chosen before the loop starts, so appending to the active list does not affect the
        // choice.
        for (int idx : GetNextFreeArenaHubStoreIdxs(slots - entries)) {
            (*_arenaHubStorePurchases)[static_cast<std::size_t>(idx)].SelectForStore();
            active.push_back(idx);
        }
    } else if (entries > slots) {
        // Fewer slots than before: the last entries leave the store, while their purchase records
        // stay as they are.
        active.resize(static_cast<std::size_t>(std::max(slots, 0)));
    } else {
        for (std::size_t position = 0; position < active.size(); ++position) {
            const int idx = active[position];
            // The price is asked for separately because the validity check accepts an Unlimited
            // product before it looks at the price. A replacement overwrites the entry in place,
            // so the walk by position stays in step.
            if (!CheckArenaHubStoreProductValidity(idx) || !IsPriceKnown(idx))
                ReplaceHubStoreActiveIndex(idx);
        }
    }
    return active;
}

int SaveArenaMembers::ReplaceHubStoreActiveIndex(int idx) {
    GetArenaHubStorePurchasesData();
    if (!_arenaHubStoreActiveProductsIdx) _arenaHubStoreActiveProductsIdx.emplace();
    std::vector<TimeLimitedPurchaseData>& records = *_arenaHubStorePurchases;
    // While idx is in the active list it does not count as free, so a product is not picked as its
    // own replacement.
    const int replacement = GetNextFreeArenaHubStoreIdx();
    if (replacement < 0) {
        // No free product: the slot keeps its product, whose period starts anew.
        if (idx >= 0 && idx < static_cast<int>(records.size())) {
            records[static_cast<std::size_t>(idx)].ResetCurrentPeriodData();
            records[static_cast<std::size_t>(idx)].SelectForStore();
        }
        return idx;
    }
    std::vector<int>& active = *_arenaHubStoreActiveProductsIdx;
    // The replacement takes over the same position, so the other products keep their places in the
    // store.
    if (const auto it = std::find(active.begin(), active.end(), idx); it != active.end()) *it = replacement;
    records[static_cast<std::size_t>(replacement)].SelectForStore();
    // An index left over from a longer product list has no record to reset.
    if (idx >= 0 && idx < static_cast<int>(records.size()))
        records[static_cast<std::size_t>(idx)].ResetCurrentPeriodData();
    return replacement;
}

bool SaveArenaMembers::CheckArenaHubStoreProductValidity(int idx) {
    const auto& products = HubStoreProducts();
    // An index outside the settings' products is invalid, which makes the active list replace it.
    if (idx < 0 || idx >= static_cast<int>(products.size())) return false;
    const TimeLimitedPurchaseData* record = GetArenaHubStorePurchaseData(idx);
    return record && CheckArenaHubStoreProductValidity(products[static_cast<std::size_t>(idx)], *record);
}

bool SaveArenaMembers::CheckArenaHubStoreProductValidity(const TimeLimitedResourceStoreData& product,
                                                         const TimeLimitedPurchaseData& saves) {
    // The purchase limit comes first, so it also ends the sale of an Unlimited product.
    if (saves.PurchaseCount() >= product.MaxPurchaseLimit()) return false;
    if (product.Period() == settings::TimePeriod::Unlimited) return true;
    const std::vector<ResourceType> known = SaveGroup<SaveStorageMembers>(Self()).GetKnownResources();
    if (std::find(known.begin(), known.end(), product.Price().Type()) == known.end()) return false;
    // The sum is made in 64 bits, because a 32-bit timestamp plus the sell time could overflow.
    // The end is exclusive: a period started at 1000 with a sell time of 600 is valid at 1599 and
    // over at 1600.
    return static_cast<std::int64_t>(NowSeconds()) <
           static_cast<std::int64_t>(saves.PeriodStartTime()) + product.GetSellTime();
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveArenaMembers, WF_FIELD(_sphereRebornContainer), WF_FIELD(_sphereDropContainer),
                       WF_FIELD(_lastHealthPotionsRewardedTime), WF_FIELD(_lastOrbsShardsRewardedTimes),
                       WF_FIELD(_arenaLastVisitDates), WF_FIELD(_arenaVisitCounts),
                       WF_FIELD(_abilityDemoIndex), WF_FIELD(_isBonusLootCollected),
                       WF_FIELD(_lastOfferedShopItems), WF_FIELD(_randomOfferedShopItems),
                       WF_FIELD(_lastShopItemsOfferTime), WF_FIELD(_arenaHubStorePurchases),
                       WF_FIELD(_arenaHubStoreActiveProductsIdx), WF_FIELD(_chestCollectStep),
                       WF_FIELD(_forcedChestMoneyXFactor))

}  // namespace wf::storage
