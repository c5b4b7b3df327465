/*
 * Checks the saved state of the battle pass and farm pass seasons and the counting of pass
 * missions. The season tests drive plain records through Start and Update with fixed times, so no
 * clock is read, then check days, tiers, points and what survives a JSON or BSON round trip. The
 * mission tests build an ActivePassMission from JSON, bind a logic to it and change the registered
 * save, so that progress arrives through the save's own events. Binding has to come before the
 * change, because a logic counts what it hears and not what the save already holds.
 */
#include "storage/save/PassRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"
#include "settings/PassSettings.h"
#include "settings/SectionEnums.h"
#include "storage/save/PassMissionLogic.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveServicesTestSupport.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

using settings::ResourceType;

// Noon rather than midnight, so a season day that followed the calendar instead of 24 hours from
// the start would give different day numbers in these tests.
const DateTime Start{2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc};

// The times run from the earliest date-time to nearly the latest, because an unstarted season has
// to read as not started whatever the clock says.
TEST(PassSeasonTest, ANewSeasonHasNotStartedAndOffersNothing) {
    BattlePassSeason battle;
    FarmPassSeason farm;
    for (const DateTime time : {DateTime::MinValue(), Start, DateTime(9999, 12, 30)}) {
        EXPECT_TRUE(battle.NotStarted(time));
        EXPECT_TRUE(farm.NotStarted(time));
    }
    // Activity is asked without any Update. Even a length of a million days must not make a season
    // active before it has started.
    for (int days : {0, 1, 30, 1'000'000}) {
        EXPECT_FALSE(battle.IsActive(days)) << days;
        EXPECT_FALSE(farm.IsActive(days)) << days;
    }
    EXPECT_FALSE(battle.HasNonTakenRewards());
    EXPECT_FALSE(battle.HasStarted());
}

// The day is the elapsed time over 24 hours, cut towards zero, plus 1. So 24 hours gives day 2,
// and -23.5 hours gives 0 + 1 = 1, where rounding down would give 0. At -72 hours it is -3 + 1 =
// -2. A 30-day season is active on days 1 to 30, so day 31 and day 0 both fail.
TEST(PassSeasonTest, DaysCountFromTheStartIn24HourSteps) {
    const struct {
        double hoursAfterStart;
        int realDays;
        bool activeFor30;
    } cases[] = {
        {0, 1, true},         {23 + 59 / 60.0, 1, true}, {24, 2, true},     {30 * 24 - 0.001, 30, true},
        {30 * 24, 31, false}, {-23.5, 1, true},          {-24.5, 0, false}, {-72, -2, false},
    };
    for (const auto& c : cases) {
        BattlePassSeason season;
        season.Start(Start);
        // RealDaysUnlocked and IsActive take no time, so they answer for the moment last given to
        // Update.
        season.Update(Start.AddHours(c.hoursAfterStart));
        EXPECT_EQ(season.RealDaysUnlocked(), c.realDays) << c.hoursAfterStart;
        EXPECT_EQ(season.IsActive(30), c.activeFor30) << c.hoursAfterStart;
    }
}

TEST(PassSeasonTest, PaidDaysRaiseTheUnlockedDaysButNotTheSeasonsLength) {
    BattlePassSeason season;
    season.Start(Start);
    // 29.5 days after the start is real day 30. The 3 paid days bring DaysUnlocked to 33, yet
    // IsActive(30) still holds because it compares the real day. Half a day later the real day is
    // 31 and the season ends.
    season.Update(Start.AddDays(29.5));
    season.SetAdditionalDaysUnlocked(3);
    EXPECT_EQ(season.DaysUnlocked(), 33);
    EXPECT_TRUE(season.IsActive(30));
    season.Update(Start.AddDays(30));
    EXPECT_FALSE(season.IsActive(30));
}

