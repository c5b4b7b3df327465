// The purchases part of the analytics vocabulary: the purchase funnel and the events of the store, offers,
// backpacks and outfits, the passes, the time-limited game events and mail.

#include <string>
#include <string_view>
#include <utility>

#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/AnalyticsKitForms.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::services {

namespace {

using platform::CorvKit;
using namespace analytics_detail;

// The remote offers' products report through the "gs_offer_" events instead of the store events.
bool IsOfferProduct(std::string_view productId) {
    // Only the start of the id counts, and case matters: "offer_1" matches, "special_offer" and
    // "Offer_1" do not. The offered, intention and complete steps all test this first, so such a
    // product stays out of the whole store funnel.
    return productId.starts_with("offer");
}

// Gives 1 for success, 0 for a cancellation by the user, 2 for a failure while the network is
// unreachable and 3 for any other failure. Reachability is read when the result is tracked, so a
// connection that has returned by then yields 3.
int ResultCode(const PurchaseProductResult& result) {
    if (result.IsSucceeded()) return 1;
    if (result.ResultCode() == PurchaseProductResultCode::UserCancelled) return 0;
    return Application::InternetReachability() == NetworkReachability::NotReachable ? 2 : 3;
}

// Most yes-or-no values are sent as the numbers 1 and 0, so a bool placed in a payload without
// this call would print as true or false instead.
int Flag(bool value) {
    return value ? 1 : 0;
}

// The members every game-event payload starts with.
Json GameEventJson(DateTime time, const std::string& launch, int eventCurrencyAmount) {
    // Each inner pair starts with a text, which is what makes the JSON library read the list as an
    // object and not as an array. The helpers below add members to this result, so a key changed
    // here changes in all the game-event payloads.
    return Json{
        {"time", time.ToIsoString()}, {"launch", launch}, {"event_currency_amount", eventCurrencyAmount}};
}

// ... and, while the event runs, the minutes to its end.
Json RunningGameEventJson(DateTime time, const std::string& launch, int timeToEndInMinutes,
                          int eventCurrencyAmount) {
    Json json = GameEventJson(time, launch, eventCurrencyAmount);
    json["time_to_end"] = timeToEndInMinutes;
    return json;
}

// ... and, for a page of the event screen, whether the screen opened by itself.
Json GameEventShopJson(DateTime time, const std::string& launch, int timeToEndInMinutes,
                       int eventCurrencyAmount, bool autoopen) {
    Json json = RunningGameEventJson(time, launch, timeToEndInMinutes, eventCurrencyAmount);
    json["auto_open"] = Flag(autoopen);
    return json;
}

// The members every free-or-paid offer payload has.
Json FreePaidJson(DateTime time, const std::string& offerId, int cardId, const std::string& productId) {
    // Returned by value, so the callers can add members such as "auto_open" or "reason" without
    // affecting one another.
    return Json{
        {"time", time.ToIsoString()}, {"offer_id", offerId}, {"card_id", cardId}, {"product_id", productId}};
}

Json OutfitInfoJson(const std::map<std::string, std::string>& info) {
    // An empty map still prints as {} and not as null.
    Json json = Json::object();
    for (const auto& [key, value] : info) json[key] = value;
    return json;
}

// How an item was (or may be) bought: {"iap", "rewarded_video", "resource" (type number), "resource_count"}.
Json PurchaseWaysJson(const std::string& iap, bool rewardedVideo, settings::ResourceType resource,
                      int count) {
    // The video member stays a JSON true or false and the resource is its enum number, unlike the
    // 1 or 0 flags and the type names used in other payloads. Renumbering the enum would change
    // the meaning of these events.
    return Json{{"iap", iap},
                {"rewarded_video", rewardedVideo},
                {"resource", static_cast<int>(resource)},
                {"resource_count", count}};
}

// The letter's payload, or none after warning that it has none.
bool HasPayload(const IAnalyticsLetter& letter) {
    // Each call for a letter without a payload logs the warning again, so ask once per event.
    if (!letter.TrackingPayload().empty()) return true;
    Debug::LogWarning("Letter '" + letter.Id() + "' has no tracking payload.");
    return false;
}

}  // namespace

