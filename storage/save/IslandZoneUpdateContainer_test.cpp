/*
 * Exercises the zone-respawn record with the device clock replaced by a tick count that the
 * fixture moves by hand. One test takes zones from showing an element to cleared and back, the
 * other follows the countdown from a new record to just past its period. Both finish by reading
 * the record's JSON into a fresh one, so the stored fields must be enough to carry on from.
 */
#include "storage/save/IslandZoneUpdateContainer.h"

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"

namespace wf::storage {
namespace {

class IslandZoneUpdateContainerTest : public ::testing::Test {
protected:
    // The override captures `this` and reads `now` at each call, so Advance takes effect at once.
    // It must not outlive the fixture, which is why TearDown resets the clock.
    void SetUp() override {
        DeviceClock::Reset();
        DeviceClock::SetOverride([this] { return now; });
    }
    void TearDown() override { DeviceClock::Reset(); }
    // A tick is 100 nanoseconds, so Advance(0.5) adds 5,000,000 ticks.
    void Advance(double seconds) { now += static_cast<std::int64_t>(seconds * 10'000'000.0); }

    std::int64_t now = DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc).Ticks();
};

TEST_F(IslandZoneUpdateContainerTest, KeepsActiveClearedAndFirstUsedElementsPerZone) {
    IslandZoneUpdateContainer record;
    EXPECT_EQ(record.GetActiveElement("Zone_A"), "");
    record.SetActiveElement("Zone_A", "Tree_1");
    record.SetActiveElement("Zone_B", "Tree_7");
    EXPECT_EQ(record.GetActiveElement("Zone_A"), "Tree_1");
    EXPECT_FALSE(record.HasClearedElement("Zone_A"));

    record.ClearActiveElement("Zone_A", "Tree_1");
    EXPECT_EQ(record.GetActiveElement("Zone_A"), "");
    EXPECT_TRUE(record.HasClearedElement("Zone_A"));
    EXPECT_EQ(record.GetActiveElement("Zone_B"), "Tree_7");
    record.ClearActiveElement("Zone_C", "");  // an empty cleared element is no cleared element
    EXPECT_FALSE(record.HasClearedElement("Zone_C"));

    EXPECT_FALSE(record.WasUsedAsFirst("Tree_1"));
    record.UseAsFirst("Tree_1");
    record.UseAsFirst("Tree_1");
    EXPECT_TRUE(record.WasUsedAsFirst("Tree_1"));
    const auto json = ser::ToJson(record);
    // Two calls with the same id leave one entry.
    EXPECT_EQ(json["_usedAsFirst"].size(), 1u);
    EXPECT_EQ(json["_zones"]["Zone_B"], "Tree_7");
    EXPECT_EQ(json["_clearedZones"]["Zone_A"], "Tree_1");

    // A zone shows an element again: its cleared element is none, written as null.
    record.SetActiveElement("Zone_A", "Tree_2");
    EXPECT_FALSE(record.HasClearedElement("Zone_A"));
    EXPECT_EQ(record.GetActiveElement("Zone_A"), "Tree_2");
    record.ClearActiveElement("Zone_B", "Tree_7");
    const auto after = ser::ToJson(record);
    // The key stays with a null value instead of disappearing. The equality check below relies on
    // that, since a missing key and a null entry compare as different maps.
    EXPECT_TRUE(after["_clearedZones"]["Zone_A"].is_null());
    EXPECT_TRUE(after["_zones"]["Zone_B"].is_null());
    IslandZoneUpdateContainer restored;
    ser::FromJson(after, restored);
    EXPECT_EQ(restored, record);
}

TEST_F(IslandZoneUpdateContainerTest, UpdateTimingCountsSecondsSinceTheLastUpdate) {
    IslandZoneUpdateContainer record;
    EXPECT_TRUE(record.IsReadyToUpdate(3600));  // a new record was never updated
    EXPECT_EQ(record.TimeToUpdate(3600), 0.0);

    record.UpdateTime();
    EXPECT_FALSE(record.IsReadyToUpdate(60));
    EXPECT_DOUBLE_EQ(record.TimeToUpdate(60), 60.0);
    Advance(45);
    EXPECT_DOUBLE_EQ(record.TimeToUpdate(60), 15.0);
    Advance(15);
    // Exactly 45 + 15 = 60 seconds have passed here.
    EXPECT_FALSE(record.IsReadyToUpdate(60));  // more than the period is needed
    Advance(0.5);
    EXPECT_TRUE(record.IsReadyToUpdate(60));
    EXPECT_EQ(record.TimeToUpdate(60), 0.0);

    IslandZoneUpdateContainer restored;
    ser::FromJson(ser::ToJson(record), restored);
    // 60.5 seconds have passed, so the answers for 61 and 60 pin the restored time to within a
    // second.
    EXPECT_FALSE(restored.IsReadyToUpdate(61));
    EXPECT_TRUE(restored.IsReadyToUpdate(60));
}

}  // namespace
}  // namespace wf::storage
