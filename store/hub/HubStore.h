#pragma once
// The raid hub's spheres store: a few time-limited products, each sold for a resource on a HubStoreItem.
// Which products are on show and how often each was bought live in the save's arena hub store records;
// the designer's hub store list gives their resource, amount, price, purchase limit and sale period.
//
// An item pays its price out of the hero's storage, credits the product (forced past the bag's capacity:
// the price is already paid), counts the purchase and tells the screen, which replaces an item that is
// sold out or whose sale period ended with the next free product (folding the item out and in). A price
// the player cannot pay bounces the counter of its resource and opens the store. Main thread only.

#include <string>
#include <vector>

#include "economy/receivers/ResourceCounter.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "scene/ids/EntityId.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/InventorySettings.h"
#include "storage/save/SaveArenaMembers.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"
#include "ui/timers/TimerController.h"

namespace wf::store {

class HubStoreItem : public Component {
public:
    static constexpr float kFoldTime = 0.4f;
    static constexpr const char* kAvailableKey = "available_key";
    static constexpr const char* kAvailableForKey = "available_for_key";

    // Binds the product at idx of the designer's list with its purchase record; the placement goes with
    // the payment and the credit.
    void Init(int idx, const settings::TimeLimitedResourceStoreData& data,
              storage::TimeLimitedPurchaseData* save, const std::string& placement);
    void UpdateLimits();
    void UpdateTimer();
    // Folds out, takes the next free product from the save in this one's place, folds in; the callback
    // runs between the two.
    void UpdateProduct(std::function<void()> callback);
    void AnimateIn(float delay);
    void AnimateOut(std::function<void()> onComplete);

    // The purchase count is below the limit (a limit of 0 never is).
    bool IsAvailablePurchases() const;
    settings::ResourceType PriceType() const { return _settingsData.Price().Type(); }
    int ProductIdx() const { return _productIdx; }
    const settings::TimeLimitedResourceStoreData& SettingsData() const { return _settingsData; }
    const storage::TimeLimitedPurchaseData* SavesData() const { return _savesData; }
    ui::ResourceButtonModule* PriceButton() const { return _priceButton.Get(); }
    wf::Text* LimitText() const { return _limitText.Get(); }
    wf::Text* AmountText() const { return _productAmount.Get(); }
    ui::TimerController* Timer() const { return _timer.Get(); }
    services::LocalizedTextModule* AvailabilityText() const { return _availabilityText.Get(); }
    bool IsInteractable() const { return !_rootGroup || _rootGroup->Interactable(); }

    Event<HubStoreItem&> Bought;
    Event<HubStoreItem&> NotEnoughResources;
    Event<HubStoreItem&> TimerEnded;

    // Designer data for an item built in code.
    void SetParts(CanvasGroup* root, ui::ResourceButtonModule* price, wf::Text* amount, wf::Text* limit,
                  ui::TimerController* timer, services::LocalizedTextModule* availability);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnPricePaid();

    Ref<CanvasGroup> _rootGroup;
    Ref<Image> _productIcon;
    Ref<services::LocalizedTextModule> _productText;
    Ref<wf::Text> _productAmount;
    Ref<RectTransform> _limitsTextBlock;
    Ref<services::LocalizedTextModule> _availabilityText;
    Ref<ui::TimerController> _timer;
    Ref<wf::Text> _timerSeparator;
    Ref<wf::Text> _limitText;
    Ref<ui::NimboButton> _buyButton;
    Ref<ui::ResourceButtonModule> _priceButton;

    int _productIdx = -1;
    settings::TimeLimitedResourceStoreData _settingsData;
    storage::TimeLimitedPurchaseData* _savesData = nullptr;
    std::string _placement;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(HubStoreItem, WF_FIELD(_rootGroup), WF_FIELD(_productIcon), WF_FIELD(_productText),
                    WF_FIELD(_productAmount), WF_FIELD(_limitsTextBlock), WF_FIELD(_availabilityText),
                    WF_FIELD(_timer), WF_FIELD(_timerSeparator), WF_FIELD(_limitText), WF_FIELD(_buyButton),
                    WF_FIELD(_priceButton))
};

class SphereStoreItemsList : public lark::TemplateInstanceList<HubStoreItem> {
public:
    WF_SERIALIZABLE_BASES(SphereStoreItemsList, lark::TemplateInstanceList<HubStoreItem>)
};

class SpheresStoreScreen : public ui::UIScreen<SpheresStoreScreen> {
public:
    static constexpr std::string_view kTypeName = "HubStore.SpheresStoreScreen";
    static constexpr const char* Placement = "hub_exchange_store";
    static constexpr const char* kStoreSource = "HubTrader";
    static constexpr float kBannerLift = 150;
    static constexpr float kFirstItemDelay = 0.25f;
    static constexpr float kItemDelayStep = 0.1f;

    struct Product {
        int Index = -1;
        const settings::TimeLimitedResourceStoreData* Data = nullptr;
        storage::TimeLimitedPurchaseData* Save = nullptr;
    };
    // The products on show, in the order of the save's active indexes (indexes the designer's list does
    // not have are left out, logged).
    static std::vector<Product> GetArenaHubStoreProducts();

    void UpdateCounters();
    void AnimateIn();
    void OnItemBought(HubStoreItem& item);
    void OnTimerEnded(HubStoreItem& item);
    void OnNotEnoughResources(HubStoreItem& item);
    void OnCloseButtonClicked() { Close(); }
    void Close() { Close(ui::NoValue{}); }
    void Close(ui::NoValue result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    SphereStoreItemsList* Items() const { return _items.Get(); }
    economy::ResourceCountersList* Counters() const { return _counters.Get(); }

protected:
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Bind(HubStoreItem& item);
    void Unbind();
    void Replace(HubStoreItem& item);

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<scene::EntityId> _playerStorageId;
    Ref<economy::ResourceCountersList> _counters;
    Ref<SphereStoreItemsList> _items;
    std::vector<Product> _products;
    std::vector<EventConnection> _itemConnections;
    SubscriptionId _closeClick = 0;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(SpheresStoreScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton), WF_FIELD(_playerStorageId), WF_FIELD(_counters),
                            WF_FIELD(_items))
};

}  // namespace wf::store
