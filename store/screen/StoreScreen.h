/*
 * Declares the components that make up the store and the small value types that travel between
 * them. The opening parameters go from the screen to the sections controller and on to the
 * sections, which receive the same screen, store manager, settings and save data. Sections build
 * cards from designer templates and keep raw pointers to them, while purchases, section states and
 * tab choices travel back up through events. The tabs and the sections controller are linked, so
 * that a change of section on one side reaches the other. Most objects hold default or null state
 * until their Initialize has run, and the settings and save data passed to it have to outlive
 * them.
 */
#pragma once
// The store screen: four sections (bank, packs, daily products, special offers) under a bar of tabs. It
// opens on the snap target's section (the bank without one) and scrolls to the target's container or to
// the section's first new product; the section shown loses its new marks at once. The bank sells
// tickets, scrolls, coins and gems for money on product cards; the daily section sells resources for
// other resources or videos on daily cards. The style handler dresses the bank for a running game event
// before any card is made. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/Text.h"
#include "events/pass/PassScreenSlotButton.h"
#include "screens/backpacks/BackpackProduct.h"
#include "services/analytics/PurchaseTrackingData.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/StoreSettings.h"
#include "storage/save/StoreRecords.h"
#include "store/manager/StoreSectionRules.h"
#include "store/purchase/IapTypes.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "store/screen/StoreRules.h"
#include "ui/buttons/NimboButton.h"
#include "ui/effects/OutlineScrollHider.h"
#include "ui/effects/UIFlareFx.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/rewards/ITicketRewardedVideoButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::settings {
// Forward declarations are enough here because this header uses these classes by pointer or
// reference; a source file that calls into them has to include their own headers.
class GameSettings;
}
namespace wf::storage {
class BattlePassSeason;
class GameSaveData;
}  // namespace wf::storage

namespace wf::store {

class StoreManager;
class StoreScreen;
class StoreScreenBundleItem;
class StoreStyleHandler;

using StoreSectionType = storage::StoreSectionType;

// Section picks the section to open and ContainerId the place inside it, for example "gems", which
// is StoreBankSection::kGemsContainerId. A default-made value names neither.
struct StoreSnapData {
    StoreSectionType Section = StoreSectionType::None;
    std::string ContainerId;
};

// Copied by value into the screen and the sections, so the caller's object may go away after
// opening. SnapTo being absent is a different case from a target whose Section is None, so test
// the optional first.
struct StoreScreenParameters {
    std::optional<StoreSnapData> SnapTo;
    std::string Source;
    services::ActionInitiator ActionInitiator = services::ActionInitiator::Undefined;
};

// A default-made result reports no purchase, so code that closes after a purchase has to set the
// flag or use the Close overload that takes a bool.
struct StoreScreenResult {
    bool PlayerPurchased = false;
};

// The grant's hero: the current level's player character; none outside a level.
Transform* StoreHero();
// Closes an open store screen, telling whether the player bought something, so that rewards fly in over the
// level.
void ForceHideOpenStore(bool purchased);
// The game manager's running game event while events are on; no event otherwise.
settings::ActiveGameEvent CurrentStoreEvent();

// ---- product card ----

class StoreScreenProduct : public Component {
public:
    // The placement a new card starts with; SetRewardPlacement replaces it when the card is used
    // somewhere else.
    static constexpr const char* kRewardPlacement = "IAPStore";
    // What _source holds before Initialize hands over the caller's text, so the source is not
    // blank on a card that is not set up yet.
    static constexpr const char* kDefaultSource = "not_specified";

    // One designer-made view of a bonus, found by its type: ApplyBonus looks for the entry that
    // matches the event's bonus and adds 0 when there is none. The object and the text can each be
    // left unwired, so their accessors may return null.
    struct BonusData {
        settings::IAPStoreEventBonus::BonusType _bonusType = settings::IAPStoreEventBonus::BonusType::Double;
        Ref<GameObject> _bonusObject;
        Ref<Text> _bonusAmountText;
        settings::IAPStoreEventBonus::BonusType BonusType() const { return _bonusType; }
        GameObject* BonusObject() const { return _bonusObject.Get(); }
        Text* BonusAmountText() const { return _bonusAmountText.Get(); }
        WF_SERIALIZABLE(BonusData, WF_FIELD(_bonusType), WF_FIELD(_bonusObject), WF_FIELD(_bonusAmountText))
    };

    // step: the player's reward step; eventBonus: the running event's variant of the product.
    void Initialize(const settings::IAPStoreCoinSettings* coinsSettings, const std::string& source,
                    std::shared_ptr<Sprite> icon, float flareDelay, bool enableFlare);
    void UpdatePurchaseState();
    void GiveReward();

    // Null when the designer wired no button, so check it before use; ProductId makes that check
    // itself.
    PurchaseProductButtonModule* IapButton() const { return _iapButton.Get(); }
    // Answers with an empty string when there is no button instead of failing. An empty id is
    // therefore not a product and should not be looked up as one.
    std::string ProductId() const { return _iapButton ? _iapButton->ProductId() : std::string(); }
    void SetProductId(const std::string& productId);
    const std::string& RewardPlacement() const { return _rewardPlacement; }
    void SetRewardPlacement(std::string placement) { _rewardPlacement = std::move(placement); }
    // The card keeps ownership. The pointer is null while no reward has been made and dangles once
    // the card is destroyed or its reward is replaced.
    const screens::IProduct* Reward() const { return _reward.get(); }
    // Returns a reference, so copy the string if it has to survive a change of the text or the end
    // of the card.
    const std::string& AmountText() const;
    const std::string& BonusAmountText() const;
    float FlareDelay() const { return _flareDelay; }
    bool FlareEnabled() const { return _flareEnabled; }

    // Carries no arguments, so a listener that needs the product or its reward has to keep hold of
    // the card and ask it.
    Event<> OnPurchaseCompleted;

protected:
    void OnDestroy() override;
    // Opts out of per-frame calls: the card changes when its button raises an event or when other
    // code calls it. Work that needs time to pass belongs in a routine, as with the daily card's
    // flip.
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Called by the purchase button when its state changes; the subscription is kept in
    // _stateChanged.
    void OnButtonState(PurchaseProductButtonModule::State state);
    // Called by the purchase button with the outcome of a purchase; the subscription is kept in
    // _completed. The result can describe a failure too, so it has to be examined before a reward
    // is given.
    void OnButtonPurchase(const PurchaseProductResult& result);
    // Shows the running event's bonus on the card (or hides the whole card when the bonus says so) and
    // gives what it adds to the reward; 0 without a bonus or a view of its type.
    void ApplyBonus(const settings::IAPStoreEventBonus* eventBonus,
                    const settings::StoreScreenRewardSettings& reward, int& bonusAmount);

