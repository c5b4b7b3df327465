/*
 * Runs the purchase popup from load to close. OnLoaded puts the item on the character's model,
 * hands the item to BuyOutfitModule::Init and, if that accepts it, subscribes to the module's
 * purchase event and animates the panel in. The close button, touch blocker, back button, a
 * purchase and a failed load all end in CloseWith, which restores the earlier preview and passes
 * the result on after the closing animation. The _closing flag makes the first of these decide the
 * result.
 */
#include "screens/wardrobe/BuyWardrobeOutfitScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "screens/PopupTweens.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/analytics/AnalyticsHelper.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SavePetMembers.h"
#include "store/purchase/IapService.h"

namespace wf::screens {

// ---- the product and its purchase block ----

void OutfitProduct::Give(Transform* /*source*/, const std::string& /*placement*/, bool /*inGameSpawn*/) {
    // A default-constructed product has no wardrobe, so it reports the error and grants nothing.
    if (!_wardrobe) {
        Debug::LogError("OutfitProduct: no wardrobe to grant '" + _itemId + "' in.");
        return;
    }
    _wardrobe->PurchaseItem(_itemId);
}

bool BuyOutfitModule::Init(const settings::CharacterOutfitItem& item, const std::string& placement,
                           equipment::WardrobeController& wardrobe) {
    if (!item.IsAvailableForPurchase()) return false;
    InitWithProduct(OutfitProduct(item.ItemId(), &wardrobe), placement);
    // The first match wins: an item with both a store product and a resource price is offered for
    // real money, and its price is not set.
    if (!item.Iap().empty())
        SetIAP(item.Iap());
    else if (item.AvailableForVideo())
        SetRewardedVideo(std::string(kAdsPlacement));
    else if (!item.Price().IsEmpty())
        BuyProductModule::SetResourcePrice(item.Price());
    return true;
}

// The item is granted before the base class takes over, so the base step runs with it already in
// the wardrobe. The Money feedback is the same whichever payment Init chose.
void BuyOutfitModule::CollectProduct(OutfitProduct& product, const std::string& purchasePlacement) {
    product.Give(nullptr, purchasePlacement, true);
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlaySpendResource(settings::ResourceType::Money);
    BuyProductModule::CollectProduct(product, purchasePlacement);
}

// The offers service is told of the purchase even when no fulfilment is registered.
void BuyOutfitModule::AfterPurchase(const PurchaseProductResult& result) {
    if (store::IPurchaseFulfilment* fulfilment = store::IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(result.ProductId, store::IapOperationType::Purchase);
    mailoffers::OffersServiceHelper::AddPurchase(result.ProductId, &Product());
}

// ---- the popup ----

void BuyWardrobeOutfitScreen::Awake() {
    if (_closeButton) _closeButton->AddOnClick([this] { Close(); });
    if (_touchBlocker) _touchBlocker->AddOnClick([this] { OnTouchBlockerClicked(); });
}

Transform& BuyWardrobeOutfitScreen::Panel() {
    return _canvasGroup ? _canvasGroup->GetTransform() : GetTransform();
}

void BuyWardrobeOutfitScreen::OnLoaded(Input input) {
    UIScreen::OnLoaded(input);
    // Input stays off until the opening animation completes, so a tap cannot land on a half-open
    // panel.
    SetInteractable(false);
    _itemId = input.Item.ItemId();
    _activeCharacter = input.CharacterType;
    _wardrobe = input.Controller;
    equipment::WardrobeController* wardrobe = _wardrobe;
    if (!wardrobe) {
        Debug::LogError("BuyWardrobeOutfitScreen: opened without a wardrobe; it closes.");
        CloseWith(Result{});
        return;
    }
    for (const Ref<WardrobeCharacter>& character : _characters) {
        if (!character) continue;
        character->Initialize();
        const bool shown = character->CharacterType() == _activeCharacter;
        character->GetGameObject().SetActive(shown);
        if (shown) character->DoFeedback();
    }
    // Taken before the item is previewed; in the other order the saved set could include the item
    // on sale, and CloseWith would put it back on the model.
    _previewedItems = wardrobe->GetPreviewedItems(_activeCharacter);
    wardrobe->PreviewSelectedItem(_itemId, _activeCharacter, false);
    if (const settings::CharacterOutfitItemsSet* set = wardrobe->GetOutfitItemSet(_itemId)) {
        if (_title) _title->SetKey(set->PopupTitleLocalizedKey(), true);
        if (_description) _description->SetKey(set->PopupDescriptionLocalizedKey(), true);
    }
    BuyOutfitModule* module = _buyOutfitModule.Get();
    if (!module || !module->Init(input.Item, Placement, *wardrobe)) {
        // Nothing was offered: the popup was never open for the player, so it is neither animated in
        // nor counted and reported as an opening.
        Debug::LogError("Item " + _itemId + " is not set up for purchase!");
        CloseWith(Result{});
        return;
    }
    Ref<BuyWardrobeOutfitScreen> self(this);
    // A purchase that arrives once closing has begun is ignored here, so the result already chosen
    // stands.
    _purchased = module->ProductWasPurchased.Subscribe([self](const OutfitProduct&) {
        if (!self || self->_closing) return;
        if (self->_wardrobe) self->_wardrobe->ResetNewOutfit(self->_itemId);
        self->CloseWith(Result{true});
    });
    // Without the _closing check, a late completion could turn input back on during the closing
    // animation.
    PopIn(this, Panel(), _canvasGroup.Get(), kOpenDuration).OnComplete([self] {
        if (self && !self->_closing) self->SetInteractable(true);
    });
    const settings::CharacterOutfitItemsSet* set = wardrobe->GetOutfitItemSet(_itemId);
    if (auto pets = storage::SaveGroup<storage::SavePetMembers>()) {
        storage::WardrobeData& data = pets->WardrobeData();
        // The count is reported before it is raised: a stored 4 is sent as 4 and saved as 5. An
        // item without a set is reported with an empty set id.
        services::AnalyticsHelper::TrackCharacterOutfitPurchaseScreenOpening(
            equipment::AnalyticsOutfitItem(input.Item), set ? set->SetId() : std::string(), _activeCharacter,
            data.PurchaseScreenOpeningNumber);
        data.PurchaseScreenOpeningNumber += 1;
    }
}

// Later calls return at once, so the preview is restored and the result delivered a single time.
// The preview goes back to the saved set after a purchase too.
void BuyWardrobeOutfitScreen::CloseWith(Result result) {
    if (_closing) return;
    _closing = true;
    if (_wardrobe) _wardrobe->PreviewSelectedItems(_previewedItems, _activeCharacter);
    SetInteractable(false);
    // Stops an opening animation still under way. It has to come before PopOut, whose tween is
    // started on the same target and would be killed with it.
    Tweening::Kill(this);
    Ref<BuyWardrobeOutfitScreen> self(this);
    PopOut(this, Panel(), _canvasGroup.Get(), kCloseDuration).OnComplete([self, result] {
        // The qualified name is needed because this class's own Close() hides the base one that
        // takes a result.
        if (self) self->UIScreen::Close(result);
    });
}

void BuyWardrobeOutfitScreen::OnTouchBlockerClicked() {
    if (_touchBlocker) _touchBlocker->SetInteractable(false);
    Close();
}

void BuyWardrobeOutfitScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Closing is refused during both animations: Interactable() is false while opening, and
    // _closing is set while closing.
    itemops::CloseOrHold(args, Interactable() && !_closing, [this] { Close(); });
}

void BuyWardrobeOutfitScreen::OnDestroy() {
    // An id of 0 means OnLoaded never got as far as subscribing.
    if (_buyOutfitModule && _purchased) _buyOutfitModule->ProductWasPurchased.Unsubscribe(_purchased);
    _purchased = 0;
    Tweening::Kill(this);
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::BuyOutfitModule, "BuyOutfitModule");
WF_COMPONENT(wf::screens::BuyWardrobeOutfitScreen, "BuyWardrobeOutfitScreen");
