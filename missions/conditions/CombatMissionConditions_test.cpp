// The combat, exploration and travel conditions: what each counts, what a state reached earlier gives at
// once, the arenas with and without the cached state, and where the camera goes without caves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/save/NimboGameSaveData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "missions/MissionsTestSupport.h"
#include "missions/conditions/CaveMissionConditions.h"
#include "missions/conditions/JourneyMissionConditions.h"
#include "missions/conditions/KillEnemiesMissionConditions.h"
#include "missions/conditions/StoryMissionConditions.h"
#include "missions/quests/QuestMission.h"
#include "missions/rescue/RescueNPCMissionSet.h"
#include "session/hud/AbilityAttackButton.h"
#include "session/location/HeroLevelTestSupport.h"
#include "session/player/PlayerCharacter.h"
#include "settings/QuestSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePetMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/save/WorldRecords.h"

namespace wf::missions {
namespace {

using settings::AIEnemyClass;
using settings::AIEnemyType;
using settings::ResourceType;

// Shared base of the tests in this file, including the ability tests further down, which extend
// its settings. Its helpers fetch a save group anew on each call instead of holding a reference,
// so a test may reload the save and go on using them.
class CombatConditionsTest : public testing::MissionsTest {
protected:
    // The order of the two islands matters to the island test: number 1 stands for "Level", number
    // 2 for "DistantIsland_2", and 3 already lies past the end of the list.
    nlohmann::json Settings() const override {
        return {
            {"_wildIslandSettings",
             {{"_islandMapContainers", {{{"_levelName", "Level"}}, {{"_levelName", "DistantIsland_2"}}}}}}};
    }
    storage::SaveWorldMembers& World() { return SaveOf<storage::SaveWorldMembers>(); }
    storage::SaveMissionMembers& Missions() { return SaveOf<storage::SaveMissionMembers>(); }
    storage::SaveFarmMembers& Farm() { return SaveOf<storage::SaveFarmMembers>(); }
};

// Both cases start from a saved index of 3 with a target of 3. Without the cache the index itself
// is the value, so 3 of 3 is done at initialization. With the cache the count starts from zero at
// the mission's start, so the index has to climb 3 -> 4 -> 5 -> 6 first.
TEST_F(CombatConditionsTest, AnArenaConditionReadsTheSavedIndexWithoutTheCacheAndCountsArenasWithIt) {
    struct Case {
        bool cached;
        bool performedAtOnce;
        int arenasToGo;
    };
    for (const Case c : {Case{false, true, 0}, Case{true, false, 3}}) {
        SCOPED_TRACE(c.cached);
        World().SetArenaLevelIndex(3);
        auto* condition = MakeCondition<ArenaLevelMissionCondition>({}, 3);
        // The two cases use different mission ids because a cached count is kept in the save under
        // its id, as the restart test below shows.
        condition->Initialize(c.cached ? "ArenaCached" : "ArenaPlain", nullptr, c.cached, true);
        EXPECT_EQ(condition->WasPerformed(), c.performedAtOnce);
        // The check comes before each raise, so a condition that completes one arena too early
        // fails here. The case without the cache has no arenas to go and skips the loop.
        for (int arena = 1; arena <= c.arenasToGo; ++arena) {
            EXPECT_FALSE(condition->WasPerformed()) << "after " << arena - 1 << " more arenas";
            World().SetArenaLevelIndex(World().ArenaLevelIndex() + 1);
        }
        EXPECT_TRUE(condition->WasPerformed());
        // Dropped before the next case sets the index back to 3, so that this condition does not
        // react to another case's changes.
        condition->DeInitialize();
    }
}

// Forcing has to move the saved index, not just mark the condition. From index 3 with target 3,
// the cached kind has to pass three more arenas and ends at 3 + 3 = 6, while the plain kind needs
// the index to stand at the target, 3.
TEST_F(CombatConditionsTest, ForcingAnArenaConditionRaisesTheIndexByTheTargetWithTheCacheAndToItWithout) {
    struct Case {
        bool special;
        bool cached;
        int expected;
    };
    for (const Case c :
         {Case{false, true, 6}, Case{false, false, 3}, Case{true, true, 6}, Case{true, false, 3}}) {
        SCOPED_TRACE(std::to_string(c.special) + std::to_string(c.cached));
        // Both indexes are reset for each case, though one is forced at a time: the untouched one
        // must still read 3 afterwards, which shows that a condition writes its own kind's index
        // and leaves the other alone.
        World().SetArenaLevelIndex(3);
        World().SetSpecialArenaLevelIndex(3);
        // The cast gives both branches of the conditional one common pointer type; two unrelated
        // derived pointers would not compile here.
        MissionCondition* condition =
            c.special
                ? static_cast<MissionCondition*>(MakeCondition<SpecialArenaLevelMissionCondition>({}, 3))
                : MakeCondition<ArenaLevelMissionCondition>({}, 3);
        condition->Initialize("Force", nullptr, c.cached, true);
        condition->ForceComplete();
        EXPECT_EQ(c.special ? World().SpecialArenaLevelIndex() : World().ArenaLevelIndex(), c.expected);
        EXPECT_EQ(c.special ? World().ArenaLevelIndex() : World().SpecialArenaLevelIndex(), 3)
            << "the other kind's index stays";
        // Forced is done, also when the cached count of arenas passed rose by one for the whole jump.
        EXPECT_TRUE(condition->WasPerformed());
        condition->DeInitialize();
    }
}

// An island that cannot be waited for counts as done, so a mission with such a number does not
// block. Numbers 0 and 1 and the unlisted 3 are performed at initialization; number 2 depends on
// whether "DistantIsland_2" was completed.
TEST_F(CombatConditionsTest, AnIslandConditionWaitsOnlyForAListedIslandBeyondTheFirst) {
    struct Case {
        int islandNumber;
        bool completedIsland;
        bool performed;
    };
    // The case with the completed island has to stay last. The loop does not undo a completion, so
    // an uncompleted case for number 2 placed after it would find the island done.
    for (const Case c : {Case{1, false, true}, Case{0, false, true}, Case{3, false, true},
                         Case{2, false, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.islandNumber);
        if (c.completedIsland) SaveOf<storage::SaveLocationMembers>().IslandWasCompleted("DistantIsland_2");
        auto* condition =
            MakeCondition<CompleteIslandMissionCondition>({{"_islandNumber", c.islandNumber}}, 1);
        condition->Initialize("Island", nullptr, false, true);
        EXPECT_EQ(condition->WasPerformed(), c.performed);
        // The description shows the island number plus one, whatever target was passed in: number
        // 2 reads as 3, although the condition was made with a target of 1.
        EXPECT_EQ(condition->DescriptionTargetValue(), c.islandNumber + 1);
    }
}

// Five filters watch the same kills, each with a target of 10, well above the three kills made, so
// that no count is cut off by reaching its goal.
TEST_F(CombatConditionsTest, KillConditionsCountOnlyTheirKillsSinceTheStart) {
    Missions().AddEnemyKilled(AIEnemyType::Goblin, AIEnemyClass::Soldier);  // before: never counted
    auto* any = MakeCondition<KillEnemiesMissionCondition>({}, 10);
    auto* byType = MakeCondition<KillEnemyTypeMissionCondition>({{"_enemyType", "Orc"}}, 10);
    auto* byClass = MakeCondition<KillEnemyClassMissionCondition>({{"_enemyClass", "Boss"}}, 10);
    auto* byTypes = MakeCondition<KillEnemyTypesMissionCondition>({{"_enemyTypes", {"Orc", "Golem"}}}, 10);
    auto* inArena =
        MakeCondition<KillArenaTypeEnemiesMissionCondition>({{"_arenaType", "Arena_First_1"}}, 10);
    for (MissionCondition* condition : std::vector<MissionCondition*>{any, byType, byClass, byTypes, inArena})
        condition->Initialize("Kills", nullptr, false, true);
    // The goblin soldier counts for `any` alone. The orc soldier adds one to `any`, `byType` and
    // `byTypes`, and the golem boss one to `any`, `byClass` and `byTypes`, which gives 3, 1, 1 and
    // 2.
    Missions().AddEnemyKilled(AIEnemyType::Goblin, AIEnemyClass::Soldier);
    Missions().AddEnemyKilled(AIEnemyType::Orc, AIEnemyClass::Soldier);
    Missions().AddEnemyKilled(AIEnemyType::Golem, AIEnemyClass::Boss);
    EXPECT_EQ(any->CurrentValue(), 3);
    EXPECT_EQ(byType->CurrentValue(), 1);
    EXPECT_EQ(byClass->CurrentValue(), 1);
    EXPECT_EQ(byTypes->CurrentValue(), 2);
    EXPECT_EQ(inArena->CurrentValue(), 0) << "the level is not the arena";
    // De-initializing must drop the subscription but keep the value: the kill that follows would
    // otherwise raise it to 4.
    any->DeInitialize();
    Missions().AddEnemyKilled(AIEnemyType::Goblin, AIEnemyClass::Soldier);
    EXPECT_EQ(any->CurrentValue(), 3) << "de-initialized";
}

// The same condition is asked twice, before and after the island's registry and a hero exist,
// because the fallback differs: with nothing to search, the mission's default target is returned
// even by the condition that would prefer the hero.
TEST_F(CombatConditionsTest, ASeveralTypesKillWithNoOpenCaveFocusesOnTheHeroUnlessToldOtherwise) {
    GameObject* fallback = GameObject::Create("Default");
    auto* toHero = MakeCondition<KillEnemyTypesMissionCondition>({{"_enemyTypes", {"Orc"}}}, 1);
    auto* toDefault = MakeCondition<KillEnemyTypesMissionCondition>(
        {{"_enemyTypes", {"Orc"}}, {"_defaultCameraTarget", true}}, 1);
    EXPECT_EQ(toHero->GetCameraFocus(&fallback->GetTransform()), &fallback->GetTransform())
        << "without an island missions set";
    SetConditionSources({});
    session::PlayerCharacter* hero = session::testing::SpawnHeroLevel();
    // A fatal check, since the hero is dereferenced in the lines that follow.
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(toHero->GetCameraFocus(&fallback->GetTransform()), &hero->GetTransform())
        << "the hero, not the default target";
    EXPECT_EQ(toDefault->GetCameraFocus(&fallback->GetTransform()), &fallback->GetTransform());
}

// The red stone is marked as found before any condition exists. The cases then cover the stone
// that was found, a portal stone that was not, and a resource that is no portal stone, which must
// not be taken for found.
TEST_F(CombatConditionsTest, AStoneConditionCompletesAtOnceOnlyForItsStoneFoundEarlier) {
    Farm().SetRedPortalStoneWasFound(true);
    struct Case {
        const char* stone;
        bool performedAtOnce;
    };
    for (const Case c : {Case{"PortalStoneRed", true}, Case{"PortalStoneBlue", false}, Case{"Wood", false}}) {
        SCOPED_TRACE(c.stone);
        auto* condition = MakeCondition<FindPortalStoneMissionCondition>({{"_portalStoneType", c.stone}}, 1);
        condition->Initialize("Stone", nullptr, false, true);
        EXPECT_EQ(condition->WasPerformed(), c.performedAtOnce);
    }
    // The other way to complete: this condition starts unfinished and relies on its subscription,
    // as the blue stone is found after it was initialized.
    auto* blue = MakeCondition<FindPortalStoneMissionCondition>({{"_portalStoneType", "PortalStoneBlue"}}, 1);
    blue->Initialize("Blue", nullptr, false, true);
    Farm().SetBluePortalStoneWasFound(true);
    EXPECT_TRUE(blue->WasPerformed()) << "found later";
}

// A complete-caves mission holds the cave-mission flag for as long as it runs: the save sends the caves'
// dungeon experience to the island only while the flag is set.
TEST_F(CombatConditionsTest, CaveConditionsHoldTheCaveMissionFlagFromStartToEnd) {
    // The flag lives in the experience group, not in the condition, so a condition that ended
    // without clearing it would leave it set for whatever runs next. Hence the check after each
    // de-initialization.
    auto& experience = SaveOf<storage::SaveExperienceMembers>();
    auto* caves = MakeCondition<CompleteCaveMissionCondition>({}, 2);
    caves->Initialize("Caves", nullptr, false, true);
    EXPECT_TRUE(experience.CaveMissionActive());
    EXPECT_EQ(experience.CompleteCavesTutorial(), "Caves");
    caves->DeInitialize();
    EXPECT_FALSE(experience.CaveMissionActive());

    // Unlocking the zone first makes the locker condition complete during its own initialization.
    // The flag must be set even so, and stay set until de-initialization rather than until
    // completion.
    World().GetIslandEnemySet("Zone").SetUnlocked(true);
    auto* locker = MakeCondition<CompleteLockerCaveMissionCondition>({{"_zoneId", "Zone"}}, 1);
    locker->Initialize("Locker", nullptr, false, true);
    EXPECT_TRUE(experience.CaveMissionActive());
    EXPECT_TRUE(locker->WasPerformed()) << "the zone was unlocked before";
    locker->DeInitialize();
    EXPECT_FALSE(experience.CaveMissionActive());
}

TEST_F(CombatConditionsTest, StoryConditionsMirrorTheirSavedFlagsAndFollowTheirEvents) {
    // `make` builds a new condition on each call and `reach` sets the saved flag that completes
    // it. They are functions so that the loop can place the event between two conditions of the
    // same kind.
    struct Case {
        const char* name;
        std::function<MissionCondition*()> make;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"kraken", [] { return MakeCondition<DefeatKrackenMissionCondition>({}, 1); },
         [this] { Farm().SetKrackenWasDefeated(true); }},
        {"princess", [] { return MakeCondition<RescuePrincessMissionCondition>({}, 1); },
         [this] { Farm().SetPrincessWasEscaped(true); }},
        {"pet", [] { return MakeCondition<DrivePetMissionCondition>({}, 1); },
         [] { SaveOf<storage::SavePetMembers>().SetFreePetWasGotten(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionCondition* before = c.make();
        before->Initialize(std::string(c.name) + "1", nullptr, false, true);
        EXPECT_FALSE(before->WasPerformed());
        c.reach();
        EXPECT_TRUE(before->WasPerformed()) << "on the event";
        // Made after the flag was set, so no event will reach it: it can complete only by reading
        // the saved flag while it initializes.
        MissionCondition* after = c.make();
        after->Initialize(std::string(c.name) + "2", nullptr, false, true);
        EXPECT_TRUE(after->WasPerformed()) << "reached earlier";
    }
}

// The quest and its condition sit on one object, and the quest receives its descriptor, with the
// id "rescue_1", before the condition starts.
TEST_F(CombatConditionsTest, ARescueConditionCompletesOnlyForItsQuestsRescue) {
    GameObject* object = GameObject::Create("Quest");
    auto* quest = object->AddComponent<QuestMission>();
    auto* condition = object->AddComponent<RescueNPCMissionCondition>();
    settings::QuestMissionDescriptor descriptor;
    ser::FromJsonText(R"({"_id": "rescue_1", "_type": "RescueNPC"})", descriptor);
    quest->Initialize(descriptor);
    // A rescue happens once, so initialization is expected to bring a configured target of 4 back
    // to 1; otherwise a single completion event could not finish the condition.
    condition->SetTargetValue(4);
    condition->Initialize("rescue_1", nullptr, false, true);
    EXPECT_EQ(condition->TargetValue(), 1);
    // The event is static and shared by all rescues, so the condition has to compare the id it
    // carries with its own quest's.
    RescueNPCMissionSet::Completed.Invoke("rescue_2");
    EXPECT_FALSE(condition->WasPerformed()) << "another quest's rescue";
    RescueNPCMissionSet::Completed.Invoke("rescue_1");
    EXPECT_TRUE(condition->WasPerformed());
    condition->DeInitialize();
    // Being static, the event outlives this test's objects. A handler left on it would still point
    // to this condition when a later test raises the event.
    EXPECT_FALSE(RescueNPCMissionSet::Completed.HasHandlers());
}

// The hero's ability fired through the HUD button, with a spawner that counts what it makes.
class AbilityUseConditionTest : public CombatConditionsTest {
protected:
    // Takes the place of the real attack factory: it reports success without creating an attack,
    // which lets a test tell a press that fired from one that did not.
    class CountingSpawner : public Component, public session::IAbilityAttackSpawner {
    public:
        bool SpawnAbilityAttack(settings::AbilityAttackType, session::DamageSource*) override {
            ++spawned;
            return true;
        }
        int spawned = 0;
    };

    // A full charge of 20 that fills only by hits and pick-ups, so the test sets it.
    nlohmann::json Settings() const override {
        // Extends the base settings instead of replacing them, so the island list stays available
        // here too.
        nlohmann::json settings = CombatConditionsTest::Settings();
        settings["_playerCharacterSettings"] = {
            {"_abitityChargeValue", 20},
            {"_autoChargeAbitity", false},
            {"_abilityAttackDescriptors", {{{"_type", "FireRing"}, {"_chargeSpeed", 10}}}}};
        return settings;
    }
    // A failed fatal check in here also keeps the test body from running, so the tests can use
    // `_button` and `_spawner` without checking them.
    void SetUp() override {
        CombatConditionsTest::SetUp();
        ASSERT_NE(session::testing::SpawnHeroLevel(), nullptr);
        _spawner = GameObject::Create("AbilityFactory")->AddComponent<CountingSpawner>();
        GameObject* object = GameObject::Create("AbilityAttackButton");
        // The object stays inactive while the button is added and given its parts, and is switched
        // on last, so that the button does not become active without its icon and cover.
        object->SetActive(false);
        auto* icon = object->AddComponent<Image>();
        auto* cover = GameObject::Create("Cover", &object->GetTransform())->AddComponent<Image>();
        _button = object->AddComponent<session::AbilityAttackButton>();
        _button->SetParts(icon, cover, nullptr);
        object->SetActive(true);
        // Selects the one ability that the settings above describe; its full charge is what
        // `Press` is measured against.
        Inventory().SetCurrentAbilityAttackType(settings::AbilityAttackType::FireRing);
    }
    static storage::SaveInventoryMembers& Inventory() { return SaveOf<storage::SaveInventoryMembers>(); }
    // A press of the button with the given charge.
    void Press(float charge) {
        // Written before every press, so the result does not depend on what an earlier press used
        // up.
        Inventory().SetAbilityCharge(charge);
        _button->UseAbilityAttack();
    }

    CountingSpawner* _spawner = nullptr;
    session::AbilityAttackButton* _button = nullptr;
};

// Each use of the ability attack counts one, from the start of the mission; a press short of charge fires
// nothing and so counts nothing, and neither does a kill. The count is kept in the save, so a mission
// shown again after a restart goes on from it and completes at its goal.
TEST_F(AbilityUseConditionTest, EachUseOfTheAbilityAttackCountsAndTheCountOutlastsARestart) {
    // Both conditions of this test share the id, which is the key the count is stored under; with
    // another id the second would not pick up the first one's count.
    const std::string id = "HUB_UseAbility";
    Press(20);  // before the mission: never counted
    auto* condition = MakeCondition<UseAbilityAttackMissionCondition>({}, 3);
    condition->Initialize(id, nullptr, true, true);
    EXPECT_EQ(condition->CurrentValue(), 0);

    // Exactly full, above full and just short of the 20 needed. Two of them fire, so the spawner
    // stands at 3 together with the press made before the mission, while the condition counts 2.
    Press(20);
    Press(25);
    Press(19.5f);
    Missions().AddEnemyKilled(AIEnemyType::Goblin, AIEnemyClass::Soldier);
    EXPECT_EQ(_spawner->spawned, 3) << "the third press lacked charge";
    EXPECT_EQ(condition->CurrentValue(), 2);
    EXPECT_FALSE(condition->WasPerformed());

    // The next launch reads the stored save back.
    app::NimboGameSaveData::Save();
    // Ended after the save was written and before it is replaced, so the old condition holds no
    // subscription when the loaded data comes in.
    condition->DeInitialize();
    _save.Reload();
    EXPECT_EQ(Missions().GetMissionStateValue(id), 2);
    // The loaded save takes its ability from the worn weapon, which this save lacks.
    Inventory().SetCurrentAbilityAttackType(settings::AbilityAttackType::FireRing);
    // Starts from the stored 2 instead of 0, so one more use reaches the goal of 3. The old
    // condition stays at 2, which shows that the press was counted by the new one alone.
    auto* shownAgain = MakeCondition<UseAbilityAttackMissionCondition>({}, 3);
    shownAgain->Initialize(id, nullptr, true, true);
    EXPECT_EQ(shownAgain->CurrentValue(), 2);
    Press(20);
    EXPECT_EQ(shownAgain->CurrentValue(), 3);
    EXPECT_TRUE(shownAgain->WasPerformed());
    EXPECT_EQ(condition->CurrentValue(), 2) << "de-initialized, it no longer counts";

    shownAgain->DeInitialize();
    Press(20);
    EXPECT_EQ(shownAgain->CurrentValue(), 3);
}

}  // namespace
}  // namespace wf::missions
