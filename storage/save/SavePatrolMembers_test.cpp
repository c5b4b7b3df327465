/*
 * Runs the idle patrol, the monuments, the mine container and the group's events against a small
 * designer configuration and a clock that the tests move by hand. The fixture points the game
 * clock at its own time, so a test advances the time, calls the record and compares steps, rewards
 * and stored times with exact values. Records are fetched through the group's accessors, which
 * bind them to the save under test. Some tests lay further settings over the fixture's, and the
 * last one also carries a save through JSON into a second save.
 */
#include "storage/save/SavePatrolMembers.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "storage/save/MineMiniGameContainer.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {
namespace {

using settings::ResourceType;

// A step of 60 minutes counted up to 480, no head start for the first patrol, Wood earned at 0.4 a step,
// the patrol opened by "patrol_mission"; one ticket and two advertisement charges with a 3-hour
// cooldown; the mine starts with 5 pickaxes.
constexpr const char* PatrolSettingsJson = R"({
    "_afkPatrolSettings": {
        "_patrolRaiderIsEnabled": true, "_patrolMissionRequired": "patrol_mission",
        "_patrolMinTimeInMinutes": 60, "_patrolMaxTimeInMinutes": 480, "_patrolFirstRewardTimeInMinutes": 0,
        "_patrolInstantRewardCooldownTimeInHrs": 3, "_patrolAdLimit": 2, "_patrolSkippetLimit": 1,
        "_patrolResourceRewardDescriptors": [
            {"_resourceType": "Wood", "_progression": {"_patrolRate": 0.4}}],
        "_patrolRareRewardGroups": []
    },
    "_mineMiniGameSettings": {"_initialToolCounts": [{"_type": "MineMiniGameToolPickaxe", "_count": 5}]}
})";

// The patrol and monument times checked below come from the fixture's _now, so no test depends on
// real time passing.
class SavePatrolMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return PatrolSettingsJson; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        ResourceMineContainer::SetGameClock([this] { return _now; });
    }
    void TearDown() override {
        // The clock is set through a static function and its lambda captures this fixture, so it
        // has to be removed before the fixture is destroyed.
        ResourceMineContainer::SetGameClock(nullptr);
        DesignerSaveTest::TearDown();
    }
    AfkPatrolData& Patrol() { return Patrols().AfkPatrol(); }
    // A resource that has not paid a whole unit yet may have no entry, and at() would throw for
    // it, so a missing entry reads as 0.
    int Wood() {
        return Patrol().AfkPatrolResourceRewards().contains(ResourceType::Wood)
                   ? Patrol().AfkPatrolResourceRewards().at(ResourceType::Wood)
                   : 0;
    }
};

