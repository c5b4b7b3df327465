#include "store/ui/WardrobeStore.h"

#include <gtest/gtest.h>

#include <memory>

#include "settings/GameSettings.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

using settings::IAPStoreBundleType;

// The save and the built-in settings (StarterPackNew one-use).
class WardrobeStoreTest : public ui::testing::PricesTest {};

TEST_F(WardrobeStoreTest, AnOutfitBundleOfferIsAddedOnlyWhenNeitherHeldBoughtNorExpired) {
    std::shared_ptr<equipment::IWardrobeStore> store = MakeWardrobeStore();
    ASSERT_NE(store, nullptr);
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    storage::SaveGroup<storage::SaveStoreMembers>()->StoreBundleWasPurchased(
        IAPStoreBundleType::StarterPackNew);
    offers->SetIAPTimeLimitedBundleExpired(IAPStoreBundleType::DesertPack);
    offers->AddIAPTimeLimitedOffer(IAPStoreBundleType::SwampPack);
    offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::SwampPack)->offersCount = 3;
    for (IAPStoreBundleType type : {IAPStoreBundleType::StarterPackNew, IAPStoreBundleType::DesertPack,
                                    IAPStoreBundleType::SwampPack, IAPStoreBundleType::WinterPack})
        store->AddOutfitBundleOffer(type);
    EXPECT_EQ(offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::StarterPackNew), nullptr) << "bought";
    EXPECT_EQ(offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::DesertPack), nullptr) << "expired";
    EXPECT_EQ(offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::SwampPack)->offersCount, 3)
        << "a held offer is kept as it is";
    EXPECT_NE(offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::WinterPack), nullptr);
}

}  // namespace
}  // namespace wf::store
