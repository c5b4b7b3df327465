/*
 * Runs a hub screen that sells limited products from the save's active indexes, one item widget
 * per product. The screen joins each index with its settings entry and purchase record, hands both
 * to an item through Init, and listens to the item's events. The item handles its own payment,
 * credit and count, then raises an event; the screen decides whether the product is swapped. A
 * swap runs through tween callbacks, so it finishes well after the call that began it, and each
 * callback checks that its objects still exist. Items must be initialised before the counters are
 * built, because the counters take their resource types from the items.
 */
#include "store/hub/HubStore.h"

#include <algorithm>
#include <utility>

#include "app/core/DateTimeUtils.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "scene/helpers/Helpers.h"
#include "services/ads/AdsBanner.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/screen/StoreScreen.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::store {

namespace {

constexpr const char* kPlayerStorage = "PlayerStorage";

// Turns the save group into a plain pointer, null when the group is not available. Both callers
// stop on null before they touch any product.
storage::SaveArenaMembers* Arena() {
    auto arena = storage::SaveGroup<storage::SaveArenaMembers>();
    return arena ? &*arena : nullptr;
}

}  // namespace

// ---- the item ----

void HubStoreItem::SetParts(CanvasGroup* root, ui::ResourceButtonModule* price, wf::Text* amount,
                            wf::Text* limit, ui::TimerController* timer,
                            services::LocalizedTextModule* availability) {
    // The icon, the product name, the limits block and the separator are not set here, so Init and
    // UpdateTimer test each of them before use.
    _rootGroup.Reset(root);
    _priceButton.Reset(price);
    _productAmount.Reset(amount);
    _limitText.Reset(limit);
    _timer.Reset(timer);
    _availabilityText.Reset(availability);
}

void HubStoreItem::OnEnable() {
    // Starting from an empty list keeps one handler per event when the item is enabled again; a
    // second OnPricePaid handler would credit one payment twice.
    _connections.clear();
    if (ui::ResourceButtonModule* price = _priceButton.Get()) {
        _connections.push_back(price->SuccessPurchase.Connect([this] { OnPricePaid(); }));
        _connections.push_back(price->NotEnough.Connect(
            [this](settings::ResourceType, int) { NotEnoughResources.Invoke(*this); }));
    }
    if (ui::TimerController* timer = _timer.Get())
        _connections.push_back(timer->Ended.Connect([this] { TimerEnded.Invoke(*this); }));
}

void HubStoreItem::OnDisable() {
    _connections.clear();
}

void HubStoreItem::OnDestroy() {
    if (wf::Text* limit = _limitText.Get()) Tweening::Kill(&limit->GetTransform());
    // The fold tweens carry this item as their id, so this one call stops whichever fold is
    // running before its target goes away.
    Tweening::Kill(this);
}

void HubStoreItem::Init(int idx, const settings::TimeLimitedResourceStoreData& data,
                        storage::TimeLimitedPurchaseData* save, const std::string& placement) {
    _productIdx = idx;
    // The settings entry is copied, while the purchase record below stays a pointer into the save:
    // counts are read and raised there directly, so the record must outlive its use by this item.
    _settingsData = data;
    _savesData = save;
    _placement = placement;
    if (ui::ResourceButtonModule* price = _priceButton.Get())
        price->Initialize(data.Price().Type(), data.Price().Amount(), placement);
    if (const settings::GameSettings* settings = settings::GameSettings::Instance()) {
        if (Image* icon = _productIcon.Get())
            if (const std::string* sprite = settings->GetResourceIcon(data.GetResourceType()))
                icon->SetSprite(Sprite::Named(*sprite));
        if (services::LocalizedTextModule* name = _productText.Get())
            if (const std::string* key = settings->GetResourceNameKey(data.GetResourceType()))
                name->SetKey(*key);
    }
    if (wf::Text* amount = _productAmount.Get()) {
        // A single unit shows no label: an amount of 1 hides the text, an amount of 25 shows
        // "x25". The object is switched both ways because a replaced item reuses the same widgets.
        amount->GetGameObject().SetActive(data.ResourceAmount() > 1);
        if (data.ResourceAmount() > 1) amount->SetText(Format("x{0}", data.ResourceAmount()));
    }
    UpdateLimits();
    UpdateTimer();
    // The block lays out with the canvas's next update, once its texts have their sizes.
    if (RectTransform* block = _limitsTextBlock.Get()) LayoutRebuilder::MarkLayoutForRebuild(*block);
}

