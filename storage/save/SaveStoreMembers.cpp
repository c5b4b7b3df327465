/*
 * Updates and answers questions about a save's store state: daily products, new marks, purchases,
 * offer cool-downs and the request for the VIP screen. Daily-product updates store the new product
 * first, then let the store services mark it new, and raise the event last, so handlers read
 * finished state. Bundle and gem pack purchases meet in one purchase list through
 * StorePurchaseAdded, and the bag extension is recounted from that list on request. Missions,
 * world, backpack and offers are other groups of the same save, reached through Self(). The store
 * services and the settings may both be absent, so their pointers are tested before use.
 */
#include "storage/save/SaveStoreMembers.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/DeviceClock.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "settings/StoreSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/LocationKind.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::storage {

SaveStoreMembers::SaveStoreMembers() = default;
SaveStoreMembers::~SaveStoreMembers() = default;

namespace {

using settings::IAPStoreBundleType;
using settings::ResourceType;

constexpr TimeSpan OneDay = TimeSpan::FromTicks(TimeSpan::TicksPerDay);

// One slot serves all saves in the process. As a function-local static it is built on first call,
// so it can be used during the start-up of other static objects.
std::shared_ptr<IStoreServices>& StoreServicesSlot() {
    static std::shared_ptr<IStoreServices> services;
    return services;
}

// May be null. Callers then fall back to an answer that needs no settings, such as 0, false or no
// change.
const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

}  // namespace

// ---- store records ----

StoreScreenDailyProductDescriptor StoreScreenDailyProductDescriptor::Create(
    settings::ResourceType resourceType, std::int32_t resourceAmount,
    settings::ResourceType priceResourceType, std::int32_t priceResourceAmount,
    std::int32_t rewardedVideoCount) {
    StoreScreenDailyProductDescriptor product;
    product._resourceType = resourceType;
    product._resourceAmount = resourceAmount;
    product._priceResourceType = priceResourceType;
    product._priceResourceAmount = priceResourceAmount;
    product._rewardedVideoCount = rewardedVideoCount;
    // A product that costs nothing and asks for no videos has nothing left to pay, so it starts as
    // purchased. Price 0 with 3 videos, or price 50 with 0 videos, starts unpurchased; price 0
    // with 0 videos starts purchased.
    product._purchased = rewardedVideoCount < 1 && priceResourceAmount < 1;
    return product;
}

StoreScreenDailyProductDescriptor StoreScreenDailyProductDescriptor::CreatePurchased() {
    StoreScreenDailyProductDescriptor product =
        Create(settings::ResourceType::Wood, 100, settings::ResourceType::Money, 50, 0);
    // Create leaves the flag false here because the price of 50 is not below 1, so it has to be
    // set afterwards.
    product._purchased = true;
    return product;
}

// Building a record is what stamps it: SetResourceOfferCooldown passes only the name and relies on
// the clock being read here.
ResourceOfferPurchaseTime::ResourceOfferPurchaseTime(std::string offerName)
    : _offerName(std::move(offerName)), _lastPurchaseTime(DeviceClock::UtcNow()) {}

// ---- the group ----

void SaveStoreMembers::SetStoreServices(std::shared_ptr<IStoreServices> services) {
    StoreServicesSlot() = std::move(services);
}

// The pointer is borrowed from the slot and does not keep the store alive. Fetch it again for each
// use, since SetStoreServices can replace or remove the store.
IStoreServices* SaveStoreMembers::StoreServices() {
    return StoreServicesSlot().get();
}

// ---- daily products ----

std::int32_t SaveStoreMembers::StoreScreenRewardStep() {
    // Negative means not computed yet. A computed 0 is a valid result and is kept, so missions
    // completed later count only after RecalculateStoreScreenRewardStep runs.
    if (_storeScreenRewardStep < 0) RecalculateStoreScreenRewardStep();
    return _storeScreenRewardStep;
}

void SaveStoreMembers::RecalculateStoreScreenRewardStep() {
    // Counts in a local and stores the total at the end, so the field is never seen half counted.
    // Without settings the total is 0. A mission listed twice in the settings counts twice.
    std::int32_t step = 0;
    if (const auto* settings = Settings()) {
        for (const std::string& mission : settings->IAPStoreSettings().RewardStepMissions())
            if (SaveGroup<SaveMissionMembers>(Self()).IsMissionCompleted(mission) &&
                step < std::numeric_limits<std::int32_t>::max())
                ++step;
    }
    _storeScreenRewardStep = step;
}

