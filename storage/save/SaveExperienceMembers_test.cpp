/*
 * Exercises island and player experience, the tutorial counters, the dungeon awards and the stored
 * form of the experience group. The fixture records the island experience events of its save, so a
 * test can compare their number, order and arguments in one step, while uploads and level-up
 * screens are read from _services. Rules shared by several tutorials or by both dungeon kinds are
 * written once and run over tables of member pointers, with a fresh save for each row. Many steps
 * build on the value left by the step before, so their order matters.
 */
#include "storage/save/SaveExperienceMembers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveProductMembersTestSupport.h"

namespace wf::storage {
namespace {

// One raised experience event with its arguments. The defaulted comparison covers the source too,
// so comparing whole vectors also catches a missing, extra or misplaced event.
struct XPEvent {
    int xp;
    int previousLevel;
    int currentLevel;
    std::optional<Vector3> source;
    bool operator==(const XPEvent&) const = default;
};

// Subscribes to XPUpdated before the test body runs, so changes made while a test prepares its
// save are recorded as well. Tests that look only at later events clear xpEvents first.
class SaveExperienceTest : public testing::ProgressionSaveTest {
protected:
    void SetUp() override {
        ProgressionSaveTest::SetUp();
        Experience().XPUpdated.Subscribe(
            [this](int xp, int previous, int current, std::optional<Vector3> source) {
                xpEvents.push_back({xp, previous, current, source});
            });
    }
    std::vector<XPEvent> xpEvents;
};

// The cases form a chain on one save: 0 to 50 stays on level 1, 100 reaches 2, 299 stays there,
// 700 gives 5 and -10 drops to 0. An upload is expected for a level change in either direction,
// which is why the drop counts too. 700 lies beyond the fourth start, so it also shows that the
// curve continues past the listed ones.
TEST_F(SaveExperienceTest, IslandLevelsFollowTheSettingsCurveAndALevelChangeAsksForAnUpload) {
    struct Case {
        int xp;
        int level;
        bool upload;
    };
    // Levels begin at 0, 100, 300, 500 XP.
    const Case cases[] = {{50, 1, false}, {100, 2, true}, {299, 2, false}, {700, 5, true}, {-10, 0, true}};
    for (const Case& c : cases) {
        xpEvents.clear();
        _services->uploads.clear();
        // Read before the setter runs, because the event must carry the level of the experience
        // that was stored until then.
        const int previous = Experience().XPLevel();
        Experience().SetXP(c.xp);
        EXPECT_EQ(Experience().XP(), c.xp);
        EXPECT_EQ(Experience().XPLevel(), c.level) << c.xp;
        EXPECT_EQ(xpEvents, (std::vector<XPEvent>{{c.xp, previous, c.level, std::nullopt}})) << c.xp;
        // The second number of each pair is the delay, so an island level change asks for its
        // upload with delay 0.
        const std::vector<std::pair<CloudSaveTriggers, int>> expected =
            c.upload
                ? std::vector<std::pair<CloudSaveTriggers, int>>{{CloudSaveTriggers::IncreaseIslandLevel, 0}}
                : std::vector<std::pair<CloudSaveTriggers, int>>{};
        EXPECT_EQ(_services->uploads, expected) << c.xp;
    }
    EXPECT_EQ(_services->levelUpScreens, 0);  // island levels show no level-up screen
}

// Follows one gain through the lock: held back while the product is unpaid, untouched by the
// purchase itself, and added by the next SetXP.
TEST_F(SaveExperienceTest, ExperienceEarnedWhileLockedIsHeldBackAndAddedAfterTheUnlock) {
    Experience().SetXP(100);
    Experience().SetLockXPProduct("UnlockBridge");
    ASSERT_TRUE(Experience().XPLocked());
    // Setting the lock raised an event of its own, which must not count in the checks below.
    xpEvents.clear();
    _services->uploads.clear();

    // The setter takes a new total, not a gain: 150 minus the stored 100 leaves 50 to hold back,
    // and XP stays at 100.
    Experience().SetXP(150);
    EXPECT_EQ(Experience().XP(), 100);
    EXPECT_EQ(Experience().LockedXP(), 50);
    EXPECT_TRUE(xpEvents.empty());
    EXPECT_TRUE(_services->uploads.empty());

    // The lock opens through the product named by the lock id plus "Purchase", not through the
    // lock id alone.
    Products().PurchaseProduct("UnlockBridgePurchase", false);
    EXPECT_FALSE(Experience().XPLocked());
    // 110 plus the held 50 gives 160. Had the purchase paid out the 50 itself, the total here
    // would be 110. Both 100 and 160 are level 2, so the single event carries the same level
    // twice.
    Experience().SetXP(110);
    EXPECT_EQ(Experience().XP(), 160);
    EXPECT_EQ(Experience().LockedXP(), 0);
    EXPECT_EQ(xpEvents, (std::vector<XPEvent>{{160, 2, 2, std::nullopt}}));
}

// Four calls give three events: none to "A", "A" to the empty id, and the empty id to none. The
// repeated "A" is silent, and an empty id counts as a different value from no id although neither
// locks anything.
TEST_F(SaveExperienceTest, TheLockProductSetterRaisesOnlyOnAChangeAndAnEmptyIdLocksNothing) {
    Experience().SetXP(120);
    xpEvents.clear();
    Experience().SetLockXPProduct("A");
    Experience().SetLockXPProduct("A");
    Experience().SetLockXPProduct("");
    Experience().SetLockXPProduct(std::nullopt);
    EXPECT_EQ(xpEvents,
              (std::vector<XPEvent>{
                  {120, 2, 2, std::nullopt}, {120, 2, 2, std::nullopt}, {120, 2, 2, std::nullopt}}));
    Experience().SetLockXPProduct("");
    EXPECT_FALSE(Experience().XPLocked());
    // With the empty id still set, the new total goes straight into XP instead of being held back.
    Experience().SetXP(130);
    EXPECT_EQ(Experience().XP(), 130);
}

// Covers a change within one level, a jump over two levels, and a handler that throws in the
// middle of the operation.
TEST_F(SaveExperienceTest, APlayerLevelChangeUploadsAnnouncesTheFinalLevelOnceAndShowsTheScreen) {
    // The curve is static and so applies to every save, not just this one. It puts 50 on level 1,
    // 250 on level 3 and 900 on level 10; negative amounts are level 0.
    SaveExperienceMembers::SetPlayerLevelCurve([](int xp) { return xp < 0 ? 0 : 1 + xp / 100; });
    std::vector<XPEvent> playerEvents;
    std::vector<int> levels;
    Experience().PlayerXPUpdated.Subscribe(
        [&](int xp, int previous, int current, std::optional<Vector3> source) {
            playerEvents.push_back({xp, previous, current, source});
        });
    Experience().PlayerLevelUpdated.Subscribe([&](int level) { levels.push_back(level); });

    const Vector3 chest(1.0f, 2.0f, 3.0f);
    Experience().AddPlayerXP(50, chest);  // same level
    EXPECT_EQ(levels, std::vector<int>{});
    EXPECT_TRUE(_services->uploads.empty());
    // 50 plus 200 moves from level 1 to level 3. Level 2 is not announced on the way: one level
    // event, one upload and one screen stand for the whole jump.
    Experience().AddPlayerXP(200);  // 250: two levels up
    EXPECT_EQ(Experience().PlayerXP(), 250);
    EXPECT_EQ(playerEvents, (std::vector<XPEvent>{{50, 1, 1, chest}, {250, 1, 3, std::nullopt}}));
    EXPECT_EQ(levels, std::vector<int>{3});
    EXPECT_EQ(_services->uploads,
              (std::vector<std::pair<CloudSaveTriggers, int>>{{CloudSaveTriggers::IncreaseUserLevel, 0}}));
    EXPECT_EQ(_services->levelUpScreens, 1);
    EXPECT_TRUE(xpEvents.empty());  // island experience untouched

    // A throwing handler leaves the operation where it was raised: stored, but nothing announced after it.
    Experience().PlayerXPUpdated.Subscribe(
        [](int, int, int, std::optional<Vector3>) { throw std::runtime_error("x"); });
    // 900 would be level 10, but the exception leaves SetPlayerXP after the value is stored and
    // before the level event and the screen. Hence the new experience is there while levels and
    // levelUpScreens keep their earlier contents.
    EXPECT_THROW(Experience().SetPlayerXP(900), std::runtime_error);
    EXPECT_EQ(Experience().PlayerXP(), 900);
    EXPECT_EQ(levels, std::vector<int>{3});
    EXPECT_EQ(_services->levelUpScreens, 1);
}

// Needs the built-in curve in force. The curve is shared by the whole process, so the one set in
// the test above would turn 1'000'000 into level 10001 if it were still in place here.
TEST_F(SaveExperienceTest, WithoutAPlayerLevelTableEveryNonNegativeAmountIsLevelOne) {
    EXPECT_EQ(SaveExperienceMembers::GetPlayerLevelForXP(-1), 0);
    EXPECT_EQ(SaveExperienceMembers::GetPlayerLevelForXP(0), 1);
    EXPECT_EQ(SaveExperienceMembers::GetPlayerLevelForXP(1'000'000), 1);
}

// The collect-diamond, complete-caves and complete-arenas tutorials share one id rule.
struct TutorialFamily {
    // Printed with a failed check, since the same lines run for each family.
    const char* name;
    void (SaveExperienceMembers::*setId)(const std::string&);
    const std::string& (SaveExperienceMembers::*id)() const;
    void (SaveExperienceMembers::*setCounter)(std::int32_t);
    std::int32_t (SaveExperienceMembers::*counter)() const;
};
// The entries must follow the field order of TutorialFamily. The accessors of the three families
// have the same types, so a row that mixes two families still compiles.
const TutorialFamily kFamilies[] = {
    {"diamond", &SaveExperienceMembers::SetCollectDiamondTutorial,
     &SaveExperienceMembers::CollectDiamondTutorial, &SaveExperienceMembers::SetTutorialCollectDiamondCounter,
     &SaveExperienceMembers::TutorialCollectDiamondCounter},
    {"caves", &SaveExperienceMembers::SetCompleteCavesTutorial, &SaveExperienceMembers::CompleteCavesTutorial,
     &SaveExperienceMembers::SetTutorialCompleteCavesCounter,
     &SaveExperienceMembers::TutorialCompleteCavesCounter},
    {"arenas", &SaveExperienceMembers::SetCompleteArenaTutorial,
     &SaveExperienceMembers::CompleteArenaTutorial, &SaveExperienceMembers::SetTutorialCompleteArenasCounter,
     &SaveExperienceMembers::TutorialCompleteArenasCounter},
};

// Blank ids neither reset the counter nor replace the remembered id, so "T1" after them still
// counts as the same tutorial and keeps 3. Only the latest non-blank id is remembered, which is
// why going back to "T1" after "T2" resets again.
TEST_F(SaveExperienceTest, ATutorialCounterIsResetOnlyByANewNonBlankId) {
    struct Step {
        const char* id;
        int counterAfter;
    };
    // Each step sets the id, then checks the counter and sets it to 3 for the next step.
    const Step steps[] = {{"T1", 0}, {"T1", 3}, {"  ", 3}, {"", 3}, {"T1", 3}, {"T2", 0}, {"T1", 0}};
    for (const TutorialFamily& f : kFamilies) {
        // A new save for each family, so ids and counters of one row cannot influence the next.
        testing::FreshSave owner;
        SaveExperienceMembers& save = testing::Experience(owner);
        for (const Step& step : steps) {
            (save.*f.setId)(step.id);
            // The current id takes the value as given, blanks included, even when the counter is
            // left alone.
            EXPECT_EQ((save.*f.id)(), step.id) << f.name << " '" << step.id << "'";
            EXPECT_EQ((save.*f.counter)(), step.counterAfter) << f.name << " '" << step.id << "'";
            (save.*f.setCounter)(3);
        }
    }
}

// This tutorial follows a different rule from the three above: a new non-blank id keeps the
// counter, and a blank one clears it.
TEST_F(SaveExperienceTest, TheMakeTripCounterSurvivesIdChangesAndIsResetWhenTheTutorialEnds) {
    int trips = 0;
    Experience().TripWasMade.Subscribe([&] { ++trips; });
    Experience().SetTutorialMakeTripID("Trip1");
    Experience().SetTutorialCompleteTripCounter(1);
    Experience().SetTutorialCompleteTripCounter(1);  // unchanged: no event
    Experience().SetTutorialCompleteTripCounter(2);
    Experience().SetTutorialMakeTripID("Trip2");
    EXPECT_EQ(Experience().TutorialCompleteTripCounter(), 2);
    EXPECT_EQ(trips, 2);

    // The last id is still empty, because non-blank ids do not update it, while the current one is
    // "Trip2". They differ, so the counter goes from 2 to 0, and afterwards both ids are empty.
    Experience().SetTutorialMakeTripID("");
    EXPECT_EQ(Experience().TutorialCompleteTripCounter(), 0);
    EXPECT_EQ(trips, 2);  // the reset raises nothing
    EXPECT_EQ(Experience().TutorialMakeTripID(), "");

    // Ended already (last and current ids agree): a further blank id keeps the counter.
    Experience().SetTutorialCompleteTripCounter(4);
    Experience().SetTutorialMakeTripID(" ");
    EXPECT_EQ(Experience().TutorialCompleteTripCounter(), 4);
}

// Caves and arenas count and award the same way.
struct DungeonKind {
    const char* name;
    void (SaveExperienceMembers::*setTutorial)(const std::string&);
    std::int32_t (SaveExperienceMembers::*tutorialCounter)() const;
    void (SaveExperienceMembers::*increment)();
    std::int32_t (SaveExperienceMembers::*completed)() const;
    void (SaveExperienceMembers::*tryAward)();
    void (SaveExperienceMembers::*setMissionActive)(bool);
    // A pointer to the event member itself, so it is applied to a save before subscribing.
    Event<> SaveExperienceMembers::*completedEvent;
};
// The entries follow the field order of DungeonKind, and as above a cave member placed in the
// arena row would still compile.
const DungeonKind kDungeons[] = {
    {"cave", &SaveExperienceMembers::SetCompleteCavesTutorial,
     &SaveExperienceMembers::TutorialCompleteCavesCounter,
     &SaveExperienceMembers::IncrementCompletedCaveCount, &SaveExperienceMembers::CompletedCaveCount,
     &SaveExperienceMembers::TryAddCaveCompleteXP, &SaveExperienceMembers::SetCaveMissionActive,
     &SaveExperienceMembers::CaveCompleted},
    {"arena", &SaveExperienceMembers::SetCompleteArenaTutorial,
     &SaveExperienceMembers::TutorialCompleteArenasCounter,
     &SaveExperienceMembers::IncrementCompletedArenaCount, &SaveExperienceMembers::CompletedArenaCount,
     &SaveExperienceMembers::TryAddArenaCompleteXP, &SaveExperienceMembers::SetArenaMissionActive,
     &SaveExperienceMembers::ArenaCompleted},
};

// The first part runs outside a mission and fills the tutorial pool, the second inside one and
// fills XP.
TEST_F(SaveExperienceTest, CompletedDungeonsAreCountedAndAwardedOnceSinceTheLastAward) {
    for (const DungeonKind& d : kDungeons) {
        testing::FreshSave owner;
        SaveExperienceMembers& save = testing::Experience(owner);
        int completedEvents = 0;
        (save.*d.completedEvent).Subscribe([&] { ++completedEvents; });

        (save.*d.increment)();  // no tutorial running: only the total counts
        (save.*d.setTutorial)("Tutorial");
        (save.*d.increment)();
        // The total counts both completions, the tutorial counter only the one made after the
        // tutorial id was set.
        EXPECT_EQ((save.*d.completed)(), 2) << d.name;
        EXPECT_EQ((save.*d.tutorialCounter)(), 1) << d.name;
        EXPECT_EQ(completedEvents, 2) << d.name;

        // Outside a dungeon mission the award goes to the tutorial pool, once for both dungeons.
        (save.*d.tryAward)();
        (save.*d.tryAward)();
        // Two dungeons completed before the first call earn a single award of 30, and the second
        // call finds nothing new to pay for.
        EXPECT_EQ(save.TutorialXP(), 30) << d.name;
        EXPECT_EQ(save.XP(), 0) << d.name;

        // During one it goes to XP through the setter, so it is announced.
        int announced = 0;
        save.XPUpdated.Subscribe([&](int, int, int, std::optional<Vector3>) { ++announced; });
        (save.*d.setMissionActive)(true);
        (save.*d.tryAward)();  // nothing completed since the last award
        (save.*d.increment)();
        (save.*d.tryAward)();
        // Only the dungeon completed after the mission began is paid here. The pool keeps its
        // earlier 30, and the one announcement shows that the call without a new completion raised
        // nothing.
        EXPECT_EQ(save.XP(), 30) << d.name;
        EXPECT_EQ(save.TutorialXP(), 30) << d.name;
        EXPECT_EQ(announced, 1) << d.name;
    }
}

// The keys are the save format: renaming one would leave the value under the old key unread in
// existing saves.
TEST_F(SaveExperienceTest, TheGroupsMembersAreStoredUnderTheirKeysWithTheirDefaults) {
    const nlohmann::json fresh = testing::SaveJson(*_save);
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "IsResourceTipTutorialWasShown": false, "TutorialCollectDiamondCounter": 0,
        "_lastCollectDiamondTutorial": "", "_collectDiamondTutorial": "", "TutorialStartTripCount": 0,
        "_tutorialCompleteTripCounter": 0, "_lastTutorialMakeTripID": "", "_tutorialMakeTripID": "",
        "TutorialCompleteCavesCounter": 0, "_lastCompleteCavesTutorial": "", "_completeCavesTutorial": "",
        "_completedCaveCount": 0, "_previousCompletedCaveCount": 0, "TutorialCompleteArenasCounter": 0,
        "_lastCompleteArenaTutorial": "", "_completeArenaTutorial": "", "_completedArenaCount": 0,
        "_previousCompletedArenaCount": 0, "IsUpgradeTipTutorialWasShown": false, "_tutorialUpgradeType": -1,
        "_lockXPProduct": null, "_xp": 0, "_lockedXP": 0, "_tutorialXp": 0, "_playerXp": 0})");
    // Goes over the expected keys only, so the save may hold further keys from its other groups.
    for (const auto& [key, value] : expected.items()) {
        ASSERT_TRUE(fresh.contains(key)) << key;
        EXPECT_EQ(fresh.at(key), value) << key;
    }
    // Looks for the flag under both naming styles used by the keys above, since either would mean
    // that it is stored.
    EXPECT_FALSE(fresh.contains("CaveMissionActive"));
    EXPECT_FALSE(fresh.contains("_caveMissionActive"));