// ---- purchase funnel ----

void AnalyticsHelper::SetIapService(std::shared_ptr<IAnalyticsIapService> service) {
    // The helper shares ownership of the service. With none set, product ids are sent as they are
    // and purchases of remote offers are not tracked.
    _iapService = std::move(service);
}

// Replaces whatever was stored before, so the latest source wins; TrySetPurchaseTrackingData is
// the variant that keeps the first one.
void AnalyticsHelper::SetPurchaseTrackingData(const std::string& actionSource,
                                              ActionInitiator actionInitiator) {
    _purchaseTrackingData = PurchaseTrackingData(actionSource, actionInitiator);
}

bool AnalyticsHelper::TrySetPurchaseTrackingData(const std::string& actionSource,
                                                 ActionInitiator actionInitiator) {
    // Presence alone decides here, while validity is checked on reading. To let a new source in,
    // call ResetPurchaseTrackingData first. The result tells the caller whether its source was the
    // one stored.
    if (_purchaseTrackingData) return false;
    _purchaseTrackingData = PurchaseTrackingData(actionSource, actionInitiator);
    return true;
}

// Hands out a copy and leaves the stored data in place, so several events can share one source.
// When the data is missing or invalid it logs the caller's message and returns default data; the
// caller still sends its event with that.
PurchaseTrackingData AnalyticsHelper::GetPurchaseTrackingData(const std::string& errorMessage) {
    if (_purchaseTrackingData && _purchaseTrackingData->IsValid()) return *_purchaseTrackingData;
    Debug::LogError(errorMessage);
    return PurchaseTrackingData();
}

void AnalyticsHelper::ResetPurchaseTrackingData() {
    _purchaseTrackingData.reset();
}

void AnalyticsHelper::TrackOpenStore() {
    const PurchaseTrackingData data = GetPurchaseTrackingData(NoTrackingDataMessage);
    SendITT("shop", static_cast<int>(data.ActionInitiator()), data.ActionSource(), std::string());
}

// Reads the tracking data without touching _iapInProgress, so showing a product during a running
// purchase does not change what that purchase reports.
void AnalyticsHelper::TrackPurchaseProductOffered(const std::string& productId) {
    if (IsOfferProduct(productId)) return;
    const PurchaseTrackingData data = GetPurchaseTrackingData(
        "PurchaseTracking data not defined for offering in-app product '" + productId + "'.");
    CorvKit::TrackTagEvent("iap_offer", GetStroeProductId(productId),
                           static_cast<int>(data.ActionInitiator()), 0, data.ActionSource(), std::string());
}

void AnalyticsHelper::TrackPurchaseProductIntention(const std::string& productId) {
    if (IsOfferProduct(productId)) return;
    // Keeps a copy for the purchase that now begins. Its result can arrive after the tracking data
    // was reset or replaced, and it must still report the source the attempt started from.
    _iapInProgress = GetPurchaseTrackingData("PurchaseTracking data not defined for purchasing product '" +
                                             productId + "'.");
    CorvKit::TrackTagEvent("iap_attempt", GetStroeProductId(productId),
                           static_cast<int>(_iapInProgress.ActionInitiator()), 0,
                           _iapInProgress.ActionSource(), MissionTrackId());
}

// Expects TrackPurchaseProductIntention to have run for the same purchase, because the initiator
// and the source come from the copy made there and not from the current tracking data.
void AnalyticsHelper::TrackPurchaseProductComplete(const PurchaseProductResult& result) {
    if (IsOfferProduct(result.ProductId())) return;
    // The kit's purchase call needs the store's product, so without one there is only a warning.
    // The "iap_result" event below is sent in either case.
    if (result.Product())
        CorvKit::TrackPurchase(*result.Product());
    else
        Debug::LogWarning("Purchase result of product '" + result.ProductId() + "' has no store product.");
    CorvKit::TrackTagEvent("iap_result", GetStroeProductId(result.ProductId()),
                           static_cast<int>(_iapInProgress.ActionInitiator()), ResultCode(result),
                           _iapInProgress.ActionSource(), MissionTrackId());
}

