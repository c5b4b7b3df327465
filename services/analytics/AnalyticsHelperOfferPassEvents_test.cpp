/*
 * Checks the parameters of the offer, pass and game event calls with one table. A row holds an
 * event name, a function that makes one helper call, and the parameters expected from it. The loop
 * clears the recorded calls, runs the row's function, reads the event back by name and compares
 * the complete parameter object. Where a parameter is itself JSON text, it is parsed first, so the
 * order of its keys does not matter.
 */
#include "services/analytics/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::services {
namespace {

using nlohmann::json;
using platform::CorvKit;
using testing::AnalyticsHelperTest;

// ---- offers, passes and game events ----

TEST_F(AnalyticsHelperTest, OfferPassAndGameEventPayloads) {
    using A = AnalyticsHelper;
    // One fixed UTC time serves the whole table. The expected text comes from the same object, so
    // the test does not depend on how the format is spelled.
    const DateTime time(2026, 12, 27, 10, 30, 0, 0, DateTimeKind::Utc);
    const std::string iso = time.ToIsoString();
    // The location is not an argument of the offer call below; the helper takes it from the save,
    // so it has to be set before the table runs.
    storage::SaveGroup<storage::SaveLocationMembers>(*_save).SetCurrentLocation("DistantIsland_46_Fishing");
    struct Case {
        std::string event;
        // A plain function pointer, so the rows can use lambdas without captures only. That is why
        // the time is passed in as an argument; rows whose helper takes no time ignore it.
        void (*send)(DateTime);
        json params;  // the event's parameters, a JSON text among them parsed
        // Names the parameter that holds JSON text, or is null when the parameters are compared as
        // they are. The mission list "[\"m_a\"]" belongs to the second kind: it looks like JSON
        // but is passed through and compared as text.
        const char* jsonParameter;
    };
    // Flags are expected as the numbers 1 and 0, not as JSON booleans. For the claimed mission
    // reward, the arguments 3, false, true become eventParam1 3, eventParam2 0 and
    // is_manually_claimed 1. The fp_season_get_rewards row passes its event name as the last
    // argument, because that helper does not fix the name itself.
    const Case cases[] = {
        {"iap_offer_old",
         [](DateTime) {
             // Both enum values are sent as snake case text: IapOfferPressed as
             // "iap_offer_pressed" and OfferTraider as "offer_traider".
             A::TrackIAPOfferEvent(IAPOfferEventType::IapOfferPressed, "bundle_3",
                                   IAPOfferEventSource::OfferTraider);
         },
         {{"eventParam", "iap_offer_pressed"},
          {"eventParam2",
           {{"offerId", "bundle_3"}, {"location", "DistantIsland_46_Fishing"}, {"source", "offer_traider"}}}},
         "eventParam2"},
        {"freepaid_offer_screen_open",
         [](DateTime t) { A::TrackOpenFreePaidOfferEvent(t, true, "fp_1", 2, "0"); },
         {{"eventParam", {{"auto_open", 1}, {"offer_id", "fp_1"}, {"product_id", "0"}, {"card_id", 2}}}},
         "eventParam"},
        {"freepaid_offer_card_clicked",
         [](DateTime t) { A::TrackFreePaidOfferClickedEvent(t, "fp_1", 3, "fp_card_3"); },
         {{"eventParam", {{"offer_id", "fp_1"}, {"card_id", 3}, {"product_id", "fp_card_3"}}}},
         "eventParam"},
        {"freepaid_offer_purchase",
         [](DateTime t) { A::TrackFreePaidOfferPurchase(t, false, "fp_1", 3, "fp_card_3"); },
         {{"eventParam",
           {{"auto_open", 0}, {"offer_id", "fp_1"}, {"card_id", 3}, {"product_id", "fp_card_3"}}}},
         "eventParam"},
        {"freepaid_offer_purchase_fail",
         [](DateTime t) { A::TackFreePaidPurchaseFailed(t, "fp_1", 3, "fp_card_3", "timeout"); },
         {{"eventParam",
           {{"offer_id", "fp_1"}, {"card_id", 3}, {"product_id", "fp_card_3"}, {"reason", "timeout"}}}},
         "eventParam"},
        {"season_premium_paid",
         [](DateTime) { A::BPSeasonPremiumPaid("bp_s2", "bp_premium", 2); },
         {{"eventParam1", 2}, {"eventParam2", "bp_s2"}, {"eventParam3", "bp_premium"}},
         nullptr},
        {"fp_season_get_rewards",
         [](DateTime) { A::SeasonGetRewards("fp_s1", 6, 0, "fp_season_get_rewards"); },
         {{"eventParam1", 6}, {"eventParam2", 0}, {"eventParam", "fp_s1"}},
         nullptr},
        {"season_unlock_day",
         [](DateTime) { A::BPSeasonUnlockDay("bp_s2", 4); },
         {{"eventParam1", 4}, {"eventParam2", "bp_s2"}},
         nullptr},
        {"fp_season_premium_paid",
         [](DateTime) { A::FPSeasonPremiumPaid("fp_s1", "fp_premium", 1, 0); },
         {{"eventParam1", 1}, {"eventParam2", 0}, {"eventParam3", "fp_s1"}, {"eventParam4", "fp_premium"}},
         nullptr},
        {"fp_season_mission_available",
         [](DateTime) { A::FPMissionRefresh("fp_s1", "[\"m_a\"]"); },
         {{"eventParam", "fp_s1"}, {"eventParam2", "[\"m_a\"]"}},
         nullptr},
        {"fp_season_mission_done",
         [](DateTime) { A::FPMissionCompleted("fp_s1", "m_a", 3, true); },
         {{"eventParam1", 3}, {"eventParam2", 1}, {"eventParam3", "fp_s1"}, {"eventParam4", "m_a"}},
         nullptr},
        {"fp_season_mission_claim_reward",
         [](DateTime) { A::FPMissionRewardClaimed("fp_s1", "m_a", 3, false, true); },
         {{"eventParam1", 3},
          {"eventParam2", 0},
          {"eventParam3", "fp_s1"},
          {"eventParam4", {{"mission_id", "m_a"}, {"is_manually_claimed", 1}}}},
         "eventParam4"},
        {"fp_season_rank_new",
         [](DateTime) { A::FPSeasonNewRank("fp_s1", 5); },
         {{"eventParam1", 5}, {"eventParam2", "fp_s1"}},
         nullptr},
        {"season_open", [](DateTime) { A::BPSeasonOpen("bp_s2"); }, {{"eventParam", "bp_s2"}}, nullptr},
        {"fp_season_mission_open",
         [](DateTime) { A::FPMissionOpen("fp_s1"); },
         {{"eventParam", "fp_s1"}},
         nullptr},
        {"event_start",
         [](DateTime t) { A::TrackGameEventStart(t, "halloween", 600, 12); },
         {{"eventParam", {{"launch", "halloween"}, {"time_to_end", 600}, {"event_currency_amount", 12}}}},
         "eventParam"},
        {"event_shop_open",
         [](DateTime t) { A::TrackGameEventShopOpen(t, "halloween", 600, 12, true); },
         {{"eventParam",
           {{"launch", "halloween"}, {"time_to_end", 600}, {"event_currency_amount", 12}, {"auto_open", 1}}}},
         "eventParam"},
        {"event_shop_buy",
         [](DateTime t) { A::TrackGameEventShopBuy(t, "halloween", 600, 12, false, 3, "pumpkin", 40, true); },
         {{"eventParam",
           {{"launch", "halloween"},
            {"time_to_end", 600},
            {"event_currency_amount", 12},
            {"auto_open", 0},
            {"limit", 3},
            {"id", "pumpkin"},
            {"price", 40},
            {"success", 1}}}},
         "eventParam"},
        {"event_bundle_shop_buy",
         [](DateTime t) {
             // A bundle reports the name of its price in price_type and the amount 90 under
             // ticket_price, while the plain shop purchase above uses a single price key. The
             // final false becomes success 0.
             A::TrackGameEventBundleShopBuy(t, "halloween", 600, 12, true, "b_1", "Ticket", 90, false);
         },
         {{"eventParam",
           {{"launch", "halloween"},
            {"time_to_end", 600},
            {"event_currency_amount", 12},
            {"auto_open", 1},
            {"id", "b_1"},
            {"price_type", "Ticket"},
            {"ticket_price", 90},
            {"success", 0}}}},
         "eventParam"},
        {"event_end",
         [](DateTime t) { A::TrackGameEventEnd(t, "halloween", 2, 50, 48, 7); },
         {{"eventParam",
           {{"launch", "halloween"},
            {"event_currency_amount", 2},
            {"event_currency_get", 50},
            {"event_currency_spend", 48},
            {"convert_amount", 7}}}},
         "eventParam"},
    };
    for (const Case& c : cases) {
        // Without this, calls from earlier rows would still be in the file when the next one is
        // read.
        std::filesystem::remove(CorvKit::AnalyticsFilePath());
        c.send(time);
        const auto events = Events(c.event);
        // Stops before events[0] is read from an empty list, and also catches a call that sends
        // its event twice.
        ASSERT_EQ(events.size(), 1u) << c.event;
        // Working copies, because the JSON text is replaced by its parsed form and the time may be
        // added to the expectation.
        json params = events[0];
        json expected = c.params;
        if (c.jsonParameter) {
            params[c.jsonParameter] = json::parse(params[c.jsonParameter].get<std::string>());
            // Timed payloads carry the caller's time.
            if (params[c.jsonParameter].contains("time")) {
                // The time is checked on its own and then added to the expected payload; otherwise
                // the full comparison below would fail on a key the table does not list.
                EXPECT_EQ(params[c.jsonParameter]["time"], iso) << c.event;
                expected[c.jsonParameter]["time"] = iso;
            }
        }
        // Compares whole objects, so an extra, missing or renamed parameter fails as well as a
        // wrong value.
        EXPECT_EQ(params, expected) << c.event;
    }
}

}  // namespace
}  // namespace wf::services
