/*
 * Turns a product id that was bought, restored or left unfinished into its effects on the
 * registered save, the premium flag and the services around them. Store results enter through two
 * handlers: one grants the goods of an unfinished transaction and marks its id, the other does the
 * bookkeeping of a successful purchase. Opening a product runs the steps the operations share; for
 * an unfinished transaction it also finds the product's family by its place in the catalogue and
 * hands over to that family's grant. The transaction marks in the save link the two handlers: an
 * id marked by either is turned away when it arrives as unfinished.
 */
#include "store/fulfilment/PurchaseFulfilment.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "app/save/NimboGameSaveData.h"
#include "engine/core/Random.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "events/GameEventsController.h"
#include "events/GameEventsWiring.h"
#include "mailoffers/offers/OffersService.h"
#include "mailoffers/publisher/CorvGamesOffersProvider.h"
#include "platform/corvkit/CorvKit.h"
#include "screens/backpacks/BackpackProduct.h"
#include "services/ads/AdsService.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/manager/GameManager.h"
#include "settings/BackpackSettings.h"
#include "settings/CloudSaveSettings.h"
#include "settings/GameSettings.h"
#include "settings/PassSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveGroupsByName.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/purchase/IapProductIds.h"
#include "store/purchase/IapServiceHelper.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/purchase/IapTypes.h"
#include "store/remoteoffers/RemoteOffer.h"
#include "store/remoteoffers/RemoteOfferLoot.h"