// Falls back to the game's own id when there is no service, when the service does not know the
// product, or when the product has no store id. The events therefore always carry the id that was
// asked for or its store counterpart.
std::string AnalyticsHelper::GetStroeProductId(const std::string& productId) {
    if (!_iapService) return productId;
    const auto product = _iapService->GetProduct(productId);
    if (!product || product->storeSpecificId.empty()) return productId;
    return product->storeSpecificId;
}

// ---- in-app offers of the older scheme ----

void AnalyticsHelper::TrackIAPOfferEvent(const std::string& eventType, const std::string& offerId,
                                         const std::string& offerSource) {
    const auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    // Without a save the event is still sent, with an empty location.
    const std::string location = save ? save->CurrentLocation() : std::string();
    SendTT("iap_offer_old", eventType,
           Dump(Json{{"offerId", offerId}, {"location", location}, {"source", offerSource}}));
}

// ---- rewarded-video offers ----

void AnalyticsHelper::TrackRewardedVideoOffer(const std::string& placement) {
    // An offer without a placement could not be told apart in reports, so it is dropped with a
    // warning.
    if (placement.empty()) {
        Debug::LogWarning("AdsPlacement is null or empty.");
        return;
    }
    CorvKit::TrackRewardedOffer(placement, std::string());
}

void AnalyticsHelper::TrackRewardedVideoOfferOf(const std::string& placement, const std::string& objectName) {
    // Tests the placement before handing over, although the next method tests it too, because only
    // here is the object's name known for the warning.
    if (placement.empty()) {
        Debug::LogWarning("AdsPlacement is not specified in RewardedVideoButtonModule on object '" +
                          objectName + "'");
        return;
    }
    TrackRewardedVideoOffer(placement);
}

// ---- remote offers ----

void AnalyticsHelper::TrackRemoteOfferImpression(const IAnalyticsOffer& offer) {
    SendT("gs_offer_imp", offer.TrackingPayload());
}

void AnalyticsHelper::TrackRemoteOfferClicked(const IAnalyticsOffer& offer) {
    SendT("gs_offer_click", offer.TrackingPayload());
}

void AnalyticsHelper::TrackRemoteOfferPurchased(const IAnalyticsOffer& offer) {
    // Having no service and having an unknown product both end as an empty optional, so the check
    // below covers the two cases with one warning and no event.
    const auto product = _iapService ? _iapService->GetProduct(offer.ProductId()) : std::nullopt;
    if (!product) {
        Debug::LogWarning("Failed to track purchase offer with id '" + offer.Id() +
                          "'. Unable to find product '" + offer.ProductId() + "'");
        return;
    }
    Debug::Log("Track offer purchase. Offer Id = '" + offer.Id() + "', Product Id = '" + offer.ProductId() +
               "', Payload = '" + offer.TrackingPayload() + "'");
    // The product's game id is used for the lookup, and the kit gets the whole product together
    // with the offer's payload, not a tag event like the store purchases.
    CorvKit::TrackPurchaseOffer(*product, offer.TrackingPayload());
}

void AnalyticsHelper::TrackRemoteOfferPurchaseFailed(const IAnalyticsOffer& offer,
                                                     const std::string& details) {
    SendTT("gs_offer_fail", offer.TrackingPayload(), details);
}

// ---- free-or-paid offers ----

void AnalyticsHelper::TrackOpenFreePaidOfferEvent(DateTime time, bool autoopen, const std::string& offerId,
                                                  int cardId, const std::string& productid) {
    // The shared members come first and the flag is added to them. The click event sends the
    // shared members alone, and the failure event adds a reason in place of the flag.
    Json json = FreePaidJson(time, offerId, cardId, productid);
    json["auto_open"] = Flag(autoopen);
    SendT("freepaid_offer_screen_open", Dump(json));
}

void AnalyticsHelper::TrackFreePaidOfferClickedEvent(DateTime time, const std::string& offerId, int cardId,
                                                     const std::string& productId) {
    SendT("freepaid_offer_card_clicked", Dump(FreePaidJson(time, offerId, cardId, productId)));
}

void AnalyticsHelper::TrackFreePaidOfferPurchase(DateTime time, bool autoopen, const std::string& offer_id,
                                                 int card_id, const std::string& productId) {
    Json json = FreePaidJson(time, offer_id, card_id, productId);
    json["auto_open"] = Flag(autoopen);
    SendT("freepaid_offer_purchase", Dump(json));
}

