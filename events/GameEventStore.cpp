// The event store of the game-events controller: products paid with event resources, bundles paid with
// real money or a video, the event pass and the completion reward. Every purchase is committed when its
// reveal screen closes.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "economy/resources/ResourceExtensions.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "events/GameEventsController.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/products/GrantableProducts.h"

namespace wf::events {

using settings::GameEventBundleSettings;
using settings::GameEventProduct;
using settings::GameEventProductReward;
using settings::GameEventScreenSectionType;
using settings::GameEventSettings;
using settings::ResourceType;
using settings::RewardType;

namespace {

constexpr const char* kPlayerStorage = "PlayerStorage";
constexpr const char* kRestorePlacement = "IAPStoreRestorePurchase";

// The amount of each price type, summed over the entries; None entries are no price.
std::map<ResourceType, int> PriceByType(const std::vector<settings::ResourcePrice>& prices) {
    // Entries of 30 and 20 of the same type become one price of 50.
    std::map<ResourceType, int> sum;
    for (const settings::ResourcePrice& price : prices)
        if (price.Type() != ResourceType::None) sum[price.Type()] += price.Amount();
    return sum;
}

// Tells which rewards must turn into a product. It has to agree with TryGetProductFromReward: a
// type counted here but never made there would keep each purchase containing it refused as not
// loaded yet.
bool GivesProduct(const GameEventProductReward& reward) {
    switch (reward.RewardType()) {
        case RewardType::Resource:
            return reward.Resource() != ResourceType::None;
        case RewardType::Item:
        case RewardType::Bag:
        case RewardType::Outfit:
        case RewardType::Chest:
        case RewardType::BuildingSkin:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The services are not owned and may be null. Setting them also gives out the paid bundles still
// owed, which has to wait until now because outfits and backpacks are made by the services.
void GameEventsController::SetStoreServices(IGameEventStoreServices* services) {
    _store = services;
    if (_store) CompletePaidBundles();
}

std::shared_ptr<screens::IProduct> GameEventsController::NewResourceProduct(ResourceType type, int amount) {
    // Without store services the product is still made, only with no pickup spawner.
    return std::make_shared<store::ResourceProduct>(type, amount, _store ? _store->PickupSpawner() : nullptr);
}

// ---- products ----

std::vector<GameEventProduct> GameEventsController::GetActiveEventProducts() const {
    // Copies of the enabled products; the list is empty when no event runs.
    std::vector<GameEventProduct> products;
    if (const GameEventSettings* event = GetGameEventSettings(_activeEventId))
        for (const GameEventProduct& product : event->EventProducts())
            if (product.IsEnabled()) products.push_back(product);
    return products;
}

// Null means that no event runs, that it has no saved record, or that it does not list the
// product. The returned pointer leads into the save, so a change through it is a change of the
// saved count.
storage::GameEventProductData* GameEventsController::GetActiveEventProductData(const std::string& productId) {
    const GameEventSettings* event = GetGameEventSettings(_activeEventId);
    storage::GameEvent* record = SavedEvent(_activeEventId);
    if (!event || !record) return nullptr;
    for (const GameEventProduct& product : event->EventProducts()) {
        if (product.ID() != productId) continue;
        // A product sold once is counted for the life of the save, across the event's yearly runs.
        return product.Count() == 1 ? &record->GetEventProductData(productId)
                                    : &record->GetEventDynamicProductData(productId);
    }
    return nullptr;
}

bool GameEventsController::IsEnoughResourcesForPurchaseProduct(const GameEventProduct& product) {
    // With prices of 30 and 20 of one type and 40 held, each entry alone would pass, but the sum
    // of 50 does not.
    const std::map<ResourceType, int> prices = PriceByType(product.Prices());
    // A product without a price is never sold.
    if (prices.empty()) return false;
    // Two entries of one type are paid from one stock: their sum must be held, not each alone.
    for (const auto& [type, amount] : prices)
        if (GetEventResource(type) < amount) return false;
    return true;
}

// True means that the reveal has opened, not that anything was paid. Price, count and rewards are
// settled in CommitProductPurchase when the reveal closes, so a game ended during the reveal has
// neither paid nor received.
bool GameEventsController::TryPurchaseProduct(const GameEventProduct& product,
                                              const ProductList& productRewards) {
    if (product.Prices().empty()) return false;
    // One reveal at a time: the collected reward members are shared by all purchases, and a second
    // press would overwrite them and could buy twice from the same stock.
    if (_purchaseOpen) {
        Debug::LogWarning("Event store: a purchase waits for its reveal; '" + product.ID() +
                          "' is not bought.");
        return false;
    }
    if (!IsEnoughResourcesForPurchaseProduct(product)) {
        std::map<ResourceType, int> needed;
        // Finds the type to report by adding up in the order of the price list. With 40 held and
        // entries of 30 and 20, the first passes at 30 and the second fails at 50; only this first
        // missing type is reported.
        for (const settings::ResourcePrice& price : product.Prices()) {
            if (price.Type() == ResourceType::None) continue;
            needed[price.Type()] += price.Amount();
            if (needed[price.Type()] > GetEventResource(price.Type())) {
                ProcessNotEnoughResources(price.Type());
                TrackPurchase(false, product);
                return false;
            }
        }
        // Reached when the list holds nothing but None entries: there is no price to be short of,
        // so neither a shortage nor a failed purchase is reported.
        return false;
    }
    storage::GameEventProductData* data = GetActiveEventProductData(product.ID());
    if (!data) {
        Debug::LogWarning("Event store: the running event does not sell '" + product.ID() + "'.");
        return false;
    }
    // With a count of 3, purchases are accepted at 0, 1 and 2 and refused at 3. A count of 0 is
    // never sold.
    if (data->PurchasesCount >= product.Count()) {
        Debug::LogWarning("Event store: '" + product.ID() + "' is bought out.");
        return false;
    }
    // A reward that is not made yet (its content still loading) would be paid for and never given.
    if (static_cast<int>(productRewards.size()) < ExpectedProductCount(product.Rewards())) {
        Debug::LogWarning("Event store: the rewards of '" + product.ID() + "' are not loaded yet.");
        return false;
    }
    if (!_store) {
        Debug::LogError("Event store: no store services; '" + product.ID() + "' is not bought.");
        return false;
    }
    // Only the id is kept for the closing; the product is looked up again then, so that the
    // purchase follows the event running at that moment.
    const std::string productId = product.ID();
    std::weak_ptr<bool> alive = _alive;
    OpenProductPurchaseScreen(product, productRewards, [this, alive, productId, productRewards](bool) {
        if (alive.expired()) return;
        // Finds enabled products of the running event only. If the event ended or changed during
        // the reveal, the search fails and neither price nor rewards move.
        for (const GameEventProduct& sold : GetActiveEventProducts())
            if (sold.ID() == productId) {
                CommitProductPurchase(sold, productRewards);
                return;
            }
        Debug::LogError("Event store: '" + productId + "' is no longer sold; nothing is paid.");
    });
    return true;
}

// The second half of TryPurchaseProduct: takes the price, counts the purchase, gives the rewards
// and then tells listeners. The event comes after the changes so that listeners read the new stock
// and count.
void GameEventsController::CommitProductPurchase(const GameEventProduct& product,
                                                 const ProductList& productRewards) {
    // The stock is tested again: a change while the reveal showed must not give for less than the price.
    if (!IsEnoughResourcesForPurchaseProduct(product)) {
        Debug::LogError("Event store: the price of '" + product.ID() +
                        "' is no longer held; nothing is paid.");
        TrackPurchase(false, product);
        return;
    }
    auto& storage = storage::SaveGroup<storage::SaveStorageMembers>(*_save);
    // Entries of one type are removed one after the other; the test above has already checked
    // their sum.
    for (const settings::ResourcePrice& price : product.Prices())
        if (price.Type() != ResourceType::None)
            storage.RemoveResource(kPlayerStorage, price.Type(), price.Amount(), Placement);
    if (storage::GameEventProductData* data = GetActiveEventProductData(product.ID())) ++data->PurchasesCount;
    Transform* source = _store ? _store->PlayerTransform() : nullptr;
    // These are the very products made before the reveal, so a chest gives the contents that the
    // reveal has shown and is not drawn again.
    for (const std::shared_ptr<screens::IProduct>& reward : productRewards)
        if (reward) reward->Give(source, Placement, false);
    EventProductPurchased.Invoke(*this, product.ID());
    TrackPurchase(true, product);
}

void GameEventsController::ShowProductReveal(GameEventStorePreviewParameters parameters,
                                             std::function<void(bool)> callback) {
    // The reveal shows what the product's rewards were collected into; the purchase stays open (a second
    // press waits) until it closes.
    parameters.EquipmentItems = _productEquipmentItems;
    parameters.Resources = _productResources;
    parameters.WardrobeItems = _productWardrobeItems;
    parameters.Backpacks = _productBackpacks;
    parameters.BuildingSkins = _productBuildingSkins;
    // Raised before the services are called: if they closed the reveal within the call, raising it
    // afterwards would leave the store locked with nothing open.
    _purchaseOpen = true;
    std::weak_ptr<bool> alive = _alive;
    _store->ShowReveal(std::move(parameters), [this, alive, callback = std::move(callback)] {
        if (alive.expired()) return;
        // Lowered before the callback, so a purchase started from inside the callback is not
        // refused as a second press.
        _purchaseOpen = false;
        if (callback) callback(true);
    });
}

// Serves event products and pass products, which share this interface. Without store services the
// callback is never called, so nothing is committed.
void GameEventsController::OpenProductPurchaseScreen(const settings::IGameEventProduct& product,
                                                     const ProductList& productRewards,
                                                     std::function<void(bool)> callback) {
    if (!_store) {
        Debug::LogError("Event store: no reveal screen to open; nothing is bought.");
        return;
    }
    // Must run before ShowProductReveal, which copies the collected members into the parameters.
    CollectProductRewardItems(product.Rewards(), productRewards);
    GameEventStorePreviewParameters parameters =
        GetProductPreviewParameters(product.Rewards(), product.ContentCharacter());
    if (const GameEventViewContent* view = GetActiveGameEventViewContent())
        parameters.LogoSprite = view->logo;
    // A single building skin among the rewards is enough to turn the reward list of the reveal
    // off.
    parameters.IsRewardsEnabled = std::none_of(
        product.Rewards().begin(), product.Rewards().end(),
        [](const GameEventProductReward& r) { return r.RewardType() == RewardType::BuildingSkin; });
    ShowProductReveal(std::move(parameters), std::move(callback));
}

void GameEventsController::TrackPurchase(bool success, const GameEventProduct& product) {
    int price = 0;
    for (const settings::ResourcePrice& entry : product.Prices())
        if (entry.Type() == economy::ResourceExtensions::EventResourceType()) price = entry.Amount();
    // The trusted time is preferred; without it the report carries the controller's current time.
    // A failed purchase is reported with the same fields and success set to false.
    services::AnalyticsHelper::TrackGameEventShopBuy(
        _clock.TrustedNow().value_or(GetCurrentDateTime()), _activeEventId, GetTimeToEventEndInMinutes(),
        HeldEventCurrency(), IsEventScreenAutoOpen(), product.Count(), product.ID(), price, success);
}

bool GameEventsController::IsEventScreenAutoOpen() {
    // Without a running event the answer is false and the services are not asked.
    if (!GetGameEventSettings(_activeEventId) || !_store) return false;
    return _store->IsEventScreenAutoOpen();
}

// The number of products a complete set of rewards must yield. For a None resource, an outfit and
// a building skin still loading, the answer is 2 while MakeProducts gives 1; that gap is how
// callers notice that content is missing.
int GameEventsController::ExpectedProductCount(const std::vector<GameEventProductReward>& rewards) {
    return static_cast<int>(std::count_if(rewards.begin(), rewards.end(), GivesProduct));
}

// Null stands both for a reward that gives nothing and for one that cannot be made now; callers
// tell the two apart by comparing with ExpectedProductCount. The randomReward flag matters for
// chests only.
std::shared_ptr<screens::IProduct> GameEventsController::TryGetProductFromReward(
    const GameEventProductReward& reward, bool randomReward) {
    switch (reward.RewardType()) {
        case RewardType::Resource:
            if (reward.Resource() == ResourceType::None) return nullptr;
            return NewResourceProduct(reward.Resource(), reward.Amount());
        case RewardType::Item: {
            std::shared_ptr<storage::EquipmentItem> item =
                _store ? _store->NewEquipmentItem(reward.ID()) : nullptr;
            if (!item) return nullptr;
            return std::make_shared<store::EquipmentProduct>(std::move(item));
        }
        case RewardType::Bag:
            return _store ? _store->BackpackProduct(reward.ID()) : nullptr;
        case RewardType::Outfit:
            return _store ? _store->OutfitProduct(reward.ID()) : nullptr;
        case RewardType::Chest: {
            // The settings half of the pair is enough to fill a chest, so one whose view content
            // has not arrived can still be made.
            const settings::GameEventRewardChest* chest = GetActiveGameEventChestInfo(reward.ID()).second;
            if (!chest) {
                Debug::LogError("Event store: the event has no chest '" + reward.ID() + "'.");
                return nullptr;
            }
            std::map<ResourceType, int> content;
            // The draw happens here, while the product is being made. Making the same reward again
            // draws again, so the product shown to the player must also be the one that is given.
            if (randomReward) {
                const std::vector<ResourceType> known =
                    storage::SaveGroup<storage::SaveStorageMembers>(*_save).GetKnownResources();
                // Amounts are added because the drawn content may name one type several times: 5
                // and 10 of a type become 15.
                for (const auto& [type, amount] : chest->RewardChest().GetContent(known))
                    content[type] += amount;
            } else {
                // The fixed contents, for callers that need the same answer every time and no
                // draw.
                content = chest->GetPredefinedRewards();
            }
            return std::make_shared<store::ChestProduct>(std::move(content),
                                                         _store ? _store->PickupSpawner() : nullptr);
        }
        case RewardType::BuildingSkin:
            if (_store && _store->IsBuildingSkinsAvailable()) return _store->BuildingSkinProduct(reward.ID());
            // Remembered for OnBuildingSkinsLoaded, which announces the waiting rewards so that
            // listeners can ask for them again.
            _notLoadedRewards[RewardType::BuildingSkin].push_back(reward);
            return nullptr;
        default:
            return nullptr;
    }
}

void GameEventsController::OnBuildingSkinsLoaded() {
    auto it = _notLoadedRewards.find(RewardType::BuildingSkin);
    if (it == _notLoadedRewards.end()) return;
    // The list is taken out and its entry erased before listeners are told: a listener may request
    // the rewards at once, and one that still cannot be made is then queued in a new list, not in
    // the one being announced.
    const std::vector<GameEventProductReward> waiting = std::move(it->second);
    _notLoadedRewards.erase(it);
    EventRewardsLoaded.Invoke(*this, waiting);
}

// The two halves come from different places and are found separately: the view from the downloaded
// content, the record from the settings. Either can be null without the other, so callers check
// the half they use.
std::pair<const GameEventChestViewSettings*, const settings::GameEventRewardChest*>
GameEventsController::GetGameEventChestInfo(const std::string& eventId, const std::string& chestId) const {
    const GameEventChestViewSettings* view = nullptr;
    auto state = _eventsViewContentDownloadingStates.find(eventId);
    if (state != _eventsViewContentDownloadingStates.end() && state->second.content)
        for (const GameEventChestViewSettings& entry : state->second.content->chestsViewSettings)
            if (entry.chestId == chestId) {
                view = &entry;
                break;
            }
    const settings::GameEventRewardChest* chest = nullptr;
    if (const GameEventSettings* event = GetGameEventSettings(eventId))
        for (const settings::GameEventRewardChest& entry : event->EventChests())
            if (entry.ID() == chestId) {
                chest = &entry;
                break;
            }
    return {view, chest};
}

// Refills the members that ShowProductReveal copies. They are cleared first, or the reveal would
// also show the rewards of the previous purchase.
void GameEventsController::CollectProductRewardItems(const std::vector<GameEventProductReward>& rewards,
                                                     const ProductList& productRewards) {
    _productEquipmentItems.clear();
    _productResources.clear();
    _productWardrobeItems.clear();
    _productBackpacks.clear();
    _productBuildingSkins.clear();
    for (const GameEventProductReward& reward : rewards) {
        switch (reward.RewardType()) {
            case RewardType::Resource:
                // Adds up repeated types: two rewards of 10 and 5 of one resource are shown as a
                // single 15.
                if (reward.Resource() != ResourceType::None)
                    _productResources[reward.Resource()] += reward.Amount();
                break;
            case RewardType::Item:
                // This item is made for display; the one given to the player is inside the product
                // list.
                if (std::shared_ptr<storage::EquipmentItem> item =
                        _store ? _store->NewEquipmentItem(reward.ID()) : nullptr)
                    _productEquipmentItems.push_back(std::move(item));
                break;
            case RewardType::Bag:
                _productBackpacks.push_back(reward.ID());
                break;
            case RewardType::Outfit:
                _productWardrobeItems.push_back(reward.ID());
                break;
            case RewardType::BuildingSkin:
                _productBuildingSkins.push_back(reward.ID());
                break;
            default:
                break;
        }
    }
    // A chest shows what was drawn for it, summed with the same types of other rewards.
    for (const std::shared_ptr<screens::IProduct>& product : productRewards)
        if (const auto* chest = dynamic_cast<const store::ChestProduct*>(product.get()))
            for (const auto& [type, amount] : chest->Resources()) _productResources[type] += amount;
}

// The first reward alone decides the kind of preview. A product that starts with a resource, an
// item or a bag gets none, even if an outfit follows, so the order of rewards in the settings
// matters.
GameEventStorePreviewParameters GameEventsController::GetProductPreviewParameters(
    const std::vector<GameEventProductReward>& rewards, settings::WardrobeCharacterType character) {
    GameEventStorePreviewParameters parameters;
    // Guards the access to the first reward; an empty list gives parameters with no preview set.
    if (rewards.empty()) return parameters;
    const GameEventProductReward& first = rewards.front();
    switch (first.RewardType()) {
        case RewardType::Outfit:
            parameters.IsPreviewEnabled = true;
            parameters.CharacterType = character;
            for (const GameEventProductReward& reward : rewards)
                parameters.OutfitItems.push_back(reward.ID());
            if (const GameEventViewContent* view = GetActiveGameEventViewContent())
                parameters.AnimationTrigger = view->characterAnimationTrigger;
            break;
        case RewardType::BuildingSkin:
            parameters.IsPreviewEnabled = true;
            if (_store) parameters.BuildingSkinTemplate = _store->BuildingSkinPreview(first.ID());
            break;
        case RewardType::Chest:
            parameters.IsPreviewEnabled = true;
            if (const GameEventChestViewSettings* view = GetActiveGameEventChestInfo(first.ID()).first)
                parameters.LootChestTemplate = view->chestPreview;
            break;
        default:
            break;
    }
    return parameters;
}

// Rewards that cannot be made are left out, so the result may be shorter than the input and
// positions in the two lists need not match.
ProductList GameEventsController::MakeProducts(const std::vector<GameEventProductReward>& rewards,
                                               bool randomReward) {
    ProductList products;
    for (const GameEventProductReward& reward : rewards)
        if (std::shared_ptr<screens::IProduct> product = TryGetProductFromReward(reward, randomReward))
            products.push_back(std::move(product));
    return products;
}

// ---- bundles ----

std::vector<GameEventBundleSettings> GameEventsController::GetActiveEventBundles() const {
    const GameEventSettings* event = GetGameEventSettings(_activeEventId);
    // Returns copies, and an empty list when no event runs.
    return event ? event->Bundles() : std::vector<GameEventBundleSettings>{};
}

// An unknown bundle, a missing record and no running event all count as not available.
bool GameEventsController::IsActiveEventBundleAvailable(const std::string& bundleId) {
    const GameEventSettings* event = GetGameEventSettings(_activeEventId);
    storage::GameEvent* record = SavedEvent(_activeEventId);
    if (!event || !record) return false;
    for (const GameEventBundleSettings& bundle : event->Bundles()) {
        if (bundle.ID() != bundleId) continue;
        // A one-time bundle is checked against the separate record from GetEventBundleData, the
        // same one CommitBundlePurchase raises; the limit in PurchasesCount is not looked at.
        if (bundle.OneTime()) return record->GetEventBundleData(bundleId).PurchasesCount == 0;
        // A negative limit means unlimited. With a limit of 3 the bundle is offered after 0, 1 or
        // 2 purchases and not after the third; a limit of 0 is never offered.
        return bundle.PurchasesCount() < 0 ||
               record->GetEventDynamicBundleData(bundleId).PurchasesCount < bundle.PurchasesCount();
    }
    return false;
}

storage::GameEventBundleData* GameEventsController::GetActiveEventBundleData(const std::string& bundleId) {
    storage::GameEvent* record = SavedEvent(_activeEventId);
    return record ? &record->GetEventBundleData(bundleId) : nullptr;
}

storage::GameEventBundleData* GameEventsController::GetActiveEventDynamicBundleData(
    const std::string& bundleId) {
    storage::GameEvent* record = SavedEvent(_activeEventId);
    return record ? &record->GetEventDynamicBundleData(bundleId) : nullptr;
}

// One badge for the whole event, lit by either section. The pass has no part in it.
bool GameEventsController::IsActiveEventNotificationActive() {
    return IsActiveEventNotificationActiveForSection(GameEventScreenSectionType::Products) ||
           IsActiveEventNotificationActiveForSection(GameEventScreenSectionType::Offers);
}

bool GameEventsController::IsActiveEventNotificationActiveForSection(GameEventScreenSectionType section) {
    storage::GameEvent* record = SavedEvent(_activeEventId);
    if (!record) return false;
    switch (section) {
        case GameEventScreenSectionType::Offers: {
            // Opening the offers has already spent this badge, so the bundles are not searched.
            if (!record->IsOfferNotificationAvailable()) return false;
            for (const GameEventBundleSettings& bundle : GetActiveEventBundles())
                if (bundle.AvailableForVideo() &&
                    (bundle.PurchasesCount() < 0 ||
                     record->GetEventBundleData(bundle.ID()).PurchasesCount < bundle.PurchasesCount()))
                    return true;
            return false;
        }
        case GameEventScreenSectionType::Products: {
            if (!record->IsProductNotificationAvailable()) return false;
            // One affordable product is enough. The check looks at the stock only, not at how
            // often the product was bought.
            for (const GameEventProduct& product : GetActiveEventProducts())
                if (IsEnoughResourcesForPurchaseProduct(product)) return true;
            return false;
        }
        default:
            return false;
    }
}

// Called for a section the player has seen. Offers lose their badge whether or not it was showing.
void GameEventsController::DisableActiveEventOfferNotification(GameEventScreenSectionType section) {
    storage::GameEvent* record = SavedEvent(_activeEventId);
    if (!record) return;
    if (section == GameEventScreenSectionType::Offers) record->SetIsOfferNotificationAvailable(false);
    // The products' badge is only spent while it shows: it comes back once a product becomes affordable.
    if (section == GameEventScreenSectionType::Products &&
        IsActiveEventNotificationActiveForSection(GameEventScreenSectionType::Products))
        record->SetIsProductNotificationAvailable(false);
    // Sent for any section, even when no flag changed, but not when the running event has no saved
    // record.
    EventNotificationsStateChanged.Invoke(*this);
}

// Notes under the store product id which event and bundle a purchase belongs to, so that it can be
// completed later from the save alone. The entry is not marked as paid here.
void GameEventsController::AddPurchaseBundleInfo(const GameEventBundleSettings& bundle) {
    _data.AddEventBundlePurchaseData(bundle.Iap(),
                                     storage::GameEventBundlePurchaseData{_activeEventId, bundle.ID()});
}

void GameEventsController::RemovePurchaseBundleInfo(const std::string& productId) {
    const storage::GameEventBundlePurchaseData* record = _data.GetEventBundlePurchaseData(productId);
    if (record && record->Paid) return;  // paid and not yet given: the debt is kept until the commit
    _data.RemoveEventBundlePurchaseData(productId);
}

// Opens the reveal for a bundle whose payment has already succeeded; the rewards follow in
// CommitBundlePurchase when it closes. A bundle without a store product id leaves no debt behind,
// so closing the game on its reveal loses nothing that was paid with money.
void GameEventsController::TryPurchaseBundle(const GameEventBundleSettings& bundle,
                                             const ProductList& productRewards) {
    if (!_store) {
        Debug::LogError("Event store: no store services; bundle '" + bundle.ID() + "' waits.");
        return;
    }
    if (!bundle.Iap().empty()) {
        // The paid bundle is owed until the reveal has closed and it was given: the record says so in the
        // save, so a game ended on the reveal still gives it at the next start.
        storage::GameEventBundlePurchaseData* record = _data.GetEventBundlePurchaseData(bundle.Iap());
        // A record naming another bundle under the same id is replaced, or the restart would give
        // the wrong bundle. The pointer is fetched again because the old one is null or belongs to
        // the replaced record.
        if (!record || record->BundleId != bundle.ID()) {
            _data.AddEventBundlePurchaseData(
                bundle.Iap(), storage::GameEventBundlePurchaseData{_activeEventId, bundle.ID()});
            record = _data.GetEventBundlePurchaseData(bundle.Iap());
        }
        // Must be set before the reveal opens: from here on RemovePurchaseBundleInfo keeps the
        // record, and CompletePaidBundles finds it at the next start.
        record->Paid = true;
    }
    // A copy, since the caller's reference may be gone by the time the reveal closes.
    const GameEventBundleSettings settings = bundle;
    std::weak_ptr<bool> alive = _alive;
    OpenProductPurchaseScreen(bundle, productRewards, [this, alive, settings, productRewards](bool) {
        if (!alive.expired()) CommitBundlePurchase(settings, productRewards);
    });
}

// Settles a bundle after its reveal. No price is taken here; unlike a product, the bundle was paid
// for before the reveal.
void GameEventsController::CommitBundlePurchase(const GameEventBundleSettings& bundle,
                                                const ProductList& productRewards) {
    storage::GameEvent* record = SavedEvent(_activeEventId);
    if (record) {
        storage::GameEventBundleData& data = bundle.OneTime()
                                                 ? record->GetEventBundleData(bundle.ID())
                                                 : record->GetEventDynamicBundleData(bundle.ID());
        ++data.PurchasesCount;
    }
    for (const std::shared_ptr<screens::IProduct>& product : productRewards)
        if (product) product->Give(nullptr, Placement, false);
    if (!bundle.Iap().empty()) {
        _store->OpenProductContent(bundle.Iap());
        _store->AddPurchase(bundle.Iap(), productRewards);
        // The debt is struck off last, after the rewards were given and the purchase was recorded.
        // Removed earlier, an interruption in between would leave a paid bundle that nobody owes
        // any more.
        _data.RemoveEventBundlePurchaseData(bundle.Iap());
    }
    EventBundlePurchased.Invoke(*this, bundle.ID());
}

// The bundle counterpart of the product reveal: there is no content character to dress, and the
// reward list is always shown.
void GameEventsController::OpenProductPurchaseScreen(const GameEventBundleSettings& bundle,
                                                     const ProductList& productRewards,
                                                     std::function<void(bool)> callback) {
    if (!_store) {
        Debug::LogError("Event store: no reveal screen to open; the bundle waits.");
        return;
    }
    CollectProductRewardItems(bundle.Rewards(), productRewards);
    GameEventStorePreviewParameters parameters =
        GetProductPreviewParameters(bundle.Rewards(), settings::WardrobeCharacterType::None);
    if (const GameEventViewContent* view = GetActiveGameEventViewContent())
        parameters.LogoSprite = view->logo;
    parameters.IsRewardsEnabled = true;
    ShowProductReveal(std::move(parameters), std::move(callback));
}

// Gives a noted bundle without a reveal, using the event named in the record and not the running
// one, so it also works after that event has ended. Does nothing when no record exists. The record
// is left in place; CompletePaidBundles removes it afterwards.
void GameEventsController::CompletePurchaseBundle(const std::string& productId,
                                                  const std::string& placement) {
    const storage::GameEventBundlePurchaseData* pending = _data.GetEventBundlePurchaseData(productId);
    if (!pending) return;
    // Copied because the saved data is changed further down, while the record is still needed.
    const storage::GameEventBundlePurchaseData record = *pending;
    const GameEventSettings* event = GetGameEventSettings(record.EventId);
    // Thrown before anything is counted or given, so the record stays as it was and can be tried
    // again.
    if (!event)
        throw std::runtime_error("The game event '" + record.EventId + "' of '" + productId +
                                 "' is unknown.");
    const GameEventBundleSettings* bundle = nullptr;
    for (const GameEventBundleSettings& entry : event->Bundles())
        if (entry.ID() == record.BundleId) {
            bundle = &entry;
            break;
        }
    if (!bundle) return;
    storage::GameEvent& saved = _data.AddGameEvent(record.EventId);
    ++(bundle->OneTime() ? saved.GetEventBundleData(bundle->ID())
                         : saved.GetEventDynamicBundleData(bundle->ID()))
          .PurchasesCount;

    // The saved record tells a running event also before the clock could be read at a start; an event
    // that waits to complete still converts its currency at its claim.
    const bool running = record.EventId == _activeEventId || saved.IsActive();
    const std::vector<ResourceType> eventResources = GetAllEventResources(record.EventId);
    ProductList products;
    for (const GameEventProductReward& reward : bundle->Rewards()) {
        switch (reward.RewardType()) {
            case RewardType::Outfit:
                if (auto product = _store ? _store->OutfitProduct(reward.ID()) : nullptr)
                    products.push_back(product);
                break;
            case RewardType::Bag:
                if (auto product = _store ? _store->BackpackProduct(reward.ID()) : nullptr)
                    products.push_back(product);
                break;
            case RewardType::Resource: {
                if (reward.Resource() == ResourceType::None) break;
                const bool isEventResource = std::find(eventResources.begin(), eventResources.end(),
                                                       reward.Resource()) != eventResources.end();
                // While the event runs, its currency is given as it is. Resources that do not
                // belong to the event are never converted, whether it runs or not.
                if (running || !isEventResource) {
                    products.push_back(NewResourceProduct(reward.Resource(), reward.Amount()));
                    break;
                }
                // The event is over: its currency arrives as the event's result resource.
                const settings::GameEventResourcesConvertSettings* convert = event->EventConvertSettings();
                if (!convert) break;
                // The first entry for the type decides. If 100 of the currency convert to 20, the
                // player gets 20 of the result resource. Without conversion settings or a matching
                // entry this reward adds nothing.
                for (const settings::ResourceConvertSettings& entry : convert->ConvertSettings())
                    if (entry.resourceType == reward.Resource()) {
                        products.push_back(NewResourceProduct(convert->ResultType(),
                                                              entry.GetConvertedValue(reward.Amount())));
                        break;
                    }
                break;
            }
            default:
                break;
        }
    }
    // Given after the whole list has been built, so the same products can be passed to the
    // purchase record below.
    for (const std::shared_ptr<screens::IProduct>& product : products)
        product->Give(nullptr, placement, false);
    if (_store) {
        _store->OpenProductContent(bundle->Iap());
        _store->AddPurchase(bundle->Iap(), products);
    }
}

void GameEventsController::CompletePaidBundles() {
    // The ids are gathered first because the loop below removes records, which must not happen
    // while the records are being walked.
    std::vector<std::string> paid;
    for (const auto& [productId, record] : _data.BundlesPurchaseData())
        if (record.Paid) paid.push_back(productId);
    for (const std::string& productId : paid) {
        Debug::Log("Event store: the paid bundle of '" + productId + "' is given now.");
        // One bundle that fails must not hold back the others. The continue skips the removal, so
        // its debt remains in the save for the next time services are set.
        try {
            CompletePurchaseBundle(productId, kRestorePlacement);
        } catch (const std::exception& error) {
            Debug::LogError(std::string("Event store: the paid bundle could not be given: ") + error.what());
            continue;
        }
        _data.RemoveEventBundlePurchaseData(productId);
    }
}

// ---- the event pass ----

const settings::GameEventPassSettings* GameEventsController::GetActiveEventPassSettings() const {
    const GameEventSettings* event = GetGameEventSettings(_activeEventId);
    return event ? event->PassSettings() : nullptr;
}

// Null when the saved event has no pass data. The pointer leads into the save, so points and taken
// rewards are changed in place.
storage::GameEventPassData* GameEventsController::GetActiveEventPassData() {
    storage::GameEvent* record = SavedEvent(_activeEventId);
    return record && record->PassData() ? &*record->PassData() : nullptr;
}

// Levels count from 0. Without a running event the answer is 0; a pass that is missing or has no
// levels gives -1, which callers treat as having no level at all.
int GameEventsController::GetActiveEventMaxPassLevel() const {
    if (_activeEventId.empty()) return 0;
    const settings::GameEventPassSettings* pass = GetActiveEventPassSettings();
    if (!pass) return -1;
    // A level needs both its points and its products, so the shorter list decides: 5 point entries
    // and 4 product sets make 3 the highest level. The cast comes before the subtraction, as an
    // unsigned 0 minus 1 would wrap round.
    return static_cast<int>(std::min(pass->PassLevelPoints().size(), pass->ProductsSets().size())) - 1;
}

// Each ladder entry is the cost of leaving its level, not a running total. With 10, 20 and 30 and
// a highest level of 2, 25 points leave 15 after the first step and fall short of the second, so
// the level is 1; exactly 30 points reach level 2.
int GameEventsController::GetActiveEventPassLevel(int points) const {
    if (_activeEventId.empty()) return 0;
    const int max = GetActiveEventMaxPassLevel();
    // Also keeps the next line from using missing pass settings, for which the highest level is
    // -1.
    if (max <= 0) return max;
    const std::vector<int>& ladder = GetActiveEventPassSettings()->PassLevelPoints();
    for (int i = 0; i < max; ++i) {
        points -= ladder[static_cast<std::size_t>(i)];
        if (points < 0) return i;
    }
    return max;
}

int GameEventsController::GetActiveEventCurrentPassLevel() {
    storage::GameEventPassData* pass = GetActiveEventPassData();
    if (_activeEventId.empty() || !pass) return 0;
    return GetActiveEventPassLevel(pass->PassPoints());
}

// Gives the points gathered inside the level and the points that level asks for. With a ladder of
// 10, 20 and 30, 25 points give 15 of 20.
std::pair<int, int> GameEventsController::GetActiveEventPassLevelPoints(int points) const {
    if (_activeEventId.empty()) return {0, 0};
    const int level = GetActiveEventPassLevel(points);
    Debug::Log("passLevel - " + std::to_string(level));
    // A pass without levels has no level to be inside of.
    if (level < 0) return {0, 0};
    const std::vector<int>& ladder = GetActiveEventPassSettings()->PassLevelPoints();
    int into = points;
    for (int i = 0; i < level; ++i) into -= ladder[static_cast<std::size_t>(i)];
    // Within range because a level never exceeds the highest one, which is below the ladder's
    // length. On the highest level the first number can pass the second: 100 points on that ladder
    // give 70 of 30.
    const int next = ladder[static_cast<std::size_t>(level)];
    Debug::Log("passPoints: " + std::to_string(into) + " nextLevelPoints: " + std::to_string(next));
    return {into, next};
}

std::pair<int, int> GameEventsController::GetActiveEventCurrentPassLevelPoints() {
    storage::GameEventPassData* pass = GetActiveEventPassData();
    if (_activeEventId.empty() || !pass) return {0, 0};
    return GetActiveEventPassLevelPoints(pass->PassPoints());
}

// Without pass data the points are dropped.
void GameEventsController::AddActiveEventPassPoints(int points) {
    if (storage::GameEventPassData* pass = GetActiveEventPassData())
        pass->SetPassPoints(pass->PassPoints() + points);
}

// Takes the reward of one slot through the same reveal as a purchase. True means that the reveal
// opened; the slot is marked as taken when it closes, so a game ended before that leaves the
// reward to be taken again.
bool GameEventsController::TryGetActiveEventPassReward(const settings::GameEventPassProduct& product,
                                                       int passLevel, int slotIndex) {
    storage::GameEventPassData* pass = GetActiveEventPassData();
    if (!pass || !_store) return false;
    if (_purchaseOpen || pass->IsRewardTaken(passLevel, slotIndex)) return false;
    // Chests are drawn here, once. The same list goes to the reveal and to the closing, so what is
    // shown is what is given.
    ProductList products = MakeProducts(product.Rewards(), true);
    // A reward still loading is not given up: the slot stays free to be taken once it has loaded.
    if (static_cast<int>(products.size()) < ExpectedProductCount(product.Rewards())) {
        Debug::LogWarning("Event pass: the rewards of level " + std::to_string(passLevel) +
                          " are not loaded yet.");
        return false;
    }
    std::weak_ptr<bool> alive = _alive;
    OpenProductPurchaseScreen(product, products, [this, alive, products, passLevel, slotIndex](bool) {
        if (alive.expired()) return;
        // Fetched again because the event may have ended during the reveal; without pass data
        // nothing is marked and nothing given.
        storage::GameEventPassData* data = GetActiveEventPassData();
        if (!data) return;
        data->TakeReward(passLevel, slotIndex);
        Transform* source = _store ? _store->PlayerTransform() : nullptr;
        for (const std::shared_ptr<screens::IProduct>& reward : products)
            reward->Give(source, Placement, false);
    });
    return true;
}

// ---- the completion reward ----

int GameEventsController::CalculateEventReward(const GameEventSettings& eventSettings) {
    const settings::GameEventResourcesConvertSettings* convert = eventSettings.EventConvertSettings();
    if (!convert) return 0;
    float sum = 0;
    for (const settings::ResourceConvertSettings& entry : convert->ConvertSettings())
        sum += static_cast<float>(entry.GetConvertedValue(GetEventResource(entry.resourceType)));
    return static_cast<int>(sum);
}

void GameEventsController::ClaimCompletedEventReward() {
    const GameEventSettings* event = GetGameEventSettings(_eventReadyToComplete);
    if (!event) return;
    // Has to come before the removal below: the reward is worked out from the stock, and an
    // emptied stock would give 0.
    const int reward = CalculateEventReward(*event);
    auto& storage = storage::SaveGroup<storage::SaveStorageMembers>(*_save);
    // Takes the full amount held of each event resource, including those without a conversion
    // entry, so no event currency is left over after the claim.
    for (ResourceType type : GetAllEventResources(event->ID()))
        storage.RemoveResource(kPlayerStorage, type, storage.GetResource(kPlayerStorage, type),
                               EventEndedPlacement);
    // Without conversion settings the result is Money, and the amount is then 0.
    const ResourceType result =
        event->EventConvertSettings() ? event->EventConvertSettings()->ResultType() : ResourceType::Money;
    NewResourceProduct(result, reward)
        ->Give(_store ? _store->PlayerTransform() : nullptr, EventEndedPlacement, true);
}

// ---- the cards' look ----

const settings::GameEventProductColorSchemeData* GameEventsController::GetEventProductColorSchemeData(
    settings::GameEventProductColorScheme scheme) const {
    const auto& byScheme = _settings.ViewSettings().ProductColorDataByScheme();
    const auto it = byScheme.find(scheme);
    if (it != byScheme.end()) return &it->second;
    Debug::LogError("Event store: no colours for the product scheme " + ser::NameOrNumber(scheme) + ".");
    return nullptr;
}

const settings::GameEventPassProductColorSchemeData* GameEventsController::GetEventPassProductColorSchemeData(
    settings::GameEventPassProductColorScheme scheme) const {
    const auto& byScheme = _settings.ViewSettings().PassProductColorDataByScheme();
    const auto it = byScheme.find(scheme);
    if (it != byScheme.end()) return &it->second;
    Debug::LogError("Event pass: no colours for the pass product scheme " + ser::NameOrNumber(scheme) + ".");
    return nullptr;
}

// An empty string when the game settings are not available or know no icon for the type.
std::string GameEventsController::GetEventResourceIcon(settings::ResourceType type) const {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const std::string* icon = settings ? settings->GetResourceIcon(type) : nullptr;
    return icon ? *icon : std::string();
}

// Resources, bags and chests each have their icon in a different place; a chest's comes with the
// downloaded view content and is empty until that has arrived. All other rewards give an empty
// string.
std::string GameEventsController::GetRewardIcon(const settings::GameEventProductReward& reward) const {
    switch (reward.RewardType()) {
        case RewardType::Resource:
            return GetEventResourceIcon(reward.Resource());
        case RewardType::Bag: {
            const settings::GameSettings* settings = settings::GameSettings::Instance();
            const auto icon = settings ? settings->Backpacks().GetIcon(reward.ID()) : std::nullopt;
            return icon ? icon->name : std::string();
        }
        case RewardType::Chest: {
            const GameEventChestViewSettings* view = GetActiveGameEventChestInfo(reward.ID()).first;
            return view ? view->icon : std::string();
        }
        default:
            return {};
    }
}

// The bundle counterpart of TrackPurchase. Price type, ticket price and outcome are taken from the
// caller as they are; event, time left and held currency are read at the moment of the call.
void GameEventsController::TrackBundlePurchase(const std::string& bundleId, const std::string& priceType,
                                               int ticketPrice, bool success) {
    services::AnalyticsHelper::TrackGameEventBundleShopBuy(
        _clock.TrustedNow().value_or(GetCurrentDateTime()), _activeEventId, GetTimeToEventEndInMinutes(),
        HeldEventCurrency(), IsEventScreenAutoOpen(), bundleId, priceType, ticketPrice, success);
}

}  // namespace wf::events