TEST(PassSeasonTest, UntakenRewardsCountOnlyTheTiersBought) {
    BattlePassSeason season;
    season.Start(Start);
    // 30 hours holds one full day, so day 2 is reached and the day indexes 0 and 1 are open.
    season.Update(Start.AddHours(30));  // day 2
    for (int day : {0, 1}) season.TakeReward(day, 0);
    // Taking the same reward again must not add a second entry, which the size of 1 for day index
    // 0 confirms.
    season.TakeReward(0, 0);
    EXPECT_EQ(season.TakenAwards().at(0).size(), 1u);
    EXPECT_FALSE(season.HasNonTakenRewards());
    season.SetIsSuperPremiumPurchased(true);
    EXPECT_TRUE(season.HasNonTakenRewards());
    // Tier 2 is taken for both open days while tier 1 never is. Nothing is left over, so owning
    // the super premium tier does not make the premium tier's rewards count as waiting.
    for (int day : {0, 1}) season.TakeReward(day, 2);
    EXPECT_FALSE(season.HasNonTakenRewards());
    // The paid day opens day index 2, whose free reward in tier 0 has not been taken.
    season.SetAdditionalDaysUnlocked(1);
    EXPECT_TRUE(season.HasNonTakenRewards()) << "a paid day's free reward";
    EXPECT_TRUE(season.IsRewardTaken(1, 2));
    EXPECT_FALSE(season.IsRewardTaken(1, 1));
    // Day index 5 has no entry at all, and asking about it has to answer false rather than fail.
    EXPECT_FALSE(season.IsRewardTaken(5, 0));
}

// A purchase reports an event through the save services, so these tests need them installed. The
// recorded events also show that a repeated purchase is not reported twice.
class PassPurchaseTest : public wf::testing::EngineTest {
protected:
    testing::InstalledSaveServices _services;
};

TEST_F(PassPurchaseTest, ATierBoughtTwiceIsReportedOnce) {
    BattlePassSeason battle;
    // The return value tells whether this call bought the tier: true the first time, false on a
    // repeat. The two battle pass tiers are tracked apart, so buying the second still returns
    // true.
    EXPECT_TRUE(battle.PremiumPurchased("bp_1", "seasonpass1"));
    EXPECT_FALSE(battle.PremiumPurchased("bp_1", "seasonpass1"));
    EXPECT_TRUE(battle.SuperPremiumPurchased("bp_1", "seasonpass2"));
    EXPECT_TRUE(battle.IsPremiumPurchased());
    FarmPassSeason farm;
    EXPECT_TRUE(farm.PremiumPurchased("fp_1", "farmpass", 0));
    EXPECT_FALSE(farm.PremiumPurchased("fp_1", "farmpass", 0));
    // The battle pass uses one event for both tiers and tells them apart by the last field, 1 for
    // premium and 2 for super premium.
    EXPECT_EQ(_services->Events("BPSeasonPremiumPaid"),
              (std::vector<std::string>{"bp_1 seasonpass1 1", "bp_1 seasonpass2 2"}));
    EXPECT_EQ(_services->Events("FPSeasonPremiumPaid"), (std::vector<std::string>{"fp_1 farmpass 1 0"}));
}

// The entries can stay empty because these tests need only their number. Five stages of 100 points
// end at 500, and each further 50 points earns a bonus chest.
settings::FarmPassSet FiveStages() {
    settings::FarmPassSet set;
    ser::FromJsonText(R"({"_passID": "fp_1", "_entries": [{}, {}, {}, {}, {}], "_pointsForReward": 100,
                          "_bonusRewardPoints": 50})",
                      set);
    return set;
}

