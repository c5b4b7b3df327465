/*
 * Tests the batching at three levels. Tables of changes are fed to a bare ResourceChangeCache to
 * pin down the merge rules; a fixture with a recording sender checks routing, differences and the
 * order of a flush; and a last fixture uses the default sender and reads the resulting events back
 * from the kit's analytics file. Expected values are compared as whole lists, so a wrong order or
 * an extra entry fails as surely as a wrong sum.
 */
#include "session/analytics/SessionResourceAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelper.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/ResourceStorageTestSupport.h"

namespace wf::session {
namespace {

using settings::ResourceType;
using storage::Currency;

// ResourceState has no equality operator, so its values are copied into this comparable form. The
// fields run source, total, diff, unlike the ResourceState constructor, which takes the source
// last.
struct Entry {
    std::string source;
    int total;
    int diff;
    bool operator==(const Entry&) const = default;
};
// GoogleTest finds this operator and uses it to print readable entries when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "{" << e.source << ", " << e.total << ", " << e.diff << "}";
}

// Returns copies, so the result stays valid after the cache is gone; Feed relies on this, as its
// cache is a local.
std::vector<Entry> Entries(const ResourceChangeCache& cache) {
    std::vector<Entry> entries;
    for (const ResourceState& state : cache.Cache())
        entries.push_back({state.Source, state.Total, state.Diff});
    return entries;
}

struct Change {
    int diff;
    const char* placement;
};

// Feeds the changes in order, the total growing by each diff from 100.
std::vector<Entry> Feed(const std::vector<Change>& changes) {
    ResourceChangeCache cache;
    int total = 100;
    for (const Change& change : changes) {
        // The total is raised before the call because AddValue expects the amount after the
        // change: a first change of +5 is passed with total 105.
        total += change.diff;
        cache.AddValue(total, change.diff, change.placement);
    }
    return Entries(cache);
}

TEST(ResourceChangeCacheTest, MergesOnlyTheNewestRunOfOneDirectionAndSource) {
    struct Case {
        const char* name;
        std::vector<Change> changes;
        std::vector<Entry> expected;
    };
    // Each expected total is the one passed with the newest change of its run. In the case with a
    // decrease, the totals passed are 105, 103 and 106; the -2 lies between the two increases from
    // a, so the search stops there and all three entries remain. In the blank case the three
    // placements become one source, and 1 + 2 + 3 gives +6 at total 106.
    const std::vector<Case> cases = {
        {"same source merges", {{5, "collect_drop"}, {3, "collect_drop"}}, {{"collect_drop", 108, 8}}},
        {"merged entry moves to the end", {{5, "a"}, {3, "b"}, {2, "a"}}, {{"b", 108, 3}, {"a", 110, 7}}},
        {"a decrease ends the search",
         {{5, "a"}, {-2, "b"}, {3, "a"}},
         {{"a", 105, 5}, {"b", 103, -2}, {"a", 106, 3}}},
        {"decreases merge too", {{-4, "buy"}, {-6, "buy"}}, {{"buy", 90, -10}}},
        {"opposite directions of one source stay apart",
         {{5, "a"}, {-5, "a"}},
         {{"a", 105, 5}, {"a", 100, -5}}},
        {"a zero is its own entry and stops the search",
         {{5, "a"}, {0, "a"}, {3, "a"}},
         {{"a", 105, 5}, {"a", 105, 0}, {"a", 108, 3}}},
        {"zeros never merge with each other", {{0, "a"}, {0, "a"}}, {{"a", 100, 0}, {"a", 100, 0}}},
        {"blank placements are unknown and merge",
         {{1, ""}, {2, "   "}, {3, "\t\n"}},
         {{SessionResourceAnalytics::UnknownPlacement, 106, 6}}},
        {"a named placement is not unknown",
         {{1, ""}, {2, "unknown"}},
         {{"unknown_placement", 101, 1}, {"unknown", 103, 2}}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure below, which would otherwise not tell which row
        // failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Feed(c.changes), c.expected);
    }
}

TEST(ResourceChangeCacheTest, MergedSumsSaturateInsteadOfWrapping) {
    ResourceChangeCache cache;
    // The totals play no part in the sum; only the two changes add up, to 4,000,000,000, beyond
    // what 32 bits can hold.
    cache.AddValue(1, 2'000'000'000, "a");
    cache.AddValue(2, 2'000'000'000, "a");
    ASSERT_EQ(cache.Cache().size(), 1u);
    EXPECT_EQ(cache.Cache()[0].Diff, std::numeric_limits<std::int32_t>::max());
}

// One record type serves both callbacks, so a single list shows the order between currencies and
// resources. The "currency " prefix keeps a currency apart from a resource type with the same
// number.
struct Sent {
    std::string kind;  // "currency <n>" or the resource type's number
    int total;
    int diff;
    std::string placement;
    bool operator==(const Sent&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << "{" << s.kind << ", " << s.total << ", " << s.diff << ", " << s.placement << "}";
}

class SessionResourceAnalyticsTest : public ::testing::Test {
protected:
    SessionResourceAnalytics::Sender Recorder() {
        // Both lambdas write through this, so the sender may only be used while the fixture is
        // alive.
        return {[this](int currency, int total, int diff, const std::string& placement) {
                    sent.push_back({"currency " + std::to_string(currency), total, diff, placement});
                },
                [this](ResourceType type, int total, int diff, const std::string& placement) {
                    sent.push_back({std::to_string(static_cast<int>(type)), total, diff, placement});
                }};
    }
    // Must give the same text as the resource lambda in Recorder, or expected and recorded kinds
    // would never match.
    static std::string R(ResourceType type) { return std::to_string(static_cast<int>(type)); }

    // Declared before analytics, so the list the recorder writes to is built first and destroyed
    // last.
    std::vector<Sent> sent;
    SessionResourceAnalytics analytics{Recorder()};
};

TEST_F(SessionResourceAnalyticsTest, BatchesEveryCarriedTypeButCurrenciesAndFossils) {
    // The first and last keys are checked as well as the count, because the creation order decides
    // the sending order.
    ASSERT_EQ(analytics.CurrenciesCache().size(), 4u);
    EXPECT_EQ(analytics.CurrenciesCache()[0].first, Currency::Money);
    EXPECT_EQ(analytics.CurrenciesCache()[3].first, Currency::Scroll);
    EXPECT_TRUE(analytics.ResourcesCache().empty());  // filled when the session is enabled

    analytics.BuildResourceCaches();
    for (ResourceType type : {ResourceType::None, ResourceType::Gold, ResourceType::Money,
                              ResourceType::Ticket, ResourceType::Scroll, ResourceType::FossilCommon})
        EXPECT_EQ(analytics.FindCache(type), nullptr) << static_cast<int>(type);
    // The excluded list names only one fossil type; the others are kept out by the IsFossil check,
    // so the whole fossil list is tried here.
    for (ResourceType fossil : storage::ResourceStorageContainer::FossilResourceTypes())
        EXPECT_EQ(analytics.FindCache(fossil), nullptr) << static_cast<int>(fossil);
    for (ResourceType type :
         {ResourceType::Wood, ResourceType::Stone, ResourceType::Diamond, ResourceType::Caramel})
        EXPECT_NE(analytics.FindCache(type), nullptr) << static_cast<int>(type);
    // A value with two names has one cache.
    int gears = 0;
    // Counts by value rather than by name; a cache made for each name would give more than one.
    for (const auto& [type, cache] : analytics.ResourcesCache()) gears += type == ResourceType::Gear ? 1 : 0;
    EXPECT_EQ(gears, 1);
}

TEST_F(SessionResourceAnalyticsTest, BuildingAgainKeepsWhatWasCached) {
    analytics.BuildResourceCaches();
    const std::size_t count = analytics.ResourcesCache().size();
    analytics.OnPlayerResourceUpdated(ResourceType::Wood, 5, 0, "collect_drop");
    // The second build finds the list filled and returns at once, so neither the number of caches
    // nor the +5 already cached for Wood may change.
    analytics.BuildResourceCaches();
    EXPECT_EQ(analytics.ResourcesCache().size(), count);
    EXPECT_EQ(Entries(*analytics.FindCache(ResourceType::Wood)),
              (std::vector<Entry>{{"collect_drop", 5, 5}}));
}

TEST_F(SessionResourceAnalyticsTest, FeedsResourcesByDifferenceAndCurrenciesByIndex) {
    analytics.BuildResourceCaches();
    // The differences are 12 - 7 = +5 and 4 - 12 = -8. Opposite directions never merge, so two
    // entries are expected.
    analytics.OnPlayerResourceUpdated(ResourceType::Wood, 12, 7, "collect_drop");
    analytics.OnPlayerResourceUpdated(ResourceType::Wood, 4, 12, "building");
    // Money has a currency cache but no resource cache, so this call must leave no trace; the last
    // check makes sure it did not end up in the currency cache.
    analytics.OnPlayerResourceUpdated(ResourceType::Money, 50, 0,
                                      "collect_drop");  // currencies come as currencies
    analytics.OnCurrencyChanged(static_cast<int>(Currency::Gold), 30, 10, "iap");
    analytics.OnCurrencyChanged(7, 30, 10, "iap");  // no such currency
    EXPECT_EQ(Entries(*analytics.FindCache(ResourceType::Wood)),
              (std::vector<Entry>{{"collect_drop", 12, 5}, {"building", 4, -8}}));
    EXPECT_EQ(Entries(*analytics.FindCache(Currency::Gold)), (std::vector<Entry>{{"iap", 30, 10}}));
    EXPECT_TRUE(analytics.FindCache(Currency::Money)->Cache().empty());
}

TEST_F(SessionResourceAnalyticsTest, SendsCurrenciesThenResourcesInCreationOrderAndEmptiesTheCaches) {
    analytics.BuildResourceCaches();
    // Fed deliberately out of order: Stone before Wood, Scroll before Money, resources before
    // currencies. The flush must still follow creation order. The two Wood changes, +5 and 8 - 5 =
    // +3, arrive as one entry of +8 at total 8.
    analytics.OnPlayerResourceUpdated(ResourceType::Stone, 2, 0, "collect_drop");
    analytics.OnPlayerResourceUpdated(ResourceType::Wood, 5, 0, "collect_drop");
    analytics.OnPlayerResourceUpdated(ResourceType::Wood, 8, 5, "collect_drop");
    analytics.OnCurrencyChanged(static_cast<int>(Currency::Scroll), 3, 3, "quest");
    analytics.OnCurrencyChanged(static_cast<int>(Currency::Money), 90, -10, "");
    analytics.SendAnalytics();
    EXPECT_EQ(sent, (std::vector<Sent>{{"currency 0", 90, -10, "unknown_placement"},
                                       {"currency 3", 3, 3, "quest"},
                                       {R(ResourceType::Wood), 8, 8, "collect_drop"},
                                       {R(ResourceType::Stone), 2, 2, "collect_drop"}}));
    for (const auto& [currency, cache] : analytics.CurrenciesCache()) EXPECT_TRUE(cache.Cache().empty());
    for (const auto& [type, cache] : analytics.ResourcesCache()) EXPECT_TRUE(cache.Cache().empty());

    // With the caches emptied by the first flush, a second one has nothing to report.
    sent.clear();
    analytics.SendAnalytics();
    EXPECT_TRUE(sent.empty());
}

// The session's own sender: the batched entries reach the publisher kit through AnalyticsHelper.
class SessionAnalyticsKitTest : public storage::testing::RegisteredSaveTest {
protected:
    // The base is set up first and torn down last. Deleting the file keeps events written by
    // earlier tests out of the counts below.
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        platform::CorvKit::ResetForTests();
        services::AnalyticsHelper::ResetForTests();
        std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
    }
    void TearDown() override {
        services::AnalyticsHelper::ResetForTests();
        platform::CorvKit::ResetForTests();
        RegisteredSaveTest::TearDown();
    }
    // Reads the file as one JSON object per line and returns the parameters of the tracked events
    // with the given name. A missing file gives an empty list, while a malformed line makes parse
    // throw and so fails the test.
    static std::vector<nlohmann::json> Events(const std::string& name) {
        std::vector<nlohmann::json> events;
        const auto path = platform::CorvKit::AnalyticsFilePath();
        if (!std::filesystem::exists(path)) return events;
        std::istringstream in(wf::testing::ReadFile(path));
        for (std::string line; std::getline(in, line);) {
            nlohmann::json call = nlohmann::json::parse(line);
            if (call["call"] == "trackEvent" && call["name"] == name) events.push_back(call["params"]);
        }
        return events;
    }
};

TEST_F(SessionAnalyticsKitTest, MergedHarvestIsSentAsOneResourceMovement) {
    // Built without a sender, so the default one is used and the entries pass through
    // AnalyticsHelper.
    SessionResourceAnalytics analytics;
    analytics.BuildResourceCaches();
    analytics.OnPlayerResourceUpdated(ResourceType::Wood, 5, 0, "collect_drop");
    analytics.OnPlayerResourceUpdated(ResourceType::Wood, 8, 5, "collect_drop");
    analytics.SendAnalytics();
    const auto events = Events("resource_movement");
    ASSERT_EQ(events.size(), 1u);
    // The parameter is itself a string holding JSON, hence the second parse. The amount is the
    // merged 5 + 3 = 8; the expected amount_total is 0, not the total of 8 carried by the entry.
    const auto movement = nlohmann::json::parse(events[0]["eventParam3"].get<std::string>());
    EXPECT_EQ(movement["resource"], "Wood");
    EXPECT_EQ(movement["amount"], 8);
    EXPECT_EQ(movement["amount_total"], 0);
    EXPECT_EQ(movement["source"], "collect_drop");
}

}  // namespace
}  // namespace wf::session
