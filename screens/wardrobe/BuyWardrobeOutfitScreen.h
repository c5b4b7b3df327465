#pragma once
// The popup that sells one outfit item to one character over the wardrobe screen: the character's model
// wears the item while it is open, the item set's title and description show, and the outfit purchase
// block offers the one payment the item allows (real money, a video or a ticket, or a resource price).
// It answers whether the item was bought; the character's preview is given back as it was on closing.
// An item that cannot be sold closes the popup at once, unbought, and is neither counted nor reported as
// an opening. Main thread only.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/backpacks/BackpackProduct.h"
#include "screens/backpacks/BuyProductModule.h"
#include "screens/quests/QuestScreen.h"
#include "screens/wardrobe/WardrobeCharacters.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/WardrobeSettings.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::equipment {
class WardrobeController;
}

namespace wf::screens {

// An outfit item as a product: granting it buys the item in the wardrobe.
class OutfitProduct final : public IProduct {
public:
    OutfitProduct() = default;
    OutfitProduct(std::string itemId, equipment::WardrobeController* wardrobe)
        : _itemId(std::move(itemId)), _wardrobe(wardrobe) {}

    const std::string& ItemId() const { return _itemId; }
    int Amount() const override { return 1; }
    void Give(Transform* source, const std::string& placement, bool inGameSpawn) override;

private:
    std::string _itemId;
    equipment::WardrobeController* _wardrobe = nullptr;
};

// The purchase block of the outfit popup: real money when the item has a store product, else a video
// when the item is offered for video, else its resource price.
class BuyOutfitModule : public BuyProductModule<OutfitProduct> {
public:
    static constexpr std::string_view kAdsPlacement = "ad_rewarded_wardrobe";

    // False, touching nothing, for an item not for sale; otherwise sets the product and its payment.
    bool Init(const settings::CharacterOutfitItem& item, const std::string& placement,
              equipment::WardrobeController& wardrobe);

protected:
    void CollectProduct(OutfitProduct& product, const std::string& purchasePlacement) override;
    void AfterPurchase(const PurchaseProductResult& result) override;

public:
    WF_SERIALIZABLE(BuyOutfitModule, WF_FIELD(_iapButton), WF_FIELD(_ticketRewardedVideoButtonModule),
                    WF_FIELD(_resourcePriceButton))
};

struct BuyWardrobeOutfitScreenInput {
    settings::CharacterOutfitItem Item;
    settings::WardrobeCharacterType CharacterType = settings::WardrobeCharacterType::None;
    // The wardrobe the item is bought in.
    equipment::WardrobeController* Controller = nullptr;
};

struct BuyWardrobeOutfitScreenResult {
    bool ItemWasPurchased = false;
};

class BuyWardrobeOutfitScreen : public ui::UIScreen<BuyWardrobeOutfitScreen, BuyWardrobeOutfitScreenInput,
                                                    BuyWardrobeOutfitScreenResult>,
                                public IGameplayScreen {
public:
    using Input = BuyWardrobeOutfitScreenInput;
    using Result = BuyWardrobeOutfitScreenResult;
    static constexpr std::string_view kTypeName = "Wardrobe.BuyWardrobeOutfitScreen";
    static constexpr const char* Placement = "WardrobeScreen";
    static constexpr float kOpenDuration = 0.3f;
    static constexpr float kCloseDuration = 0.2f;

    // Closes with the item not bought.
    void Close() { CloseWith(Result{}); }
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    // The touch blocker behind the popup.
    void OnTouchBlockerClicked();

    const std::string& ItemId() const { return _itemId; }
    settings::WardrobeCharacterType ActiveCharacter() const { return _activeCharacter; }
    BuyOutfitModule* BuyModule() const { return _buyOutfitModule.Get(); }
    bool IsClosing() const { return _closing; }
    const std::vector<Ref<WardrobeCharacter>>& Characters() const { return _characters; }
    services::LocalizedTextModule* Title() const { return _title.Get(); }
    services::LocalizedTextModule* Description() const { return _description.Get(); }

protected:
    void Awake() override;
    void OnLoaded(Input input) override;
    void OnDestroy() override;

private:
    void CloseWith(Result result);
    Transform& Panel();

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<services::LocalizedTextModule> _title;
    Ref<services::LocalizedTextModule> _description;
    std::vector<Ref<WardrobeCharacter>> _characters;
    Ref<BuyOutfitModule> _buyOutfitModule;

    std::set<std::string> _previewedItems;
    settings::WardrobeCharacterType _activeCharacter = settings::WardrobeCharacterType::None;
    std::string _itemId;
    equipment::WardrobeController* _wardrobe = nullptr;
    bool _closing = false;
    SubscriptionId _purchased = 0;

public:
    WF_SERIALIZABLE_DERIVED(BuyWardrobeOutfitScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton), WF_FIELD(_touchBlocker), WF_FIELD(_title),
                            WF_FIELD(_description), WF_FIELD(_characters), WF_FIELD(_buyOutfitModule))
};

}  // namespace wf::screens
