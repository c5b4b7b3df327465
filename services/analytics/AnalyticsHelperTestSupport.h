#pragma once
// Shared by the analytics helper tests: a registered save in a temporary data folder with the designer
// data the helper reads, a reader of the kit's recorded calls, and stand-ins for the purchase service,
// offers, letters and outfits. The fixture's set-up (AnalyticsHelperTestSupport.cc) and the readers and
// stand-ins (AnalyticsKitCallsTestSupport.cc) are compiled once, so a test that does not touch the save
// includes neither the save's header nor the JSON parsing of the calls.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/JsonTestSupport.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsRecords.h"
#include "services/analytics/SaveServices.h"
#include "settings/SettingsEnums.h"
#include "storage/save/ResourceStorageTestSupport.h"

namespace wf::services::testing {

// A registered save in a temporary data folder, reporting through the game's own save services; the kit
// writes its calls there.
class AnalyticsHelperTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Every kit call so far: {"call", "name", "params"}.
    static std::vector<nlohmann::json> Calls();
    // The parameters of the events tracked under the name.
    static std::vector<nlohmann::json> Events(const std::string& name);
    // The single event of the name, with its JSON parameter parsed.
    static nlohmann::json Payload(const std::string& name, const char* parameter = "eventParam");

    wf::testing::TempDir _resources;
    SaveServices _saveServices;
};

// The level funnel's kit calls, one short line each.
std::vector<std::string> FunnelCalls(const std::vector<nlohmann::json>& calls);

// A mission as the missions manager reports it.
void ShowMission(int level, const std::string& id);

// The purchase service knows a product by a store id of its own, and "no_store_id" without one.
class FakeIapService final : public IAnalyticsIapService {
public:
    std::optional<platform::CorvKitPurchasedProduct> GetProduct(const std::string& productId) const override;
};

struct FakeOffer final : IAnalyticsOffer {
    std::string id, productId, payload;
    FakeOffer(std::string i, std::string p, std::string t);
    const std::string& Id() const override;
    const std::string& ProductId() const override;
    const std::string& TrackingPayload() const override;
};

struct FakeLetter final : IAnalyticsLetter {
    std::string id, payload;
    bool gameLetter = false, rewards = false;
    const std::string& Id() const override;
    const std::string& TrackingPayload() const override;
    bool IsGameLetter() const override;
    bool HasRewards() const override;
};

struct FakeOutfit final : IAnalyticsOutfitItem {
    std::string id = "hat_red", iap = "hat_red_iap";
    const std::string& ItemId() const override;
    const std::string& Iap() const override;
    bool AvailableForVideo() const override;
    settings::ResourceType PriceType() const override;
    int PriceAmount() const override;
};

// The store's tag events, each as {"name", "tag", "eventParam1".."eventParam4"}.
std::vector<nlohmann::json> TagEvents(const std::vector<nlohmann::json>& calls);

// One tag event as TagEvents lists it.
nlohmann::json Tag(const char* name, const char* tag, int initiator, int code, const char* source,
                   const char* extra);

// A purchase result of the product under its store id; Ok is a success.
PurchaseProductResult Result(const std::string& productId, PurchaseProductResultCode code);

}  // namespace wf::services::testing