// Gold is the resource the comments call gems. Either condition is enough: the dungeon store
// resource being available in this save, or the settings pricing in gems only.
ResourceType SaveStoreMembers::GetDailyStoreResource() const {
    const auto* settings = Settings();
    const bool gems = SaveGroup<SaveWorldMembers>(Self()).IsDungeonStoreResourceAvailable() ||
                      (settings && settings->PriceInGemsOnly());
    return gems ? ResourceType::Gold : ResourceType::Money;
}

// The missing product is tested first, so a save without one need not wait. The limit is
// inclusive: a product replaced at 10:00 can be replaced again from exactly 10:00 the next day.
bool SaveStoreMembers::CanUpdateRewardedDailyProduct() const {
    return !_storeScreenRewardedDailyProduct ||
           DeviceClock::UtcNow() - _storeScreenDailyRewardedUpdateTime >= OneDay;
}

void SaveStoreMembers::MarkNewDailyProduct(ResourceType type) {
    if (IStoreServices* store = StoreServices())
        store->TryAddNewDailyProduct(ser::NameOrNumber(type), Self());
}

void SaveStoreMembers::UpdateRewardedDailyProduct() {
    const auto* settings = Settings();
    const ResourceType resource = GetDailyStoreResource();
    // Without settings both numbers stay 0, and Create then marks the product as purchased, since
    // price and videos are both below 1. With 5 videos from the settings it starts unpurchased.
    std::int32_t amount = 0;
    std::int32_t videos = 0;
    if (settings) {
        amount = resource == ResourceType::Gold ? settings->GemsPerVideo()
                                                : settings->ShopMoneyCountForRewardedVideo();
        videos = settings->ShopMoneyRewardedVideoCount();
    }
    // A moved-from optional still holds a value, so the move alone does not clear the current
    // product; the assignment that follows is what replaces it.
    _previousStoreScreenRewardedDailyProduct = std::move(_storeScreenRewardedDailyProduct);
    _storeScreenRewardedDailyProduct =
        StoreScreenDailyProductDescriptor::Create(resource, amount, ResourceType::Money, 0, videos);
    // Stamped before the store and the event handlers run, so a handler that asks
    // CanUpdateRewardedDailyProduct gets false and does not replace the product again.
    _storeScreenDailyRewardedUpdateTime = DeviceClock::UtcNow();
    MarkNewDailyProduct(resource);
    StoreScreenDailyProductsUpdated(ResourceType::None);
}

// A new tutorial id allows an update at once, whatever the time. The stored time starts at the
// minimum date, so a fresh save passes the day test for any id.
bool SaveStoreMembers::CanUpdateDailyProducts(const std::string& tutorialId) const {
    return tutorialId != _storeScreenDailyProductsTutorialId ||
           DeviceClock::UtcNow() - _storeScreenDailyUpdateTime >= OneDay;
}

void SaveStoreMembers::UpdateDailyProducts(const std::string& tutorialId,
                                           std::vector<StoreScreenDailyProductDescriptor> descriptors) {
    // Besides keeping the current products, this return guarantees that types.front() below has an
    // element.
    if (descriptors.empty()) return;
    _previousStoreScreenDailyProducts = std::move(_storeScreenDailyProducts);
    _storeScreenDailyProducts = std::move(descriptors);
    _storeScreenDailyProductsTutorialId = tutorialId;
    _storeScreenDailyUpdateTime = DeviceClock::UtcNow();
    // The types are taken first: a handler of the store may change the list.
    std::vector<ResourceType> types;
    for (const auto& product : _storeScreenDailyProducts) types.push_back(product.ResourceType());
    for (ResourceType type : types) MarkNewDailyProduct(type);
    // Read from the copied types, not from the member list, which the calls above may have
    // emptied.
    StoreScreenDailyProductsUpdated(types.front());
}

// Points into the save's own field, so changes made through it are changes to the saved product.
// Do not keep it across UpdateRewardedDailyProduct, which puts another product in the same place.
StoreScreenDailyProductDescriptor* SaveStoreMembers::StoreScreenRewardedDailyProduct() {
    return _storeScreenRewardedDailyProduct ? &*_storeScreenRewardedDailyProduct : nullptr;
}

const StoreScreenDailyProductDescriptor* SaveStoreMembers::PreviousStoreScreenRewardedDailyProduct() const {
    return _previousStoreScreenRewardedDailyProduct ? &*_previousStoreScreenRewardedDailyProduct : nullptr;
}

// ---- new-product marks ----

void SaveStoreMembers::AddStoreNewProduct(StoreSectionType sectionType, const std::string& containerId) {
    // Indexing creates the section's list on its first mark.
    _storeNewProducts[sectionType].push_back(containerId);
    StoreNewProductsStateChanged(sectionType);
}