TEST(PassSeasonTest, FarmStagesAndTheBonusChestFollowThePoints) {
    const settings::FarmPassSet set = FiveStages();
    FarmPassSeason season;
    // A stage price of 0 must give 0 stages and not a division by zero.
    EXPECT_EQ(season.StagesUnlocked(0), 0);
    // 250 points at 100 a stage unlock two stages, indexes 0 and 1. The remaining 50 points unlock
    // nothing yet, so taking both free rewards leaves none waiting.
    season.EarnPassPoints(250);
    EXPECT_EQ(season.StagesUnlocked(100), 2);
    EXPECT_TRUE(season.HasNonTakenRewards(100, set));
    season.TakeReward(0, 0);
    season.TakeReward(1, 0);
    EXPECT_FALSE(season.HasNonTakenRewards(100, set));
    // Buying premium opens a second reward on the stages already unlocked, so rewards are waiting
    // again without any new points.
    season.SetIsPremiumPurchased(true);
    EXPECT_TRUE(season.HasNonTakenRewards(100, set));

    FarmPassSeason beyond;
    // 620 points are 120 past the last stage: two chests of 50 and 20 points towards a third. With
    // both chests taken, the relative points read 20 and no chest is available.
    beyond.EarnPassPoints(620);
    beyond.TakeBonusReward();
    beyond.TakeBonusReward();
    EXPECT_EQ(beyond.GetBonusRewardRelativePoints(set), 20);
    EXPECT_FALSE(beyond.IsBonusRewardAvailable(set));
    // 650 points are 150 past the last stage, which makes three chests with two already taken.
    beyond.EarnPassPoints(30);
    EXPECT_TRUE(beyond.IsBonusRewardAvailable(set));
    EXPECT_TRUE(FarmPassSeason::IsContainsUnclaimedRewards(beyond, set));
    // All listed free rewards are taken, so what still counts as unclaimed is the third chest.
    // Once that is taken nothing may remain, although 650 points at 100 a stage would reach a
    // sixth stage that the set does not list.
    for (int stage = 0; stage < 5; ++stage) beyond.TakeReward(stage, 0);
    EXPECT_TRUE(FarmPassSeason::IsContainsUnclaimedRewards(beyond, set)) << "the bonus chest is still there";
    beyond.TakeBonusReward();
    EXPECT_FALSE(FarmPassSeason::IsContainsUnclaimedRewards(beyond, set)) << "only five stages are listed";
}

TEST(PassSeasonTest, FarmMissionsRefreshOncePerSeasonDay) {
    FarmPassSeason season;
    season.Start(Start);
    EXPECT_TRUE(season.ShouldUpdateMissions());
    // This completion comes before the refresh, and SetMissionsUpdated has to clear it. The
    // counter covers the time since the last refresh, so the later completion reads 1 and not 2.
    season.TrackMissionCompleted();
    season.SetMissionsUpdated();
    EXPECT_EQ(season.TotalCompletedMissionsToday(), 0);
    EXPECT_FALSE(season.ShouldUpdateMissions());
    season.TrackMissionCompleted();
    EXPECT_EQ(season.TotalCompletedMissionsToday(), 1);
    // 24 hours moves the season from day 1 to day 2, which no longer matches the day of the last
    // refresh.
    season.Update(Start.AddHours(24));
    EXPECT_TRUE(season.ShouldUpdateMissions());
}

TEST(PassSeasonTest, AStartedSeasonIsNeverStartedAgain) {
    // The trusted clock going back more than a day before the start must not move the start (which would
    // lengthen the season and make the rotation report it started again).
    BattlePassSeason battle;
    battle.Start(Start);
    battle.Start(Start.AddDays(-3));
    EXPECT_EQ(battle.StartTime(), Start);
    FarmPassSeason farm;
    farm.Start(Start);
    // A day other than the initial one is stored so that a second Start which reset the mission
    // refresh would show up here as well as in the start time.
    farm.SetLastMissionsUpdateDay(4);
    farm.Start(Start.AddDays(-3));
    EXPECT_EQ(farm.StartTime(), Start);
    EXPECT_EQ(farm.LastMissionsUpdateDay(), 4);
}

// JSON object keys are strings, so the day index is written as text, with the list of taken tiers
// as its value. Day 12 needs no empty entries for the days between.
TEST(PassSeasonTest, TakenAwardsAreWrittenByDayIndexAndReadBackUnchanged) {
    BattlePassSeason season;
    season.Start(Start);
    season.TakeReward(0, 0);
    season.TakeReward(0, 2);
    season.TakeReward(12, 1);
    const nlohmann::json json = ser::ToJson(season);
    EXPECT_EQ(json.at("_takenAwards"), nlohmann::json::parse(R"({"0": [0, 2], "12": [1]})"));
    // Saves are read by these exact names, including the two purchase flags that carry no leading
    // underscore. Renaming one would lose its value in saves already written.
    for (const char* key : {"_startTime", "_lastUpdateTime", "_additionalDaysUnlocked", "isPremiumPurchased",
                            "isSuperPremiumPurchased"})
        EXPECT_TRUE(json.contains(key)) << key;
    BattlePassSeason read;
    ser::FromJsonText(ser::ToJsonText(season), read);
    EXPECT_EQ(read, season);
    EXPECT_TRUE(read.IsRewardTaken(12, 1));
}