namespace wf::store {

namespace {

app::NimboGameSaveData& BaseMembers(storage::GameSaveData& save) {
    return storage::SaveGroup<app::NimboGameSaveData>(save);
}

using settings::ResourceType;
using settings::RewardType;

// The product families of the catalogue, in its declaration order (IapProductIds::All).
enum class Family {
    // For an id that is not in the catalogue or lies past the last range; CompleteUnfinished
    // grants nothing for it.
    None,
    NoAds,
    Coins,
    Bundle,
    Tickets,
    Gold,
    Scrolls,
    Vip,
    Resources,
    BattlePass,
    DedicatedFactory,
    FarmPass,
    Backpack,
    GameEventOffer,
    FreePaidCard,
    RemoteOffer
};

// Finds the id's position in IapProductIds::All, then takes the first range whose end lies beyond
// it. Index 30 is below 31 and gives Bundle; index 31 is not, so it falls to the next end, 35, and
// gives Tickets.
Family FamilyOf(std::string_view productId) {
    struct Range {
        std::size_t end;  // one past the family's last index in All
        Family family;
    };
    // The ends must rise, since the first one above the index wins, and they must move with the
    // catalogue: an id inserted into All shifts the ids behind it, so the end of its own range and
    // the ends after that grow by one. Bundle stands here twice because its ids lie in two
    // stretches, 8 to 30 and 120 to 121.
    static constexpr Range ranges[] = {{2, Family::NoAds},          {8, Family::Coins},
                                       {31, Family::Bundle},        {35, Family::Tickets},
                                       {39, Family::Gold},          {46, Family::Scrolls},
                                       {49, Family::Vip},           {109, Family::Resources},
                                       {111, Family::BattlePass},   {113, Family::DedicatedFactory},
                                       {117, Family::FarmPass},     {120, Family::Backpack},
                                       {122, Family::Bundle},       {153, Family::GameEventOffer},
                                       {168, Family::FreePaidCard}, {238, Family::RemoteOffer}};
    const auto& all = IapProductIds::All;
    // The string_view on the left makes this a comparison of the text, not of the pointers.
    const auto it = std::find_if(all.begin(), all.end(), [&](const char* id) { return productId == id; });
    if (it == all.end()) return Family::None;
    const auto index = static_cast<std::size_t>(it - all.begin());
    for (const Range& range : ranges)
        if (index < range.end) return range.family;
    // Reached by an id at index 238 or later, so ids appended to All need a range before they are
    // granted.
    return Family::None;
}

// An empty text counts as blank, because all_of is true for an empty range. The characters are
// taken as unsigned char since isspace is undefined for negative values, which a plain char can
// hold.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The one way resources are credited in this code, so the storage name and the last flag are the
// same for the different grants. The placement is the label that goes with the credit and tells a
// completed transaction from a restore.
void ForceAddResources(storage::GameSaveData& save, ResourceType type, int amount,
                       const std::string& placement) {
    StorageMembers(save).AddResource("PlayerStorage", type, amount, placement, true);
}

// Looks the bundle up backwards: it asks for the product id of the types 1 to 25 in turn and
// records those that match. There is no early exit, so two types sharing one product id are both
// recorded, and an id that is no bundle's records nothing. A bundle type numbered above 25 needs
// the bound raised here and in CompleteBundleReward.
void BundleWasPurchased(const std::string& productId, storage::GameSaveData& save) {
    for (std::int32_t value = 1; value <= 25; ++value) {
        const auto type = static_cast<settings::IAPStoreBundleType>(value);
        if (settings::IapProductIdByBundleType(type) == productId)
            StoreMembers(save).StoreBundleWasPurchased(type);
    }
}

// The product of the result comes first; the purchase data is asked only when there is no product.
// An empty text means that no id is known, and the callers then neither look up nor set a mark.
std::string TransactionIdOf(const PurchaseProductResult& result) {
    if (result.Product) return result.Product->transactionId;
    if (result.PurchaseData && result.PurchaseData->purchasedProduct)
        return result.PurchaseData->purchasedProduct->transactionId;
    return {};
}

// The game manager's game-events controller's running event; none without a game manager or controller.
std::optional<settings::ActiveGameEvent> GameManagersRunningEvent() {
    const session::GameManager* manager = session::GameManager::Instance();
    // The cast gives null both for a missing resource object and for one of another type, so the
    // single test below covers the two.
    const auto* controller =
        manager ? dynamic_cast<const events::GameEventsController*>(manager->GameEventResources()) : nullptr;
    if (!controller) return std::nullopt;
    // A controller without a running event still gives a value here, with its active flag as the
    // controller reports it; nullopt is kept for having no controller to ask.
    return settings::ActiveGameEvent{controller->IsEventActive(), controller->ActiveEventId()};
}

}  // namespace

// An empty source is replaced by the game manager's, so _runningEvent can be called later without
// a test. Passing another source lets the bank rewards be worked out for a chosen event without a
// game manager.
PurchaseFulfilment::PurchaseFulfilment(RunningEventSource runningEvent)
    : _runningEvent(runningEvent ? std::move(runningEvent) : RunningEventSource(GameManagersRunningEvent)) {}

// Keeps a failed grant from reaching the caller: a std::exception ends in the log and the caller
// goes on with its next step. Changes made before the throw stay made, and an exception of another
// type still passes through.
void PurchaseFulfilment::OpenProductContentSafety(const std::string& productId, IapOperationType operation) {
    try {
        OpenProductContent(productId, operation);
    } catch (const std::exception& e) {
        Debug::LogWarning("Failed to open content of in-app product with id '" + productId + "'");
        Debug::LogError(e.what());
    }
}

// What happens depends on the operation: a purchase renews the subscription and uploads the cloud
// save, an unfinished transaction grants the family's goods, and a restore grants only the no-ads
// reward. The premium flag and the purchase records for bundles and gold are handled the same way
// for the three.
void PurchaseFulfilment::OpenProductContent(const std::string& productId, IapOperationType operation) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    // Does not need the save, so ads go away even when none is registered. Once the premium flag
    // is set the whole step is skipped, the banner call included.
    if (!platform::CorvKit::IsPremium() && settings && settings->IsProductRemoveAds(productId)) {
        platform::CorvKit::SetPremium(true);
        if (const auto& ads = services::AdsService::Instance()) ads->HideBanner();
    }
    // Only for a fresh purchase. An unfinished subscription is renewed through the Vip case of
    // CompleteUnfinished instead, so one call does not renew twice. Without a save the two groups
    // are passed as null.
    if (operation == IapOperationType::Purchase)
        IapServiceHelper::TryRenewSubscription(productId, DeviceClock::UtcNow(),
                                               save ? &CoreMembers(*save) : nullptr,
                                               save ? &StoreMembers(*save) : nullptr);
    // From here on the save is changed, so a blank id or a missing save skips the grants and the
    // records together.
    if (!IsBlank(productId) && save) {
        if (operation == IapOperationType::UncompletedTransaction && settings)
            CompleteUnfinished(productId, *save, *settings);
        else if (operation == IapOperationType::Restore && settings &&
                 (productId == IapProductIds::NoAds || productId == IapProductIds::NoAds2))
            RestoreNoAdsReward(*save, *settings);
        // Runs for the three operations and after the goods, whether or not the steps above
        // granted anything. An id that belongs to no bundle leaves the records as they were.
        BundleWasPurchased(productId, *save);
        if (productId == IapProductIds::Gold0 || productId == IapProductIds::Gold1 ||
            productId == IapProductIds::Gold2 || productId == IapProductIds::Gold3)
            StoreMembers(*save).StoreGoldWasPurchased(productId);
    }
    // Kept after the changes to the save above, so that the upload is asked for once they are in
    // place.
    if (operation == IapOperationType::Purchase && _cloudSave) _cloudSave->UploadAfterPurchase();
    Debug::Log("Content unlocked for product '" + productId + "'");
}

