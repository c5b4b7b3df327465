#pragma once
// The availability and new-mark rules of the store's packs and special sections, which the store manager
// and the save use without an open store screen. To mark a product new is to add its id to the section's
// new products in the save (AddStoreNewProduct). Main thread only.

#include <string>

#include "settings/SectionEnums.h"

namespace wf::settings {
class GameSettings;
class IAPResourceOfferSettings;
}  // namespace wf::settings
namespace wf::storage {
class GameSaveData;
}

namespace wf::store {

class StoreManager;
class SubscriptionHandler;

struct StorePacksSectionRules {
    using BundleType = settings::IAPStoreBundleType;
    // Not disabled, not locked by missions, made available (or the starter pack shown at once), off its
    // cooldown, no gems pack, and not bought when bought packs are one-use.
    static bool IsBundleAvailable(BundleType bundleType, const StoreManager* storeManager,
                                  const settings::GameSettings& settings, storage::GameSaveData& saveData);
    // False for a blank id; else the offer's record decides.
    static bool IsOfferAvailable(const std::string& offerId, const StoreManager* storeManager,
                                 const settings::GameSettings& settings);
    // False without a record or for an offer disabled in the store; else not locked by missions.
    static bool IsOfferAvailable(const settings::IAPResourceOfferSettings* offerConfig,
                                 const StoreManager* storeManager, const settings::GameSettings& settings);
    static void TryAddNewPacksBundle(BundleType bundleType, const StoreManager* storeManager,
                                     const settings::GameSettings& settings, storage::GameSaveData& saveData);
    static void TryAddNewPacksOffer(const std::string& offerId, const StoreManager* storeManager,
                                    const settings::GameSettings& settings, storage::GameSaveData& saveData);
};

struct StoreSpecialSectionRules {
    using BundleType = settings::IAPStoreBundleType;
    static constexpr const char* kVipId = "vip";
    static void TryAddNewGemsBundles(const std::string& missionId, const settings::GameSettings& settings,
                                     storage::GameSaveData& saveData);
    static void TryAddNewRaidBundles(const std::string& missionId, const settings::GameSettings& settings,
                                     storage::GameSaveData& saveData);
    static void TryAddNewRaidBundle(BundleType bundleType, const settings::GameSettings& settings,
                                    storage::GameSaveData& saveData);
    static void TryLockRaidBundle(BundleType bundleType, const settings::GameSettings& settings,
                                  storage::GameSaveData& saveData);
    static void TryAddNewOutfitBundle(BundleType bundleType, const settings::GameSettings& settings,
                                      storage::GameSaveData& saveData);
    static void TryAddNewVipProduct(const settings::GameSettings& settings,
                                    const SubscriptionHandler* subscriptionHandler,
                                    storage::GameSaveData& saveData);
};

}  // namespace wf::store