void SaveStoreMembers::RemoveNewProduct(StoreSectionType sectionType, const std::string& productId) {
    auto section = _storeNewProducts.find(sectionType);
    if (section == _storeNewProducts.end()) return;
    auto& ids = section->second;
    auto it = std::find(ids.begin(), ids.end(), productId);
    // One occurrence goes per call: with a, a, b listed, removing a leaves a, b, and the product
    // still counts as new until it is removed again.
    if (it != ids.end()) ids.erase(it);
    // IsStoreHasAnyNewProduct only asks whether the map is empty, so a list left behind with no
    // ids would keep the whole store marked new. The erase also ends the life of ids, which must
    // not be used after it.
    if (ids.empty()) _storeNewProducts.erase(section);
    StoreNewProductsStateChanged(sectionType);
}

void SaveStoreMembers::RemoveAllNewProducts(StoreSectionType sectionType) {
    // Erasing by key returns how many entries went, here 0 or 1, so one lookup both removes the
    // list and tells whether anything changed.
    if (_storeNewProducts.erase(sectionType) == 0) return;
    StoreNewProductsStateChanged(sectionType);
}

bool SaveStoreMembers::IsStoreSectionHasAnyNewProduct(StoreSectionType section) const {
    auto it = _storeNewProducts.find(section);
    return it != _storeNewProducts.end() && !it->second.empty();
}

bool SaveStoreMembers::IsNewStoreProduct(StoreSectionType section, const std::string& productId) const {
    auto it = _storeNewProducts.find(section);
    return it != _storeNewProducts.end() &&
           std::find(it->second.begin(), it->second.end(), productId) != it->second.end();
}

const std::vector<std::string>& SaveStoreMembers::GetStoreSectionNewProductsIds(
    StoreSectionType section) const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    // A reference to a real list ends when that list is dropped; copy the ids before removing
    // marks in a loop.
    static const std::vector<std::string> none;
    auto it = _storeNewProducts.find(section);
    return it == _storeNewProducts.end() ? none : it->second;
}

// ---- store state and purchases ----

void SaveStoreMembers::SetIsStoreAvailable(bool value) {
    if (value == _isStoreAvailable) return;
    _isStoreAvailable = value;
    // Closing the store is silent: nothing is marked and no event is raised.
    if (!value) return;
    // Runs before the event, so handlers of StoreBecomeAvailable already find the new marks.
    if (IStoreServices* store = StoreServices()) store->MarkStartedProductsAsNew();
    StoreBecomeAvailable();
}

bool SaveStoreMembers::CanStoreBeShown() const {
    const auto* settings = Settings();
    // The comparison is strict: with a setting of 3, the store shows from the fourth completed
    // mission on. Without settings it stays hidden.
    return settings::CorvKitApp::purchasesEnabled && settings &&
           SaveGroup<SaveMissionMembers>(Self()).CompletedMissionsCount() > settings->ShowStoreAfterLevel();
}

bool SaveStoreMembers::IsStoreBundleTypeAvailable(IAPStoreBundleType type) const {
    if (_storeAvailableBundles.contains(type)) return true;
    const auto* settings = Settings();
    return settings && settings->IapStoreShowAllPacks();
}

void SaveStoreMembers::StoreBundleBecomeAvailable(IAPStoreBundleType type) {
    // None is tested before the insert, so it never enters the set. The insert reports false for a
    // type already present, so a repeated call does not mark the bundle new again.
    if (type == IAPStoreBundleType::None || !_storeAvailableBundles.insert(type).second) return;
    if (IStoreServices* store = StoreServices()) store->TryAddNewPacksBundle(type, Self());
}

void SaveStoreMembers::StoreBundleWasPurchased(IAPStoreBundleType type) {
    // Only one-use bundles enter this set, so IsStoreBundleTypeWasPurchased stays false for a
    // bundle that can be bought repeatedly. A type already in the set stays there even if the
    // settings no longer make it one-use.
    if (!_storePurchasesdBundles.contains(type)) {
        const auto* settings = Settings();
        const bool oneUse = settings && (settings->IapStorePackOneUseEnable() ||
                                         std::find(settings->IapStorePackOneUseForced().begin(),
                                                   settings->IapStorePackOneUseForced().end(),
                                                   type) != settings->IapStorePackOneUseForced().end());
        if (oneUse) _storePurchasesdBundles.insert(type);
    }
    SaveGroup<SaveOfferMembers>(Self()).UpdateIAPResourceOfferTime(type);
    // Raised before the purchase is listed: a handler that calls CalculateIapExtendedBagCapacity
    // here does not count this purchase yet. ExtendedBagCapacityChanged, raised by the next call,
    // is the signal to recount.
    StoreBundleWasPurchase(type);
    StorePurchaseAdded(std::string(settings::IapProductIdByBundleType(type)));
}