    Ref<Image> _icon;
    Ref<Image> _iconMask;
    Ref<Text> _amountText;
    Ref<Text> _bonusAmountText;
    Ref<Text> _captionText;
    Ref<PurchaseProductButtonModule> _iapButton;
    Ref<GameObject> _noAdsLabel;
    Ref<ui::UIFlareFx> _flareFx;
    // Searched by bonus type, so the order of entries carries no meaning unless two entries share
    // a type.
    std::vector<BonusData> _bonusesData;
    // Sole owner of the reward; Reward() lends it out as a plain pointer.
    std::unique_ptr<screens::IProduct> _reward;
    std::string _source = kDefaultSource;
    std::string _rewardPlacement = kRewardPlacement;
    float _flareDelay = 0;
    bool _flareEnabled = false;
    // The subscriptions to the button live as members because their handlers work on this card and
    // must not be called after it is gone.
    EventConnection _completed;
    EventConnection _stateChanged;

public:
    // The fields listed here are the ones the designer's data fills. The others, such as _reward,
    // _source and the connections, start from their defaults and are set at run time. A new
    // designer field has to be added to this list or it keeps its default.
    WF_SERIALIZABLE(StoreScreenProduct, WF_FIELD(_icon), WF_FIELD(_iconMask), WF_FIELD(_amountText),
                    WF_FIELD(_bonusAmountText), WF_FIELD(_captionText), WF_FIELD(_iapButton),
                    WF_FIELD(_noAdsLabel), WF_FIELD(_flareFx), WF_FIELD(_bonusesData))
};

// ---- the no-ads pack card ----

class StoreScreenNoAdsPack : public Component {
public:
    // Source() returns this text for a card set up as part of the store and kOfferSource for one
    // shown as an offer.
    static constexpr const char* kStoreSource = "iap_store_button";
    static constexpr const char* kOfferSource = "iap_offer_button";

    // isStore decides which of the two source texts the card reports. One delay is passed although
    // the card has two flare effects, one for the no-ads part and one for the tickets.
    void Initialize(bool isStore, float flareDelay);
    void GiveReward();
    // Has no effect on this card. It matches the method of StoreScreenProduct, so the two card
    // types can be driven by the same calling code.
    void UpdatePurchaseState() {}

    PurchaseProductButtonModule* IapButton() const { return _iapButton.Get(); }
    std::string ProductId() const { return _iapButton ? _iapButton->ProductId() : std::string(); }
    const std::string& RewardPlacement() const { return _rewardPlacement; }
    // The placement starts empty here, unlike on StoreScreenProduct, which has a default. Set it
    // before a purchase can complete, or the reward is given without one.
    void SetRewardPlacement(std::string placement) { _rewardPlacement = std::move(placement); }
    const std::string& TicketsText() const;
    // This pack grants several products where a product card grants one. The card owns them, so
    // pointers taken from the list must not outlive it.
    const std::vector<std::unique_ptr<screens::IProduct>>& Items() const { return _items; }
    // The reward lines made under the items' parent.
    const std::vector<StoreScreenBundleItem*>& Lines() const { return _lines; }
    // Before Initialize has run _isStore is false, so this gives the offer text even on a card
    // that will belong to the store.
    const char* Source() const { return _isStore ? kStoreSource : kOfferSource; }

    Event<> CompleteStoreNoAdsPack;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnButtonState(PurchaseProductButtonModule::State state);
    void OnButtonPurchase(const PurchaseProductResult& result);

    Ref<Image> _ticketIcon;
    Ref<Text> _amountText;
    Ref<PurchaseProductButtonModule> _iapButton;
    // The pattern for the reward lines, which are made under _itemsParent and remembered in
    // _lines.
    Ref<StoreScreenBundleItem> _itemTemplate;
    Ref<RectTransform> _itemsParent;
    Ref<ui::UIFlareFx> _flareFxNoAds;
    Ref<ui::UIFlareFx> _flareFxTickets;
    std::vector<std::unique_ptr<screens::IProduct>> _items;
    // Plain pointers to objects in the scene: this list does not own them, and they stay valid
    // while the children of _itemsParent exist. Clear it whenever those children are destroyed.
    std::vector<StoreScreenBundleItem*> _lines;
    bool _isStore = false;
    std::string _rewardPlacement;
    EventConnection _completed;
    EventConnection _stateChanged;

public:
    WF_SERIALIZABLE(StoreScreenNoAdsPack, WF_FIELD(_ticketIcon), WF_FIELD(_amountText), WF_FIELD(_iapButton),
                    WF_FIELD(_itemTemplate), WF_FIELD(_itemsParent), WF_FIELD(_flareFxNoAds),
                    WF_FIELD(_flareFxTickets))
};

// ---- the daily product card ----

class StoreScreenDailyProduct : public Component {
public:
    using Descriptor = storage::StoreScreenDailyProductDescriptor;
    static constexpr const char* kRewardPlacement = "IAPStoreDailyOffer";
    static constexpr const char* kAdsPlacement = "ad_rewarded_store_daily_resources";
    static constexpr const char* kTicketPlacement = "StoreDailyResources";
    static constexpr const char* kCompletedKey = "waiting_for_goods_key";
    // The first argument goes before the colon and the second after it: a label "Videos" with the
    // number 3 gives "Videos: 3".
    static constexpr const char* kVideoCountFormat = "{0}: {1}";

    // current: what the slot shows first (may be none); next: a new product that replaces it with a flip.
    // The card changes the save's descriptors in place, so both must outlive the card.
    void Initialize(Descriptor* current, Descriptor* next, float flareDelay);
    // Works on the descriptor the card shows now, and that can be an entry of the save, so this is
    // a change of saved data and not just of the card's look.
    void SetPurchased(bool value);
    void UpdateRewardedVideoCount();
    void GetReward();

    // Null before Initialize. It may point at the card's own descriptor and not at an entry of the
    // save, so do not identify a product by comparing this address with the save's list.
    const Descriptor* Shown() const { return _descriptor; }
    // False both for a product not yet bought and for a card without a descriptor; ask Shown()
    // when that difference matters.
    bool IsPurchased() const { return _descriptor && _descriptor->Purchased(); }
    // While this is true the product on show is about to be replaced, so what Shown() returned
    // earlier may no longer be the card's product once the flip ends.
    bool IsFlipping() const { return _flip.IsRunning(); }
    // Gives the localization key and not the translated text, so comparisons do not depend on the
    // player's language. Empty when no caption is wired.
    std::string CaptionKey() const { return _captionText ? _captionText->Key() : std::string(); }
    const std::string& AmountText() const;
    const std::string& VideoCountText() const;
    // Can be null, for instance on a template made without a price button, so check it before use.
    ui::ResourceButtonModule* PriceButton() const { return _priceButtonModule.Get(); }