// Takes only results that are both unfinished and successful; others return with nothing changed.
// The order is check, grant, mark, save: the mark has to be looked up before the goods are opened
// and set after them.
void PurchaseFulfilment::OnCompleteUnfinishedTransaction(const PurchaseProductResult& result) {
    if (!result.IsUnfinishedTransaction || !result.IsSucceeded()) return;
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    const std::string transactionId = TransactionIdOf(result);
    // Stops a second grant when the same transaction is delivered again. If "T1" was granted and
    // marked, its next delivery ends here. A result without a transaction id cannot be recognised
    // this way and goes on to the grant.
    if (save && !transactionId.empty() && StoreMembers(*save).IsTransactionFulfilled(transactionId)) {
        Debug::Log("Transaction '" + transactionId + "' of product '" + result.ProductId +
                   "' was granted before: nothing granted again.");
        return;
    }
    // The first-launch flag changes only the log text; the grant below is the same in both cases.
    if (save && BaseMembers(*save).IsFirstLaunch())
        Debug::Log("Process transaction from previous install. Product id = '" + result.ProductId + "'");
    else
        Debug::Log("Process unfinished transaction. Product id = '" + result.ProductId + "'");
    OpenProductContentSafety(result.ProductId, IapOperationType::UncompletedTransaction);
    if (save && !transactionId.empty()) {
        // The goods and the transaction's mark reach the disk together, before the store hears the
        // transaction was finished: a game ended in between finds it granted.
        StoreMembers(*save).MarkTransactionFulfilled(transactionId);
        storage::SaveSafely();
    }
}