TEST_F(SavePatrolMembersTest, StepsAreCountedOncePerWholeStepUpToTheCap) {
    struct Case {
        const char* name;
        int stepMinutes;
        int firstRewardMinutes;
        double minutesAway;
        int steps;
    };
    // Steps are whole step lengths within the capped time: 600 minutes are cut to 480, and 480 /
    // 60 gives 8, while 150 / 60 gives 2. The head start case gets its one step from 60 / 60 with
    // no time away at all.
    const Case cases[] = {
        {"ten hours count the cap of eight steps", 60, 0, 600, 8},
        {"59 minutes count no step", 60, 0, 59, 0},
        {"two and a half steps count two", 60, 0, 150, 2},
        {"the first patrol starts with its head start", 60, 60, 0, 1},
        {"a step length of 0 counts no step", 0, 0, 600, 0},
        {"a negative step length counts no step", -5, 0, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the step length and the head start vary; the expectations still rely on the
        // fixture's cap of 480 minutes and its Wood rate of 0.4.
        Configure(R"({"_afkPatrolSettings": {"_patrolMinTimeInMinutes": )" + std::to_string(c.stepMinutes) +
                  R"(, "_patrolFirstRewardTimeInMinutes": )" + std::to_string(c.firstRewardMinutes) + "}}");
        // A new save for each case, so that the patrol started below is its first and the raids
        // counter can be expected to be 1.
        _save = testing::NewGameSave();
        LogCapture log;
        // The first update starts the patrol and the next one, after the time away, counts the
        // steps.
        Patrol().UpdateAfkPatrolRewards();
        EXPECT_TRUE(Patrol().IsAfkPatrolStarted());
        EXPECT_EQ(Patrol().AfkPatrolRaidsCounter(), 1);
        Advance(c.minutesAway * 60);
        Patrol().UpdateAfkPatrolRewards();
        Patrol().UpdateAfkPatrolRewards();  // the same time again adds nothing
        EXPECT_EQ(Patrol().AfkPatrolStepsCount(), c.steps);
        // Integer form of steps times 0.4 rounded down: 8 steps give 16 / 5 = 3 Wood, 2 steps give
        // 4 / 5 = 0.
        EXPECT_EQ(Wood(), c.steps * 2 / 5);
        if (c.steps > 0) {
            // The stored time is that of the update, not of the last full step: after 150 minutes
            // it is minute 150 rather than minute 120.
            EXPECT_EQ(Patrol().PatrolLastStepTime(), _now);
        }
        if (c.stepMinutes <= 0) {
            EXPECT_TRUE(log.Contains("_patrolMinTimeInMinutes")) << "the bad setting is reported";
        }
    }
}

TEST_F(SavePatrolMembersTest, ProgressPaysWholeUnitsAndAClaimKeepsOnlyTheFraction) {
    std::vector<int> gains;
    for (int step = 0; step < 5; ++step) {
        const int before = Wood();
        Patrol().AddAfkPatrolStep(true);
        gains.push_back(Wood() - before);
    }
    // The progress runs 0.4, 0.8, 1.2, 1.6, 2.0, and a unit is paid when it passes a whole number,
    // which happens at the third and the fifth step.
    EXPECT_EQ(gains, (std::vector<int>{0, 0, 1, 0, 1}));
    // Paying a unit does not lower the progress; it stays at the running total until the claim.
    EXPECT_FLOAT_EQ(Patrol().AfkPatrolCurrentResourceRates().at(ResourceType::Wood), 2.0f);

    Patrol().AfkPatrolResetTime();  // the claim
    // The claim takes the whole part away, so 2.0 leaves 0. The comparison has a tolerance because
    // the total is a sum of floats.
    EXPECT_NEAR(Patrol().AfkPatrolCurrentResourceRates().at(ResourceType::Wood), 0.0f, 1e-5f);
    EXPECT_TRUE(Patrol().AfkPatrolResourceRewards().empty());
    EXPECT_TRUE(Patrol().IsAfkPatrolStarted()) << "the next patrol starts at once";
    EXPECT_EQ(Patrol().StartPatrolTime(), _now);
    EXPECT_EQ(Patrol().AfkPatrolStepsCount(), 0);

    for (int step = 0; step < 4; ++step) Patrol().AddAfkPatrolStep(false);
    EXPECT_EQ(Patrol().AfkPatrolStepsCount(), 0) << "steps not asked to count are not counted";
    Patrol().AfkPatrolResetTime();
    // Four steps of 0.4 make 1.6; one unit belongs to the claimed patrol and 0.6 carries over to
    // the next.
    EXPECT_NEAR(Patrol().AfkPatrolCurrentResourceRates().at(ResourceType::Wood), 0.6f, 1e-5f);
    EXPECT_EQ(Patrol().AfkPatrolRaidsCounter(), 2);
}

// Gives each reward its own rate, so that four steps lead to a different, easily traced outcome
// for runes, a resource, items and a group with nothing to give.
TEST_F(SavePatrolMembersTest, RuneAndRareRewardsGoWhereTheyBelong) {
    Configure(R"({"_afkPatrolSettings": {
        "_patrolResourceRewardDescriptors": [
            {"_resourceType": "RuneUnspecified", "_progression": {"_patrolRate": 3}},
            {"_resourceType": "Stone", "_progression": {"_patrolRate": 0.1}}],
        "_patrolRareRewardGroups": [
            {"_groupId": "items", "_itemRewards": [{"_equipmentItem": {"_id": "sword_1", "_rarity": 2, "_level": 1},
                                                    "_weight": 1}],
             "_progression": {"_patrolRate": 0.5}},
            {"_groupId": "gems", "_resourceRewards": [{"_resourceType": "Gold", "_count": 4, "_weight": 1}],
             "_progression": {"_patrolRate": 1}},
            {"_groupId": "nothing", "_progression": {"_patrolRate": 1}}]}})");
    // Four steps bring runes to 3 * 4 = 12, Stone to 0.4, the item group to 0.5 * 4 = 2 and the
    // gem group to 4 draws of 4 Gold, which is 16.
    for (int step = 0; step < 4; ++step) Patrol().AddAfkPatrolStep(true);

    const auto& rewards = Patrol().AfkPatrolResourceRewards();
    EXPECT_FALSE(rewards.contains(ResourceType::RuneUnspecified));
    // Which rune kinds are paid is left open, so only their total is checked. Everything except
    // Gold is summed, so a stray Stone unit would break the total as well.
    const int runes = std::accumulate(rewards.begin(), rewards.end(), 0, [](int sum, const auto& reward) {
        return reward.first == ResourceType::Gold ? sum : sum + reward.second;
    });
    EXPECT_EQ(runes, 12) << "every unit lands on a rune kind";
    EXPECT_EQ(rewards.at(ResourceType::Gold), 16);
    EXPECT_FALSE(rewards.contains(ResourceType::Stone)) << "0.4 of a unit pays nothing yet";
    EXPECT_TRUE(Patrol().AfkPatrolCurrentResourceRates().contains(ResourceType::Stone))
        << "its progress is kept from the first step";
    // Two whole units of the item group give two entries; with a single candidate, each draw can
    // only be that sword.
    ASSERT_EQ(Patrol().AfkPatrolEquipmentRewards().size(), 2u);
    EXPECT_EQ(Patrol().AfkPatrolEquipmentRewards()[0].ID(), "sword_1");
    // The progress of such a group still grows by 1 a step, but no reward comes out of it.
    EXPECT_FLOAT_EQ(Patrol().AfkPatrolGroupRewardRates().at("nothing"), 4.0f) << "a group without candidates";
}