    // The handlers of the price button and the ticket-or-video button.
    void OnSuccessPurchase();
    void OnNotEnough(settings::ResourceType type, int missing);
    // One handler serves both ways of getting the reward, and isTicket tells a ticket from a
    // video. isWatched has to be looked at as well, since an impression can end without a reward
    // being due.
    void OnAdImpressionCompleted(bool isTicket, bool isWatched);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Runs across frames, so next has to stay alive until it ends. flareDelay is passed on because
    // the new face starts its flare anew.
    Routine Flip(Descriptor* next, float flareDelay);

    Ref<Image> _icon;
    Ref<Text> _amountText;
    Ref<services::LocalizedTextModule> _captionText;
    Ref<ui::ResourceButtonModule> _priceButtonModule;
    Ref<ui::ITicketRewardedVideoButton> _ticketRewardedVideoButtonModule;
    Ref<Text> _rewardedVideoCountText;
    Ref<ui::UIFlareFx> _flareFx;
    Ref<GameObject> _readyStateContent;
    Ref<GameObject> _completeStateContent;
    // Shared and not copied, so cards made from one template can show the same sprite.
    std::shared_ptr<Sprite> _purchasedIcon;
    Ref<RectTransform> _root;
    // Not owned: it points either into the save or at _ownDescriptor. Replace this pointer before
    // _ownDescriptor is reset, or it is left dangling.
    Descriptor* _descriptor = nullptr;
    // The first face made from next's values, or a completed placeholder: owned by the card.
    std::unique_ptr<Descriptor> _ownDescriptor;
    bool _priceSubscribed = false;
    // IsFlipping reads this handle. The routine works on the card's members, so it must be stopped
    // if the card is destroyed in the middle of a flip.
    RoutineHandle _flip;
    EventConnection _ticketAd;
    EventConnection _success;
    EventConnection _notEnough;

public:
    WF_SERIALIZABLE(StoreScreenDailyProduct, WF_FIELD(_icon), WF_FIELD(_amountText), WF_FIELD(_captionText),
                    WF_FIELD(_priceButtonModule), WF_FIELD(_ticketRewardedVideoButtonModule),
                    WF_FIELD(_rewardedVideoCountText), WF_FIELD(_flareFx), WF_FIELD(_readyStateContent),
                    WF_FIELD(_completeStateContent), WF_FIELD(_purchasedIcon), WF_FIELD(_root))
};

// ---- product groups ----

class StoreSectionContainerBase : public Component {
public:
    RectTransform* Root() const { return _root.Get(); }
    RectTransform* ContentRoot() const { return _contentRoot.Get(); }
    // Not in the serialized list, so it starts at 0 in any group and means nothing until code has
    // stored a position in it.
    float Position = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
    Ref<RectTransform> _root;
    Ref<RectTransform> _contentRoot;

public:
    WF_SERIALIZABLE(StoreSectionContainerBase, WF_FIELD(_root), WF_FIELD(_contentRoot))
};

// A card template with the icons for its cards. The bank's groups derive from this type and the
// special offers use it directly, so InitProductsGroup can build the cards of both.
class StoreSectionProductsGroup : public StoreSectionContainerBase {
public:
    StoreScreenProduct* Template() const { return _template.Get(); }
    // Swaps the reference and nothing more: cards already made from the previous template stay as
    // they are, so call it before the group is filled. Passing null leaves the group without a
    // template.
    void SetTemplate(StoreScreenProduct* product) { _template.Reset(product); }
    // Filled by the designer, so its length need not match the number of products; check an index
    // against it before use.
    const std::vector<std::shared_ptr<Sprite>>& Icons() const { return _icons; }

protected:
    Ref<StoreScreenProduct> _template;
    std::vector<std::shared_ptr<Sprite>> _icons;

public:
    WF_SERIALIZABLE_DERIVED(StoreSectionProductsGroup, StoreSectionContainerBase, WF_FIELD(_template),
                            WF_FIELD(_icons))
};

// Designer data refers to these members through the serialized type fields of the groups and the
// style handler, so changing the number or name of an existing member can break that data. None is
// the default and marks a group that has no type assigned.
enum class StoreBankSectionProductsType : std::int32_t {
    None = 0,
    Tickets = 1,
    Scrolls = 2,
    Coins = 3,
    Gems = 4
};
// Has to list the same members as the enum above; add a new member in both places.
WF_ENUM_NAMES(StoreBankSectionProductsType, None, Tickets, Scrolls, Coins, Gems)

class StoreBankSectionProductsGroup : public StoreSectionProductsGroup {
public:
    StoreBankSectionProductsType Type() const { return _type; }

private:
    StoreBankSectionProductsType _type = StoreBankSectionProductsType::None;

public:
    WF_SERIALIZABLE_DERIVED(StoreBankSectionProductsGroup, StoreSectionProductsGroup, WF_FIELD(_type))
};

// The video template for a product without a price, else the priced one.
StoreScreenDailyProduct* DailyTemplateFor(const storage::StoreScreenDailyProductDescriptor* descriptor,
                                          StoreScreenDailyProduct* priced, StoreScreenDailyProduct* video);

// The daily counterpart of StoreSectionProductsGroup. It holds two templates because a product
// without a price needs a card with a video button, and a price button would have nothing to show
// there.
class StoreDailySectionProductsGroup : public StoreSectionContainerBase {
public:
    // The video template for a product without a price, else the priced one.
    StoreScreenDailyProduct* GetTemplate(const storage::StoreScreenDailyProductDescriptor* descriptor) const;

private:
    Ref<StoreScreenDailyProduct> _template;
    Ref<StoreScreenDailyProduct> _videoTemplate;

public:
    WF_SERIALIZABLE_DERIVED(StoreDailySectionProductsGroup, StoreSectionContainerBase, WF_FIELD(_template),
                            WF_FIELD(_videoTemplate))
};

// ---- sections ----

class StoreSectionBase : public Component {
public:
    static constexpr const char* kRewardPlacement = "StoreScreen";
    // In layout units, 50 more than the 150 of StoreScreen::kBannerTabsRaise. Both make room for
    // the same banner, so check the one when changing the other.
    static constexpr float kBannerViewportRaise = 200.0f;
    static constexpr float kScrollDuration = 0.25f;