// Grants no goods itself: it offers the sign-in, marks the transaction, counts the purchase and
// tells the game manager. Without a registered save none of this happens.
void PurchaseFulfilment::OnPurchaseProductComplete(const PurchaseProductResult& result) {
    if (!result.IsSucceeded()) return;
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (!save) return;
    // A save's first purchase offers the cloud-save sign-in, when the designer data asks for it and cloud
    // saves are not on yet.
    auto& core = storage::SaveGroup<storage::SaveCoreMembers>(*save);
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    // The count must be read before TrackSuccessfulIAP below records this purchase, or the first
    // one would no longer be seen as the first. The popup object and the settings may both be
    // missing, and then no sign-in is offered.
    if (_firstPurchaseLogin && settings && core.TotalSuccessfulIAPs() == 0 &&
        settings->CloudSaveSettings().IsEnabled() && settings->CloudSaveSettings().ShowLoginAfterFirstIAP() &&
        !core.IsCloudSaveActivated())
        _firstPurchaseLogin->ShowAfter(settings->CloudSaveSettings().FirstIAPLoginPopupDelay());
    const std::string transactionId = TransactionIdOf(result);
    // A direct purchase is marked here, so the same transaction is refused if it comes back later
    // as unfinished. Unfinished results are left out because OnCompleteUnfinishedTransaction sets
    // their mark itself after its grant.
    if (!result.IsUnfinishedTransaction && !transactionId.empty())
        StoreMembers(*save).MarkTransactionFulfilled(transactionId);
    // Outside the test above, so a successful unfinished transaction passed to this method is
    // counted too.
    CoreMembers(*save).TrackSuccessfulIAP(result.ProductId);
    // The game manager saves at once and again 10 s later, so what was bought reaches the disk.
    if (session::GameManager* manager = session::GameManager::Instance())
        manager->OnAnyPurchaseComplete(true);
}

// ---- unfinished transactions ----

// The offer being bought when the purchase was cut short is the one the store now delivers: its
// resources are credited, it is forgotten, and the offers are synchronised a second later.
void PurchaseFulfilment::CompleteOfferTransaction(const std::string& productId, storage::GameSaveData& save,
                                                  const settings::GameSettings& settings) {
    mailoffers::OffersService& offers = mailoffers::OffersService::Instance();
    std::shared_ptr<mailoffers::CorvGamesOffer> offer;
    // The offer stays null when the service is not configured, when no offer is being bought, or
    // when that offer is of another kind; the check below treats these alike.
    if (offers.IsConfigured())
        offer = std::dynamic_pointer_cast<mailoffers::CorvGamesOffer>(offers.OfferInPurchase());
    // The product id must match as well, so a delivery for one offer cannot pay out another that
    // happens to be in purchase. On this path the offer in purchase is left as it is.
    if (!offer || offer->ProductId != productId || !offer->Reward) {
        Debug::LogError("Failed to complete iap transaction for offer with product id '" + productId + "'.");
        return;
    }
    RemoteOfferLoot loot;
    if (RemoteOfferLoot::FromJson(offer->Reward->dump(), loot, &settings)) {
        for (const OfferResourceReward& reward : loot.Resources)
            ForceAddResources(save, reward.ResourceType, reward.Amount, kUncompletePlacement);
        // The equipment as the offer's screen would have resolved it (its saved swaps apply), and the
        // premium flag of a no-ads offer.
        static Rng random;
        // Has to run before the equipment is collected, as it may change the pieces in the loot,
        // and before CleanOfferOverrides below clears what is saved under this offer's id.
        ActualizeOfferEquipment(offer->Id(), loot, save, settings, random);
        auto& inventory = storage::SaveGroup<storage::SaveInventoryMembers>(save);
        for (const OfferEquipmentReward& reward : loot.EquipmentRewards)
            inventory.CollectItem(
                std::make_shared<storage::EquipmentItem>(reward.EquipmentId, reward.Rarity, 1),
                kUncompletePlacement, true);
        if (loot.NoAds) platform::CorvKit::SetPremium(true);
    }
    // Asked first so that an offer already consumed is not consumed a second time.
    if (!offers.IsOfferConsumed(offer.get())) offers.ConsumeOffer(offer.get());
    // Only a RemoteOffer is tracked; another kind of CorvGamesOffer passes through without an
    // analytics event.
    if (auto remote = std::dynamic_pointer_cast<RemoteOffer>(offer))
        services::AnalyticsHelper::TrackRemoteOfferPurchased(*remote);
    storage::SaveGroup<storage::SaveOfferMembers>(save).CleanOfferOverrides(offer->Id());
    // The local shared pointer keeps the offer alive through these last steps. The reset comes
    // before the synchronisation, so the finished offer is no longer the one in purchase when that
    // is asked for.
    offers.ResetOfferInPurchase();
    offers.SyncOffers(1);
}

