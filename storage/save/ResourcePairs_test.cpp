/*
 * Tests the pairs' emptiness rule and JSON form, then prices and mine production against a
 * registered player save. The save tests replace the game clock with a time they advance by hand,
 * so elapsed seconds and produced amounts are exact. The last test needs neither save nor fixture
 * and checks the stored form of the timer.
 */
#include "storage/save/ResourcePairs.h"

#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/serialization/Serialization.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

// Only an amount of exactly zero is empty, so the negative amount of Gold counts as a value.
TEST(ResourcePairs, EmptyWhenNoTypeOrNoAmount) {
    struct Case {
        ResourceType type;
        int value;
        bool empty;
    };
    const Case cases[] = {
        {ResourceType::None, 5, true},  {ResourceType::Wood, 0, true},   {ResourceType::None, 0, true},
        {ResourceType::Wood, 3, false}, {ResourceType::Money, 1, false}, {ResourceType::Gold, -2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourceIntPair(c.type, c.value).IsEmpty(), c.empty) << int(c.type) << " " << c.value;
        EXPECT_EQ(ResourceFloatPair(c.type, float(c.value)).IsEmpty(), c.empty)
            << int(c.type) << " " << c.value;
    }
    // A fraction below one must not be taken for zero, which a comparison through int would do.
    EXPECT_FALSE(ResourceFloatPair(ResourceType::Wood, 0.25f).IsEmpty());
}

TEST(ResourcePairs, JsonKeysAreTypeAndValue) {
    // Resource types are written by name, as everywhere in the save; a type without a name by number.
    EXPECT_EQ(ser::ToJsonText(ResourceIntPair(ResourceType::Stone, 12)), R"({"Type":"Stone","Value":12})");
    EXPECT_EQ(ser::ToJsonText(ResourceFloatPair(ResourceType::Gold, 1.5f)), R"({"Type":"Gold","Value":1.5})");
    EXPECT_EQ(ser::ToJsonText(ResourceIntPair(static_cast<ResourceType>(4000), 1)),
              R"({"Type":4000,"Value":1})");

    ResourceIntPair pair;
    // If the underscored keys were accepted, the later 7 and 9 would replace Wood and 4.
    ser::FromJsonText(R"({"Type": "Wood", "Value": 4, "_type": 7, "_value": 9})", pair);
    EXPECT_EQ(pair, ResourceIntPair(ResourceType::Wood, 4));  // the field names are no keys
    ResourceFloatPair rate;
    ser::FromJsonText(R"({"type": 1, "value": 0.5})", rate);  // keys match ignoring case
    EXPECT_EQ(rate, ResourceFloatPair(ResourceType::Wood, 0.5f));
}

TEST(ResourcePairs, AReadBuildsTheValueAnew) {
    // A pair is a value: an object that names only the type leaves the amount at its default.
    struct Holder {
        // The members start with values other than the defaults, so an old amount or type kept by
        // a read would show up.
        ResourceIntPair price{ResourceType::Gold, 50};
        ResourceFloatPair rate{ResourceType::Wood, 2.0f};
        std::vector<ResourceIntPair> costs{{ResourceType::Wood, 1}};
        WF_SERIALIZABLE(Holder, WF_FIELD(price), WF_FIELD(rate), WF_FIELD(costs))
    } holder;
    ser::FromJsonText(R"({"price": {"Type": "Stone"}, "rate": {"Value": 3}, "costs": [{"Value": 8}]})",
                      holder);
    EXPECT_EQ(holder.price, ResourceIntPair(ResourceType::Stone, 0));
    // The object leaves out the type, so it falls to the enum's zero value, Money, and not to None
    // or the old Wood.
    EXPECT_EQ(holder.rate, ResourceFloatPair(ResourceType::Money, 3.0f));
    EXPECT_EQ(holder.costs, std::vector<ResourceIntPair>{ResourceIntPair(ResourceType::Money, 8)});

    // A null is refused rather than read as a default pair, and the price read before it stays.
    EXPECT_THROW(ser::FromJsonText(R"({"price": null})", holder), ser::TypeError);
    EXPECT_EQ(holder.price, ResourceIntPair(ResourceType::Stone, 0));
    EXPECT_THROW(ser::FromJsonText(R"({"price": {"Type": "Stone", "Value": "lots"}})", holder),
                 ser::TypeError);
    EXPECT_EQ(holder.price, ResourceIntPair(ResourceType::Stone, 0));  // a failed read leaves the old value
}

// ---- with the player save ----

class ResourcePairsSaveTest : public testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        // The lambda reads _now through the fixture at each call, so Advance takes effect at once
        // without installing the clock again.
        ResourceMineContainer::SetGameClock([this] { return _now; });
    }
    void TearDown() override {
        // The installed clock points into this fixture, so it has to go before the fixture is
        // destroyed; later tests then read the device clock.
        ResourceMineContainer::SetGameClock(nullptr);
        RegisteredSaveTest::TearDown();
    }
    void Advance(double seconds) { _now = _now.AddSeconds(seconds); }

    DateTime _now{2026, 5, 4, 10, 0, 0, 0, DateTimeKind::Utc};
};