    StoreSectionType SectionType() const { return _sectionType; }
    // False until SetIsEmpty says otherwise, so a section that has not been initialized yet looks
    // as if it had something to show. Read it after Initialize.
    bool IsEmpty() const { return _isEmpty; }
    RectTransform* ScrollContent() const { return _scrollContent.Get(); }
    ScrollRect* Scroll() const { return _scroll.Get(); }

    // Until this has run _screen and _storeManager are null and _parameters holds defaults, so it
    // comes before the section's other methods. The screen and the manager are kept as plain
    // pointers and must outlive the section.
    virtual void Initialize(StoreScreen* screen, const StoreScreenParameters& parameters,
                            StoreManager* storeManager, const settings::GameSettings& settings,
                            storage::GameSaveData& saveData);
    // Each section type maps its own container ids. An id can be unknown, or its product no longer
    // on show, so a caller has to be ready for null.
    virtual Transform* GetContainerTransform(const std::string& containerId) const = 0;
    // Virtual because StoreSpecialSection replaces it with a version of its own; the controller
    // can switch sections through a base pointer and still reach that version.
    virtual void SetActive(bool active);

    // A snap takes three steps: GetContainerTransform turns the id into a transform,
    // GetScrollPosition turns the transform into a position and ScrollTo moves there, at once or
    // over kScrollDuration.
    void SnapTo(const std::string& containerId, bool animated);
    void ScrollTo(float verticalPosition, bool animated);
    // Layout groups place their children late, so cards made a moment ago may still have old
    // positions. Pass true right after making cards, and false when the layout has settled, to
    // save the cost of a rebuild.
    float GetScrollPosition(Transform& root, bool forceRebuildLayout) const;
    void ShowImmediate();
    void HideImmediate();
    // A scroll still in progress would overwrite a position set after it and could touch a section
    // already destroyed, so stop it before a jump and before the section goes away.
    void KillTweens();
    // Makes the group's cards; they land in resultCollection when one is given.
    void InitProductsGroup(StoreSectionProductsGroup& group,
                           const std::vector<settings::IAPStoreCoinSettings>& iaps, float flareDelay,
                           bool forceRebuildLayout, bool isBlocked,
                           std::vector<StoreScreenProduct*>* resultCollection);
    // The products the section reports when it is first shown; empty once reported.
    const std::set<std::string>& OfferedIds() const { return _iapIds; }
    // OfferedIds is empty both for a section that offered nothing and for one that has reported
    // already; this tells the two apart.
    bool OffersReported() const { return _iapIdsDropped; }

    // Static, so it can be asked before any section exists.
    static bool IsNoAdsAvailable(const settings::GameSettings& settings);

    // Passes the section itself, so one handler can listen to several sections. The controller has
    // an event of the same shape, SectionStateChanged, for listeners that do not know the
    // sections.
    Event<StoreSectionBase&> StateChanged;

protected:
    // _isEmpty is private, so derived sections change it through here and cannot alter it without
    // the base class taking part.
    void SetIsEmpty(bool value);
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    StoreScreen* _screen = nullptr;
    // A copy, so the section can still read the source and the snap target after the call that
    // opened the screen has returned.
    StoreScreenParameters _parameters;
    StoreManager* _storeManager = nullptr;

    StoreSectionType _sectionType = StoreSectionType::None;
    Ref<ScrollRect> _scroll;
    Ref<RectTransform> _scrollContent;
    Ref<VerticalLayoutGroup> _scrollContentGroup;

private:
    bool _isEmpty = false;
    // A set, so a product id added twice is reported once.
    std::set<std::string> _iapIds;
    // Set when the ids have been reported, so that showing the section again does not report the
    // same products a second time.
    bool _iapIdsDropped = false;

public:
    WF_SERIALIZABLE(StoreSectionBase, WF_FIELD(_sectionType), WF_FIELD(_scroll), WF_FIELD(_scrollContent),
                    WF_FIELD(_scrollContentGroup))
};

// The four container ids below pair with the four types other than None in
// StoreBankSectionProductsType. Snapping and new marks work with the ids while Group works with
// the types, so a new kind of product needs an entry in both.
class StoreBankSection : public StoreSectionBase {
public:
    static constexpr const char* kCoinsContainerId = "coins";
    static constexpr const char* kGemsContainerId = "gems";
    static constexpr const char* kScrollsContainerId = "scrolls";
    static constexpr const char* kTicketsContainerId = "tickets";

    void Initialize(StoreScreen* screen, const StoreScreenParameters& parameters, StoreManager* storeManager,
                    const settings::GameSettings& settings, storage::GameSaveData& saveData) override;
    Transform* GetContainerTransform(const std::string& containerId) const override;
    // A bank may be built without a group of some type, so the result can be null.
    StoreBankSectionProductsGroup* Group(StoreBankSectionProductsType type) const;
    // One flat list over the product groups, filled through the resultCollection argument of
    // InitProductsGroup. The cards belong to the scene and the list just points at them.
    const std::vector<StoreScreenProduct*>& Cards() const { return _cards; }

    // Static and given the save data directly, so a product can be marked as new while no store
    // screen is open. The id has to be one of the container ids above, or the mark leads to no
    // place in the bank.
    static void TryAddNewBankProduct(const std::string& containerId, storage::GameSaveData& saveData);
    static void MarkStartedProductsAsNew(const settings::GameSettings& settings,
                                         storage::GameSaveData& saveData);

private:
    // Absent from the serialized fields below, so the groups are gathered at run time and the list
    // is empty before Initialize.
    std::vector<Ref<StoreBankSectionProductsGroup>> _productsGroups;
    std::vector<StoreScreenProduct*> _cards;

public:
    WF_SERIALIZABLE_DERIVED(StoreBankSection, StoreSectionBase)
};

// Shows the products kept in the save, pairing what a slot showed before with what it holds now so
// that a card can flip from one to the other.
class StoreDailySection : public StoreSectionBase {
public:
    void Initialize(StoreScreen* screen, const StoreScreenParameters& parameters, StoreManager* storeManager,
                    const settings::GameSettings& settings, storage::GameSaveData& saveData) override;
    Transform* GetContainerTransform(const std::string& containerId) const override;
    const std::vector<StoreScreenDailyProduct*>& Cards() const { return _cards; }

