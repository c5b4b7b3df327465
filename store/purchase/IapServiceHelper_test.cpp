/*
 * Checks the catalogue, the handlers and the id lookups on local services, without a platform
 * purchase. Configure also registers an analytics lookup that is global, so the tests that call it
 * directly take that lookup away again with SetIapService(nullptr). The log collected by the
 * fixture serves as evidence twice over: for the expected warnings and errors, and for the moment
 * at which analytics ran.
 */
#include "store/purchase/IapServiceHelper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/StoreSettings.h"
#include "store/purchase/IPurchaseFulfilment.h"
#include "store/purchase/IapProductIds.h"
#include "store/purchase/PurchaseTestSupport.h"

namespace wf::store {
namespace {

using platform::purchasing::ProductType;

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class IapServiceHelperTest : public testing::PurchaseTest {};

// Pins positions as well as content, so inserting or moving a product in IapProductIds::All shifts
// the indexes and the total expected here.
TEST_F(IapServiceHelperTest, DeclaresEveryProductInCatalogueOrderWithTheStoresIds) {
    IapConfig config = Catalogue();
    // An assertion that stops the test, because the checks below index into the list and would
    // read past the end of a shorter one.
    ASSERT_EQ(config.Products.size(), 238u);
    EXPECT_EQ(config.Products.front().ProductId(), "noads");
    EXPECT_EQ(config.Products[2].ProductId(), "coins1");
    EXPECT_EQ(config.Products[31].ProductId(), "tickets");
    EXPECT_EQ(config.Products[153].ProductId(), "fpoffer1")
        << "the free-or-paid cards follow the event offers";
    EXPECT_EQ(config.Products.back().ProductId(), "offer70");
    // Goes through the whole catalogue, so a product declared with the wrong type fails under its
    // own id.
    for (const ProductDeclaration& product : config.Products) {
        const bool noAds = product.ProductId() == "noads" || product.ProductId() == "noads2";
        EXPECT_EQ(product.Type(), noAds ? ProductType::NonConsumable : ProductType::Consumable)
            << product.ProductId();
    }
    const ProductDeclaration& coins = config.Products[2];
    EXPECT_EQ(coins.GetStoreId("GooglePlay"), "com.wren.fall.iap.coins1");
    EXPECT_EQ(coins.GetStoreId("AppleAppStore"), "com.wren.fall.iap.coins1");
    EXPECT_EQ(coins.GetStoreId("AmazonApps"), "com.nimbostar.wrenfall4amazon.iap.coins1.wfamza");
    // A store name without a declared id gives an empty optional, not an empty string or another
    // store's id.
    EXPECT_EQ(coins.GetStoreId("Other"), std::nullopt);
}

// Gives one consumable and one non-consumable an override in the same settings, so a single run
// shows the first redirected and the second refused.
TEST_F(IapServiceHelperTest, AnOverrideRedirectsAConsumablesStoreIdsOnly) {
    settings::IAPSettings settings;
    ser::FromJsonText(R"({"_iapStoreIdOverrides": [
        {"_baseIdSuffix": "coins1", "_overrideIdSuffix": "coins1b"},
        {"_baseIdSuffix": "noads", "_overrideIdSuffix": "noadsb"}]})",
                      settings);
    IapConfig config;
    // Takes the subscriptions in place of the game's shared instance, which therefore gains no
    // handlers from this test.
    IapService scratch;
    IapServiceHelper::Configure(config, scratch, &settings);
    // Removes the lookup that Configure registered, so later tests do not find one made for this
    // service.
    services::AnalyticsHelper::SetIapService(nullptr);
    const ProductDeclaration& noAds = config.Products[0];
    const ProductDeclaration& coins = config.Products[2];
    // The short id stays as it was; only the ids sent to the stores change.
    EXPECT_EQ(coins.ProductId(), "coins1");
    EXPECT_EQ(coins.GetStoreId("GooglePlay"), "com.wren.fall.iap.coins1b");
    EXPECT_EQ(coins.GetStoreId("AppleAppStore"), "com.wren.fall.iap.coins1b");
    EXPECT_EQ(coins.GetStoreId("AmazonApps"), "com.nimbostar.wrenfall4amazon.iap.coins1b.wfamza");
    EXPECT_EQ(noAds.GetStoreId("GooglePlay"), "com.wren.fall.iap.noads");
    // Comparing the whole log also shows that the accepted coins1 override produced no message.
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "warning: Product 'noads' is not consumable and cannot be overridden."});
}

// Counts handlers so that one dropped or attached twice is noticed; their order is checked by a
// separate test.
TEST_F(IapServiceHelperTest, ConfigureAttachesTheGamesHandlers) {
    IapConfig config;
    IapService scratch;
    IapServiceHelper::Configure(config, scratch, nullptr);
    services::AnalyticsHelper::SetIapService(nullptr);
    // Unfinished-transaction fulfilment, the purchase analytics, the first-purchase handling.
    EXPECT_EQ(scratch.PurchaseProductComplete.HandlerCount(), 3u);
    EXPECT_EQ(scratch.PurchaseProductIntended.HandlerCount(), 1u);
}