void AnalyticsHelper::TackFreePaidPurchaseFailed(DateTime time, const std::string& offerId, int cardId,
                                                 const std::string& productid, const std::string& reason) {
    Json json = FreePaidJson(time, offerId, cardId, productid);
    json["reason"] = reason;
    SendT("freepaid_offer_purchase_fail", Dump(json));
}

// ---- backpacks and outfits ----

void AnalyticsHelper::BackpackPurchase(const std::string& backpackId) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // A missing settings instance is folded into the same null as an unknown id. Past the check
    // below, gameSettings is therefore known to be set and can be used without another test.
    const settings::BackpackDescriptor* backpack =
        gameSettings ? gameSettings->Backpacks().GetDescriptor(backpackId) : nullptr;
    if (!backpack) {
        Debug::LogError("Backpack purchase of '" + backpackId + "' is not tracked: no such backpack.");
        return;
    }
    // For a backpack with a capacity bonus of 15 and a price value of 40, the number is 15 and the
    // payload's "resource_count" is 40. Whether a video can pay for it is asked with the backpack
    // settings at hand, not read from the descriptor alone.
    SendITT("backpack_purchase", backpack->CapacityBonus(), backpack->Id(),
            Dump(PurchaseWaysJson(backpack->Iap(), backpack->AvailableForVideo(gameSettings->Backpacks()),
                                  backpack->Price().Type(), backpack->Price().Value())));
}

void AnalyticsHelper::BackpackChange(const std::string& oldBackpackId, const std::string& newBackpackId,
                                     bool wasAutoEquip) {
    // The old backpack comes first and the new one second.
    SendITT("backpack_was_changed", Flag(wasAutoEquip), oldBackpackId, newBackpackId);
}

std::map<std::string, std::string> AnalyticsHelper::GetCharacterOutfitInfo(
    const std::string& outfitItemId, const std::string& outfitItemSet,
    settings::WardrobeCharacterType characterType) {
    // The one place that fixes the three keys, shared by the screen, change and purchase events.
    // The map keeps them sorted, so the order written here has no effect on the result.
    return {{"character", TypeName(characterType)}, {"type", outfitItemSet}, {"id", outfitItemId}};
}

void AnalyticsHelper::TrackCharacterOutfitPurchaseScreenOpening(const IAnalyticsOutfitItem& outfitItem,
                                                                const std::string& outfitItemSet,
                                                                settings::WardrobeCharacterType characterType,
                                                                int purchaseScreenOpeningNumber) {
    SendIT("skin_screen_open", purchaseScreenOpeningNumber,
           Dump(OutfitInfoJson(GetCharacterOutfitInfo(outfitItem.ItemId(), outfitItemSet, characterType))));
}

void AnalyticsHelper::TrackCharacterOutfitChanged(const std::string& outfitItemId,
                                                  const std::string& previousOutfitItemId,
                                                  const std::string& outfitItemSet,
                                                  settings::WardrobeCharacterType characterType,
                                                  bool wasAutoEquip) {
    // The new outfit comes first and the previous one second, the reverse of the backpack event.
    // Both are described with the same set and character, so the call fits a swap within one set.
    SendITT("skin_was_changed", Flag(wasAutoEquip),
            Dump(OutfitInfoJson(GetCharacterOutfitInfo(outfitItemId, outfitItemSet, characterType))),
            Dump(OutfitInfoJson(GetCharacterOutfitInfo(previousOutfitItemId, outfitItemSet, characterType))));
}

void AnalyticsHelper::TrackCharacterOutfitPurchased(const IAnalyticsOutfitItem& outfitItem,
                                                    const std::string& outfitItemSet,
                                                    settings::WardrobeCharacterType characterType,
                                                    const std::string& bundleIapId) {
    // An item bought as part of a bundle reports the bundle's id in place of its own: an item with
    // "hat_red_iap" sends that when bundleIapId is empty, and the bundle's id otherwise. Both
    // choices are references that outlive this call, so no copy is made.
    const std::string& iap = bundleIapId.empty() ? outfitItem.Iap() : bundleIapId;
    SendTT("skin_purchase",
           Dump(OutfitInfoJson(GetCharacterOutfitInfo(outfitItem.ItemId(), outfitItemSet, characterType))),
           Dump(PurchaseWaysJson(iap, outfitItem.AvailableForVideo(), outfitItem.PriceType(),
                                 outfitItem.PriceAmount())));
}