// The device save is BSON, whose date-times hold milliseconds: a season never started comes back a fraction
// of a millisecond short of the latest date-time, and must still start (and not read as started ahead of
// the clock, which would keep every later rotation from starting it).
TEST(PassSeasonTest, ASeasonNeverStartedStartsAfterABsonRoundTrip) {
    BattlePassSeason battle;
    // Update runs without a Start, so the record under test has seen the clock and still holds the
    // never-started start time.
    battle.Update(Start);
    BattlePassSeason readBattle;
    ser::FromBson(ser::ToBson(battle), readBattle);
    EXPECT_FALSE(readBattle.HasStarted());
    EXPECT_TRUE(readBattle.NotStarted(Start));
    readBattle.Start(Start);
    EXPECT_EQ(readBattle.StartTime(), Start);

    FarmPassSeason farm;
    FarmPassSeason readFarm;
    ser::FromBson(ser::ToBson(farm), readFarm);
    EXPECT_FALSE(readFarm.HasStarted());
    readFarm.Start(Start);
    EXPECT_EQ(readFarm.StartTime(), Start);
    // Day 1 is the first season day, so -1 cannot match it and the first missions are still due
    // after the start.
    EXPECT_EQ(readFarm.LastMissionsUpdateDay(), -1);
}

// ---- missions in play ----

std::shared_ptr<ActivePassMission> Mission(const std::string& json) {
    // Tests name just the fields they depend on. Where progress is left out, the mission starts
    // from 0, which the expected counts rely on.
    auto mission = std::make_shared<ActivePassMission>();
    ser::FromJsonText(json, *mission);
    return mission;
}

// Gain and Lose go through the save's storage rather than calling a logic directly, so the
// notification that the logics subscribe to is tested too. The placement text matters because some
// logics use it to decide whether a change counts.
class PassMissionTest : public testing::RegisteredSaveTest {
protected:
    void Gain(ResourceType type, int amount, const std::string& placement = "harvest") {
        testing::Storage(*_save).AddResource("PlayerStorage", type, amount, placement, true);
    }
    void Lose(ResourceType type, int amount, const std::string& placement = "building") {
        testing::Storage(*_save).RemoveResource("PlayerStorage", type, amount, placement);
    }
};

TEST_F(PassMissionTest, ARecordNamesItsTypeAndANewDefinitionMayBeDrawnForBothTiers) {
    // The ID is derived from the stored type number, so renumbering the mission types would turn
    // missions in existing saves into different ones.
    EXPECT_EQ(Mission(R"({"_mission": {"_type": 17}})")->ID(), "DigHole");
    EXPECT_EQ(settings::PassMission().Quality(), 3);
    EXPECT_TRUE(settings::PassMission().CanBeBasic());
    EXPECT_TRUE(settings::PassMission().CanBePremium());
}

// The mission starts 5 short of its target with Wood selected. Gaining 20 would make 115, but
// progress stops at 100, the completion event fires once and the logic is dropped.
TEST_F(PassMissionTest, ACollectMissionStopsAtItsTargetAndUnbinds) {
    auto mission = Mission(
        R"({"_mission": {"_type": 0, "_target": 100, "_resources": [1, 2]}, "_progress": 95, "_selectedResource": 1})");
    int completed = 0;
    mission->WasCompleted.Subscribe([&](ActivePassMission&) { ++completed; });
    mission->BindLogic(
        std::make_unique<PlayerResourcePassMissionLogic>(*_save, mission->GetActiveResources(), false));
    ASSERT_NE(mission->Logic(), nullptr);
    // Losing 0 wood and gaining stone must both leave the progress alone.
    Lose(ResourceType::Wood, 0);
    Gain(ResourceType::Stone, 30);
    EXPECT_EQ(mission->Progress(), 95) << "another resource";
    Gain(ResourceType::Wood, 20);
    EXPECT_EQ(mission->Progress(), 100);
    EXPECT_TRUE(mission->IsCompleted());
    EXPECT_FLOAT_EQ(mission->ProgressNormalized(), 1.0f);
    // The logic is gone as soon as Gain returns, so it was released while the storage change was
    // still being delivered. Its handler must not rely on still being bound after it reports
    // progress.
    EXPECT_EQ(mission->Logic(), nullptr);
    EXPECT_EQ(completed, 1);
    Gain(ResourceType::Wood, 20);
    Lose(ResourceType::Wood, 10);
    EXPECT_EQ(mission->Progress(), 100);
    EXPECT_EQ(completed, 1);
}