    static void TryAddNewDailyProduct(const std::string& containerId, storage::GameSaveData& saveData,
                                      const settings::GameSettings& settings);
    // The body is empty, so daily products get no new marks from this call. It takes the same
    // arguments as the bank's version and can be called in the same way.
    static void MarkStartedProductsAsNew(const settings::GameSettings&, storage::GameSaveData&) {}

private:
    // Previous is the face a card shows first and current the one it flips to;
    // StoreScreenDailyProduct::Initialize calls them current and next, in that order. Swapping
    // them would flip the card back to the old product. Placeholders for slots past the list are
    // held by unique_ptr, so their addresses stay fixed when more are added.
    void MakeCard(storage::StoreScreenDailyProductDescriptor* previous,
                  storage::StoreScreenDailyProductDescriptor* current, std::size_t index,
                  storage::GameSaveData& saveData);

    Ref<StoreDailySectionProductsGroup> _dailyProductsGroup;
    // Built while the cards are made, since daily containers depend on the products of the day and
    // cannot be wired by the designer. An id missing here has no place to scroll to.
    std::map<std::string, Ref<RectTransform>> _containerTransformsById;
    std::vector<StoreScreenDailyProduct*> _cards;
    // Placeholders the cards point at for the slots past the end of the list.
    std::vector<std::unique_ptr<storage::StoreScreenDailyProductDescriptor>> _placeholders;

public:
    WF_SERIALIZABLE_DERIVED(StoreDailySection, StoreSectionBase, WF_FIELD(_dailyProductsGroup))
};

class StoreScreenBundle;
class ResourceOfferScreenButton;

// The bundles available now and the resource offers traders showed the player, the latest first.
class StorePacksSection : public StoreSectionBase, public StorePacksSectionRules {
public:
    void Initialize(StoreScreen* screen, const StoreScreenParameters& parameters, StoreManager* storeManager,
                    const settings::GameSettings& settings, storage::GameSaveData& saveData) override;
    Transform* GetContainerTransform(const std::string& containerId) const override;
    const std::vector<StoreScreenBundle*>& Bundles() const { return _bundles; }
    const std::vector<ResourceOfferScreenButton*>& Offers() const { return _offers; }

    // Takes the store manager, which the bank's version does not need, because the bundles on
    // offer now are known through it and not from the settings alone.
    static void MarkStartedProductsAsNew(StoreManager* storeManager, const settings::GameSettings& settings,
                                         storage::GameSaveData& saveData);

private:
    // Handles one offer per call, so the order of the calls has to follow the order in which the
    // offers should appear.
    void AddOfferToShow(const std::string& offerId);

    Ref<RectTransform> _bundlesContainer;
    // Several templates, as bundles can differ in look; a bundle that fits none of them cannot be
    // shown.
    std::vector<Ref<StoreScreenBundle>> _bundleTemplates;
    Ref<RectTransform> _offersContainer;
    std::vector<StoreScreenBundle*> _bundles;
    std::vector<ResourceOfferScreenButton*> _offers;

public:
    WF_SERIALIZABLE_DERIVED(StorePacksSection, StoreSectionBase, WF_FIELD(_bundlesContainer),
                            WF_FIELD(_bundleTemplates), WF_FIELD(_offersContainer))
};

// The Special section's button of the running battle-pass season: its number among the passes, its name and
// the time it has left; a press opens the season's pass screen.
class StorePassButton : public Component {
public:
    // Takes references but keeps the addresses in _battlePassSet and _battlePassSeason, so both
    // objects must outlive the button. Never pass a temporary.
    void Initialize(const settings::BattlePassSet& set, const storage::BattlePassSeason& season);
    void SetActive(bool value);
    void StartTimerUpdate();
    void OpenPassScreen();

