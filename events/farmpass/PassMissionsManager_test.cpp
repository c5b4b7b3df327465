// The farm-pass missions manager over a registered save: the daily draws, what the refresh keeps, takes
// and removes, the points a taken reward adds, and the missions counted by their logic.

#include "events/farmpass/PassMissionsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "platform/corvkit/testing/KitAnalyticsLog.h"
#include "settings/PassSettings.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::events {
namespace {

using settings::ResourceType;

// Misc missions of four types (always drawable), and a collect mission about Wood.
std::string SetJson(int base, int premium, int basePoints = 10, int passPoints = 30) {
    return R"({"_passID": "fp_test", "_entries": [{}, {}, {}], "_pointsForReward": 100,
        "_totalBaseMissions": )" +
           std::to_string(base) + R"(, "_totalPassMissions": )" + std::to_string(premium) +
           R"(, "_basePoints": )" + std::to_string(basePoints) + R"(, "_passPoints": )" +
           std::to_string(passPoints) + R"(,
        "_missionWeights": [{"_missionGroup": "Misc", "_baseWeight": 1, "_passWeight": 1},
                            {"_missionGroup": "CollectResources", "_baseWeight": 1, "_passWeight": 1}],
        "_missions": [
          {"_group": "Misc", "_type": "DigHole", "_target": 3},
          {"_group": "Misc", "_type": "UseFastTravel", "_target": 2},
          {"_group": "Misc", "_type": "TravelToIsland", "_target": 2},
          {"_group": "Misc", "_type": "UseMountAnimal", "_target": 2},
          {"_group": "CollectResources", "_type": "CollectResourcesT1", "_target": 50, "_resources": ["Wood"]}]})";
}

// Every test shares one registered save, one manager on its own game object, one season and one
// counter of refresh announcements. A test fills the set with UseSet, moves the clock with
// DaysLater and then calls Sync, since the draws happen only inside that call.
class PassMissionsManagerTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        save = storage::RegisteredSave();
        ASSERT_TRUE(save);
        manager = GameObject::Create("PassMissionsManager")->AddComponent<PassMissionsManager>();
        // A fixed seed makes the draws repeat from run to run, so a failing draw can be
        // reproduced.
        manager->SetRandomSeed(7);
        updated = manager->MissionsWasUpdated().Connect([this] { ++updates; });
        season.Start(start);
    }
    void TearDown() override {
        // The handler counts into a member of this fixture, so it is cut off before the base class
        // tears down.
        updated.Disconnect();
        save.reset();
        PricesTest::TearDown();
    }
    void UseSet(const std::string& json) { ser::FromJsonText(json, set); }
    void Sync() { manager->SyncMissions(set, season); }
    // Moves the season's clock on by whole days from its start.
    void DaysLater(int days) { season.Update(start.AddDays(days).AddHours(1)); }
    // Writes the active missions in list order, one letter each: base, premium, base reads "BPB".
    // This lets a test check the order and the number of draws in one comparison.
    std::string Tiers() const {
        std::string tiers;
        for (const auto& mission : manager->ActiveMissions()) tiers += mission->IsPremium() ? "P" : "B";
        return tiers;
    }
    // Goes through SetProgress instead of setting a flag, so the completion is counted and tracked
    // as it is in play. The reward still has to be taken afterwards.
    void Complete(storage::ActivePassMission& mission) { mission.SetProgress(mission.Mission().Target()); }

    std::shared_ptr<storage::GameSaveData> save;
    PassMissionsManager* manager = nullptr;
    settings::FarmPassSet set;
    // A reward taken after Sync has returned still pays into this object, so it lives in the
    // fixture and not in a local scope.
    storage::FarmPassSeason season;
    // Day zero begins at midnight UTC, and DaysLater adds one hour to stay well inside a day.
    // DaysLater(1) is 2 January 01:00, which is season day 2.
    const DateTime start = DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    EventConnection updated;
    int updates = 0;
};