TEST_F(SavePatrolMembersTest, QuickEarningRefillsUntilTheFirstClaimThenWaitsOutTheCooldown) {
    AfkPatrolData& patrol = Patrol();
    // All three charges are spent before any claim, yet the counts below are full again.
    patrol.SpendAfkPatrolSkippet();
    patrol.SpendAfkPatrolAd();
    patrol.SpendAfkPatrolAd();
    EXPECT_TRUE(patrol.IsPatrolQuickEarningAvailable()) << "charges are full until the first claim";
    EXPECT_EQ(patrol.AfkPatrolAdCount(), 2);

    // From this use on, spending really lowers the counts and starts the cooldown.
    patrol.UsePatrolQuickEarning();
    patrol.SpendAfkPatrolSkippet();
    const DateTime firstSpending = _now;
    Advance(60);
    // The advertisements are spent a minute after the skippet, so a cooldown restarted by a later
    // spending would show up as a different stored time.
    patrol.SpendAfkPatrolAd();
    patrol.SpendAfkPatrolAd();
    patrol.SpendAfkPatrolAd();  // nothing left: the count stays at 0
    EXPECT_EQ(patrol.AfkPatrolAdCount(), 0);
    EXPECT_EQ(patrol.AfkPatrolSkippetsSpentTime(), firstSpending) << "the cooldown runs from the first";
    EXPECT_FALSE(patrol.IsPatrolQuickEarningAvailable());

    // Set from the first spending and not advanced from the current time, which already lies a
    // minute later. The one extra second below then tells "more than three hours" from "at least
    // three hours".
    _now = firstSpending.AddHours(3);
    EXPECT_FALSE(patrol.IsPatrolQuickEarningAvailable()) << "exactly the cooldown is not enough";
    Advance(1);
    EXPECT_TRUE(patrol.IsPatrolQuickEarningAvailable());
    // The one cooldown refills both kinds of charge to their limits of 1 and 2.
    EXPECT_EQ(patrol.AfkPatrolSkippetsCount(), 1);
    EXPECT_EQ(patrol.AfkPatrolAdCount(), 2);
    EXPECT_FALSE(patrol.IsQuickEarningCooldownStarted());
}

TEST_F(SavePatrolMembersTest, APatrolIsAvailableOnceItsMissionIsCompleted) {
    EXPECT_FALSE(Patrol().IsAfkPatrolAvailable());
    // A mission other than the required one must neither open nor start the patrol.
    Missions().SetMissionCompleted("other_mission");
    EXPECT_FALSE(Patrol().IsAfkPatrolStarted());
    Missions().SetMissionCompleted("patrol_mission");
    EXPECT_TRUE(Patrol().IsAfkPatrolAvailable());
    EXPECT_TRUE(Patrol().IsAfkPatrolStarted()) << "completing a mission starts the patrol";

    // The switch outweighs the mission: the patrol closes although its mission stays completed.
    Configure(R"({"_afkPatrolSettings": {"_patrolRaiderIsEnabled": false}})");
    EXPECT_FALSE(Patrol().IsAfkPatrolAvailable());
}