// Sends the product to the grant of its family. A new family needs a case here as well as a range
// in FamilyOf, or its unfinished transactions pass through without goods.
void PurchaseFulfilment::CompleteUnfinished(const std::string& productId, storage::GameSaveData& save,
                                            const settings::GameSettings& settings) {
    switch (FamilyOf(productId)) {
        case Family::NoAds:
            // Only the tickets and other resources that come with the product are granted here;
            // the premium flag is dealt with earlier, in OpenProductContent.
            CompleteNoAdsReward(save, settings);
            break;
        case Family::Coins:
            CompleteCoinsReward(productId, save, settings);
            break;
        case Family::Tickets:
            CompleteTicketsReward(productId, save, settings);
            break;
        case Family::Gold:
            CompleteGoldReward(productId, save, settings);
            break;
        case Family::Scrolls:
            CompleteScrollsReward(productId, save, settings);
            break;
        case Family::Bundle:
            CompleteBundleReward(productId, save, settings);
            break;
        case Family::Vip:
            // The save is known to exist at this point, so both groups are passed, unlike the call
            // in OpenProductContent, where they may be null.
            IapServiceHelper::TryRenewSubscription(productId, DeviceClock::UtcNow(), &CoreMembers(save),
                                                   &StoreMembers(save));
            break;
        case Family::Resources:
            CompleteResourcesReward(productId, save, settings);
            break;
        case Family::BattlePass:
            CheckBattlePassComplete(productId, save);
            break;
        case Family::DedicatedFactory:
            CompleteDedicatedFactoryReward(productId, save, settings);
            break;
        case Family::FarmPass:
            CheckFarmPassComplete(productId, save);
            break;
        case Family::Backpack:
            CompleteBackpacksPurchase(productId, settings);
            break;
        case Family::GameEventOffer:
            CompleteGameEventOffersPurchase(productId);
            break;
        case Family::FreePaidCard:
            CompleteFreePaidCardPurchase(productId, save);
            break;
        case Family::RemoteOffer:
            CompleteOfferTransaction(productId, save, settings);
            break;
        case Family::None:
            break;
    }
}

// Coins, tickets, gold and scrolls share CompleteBankReward and differ in three things: the record
// lists searched, the reward type the record must carry and the resource credited.
void PurchaseFulfilment::CompleteCoinsReward(const std::string& productId, storage::GameSaveData& save,
                                             const settings::GameSettings& settings) {
    CompleteBankReward(productId, save, {&settings.IAPStoreSettings().Coins()}, RewardType::Coins,
                       ResourceType::Money);
}

void PurchaseFulfilment::CompleteTicketsReward(const std::string& productId, storage::GameSaveData& save,
                                               const settings::GameSettings& settings) {
    CompleteBankReward(productId, save, {&settings.IAPStoreSettings().Tickets()}, RewardType::Tiket,
                       ResourceType::Ticket);
}

// A gems pack sold as an offer has its record in the offer gems, after the bank's own.
void PurchaseFulfilment::CompleteGoldReward(const std::string& productId, storage::GameSaveData& save,
                                            const settings::GameSettings& settings) {
    const settings::IAPStoreSettings& store = settings.IAPStoreSettings();
    // The order of the lists is the order of the search: an offer record is used only if no bank
    // record matches the id, by its event id or its base id.
    CompleteBankReward(productId, save, {&store.Golds(), &store.OfferGolds()}, RewardType::Gold,
                       ResourceType::Gold);
}