// Draws alternate and start with a base mission; once one total is reached the other tier goes on
// alone. With 1 base and 3 premium that is B, P, then P and P.
TEST_F(PassMissionsManagerTest, DrawsBaseAndPremiumInTurnUntilBothTotalsAreReached) {
    struct Case {
        int base, premium;
        std::string tiers;
    };
    // Passed to DaysLater before it is incremented, so after that call it equals the season's day
    // number, which counts from one: the first case moves zero days and then expects day 1.
    int day = 0;
    for (const Case& c :
         {Case{3, 2, "BPBPB"}, Case{0, 2, "PP"}, Case{2, 0, "BB"}, Case{1, 3, "BPPP"}, Case{0, 0, ""}}) {
        SCOPED_TRACE(std::to_string(c.base) + " base, " + std::to_string(c.premium) + " premium");
        // Each case on the next season day: the day's refresh drops the missions of the case before.
        DaysLater(day++);
        UseSet(SetJson(c.base, c.premium));
        // The counter runs on over all cases, so each case measures only its own increase.
        const int before = updates;
        Sync();
        EXPECT_EQ(Tiers(), c.tiers);
        EXPECT_EQ(updates, before + 1) << "the refresh is announced, also when nothing was drawn";
        EXPECT_EQ(season.LastMissionsUpdateDay(), day);
        EXPECT_FALSE(season.ShouldUpdateMissions());
        // The save's own list holds the drawn missions.
        EXPECT_EQ(&manager->ActiveMissions(), &storage::testing::Pass(*save).ActiveFarmPassMissions());
    }
    // Events pile up over the loop: the last one belongs to the case with no missions, the first
    // one to the case that drew "BPBPB".
    const auto refreshed = platform::testing::TrackedEvents("fp_season_mission_available");
    ASSERT_FALSE(refreshed.empty());
    EXPECT_EQ(refreshed.back()["eventParam2"], "[]");
    // The parameter holds the mission list as JSON text, so it has to be parsed before single
    // missions can be read.
    const auto first = nlohmann::json::parse(std::string(refreshed.front()["eventParam2"]));
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[1]["isPremium"], 1);
    EXPECT_EQ(first[0]["isPremium"], 0);
}

// A group with weight zero, or with no entry at all, cannot win. With the premium flag Misc weighs
// 1 and CollectResources 0, so Misc is certain; without the flag it is the other way round.
TEST_F(PassMissionsManagerTest, AGroupIsDrawnByTheWeightOfItsFirstEntryForThePremiumFlag) {
    using Group = settings::PassMission::MissionGroup;
    // Misc counts only for the premium flag, CollectResources only without it (its second entry is
    // ignored); Upgrade has no entry.
    UseSet(R"({"_missionWeights": [{"_missionGroup": "Misc", "_baseWeight": 0, "_passWeight": 1},
        {"_missionGroup": "CollectResources", "_baseWeight": 1, "_passWeight": 0},
        {"_missionGroup": "CollectResources", "_baseWeight": 0, "_passWeight": 9}]})");
    // An empty drawn value stands for no choice, which is what an empty list of groups must give.
    struct Case {
        std::vector<Group> groups;
        bool premium;
        std::optional<Group> drawn;
    };
    for (const Case& c : {Case{{Group::Misc, Group::CollectResources}, false, Group::CollectResources},
                          Case{{Group::Misc, Group::CollectResources}, true, Group::Misc},
                          Case{{Group::Upgrade, Group::Misc}, true, Group::Misc},
                          Case{{Group::Upgrade, Group::CollectResources}, false, Group::CollectResources},
                          Case{{}, true, std::nullopt}}) {
        // One draw could be right by luck. If the ignored second entry counted, CollectResources
        // would weigh 9 against 1 for Misc, and twenty draws in a row for Misc would be all but
        // impossible.
        for (int draw = 0; draw < 20; ++draw)
            EXPECT_EQ(manager->SelectGroupByWeight(c.groups, set, c.premium), c.drawn)
                << c.groups.size() << " groups, premium " << c.premium;
    }
}

TEST_F(PassMissionsManagerTest, OneRefreshPerSeasonDayAndTheFirstAtOnceAfterTheStart) {
    UseSet(SetJson(2, 1));
    Sync();
    EXPECT_EQ(updates, 1) << "a season just started refreshes at its first sync";
    // Copies the list, because ActiveMissions returns a reference to the save's own one. With a
    // reference the later comparison would hold the list against itself and could not fail.
    const auto drawn = manager->ActiveMissions();
    // Moves the clock by one hour only, so time has passed but the season day is the same.
    DaysLater(0);
    Sync();
    EXPECT_EQ(updates, 1) << "the same season day";
    EXPECT_EQ(manager->ActiveMissions(), drawn);
    DaysLater(1);
    Sync();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(season.LastMissionsUpdateDay(), 2);
}