TEST_F(PassMissionTest, TheStorageLogicsCountTheirOwnChangesOnly) {
    // The stock is added before any logic is bound, so it counts for no case. It also gives the
    // later losses something to remove: wood starts at 50 and never drops below 26 across the
    // table.
    Gain(ResourceType::Wood, 50);
    Gain(ResourceType::Gold, 5);
    const struct {
        const char* name;
        // A factory rather than a finished logic, so each one is created and subscribed when its
        // own case runs and does not hear the changes of earlier cases.
        std::function<std::unique_ptr<PassMissionLogic>()> logic;
        std::function<void()> change;
        int progress;
    } cases[] = {
        {"collect counts a gain",
         [&] {
             return std::make_unique<PlayerResourcePassMissionLogic>(*_save, std::vector{ResourceType::Wood},
                                                                     false);
         },
         [&] { Gain(ResourceType::Wood, 7); }, 7},
        {"collect ignores a loss",
         [&] {
             return std::make_unique<PlayerResourcePassMissionLogic>(*_save, std::vector{ResourceType::Wood},
                                                                     false);
         },
         [&] { Lose(ResourceType::Wood, 7); }, 0},
        {"spend counts a loss",
         [&] {
             // The last argument switches the same class from counting gains to counting losses.
             return std::make_unique<PlayerResourcePassMissionLogic>(*_save, std::vector{ResourceType::Wood},
                                                                     true);
         },
         [&] { Lose(ResourceType::Wood, 7); }, 7},
        {"spend ignores a gain",
         [&] {
             return std::make_unique<PlayerResourcePassMissionLogic>(*_save, std::vector{ResourceType::Wood},
                                                                     true);
         },
         [&] { Gain(ResourceType::Wood, 7); }, 0},
        {"sell counts the resources screen",
         [&] {
             // A sale is recognised by its placement. The same 12 wood lost under "building"
             // counts as nothing in the next case.
             return std::make_unique<SellResourcePassMissionLogic>(*_save, std::vector{ResourceType::Wood});
         },
         [&] { Lose(ResourceType::Wood, 12, "shop_screen_convert"); }, 12},
        {"sell ignores spending elsewhere",
         [&] {
             return std::make_unique<SellResourcePassMissionLogic>(*_save, std::vector{ResourceType::Wood});
         },
         [&] { Lose(ResourceType::Wood, 12, "building"); }, 0},
        {"exchange counts each rise once",
         [&] { return std::make_unique<ExchangeShellsPassMissionLogic>(*_save); },
         [&] {
             // Exchanges are counted by occurrence and not by amount, so gains of 40 and 1 make 2
             // and not 41.
             Gain(ResourceType::Gold, 40, "gems_exchange_shell_screen");
             Gain(ResourceType::Gold, 1, "gems_exchange_shell_screen");
         },
         2},
        {"exchange ignores other gold",
         [&] { return std::make_unique<ExchangeShellsPassMissionLogic>(*_save); },
         [&] {
             // Each change fails one condition: the first is a rise with another placement, the
             // second has the right placement but is a loss.
             Gain(ResourceType::Gold, 40, "store");
             Lose(ResourceType::Gold, 2, "gems_exchange_shell_screen");
         },
         0},
    };
    for (const auto& c : cases) {
        // The target is far above any change in the table, so neither the cap nor completion can
        // hide a wrong count.
        auto mission = Mission(R"({"_mission": {"_target": 1000}})");
        mission->BindLogic(c.logic());
        c.change();
        EXPECT_EQ(mission->Progress(), c.progress) << c.name;
    }
}

