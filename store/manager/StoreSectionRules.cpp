/*
 * Decides which bundles and offers the packs section may show, and writes the new marks of the
 * packs and special sections into the save. The functions keep no state: each reads the settings
 * and the save it is given, and the marks, started missions and locked bundles live in the save.
 * The TryAdd functions do nothing when a condition fails, so callers can report an event without
 * checking first. Mission locks come from the store manager, and a null manager counts as no lock.
 */
#include "store/manager/StoreSectionRules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "settings/GameSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/manager/StoreManager.h"
#include "store/vip/SubscriptionHandler.h"

namespace wf::store {

namespace {

using settings::IAPStoreBundleType;
using storage::StoreSectionType;

// The three gems packs belong to the special section; the packs section uses this to turn them
// away.
bool IsGemsPack(IAPStoreBundleType type) {
    return type == IAPStoreBundleType::GemsPack || type == IAPStoreBundleType::GemsPack2 ||
           type == IAPStoreBundleType::GemsPack3;
}

// Tells whether a configured section contains the bundle; an empty list contains none.
bool Lists(const std::vector<settings::IAPStoreBundleSettings>& bundles, IAPStoreBundleType type) {
    return std::any_of(
        bundles.begin(), bundles.end(),
        [type](const settings::IAPStoreBundleSettings& bundle) { return bundle.BundleType() == type; });
}

// This and the two helpers below return references into the save, so a change made through them
// changes the save itself.
storage::SaveMissionMembers& Missions(storage::GameSaveData& save) {
    return storage::SaveGroup<storage::SaveMissionMembers>(save);
}

storage::SaveOfferMembers& Offers(storage::GameSaveData& save) {
    return storage::SaveGroup<storage::SaveOfferMembers>(save);
}

storage::SaveStoreMembers& Store(storage::GameSaveData& save) {
    return storage::SaveGroup<storage::SaveStoreMembers>(save);
}

void MarkNew(storage::GameSaveData& save, StoreSectionType section, IAPStoreBundleType type) {
    const std::string_view productId = settings::IapProductIdByBundleType(type);
    // A bundle type without a product id is passed over in silence, because marks are stored by id
    // and an empty one would match no product.
    if (!productId.empty()) Store(save).AddStoreNewProduct(section, std::string(productId));
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// ---- packs ----

bool StorePacksSectionRules::IsBundleAvailable(BundleType bundleType, const StoreManager* storeManager,
                                               const settings::GameSettings& settings,
                                               storage::GameSaveData& saveData) {
    // Stands in for one condition only, that the bundle was made available in the save. A starter
    // pack shown at once can still be hidden by the settings, a mission lock or its cooldown.
    const bool starterShownAtOnce =
        bundleType == IAPStoreBundleType::StarterPackNew && settings.ShowStarterPackInStoreImmediately();
    if (settings.IsStorePackDisabledInScreen(bundleType) ||
        (storeManager && storeManager->IsBundleLockedByMission(bundleType)) ||
        (!Store(saveData).IsStoreBundleTypeAvailable(bundleType) && !starterShownAtOnce) ||
        !Offers(saveData).IsIAPResourceOfferAvailable(bundleType))
        return false;
    if (IsGemsPack(bundleType)) return false;
    // A bundle that was not bought is available from here on; the one-use settings below concern
    // bought ones.
    if (!Store(saveData).IsStoreBundleTypeWasPurchased(bundleType)) return true;
    const auto& forced = settings.IapStorePackOneUseForced();
    // A bought bundle stays on sale only if one-use is off in general and its type is not on the
    // forced list. With one-use off and WinterPack forced, a bought WinterPack is hidden while
    // another bought pack still shows.
    return !settings.IapStorePackOneUseEnable() &&
           std::find(forced.begin(), forced.end(), bundleType) == forced.end();
}

bool StorePacksSectionRules::IsOfferAvailable(const std::string& offerId, const StoreManager* storeManager,
                                              const settings::GameSettings& settings) {
    // Ends before the lookup; an id that is not blank but unknown is left to the null check in the
    // overload below.
    if (storage::IsBlank(offerId)) return false;
    return IsOfferAvailable(settings.IAPStoreSettings().GetOfferResourcesSettings(offerId), storeManager,
                            settings);
}

bool StorePacksSectionRules::IsOfferAvailable(const settings::IAPResourceOfferSettings* offerConfig,
                                              const StoreManager* storeManager,
                                              const settings::GameSettings& settings) {
    // The lookups go by the product id in the record, not by the offer id that the caller started
    // from.
    if (!offerConfig || settings.IapSettings().IsOfferDisabledInScreen(offerConfig->ProductId()))
        return false;
    return !(storeManager && storeManager->IsOfferLockedByMission(offerConfig->ProductId()));
}

void StorePacksSectionRules::TryAddNewPacksBundle(BundleType bundleType, const StoreManager* storeManager,
                                                  const settings::GameSettings& settings,
                                                  storage::GameSaveData& saveData) {
    // Being available is not enough: the bundle must also be configured for the packs section, or
    // the mark would point to something that section does not list.
    if (!Lists(settings.IAPStoreSettings().Bundles(), bundleType) ||
        !IsBundleAvailable(bundleType, storeManager, settings, saveData))
        return;
    // A starter pack that is in the store from the beginning is no news, so it gets no mark
    // although it is available.
    if (bundleType == IAPStoreBundleType::StarterPackNew && settings.ShowStarterPackInStoreImmediately())
        return;
    MarkNew(saveData, StoreSectionType::Packs, bundleType);
}

void StorePacksSectionRules::TryAddNewPacksOffer(const std::string& offerId, const StoreManager* storeManager,
                                                 const settings::GameSettings& settings,
                                                 storage::GameSaveData& saveData) {
    // An offer is marked under its own id, without the conversion from a bundle type that MarkNew
    // makes.
    if (IsOfferAvailable(offerId, storeManager, settings))
        Store(saveData).AddStoreNewProduct(StoreSectionType::Packs, offerId);
}

// ---- special ----

void StoreSpecialSectionRules::TryAddNewGemsBundles(const std::string& missionId,
                                                    const settings::GameSettings& settings,
                                                    storage::GameSaveData& saveData) {
    // Each entry joins the mission that brings a gems pack, the mission that ends its time, and
    // the pack. The strings are held by pointer into the settings, which outlive the call, so
    // nothing is copied.
    const std::array<std::pair<std::pair<const std::string*, const std::string*>, IAPStoreBundleType>, 3>
        pairs{{
            {{&settings.GemsStoreBundleAfterMissionStart(), &settings.GemsStoreBundleToMissionStart()},
             IAPStoreBundleType::GemsPack},
            {{&settings.GemsStoreBundleAfterMissionStart2(), &settings.GemsStoreBundleToMissionStart2()},
             IAPStoreBundleType::GemsPack2},
            {{&settings.GemsStoreBundleAfterMissionStart3(), &settings.GemsStoreBundleToMissionStart3()},
             IAPStoreBundleType::GemsPack3},
        }};
    // A reference to the save's own list, shared with the raid rule. A mission in it has already
    // had its effect and does not mark anything again.
    std::vector<std::string>& started = Store(saveData).StoreStartedMissions();
    for (const auto& [missions, bundle] : pairs) {
        const std::string& after = *missions.first;
        const std::string& to = *missions.second;
        // With a pack set from mission A to mission B, the report of A marks it only if the save
        // has A as started, B is not started yet, and A is not in the list. A report of some other
        // mission changes nothing.
        if (missionId != after || !Missions(saveData).IsMissionStarted(after) ||
            Missions(saveData).IsMissionStarted(to) || Contains(started, after))
            continue;
        // The mission is noted even if MarkNew then finds no product id, so it is used up either
        // way.
        started.push_back(after);
        MarkNew(saveData, StoreSectionType::Special, bundle);
    }
}

void StoreSpecialSectionRules::TryAddNewRaidBundles(const std::string& missionId,
                                                    const settings::GameSettings& settings,
                                                    storage::GameSaveData& saveData) {
    const std::string& after = settings.RaidStoreBundleAfterMissionStart();
    std::vector<std::string>& started = Store(saveData).StoreStartedMissions();
    // Unlike the gems packs, the raid bundles have no mission that ends their time; the one start
    // mission is all that counts.
    if (missionId != after || !Missions(saveData).IsMissionStarted(after) || Contains(started, after)) return;
    // Noted once for the whole group and before the loop. A bundle that is disabled or on cooldown
    // at this moment gets no mark from this mission later.
    started.push_back(after);
    for (const settings::IAPStoreBundleSettings& bundle : settings.IAPStoreSettings().BundlesRaid())
        TryAddNewRaidBundle(bundle.BundleType(), settings, saveData);
}

void StoreSpecialSectionRules::TryAddNewRaidBundle(BundleType bundleType,
                                                   const settings::GameSettings& settings,
                                                   storage::GameSaveData& saveData) {
    // Does not check that the bundle is a raid bundle; the loop above passes only listed ones, and
    // another caller has to see to that itself.
    if (!settings.IsStorePackDisabledInScreen(bundleType) &&
        Offers(saveData).IsIAPResourceOfferAvailable(bundleType))
        MarkNew(saveData, StoreSectionType::Special, bundleType);
}

void StoreSpecialSectionRules::TryLockRaidBundle(BundleType bundleType,
                                                 const settings::GameSettings& settings,
                                                 storage::GameSaveData& saveData) {
    // Locks a raid bundle only while its cooldown runs, so the cooldown has to be in the save
    // before this is called. Each call that gets through appends one entry.
    if (Lists(settings.IAPStoreSettings().BundlesRaid(), bundleType) &&
        !Offers(saveData).IsIAPResourceOfferAvailable(bundleType))
        Store(saveData).LockedBundleTypes().push_back(bundleType);
}

void StoreSpecialSectionRules::TryAddNewOutfitBundle(BundleType bundleType,
                                                     const settings::GameSettings& settings,
                                                     storage::GameSaveData& saveData) {
    if (settings.IsStorePackDisabledInScreen(bundleType)) return;
    const storage::IAPTimeLimitedBundleData* record =
        Offers(saveData).GetIAPTimeLimitedBundleData(bundleType);
    // No record means that the bundle is not registered or is already over, and an inactive one
    // that it waits for its window; neither is marked.
    if (record && record->isActive) MarkNew(saveData, StoreSectionType::Special, bundleType);
}

void StoreSpecialSectionRules::TryAddNewVipProduct(const settings::GameSettings& settings,
                                                   const SubscriptionHandler* subscriptionHandler,
                                                   storage::GameSaveData& saveData) {
    // A null handler counts as no subscription. The offer must have been shown before, so the mark
    // does not announce VIP ahead of it.
    if (settings.IsVipAvailable() && !(subscriptionHandler && subscriptionHandler->HasAnySubscription()) &&
        Store(saveData).WasVipOfferShown())
        Store(saveData).AddStoreNewProduct(StoreSectionType::Special, kVipId);
}

}  // namespace wf::store
