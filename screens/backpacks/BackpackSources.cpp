/*
 * Looks up which bundle or pass holds a backpack, and opens the bundle popup that can bring one.
 * The lookups keep nothing between calls: they read the settings and save as they stand, and
 * missing settings or a missing offers save count as nothing found. ShowBundleScreen goes to the
 * session's store instead and derives its answer from ownership before and after the popup.
 */
#include "screens/backpacks/BackpackSources.h"

#include <memory>

#include "session/offers/ISessionStore.h"
#include "session/offers/SessionOffers.h"
#include "settings/GameSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "store/ui/PassLookups.h"

namespace wf::screens::backpacks {

namespace {

bool OwnsBackpack(const std::string& id) {
    auto save = storage::SaveGroup<storage::SaveBackpackMembers>();
    return save && save->IsBackpackOwned(id);
}

}  // namespace

const settings::IAPStoreBundleSettings* GetBundleContainingBackpack(const std::string& id) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? store::BundleOffersHelper(*gameSettings).GetBundleContainingBackpack(id) : nullptr;
}

// No save, no record of the type and a record no longer active all read as false.
bool IsLimitedBundleActive(settings::IAPStoreBundleType type) {
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    const storage::IAPTimeLimitedBundleData* data =
        offers ? offers->GetIAPTimeLimitedBundleData(type) : nullptr;
    return data && data->isActive;
}

BackpackPass FindPassContainingBackpack(const std::string& id) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return {};
    const store::PassData pass =
        store::PremiumPassHelper(*gameSettings, storage::SaveServices()).FindPassNameKeyContainsBackpack(id);
    // An absent id or name becomes an empty string, so callers test for a pass with id.empty().
    return {pass.passId.value_or(""), pass.passName.value_or("")};
}

void ShowBundleScreen(const settings::IAPStoreBundleSettings& bundle, const std::string& backpackId,
                      const std::string& source, std::function<void(PurchaseScreenResult)> answered) {
    session::ISessionStore* store = session::SessionOffers::Store();
    if (!store) {
        if (answered) answered(PurchaseScreenResult::None);
        return;
    }
    // Taken before the popup opens, since the store's callback carries no result. A backpack owned
    // already therefore answers None, even if the bundle was bought.
    const bool ownedBefore = OwnsBackpack(backpackId);
    store->ShowStoreBundleScreen(
        bundle.BundleType(), source, storage::ActionInitiator::User,
        [backpackId, ownedBefore, answered = std::move(answered)] {
            if (!answered) return;
            const bool bought = !ownedBefore && OwnsBackpack(backpackId);
            answered(bought ? PurchaseScreenResult::Purchased : PurchaseScreenResult::None);
        });
}

}  // namespace wf::screens::backpacks