bool HubStoreItem::IsAvailablePurchases() const {
    // Strictly below the limit: with a limit of 3, a count of 2 still allows a purchase and a
    // count of 3 does not. Without a purchase record the answer is no.
    return _savesData && _savesData->PurchaseCount() < _settingsData.MaxPurchaseLimit();
}

void HubStoreItem::UpdateLimits() {
    wf::Text* limit = _limitText.Get();
    if (!limit) return;
    const int max = _settingsData.MaxPurchaseLimit();
    // A limit below 1 hides the text. With a limit of 5 and 2 purchases it reads "2/5", and
    // without a record it reads "0/5".
    limit->GetGameObject().SetActive(max >= 1);
    if (max >= 1) limit->SetText(Format("{0}/{1}", _savesData ? _savesData->PurchaseCount() : 0, max));
}

void HubStoreItem::UpdateTimer() {
    const bool timed = _settingsData.Period() != settings::TimePeriod::Unlimited;
    if (ui::TimerController* timer = _timer.Get()) {
        if (timed) {
            timer->GetGameObject().SetActive(true);
            const std::int32_t start = _savesData ? _savesData->PeriodStartTime() : 0;
            // The end is an absolute time, period start plus sale length in seconds: a start of
            // 1000 and a sell time of 3600 end at 4600. Reopening the screen therefore does not
            // restart the countdown.
            timer->StartTimer(app::DateTimeUtils::FromUnixTimestamp(start + _settingsData.GetSellTime()));
        } else {
            // The item may have shown a timed product before this one, so its countdown is stopped
            // as well as hidden.
            timer->StopTimer();
            timer->GetGameObject().SetActive(false);
        }
    }
    if (wf::Text* separator = _timerSeparator.Get()) separator->GetGameObject().SetActive(timed);
    if (services::LocalizedTextModule* availability = _availabilityText.Get())
        availability->SetKey(timed ? kAvailableForKey : kAvailableKey);
}

void HubStoreItem::OnPricePaid() {
    const settings::ResourceType type = _settingsData.GetResourceType();
    const int amount = _settingsData.ResourceAmount();
    services::AnalyticsHelper::SphereMarketBuy(_productIdx, amount, ser::NameOrNumber(type));
    // The price is already paid: the product goes in whole even into a full bag.
    if (auto storage = storage::SaveGroup<storage::SaveStorageMembers>())
        storage->AddResource(kPlayerStorage, type, amount, _placement, true);
    // The count must rise before the label is redrawn and before Bought is raised, since the
    // screen's handler asks IsAvailablePurchases. At a limit of 3, the third purchase makes the
    // count 3 and the handler then replaces the product.
    if (_savesData) _savesData->TrackNewPurchase();
    UpdateLimits();
    Bought.Invoke(*this);
}