    // Null until Initialize has run, and afterwards the very object given to it, not a copy.
    const settings::BattlePassSet* BattlePassSet() const { return _battlePassSet; }
    // What the button shows: the season's number line, its name and the time it has left.
    std::string SeasonNumberText() const { return _seasonNumber ? _seasonNumber->GetText() : std::string(); }
    std::string SeasonNameText() const { return _seasonName ? _seasonName->GetText() : std::string(); }
    // An empty string when no timer is wired, as with the two texts above it, so a partly wired
    // button can still be asked.
    std::string TimerText() const { return _timer ? _timer->Text() : std::string(); }
    // False both for a missing timer and for one that is not counting, so it cannot be used alone
    // to tell that the season is over.
    bool TimerCounting() const { return _timer && _timer->IsCounting(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _button;
    Ref<services::LocalizedTextModule> _seasonNumber;
    Ref<services::LocalizedTextModule> _seasonName;
    Ref<events::PassSeasonTimer> _timer;
    const settings::BattlePassSet* _battlePassSet = nullptr;
    const storage::BattlePassSeason* _battlePassSeason = nullptr;
    // A bare number and not a connection object, so nothing unsubscribes by itself: OnDestroy has
    // to use it to remove the click handler from _button. It starts at 0, before any subscription.
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(StorePassButton, WF_FIELD(_button), WF_FIELD(_seasonNumber), WF_FIELD(_seasonName),
                    WF_FIELD(_timer))
};

// VIP, the no-ads pack, the pass, the gems packs of the current missions, the special offers, the outfit
// bundles of the running limited showings and the raid bundles. Outfit cards alone leave it empty.
class StoreSpecialSection : public StoreSectionBase, public StoreSpecialSectionRules {
public:
    // The ids a snap target can name for the three fixed places of this section. Bundles and
    // offers are reached by ids of their own, so these three words must not be used for a product.
    static constexpr const char* kVipContainerId = "vip";
    static constexpr const char* kNoAdsContainerId = "no_ads";
    static constexpr const char* kPassContainerId = "pass";
    static constexpr const char* kNoAdsPackSmallPlacement = "IAPStoreNoAdsPackScreen_small";
    // The same text as StoreScreenNoAdsPack::kStoreSource, so the source alone does not tell a VIP
    // visit from a press on the no-ads card.
    static constexpr const char* kVipSource = "iap_store_button";

    void Initialize(StoreScreen* screen, const StoreScreenParameters& parameters, StoreManager* storeManager,
                    const settings::GameSettings& settings, storage::GameSaveData& saveData) override;
    Transform* GetContainerTransform(const std::string& containerId) const override;
    // Replaces the base version because this section has work tied to being visible, such as the
    // pass timer, which has no use while another section is shown.
    void SetActive(bool active) override;
    void OpenVipStore();

    const std::vector<StoreScreenBundle*>& GemsBundles() const { return _gemsBundles; }
    const std::vector<StoreScreenBundle*>& OutfitBundles() const { return _outfitBundles; }
    const std::vector<StoreScreenBundle*>& RaidsBundles() const { return _raidsBundles; }
    const std::vector<StoreScreenProduct*>& Offers() const { return _offers; }
    bool VipShown() const;
    bool NoAdsPackShown() const;
    // The pass button while it shows a season.
    const StorePassButton* PassButtonShown() const;

    static void MarkStartedProductsAsNew(const settings::GameSettings& settings,
                                         storage::GameSaveData& saveData);

protected:
    void OnDestroy() override;

private:
    // The parent decides which row the bundle lands in, so gems, outfit and raid bundles share
    // this one method. The caller has to put the result in the matching list.
    StoreScreenBundle* CreateBundle(const settings::IAPStoreBundleSettings& bundle, RectTransform* parent,
                                    float flareDelay);
    // Takes just the bundle type, so it can be called again when a limited showing starts after
    // the section was built; the rest comes from _settings and _saveData.
    void TryAddOutfitBundle(settings::IAPStoreBundleType type);
    // Takes pointers where StorePassButton::Initialize takes references, so the case of no running
    // season has to be settled here before the button is set up.
    void ShowPassButton(const settings::BattlePassSet* set, storage::BattlePassSeason* season);
    void StartPassTimer();
    void UpdateState();

    Ref<ui::NimboButton> _vipButton;
    Ref<RectTransform> _vipContainer;
    Ref<StoreScreenNoAdsPack> _noAdsPack;
    Ref<StorePassButton> _passButton;
    Ref<RectTransform> _gemsBundlesContainer;
    Ref<StoreSectionProductsGroup> _offersGroup;
    Ref<RectTransform> _outfitBundlesContainer;
    Ref<RectTransform> _outfitBundlesRoot;
    Ref<RectTransform> _raidsBundlesContainer;
    Ref<RectTransform> _raidsBundlesRoot;
    std::vector<Ref<StoreScreenBundle>> _bundleTemplates;
    std::vector<StoreScreenBundle*> _gemsBundles;
    std::vector<StoreScreenBundle*> _outfitBundles;
    std::vector<StoreScreenBundle*> _raidsBundles;
    std::vector<StoreScreenProduct*> _offers;
    // The settings and the save data are kept after Initialize because bundles can still be added
    // later. Both are plain pointers and must outlive the section.
    const settings::GameSettings* _settings = nullptr;
    storage::GameSaveData* _saveData = nullptr;
    SubscriptionId _vipClick = 0;
    // One connection for each limited showing listened to, held together so they can all be
    // dropped when the section is destroyed.
    std::vector<EventConnection> _limited;

public:
    WF_SERIALIZABLE_DERIVED(StoreSpecialSection, StoreSectionBase, WF_FIELD(_vipButton),
                            WF_FIELD(_vipContainer), WF_FIELD(_noAdsPack), WF_FIELD(_passButton),
                            WF_FIELD(_gemsBundlesContainer), WF_FIELD(_offersGroup),
                            WF_FIELD(_outfitBundlesContainer), WF_FIELD(_outfitBundlesRoot),
                            WF_FIELD(_raidsBundlesContainer), WF_FIELD(_raidsBundlesRoot),
                            WF_FIELD(_bundleTemplates))
};

// ---- sections controller, tabs ----

class StoreSectionsController : public Component {
public:
    void Initialize(StoreScreen* screen, const StoreScreenParameters& parameters, StoreManager* storeManager,
                    const settings::GameSettings& settings, storage::GameSaveData& saveData);
    void SnapTo(const StoreSnapData& snapData, bool animated);
    // Switches and then places the scroll in one call. An empty container id leaves the choice of
    // the place to TrySnapToSectionContainer.
    void SwitchSectionTo(StoreSectionType activeSection, const std::string& containerId, bool animated);
    // Both controllers have an ActiveSectionChanged event. Choosing the section that is already
    // active must not raise it again, or the two would keep calling each other. The word class in
    // the parameter declares the tabs controller, which is defined further down.
    void LinkWith(class StoreTabsController& tabsController);
    static void MarkStartedProductsAsNew(StoreManager* storeManager, const settings::GameSettings& settings,
                                         storage::GameSaveData& saveData);

    // Null until a section has been chosen for the first time.
    StoreSectionBase* ActiveSection() const { return _activeSection; }
    // The prefab need not contain every section, so check the result for null.
    StoreSectionBase* Section(StoreSectionType type) const;
    // Can be longer than the map below: of three child sections where two share a type, this list
    // holds three and the map two.
    const std::vector<StoreSectionBase*>& Sections() const { return _sections; }
    // One section per type, the first of its type in child order.
    const std::map<StoreSectionType, StoreSectionBase*>& SectionsByType() const { return _sectionsByType; }

    Event<StoreSectionType> ActiveSectionChanged;
    Event<StoreSectionBase&> SectionStateChanged;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Takes its own copy of the id because an empty one can be replaced by the container of the
    // section's first new product.
    void TrySnapToSectionContainer(std::string containerId, bool animated);

    // Kept because showing a section clears its new marks in the save, which happens on later
    // switches too and not just during Initialize.
    storage::GameSaveData* _saveData = nullptr;
    std::vector<StoreSectionBase*> _sections;
    StoreSectionBase* _activeSection = nullptr;
    std::map<StoreSectionType, StoreSectionBase*> _sectionsByType;
    std::vector<EventConnection> _connections;

public:
    // Lists no fields: the sections are collected from the child objects at run time, so a new one
    // needs no wiring here, just a type of its own.
    WF_SERIALIZABLE(StoreSectionsController)
};

class StoreTabItem : public Component {
public:
    using State = StoreTabState;

    StoreSectionType LinkedSection() const { return linkedSection; }
    State ActiveState() const { return _activeState; }
    void SetActiveState(State state);
    void SetState(State state);
    void SetStateImmediate(State state);
    void ShowNewProductsBadgeImmediate();
    void HideNewProductsBadgeImmediate();
    bool IsBadgeShown() const;
    void OnClick();
    // The colour of the title's first outline as shown now.
    Color TitleOutlineColor() const;

    // Passes the tab itself, so the controller needs one handler for all its tabs and reads the
    // section from LinkedSection.
    Event<StoreTabItem&> StateChanged;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // The public setters come down to this. raise tells whether StateChanged is sent: a state set
    // by the controller itself must not come back to it as if the player had chosen the tab.
    void ChangeState(State state, bool raise);
    void SetTitleOutlinesColor(Color color);

    // Matches the tab with the section of the same type. A tab left at None leads to no section.
    StoreSectionType linkedSection = StoreSectionType::None;
    Ref<ui::NimboButton> _button;
    Ref<CanvasGroup> _selectedBack;
    Ref<Text> _title;
    // Greys used for a locked title and its outline unless the designer sets others.
    Color _lockTitleColor = Color(0.5f, 0.5f, 0.5f, 1);
    Color _lockTitleOutlineColor = Color(0.3f, 0.3f, 0.3f, 1);
    Ref<GameObject> _lockIcon;
    Ref<GameObject> _notificationIcon;
    State _activeState = State::None;
    // These two are not serialized, unlike the lock colours. They keep the title's normal look so
    // it can be put back after the tab was shown as locked.
    Color _titleColor = Color(1, 1, 1, 1);
    Color _titleOutlineColor = Color(0, 0, 0, 1);
    // A title can carry several outlines, which are recoloured together; TitleOutlineColor reads
    // the first.
    std::vector<Ref<ui::Outline>> _titleOutlines;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(StoreTabItem, WF_FIELD(linkedSection), WF_FIELD(_button), WF_FIELD(_selectedBack),
                    WF_FIELD(_title), WF_FIELD(_lockTitleColor), WF_FIELD(_lockTitleOutlineColor),
                    WF_FIELD(_lockIcon), WF_FIELD(_notificationIcon))
};

class StoreTabsController : public Component {
public:
    // The sections controller is taken by reference but kept as a plain pointer, so it has to
    // outlive the tabs. Its sections should be set up first, since whether a section is empty
    // bears on the state of its tab.
    void Initialize(const StoreScreenParameters& parameters, StoreSectionsController& sectionsController,
                    storage::GameSaveData& saveData);
    // Null when no tab is linked to that section.
    StoreTabItem* Tab(StoreSectionType type) const;
    StoreTabItem* SelectedItem() const { return _selectedItem; }

    Event<StoreSectionType> ActiveSectionChanged;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Compares the tab with _selectedItem, so that the one selected before can be released when
    // another is chosen.
    void OnTabStateChanged(StoreTabItem& tab);

    std::vector<StoreTabItem*> _items;
    StoreTabItem* _selectedItem = nullptr;
    StoreSectionsController* _sections = nullptr;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(StoreTabsController)
};

// ---- header view and style ----

class StoreHeaderView : public Component {
public:
    // Takes a key and not finished text, so the header follows the player's language.
    void Initialize(const std::string& localizationKey);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<services::LocalizedTextModule> _localizedTextModule;

public:
    WF_SERIALIZABLE(StoreHeaderView, WF_FIELD(_localizedTextModule))
};

// Grows a header uniformly until it covers the width of a screen rectangle and reaches its top edge; the
// new size applies one frame later. The rectangle is the designer's, or the one a full screen gives it.
class FullScreenHeaderScaler : public UIBehaviour {
public:
    // Replaces the designer's rectangle as the one to cover; the new size still arrives a frame
    // later.
    void SetScreenRectTransform(RectTransform* screenRectTransform);
    // The size for own inside target: (W, h * W / w) when the width needs more growth, else
    // (w * H / h, H), where H is own height plus the gap from own top to target's top.
    static Vector2 CoveringSize(const RectTransform& own, const RectTransform& target);
    // The last size worked out, which the header itself may not have yet. For an own size of 400
    // by 100, a target 800 wide and a gap of 60, H is 160: width needs a factor of 2 and height
    // 1.6, giving 800 by 200. With a gap of 140, H is 240 and the factor 2.4 wins, giving 960 by
    // 240. A zero own width or height would make the formula divide by zero.
    Vector2 ComputedSize() const { return _size; }

protected:
    void Awake() override;
    void OnEnable() override;
    // Applying the new size changes the dimensions and brings the call back here. It settles
    // because a header that already covers the rectangle needs no further growth.
    void OnRectTransformDimensionsChange() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Handle();
    // Waits a frame so that the size is not changed from inside the notification about a size
    // change, while the layout is still being worked out.
    Routine ApplyNextFrame();

    Ref<RectTransform> _screenRectTransform;
    Vector2 _size;
    // One pending update is enough: a newer size replaces _size, and the running routine can be
    // stopped or reused through this handle.
    RoutineHandle _updateRectTransform;
    Ref<RectTransform> _targetScreenRectTransform;

public:
    WF_SERIALIZABLE(FullScreenHeaderScaler, WF_FIELD(_screenRectTransform))
};

// The look of the bank for the running event, or the default look; what a style leaves empty comes from
// the default style.
struct StoreStyleData {
    // One product group of the bank: its header and its card template.
    struct StoreBankSectionProductsData {
        StoreBankSectionProductsType _bankSectionProductsType = StoreBankSectionProductsType::None;
        std::string _headerKey;
        // The header and the card template may each be left empty in an event's style; the default
        // style's entry of the same type then supplies that part.
        Ref<StoreHeaderView> _headerView;
        Ref<StoreScreenProduct> _productTemplate;

        StoreBankSectionProductsType BankSectionProductsType() const { return _bankSectionProductsType; }
        const std::string& HeaderKey() const { return _headerKey; }
        StoreHeaderView* HeaderView() const { return _headerView.Get(); }
        StoreScreenProduct* ProductTemplate() const { return _productTemplate.Get(); }
        WF_SERIALIZABLE(StoreBankSectionProductsData, WF_FIELD(_bankSectionProductsType),
                        WF_FIELD(_headerKey), WF_FIELD(_headerView), WF_FIELD(_productTemplate))
    };

    std::string _bankHeaderLocalizationKey;
    Ref<StoreHeaderView> _bankHeaderView;
    std::shared_ptr<Sprite> _bankHeaderBackSprite;
    // Fully transparent until a designer picks a colour, so a line drawn with this value cannot be
    // seen.
    Color _bankSeparateLineColor = Color(0, 0, 0, 0);
    std::vector<StoreBankSectionProductsData> _bankSectionProductsData;

    const std::string& BankHeaderLocalizationKey() const { return _bankHeaderLocalizationKey; }
    StoreHeaderView* BankHeaderView() const { return _bankHeaderView.Get(); }
    const std::shared_ptr<Sprite>& BankHeaderBackSprite() const { return _bankHeaderBackSprite; }
    Color BankSeparateLineColor() const { return _bankSeparateLineColor; }
    // The first group of that type, or none.
    const StoreBankSectionProductsData* GetStoreBankSectionProductsData(
        StoreBankSectionProductsType type) const;
    WF_SERIALIZABLE(StoreStyleData, WF_FIELD(_bankHeaderLocalizationKey), WF_FIELD(_bankHeaderView),
                    WF_FIELD(_bankHeaderBackSprite), WF_FIELD(_bankSeparateLineColor),
                    WF_FIELD(_bankSectionProductsData))
};

class StoreStyleHandler : public Component {
public:
    // Ties a product type to the place where its header goes. The style data holds what to show
    // and this holds where, so the two are matched by type.
    struct BankSection {
        StoreBankSectionProductsType _sectionProductsType = StoreBankSectionProductsType::None;
        Ref<RectTransform> _headerParent;
        StoreBankSectionProductsType SectionProductsType() const { return _sectionProductsType; }
        RectTransform* HeaderParent() const { return _headerParent.Get(); }
        WF_SERIALIZABLE(BankSection, WF_FIELD(_sectionProductsType), WF_FIELD(_headerParent))
    };
    // The style is optional: an entry may name an event and carry none, and StyleFor then falls
    // back to the default as if the entry were missing.
    struct Style {
        std::string _eventId;
        std::optional<StoreStyleData> _styleData;
        WF_SERIALIZABLE(Style, WF_FIELD(_eventId), WF_FIELD(_styleData))
    };

    void SetStyle(const std::string& eventId);
    // The data is used by address, so pass a style that lives as long as the handler, such as the
    // result of StyleFor, and not a local.
    void SetupStyleData(const StoreStyleData* styleData);
    // The style SetStyle applies for the event id: its entry when it has one with a style, else the
    // default.
    const StoreStyleData& StyleFor(const std::string& eventId) const;
    const std::string& CurrentEventId() const { return _currentEventId; }
    // Null until a style has been applied.
    const StoreStyleData* Applied() const { return _applied; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _headerBack;
    Ref<Image> _separateLine;
    Ref<RectTransform> _headerViewParent;
    std::vector<BankSection> _bankSections;
    StoreStyleData _defaultStyle;
    // _applied can point into this list, so adding or removing entries after a style was applied
    // could leave that pointer dangling.
    std::vector<Style> _eventStyles;
    std::string _currentEventId;
    const StoreStyleData* _applied = nullptr;

public:
    WF_SERIALIZABLE(StoreStyleHandler, WF_FIELD(_headerBack), WF_FIELD(_separateLine),
                    WF_FIELD(_headerViewParent), WF_FIELD(_bankSections), WF_FIELD(_defaultStyle),
                    WF_FIELD(_eventStyles))
};

// ---- the screen ----

class StoreScreen : public ui::UIScreen<StoreScreen, StoreScreenParameters, StoreScreenResult> {
public:
    static constexpr std::string_view kTypeName = "Store.StoreScreen";
    static constexpr const char* kRewardPlacement = "StoreScreen";
    static constexpr float kBannerTabsRaise = 150.0f;
    static constexpr float kFadeIn = 0.2f;

    // Designer-filled product groups of the screens built outside the sections (the tickets screen's).
    struct BaseProductsGroup {
        Ref<RectTransform> _root;
        Ref<RectTransform> _contentRoot;
        // Left out of the serialized fields, so it starts at 0 and has to be computed at run time.
        float Position = 0;
        WF_SERIALIZABLE(BaseProductsGroup, WF_FIELD(_root), WF_FIELD(_contentRoot))
    };
    // A plain struct stored inside the screen that uses it, where StoreSectionProductsGroup is a
    // component on an object of its own. The two cannot be swapped for each other.
    struct ProductsGroup : BaseProductsGroup {
        Ref<StoreScreenProduct> _template;
        std::vector<std::shared_ptr<Sprite>> _icons;
        const std::vector<std::shared_ptr<Sprite>>& Icons() const { return _icons; }
        WF_SERIALIZABLE_DERIVED(ProductsGroup, BaseProductsGroup, WF_FIELD(_template), WF_FIELD(_icons))
    };
    struct DailyProductsGroup : BaseProductsGroup {
        Ref<StoreScreenDailyProduct> _template;
        Ref<StoreScreenDailyProduct> _videoTemplate;
        // Shares its rule with StoreDailySectionProductsGroup through DailyTemplateFor, so change
        // the rule there to keep both alike.
        StoreScreenDailyProduct* GetTemplate(
            const storage::StoreScreenDailyProductDescriptor* descriptor) const {
            return DailyTemplateFor(descriptor, _template.Get(), _videoTemplate.Get());
        }
        WF_SERIALIZABLE_DERIVED(DailyProductsGroup, BaseProductsGroup, WF_FIELD(_template),
                                WF_FIELD(_videoTemplate))
    };

    static bool CanBeShown();
    // Takes no arguments, unlike the controller's version, so it has to find the manager, settings
    // and save data itself and can be called with no store open.
    static void MarkStartedProductsAsNew();

    void SnapTo(const StoreSnapData& snapData, bool animate);
    // Wraps the flag in a result and goes through the virtual overload below, so closing has a
    // single path.
    void Close(bool purchased) { Close(Result{purchased}); }
    void Close(Result result) override;
    void ShowStoreScreen();

    StoreStyleHandler* StyleHandler() const { return _styleHandler.Get(); }
    StoreSectionsController* SectionsController() const { return _sectionsController.Get(); }
    StoreTabsController* TabsController() const { return _tabsController.Get(); }
    const StoreScreenParameters& ScreenParameters() const { return _screenParameters; }
    CanvasGroup* RootContent() const { return _rootContent.Get(); }
    RectTransform* TabsRoot() const { return _tabsRoot.Get(); }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    // The parameters arrive here, after Awake, so anything that depends on the snap target or the
    // source has to wait until this call.
    void OnLoaded(Parameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    // Runs over kFadeIn, a fifth of a second, and works on _rootContent, so it must not go on
    // after the screen is destroyed.
    Routine FadeIn();
    void RaiseHeader(bool raise);

    Ref<CanvasGroup> _rootContent;
    Ref<ui::NimboButton> _backButton;
    Ref<StoreSectionsController> _sectionsController;
    Ref<StoreTabsController> _tabsController;
    Ref<StoreStyleHandler> _styleHandler;
    Ref<RectTransform> _tabsRoot;
    StoreScreenParameters _screenParameters;
    bool _ownTrackingData = false;
    // Remembers which way the tabs stand now. Without it, two raises in a row would shift them by
    // 300 where 150 is meant.
    bool _headerRaised = false;
    // Lets a second request to close, such as a back press while the first is being carried out,
    // be told from the first, so that the result is delivered once.
    bool _closing = false;
    SubscriptionId _backClick = 0;
    RoutineHandle _fade;

public:
    // Names UIScreenBase and not the direct base, whose template arguments contain two commas that
    // the preprocessor would take as separators between macro arguments.
    WF_SERIALIZABLE_DERIVED(StoreScreen, ui::UIScreenBase, WF_FIELD(_rootContent), WF_FIELD(_backButton),
                            WF_FIELD(_sectionsController), WF_FIELD(_tabsController), WF_FIELD(_styleHandler),
                            WF_FIELD(_tabsRoot))
};

}  // namespace wf::store
