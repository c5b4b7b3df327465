#include "storage/save/SavePassMembers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/PassSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::storage {
namespace {

// Two battle pass sets of 7 and 14 days and one farm pass set of 3 stages with 40 start points, both
// unlocked by "m_pass"; the trusted time is the device clock the test moves.
constexpr const char* PassSettingsJson = R"({
    "_useLocalTime": true,
    "_battlePassSettings": {"_missionToUnlock": "m_pass", "_battlePasses": [
        {"_passID": "bp_1", "_entries": [{}, {}, {}, {}, {}, {}, {}]},
        {"_passID": "bp_2", "_entries": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}]}]},
    "_farmPassSettings": {"_missionToUnlock": "m_pass", "_farmPasses": [
        {"_passID": "fp_1", "_entries": [{}, {}, {}], "_startPoints": 40}]}
})";

class SavePassMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return PassSettingsJson; }

    // The pass id each callback gave ("none" for no set), with its day count.
    std::string Active() {
        std::string answer = "unanswered";
        Pass().TryGetActiveBattlePassSeason(
            [&](const settings::BattlePassSet* set, BattlePassSeason* season) {
                answer = set ? set->PassID() + " day " + std::to_string(season->RealDaysUnlocked()) : "none";
            },
            false);
        return answer;
    }
    std::vector<std::string> Update() {
        std::vector<std::string> started;
        Pass().UpdateBattlePassSeasons(
            [&](const settings::BattlePassSet* set, BattlePassSeason*) { started.push_back(set->PassID()); },
            false);
        return started;
    }
    void AdvanceDays(double days) { Advance(days * 86'400); }
};

TEST_F(SavePassMembersTest, BattlePassSetsRunOnceEachInTheDesignerOrder) {
    EXPECT_TRUE(Update().empty());  // not unlocked yet
    EXPECT_TRUE(Pass().BattlePassSeasons().empty());
    Missions().SetMissionCompleted("m_pass");

    const struct {
        double advanceDays;
        std::vector<std::string> started;
        std::string active;
    } walk[] = {
        {0, {"bp_1"}, "bp_1 day 1"}, {3, {}, "bp_1 day 4"},
        {3.9, {}, "bp_1 day 7"},     {0.1, {"bp_2"}, "bp_2 day 1"},  // day 8 of the first set
        {13.5, {}, "bp_2 day 14"},   {1, {}, "none"},                // every set has run out
    };
    for (const auto& step : walk) {
        AdvanceDays(step.advanceDays);
        EXPECT_EQ(Update(), step.started) << step.advanceDays;
        EXPECT_EQ(Active(), step.active) << step.advanceDays;
    }
    EXPECT_EQ(Reports("BPSeasonStarted"), (std::vector<std::string>{"bp_1", "bp_2"}));
    EXPECT_EQ(Store().GetStoreSectionNewProductsIds(StoreSectionType::Special),
              (std::vector<std::string>{"pass", "pass"}));
}

TEST_F(SavePassMembersTest, ADisabledBattlePassAnswersNoneAtOnceAndNeverStarts) {
    // On the server clock an answer would come later; a disabled pass does not ask.
    Configure(R"({"_useLocalTime": false, "_battlePassSettings": {"_isEnabled": false}})");
    Missions().SetMissionCompleted("m_pass");
    EXPECT_EQ(Active(), "none");
    Configure(R"({"_useLocalTime": true})");
    EXPECT_TRUE(Update().empty());
    EXPECT_TRUE(Pass().BattlePassSeasons().empty());
    EXPECT_TRUE(Reports("BPSeasonStarted").empty());
}

TEST_F(SavePassMembersTest, AStartedFarmPassGetsItsStartPointsOnceAndSynchronisesItsMissions) {
    int syncs = 0;
    SavePassMembers::SetPassMissionsSync([&](const settings::FarmPassSet& set, FarmPassSeason&) {
        EXPECT_EQ(set.PassID(), "fp_1");
        ++syncs;
    });
    Missions().SetMissionCompleted("m_pass");
    std::vector<std::string> started;
    const auto update = [&] {
        Pass().UpdateFarmPassSeasons(
            [&](const settings::FarmPassSet* set, FarmPassSeason*) { started.push_back(set->PassID()); },
            false);
    };
    update();
    update();
    EXPECT_EQ(started, (std::vector<std::string>{"fp_1"}));
    EXPECT_EQ(Pass().GetFarmPassSeason("fp_1").PassPoints(), 40);
    EXPECT_EQ(Pass().GetFarmPassSeason("fp_1").LastMissionsUpdateDay(), -1);
    EXPECT_EQ(syncs, 1);

    std::string active;
    Pass().TryGetActiveFarmPassSeason(
        [&](const settings::FarmPassSet* set, FarmPassSeason* season) {
            active = set ? set->PassID() + " " + std::to_string(season->PassPoints()) : "none";
        },
        false);
    EXPECT_EQ(active, "fp_1 40");
    EXPECT_EQ(syncs, 2);
    EXPECT_EQ(Reports("FPSeasonStarted"), (std::vector<std::string>{"fp_1"}));
}

TEST_F(SavePassMembersTest, AClockGoneBackBeforeARunningSeasonNeverStartsItAgain) {
    // With the local clock the player sets the time: turned back more than a day before the start of the
    // running season, it must neither restart that season (its start points again, a longer season, the
    // start reported twice) nor start the next set.
    Missions().SetMissionCompleted("m_pass");
    EXPECT_EQ(Update(), (std::vector<std::string>{"bp_1"}));
    int farmStarts = 0;
    const auto updateFarm = [&] {
        Pass().UpdateFarmPassSeasons([&](const settings::FarmPassSet*, FarmPassSeason*) { ++farmStarts; },
                                     false);
    };
    updateFarm();
    const DateTime start = _now;
    AdvanceDays(2);
    AdvanceDays(-5);  // the clock turned back
    EXPECT_TRUE(Update().empty());
    updateFarm();
    EXPECT_EQ(Active(), "none") << "the season reads as not running while the clock is behind it";
    AdvanceDays(4);  // the clock catches up: the same season runs on from its first start
    EXPECT_TRUE(Update().empty());
    updateFarm();
    EXPECT_EQ(Active(), "bp_1 day 2");
    EXPECT_EQ(Pass().GetBattlePassSeason("bp_1").StartTime(), start);
    EXPECT_EQ(Pass().GetFarmPassSeason("fp_1").StartTime(), start);
    EXPECT_EQ(Pass().GetFarmPassSeason("fp_1").PassPoints(), 40) << "the start points are granted once";
    EXPECT_EQ(farmStarts, 1);
    EXPECT_EQ(Reports("BPSeasonStarted"), (std::vector<std::string>{"bp_1"}));
    EXPECT_EQ(Reports("FPSeasonStarted"), (std::vector<std::string>{"fp_1"}));
    EXPECT_TRUE(Pass().GetBattlePassSeason("bp_2").NotStarted(_now));
}

TEST_F(SavePassMembersTest, AnUnknownPassIdGetsANotStartedRecord) {
    BattlePassSeason& season = Pass().GetBattlePassSeason("bp_unknown");
    EXPECT_TRUE(season.NotStarted(_now));
    EXPECT_FALSE(season.IsActive(7));
    EXPECT_EQ(Pass().BattlePassSeasons().count("bp_unknown"), 1u);
    auto first = std::make_shared<ActivePassMission>();
    auto second = std::make_shared<ActivePassMission>();
    Pass().AddFarmPassMission(first);
    Pass().AddFarmPassMission(second);
    Pass().RemoveFarmPassMission(*first);
    ASSERT_EQ(Pass().ActiveFarmPassMissions().size(), 1u);
    EXPECT_EQ(Pass().ActiveFarmPassMissions().front(), second) << "the same object, not an equal one, goes";
}

// The server's answers held until the test hands them out.
class HeldServerTime final : public IServerTimeSource {
public:
    void TryGetServerTime(Callback callback) override { pending.push_back(std::move(callback)); }
    void AnswerAll(std::optional<DateTime> time) {
        std::vector<Callback> answers = std::move(pending);
        for (Callback& answer : answers) answer(time);
    }
    std::vector<Callback> pending;
};

TEST_F(SavePassMembersTest, ASaveReplacedBeforeTheServerAnswersIsNotWrittenThrough) {
    auto server = std::make_shared<HeldServerTime>();
    SaveCoreMembers::SetServerTimeSource(server);
    struct BuiltInServerTimeAgain {
        ~BuiltInServerTimeAgain() { SaveCoreMembers::SetServerTimeSource(nullptr); }
    } restore;
    Configure(R"({"_useLocalTime": false})");
    Missions().SetMissionCompleted("m_pass");

    std::vector<std::string> answers;
    const auto lookup = [&](const char* kind) {
        return [&answers, kind](const auto* set, auto* season) {
            answers.push_back(std::string(kind) + (set && season ? " " + set->PassID() : " none"));
        };
    };
    Pass().UpdateBattlePassSeasons(lookup("started"), false);
    Pass().UpdateFarmPassSeasons(lookup("started"), false);
    Pass().TryGetActiveBattlePassSeason(lookup("active"), false);
    Pass().TryGetActiveFarmPassSeason(lookup("active"), false);
    ASSERT_EQ(server->pending.size(), 4u);

    // A cloud save applied meanwhile: the old save goes, a new one takes its place.
    _save = testing::NewGameSave();
    server->AnswerAll(_now);
    // The updates of the gone save do nothing; its lookups answer that nothing is active.
    EXPECT_EQ(answers, (std::vector<std::string>{"active none", "active none"}));
    EXPECT_TRUE(Pass().BattlePassSeasons().empty());
    EXPECT_TRUE(Pass().FarmPassSeasons().empty());
    EXPECT_TRUE(Store().GetStoreSectionNewProductsIds(StoreSectionType::Special).empty());
    EXPECT_TRUE(Reports("BPSeasonStarted").empty());
    EXPECT_TRUE(Reports("FPSeasonStarted").empty());

    // The save that is there answers as before.
    answers.clear();
    Missions().SetMissionCompleted("m_pass");
    Pass().UpdateBattlePassSeasons(lookup("started"), false);
    server->AnswerAll(_now);
    EXPECT_EQ(answers, (std::vector<std::string>{"started bp_1"}));
}

}  // namespace
}  // namespace wf::storage