TEST_F(ResourcePairsSaveTest, CanBeCoveredAsksTheStorage) {
    testing::Storage(*_save).AddResource("market", ResourceType::Wood, 5, "p");
    testing::Storage(*_save).AddResource("PlayerStorage", ResourceType::Gold, 3, "p");
    struct Case {
        const char* storage;
        ResourceIntPair price;
        bool covered;
    };
    // The amounts sit on both sides of the stock: 5 of 5 Wood is covered, 6 is not. A zero price
    // is covered even by a storage that was never filled, and Gold in one storage does not pay in
    // another.
    const Case cases[] = {
        {"market", {ResourceType::Wood, 5}, true},         {"market", {ResourceType::Wood, 6}, false},
        {"market", {ResourceType::Wood, 0}, true},         {"elsewhere", {ResourceType::Wood, 0}, true},
        {"elsewhere", {ResourceType::Wood, 1}, false},     {"PlayerStorage", {ResourceType::Gold, 3}, true},
        {"PlayerStorage", {ResourceType::Gold, 4}, false}, {"market", {ResourceType::Gold, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storage) + " " + std::to_string(c.price.Value()));
        EXPECT_EQ(c.price.CanBeCovered(c.storage), c.covered);
    }
}

TEST_F(ResourcePairsSaveTest, AMineProducesWholeCyclesAndKeepsTheRest) {
    ResourceMineContainer mine;
    mine.SetInterval(10.0f);
    mine.SetMultiplier(2.0f);
    EXPECT_EQ(mine.Timer(), 0.0f);  // a new timer is stopped

    // The first call only sets the begin: a stopped timer reads 0, which is short of the 10-second
    // interval.
    mine.ProcessMineResources("mine_1", ResourceType::Stone, "mine");
    EXPECT_EQ(mine.LastInerationTime(), _now);  // started now, nothing produced
    EXPECT_EQ(testing::Storage(*_save).GetResource("mine_1", ResourceType::Stone), 0);

    Advance(35);
    EXPECT_FLOAT_EQ(mine.Timer(), 35.0f);
    mine.ProcessMineResources("mine_1", ResourceType::Stone, "mine");
    // 35 seconds hold 3 whole cycles of 10, each giving 2, so 6 are stored and 5 seconds remain.
    EXPECT_EQ(testing::Storage(*_save).GetResource("mine_1", ResourceType::Stone), 6);
    EXPECT_FLOAT_EQ(mine.Timer(), 5.0f);

    // A running timer short of a cycle stays where it was.
    Advance(3);
    mine.ProcessMineResources("mine_1", ResourceType::Stone, "mine");
    EXPECT_FLOAT_EQ(mine.Timer(), 8.0f);
    EXPECT_EQ(testing::Storage(*_save).GetResource("mine_1", ResourceType::Stone), 6);

    // A storage with room for 3 takes 3; the cycles are consumed anyway.
    testing::Storage(*_save).SetResourcesLimit("mine_1", 9);
    Advance(32);
    // The timer stood at 8, so 32 more seconds make 40: 4 cycles worth 8 units, of which 3 fit on
    // top of the 6 stored. No part of a cycle is left over.
    mine.ProcessMineResources("mine_1", ResourceType::Stone, "mine");
    EXPECT_EQ(testing::Storage(*_save).GetResource("mine_1", ResourceType::Stone), 9);
    EXPECT_FLOAT_EQ(mine.Timer(), 0.0f);

    // A full storage leaves the timer alone.
    Advance(50);
    mine.ProcessMineResources("mine_1", ResourceType::Stone, "mine");
    EXPECT_FLOAT_EQ(mine.Timer(), 50.0f);

    // The reset moves the begin to the largest date, so the timer still reads 0 after a million
    // seconds.
    mine.ResetLastIterationTime();
    Advance(1e6);
    EXPECT_EQ(mine.Timer(), 0.0f);
}

TEST_F(ResourcePairsSaveTest, AMineWithoutRateOrLeftForYearsStaysSane) {
    struct Case {
        float interval, multiplier;
        int produced;
    };
    // Twenty years at a thousandth of a second per cycle: the amount saturates instead of wrapping.
    const Case cases[] = {{0.0f, 2.0f, 0}, {10.0f, 0.0f, 0}, {-1.0f, 2.0f, 0}, {0.001f, 2.0f, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        // The expected amounts are totals, so what an earlier case stored has to be removed first.
        testing::Storage(*_save).RemoveStorage("farm");
        ResourceMineContainer farm;
        farm.SetInterval(c.interval);
        farm.SetMultiplier(c.multiplier);
        // This also starts the timer, 630,720,000 seconds back. At 0.001 seconds a cycle that is
        // over 600 billion cycles, so the cycle count is already capped before the multiplier of 2
        // is applied, and the product is capped again.
        farm.UpdateLastIterationTime(20 * 365 * 86400.0f);
        farm.ProcessMineResources("farm", ResourceType::Wood, "farm");
        EXPECT_EQ(testing::Storage(*_save).GetResource("farm", ResourceType::Wood), c.produced);
    }
}

TEST(ResourceMineContainer, StoredUnderItsFieldNames) {
    ResourceMineContainer mine;
    mine.SetInterval(12.5f);
    mine.SetMultiplier(3.0f);
    nlohmann::json json = ser::ToJson(mine);
    EXPECT_EQ(json.size(), 3u);
    // 12.5 and 3 are exact in single precision, so comparing them with doubles is reliable here.
    EXPECT_EQ(json["_interval"], 12.5);
    EXPECT_EQ(json["_multiplier"], 3.0);
    ASSERT_TRUE(json.contains("_lastInerationTime"));

    ResourceMineContainer back;
    // The binary form must carry the far-future begin as well, since a begin in the past would
    // make the timer read above 0.
    ser::FromBson(ser::ToBson(mine), back);
    EXPECT_EQ(back.Interval(), 12.5f);
    EXPECT_EQ(back.Multiplier(), 3.0f);
    EXPECT_EQ(back.Timer(), 0.0f);  // still stopped
}

}  // namespace
}  // namespace wf::storage