    Experience().SetLockXPProduct("Lock");
    // The lock has not been bought, so all 40 go to the held-back amount, which is checked after
    // reading.
    Experience().SetXP(40);  // held back
    Experience().SetPlayerXP(70);
    Experience().SetTutorialUpgradeType(settings::UpgradeType::Axe);
    Experience().SetCompleteCavesTutorial("C1");
    Experience().IncrementCompletedCaveCount();
    // Set to true so that false after reading proves the flag was not carried over.
    Experience().SetCaveMissionActive(true);
    Experience().SetIsUpgradeTipTutorialWasShown(true);

    testing::FreshSave read;
    testing::ReadSaveJsonText(testing::SaveJsonText(*_save), read);
    EXPECT_EQ(testing::Experience(read).LockXPProduct(), std::optional<std::string>("Lock"));
    EXPECT_EQ(testing::Experience(read).LockedXP(), 40);
    EXPECT_EQ(testing::Experience(read).PlayerXP(), 70);
    EXPECT_EQ(testing::Experience(read).TutorialUpgradeType(), settings::UpgradeType::Axe);
    EXPECT_EQ(testing::Experience(read).CompleteCavesTutorial(), "C1");
    EXPECT_EQ(testing::Experience(read).TutorialCompleteCavesCounter(), 1);
    EXPECT_EQ(testing::Experience(read).CompletedCaveCount(), 1);
    EXPECT_TRUE(testing::Experience(read).IsUpgradeTipTutorialWasShown());
    EXPECT_FALSE(testing::Experience(read).CaveMissionActive());
    // The last id came back too: setting the same id again keeps the counter.
    testing::Experience(read).SetCompleteCavesTutorial("C1");
    EXPECT_EQ(testing::Experience(read).TutorialCompleteCavesCounter(), 1);
}

}  // namespace
}  // namespace wf::storage