TEST_F(SavePatrolMembersTest, MonumentsStartAtTheirBlueprintAndKeepTheirTimes) {
    Products().PurchaseBlueprintProduct("statue");
    MonumentsData& monuments = Patrols().Monuments();
    // Owning the blueprint alone counts as level 1, so the first upgrade of the statue leads to 2.
    // The fountain has no blueprint and its first upgrade leads to 1.
    EXPECT_EQ(monuments.GetUpgradeLevel("statue"), 1);
    monuments.Upgrade("fountain");
    EXPECT_EQ(monuments.GetUpgradeLevel("fountain"), 1);
    monuments.Upgrade("statue");
    EXPECT_EQ(monuments.GetUpgradeLevel("statue"), 2);

    // Upgrading raised the level but recorded no time; the time comes from MonumentWasBuilt.
    EXPECT_EQ(monuments.GetMonumentLastUpgradeTime("statue"), std::nullopt);
    monuments.MonumentWasBuilt("statue");
    // The 30 seconds between the two calls keep the two stored times apart, so a mix-up of them
    // would be noticed.
    Advance(30);
    monuments.MonumentUpgradeStartAvailable("statue");
    EXPECT_EQ(monuments.GetMonumentLastUpgradeTime("statue"), _now.AddSeconds(-30));
    EXPECT_EQ(monuments.GetMonumentUpgradeStartAvailableTime("statue"), _now);
    EXPECT_EQ(monuments.GetMonumentUpgradeStartAvailableTime("fountain"), std::nullopt);
}

TEST_F(SavePatrolMembersTest, RecordsMadeOnFirstAccessAndTheFlagsAndEvents) {
    // Taken before any accessor runs, because the accessors themselves would create the records
    // that are expected to be null here.
    const auto json = testing::SaveJson(*_save);
    EXPECT_TRUE(json.at("_gameEventsData").is_null());
    EXPECT_TRUE(json.at("_mineMiniGameContainer").is_null());

    EXPECT_TRUE(Patrols().GameEventsData().Events().empty());
    Patrols().GetMineMiniGameContainer();
    // The second call finds the container in place; a repeated grant would give 10 pickaxes
    // instead of 5.
    Patrols().GetMineMiniGameContainer();
    EXPECT_EQ(Storage().GetResource("PlayerStorage", ResourceType::MineMiniGameToolPickaxe), 5)
        << "the initial tools are granted once";
    EXPECT_EQ(Patrols().GetMineMiniGameContainer().Distance(), 0);

    // A save read with a mine record keeps it and grants nothing.
    testing::FreshSave loaded;
    // The JSON carries both the mine record and the 5 pickaxes, so granting again after the load
    // would again show as 10.
    testing::ReadSaveJsonText(testing::SaveJsonText(*_save), loaded);
    testing::Patrols(loaded).GetMineMiniGameContainer();
    EXPECT_EQ(testing::Storage(loaded).GetResource("PlayerStorage", ResourceType::MineMiniGameToolPickaxe),
              5);

    int leaderboard = 0;
    int tracked = 0;
    Patrols().LeaderboardBecomeAvailable.Subscribe([&] { ++leaderboard; });
    // The events are visited by address, so the handlers are attached to the save's own events.
    for (Event<>* event :
         {&Patrols().FastTravelUsed, &Patrols().MountWasReceived, &Patrols().TraveledToTheIsland})
        event->Subscribe([&] { ++tracked; });
    // The flag is off by default, so this changes nothing. Of the three calls only the next one
    // turns it on, hence a single event.
    Patrols().SetIsLeaderboardAvailable(false);
    Patrols().SetIsLeaderboardAvailable(true);
    Patrols().SetIsLeaderboardAvailable(true);
    EXPECT_EQ(leaderboard, 1);
    Patrols().TrackFastTravelUsed();
    Patrols().TrackMountWasReceived();
    Patrols().TrackTraveledToTheIsland();
    EXPECT_EQ(tracked, 3);
}

}  // namespace
}  // namespace wf::storage