void HubStoreItem::AnimateOut(std::function<void()> onComplete) {
    // Input is off from the first frame of the fold, so the outgoing product cannot be bought
    // while it disappears. AnimateIn turns it back on when its tween completes.
    if (CanvasGroup* root = _rootGroup.Get()) root->SetInteractable(false);
    Tweening::Kill(this);
    // An unfinished fold-in may have left a partial height; the fold-out starts from full size.
    GetTransform().SetLocalScale(Vector3(1, 1, 1));
    DOScale(GetTransform(), Vector3(1, 0, 1), kFoldTime)
        .SetEase(Ease::InExpo)
        .SetId(this)
        .OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

void HubStoreItem::AnimateIn(float delay) {
    Tweening::Kill(this);
    // The item is flattened at once, not after the delay, so it stays out of sight while it waits
    // for its turn.
    GetTransform().SetLocalScale(Vector3(1, 0, 1));
    Ref<CanvasGroup> root(_rootGroup.Get());
    DOScale(GetTransform(), Vector3(1, 1, 1), kFoldTime)
        .SetEase(Ease::OutExpo)
        .SetDelay(delay)
        .SetId(this)
        .OnComplete([root] {
            if (root) root->SetInteractable(true);
        });
}

void HubStoreItem::UpdateProduct(std::function<void()> callback) {
    // The rest runs when the fold-out ends, by which time the item may be gone; the reference is
    // checked then instead of relying on a captured this.
    Ref<HubStoreItem> self(this);
    AnimateOut([self, callback = std::move(callback)] {
        HubStoreItem* item = self.Get();
        storage::SaveArenaMembers* arena = Arena();
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        if (!item || !arena || !settings) return;
        // The save swaps the active index only now, with the old product folded away. The result
        // is checked against the list and its record before it is used.
        const int index = arena->ReplaceHubStoreActiveIndex(item->_productIdx);
        const auto& products = settings->ArenaHubStoreData();
        storage::TimeLimitedPurchaseData* save = arena->GetArenaHubStorePurchaseData(index);
        if (index < 0 || index >= static_cast<int>(products.size()) || !save) {
            Debug::LogError(
                Format("HubStoreItem: no product to replace product {0} with; the item stays empty.",
                       item->_productIdx));
            // The item stays folded and not interactable, and the callback does not run, so the
            // counters keep their present types.
            return;
        }
        item->Init(index, products[static_cast<std::size_t>(index)], save, item->_placement);
        // Runs after Init, so the callback already sees the new product's price type.
        if (callback) callback();
        item->AnimateIn(0);
    });
}

// ---- the screen ----

std::vector<SpheresStoreScreen::Product> SpheresStoreScreen::GetArenaHubStoreProducts() {
    std::vector<Product> products;
    storage::SaveArenaMembers* arena = Arena();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!arena || !settings) return products;
    const auto& data = settings->ArenaHubStoreData();
    for (int index : arena->GetArenaHubStoreActiveProductsIdx()) {
        storage::TimeLimitedPurchaseData* save = arena->GetArenaHubStorePurchaseData(index);
        if (index < 0 || index >= static_cast<int>(data.size()) || !save) {
            Debug::LogError(
                Format("SpheresStoreScreen: the save shows product {0}, which the hub store list does "
                       "not have; it is left out.",
                       index));
            continue;
        }
        // Data points into the settings list and Save into the save, so a Product owns neither and
        // is valid only as long as they are.
        products.push_back({index, &data[static_cast<std::size_t>(index)], save});
    }
    return products;
}

void SpheresStoreScreen::OnLoaded(ui::NoValue parameters) {
    _products = GetArenaHubStoreProducts();
    if (SphereStoreItemsList* items = _items.Get()) {
        items->Init(_products, [this](HubStoreItem& item, const Product& product, int, bool isNew) {
            item.Init(product.Index, *product.Data, product.Save, Placement);
            // Handlers are connected only for a newly created instance. Binding a reused one again
            // would make each of its events run twice.
            if (isNew) Bind(item);
        });
        if (services::AdsBanner::IsActive()) {
            Transform& transform = items->GetTransform();
            // The lift is added to the current position: a list at y -40 moves to 110.
            transform.SetLocalPosition(transform.LocalPosition() + Vector3(0, kBannerLift, 0));
        }
    }
    UpdateCounters();
    if (ui::NimboButton* close = _closeButton.Get())
        _closeClick = close->AddOnClick([this] { OnCloseButtonClicked(); });
    AnimateIn();
    UIScreen::OnLoaded(parameters);
    services::AnalyticsHelper::SphereMarketOpen();
}

void SpheresStoreScreen::Bind(HubStoreItem& item) {
    _itemConnections.push_back(item.Bought.Connect([this](HubStoreItem& bought) { OnItemBought(bought); }));
    _itemConnections.push_back(
        item.NotEnoughResources.Connect([this](HubStoreItem& short_) { OnNotEnoughResources(short_); }));
    _itemConnections.push_back(item.TimerEnded.Connect([this](HubStoreItem& ended) { OnTimerEnded(ended); }));
}

// Called from both Close and OnDestroy, so it must bear repeating: the zeroed id marks the close
// click as already removed.
void SpheresStoreScreen::Unbind() {
    _itemConnections.clear();
    if (ui::NimboButton* close = _closeButton.Get(); close && _closeClick) close->RemoveOnClick(_closeClick);
    _closeClick = 0;
}