// ---- battle pass and farm pass ----

void AnalyticsHelper::BPSeasonOpen(const std::string& seasonID) {
    SendT("season_open", seasonID);
}

void AnalyticsHelper::BPSeasonStarted(const std::string& seasonID) {
    SendT("season_started", seasonID);
}

void AnalyticsHelper::BPSeasonPremiumPaid(const std::string& seasonID, const std::string& premiumIapID,
                                          int passIdx) {
    // The pass index is the number; the season comes before the purchase id in the texts.
    SendITT("season_premium_paid", passIdx, seasonID, premiumIapID);
}

void AnalyticsHelper::SeasonGetRewards(const std::string& seasonID, int day, int passIdx,
                                       const std::string& placement) {
    // Here the placement is the event's name, not a parameter, so each distinct placement creates
    // an event of its own in the reports.
    SendIIT(placement, day, passIdx, seasonID);
}

void AnalyticsHelper::BPSeasonUnlockDay(const std::string& seasonID, int unlockedDay) {
    SendIT("season_unlock_day", unlockedDay, seasonID);
}

void AnalyticsHelper::FPSeasonOpen(const std::string& seasonID) {
    SendT("fp_season_open", seasonID);
}

void AnalyticsHelper::FPSeasonStarted(const std::string& seasonID) {
    SendT("fp_season_started", seasonID);
}

void AnalyticsHelper::FPSeasonPremiumPaid(const std::string& seasonID, const std::string& premiumIapID,
                                          int passIdx, int placement) {
    // Unlike in SeasonGetRewards, the placement is a number here and is sent as the second one,
    // after the pass index.
    SendIITT("fp_season_premium_paid", passIdx, placement, seasonID, premiumIapID);
}

void AnalyticsHelper::FPMissionOpen(const std::string& seasonID) {
    SendT("fp_season_mission_open", seasonID);
}

void AnalyticsHelper::FPMissionRefresh(const std::string& seasonID, const std::string& missionsJSON) {
    SendTT("fp_season_mission_available", seasonID, missionsJSON);
}

void AnalyticsHelper::FPMissionCompleted(const std::string& seasonID, const std::string& missionID,
                                         int totalCompletedToday, bool isPrem) {
    SendIITT("fp_season_mission_done", totalCompletedToday, Flag(isPrem), seasonID, missionID);
}

void AnalyticsHelper::FPMissionRewardClaimed(const std::string& seasonID, const std::string& missionID,
                                             int totalCompletedToday, bool isPrem, bool isManuallyClaimed) {
    // Both numbers are taken by the day's total and the premium flag, so the manual-claim flag
    // travels with the mission id inside the JSON text.
    SendIITT("fp_season_mission_claim_reward", totalCompletedToday, Flag(isPrem), seasonID,
             Dump(Json{{"mission_id", missionID}, {"is_manually_claimed", Flag(isManuallyClaimed)}}));
}

void AnalyticsHelper::FPSeasonNewRank(const std::string& seasonID, int rank) {
    SendIT("fp_season_rank_new", rank, seasonID);
}

// ---- time-limited game events ----

void AnalyticsHelper::TrackGameEventStart(DateTime time, const std::string& launch, int timeToEndInMinutes,
                                          int eventCurrencyAmount) {
    // Start, button press and the shop events all carry the minutes to the end, taken from the
    // caller as they are and not worked out from the time.
    SendT("event_start", Dump(RunningGameEventJson(time, launch, timeToEndInMinutes, eventCurrencyAmount)));
}

void AnalyticsHelper::TrackGameEventShopPressButton(DateTime time, const std::string& launch,
                                                    int timeToEndInMinutes, int eventCurrencyAmount) {
    SendT("event_shop_press_button",
          Dump(RunningGameEventJson(time, launch, timeToEndInMinutes, eventCurrencyAmount)));
}