void PurchaseFulfilment::CompleteScrollsReward(const std::string& productId, storage::GameSaveData& save,
                                               const settings::GameSettings& settings) {
    CompleteBankReward(productId, save, {&settings.IAPStoreSettings().Scrolls()}, RewardType::Scroll,
                       ResourceType::Scroll);
}

// Grants the first offer that has this product id and at least one reward, then stops, so a second
// record with the same id adds nothing.
void PurchaseFulfilment::CompleteResourcesReward(const std::string& productId, storage::GameSaveData& save,
                                                 const settings::GameSettings& settings) {
    for (const settings::IAPResourceOfferSettings& offer : settings.IAPStoreSettings().OfferResources()) {
        // A matching record without rewards is passed over rather than ending the search, so a
        // later one with the same id can still pay out.
        if (offer.ProductId() != productId || offer.Rewards().empty()) continue;
        for (const settings::StoreScreenRewardSettings& reward : offer.Rewards())
            ForceAddResources(save, reward.ResourceType, reward.Amount, kUncompletePlacement);
        return;
    }
}

// Does not stop at the first match: descriptors that share the product id are each bought, with
// their own product and receiver.
void PurchaseFulfilment::CompleteDedicatedFactoryReward(const std::string& productId,
                                                        storage::GameSaveData& save,
                                                        const settings::GameSettings& settings) {
    for (const settings::DedicatedFactoryDescriptor& factory : settings.DedicatedFactories())
        if (factory.IapProductId() == productId)
            ProductMembers(save).ForcePurchaseProduct(factory.ProductId(), factory.RecieverId(), true);
}

// The goods of an event offer are known to the events controller, so the grant is handed to it.
// Without a game manager or a controller the failure is logged and nothing is granted.
void PurchaseFulfilment::CompleteGameEventOffersPurchase(const std::string& productId) {
    session::GameManager* manager = session::GameManager::Instance();
    events::GameEventsController* events = manager ? events::FindGameEventsController(*manager) : nullptr;
    if (!events) {
        Debug::LogError("Failed to complete iap transaction for game event offer with product id '" +
                        productId + "'.");
        return;
    }
    events->CompletePurchaseBundle(productId, kRestorePlacement);
}

// The game manager is only tested for being there; the purchase itself is completed in the save's
// offer group.
void PurchaseFulfilment::CompleteFreePaidCardPurchase(const std::string& productId,
                                                      storage::GameSaveData& save) {
    if (session::GameManager::Instance()) OfferMembers(save).CompleteFreePaidPurchase(productId);
}

// Works in three steps: find the record that sold the id, take the reward of the player's current
// step, then add the event's bonus. No record, or a reward of another type than the caller
// expects, ends the method without a credit.
void PurchaseFulfilment::CompleteBankReward(const std::string& productId, storage::GameSaveData& save,
                                            const BankRecordLists& lists, RewardType rewardType,
                                            ResourceType resourceType) {
    // Asked once, so the product id, the reward step and the bonus are all judged by the same
    // event. The pointer below refers into this local, which therefore has to live to the end of
    // the method.
    const std::optional<settings::ActiveGameEvent> running = _runningEvent();
    const settings::ActiveGameEvent* event = running ? &*running : nullptr;
    // The record is the one whose card sold this id (an event's discount id counts, else the designer id),
    // and it grants what that card showed: the amount of the player's reward step, with the event's bonus.
    const settings::IAPStoreCoinSettings* record = nullptr;
    // Each list is searched twice before the next one is tried: first by the id valid under the
    // running event, then by the designer's id. Should one record's event id equal another's base
    // id, the event id therefore wins within a list.
    for (const auto* list : lists) {
        for (const settings::IAPStoreCoinSettings& candidate : *list)
            if (candidate.GetProductId(event) == productId) {
                record = &candidate;
                break;
            }
        // Finds a product bought at its designer id while the event now gives the record a
        // different one, as when the event began after the payment.
        if (!record)
            for (const settings::IAPStoreCoinSettings& candidate : *list)
                if (candidate.BaseProductId() == productId) {
                    record = &candidate;
                    break;
                }
        if (record) break;
    }
    if (!record) return;
    const settings::StoreScreenRewardSettings reward =
        IapServiceHelper::GetRewardForCurrentStep(*record, &save, event);
    if (reward.RewardType != rewardType) return;
    int amount = reward.Amount;
    // Filled in by IsEventOverrideRequired and read only when that returns true; otherwise it may
    // still be null.
    const settings::IAPStoreEventBonus* bonus = nullptr;
    // With a step reward of 100, a Double bonus credits 200, while another bonus type with a bonus
    // amount of 30 credits 130. Without an override the 100 stays as it is.
    if (record->IsEventOverrideRequired(event, bonus))
        amount = bonus->Type() == settings::IAPStoreEventBonus::BonusType::Double
                     ? amount * 2
                     : amount + bonus->BonusAmount();
    ForceAddResources(save, resourceType, amount, kUncompletePlacement);
}

