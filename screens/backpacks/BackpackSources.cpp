#include "screens/backpacks/BackpackSources.h"

#include <memory>

#include "session/offers/ISessionStore.h"
#include "session/offers/SessionOffers.h"
#include "settings/GameSettings.h"
#include "settings/PassSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"

namespace wf::screens::backpacks {

namespace {

template <class Set>
bool PassHolds(const Set& set, const std::string& id) {
    for (const settings::PremiumPassEntry& entry : set.Entries())
        for (const settings::PremiumPassEntryCell& cell : entry.Cells())
            if (cell.Backpack() == id) return true;
    return false;
}

bool OwnsBackpack(const std::string& id) {
    auto save = storage::SaveGroup<storage::SaveBackpackMembers>();
    return save && save->IsBackpackOwned(id);
}

}  // namespace

const settings::IAPStoreBundleSettings* GetBundleContainingBackpack(const std::string& id) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings || id.empty()) return nullptr;
    for (const settings::IAPStoreBundleSettings& bundle : gameSettings->IAPStoreSettings().BundlesOutfit())
        for (const settings::StoreScreenRewardSettings& reward : bundle.Rewards())
            if (reward.RewardType == settings::RewardType::Bag && reward.Id == id) return &bundle;
    return nullptr;
}

bool IsLimitedBundleActive(settings::IAPStoreBundleType type) {
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    const storage::IAPTimeLimitedBundleData* data =
        offers ? offers->GetIAPTimeLimitedBundleData(type) : nullptr;
    return data && data->isActive;
}

BackpackPass FindPassContainingBackpack(const std::string& id) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings || id.empty()) return {};
    for (const settings::BattlePassSet& set : gameSettings->BattlePasses())
        if (PassHolds(set, id)) return {set.PassID(), set.PassNameKey()};
    for (const settings::FarmPassSet& set : gameSettings->FarmPasses())
        if (PassHolds(set, id)) return {set.PassID(), set.PassNameKey()};
    return {};
}

void ShowBundleScreen(const settings::IAPStoreBundleSettings& bundle, const std::string& backpackId,
                      const std::string& source, std::function<void(PurchaseScreenResult)> answered) {
    session::ISessionStore* store = session::SessionOffers::Store();
    if (!store) {
        if (answered) answered(PurchaseScreenResult::None);
        return;
    }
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