bool SaveStoreMembers::IsStoreGoldWasPurchased(const std::string& goldId) const {
    return !IsBlank(goldId) && _storePurchasesdGolds.contains(goldId);
}

void SaveStoreMembers::StoreGoldWasPurchased(const std::string& goldId) {
    if (IsBlank(goldId)) return;
    // The set ignores a repeated id, but the steps after it still run, so StoreGemsWasPurchased is
    // raised for a repeated purchase too. Unlike the bundle event, it comes after the listing.
    _storePurchasesdGolds.insert(goldId);
    StorePurchaseAdded(goldId);
    StoreGemsWasPurchased(goldId);
}

void SaveStoreMembers::StorePurchaseAdded(const std::string& id) {
    const bool listed = std::find(_storePurchasesFullList.begin(), _storePurchasesFullList.end(), id) !=
                        _storePurchasesFullList.end();
    const auto* settings = Settings();
    const bool everyPurchaseExtends = settings && settings->BagExtensionEveryPurchaseEnable();
    // Duplicates in the list matter, because CalculateIapExtendedBagCapacity counts entries. A bag
    // product bought twice is listed once and extends the bag once; with the setting on it is
    // listed twice and extends it twice.
    if (listed && !everyPurchaseExtends) return;
    _storePurchasesFullList.push_back(id);
    ExtendedBagCapacityChanged();
}

std::int32_t SaveStoreMembers::CalculateIapExtendedBagCapacity() const {
    const auto* settings = Settings();
    if (!settings || settings->BagExtendCapacityValue() < 1) return 0;
    // Goes over entries, not distinct ids. With an extension of 10 and a list of bag, gems, bag,
    // where only bag extends, the count is 2 and the result 20.
    const auto purchases =
        std::count_if(_storePurchasesFullList.begin(), _storePurchasesFullList.end(),
                      [&](const std::string& id) { return settings->IsProductExtendsBagCapacity(id); });
    // Multiplied in 64 bits and then capped at the largest 32-bit value, so a long list or a large
    // setting cannot wrap to a negative capacity.
    const std::int64_t capacity = static_cast<std::int64_t>(settings->BagExtendCapacityValue()) * purchases;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(capacity, std::numeric_limits<std::int32_t>::max()));
}

// ---- resource offer purchase times ----

std::vector<ResourceOfferPurchaseTime>& SaveStoreMembers::ResourceOfferPurchaseTimes() {
    // The optional keeps "no list" apart from "empty list", and both states can be saved. Callers
    // that only look should use TryGetResourceOfferPurchaseTime, which does not create the list.
    if (!_resourceOfferPurchaseTimes) _resourceOfferPurchaseTimes.emplace();
    return *_resourceOfferPurchaseTimes;
}

std::optional<DateTime> SaveStoreMembers::TryGetResourceOfferPurchaseTime(const std::string& iapId) const {
    if (!_resourceOfferPurchaseTimes) return std::nullopt;
    for (const auto& record : *_resourceOfferPurchaseTimes)
        if (record.OfferName() == iapId) return record.LastPurchaseTime();
    return std::nullopt;
}

void SaveStoreMembers::SetResourceOfferCooldown(const std::string& iapId) {
    const auto* settings = Settings();
    const settings::IAPResourceOfferSettings* offer =
        settings ? settings->IAPStoreSettings().GetOfferResourcesSettings(iapId) : nullptr;
    // Leaves before the reset, so an existing record survives when the offer has no settings or no
    // cool-down.
    if (!offer || offer->CooldownSec() <= 0.0f) return;
    // The old record has to go first: lookups return the first match, so a new record appended
    // behind it would never be read.
    ResetOfferPurchaseTime(iapId);
    ResourceOfferPurchaseTimes().emplace_back(iapId);
}

void SaveStoreMembers::ResetOfferPurchaseTime(const std::string& iapId) {
    auto& records = ResourceOfferPurchaseTimes();
    auto it = std::find_if(records.begin(), records.end(), [&](const ResourceOfferPurchaseTime& record) {
        return record.OfferName() == iapId;
    });
    if (it != records.end()) records.erase(it);
}

void SaveStoreMembers::ResetOfferCooldowns() {
    // Leaves an empty list, not an absent one, even when there was none before.
    ResourceOfferPurchaseTimes().clear();
}

// ---- VIP ----

