/*
 * Checks the events around buying: store products, outfits, backpacks, remote offers, letters and
 * rewarded videos. Purchase events depend on a tracking record that says which screen opened the
 * flow and who started it; it is set before the events, read by them and reset by the screen that
 * stored it. A purchase service, when one is set, turns short product ids into store ids. The
 * tests replace that service, the offers and the letters with fakes, then compare the recorded
 * calls and the log messages.
 */
#include "services/analytics/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "settings/ShopTypes.h"

namespace wf::services {
namespace {

using nlohmann::json;
using platform::CorvKit;
using testing::AnalyticsHelperTest;
using testing::FakeIapService;
using testing::FakeLetter;
using testing::FakeOffer;
using testing::FakeOutfit;
using testing::Result;
using testing::Tag;
using testing::TagEvents;

// ---- purchases, outfits, backpacks, remote offers, mail and rewarded videos ----

TEST_F(AnalyticsHelperTest, APurchaseFlowKeepsTheSourceOfTheScreenThatOpenedIt) {
    using A = AnalyticsHelper;
    A::SetIapService(std::make_shared<FakeIapService>());
    // The store opens, a gems offer opens from it and closes again, the purchase ends after the store closed.
    const bool storeOwns = A::TrySetPurchaseTrackingData("hud_store_button", ActionInitiator::User);
    A::TrackOpenStore();
    // Returns false, since the store's record is still open, and leaves that record in place. The
    // gems offer is therefore reported with "hud_store_button" as its source.
    const bool gemsOwns = A::TrySetPurchaseTrackingData("gems_offer", ActionInitiator::Game);
    A::TrackPurchaseProductOffered("gems_1");
    A::TrackPurchaseProductIntention("gems_1");
    // Skipped here because the offer does not own the record. A reset at this point would leave
    // ticket_pack without a source.
    if (gemsOwns) A::ResetPurchaseTrackingData();
    A::TrackPurchaseProductOffered("ticket_pack");
    if (storeOwns) A::ResetPurchaseTrackingData();
    // The record is already reset, yet the result below still carries "hud_store_button" and
    // "track_7". What the intention noted for gems_1 has to outlive the store screen, as a
    // purchase can finish after it.
    A::TrackPurchaseProductComplete(Result("gems_1", PurchaseProductResultCode::Ok));

    EXPECT_TRUE(storeOwns);
    EXPECT_FALSE(gemsOwns);
    EXPECT_EQ(
        Events("shop"),
        (std::vector<json>{{{"eventParam1", 1}, {"eventParam2", "hud_store_button"}, {"eventParam3", ""}}}));
    // The order of the events counts too. The offers have no tracking id, while the attempt and
    // its result share one. The id ticket_pack is reported unchanged, whereas gems_1 is replaced
    // by its store id.
    EXPECT_EQ(
        TagEvents(Calls()),
        (std::vector<json>{Tag("iap_offer", "com.wrenfall.gems_1", 1, 0, "hud_store_button", ""),
                           Tag("iap_attempt", "com.wrenfall.gems_1", 1, 0, "hud_store_button", "track_7"),
                           Tag("iap_offer", "ticket_pack", 1, 0, "hud_store_button", ""),
                           Tag("iap_result", "com.wrenfall.gems_1", 1, 1, "hud_store_button", "track_7")}));
    // Stays null if no trackPurchase call was recorded, in which case the comparison below fails.
    json purchase;
    for (const json& call : Calls())
        if (call["call"] == "trackPurchase") purchase = call["params"];
    EXPECT_EQ(purchase, (json{{"product", {{"id", "gems_1"}, {"storeSpecificId", "com.wrenfall.gems_1"}}}}));
    // Closed: the next screen's record is stored again.
    EXPECT_TRUE(A::TrySetPurchaseTrackingData("vip", ActionInitiator::User));
    // Unlike the Try variant, this call overwrites a record that is already open: "vip" gives way
    // to "replaced".
    A::SetPurchaseTrackingData("replaced", ActionInitiator::Game);
    EXPECT_EQ(A::GetPurchaseTrackingData("none").ActionSource(), "replaced");
}

TEST_F(AnalyticsHelperTest, ThePurchaseResultCodeTellsCancelledOfflineAndOnlineFailuresApart) {
    struct Case {
        PurchaseProductResultCode code;
        NetworkReachability network;
        int expected;
    };
    // A result that is neither Ok nor a cancellation.
    const auto failed = static_cast<PurchaseProductResultCode>(3);
    // Reachability matters just for the failed result, which gives 2 offline and 3 online. A
    // cancellation is 0 either way, and Ok is 1 even when the network has gone by the time the
    // result arrives.
    const Case cases[] = {
        {PurchaseProductResultCode::Ok, NetworkReachability::NotReachable, 1},
        {PurchaseProductResultCode::UserCancelled, NetworkReachability::ReachableViaLocalAreaNetwork, 0},
        {PurchaseProductResultCode::UserCancelled, NetworkReachability::NotReachable, 0},
        {failed, NetworkReachability::NotReachable, 2},
        {failed, NetworkReachability::ReachableViaCarrierDataNetwork, 3},
    };
    AnalyticsHelper::SetPurchaseTrackingData("store", ActionInitiator::User);
    AnalyticsHelper::TrackPurchaseProductIntention("gems_1");
    for (const Case& c : cases) {
        // In the first round this also removes the attempt sent by the intention above, so the
        // single event left is the result.
        std::filesystem::remove(CorvKit::AnalyticsFilePath());
        Application::SetInternetReachability(c.network);
        AnalyticsHelper::TrackPurchaseProductComplete(Result("gems_1", c.code));
        const auto events = TagEvents(Calls());
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["eventParam2"], c.expected) << static_cast<int>(c.code);
    }
}

TEST_F(AnalyticsHelperTest, RemoteOfferProductsSendNoStoreEvent) {
    // The service and a valid record are both in place, so the silence below comes from the
    // product id and not from a missing precondition.
    AnalyticsHelper::SetIapService(std::make_shared<FakeIapService>());
    AnalyticsHelper::SetPurchaseTrackingData("store", ActionInitiator::User);
    LogCapture capture;
    AnalyticsHelper::TrackPurchaseProductOffered("offer12");
    AnalyticsHelper::TrackPurchaseProductIntention("offer12");
    AnalyticsHelper::TrackPurchaseProductComplete(Result("offer12", PurchaseProductResultCode::Ok));
    EXPECT_TRUE(Calls().empty());
    // Nothing may be logged at any level: skipping a remote offer's product is expected, not an
    // error.
    EXPECT_TRUE(capture.Records().empty());
}

TEST_F(AnalyticsHelperTest, MissingTrackingDataIsLoggedAndTheEventsGoOutWithoutASource) {
    struct Case {
        const char* what;
        // Empty when the row opens no flow, so that no record is set before the store opens.
        std::optional<std::pair<std::string, ActionInitiator>> record;
        std::vector<std::string> errors;
        json shop;
    };
    // Errors come from two places. Setting a record complains about an empty source and about an
    // undefined initiator; opening the store complains when there is no valid record. With neither
    // value given, all three messages appear in that order. With a player and no source, one
    // message appears and the source is sent as "undefined".
    const Case cases[] = {
        {"an empty source opened by the player",
         std::make_pair(std::string(), ActionInitiator::User),
         {"Action source not specified."},
         {{"eventParam1", 1}, {"eventParam2", "undefined"}, {"eventParam3", ""}}},
        {"a source without an initiator",
         std::make_pair(std::string("store"), ActionInitiator::Undefined),
         {"Action initiator not specified."},
         {{"eventParam1", 0}, {"eventParam2", "store"}, {"eventParam3", ""}}},
        {"neither",
         std::make_pair(std::string(), ActionInitiator::Undefined),
         {"Action source not specified.", "Action initiator not specified.",
          "PurchaseTracking data not defined."},
         {{"eventParam1", 0}, {"eventParam2", ""}, {"eventParam3", ""}}},
        {"no flow open",
         std::nullopt,
         {"PurchaseTracking data not defined."},
         {{"eventParam1", 0}, {"eventParam2", ""}, {"eventParam3", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the record of the previous row, which would otherwise give the "no flow open" row
        // a source.
        AnalyticsHelper::ResetForTests();
        std::filesystem::remove(CorvKit::AnalyticsFilePath());
        // Starts before the record is set, so that messages from setting it are captured together
        // with those from opening the store.
        LogCapture capture;
        if (c.record) AnalyticsHelper::SetPurchaseTrackingData(c.record->first, c.record->second);
        AnalyticsHelper::TrackOpenStore();
        EXPECT_EQ(capture.Messages(LogType::Error), c.errors);
        EXPECT_EQ(Events("shop"), (std::vector<json>{c.shop}));
    }
    const PurchaseTrackingData undefinedSource(std::string(), ActionInitiator::User);
    // One known half is enough: a player without a source makes a valid record, while neither
    // value makes an invalid one, just like a default record.
    EXPECT_TRUE(undefinedSource.IsValid());
    EXPECT_FALSE(PurchaseTrackingData().IsValid());
    EXPECT_FALSE(PurchaseTrackingData(std::string(), ActionInitiator::Undefined).IsValid());

    LogCapture capture;
    // The last row left no record open. The message now names the product, and the offer is still
    // sent, with initiator 0 and an empty source.
    AnalyticsHelper::TrackPurchaseProductOffered("gems_1");
    EXPECT_EQ(capture.Messages(LogType::Error),
              (std::vector<std::string>{
                  "PurchaseTracking data not defined for offering in-app product 'gems_1'."}));
    EXPECT_EQ(TagEvents(Calls()).back(), Tag("iap_offer", "gems_1", 0, 0, "", ""))
        << "no purchase service: the short id";
}

TEST_F(AnalyticsHelperTest, TheStoreIdIsTheRegisteredProductsWhenItHasOne) {
    EXPECT_EQ(AnalyticsHelper::GetStroeProductId("gems_1"), "gems_1") << "no purchase service";
    AnalyticsHelper::SetIapService(std::make_shared<FakeIapService>());
    // An id falls back to itself when the service has no store id to give for it, so callers get a
    // usable id in each of the three cases.
    for (const auto& [id, storeId] : std::vector<std::pair<std::string, std::string>>{
             {"gems_1", "com.wrenfall.gems_1"}, {"no_store_id", "no_store_id"}, {"unknown", "unknown"}})
        EXPECT_EQ(AnalyticsHelper::GetStroeProductId(id), storeId);
}

TEST_F(AnalyticsHelperTest, AnOutfitBoughtInABundleReportsTheBundlesProduct) {
    const FakeOutfit outfit;
    // The last argument takes precedence over the outfit's own product: the first event reports
    // "bundle_iap", while the empty text in the second call lets "hat_red_iap" through.
    AnalyticsHelper::TrackCharacterOutfitPurchased(outfit, "hats", settings::WardrobeCharacterType::Princess,
                                                   "bundle_iap");
    AnalyticsHelper::TrackCharacterOutfitPurchased(outfit, "hats", settings::WardrobeCharacterType::Hero, "");
    const auto events = Events("skin_purchase");
    ASSERT_EQ(events.size(), 2u);
    // The parameter is JSON text; parsing it makes the comparison independent of key order.
    EXPECT_EQ(json::parse(events[0]["eventParam"].get<std::string>()),
              (json{{"character", "Princess"}, {"type", "hats"}, {"id", "hat_red"}}));
    EXPECT_EQ(
        json::parse(events[0]["eventParam2"].get<std::string>()),
        (json{{"iap", "bundle_iap"}, {"rewarded_video", false}, {"resource", 7}, {"resource_count", 30}}));
    EXPECT_EQ(json::parse(events[1]["eventParam2"].get<std::string>())["iap"], "hat_red_iap");

    // The first id ends up in eventParam2 and the second in eventParam3, and the closing false
    // becomes 0 in eventParam1. Swapping the two ids would change the meaning of the event without
    // any compile error.
    AnalyticsHelper::TrackCharacterOutfitChanged("hat_blue", "hat_red", "hats",
                                                 settings::WardrobeCharacterType::Hero, false);
    const json changed = Events("skin_was_changed").at(0);
    EXPECT_EQ(changed["eventParam1"], 0);
    EXPECT_EQ(json::parse(changed["eventParam2"].get<std::string>())["id"], "hat_blue");
    EXPECT_EQ(json::parse(changed["eventParam3"].get<std::string>()),
              (json{{"character", "Hero"}, {"type", "hats"}, {"id", "hat_red"}}));
    AnalyticsHelper::TrackCharacterOutfitPurchaseScreenOpening(outfit, "hats",
                                                               settings::WardrobeCharacterType::Hero, 4);
    EXPECT_EQ(Events("skin_screen_open").at(0)["eventParam1"], 4);
}

TEST_F(AnalyticsHelperTest, BackpackEventsReadTheDesignerRecordAndTheSavedPreviewCount) {
    LogCapture capture;
    // An id without a designer record logs one error and sends nothing, as the event's values
    // could not be filled in.
    AnalyticsHelper::BackpackPurchase("bag_ghost");
    EXPECT_TRUE(Calls().empty()) << "no such backpack";
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);

    // The preview number is counted by the helper's side, not passed in: two previews of the same
    // backpack report 1 and then 2.
    AnalyticsHelper::BackpackPreview("bag_big");
    AnalyticsHelper::BackpackPreview("bag_big");
    AnalyticsHelper::BackpackPurchase("bag_big");
    AnalyticsHelper::BackpackChange("bag_small", "bag_big", true);
    EXPECT_EQ(Events("backpack_screen_open"),
              (std::vector<json>{{{"eventParam1", 1}, {"eventParam2", "bag_big"}},
                                 {{"eventParam1", 2}, {"eventParam2", "bag_big"}}}));
    const json purchase = Events("backpack_purchase").at(0);
    // The call passes just the id, so this number and the price details below have to be looked
    // up.
    EXPECT_EQ(purchase["eventParam1"], 15);
    EXPECT_EQ(purchase["eventParam2"], "bag_big");
    EXPECT_EQ(json::parse(purchase["eventParam3"].get<std::string>()),
              (json{{"iap", "bag_pack"}, {"rewarded_video", true}, {"resource", 7}, {"resource_count", 40}}));
    EXPECT_EQ(
        Events("backpack_was_changed"),
        (std::vector<json>{{{"eventParam1", 1}, {"eventParam2", "bag_small"}, {"eventParam3", "bag_big"}}}));
}

TEST_F(AnalyticsHelperTest, RemoteOffersReportTheirPayloadAndTheKitsOfferPurchase) {
    const FakeOffer offer("o_1", "offer12", "{\"campaign\":7}");
    const FakeOffer unknown("o_2", "offer_gone", "p2");
    AnalyticsHelper::TrackRemoteOfferImpression(offer);
    AnalyticsHelper::TrackRemoteOfferClicked(offer);
    AnalyticsHelper::TrackRemoteOfferPurchaseFailed(offer, "cancelled");
    // Capturing starts after the first three events, so the messages compared below belong to the
    // purchase calls.
    LogCapture capture;
    // Without a service the product cannot be found, which gives a warning and no purchase. The
    // next call has a service but an unknown product and ends the same way; the third succeeds.
    AnalyticsHelper::TrackRemoteOfferPurchased(offer);  // no purchase service: unknown
    AnalyticsHelper::SetIapService(std::make_shared<FakeIapService>());
    AnalyticsHelper::TrackRemoteOfferPurchased(unknown);
    AnalyticsHelper::TrackRemoteOfferPurchased(offer);

    // The offer's payload is sent as the text it holds, without being parsed or wrapped.
    EXPECT_EQ(Events("gs_offer_imp"), (std::vector<json>{{{"eventParam", "{\"campaign\":7}"}}}));
    EXPECT_EQ(Events("gs_offer_click"), (std::vector<json>{{{"eventParam", "{\"campaign\":7}"}}}));
    EXPECT_EQ(Events("gs_offer_fail"),
              (std::vector<json>{{{"eventParam", "{\"campaign\":7}"}, {"eventParam2", "cancelled"}}}));
    EXPECT_EQ(capture.Messages(LogType::Warning),
              (std::vector<std::string>{
                  "Failed to track purchase offer with id 'o_1'. Unable to find product 'offer12'",
                  "Failed to track purchase offer with id 'o_2'. Unable to find product 'offer_gone'"}));
    EXPECT_EQ(
        capture.Messages(LogType::Log),
        (std::vector<std::string>{
            "Track offer purchase. Offer Id = 'o_1', Product Id = 'offer12', Payload = '{\"campaign\":7}'"}));
    std::vector<json> purchases;
    for (const json& call : Calls())
        if (call["call"] == "trackPurchaseOffer") purchases.push_back(call["params"]);
    // A single purchase is recorded from three calls. It carries the offer's payload under
    // "offer", not the offer's id.
    EXPECT_EQ(
        purchases,
        (std::vector<json>{{{"product", {{"id", "offer12"}, {"storeSpecificId", "com.wrenfall.offer12"}}},
                            {"offer", "{\"campaign\":7}"}}}));
}

TEST_F(AnalyticsHelperTest, LetterEventsNeedATrackingPayloadAndAClaimNeedsRewards) {
    FakeLetter tracked;
    tracked.id = "l_1";
    tracked.payload = "mail_payload";
    FakeLetter silent;
    silent.id = "l_2";
    // Copied from the tracked letter, so it has a payload, and a missing claim event can be due to
    // the missing rewards alone. The rewarded copy differs from it in that one flag.
    FakeLetter emptyGameLetter = tracked;
    emptyGameLetter.gameLetter = true;
    FakeLetter rewardedGameLetter = emptyGameLetter;
    rewardedGameLetter.rewards = true;

    LogCapture capture;
    for (const FakeLetter* letter : {&tracked, &silent}) {
        AnalyticsHelper::TrackLetterReceived(*letter);
        AnalyticsHelper::TrackLetterRead(*letter);
        AnalyticsHelper::TrackLetterClaimed(*letter);
    }
    AnalyticsHelper::TrackLetterClaimed(emptyGameLetter);
    AnalyticsHelper::TrackLetterClaimed(rewardedGameLetter);
    AnalyticsHelper::TrackMailScreenOrMessageOpened(true, 3);

    const std::vector<json> payload{{{"eventParam", "mail_payload"}}};
    EXPECT_EQ(Events("mail_received"), payload);
    EXPECT_EQ(Events("mail_read"), payload);
    // Four letters are claimed and two events arrive. The silent letter lacks a payload and the
    // empty game letter lacks rewards; the tracked letter is no game letter, so the reward rule
    // does not hold it back.
    EXPECT_EQ(Events("mail_claimed"), (std::vector<json>{payload[0], payload[0]}))
        << "the letter and the rewarded game letter";
    // One warning for each of the silent letter's three calls. The game letter without rewards is
    // skipped without a warning.
    EXPECT_EQ(capture.Messages(LogType::Warning),
              std::vector<std::string>(3, "Letter 'l_2' has no tracking payload."));
    EXPECT_EQ(Events("mail_screen_open"), (std::vector<json>{{{"eventParam1", 1}, {"eventParam2", 3}}}));
    EXPECT_TRUE(AnalyticsHelper::CheckLetterHasTrackingPayload(tracked));
    EXPECT_FALSE(AnalyticsHelper::CheckLetterHasTrackingPayload(silent));
}

// A rewarded-video button module as the helper reads it: its placement and its object's name.
struct FakeButtonModule {
    // The helper can accept a type defined in this test just through a template, so the accessor
    // names here must match the ones it calls.
    struct Object {
        std::string name;
        const std::string& Name() const { return name; }
    };
    // The tests fill the module with a braced list, so the placement has to stay ahead of the
    // object and the struct must stay without constructors.
    std::string placement;
    Object object;
    const std::string& AdsPlacement() const { return placement; }
    const Object& GetGameObject() const { return object; }
};

TEST_F(AnalyticsHelperTest, RewardedVideoOffersNeedAPlacement) {
    LogCapture capture;
    AnalyticsHelper::TrackRewardedVideoOffer("");
    // The text and the module forms both refuse an empty placement, with different messages: the
    // module form can name the object, "GiftButton", on which the placement is missing.
    AnalyticsHelper::TrackRewardedVideoOffer(FakeButtonModule{"", {"GiftButton"}});
    AnalyticsHelper::TrackRewardedVideoOffer("result_screen_x2");
    AnalyticsHelper::TrackRewardedVideoOffer(FakeButtonModule{"fail_skip", {"SkipButton"}});
    EXPECT_EQ(capture.Messages(LogType::Warning),
              (std::vector<std::string>{
                  "AdsPlacement is null or empty.",
                  "AdsPlacement is not specified in RewardedVideoButtonModule on object 'GiftButton'"}));
    std::vector<json> offers;
    for (const json& call : Calls())
        if (call["call"] == "trackRewardedOffer") offers.push_back(call["params"]);
    // The two refused offers must not appear here, and the others keep the order in which they
    // were sent, with an empty extra.
    EXPECT_EQ(offers, (std::vector<json>{{{"place", "result_screen_x2"}, {"extra", ""}},
                                         {{"place", "fail_skip"}, {"extra", ""}}}));
}

}  // namespace
}  // namespace wf::services
