#pragma once
// The save's store and VIP records: the store screen's daily products with their update times, the
// products marked new per section, which bundles are available or bought, every store purchase (bought
// bags extend the bag), resource offer purchase times, the store and no-ads flags, and the VIP state that
// decides when the VIP screen opens. Every time is the device clock in UTC; a day is 24 hours since the
// stored time. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/StoreRecords.h"

namespace wf::storage {

class GameSaveData;

// What the save's store records ask of the store (its sections, the subscription, the VIP screen). The
// store installs itself when it is set up (SaveStoreMembers::SetStoreServices); until then nothing is
// marked new by the store's sections, no subscription is active and the VIP screen never opens.
class IStoreServices {
public:
    virtual ~IStoreServices() = default;
    // The packs section marks the bundle's product new when the store lists the bundle and it is available.
    virtual void TryAddNewPacksBundle(settings::IAPStoreBundleType type, GameSaveData& save) = 0;
    // The packs section marks the offer new when the store has it available.
    virtual void TryAddNewPacksOffer(const std::string& offerId, GameSaveData& save) = 0;
    // The daily section marks the product (a resource type's name) new when it shows daily products.
    virtual void TryAddNewDailyProduct(const std::string& containerId, GameSaveData& save) = 0;
    // The sections mark the products of missions already started as new.
    virtual void MarkStartedProductsAsNew() = 0;
    // A subscription is active.
    virtual bool HasAnySubscription() const = 0;
    // The store's subscription offer may be shown: VIP is available and no subscription is active.
    virtual bool ShouldShowSubscriptionOffer() const = 0;
    // Opens the VIP store screen; onResult runs when the screen gives its result.
    virtual void ShowVipStoreScreen(const std::string& offerSource, ActionInitiator initiator,
                                    std::function<void()> onResult) = 0;
};

class SaveStoreMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveStoreMembers();
    ~SaveStoreMembers();

    // Null removes the store.
    static void SetStoreServices(std::shared_ptr<IStoreServices> services);
    static IStoreServices* StoreServices();

    // ---- daily products ----
    // Computed on first use after construction or a load, then only by RecalculateStoreScreenRewardStep.
    std::int32_t StoreScreenRewardStep();
    // The number of the store's reward-step missions that are completed.
    void RecalculateStoreScreenRewardStep();
    // Gems when the store prices everything in gems, else money.
    settings::ResourceType GetDailyStoreResource() const;
    // There is no rewarded product, or a day passed since it was replaced.
    bool CanUpdateRewardedDailyProduct() const;
    // A new rewarded product (the daily resource for the designer number of videos, price 0) replaces the
    // current one, which becomes the previous one; the daily section marks it new; raises
    // StoreScreenDailyProductsUpdated(None).
    void UpdateRewardedDailyProduct();
    // Another tutorial id than the products were made for, or a day passed since they were replaced.
    bool CanUpdateDailyProducts(const std::string& tutorialId) const;
    // A non-empty list replaces the current one (which becomes the previous one) for the tutorial id; each
    // product is marked new by the daily section; raises StoreScreenDailyProductsUpdated with the first
    // product's type. An empty list changes nothing.
    void UpdateDailyProducts(const std::string& tutorialId,
                             std::vector<StoreScreenDailyProductDescriptor> descriptors);
    // The products are the store's to update (bought, videos watched); null when none.
    StoreScreenDailyProductDescriptor* StoreScreenRewardedDailyProduct();
    const StoreScreenDailyProductDescriptor* PreviousStoreScreenRewardedDailyProduct() const;
    std::vector<StoreScreenDailyProductDescriptor>& StoreScreenDailyProducts() {
        return _storeScreenDailyProducts;
    }
    const std::vector<StoreScreenDailyProductDescriptor>& PreviousStoreScreenDailyProducts() const {
        return _previousStoreScreenDailyProducts;
    }
    DateTime StoreScreenDailyUpdateTime() const { return _storeScreenDailyUpdateTime; }
    DateTime StoreScreenDailyRewardedUpdateTime() const { return _storeScreenDailyRewardedUpdateTime; }
    const std::string& StoreScreenDailyProductsTutorialId() const {
        return _storeScreenDailyProductsTutorialId;
    }
    std::vector<settings::IAPStoreBundleType>& LockedBundleTypes() { return _storeLockedBundleTypes; }
    std::vector<std::string>& StoreStartedMissions() { return _storeStartedMissions; }

