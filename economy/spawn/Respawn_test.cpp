// The zone respawn managers' base and where the families keep their records.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/spawn/RespawnManagerTestSupport.h"
#include "economy/spawn/RespawnTestSupport.h"
#include "economy/spawn/ZoneRespawnRecords.h"
#include "engine/core/Random.h"
#include "engine/testing/TestSupport.h"
#include "session/manager/SessionTestSupport.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::economy {
namespace {

using testing::RespawnTest;
using testing::TestPlace;
using testing::TestPlaceManager;

// Each family must resolve to a container of its own. Get looks at the installed source first and
// falls back to the current save only when the source is null, so the fixture's own source has to
// be taken out before anything is checked.
TEST_F(RespawnTest, WithoutAnInstalledSourceEachFamilyKeepsItsRecordInTheSave) {
    ZoneRespawnRecords::SetSource(nullptr);
    EXPECT_EQ(ZoneRespawnRecords::Get(ZoneRespawnFamily::BigTree), nullptr) << "no save, no record";
    wf::testing::TempDir folder;
    session::testing::TestSave save;
    save.Install(folder.Path());
    storage::GameSaveData& data = *save.Save();
    // Each family is paired with the address of its container in the world data, so the loop
    // compares identity and not content: two families that shared one record would fail here even
    // while both are still empty.
    const std::pair<ZoneRespawnFamily, storage::IslandZoneUpdateContainer*> cases[] = {
        {ZoneRespawnFamily::BigTree, &storage::testing::World(data).BigTreeUpdate()},
        {ZoneRespawnFamily::Hole, &storage::testing::World(data).HoleUpdate()},
        {ZoneRespawnFamily::ResourceSpawnPoint, &storage::testing::World(data).ResourceSpawnPointUpdate()},
        {ZoneRespawnFamily::Animal, &storage::testing::World(data).AnimalUpdate()},
        {ZoneRespawnFamily::SurfaceEnemy, &storage::testing::World(data).SurfaceEnemyUpdate()},
    };
    for (const auto& [family, record] : cases)
        EXPECT_EQ(ZoneRespawnRecords::Get(family), record) << static_cast<int>(family);
    save.Uninstall();
}

TEST_F(RespawnTest, AFirstUpdateGivesEachZoneItsUseFirstElementOnceThenRandomOnes) {
    scene::Zone* beach = MakeZone("Beach");
    scene::Zone* hill = MakeZone("Hill");
    TestPlace* a = MakeElement<TestPlace>(beach, "A");
    // The flag makes B the zone's use-first element, so the first choice in Beach is certain. Hill
    // holds only C, so the expected ids are known without seeding the random source.
    TestPlace* b = MakeElement<TestPlace>(beach, "B", true);
    TestPlace* c = MakeElement<TestPlace>(hill, "C");
    TestPlaceManager* manager = MakeManager({beach, hill});
    manager->UpdateElements(false);
    EXPECT_EQ(ActiveIds({a, b, c}), (std::vector<std::string>{b->Id(), c->Id()}));
    EXPECT_EQ(b->prepared, 1);
    EXPECT_EQ(manager->record.GetActiveElement(beach->Id()), b->Id());
    EXPECT_TRUE(manager->record.WasUsedAsFirst(b->Id()));

    // Used up: the zone waits for the period, then a new element is drawn; B is never the first again.
    manager->record.ClearActiveElement(beach->Id(), b->Id());
    // The record knows only ids, so clearing it leaves the object on; the test switches B off
    // itself.
    b->SetActive(false);
    // Five seconds end inside the period; together with the 5.5 below they make 10.5, by which
    // time the pending update has run.
    Seconds(5);
    EXPECT_EQ(ActiveIds({a, b}), std::vector<std::string>{});
    Seconds(5.5f);
    // The draw may fall on either element, so only the number of active ones is fixed.
    EXPECT_EQ(ActiveIds({a, b}).size(), 1u) << "the period passed: a new element is chosen";
    EXPECT_TRUE(c->Active()) << "a zone with its choice keeps it";
}

// A zone with one element takes it without touching the random sequence, so adding such a zone to an
// island leaves every later draw (loot, spawns) as it was; a zone of two draws once.
TEST_F(RespawnTest, AZoneWithOneElementTakesItWithoutADraw) {
    scene::Zone* camp = MakeZone("Camp");
    TestPlace* only = MakeElement<TestPlace>(camp, "Only");
    TestPlaceManager* manager = MakeManager({camp});
    Random::InitState(7);
    const Random::State before = Random::GetState();
    manager->UpdateElements(false);
    EXPECT_TRUE(only->Active());
    const float next = Random::Value();
    // Rewinding to the state saved before the update makes the next Value the number the sequence
    // gives when nothing was drawn. It can equal the earlier reading only if the update left the
    // sequence alone.
    Random::SetState(before);
    EXPECT_EQ(next, Random::Value()) << "the choice drew a number";

    scene::Zone* beach = MakeZone("Beach");
    MakeElement<TestPlace>(beach, "A");
    MakeElement<TestPlace>(beach, "B");
    TestPlaceManager* other = MakeManager({beach});
    // Seeding comes after the zone and manager are built, so that only UpdateElements stands
    // between the seed and the reading. The choice takes the first number, so afterTwo is a later
    // one and differs from the first number read after seeding again.
    Random::InitState(7);
    other->UpdateElements(false);
    const float afterTwo = Random::Value();
    Random::InitState(7);
    EXPECT_NE(afterTwo, Random::Value()) << "a choice of two draws";
}

TEST_F(RespawnTest, BeforeThePeriodTheSavedChoicesAreOnlyAppliedAgain) {
    scene::Zone* beach = MakeZone("Beach");
    TestPlace* a = MakeElement<TestPlace>(beach, "A");
    TestPlace* b = MakeElement<TestPlace>(beach, "B");
    TestPlaceManager* manager = MakeManager({beach});
    manager->record.SetActiveElement(beach->Id(), a->Id());
    // Stamping the record as just updated puts the call below inside the period, where nothing new
    // may be drawn.
    manager->record.UpdateTime();
    // B is switched on against the record, so the update has to do both halves of its work: turn A
    // on and turn B off.
    b->SetActive(true);
    manager->UpdateElements(false);
    EXPECT_EQ(ActiveIds({a, b}), std::vector<std::string>{a->Id()});
    const DateTime last = manager->record.LastUpdateTime();
    manager->record.ClearActiveElement(beach->Id(), a->Id());
    a->SetActive(false);
    manager->UpdateElements(false);
    EXPECT_EQ(ActiveIds({a, b}), std::vector<std::string>{}) << "a cleared zone waits for the period";
    // An early update must not move the time stamp. If it did, each call would start the period
    // anew and a cleared zone could be put off again and again.
    EXPECT_EQ(manager->record.LastUpdateTime(), last);
}

TEST_F(RespawnTest, SetupActiveElementsKeepsOnlyTheSavedElementAndAnswersItsId) {
    scene::Zone* beach = MakeZone("Beach");
    TestPlace* a = MakeElement<TestPlace>(beach, "A");
    TestPlace* b = MakeElement<TestPlace>(beach, "B");
    TestPlaceManager* manager = MakeManager({beach});
    a->SetActive(true);  // what the level left on
    b->SetActive(true);
    EXPECT_EQ(manager->SetupActiveElements(manager->record, *beach), "");
    EXPECT_EQ(ActiveIds({a, b}), std::vector<std::string>{}) << "no saved choice: none stays on";
    // Preparation belongs to the saved element alone; switching the others off must not run it.
    EXPECT_EQ(a->prepared + b->prepared, 0);
    manager->record.SetActiveElement(beach->Id(), b->Id());
    EXPECT_EQ(manager->SetupActiveElements(manager->record, *beach), b->Id());
    EXPECT_EQ(ActiveIds({a, b}), std::vector<std::string>{b->Id()});
    EXPECT_EQ(b->prepared, 1) << "prepared before it is switched on";
}

TEST_F(RespawnTest, AZoneUnlockFillsNewZonesButNotThoseWaitingAfterAClear) {
    scene::Zone* beach = MakeZone("Beach");
    scene::Zone* cove = MakeZone("Cove");
    TestPlace* a = MakeElement<TestPlace>(beach, "A");
    TestPlace* c = MakeElement<TestPlace>(cove, "C");
    TestPlaceManager* manager = MakeManager({beach, cove});
    manager->record.UpdateTime();
    // Neither zone has an active element now, but Beach was cleared while Cove never had a choice.
    // The unlock update fills only Cove, and does so although the record was stamped a moment ago.
    manager->record.ClearActiveElement(beach->Id(), a->Id());
    manager->UpdateElements(true);
    EXPECT_FALSE(a->Active());
    EXPECT_TRUE(c->Active());
}

TEST_F(RespawnTest, RepeatedUpdatesKeepOnePendingTimedUpdate) {
    scene::Zone* beach = MakeZone("Beach");
    MakeElement<TestPlace>(beach, "A");
    TestPlaceManager* manager = MakeManager({beach});
    for (int i = 0; i < 5; ++i) manager->UpdateElements(false);
    EXPECT_TRUE(manager->HasPendingUpdate());
    // Resetting the counter leaves out the five direct calls, so that from here on it counts only
    // updates run by the timer.
    manager->updates = 0;
    Seconds(10.5f);
    EXPECT_EQ(manager->updates, 1) << "five calls leave one timer, not five";
    // The waits add up to 20.5 seconds, enough for two periods but not for three.
    Seconds(10);
    EXPECT_EQ(manager->updates, 2) << "each timed update schedules exactly the next one";
}

TEST_F(RespawnTest, ALockedManagerDoesNothingAndSchedulesNothing) {
    scene::Zone* beach = MakeZone("Beach");
    TestPlace* a = MakeElement<TestPlace>(beach, "A");
    TestPlaceManager* manager = MakeManager({beach});
    manager->locked = true;
    manager->UpdateElements(false);
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(manager->HasPendingUpdate());
    Seconds(30);
    // The single count is the direct call above, since a locked manager still counts being called.
    // That it stays at one after 30 seconds shows that no timer was left behind.
    EXPECT_EQ(manager->updates, 1);
}

}  // namespace
}  // namespace wf::economy