// Scans the types 1 to 25 as BundleWasPurchased does and grants the rewards of those that match. A
// matching type without bundle settings is skipped and the scan goes on.
void PurchaseFulfilment::CompleteBundleReward(const std::string& productId, storage::GameSaveData& save,
                                              const settings::GameSettings& settings) {
    for (std::int32_t value = 1; value <= 25; ++value) {
        const auto type = static_cast<settings::IAPStoreBundleType>(value);
        if (settings::IapProductIdByBundleType(type) != productId) continue;
        const settings::IAPStoreBundleSettings* bundle = settings.IAPStoreSettings().GetBundleSettings(type);
        if (!bundle) continue;
        for (const settings::StoreScreenRewardSettings& reward : bundle->Rewards()) {
            switch (reward.RewardType) {
                case RewardType::Outfit: {
                    session::GameManager* manager = session::GameManager::Instance();
                    auto* wardrobe =
                        manager ? dynamic_cast<equipment::WardrobeController*>(manager->WardrobeController())
                                : nullptr;
                    // An outfit can be given only through the wardrobe controller, so without a
                    // game manager or with a controller of another type this reward is passed over
                    // and the rest of the bundle is still granted.
                    if (wardrobe) wardrobe->PurchaseItem(reward.Id, productId);
                    break;
                }
                case RewardType::Bag:
                    for (const settings::BackpackDescriptor& backpack : settings.Backpacks().Backpacks())
                        if (backpack.Id() == reward.Id) {
                            // Gives the first backpack whose id the reward names; the break after
                            // it leaves the loop over the backpacks, and the one below that leaves
                            // the switch.
                            screens::BackpackProduct(backpack).Give(nullptr, kRestorePlacement, true);
                            break;
                        }
                    break;
                case RewardType::Resource:
                    ForceAddResources(save, reward.ResourceType, reward.Amount, kUncompletePlacement);
                    break;
                default:
                    break;
            }
        }
    }
}

// The same grant as RestoreNoAdsReward apart from the placement label, and both are held back by
// the same flag in the save.
void PurchaseFulfilment::CompleteNoAdsReward(storage::GameSaveData& save,
                                             const settings::GameSettings& settings) {
    GrantNoAdsReward(save, settings, kUncompletePlacement);
}

void PurchaseFulfilment::RestoreNoAdsReward(storage::GameSaveData& save,
                                            const settings::GameSettings& settings) {
    GrantNoAdsReward(save, settings, kRestorePlacement);
}