    // ---- new-product marks ----
    // Appends the id to the section's list (again when already listed) and raises
    // StoreNewProductsStateChanged.
    void AddStoreNewProduct(StoreSectionType sectionType, const std::string& containerId);
    // Removes the id's first occurrence and drops a list that became empty; raises
    // StoreNewProductsStateChanged whenever the section has a list, also when the id was not in it.
    void RemoveNewProduct(StoreSectionType sectionType, const std::string& productId);
    // Drops the section's list and raises StoreNewProductsStateChanged; nothing without a list.
    void RemoveAllNewProducts(StoreSectionType sectionType);
    bool IsStoreHasAnyNewProduct() const { return !_storeNewProducts.empty(); }
    bool IsStoreSectionHasAnyNewProduct(StoreSectionType section) const;
    bool IsNewStoreProduct(StoreSectionType section, const std::string& productId) const;
    // The section's list; an empty list when it has none.
    const std::vector<std::string>& GetStoreSectionNewProductsIds(StoreSectionType section) const;

    // ---- store state and purchases ----
    bool IsStoreAvailable() const { return _isStoreAvailable; }
    // A different value is stored; opening the store lets it mark the products of started missions new,
    // then raises StoreBecomeAvailable.
    void SetIsStoreAvailable(bool value);
    // Purchases are enabled and more missions are completed than the settings' showStoreAfterLevel.
    bool CanStoreBeShown() const;
    // Made available, or the store shows every pack.
    bool IsStoreBundleTypeAvailable(settings::IAPStoreBundleType type) const;
    // Makes a bundle available once and lets the packs section mark it new; nothing for None.
    void StoreBundleBecomeAvailable(settings::IAPStoreBundleType type);
    bool IsStoreBundleTypeWasPurchased(settings::IAPStoreBundleType type) const {
        return _storePurchasesdBundles.contains(type);
    }
    // A one-use bundle (all packs one-use, or this type forced) counts as bought from now on; every bundle
    // renews its purchase-offer time, raises StoreBundleWasPurchase and is recorded with its product id.
    void StoreBundleWasPurchased(settings::IAPStoreBundleType type);
    // False for a blank id.
    bool IsStoreGoldWasPurchased(const std::string& goldId) const;
    // Records a gem pack once, records the purchase, then raises StoreGemsWasPurchased; a blank id does
    // nothing.
    void StoreGoldWasPurchased(const std::string& goldId);
    // Appends the product id to every store purchase and raises ExtendedBagCapacityChanged; an id already
    // listed is listed again only when every purchase extends the bag.
    void StorePurchaseAdded(const std::string& id);
    const std::vector<std::string>& StorePurchasesFullList() const { return _storePurchasesFullList; }
    // The designer bag extension times the purchases of bag-extending products; 0 when the extension is
    // below 1.
    std::int32_t CalculateIapExtendedBagCapacity() const;

    bool StoreTutorialWasShown() const { return _storeTutorialWasShown; }
    void SetStoreTutorialWasShown(bool value) { _storeTutorialWasShown = value; }
    // The store transactions whose goods were granted: a transaction the store delivers again, because the
    // game ended before the store heard it was finished, grants nothing twice.
    bool IsTransactionFulfilled(const std::string& transactionId) const {
        return _fulfilledTransactions.count(transactionId) != 0;
    }
    void MarkTransactionFulfilled(const std::string& transactionId) {
        _fulfilledTransactions.insert(transactionId);
    }

    bool NoAdsTicketsWasAdded() const { return _noAdsTicketsWasAdded; }
    void SetNoAdsTicketsWasAdded(bool value) { _noAdsTicketsWasAdded = value; }
    bool NoAdsForceAfterRateAppWasShown() const { return _noAdsForceAfterRateAppWasShown; }
    void SetNoAdsForceAfterRateAppWasShown(bool value) { _noAdsForceAfterRateAppWasShown = value; }
    DateTime GemsOfferStartTime() const { return _goldOfferStartTime; }
    void SetGemsOfferStartTime(DateTime value) { _goldOfferStartTime = value; }
    const std::optional<std::string>& IapOfferType() const { return _iapOfferType; }
    void SetIapOfferType(std::optional<std::string> value) { _iapOfferType = std::move(value); }
    DateTime IapOfferTime() const { return _iapOfferTime; }
    // Stored as UTC.
    void SetIapOfferTime(DateTime value) { _iapOfferTime = value.ToUniversalTime(); }
    const std::optional<std::string>& IapMissionId() const { return _iapMissionId; }
    void SetIapMissionId(std::optional<std::string> value) { _iapMissionId = std::move(value); }
    DateTime LastStoreScreenItemsTime() const { return _lastStoreScreenItemsTime; }
    void SetLastStoreScreenItemsTime(DateTime value) { _lastStoreScreenItemsTime = value; }
    DateTime LastStoreScreenPetsTime() const { return _lastStoreScreenPetsTime; }
    void SetLastStoreScreenPetsTime(DateTime value) { _lastStoreScreenPetsTime = value; }
    DateTime LastStoreScreenBagsTime() const { return _lastStoreScreenBagsTime; }
    void SetLastStoreScreenBagsTime(DateTime value) { _lastStoreScreenBagsTime = value; }

