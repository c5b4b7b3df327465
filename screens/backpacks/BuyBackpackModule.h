#pragma once
// The purchase block of the backpack popups: sells a backpack for real money when it has a store product,
// else by video when it is offered for video (its own flag or the ads rotation), else for its price.
// Granting it collects the backpack (BackpackProduct), plays the purchase feedback and raises
// ProductWasPurchased.

#include <string>

#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "screens/backpacks/BackpackProduct.h"
#include "screens/backpacks/BuyProductModule.h"

namespace wf::settings {
class BackpackDescriptor;
}

namespace wf::screens {

class BuyBackpackModule : public BuyProductModule<BackpackProduct> {
public:
    static constexpr std::string_view kAdsPlacement = "ad_rewarded_backpack_collection";

    // False, touching nothing, for a backpack not for sale; otherwise sets the product and its payment.
    bool Init(const settings::BackpackDescriptor& backpack, const std::string& placement);

protected:
    void CollectProduct(BackpackProduct& product, const std::string& purchasePlacement) override;
    void AfterPurchase(const PurchaseProductResult& result) override;

public:
    WF_SERIALIZABLE(BuyBackpackModule, WF_FIELD(_iapButton), WF_FIELD(_ticketRewardedVideoButtonModule),
                    WF_FIELD(_resourcePriceButton))
};

}  // namespace wf::screens