void SpheresStoreScreen::UpdateCounters() {
    economy::ResourceCountersList* counters = _counters.Get();
    if (!counters) return;
    // Each price type gets one counter, in order of first appearance: items priced in A, B, A give
    // the counters A, B.
    std::vector<settings::ResourceType> types;
    if (SphereStoreItemsList* items = _items.Get())
        for (int i = 0; i < items->Count(); ++i)
            if (HubStoreItem* item = items->Item(i))
                if (std::find(types.begin(), types.end(), item->PriceType()) == types.end())
                    types.push_back(item->PriceType());
    counters->ClearElements(false);
    scene::EntityId* storage = _playerStorageId.Get();
    counters->Init(types,
                   [storage](economy::ResourceCounter& counter, settings::ResourceType type, int, bool) {
                       counter.SetResourceType(type);
                       counter.Initialize(storage);
                   });
}

void SpheresStoreScreen::AnimateIn() {
    SphereStoreItemsList* items = _items.Get();
    if (!items) return;
    float delay = kFirstItemDelay;
    for (int i = 0; i < items->Count(); ++i) {
        if (HubStoreItem* item = items->Item(i)) item->AnimateIn(delay);
        // The delay grows even for an empty slot, so timing follows position: 0.25, 0.35, 0.45
        // seconds and so on.
        delay += kItemDelayStep;
    }
}

void SpheresStoreScreen::Replace(HubStoreItem& item) {
    // The screen can be closed and destroyed during the fold; the callback then skips the
    // counters.
    Ref<SpheresStoreScreen> self(this);
    item.UpdateProduct([self] {
        if (self) self->UpdateCounters();
    });
}

void SpheresStoreScreen::OnItemBought(HubStoreItem& item) {
    // With purchases left the item stays as it is, its label already updated by OnPricePaid. An
    // ended timer, by contrast, replaces the product whatever its count.
    if (!item.IsAvailablePurchases()) Replace(item);
}

void SpheresStoreScreen::OnTimerEnded(HubStoreItem& item) {
    Replace(item);
}

void SpheresStoreScreen::OnNotEnoughResources(HubStoreItem& item) {
    if (economy::ResourceCountersList* counters = _counters.Get())
        for (int i = 0; i < counters->Count(); ++i)
            if (economy::ResourceCounter* counter = counters->Item(i);
                counter && counter->ResourceType() == item.PriceType()) {
                scene::Helpers::Bounce(counter->GetTransform());
                // UpdateCounters makes one counter per type, so the first match is the only one.
                break;
            }
    StoreScreenParameters parameters;
    parameters.Source = kStoreSource;
    parameters.ActionInitiator = services::ActionInitiator::Game;
    // A failure to open the store is logged here and does not travel back through the item's
    // event; this screen stays open.
    try {
        StoreScreen::Show(parameters);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("SpheresStoreScreen: the store cannot open: ") + e.what());
    }
}

void SpheresStoreScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // While the canvas group is not interactable the press is swallowed and the screen stays. With
    // no group assigned, the press closes it.
    if (_canvasGroup && !_canvasGroup->Interactable()) {
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
        return;
    }
    Close();
}

void SpheresStoreScreen::Close(ui::NoValue result) {
    if (_closing) return;
    // Set before anything else, so a second close request returns early and the base Close runs
    // once. Unbinding comes next, so a timer ending during the close no longer starts a
    // replacement.
    _closing = true;
    Unbind();
    UIScreen::Close(result);
}

void SpheresStoreScreen::OnDestroy() {
    Unbind();
    UIScreen::OnDestroy();
    if (economy::ResourceCountersList* counters = _counters.Get())
        for (int i = 0; i < counters->Capacity(); ++i)
            if (economy::ResourceCounter* counter = counters->Item(i))
                Tweening::Kill(&counter->GetTransform());
    if (SphereStoreItemsList* items = _items.Get())
        for (int i = 0; i < items->Capacity(); ++i)
            if (HubStoreItem* item = items->Item(i)) Tweening::Kill(item);
}

}  // namespace wf::store

WF_COMPONENT(wf::store::HubStoreItem, "HubStoreItem");
WF_COMPONENT(wf::store::SphereStoreItemsList, "SphereStoreItemsList");
WF_COMPONENT(wf::store::SpheresStoreScreen, "SpheresStoreScreen");