    // ---- resource offer purchase times ----
    // Made empty on first use.
    std::vector<ResourceOfferPurchaseTime>& ResourceOfferPurchaseTimes();
    // The time of the first record of the product.
    std::optional<DateTime> TryGetResourceOfferPurchaseTime(const std::string& iapId) const;
    // Starts the product's cool-down now: its record is replaced by one stamped now. Nothing for a product
    // without resource offer settings or with a cool-down of 0 or less.
    void SetResourceOfferCooldown(const std::string& iapId);
    // Removes the product's first record.
    void ResetOfferPurchaseTime(const std::string& iapId);
    void ResetOfferCooldowns();

    // ---- VIP ----
    // A bought subscription was renewed: the player has VIP as of now.
    void MarkVipAsBought();
    // The flag, or the first VIP-offer mission is completed.
    bool WasVipOfferShown() const;
    // Sets the flag and raises VipOfferShown.
    void VipOfferWasShown();
    bool LastSessionVipStatus() const { return _lastSessionVipStatus; }
    bool NeedToShowVipScreen() const { return _needToShowVipScreen; }
    void SetNeedToShowVipScreen(bool value) { _needToShowVipScreen = value; }
    // While the subscription offer may be shown: a lapsed VIP asks for the screen again (when the settings
    // say so); on an island the VIP store screen then opens, calling back with its result, and the request
    // is cleared. In every other case the callback (when given) runs at once and the request stays.
    void TryShowVipScreen(const std::string& actionSource, ActionInitiator actionInitiator,
                          std::function<void()> callback);
    // Whether the store reports an active subscription; none without a store.
    static bool HasAnySubscription();

    // ---- events ----
    // The first new daily product's type, or None for the rewarded product.
    Event<settings::ResourceType> StoreScreenDailyProductsUpdated;
    Event<StoreSectionType> StoreNewProductsStateChanged;
    Event<> StoreBecomeAvailable;
    Event<settings::IAPStoreBundleType> StoreBundleWasPurchase;
    Event<const std::string&> StoreGemsWasPurchased;
    Event<> ExtendedBagCapacityChanged;
    Event<> VipOfferShown;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    void MarkNewDailyProduct(settings::ResourceType type);

    std::optional<StoreScreenDailyProductDescriptor> _storeScreenRewardedDailyProduct;
    std::optional<StoreScreenDailyProductDescriptor> _previousStoreScreenRewardedDailyProduct;
    std::vector<StoreScreenDailyProductDescriptor> _storeScreenDailyProducts;
    std::vector<StoreScreenDailyProductDescriptor> _previousStoreScreenDailyProducts;
    DateTime _storeScreenDailyUpdateTime = DateTime::MinValue().ToUniversalTime();
    std::string _storeScreenDailyProductsTutorialId;
    DateTime _storeScreenDailyRewardedUpdateTime = DateTime::MinValue().ToUniversalTime();
    std::map<StoreSectionType, std::vector<std::string>> _storeNewProducts;
    std::vector<settings::IAPStoreBundleType> _storeLockedBundleTypes;
    std::vector<std::string> _storeStartedMissions;
    bool _isStoreAvailable = false;
    DateTime _goldOfferStartTime = DateTime::MinValue();
    std::optional<std::string> _iapOfferType;
    DateTime _iapOfferTime = DateTime::MinValue();
    std::optional<std::string> _iapMissionId;
    std::optional<std::vector<ResourceOfferPurchaseTime>> _resourceOfferPurchaseTimes;
    bool _storeTutorialWasShown = false;
    bool _noAdsTicketsWasAdded = false;
    bool _noAdsForceAfterRateAppWasShown = false;
    std::set<settings::IAPStoreBundleType> _storeAvailableBundles;
    std::set<settings::IAPStoreBundleType> _storePurchasesdBundles;
    std::set<std::string> _storePurchasesdGolds;
    std::vector<std::string> _storePurchasesFullList;
    DateTime _lastStoreScreenItemsTime = DateTime::MinValue();
    DateTime _lastStoreScreenPetsTime = DateTime::MinValue();
    DateTime _lastStoreScreenBagsTime = DateTime::MinValue();
    bool _vipOffernWasShown = false;
    bool _lastSessionVipStatus = false;
    bool _needToShowVipScreen = false;
    std::set<std::string> _fulfilledTransactions;

    // Not stored: -1 until computed.
    std::int32_t _storeScreenRewardStep = -1;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveStoreMembers)
};

}  // namespace wf::storage