TEST_F(PassMissionTest, TheSaveEventLogicsCountOnePerEvent) {
    auto upgrade = Mission(R"({"_mission": {"_target": 10}})");
    upgrade->BindLogic(std::make_unique<ApplyUpgradeMissionLogic>(*_save, settings::UpgradeType::Axe));
    testing::Products(*_save).UpgradeApplied(settings::UpgradeType::Pickaxe);
    testing::Products(*_save).UpgradeApplied(settings::UpgradeType::Axe);
    EXPECT_EQ(upgrade->Progress(), 1) << "only its own upgrade";

    auto holes = Mission(R"({"_mission": {"_target": 10}})");
    holes->BindLogic(std::make_unique<DigHolePassMissionLogic>(*_save));
    // The hole count jumps from its initial value to 3, yet progress rises by 1 because the logic
    // counts the event. The fast travel that follows belongs to another logic and adds nothing.
    testing::Missions(*_save).SetCollectedHoleCount(3);
    testing::Patrols(*_save).TrackFastTravelUsed();
    EXPECT_EQ(holes->Progress(), 1);

    auto coins = Mission(R"({"_mission": {"_target": 1000}})");
    // Unlike the two logics above, this one adds the amount. Of +25 money, -5 money and +9
    // tickets, just the first is a gain in its own currency, so progress is 25.
    coins->BindLogic(std::make_unique<CurrencyPassMissionLogic>(*_save, Currency::Money, true, " "));
    testing::Base(*_save).ChangeCurrency(static_cast<int>(Currency::Money), 25, "quest");
    testing::Base(*_save).ChangeCurrency(static_cast<int>(Currency::Money), -5, "store");
    testing::Base(*_save).ChangeCurrency(static_cast<int>(Currency::Ticket), 9, "quest");
    EXPECT_EQ(coins->Progress(), 25);

    holes->UnbindLogic();
    testing::Missions(*_save).SetCollectedHoleCount(4);
    EXPECT_EQ(holes->Progress(), 1) << "unbound";
}

TEST_F(PassMissionTest, EachCountingLogicHearsItsOwnEventOnly) {
    // The sample's designer settings, loaded here whatever an earlier test left cached, and forgotten
    // again afterwards with the resource root put back.
    struct SampleSettings {
        // Member initialisers run before the constructor body, so this keeps the root that was in
        // use before SetRoot replaces it.
        std::filesystem::path previousRoot = Resources::Root();
        SampleSettings() {
            // The cached settings are dropped first, so the next Instance() call loads from the
            // new root.
            app::NimboGameSettings<>::ResetForTests();
            Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        }
        ~SampleSettings() {
            app::NimboGameSettings<>::ResetForTests();
            Resources::SetRoot(previousRoot);
        }
    } sample;
    // The pointer is taken after the sample root is in place and stays usable until the settings
    // are reset. That happens when `sample` is destroyed, after the locals declared below it.
    const settings::GameSettings* designer = settings::GameSettings::Instance();
    ASSERT_NE(designer, nullptr);
    // Without this farm the chickens case could not count and the sheep case would pass for the
    // wrong reason.
    ASSERT_NE(designer->GetFarmDescriptor("Level_1_chicken_farm"), nullptr);
    GameSaveData& save = *_save;
    // Raises the events of all the logics together, so a logic that listened to a neighbour's
    // event would count more than its expected 1 or 0.
    const auto raiseAll = [&] {
        testing::Offers(save).ResourcePackOffer().IncreaseLevelIndex(ResourceType::Wood);
        // The count is raised from its current value, so each call reports a new hole however
        // often the lambda has run.
        testing::Missions(save).SetCollectedHoleCount(testing::Missions(save).CollectedHoleCount() + 1);
        testing::Patrols(save).TrackFastTravelUsed();
        testing::Patrols(save).TrackTraveledToTheIsland();
        testing::Patrols(save).TrackMountWasReceived();
        testing::Products(save).UpgradeUnlocked(settings::UpgradeType::Axe);
        testing::Farms(save).AnimalCountUpdated("Level_1_chicken_farm", 2);
        // This id has no farm descriptor, so no animal type can be found for it and the animal
        // logics must skip it. Chickens stay at 1 and sheep at 0.
        testing::Farms(save).AnimalCountUpdated("no_such_farm", 2);
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<PassMissionLogic>()> logic;
        int progress;
    } cases[] = {
        {"ad cart", [&] { return std::make_unique<AdCartPassMissionLogic>(save); }, 1},
        {"dig hole", [&] { return std::make_unique<DigHolePassMissionLogic>(save); }, 1},
        {"fast travel", [&] { return std::make_unique<FastTravelPassMissionLogic>(save); }, 1},
        {"travel to island", [&] { return std::make_unique<TravelToIslandPassMissionLogic>(save); }, 1},
        {"mount", [&] { return std::make_unique<UseMountPassMissionLogic>(save); }, 1},
        {"unlock axe",
         [&] { return std::make_unique<UnlockUpgradeMissionLogic>(save, settings::UpgradeType::Axe); }, 1},
        {"unlock pickaxe",
         [&] { return std::make_unique<UnlockUpgradeMissionLogic>(save, settings::UpgradeType::Pickaxe); },
         0},
        {"chickens",
         [&] {
             return std::make_unique<BuyAnimalsPassMissionLogic>(
                 save, *designer, std::vector{settings::AIAnimalType::Chicken});
         },
         1},
        {"sheep",
         [&] {
             // The animal type comes from the farm's descriptor, so an event from the chicken farm
             // does not reach a sheep mission.
             return std::make_unique<BuyAnimalsPassMissionLogic>(save, *designer,
                                                                 std::vector{settings::AIAnimalType::Sheep});
         },
         0},
    };
    for (const auto& c : cases) {
        auto mission = Mission(R"({"_mission": {"_target": 10}})");
        mission->BindLogic(c.logic());
        raiseAll();
        EXPECT_EQ(mission->Progress(), c.progress) << c.name;
        mission->UnbindLogic();
        // The same events are raised again after unbinding. An unchanged count shows that the
        // logic really stopped listening to the save.
        raiseAll();
        EXPECT_EQ(mission->Progress(), c.progress) << c.name << ", unbound";
    }
}

