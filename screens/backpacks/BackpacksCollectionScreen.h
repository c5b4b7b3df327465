#pragma once
// The backpack collection: every backpack of the designer data as a card in collection order, each acting
// by its state: an owned one is worn, one for sale opens the purchase popup, the ads rotation's current
// one opens the ads offer popup, a bundle one opens the store's bundle popup while its time-limited offer
// runs, a locked one tells where it comes from (its pass, or "offer_backpack_key" for a bundle), and an
// unknown one does nothing. Its answer tells the hero screen whether backpacks may have been added and
// whether the player chose the worn backpack by hand. Card presses wait while a popup is open. Main thread
// only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "screens/backpacks/BackpackSources.h"
#include "screens/inventory/InventoryBackpacks.h"
#include "screens/quests/QuestScreen.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/PriceViews.h"
#include "ui/screens/UIScreen.h"

namespace wf::settings {
class IAPStoreBundleSettings;
}

namespace wf::screens {

// What the collection answers.
struct BackpackCollectionResult {
    bool ShouldUpdateBackpacks = false;
    bool WasBackpackChangeManual = false;
};

class CollectionBackpackCard : public InventoryBackpackCard {
public:
    enum class State {
        NotDefined = 0,
        Unknown = 1,
        Locked = 2,
        AvailableForPurchase = 3,
        BundlePart = 4,
        ADsRotation = 5,
        Owned = 6
    };

    State CurrentState() const { return _state; }
    const settings::IAPStoreBundleSettings* ConnectedBundle() const { return _bundle; }
    const std::string& ConnectedPassID() const { return _passID; }
    const std::string& ConnectedPassName() const { return _passName; }
    // The store whose limited-offer events refresh a bundle card.
    void SetStore(std::shared_ptr<IBackpackStore> store);

    void RefreshView() override;

    // What the card shows, for watchers and tests.
    bool IconShown() const;
    std::string IconName() const;
    bool OwnedMarkShown() const { return Shown(_isOwnedMark.Get()); }
    bool AvailabilityMaskShown() const { return Shown(_availabilityMask.Get()); }
    bool VideoIconShown() const { return Shown(_videoIcon.Get()); }
    bool PriceShown() const { return _price && Shown(&_price->GetGameObject()); }
    bool CapacityShown() const { return _capacityValue && Shown(&_capacityValue->GetGameObject()); }
    std::string CapacityText() const { return _capacityValue ? _capacityValue->GetText() : std::string(); }
    bool StarsShown() const { return _starsEnabled; }

protected:
    bool UseRarityColors() const override;
    bool ShouldLoadIcon() const override;
    void ApplyRarityColors() override;
    // The backpack's new-in-collection mark.
    bool GetIsNewState() const override;
    void OnDestroy() override;

private:
    static bool Shown(const GameObject* object) { return object && object->ActiveSelf(); }
    State ComputeState();
    void SubscribeStore();
    void UnsubscribeStore();
    void SetStars(bool enabled);

    Ref<ui::PriceView> _price;
    Ref<GameObject> _videoIcon;
    Ref<GameObject> _isOwnedMark;
    Ref<GameObject> _availabilityMask;
    Ref<Text> _capacityValue;
    Ref<Text> _capacityLabel;
    Ref<GameObject> _starsMask;
    std::vector<Ref<GameObject>> _stars;
    // The picture an unknown backpack shows instead of its icon.
    std::string _placeholderIcon;

    State _state = State::NotDefined;
    bool _starsEnabled = false;
    const settings::IAPStoreBundleSettings* _bundle = nullptr;
    std::string _passID;
    std::string _passName;
    std::shared_ptr<IBackpackStore> _store;
    SubscriptionId _offersAdded = 0;
    SubscriptionId _offerRemoved = 0;

public:
    WF_SERIALIZABLE_DERIVED(CollectionBackpackCard, InventoryBackpackCard, WF_FIELD(_price),
                            WF_FIELD(_videoIcon), WF_FIELD(_isOwnedMark), WF_FIELD(_availabilityMask),
                            WF_FIELD(_capacityValue), WF_FIELD(_capacityLabel), WF_FIELD(_starsMask),
                            WF_FIELD(_stars), WF_FIELD(_placeholderIcon))
};

class BackpacksCollectionScreen
    : public ui::UIScreen<BackpacksCollectionScreen, ui::NoValue, BackpackCollectionResult>,
      public IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Backpacks.BackpacksCollectionScreen";
    static constexpr const char* Placement = "BackpacksCollection";
    static constexpr const char* kBundleSource = "iap_item_from_bundle";
    static constexpr const char* kOfferKey = "offer_backpack_key";

    // Closes with what the two flags say; a second close does nothing.
    void Close();
    void CloseWithoutResult() override { Close(); }
    void OnBackpackCardPressed(BackpackCard& card);
    // The store and the passes the cards and popups ask; none yet in the game.
    void SetStore(std::shared_ptr<IBackpackStore> store);

    // What the screen shows, for watchers and tests.
    const std::vector<Ref<CollectionBackpackCard>>& Cards() const { return _cards; }
    CollectionBackpackCard* CardOf(const std::string& id) const;
    CollectionBackpackCard* EquippedCard() const { return _equippedCard.Get(); }
    bool IsChildPopupOpen() const { return _lockChildPopupOpening; }
    bool ShouldUpdateBackpacks() const { return _shouldUpdateBackpacks; }
    bool WasBackpackChangeManual() const { return _wasBackpackChangeManual; }
    bool HasPassStates() const { return _connectedPasses.has_value(); }

    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    template <class TPopup>
    void OpenPopup(typename TPopup::Parameters input, CollectionBackpackCard& card, bool fromAds = false);
    void OnPopupResult(const Ref<CollectionBackpackCard>& card, PurchaseScreenResult result);
    void OnAdsPopupResult(const Ref<CollectionBackpackCard>& card, PurchaseScreenResult result);
    void Synchronize(CollectionBackpackCard& card);
    void EquipSelected(CollectionBackpackCard& card, bool isAuto);

    Ref<ui::NimboButton> _closeButton;
    Ref<CollectionBackpackCard> _backpackCardTemplate;
    Ref<Transform> _gridRoot;

    std::vector<Ref<CollectionBackpackCard>> _cards;
    Ref<CollectionBackpackCard> _equippedCard;
    bool _shouldUpdateBackpacks = false;
    bool _wasBackpackChangeManual = false;
    std::optional<PassStates> _connectedPasses;
    bool _lockChildPopupOpening = false;
    bool _closing = false;
    std::shared_ptr<IBackpackStore> _store;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(BackpacksCollectionScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_backpackCardTemplate), WF_FIELD(_gridRoot))
};

}  // namespace wf::screens