// Two refreshes in a row: the first finds a finished base and a finished premium mission without
// the premium bought, the second finds the same premium mission after the purchase.
TEST_F(PassMissionsManagerTest, TheRefreshTakesABaseRewardAndKeepsAPremiumOneThatWaitsForThePremium) {
    UseSet(SetJson(2, 1));
    Sync();
    ASSERT_EQ(Tiers(), "BPB");
    // These are shared pointers, so both missions can still be asked about their reward after the
    // refresh has removed them from the list.
    const auto base = manager->ActiveMissions()[0];
    const auto premium = manager->ActiveMissions()[1];
    Complete(*base);
    Complete(*premium);
    EXPECT_EQ(manager->TryGetInterestingMission(), base.get()) << "the premium one cannot be taken yet";
    // Records the length of the list at the moment points are announced, which shows whether the
    // reward came before or after the new missions were added.
    std::vector<std::size_t> listSizeWhenRewarded;
    EventConnection progress = manager->PassProgressChanged().Connect([&](int points) {
        // Holds for the base reward only; the premium mission would bring 30.
        EXPECT_EQ(points, 10);
        listSizeWhenRewarded.push_back(storage::testing::Pass(*save).ActiveFarmPassMissions().size());
    });
    // Later checks compare with this starting value, so they do not depend on the points a new
    // season begins with.
    const int points = season.PassPoints();

    DaysLater(1);
    Sync();
    EXPECT_EQ(season.PassPoints(), points + 10) << "the base reward was taken on the player's behalf";
    EXPECT_TRUE(base->RewardWasTaken());
    EXPECT_EQ(listSizeWhenRewarded, std::vector<std::size_t>{3}) << "rewarded before the new draws";
    const auto& missions = manager->ActiveMissions();
    // One kept premium mission plus a full new draw of two base and one premium makes four. The
    // kept one stays in front, which gives "PBPB".
    ASSERT_EQ(missions.size(), 4u) << "the waiting premium mission does not count towards the totals";
    EXPECT_EQ(missions[0], premium);
    EXPECT_FALSE(premium->RewardWasTaken());
    EXPECT_EQ(Tiers(), "PBPB");
    // A reward the refresh takes is tracked like any other, but marked as not claimed by hand.
    const auto claims = platform::testing::TrackedEvents("fp_season_mission_claim_reward");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(std::string(claims[0]["eventParam4"])),
              (nlohmann::json{{"mission_id", base->ID()}, {"is_manually_claimed", 0}}));

    // The handler accepts 10 points only, and the next refresh pays 30, so it has to go first.
    progress.Disconnect();
    // Once the premium is bought the next refresh takes it too.
    season.SetIsPremiumPurchased(true);
    DaysLater(2);
    Sync();
    EXPECT_TRUE(premium->RewardWasTaken());
    EXPECT_EQ(season.PassPoints(), points + 10 + 30);
    // Nothing waits any more: the list is back to two base and one premium mission.
    EXPECT_EQ(manager->ActiveMissions().size(), 3u);
}

// One base mission worth 30 points, with a reward at every 100.
TEST_F(PassMissionsManagerTest, ATakenRewardThatCrossesAStageReportsTheNewRank) {
    UseSet(SetJson(1, 0, 30));
    Sync();
    ASSERT_EQ(manager->ActiveMissions().size(), 1u);
    // Tops the season up to exactly 90, whatever it started with, so the 30 points lead to 120 and
    // cross the stage at 100 once. This happens before the handler is connected, so the recorded
    // points come from the mission alone.
    season.EarnPassPoints(90 - season.PassPoints());
    const auto mission = manager->ActiveMissions()[0];
    std::vector<int> earned;
    EventConnection progress =
        manager->PassProgressChanged().Connect([&](int points) { earned.push_back(points); });
    mission->TakeReward(true);
    EXPECT_TRUE(earned.empty()) << "an unfinished mission pays nothing";
    Complete(*mission);
    EXPECT_EQ(season.TotalCompletedMissionsToday(), 1);
    mission->TakeReward(true);
    EXPECT_EQ(earned, std::vector<int>{30});
    EXPECT_EQ(season.PassPoints(), 120);
    const auto ranks = platform::testing::TrackedEvents("fp_season_rank_new");
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(ranks[0]["eventParam1"], 1);
    // Completing the mission sent this event once, and neither of the two calls to take the reward
    // repeated it.
    EXPECT_EQ(platform::testing::TrackedEvents("fp_season_mission_done").size(), 1u);
    EXPECT_EQ(manager->TryGetInterestingMission(), nullptr) << "taken: nothing waits";
}

