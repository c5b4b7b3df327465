/*
 * Checks how exchange rates are looked up, gated behind a mission and derived from shop prices.
 * The tests build their settings from small JSON texts and share one fixture, which is made anew
 * on each call, so changes in one test don't reach another. The rate tool is followed through its
 * steps: one rate computed from a shop, an existing list updated in place, then a list set up from
 * the resources that have icons. Log output is captured where a missing icon has to be reported.
 */
#include "settings/ResourceExchangerSettings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/ResourceViewSettings.h"
#include "settings/ShopSettings.h"

namespace wf::settings {
namespace {

using ExchangeRate = ResourceExchangerSettings::ExchangeRate;
using RateCounts = ResourceExchangerSettings::RateCounts;

// Wood is listed twice on purpose: a single lookup must give the first entry (1 for 4), while the
// filtered list must keep both.
ResourceExchangerSettings Exchanger() {
    ResourceExchangerSettings exchanger;
    ser::FromJsonText(
        R"({"_resourceExchangerMissionRequired": "Level_1_mission_8", "_universalResource": "Token",
        "exchangeRates": [{"resource": "Wood", "rate": {"x": 1, "y": 4}}, {"resource": "Stone", "rate": {"x": 2, "y": 3}},
                          {"resource": "Wood", "rate": {"x": 9, "y": 9}}]})",
        exchanger);
    return exchanger;
}

TEST(ResourceExchangerSettings, RatesAndAvailability) {
    const ResourceExchangerSettings exchanger = Exchanger();
    const ExchangeRate* wood = exchanger.GetResourceExchangeRate(ResourceType::Wood);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->SendCount(), 1);
    EXPECT_EQ(wood->ReceiveCount(), 4);
    EXPECT_EQ(exchanger.GetResourceExchangeRate(ResourceType::Fish), nullptr);
    // The resource is read by name but written as its number, so "Wood" comes back as 1.
    EXPECT_EQ(ser::ToJson(*wood), (nlohmann::json{{"resource", 1}, {"rate", {{"x", 1}, {"y", 4}}}}));

    // Money has no rate in the fixture, so it adds nothing to the result and only Stone is left.
    std::vector<ResourceType> known{ResourceType::Stone, ResourceType::Money};
    const auto rates = exchanger.GetKnownResourceExchangeRates(known);
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0].Resource(), ResourceType::Stone);
    EXPECT_TRUE(exchanger.GetKnownResourceExchangeRates({}).empty());
    EXPECT_EQ(exchanger.GetKnownResourceExchangeRates({ResourceType::Wood}).size(), 2u) << "both Wood rates";

    // The callback holds the set by reference, so the insert below changes its answer without
    // building a new callback.
    std::set<std::string> completed;
    const auto isCompleted = [&](const std::string& id) { return completed.contains(id); };
    EXPECT_FALSE(exchanger.IsResourceExchangeAvailable(isCompleted));
    completed.insert("Level_1_mission_8");
    EXPECT_TRUE(exchanger.IsResourceExchangeAvailable(isCompleted));
    // The mission is already completed here, so the refusal comes from the switch. Working on a
    // copy keeps the original enabled for the null callback check.
    ResourceExchangerSettings disabled = exchanger;
    ser::FromJsonText(R"({"_resourceExchangerEnabled": false})", disabled);
    EXPECT_FALSE(disabled.IsResourceExchangeAvailable(isCompleted));
    EXPECT_FALSE(exchanger.IsResourceExchangeAvailable(nullptr));

    const ResourceExchangerSettings defaults;
    EXPECT_TRUE(defaults.ResourceExchangerEnabled());
    EXPECT_EQ(defaults.ResourceExchangerMissionRequired(), "");
    EXPECT_EQ(defaults.UniversalResourcePrice(), 18);
}

