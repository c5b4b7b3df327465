#include "screens/backpacks/BuyBackpackModule.h"

#include "engine/scene/ComponentRegistration.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"

namespace wf::screens {

bool BuyBackpackModule::Init(const settings::BackpackDescriptor& backpack, const std::string& placement) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return false;
    const settings::BackpackSettings& section = gameSettings->Backpacks();
    if (!backpack.IsAvailableForPurchase(section)) return false;
    InitWithProduct(BackpackProduct(backpack), placement);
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
    product.Give(hero, purchasePlacement, true);
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlaySpendResource(settings::ResourceType::Money);
    BuyProductModule::CollectProduct(product, purchasePlacement);
}

void BuyBackpackModule::AfterPurchase(const PurchaseProductResult& /*result*/) {
    // Waits for the store: the content registered for the result's product id is opened (operation
    // Purchase) and the purchase recorded with the product in the purchases journal. A backpack the store
    // opens as that content again finds it owned and adds no bag places twice.
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::BuyBackpackModule, "BuyBackpackModule");