bool SaveStoreMembers::HasAnySubscription() {
    const IStoreServices* store = StoreServices();
    return store && store->HasAnySubscription();
}

void SaveStoreMembers::MarkVipAsBought() {
    // Remembered so that TryShowVipScreen can later notice that the subscription has lapsed.
    _lastSessionVipStatus = true;
    if (const auto* settings = Settings())
        SaveGroup<SaveBackpackMembers>(Self()).SetPlayerBackpackPaidSpaceVIP(
            settings->AdditionalBackpackSize());
}

bool SaveStoreMembers::WasVipOfferShown() const {
    // The stored flag wins. Otherwise the answer is worked out from the mission on each call and
    // not written back, so it can change with the settings.
    if (_vipOffernWasShown) return true;
    const auto* settings = Settings();
    if (!settings) return false;
    const std::optional<std::string> first = settings->FirstMissionForShowVipOffer();
    return first && SaveGroup<SaveMissionMembers>(Self()).IsMissionCompleted(*first);
}

void SaveStoreMembers::VipOfferWasShown() {
    // Set before the event, so handlers already get true from WasVipOfferShown.
    _vipOffernWasShown = true;
    VipOfferShown();
}

void SaveStoreMembers::TryShowVipScreen(const std::string& actionSource, ActionInitiator actionInitiator,
                                        std::function<void()> callback) {
    IStoreServices* store = StoreServices();
    if (store && store->ShouldShowSubscriptionOffer()) {
        // The remembered status is compared and refreshed only once the offer has been shown;
        // until then it keeps its old value.
        if (WasVipOfferShown()) {
            const bool subscribed = store->HasAnySubscription();
            const auto* settings = Settings();
            // Catches the change from subscribed to not subscribed. With a remembered true and no
            // subscription now, the request is set and the status becomes false, so the next call
            // does not set it again. The comparison must therefore come before the status is
            // overwritten.
            if (!subscribed && settings && settings->ShowVipAfterExpire() && _lastSessionVipStatus)
                _needToShowVipScreen = true;
            _lastSessionVipStatus = subscribed;
        }
        const std::optional<LocationKind> location = CurrentLocationKind();
        // The request outlives this call: a lapse noticed away from an island waits, and the
        // screen opens on a later call made on one. An unknown location counts as not on an
        // island.
        if (location && location->island && _needToShowVipScreen) {
            // The callback moves into the result handler, which may run after this method has
            // ended. The wrapper accepts an empty callback, so the store can call it without a
            // test.
            store->ShowVipStoreScreen(actionSource, actionInitiator, [callback = std::move(callback)] {
                if (callback) callback();
            });
            // Cleared when the opening call returns, without waiting for the screen's result.
            _needToShowVipScreen = false;
            // Needed so that the callback does not also run at the end of the method; here it
            // belongs to the screen.
            return;
        }
    }
    if (callback) callback();
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveStoreMembers, WF_FIELD(_storeScreenRewardedDailyProduct),
                       WF_FIELD(_previousStoreScreenRewardedDailyProduct),
                       WF_FIELD(_storeScreenDailyProducts), WF_FIELD(_previousStoreScreenDailyProducts),
                       WF_FIELD(_storeScreenDailyUpdateTime), WF_FIELD(_storeScreenDailyProductsTutorialId),
                       WF_FIELD(_storeScreenDailyRewardedUpdateTime), WF_FIELD(_storeNewProducts),
                       WF_FIELD(_storeLockedBundleTypes), WF_FIELD(_storeStartedMissions),
                       WF_FIELD(_isStoreAvailable), WF_FIELD(_goldOfferStartTime), WF_FIELD(_iapOfferType),
                       WF_FIELD(_iapOfferTime), WF_FIELD(_iapMissionId),
                       WF_FIELD(_resourceOfferPurchaseTimes), WF_FIELD(_storeTutorialWasShown),
                       WF_FIELD(_noAdsTicketsWasAdded), WF_FIELD(_noAdsForceAfterRateAppWasShown),
                       WF_FIELD(_storeAvailableBundles), WF_FIELD(_storePurchasesdBundles),
                       WF_FIELD(_storePurchasesdGolds), WF_FIELD(_storePurchasesFullList),
                       WF_FIELD(_lastStoreScreenItemsTime), WF_FIELD(_lastStoreScreenPetsTime),
                       WF_FIELD(_lastStoreScreenBagsTime), WF_FIELD(_vipOffernWasShown),
                       WF_FIELD(_lastSessionVipStatus), WF_FIELD(_needToShowVipScreen),
                       WF_FIELD(_fulfilledTransactions, ser::OmitDefault()))

}  // namespace wf::storage