void AnalyticsHelper::TrackGameEventShopOpen(DateTime time, const std::string& launch, int timeToEndInMinutes,
                                             int eventCurrencyAmount, bool autoopen) {
    SendT("event_shop_open",
          Dump(GameEventShopJson(time, launch, timeToEndInMinutes, eventCurrencyAmount, autoopen)));
}

void AnalyticsHelper::TrackGameEventBundleShopOpen(DateTime time, const std::string& launch,
                                                   int timeToEndInMinutes, int eventCurrencyAmount,
                                                   bool autoopen) {
    SendT("event_bundle_shop_open",
          Dump(GameEventShopJson(time, launch, timeToEndInMinutes, eventCurrencyAmount, autoopen)));
}

void AnalyticsHelper::TrackGameEventShopBuy(DateTime time, const std::string& launch, int timeToEndInMinutes,
                                            int eventCurrencyAmount, bool autoopen, int limit,
                                            const std::string& id, int price, bool success) {
    // Builds on the payload of the shop page, so a purchase can be matched with the opening it
    // came from, and adds the item, its price and whether the purchase succeeded.
    Json json = GameEventShopJson(time, launch, timeToEndInMinutes, eventCurrencyAmount, autoopen);
    json["limit"] = limit;
    json["id"] = id;
    json["price"] = price;
    json["success"] = Flag(success);
    SendT("event_shop_buy", Dump(json));
}

void AnalyticsHelper::TrackGameEventBundleShopBuy(DateTime time, const std::string& launch,
                                                  int timeToEndInMinutes, int eventCurrencyAmount,
                                                  bool autoopen, const std::string& id,
                                                  const std::string& priceType, int ticket_price,
                                                  bool success) {
    // Differs from the shop purchase in having no limit and in naming the price's type beside its
    // amount, which is sent under "ticket_price".
    Json json = GameEventShopJson(time, launch, timeToEndInMinutes, eventCurrencyAmount, autoopen);
    json["id"] = id;
    json["price_type"] = priceType;
    json["ticket_price"] = ticket_price;
    json["success"] = Flag(success);
    SendT("event_bundle_shop_buy", Dump(json));
}

void AnalyticsHelper::TrackGameEventEnd(DateTime time, const std::string& launch, int eventCurrencyAmount,
                                        int eventCurrencyGet, int eventCurrencySpend, int convertAmount) {
    // Starts from the shortest form because a finished event has no minutes left, so "time_to_end"
    // is absent here and not sent as 0.
    Json json = GameEventJson(time, launch, eventCurrencyAmount);
    json["event_currency_get"] = eventCurrencyGet;
    json["event_currency_spend"] = eventCurrencySpend;
    json["convert_amount"] = convertAmount;
    SendT("event_end", Dump(json));
}

// ---- mail ----

void AnalyticsHelper::TrackMailScreenOrMessageOpened(bool isMessage, int unreadedMailsCount) {
    // One event serves both cases: the first number is 1 for an opened message and 0 for the mail
    // screen itself.
    SendII("mail_screen_open", Flag(isMessage), unreadedMailsCount);
}

void AnalyticsHelper::TrackLetterReceived(const IAnalyticsLetter& letter) {
    if (HasPayload(letter)) SendT("mail_received", letter.TrackingPayload());
}

void AnalyticsHelper::TrackLetterRead(const IAnalyticsLetter& letter) {
    if (HasPayload(letter)) SendT("mail_read", letter.TrackingPayload());
}

void AnalyticsHelper::TrackLetterClaimed(const IAnalyticsLetter& letter) {
    // A game letter without rewards has nothing to claim. Leaving before the payload test also
    // avoids a warning about a letter that would not be reported anyway.
    if (letter.IsGameLetter() && !letter.HasRewards()) return;
    if (HasPayload(letter)) SendT("mail_claimed", letter.TrackingPayload());
}

// Not a silent query: a letter without a payload logs the same warning as the tracking calls do.
bool AnalyticsHelper::CheckLetterHasTrackingPayload(const IAnalyticsLetter& letter) {
    return HasPayload(letter);
}

}  // namespace wf::services
