// The readers of the kit's recorded calls and the stand-ins of AnalyticsHelperTestSupport.h; apart from
// the fixture's set-up, so that neither this file nor that one builds both the save and the JSON readers.
#include "services/analytics/AnalyticsHelperTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>

#include "services/analytics/AnalyticsHelper.h"

namespace wf::services::testing {

using nlohmann::json;
using platform::CorvKit;

// Reads the kit's analytics file afresh on each call, one JSON value per line in the order
// written, so a test can call it again after a further step and see what was added.
std::vector<json> AnalyticsHelperTest::Calls() {
    std::vector<json> calls;
    const auto path = CorvKit::AnalyticsFilePath();
    if (!std::filesystem::exists(path)) return calls;
    std::istringstream in(wf::testing::ReadFile(path));
    for (std::string line; std::getline(in, line);) calls.push_back(json::parse(line));
    return calls;
}

// Keeps only trackEvent calls of this name, in file order, and returns just their params; calls
// recorded under another call name, such as trackLevelStarted or trackTagEvent, are left out.
std::vector<json> AnalyticsHelperTest::Events(const std::string& name) {
    std::vector<json> events;
    for (const json& call : Calls())
        if (call["call"] == "trackEvent" && call["name"] == name) events.push_back(call["params"]);
    return events;
}

// Unpacks an event parameter that is itself JSON text by parsing the string a second time. The
// parameter must be present in the event and hold a string.
json AnalyticsHelperTest::Payload(const std::string& name, const char* parameter) {
    const auto events = Events(name);
    if (events.size() != 1) {
        // ADD_FAILURE marks the test as failed without returning, and the fatal macros cannot be
        // used in a function that returns a value; the caller therefore goes on with a null JSON
        // value.
        ADD_FAILURE() << name << " sent " << events.size() << " times";
        return json();
    }
    return json::parse(events[0][parameter].get<std::string>());
}

// Level and chunk calls become short lines, so a whole sequence can be compared at once; calls of
// other kinds leave no line. Failing level 5 with score 120 gives "fail 5 120". Completion puts
// the tag in quotes, which keeps an empty tag visible.
std::vector<std::string> FunnelCalls(const std::vector<json>& calls) {
    std::vector<std::string> lines;
    for (const json& c : calls) {
        const std::string call = c["call"];
        const json& p = c["params"];
        if (call == "trackLevelStarted")
            lines.push_back("start " + p["tag"].get<std::string>() + " " +
                            std::to_string(p["level"].get<int>()));
        else if (call == "trackLevelCompleted")
            lines.push_back("complete '" + p["tag"].get<std::string>() + "' " +
                            std::to_string(p["level"].get<int>()) + " " +
                            std::to_string(p["score"].get<int>()));
        else if (call == "trackLevelFailed")
            lines.push_back("fail " + std::to_string(p["level"].get<int>()) + " " +
                            std::to_string(p["score"].get<int>()));
        else if (call == "trackChunkStarted")
            lines.push_back("chunk " + p["name"].get<std::string>() + " " +
                            std::to_string(p["sequenceNumber"].get<int>()));
        else if (call == "trackChunkCompleted")
            lines.push_back("chunk complete");
        else if (call == "trackChunkFailed")
            lines.push_back("chunk fail");
    }
    return lines;
}

void ShowMission(int level, const std::string& id) {
    AnalyticsHelper::TrackLevelStarted(level, id);
    AnalyticsHelper::TrackLevelStageStarted(id, 1);
}

// Covers three outcomes: a full product ("gems_1" gives "com.wrenfall.gems_1"), a product whose
// second text is empty, and no product for an id that is not listed here.
std::optional<platform::CorvKitPurchasedProduct> FakeIapService::GetProduct(
    const std::string& productId) const {
    if (productId == "gems_1" || productId == "offer12")
        return platform::CorvKitPurchasedProduct{productId, "com.wrenfall." + productId};
    if (productId == "no_store_id") return platform::CorvKitPurchasedProduct{productId, ""};
    return std::nullopt;
}

FakeOffer::FakeOffer(std::string i, std::string p, std::string t)
    : id(std::move(i)), productId(std::move(p)), payload(std::move(t)) {}
const std::string& FakeOffer::Id() const {
    return id;
}
const std::string& FakeOffer::ProductId() const {
    return productId;
}
const std::string& FakeOffer::TrackingPayload() const {
    return payload;
}

const std::string& FakeLetter::Id() const {
    return id;
}
const std::string& FakeLetter::TrackingPayload() const {
    return payload;
}
bool FakeLetter::IsGameLetter() const {
    return gameLetter;
}
bool FakeLetter::HasRewards() const {
    return rewards;
}

const std::string& FakeOutfit::ItemId() const {
    return id;
}
const std::string& FakeOutfit::Iap() const {
    return iap;
}
bool FakeOutfit::AvailableForVideo() const {
    return false;
}
settings::ResourceType FakeOutfit::PriceType() const {
    return settings::ResourceType::Gold;
}
int FakeOutfit::PriceAmount() const {
    return 30;
}

// Copies the name in beside the params, which gives flat objects that can be compared directly
// with those built by Tag.
std::vector<json> TagEvents(const std::vector<json>& calls) {
    std::vector<json> events;
    for (const json& call : calls)
        if (call["call"] == "trackTagEvent") {
            json event = call["params"];
            event["name"] = call["name"];
            events.push_back(event);
        }
    return events;
}

// The list of name and value pairs becomes a JSON object, so the order of the keys does not matter
// in a comparison.
json Tag(const char* name, const char* tag, int initiator, int code, const char* source, const char* extra) {
    return {{"name", name},          {"tag", tag},          {"eventParam1", initiator}, {"eventParam2", code},
            {"eventParam3", source}, {"eventParam4", extra}};
}

// The product is filled in for failure codes too; only Ok sets the success flag. Its second text
// follows the same pattern as FakeIapService::GetProduct.
PurchaseProductResult Result(const std::string& productId, PurchaseProductResultCode code) {
    return PurchaseProductResult(code, productId,
                                 platform::CorvKitPurchasedProduct{productId, "com.wrenfall." + productId},
                                 code == PurchaseProductResultCode::Ok);
}

}  // namespace wf::services::testing