// Once per save, whichever comes first: the unfinished transaction or the restore.
void PurchaseFulfilment::GrantNoAdsReward(storage::GameSaveData& save, const settings::GameSettings& settings,
                                          const char* placement) {
    if (StoreMembers(save).NoAdsTicketsWasAdded()) return;
    for (const settings::StoreScreenRewardSettings& reward : settings.IAPStoreSettings().NoAdsRewards())
        ForceAddResources(save, reward.ResourceType, reward.Amount, placement);
    // Set after the loop, so it is also set when the settings list no rewards; rewards added to
    // the settings later are then not credited to this save.
    StoreMembers(save).SetNoAdsTicketsWasAdded(true);
}

// Only the three listed ids are accepted, so a descriptor carrying some other product id is not
// reached from here. The first backpack with a matching id is given and the search ends.
void PurchaseFulfilment::CompleteBackpacksPurchase(const std::string& productId,
                                                   const settings::GameSettings& settings) {
    if (productId != IapProductIds::Backpack1 && productId != IapProductIds::Backpack2 &&
        productId != IapProductIds::Backpack3)
        return;
    for (const settings::BackpackDescriptor& backpack : settings.Backpacks().Backpacks())
        if (backpack.Iap() == productId) {
            screens::BackpackProduct(backpack).Give(nullptr, kRestorePlacement, true);
            return;
        }
}

void PurchaseFulfilment::CheckBattlePassComplete(const std::string& productId, storage::GameSaveData& save) {
    // Returns true when the product belongs to the season's pass, even if that tier was bought
    // already, so true means "dealt with" and not "granted now". A repeated delivery thus neither
    // buys the tier twice nor counts as a failure in the callbacks below. False covers a missing
    // set or season, an inactive season and a product of another pass.
    auto grant = [productId](const settings::BattlePassSet* set, storage::BattlePassSeason* season) {
        if (!set || !season || !season->IsActive(set->Days())) return false;
        if (set->PassPremiumIapID() == productId) {
            if (!season->IsPremiumPurchased()) season->PremiumPurchased(set->PassID(), productId);
            return true;
        }
        if (set->PassSuperPremiumIapID() == productId) {
            if (!season->IsSuperPremiumPurchased()) season->SuperPremiumPurchased(set->PassID(), productId);
            return true;
        }
        return false;
    };
    // The callbacks copy grant and the product id but hold this bare pointer, so the save's pass
    // group must outlive them.
    storage::SavePassMembers* target = &PassMembers(save);
    PassMembers(save).TryGetActiveBattlePassSeason(
        [grant, target, productId](const settings::BattlePassSet* set, storage::BattlePassSeason* season) {
            if (grant(set, season)) return;
            if (set) return;  // a running season of another pass: its product is not this one's
            // No season is running yet: the pass was paid for, so the next season starts now and takes it,
            // rather than the payment granting nothing.
            Debug::LogWarning("Battle pass product '" + productId +
                              "' was paid while no pass season runs: the next season to start takes it.");
            // The started season goes through the same grant, so the product must still match one
            // of its two tiers; if it does not, the error below is logged.
            target->UpdateBattlePassSeasons(
                [grant, productId](const settings::BattlePassSet* started, storage::BattlePassSeason* next) {
                    if (!grant(started, next))
                        Debug::LogError(
                            "Battle pass product '" + productId +
                            "' was paid, but the season started is not its pass: nothing granted.");
                },
                false);
        },
        false);
}

// Looks only at the farm pass season that is running now, and at a single paid tier. The season
// must be active for its set's days, the product must be that set's, and a tier already bought is
// left alone, so a repeated delivery changes nothing.
void PurchaseFulfilment::CheckFarmPassComplete(const std::string& productId, storage::GameSaveData& save) {
    PassMembers(save).TryGetActiveFarmPassSeason(
        [productId](const settings::FarmPassSet* set, storage::FarmPassSeason* season) {
            if (!set || !season || !season->IsActive(set->Days())) return;
            if (set->PassPremiumIapID() == productId && !season->IsPremiumPurchased())
                season->PremiumPurchased(set->PassID(), productId, 0);
        },
        false);
}

}  // namespace wf::store