TEST_F(PassMissionsManagerTest, ADrawnCollectMissionCountsItsResourceUntilItsTarget) {
    // Only the collect mission can be drawn, and only while Wood is known.
    UseSet(R"({"_passID": "fp_test", "_entries": [{}], "_pointsForReward": 100, "_totalBaseMissions": 1,
        "_totalPassMissions": 0,
        "_missionWeights": [{"_missionGroup": "CollectResources", "_baseWeight": 1, "_passWeight": 1}],
        "_missions": [{"_group": "CollectResources", "_type": "CollectResourcesT1", "_target": 50,
                       "_resources": ["Wood", "GoldBar"]}]})");
    // Must come before the draw, because holding Wood is what makes it known. These 5 do not count
    // as progress: after 45 more are added the mission stands at 45, not 50.
    Hold(ResourceType::Wood, 5);
    Sync();
    ASSERT_EQ(manager->ActiveMissions().size(), 1u);
    const auto mission = manager->ActiveMissions()[0];
    EXPECT_EQ(mission->SelectedResource(), ResourceType::Wood) << "the one resource the player knows";
    storage::testing::Storage(*save).AddResource("PlayerStorage", ResourceType::Wood, 45, "test", true);
    storage::testing::Storage(*save).RemoveResource("PlayerStorage", ResourceType::Wood, 10, "test");
    EXPECT_EQ(mission->Progress(), 45) << "a loss does not count";
    std::vector<std::string> completed;
    EventConnection done = manager->MissionCompleted.Connect(
        [&](storage::ActivePassMission& m) { completed.push_back(m.ID()); });
    // 45 and 20 would be 65, but progress stops at the target of 50 and the completion is
    // announced.
    storage::testing::Storage(*save).AddResource("PlayerStorage", ResourceType::Wood, 20, "test", true);
    EXPECT_EQ(mission->Progress(), 50);
    EXPECT_EQ(completed, std::vector<std::string>{"CollectResourcesT1"});
    // More Wood after the target changes nothing and does not announce the mission a second time.
    storage::testing::Storage(*save).AddResource("PlayerStorage", ResourceType::Wood, 20, "test", true);
    EXPECT_EQ(mission->Progress(), 50);
    EXPECT_EQ(completed.size(), 1u);
}

// The collect group has weight 5 against 1, so it would soon show up if its impossible mission
// still let it take part in the draw.
TEST_F(PassMissionsManagerTest, AMissionThePlayerCannotDoYetIsNeverDrawn) {
    // The collect mission is about a resource nobody holds; the dig mission waits for an open mission.
    UseSet(R"({"_passID": "fp_test", "_entries": [{}], "_pointsForReward": 100, "_totalBaseMissions": 2,
        "_totalPassMissions": 0,
        "_missionWeights": [{"_missionGroup": "Misc", "_baseWeight": 1, "_passWeight": 1},
                            {"_missionGroup": "CollectResources", "_baseWeight": 5, "_passWeight": 1}],
        "_missions": [{"_group": "CollectResources", "_type": "CollectResourcesT2", "_target": 5,
                       "_resources": ["GoldBar"]},
                      {"_group": "Misc", "_type": "DigHole", "_target": 5, "_unlockProgressionMission": "never_done"},
                      {"_group": "Misc", "_type": "UseFastTravel", "_target": 5, "_quality": 2},
                      {"_group": "Misc", "_type": "UseMountAnimal", "_target": 5}]})");
    Sync();
    ASSERT_EQ(manager->ActiveMissions().size(), 2u);
    // Only one mission is left to draw and two are wanted, so both draws give the same one: a
    // repeat is allowed.
    for (const auto& mission : manager->ActiveMissions()) EXPECT_EQ(mission->ID(), "UseMountAnimal");
}

}  // namespace
}  // namespace wf::events