TEST_F(PassMissionTest, TheActiveResourcesFollowTheDefinition) {
    // With _allAtOnce the whole list is active. Otherwise just the selected resource is, and with
    // none selected the result is empty rather than a list holding a "none" value.
    auto all = Mission(R"({"_mission": {"_allAtOnce": true, "_resources": [1, 2]}})");
    EXPECT_EQ(all->GetActiveResources(), (std::vector{ResourceType::Wood, ResourceType::Stone}));
    auto one = Mission(R"({"_mission": {"_resources": [1, 2]}})");
    one->SelectResource(ResourceType::Stone);
    EXPECT_EQ(one->GetActiveResources(), std::vector{ResourceType::Stone});
    EXPECT_TRUE(Mission(R"({"_mission": {}})")->GetActiveResources().empty());
}

TEST_F(PassMissionTest, TheRewardIsTakenOnlyOnceCompleteAndTheRecordRoundTrips) {
    auto mission = Mission(R"({"_mission": {"_type": 18, "_target": 2, "_descriptionKey": "fp_travel"}})");
    std::vector<bool> taken;
    mission->WasRewardTaken.Subscribe([&](ActivePassMission&, bool isManual) { taken.push_back(isManual); });
    // Taken too early, the reward is refused without an event. That is why `taken` ends up with a
    // single false, from the accepted call.
    mission->TakeReward(true);
    EXPECT_FALSE(mission->RewardWasTaken());
    mission->BindLogic(std::make_unique<FastTravelPassMissionLogic>(*_save));
    // Two journeys reach the target of 2 and complete the mission, which opens the way for
    // TakeReward.
    testing::Patrols(*_save).TrackFastTravelUsed();
    testing::Patrols(*_save).TrackFastTravelUsed();
    mission->TakeReward(false);
    EXPECT_TRUE(mission->RewardWasTaken());
    EXPECT_EQ(taken, std::vector<bool>{false});

    const nlohmann::json json = ser::ToJson(*mission);
    for (const char* key :
         {"_mission", "_seenProgress", "_progress", "_isPremium", "_selectedResource", "_rewardWasTaken"})
        EXPECT_TRUE(json.contains(key)) << key;
    // The exact size guards against extra fields. The bound logic and the subscribers belong to
    // the running game and are not part of the record.
    EXPECT_EQ(json.size(), 6u);
    auto read = Mission(ser::ToJsonText(*mission));
    EXPECT_EQ(*read, *mission);
    // The definition is saved inside the record, so its description key comes back without a
    // lookup in the settings.
    EXPECT_EQ(read->Mission().DescriptionKey(), "fp_travel");
}

}  // namespace
}  // namespace wf::storage