// The analytics' product lookup outlives the service it was made for (a test's, or a service made anew):
// once that service is gone the lookup knows no product and tells the id alone, touching nothing freed
// (the sanitized build fails this without the check).
TEST_F(IapServiceHelperTest, TheAnalyticsLookupOfAServiceGoneTellsTheIdAlone) {
    {
        // The inner block destroys the service while the global lookup made for it stays
        // registered.
        IapConfig config;
        IapService scratch;
        IapServiceHelper::Configure(config, scratch, nullptr);
    }
    // With the service gone there is no store id to find, so the id passed in comes back as the
    // answer.
    EXPECT_EQ(services::AnalyticsHelper::GetStroeProductId("noads"), "noads");
    services::AnalyticsHelper::SetIapService(nullptr);
}

// The handlers run in the order the game relies on: an unfinished transaction's goods first, then the
// purchase's analytics (seen here by the warning it logs for a result without a store product), then the
// counting of a succeeded purchase.
TEST_F(IapServiceHelperTest, TheHandlersRunUnfinishedGoodsThenAnalyticsThenTheCounting) {
    // Notes for each fulfilment call whether analytics had already logged their warning, which
    // turns the order of three handlers into two comparable strings.
    struct Recording final : IPurchaseFulfilment {
        std::vector<std::string> calls;
        // Supplied by the test, because the log belongs to the fixture and this local struct
        // cannot reach it by itself.
        std::function<bool()> analyticsSeen;
        void OpenProductContentSafety(const std::string&, IapOperationType) override {}
        void OnCompleteUnfinishedTransaction(const PurchaseProductResult&) override {
            calls.push_back(analyticsSeen() ? "unfinished after analytics" : "unfinished");
        }
        void OnPurchaseProductComplete(const PurchaseProductResult&) override {
            calls.push_back(analyticsSeen() ? "complete after analytics" : "complete");
        }
    };
    IapConfig config;
    IapService scratch;
    IapServiceHelper::Configure(config, scratch, nullptr);
    auto recording = std::make_shared<Recording>();
    // Searches the log afresh at each call, so the answer changes from false to true once the
    // analytics handler has run.
    recording->analyticsSeen = [this] {
        for (const std::string& line : Errors())
            if (line.find("has no store product") != std::string::npos) return true;
        return false;
    };
    // Set after Configure on purpose or not, this works because the handlers ask the service for
    // its fulfilment only when a result arrives.
    scratch.SetFulfilment(recording);
    // Product is left unset, since that is what makes analytics log the line searched for above.
    PurchaseProductResult result;
    result.ResultCode = PurchaseProductResultCode::Ok;
    result.ProductId = "coins1";
    // Raises the event directly, so only the subscribed handlers run and no operation is
    // completed.
    scratch.PurchaseProductComplete.Invoke(result);
    services::AnalyticsHelper::SetIapService(nullptr);
    // The first handler finds no warning and records "unfinished"; analytics then log it; the last
    // handler finds it and records "complete after analytics".
    EXPECT_EQ(recording->calls, (std::vector<std::string>{"unfinished", "complete after analytics"}));
}

// Covers a plain id, a store id, the bare prefix and another application's id, along with whether
// each one logs.
TEST_F(IapServiceHelperTest, ResolvesTheProductIdInsideAStoreId) {
    struct Case {
        const char* value;
        const char* id;
        bool logged;
    };
    const Case cases[] = {
        {"offer12", "offer12", false},
        {"com.wren.fall.iap.offer12", "offer12", false},
        {"com.wren.fall.iap.", "", false},
        {"com.other.game.iap.offer12", "com.other.game.iap.offer12", true},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count below belongs to that value alone.
        log.clear();
        EXPECT_EQ(IapServiceHelper::ResolveProductId(c.value), c.id) << c.value;
        EXPECT_EQ(Errors().size(), c.logged ? 1u : 0u) << c.value;
    }
    // Only the last case's message is left, because the log was cleared before it ran.
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "error: Failed to get product id from string 'com.other.game.iap.offer12'."});
}

// Includes 0, -1 and 26, which have no product and must give an empty id.
TEST_F(IapServiceHelperTest, MapsStoreBundleTypesToTheirProducts) {
    const std::pair<int, const char*> cases[] = {{1, "factorypack"},
                                                 {7, "starterpacknew"},
                                                 {16, "breederpacksale"},
                                                 {17, "minerpacksale"},
                                                 {24, "fashionpackpink"},
                                                 {25, "fashionpackpunk"},
                                                 {0, ""},
                                                 {-1, ""},
                                                 {26, ""}};
    for (const auto& [type, id] : cases) EXPECT_EQ(IapProductIds::IapProductIdByBundleType(type), id) << type;
    // Compares text, not pointers. The value has no "s" after "hunter", unlike the constant's
    // name.
    EXPECT_STREQ(IapProductIds::HuntersPackOffer, "hunterpack");
    EXPECT_STREQ(IapProductIds::FreePaidOffer1, "fpoffer1");
}

}  // namespace
}  // namespace wf::store