// The expected pairs fit the default universal price of 18: 360 money a unit gives 360 / 18 = 20
// to send for 1 received, and 2 money a unit gives 18 / 2 = 9 received for 1 sent. At 10 money, 18
// / 10 = 1.8 ends as 1, so the fraction is dropped, not rounded.
TEST(ResourceExchangerSettings, TheRateToolDerivesRatesFromShopPrices) {
    struct Case {
        const char* shopRate;  // price money for count units
        RateCounts rate;
    };
    const Case cases[] = {
        {R"({"_type": "Wood", "_count": 10, "_price": 100})", {1, 1}},  // 10 money a unit
        {R"({"_type": "Wood", "_count": 1, "_price": 360})", {20, 1}},  // 360 money a unit
        {R"({"_type": "Wood", "_count": 5, "_price": 10})", {1, 9}},    // 2 money a unit
        {R"({"_type": "Wood", "_count": 0, "_price": 10})", {1, 1}},    // no count: not finite
        {R"({"_type": "Wood", "_count": 3, "_price": 0})", {1, 1}},     // free
        {R"({"_type": "Stone", "_count": 1, "_price": 360})", {1, 1}},  // no shop rate for Wood
    };
    const ResourceExchangerSettings exchanger = Exchanger();
    for (const Case& c : cases) {
        ShopSettings shop;
        ser::FromJsonText(std::string(R"({"_resourceExchanges": [)") + c.shopRate + "]}", shop);
        // A fresh pair for each case keeps one case's result from passing for the next one's.
        RateCounts rate;
        exchanger.GetResourcesCourse(ResourceType::Wood, shop, rate.x, rate.y);
        EXPECT_EQ(rate, c.rate) << c.shopRate;
    }

    // The shop lists Stone before Wood, the reverse of the fixture, so the update passes only if
    // it matches by resource and not by position.
    ShopSettings shop;
    ser::FromJsonText(R"({"_resourceExchanges": [{"_type": "Stone", "_count": 1, "_price": 360},
                                                  {"_type": "Wood", "_count": 5, "_price": 10}]})",
                      shop);
    ResourceExchangerSettings updated = Exchanger();
    updated.UpdateResourceExchangeRates(shop);
    ASSERT_EQ(updated.ExchangeRates().size(), 3u);
    EXPECT_EQ(updated.ExchangeRates()[0].Rate(), (RateCounts{1, 9}));
    EXPECT_EQ(updated.ExchangeRates()[1].Rate(), (RateCounts{20, 1}));

    // Set up from scratch: every resource with an icon, but the universal one and the excluded kinds.
    ResourceViewSettings view;
    const nlohmann::json icons = nlohmann::json::parse(R"({"_resourceIcons": [
        {"_type": "Stone", "_sprite": "i"}, {"_type": "Wood", "_sprite": "i"}, {"_type": "Token", "_sprite": "i"},
        {"_type": "Sapphire", "_sprite": "i"}]})");
    view.ReadDesignerFields(ser::JsonReader(icons, nullptr));
    LogCapture capture;  // every resource without an icon is logged
    updated.SetupResourceExchangeRates(view, shop,
                                       [](ResourceType type) { return type == ResourceType::Sapphire; });
    // Three rates become two: the setup replaces the old list, duplicate Wood included, instead of
    // adding to it. Wood comes first although both the icons and the shop start with Stone.
    ASSERT_EQ(updated.ExchangeRates().size(), 2u);
    EXPECT_EQ(updated.ExchangeRates()[0].Resource(), ResourceType::Wood);
    EXPECT_EQ(updated.ExchangeRates()[0].Rate(), (RateCounts{1, 9}));
    EXPECT_EQ(updated.ExchangeRates()[1].Resource(), ResourceType::Stone);
    EXPECT_FALSE(capture.Messages(LogType::Error).empty());
}

}  // namespace
// The icon check comes before the skips, so the universal resource's missing icon is reported like any
// other, although it is never listed.
TEST(ResourceExchangerSettings, TheRateToolReportsAMissingIconOfTheUniversalResource) {
    ResourceViewSettings view;
    const nlohmann::json icons =
        nlohmann::json::parse(R"({"_resourceIcons": [{"_type": "Stone", "_sprite": "i"}]})");
    view.ReadDesignerFields(ser::JsonReader(icons, nullptr));
    const ResourceExchangerSettings exchanger = Exchanger();  // universal: Token, which has no icon
    LogCapture capture;
    // A null exclusion callback is accepted and excludes nothing. Wood is missing from the result
    // although the fixture has rates for it, because the list depends on icons and not on existing
    // rates.
    const std::vector<ResourceType> listed = exchanger.GetResourcesForExchange(view, nullptr);
    EXPECT_EQ(listed, std::vector<ResourceType>{ResourceType::Stone});
    EXPECT_TRUE(capture.Contains("Missing ResourceIcon for resource 'Token'."));
}

}  // namespace wf::settings
