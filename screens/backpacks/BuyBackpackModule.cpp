/*
 * Chooses how one backpack is paid for and turns a successful payment into an owned backpack. Init
 * passes a single payment kind to the base class, whose button handlers later call CollectProduct.
 * A real-money purchase goes on to AfterPurchase, while video and price payments end at
 * CollectProduct.
 */
#include "screens/backpacks/BuyBackpackModule.h"

#include "engine/scene/ComponentRegistration.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "store/purchase/IapService.h"

namespace wf::screens {

bool BuyBackpackModule::Init(const settings::BackpackDescriptor& backpack, const std::string& placement) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return false;
    const settings::BackpackSettings& section = gameSettings->Backpacks();
    // Checked before anything is stored, so a refused backpack leaves the previous product,
    // placement and visible button in place.
    if (!backpack.IsAvailableForPurchase(section)) return false;
    InitWithProduct(BackpackProduct(backpack), placement);
    // The first match wins, so a backpack with both a store product and a price of 300 sells only
    // through the store. InitWithProduct must come first, because the video and price setters pass
    // the stored placement to their buttons.
    if (!backpack.Iap().empty())
        SetIAP(backpack.Iap());
    else if (backpack.AvailableForVideo(section))
        SetRewardedVideo(std::string(kAdsPlacement));
    else if (!backpack.Price().IsEmpty())
        BuyProductModule::SetResourcePrice(backpack.Price());
    return true;
}

void BuyBackpackModule::CollectProduct(BackpackProduct& product, const std::string& purchasePlacement) {
    Transform* hero = nullptr;
    if (session::Location* location = session::Location::Instance())
        if (session::PlayerCharacter* character = location->GetPlayerCharacter())
            hero = &character->GetTransform();
    // The hero stays null without a location or character, and the grant is still made. It
    // precedes the base call, which raises ProductWasPurchased, so listeners run after it.
    product.Give(hero, purchasePlacement, true);
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlaySpendResource(settings::ResourceType::Money);
    BuyProductModule::CollectProduct(product, purchasePlacement);
}

void BuyBackpackModule::AfterPurchase(const PurchaseProductResult& result) {
    // A purchase's content adds no backpack of its own: the bag places are this module's grant alone.
    if (store::IPurchaseFulfilment* fulfilment = store::IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(result.ProductId, store::IapOperationType::Purchase);
    mailoffers::OffersServiceHelper::AddPurchase(result.ProductId, &Product());
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::BuyBackpackModule, "BuyBackpackModule");
