// The island's enemy sets: the saved size and kills, the objects behind a set shown on the last kill with
// the fire poof (except a finished building, and those already shown), and a set already beaten shown
// without effects on the next visit; the objects set's locked emitters.

#include "creatures/islands/IslandSets.h"

#include <gtest/gtest.h>

#include "creatures/enemies/AIEnemyTestSupport.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/navigation/NavMeshAgent.h"
#include "missions/IslandMissionsSet.h"
#include "scene/effects/CustomVfx.h"
#include "scene/registries/ZoneObjectsSet.h"
#include "storage/save/SaveWorldMembers.h"
#include "travel/ShipGate.h"

namespace wf::creatures {
namespace {

// A building site already paid.
class FullSite final : public economy::LimitedResourceReceiverBase {
public:
    // This answer alone decides whether SetObjectsActive leaves the object as it is; the other
    // overrides just complete the interface.
    bool IsFull() override { return true; }
    const std::vector<settings::ResourceSet>& ResourceSets() override { return EmptyResourceSetList(); }
    bool IsBlueprintRequired() override { return false; }
    void MarkPurchased() override {}
};

using session::CharacterHealth;
using testing::AIEnemyTest;
using testing::EnemyRecord;

class IslandSetTest : public AIEnemyTest {
protected:
    // The factory gets one template, of the type SetObjectsActive asks for, so its active products
    // show which objects played a poof and where. The template itself is inactive.
    void SetUp() override {
        AIEnemyTest::SetUp();
        effects = GameObject::Create("Effects")->AddComponent<scene::CustomVfxFactory>();
        GameObject* effect = GameObject::Create("Poof", &effects->GetTransform());
        effect->SetActive(false);
        auto* poof = effect->AddComponent<scene::CustomVfx>();
        poof->SetType(scene::CustomVfxType::FxFirePoof);
        effects->SetTemplates({Ref<scene::CustomVfx>(poof)});
    }

    static scene::EntityId* Id(GameObject& object, const std::string& id) {
        auto* entity = object.AddComponent<scene::EntityId>();
        entity->SetBaseId(id);
        return entity;
    }
    // A gateless set guarding the objects, with one spawn point whose enemy has the point's id.
    IslandEnemySet* MakeSet(const std::string& id, std::vector<GameObject*> unlock,
                            std::vector<GameObject*> lock) {
        GameObject* object = GameObject::Create("Set " + id);
        // Inactive before the component is added, so OnEnable waits until the test has filled in
        // ids, gate and lists. The test starts the set with SetActive(true).
        object->SetActive(false);
        auto* set = object->AddComponent<IslandEnemySet>();
        set->SetEntityId(Id(*object, id));
        GameObject* pointObject = GameObject::Create("Point " + id);
        auto* point = pointObject->AddComponent<AIEnemySpawnPoint>();
        // OnEnable looks for this id among the saved kills. A goblin made by hand must be given
        // the same one, for example "NorthSet-goblin" for the set "NorthSet".
        point->SetEntityId(Id(*pointObject, id + "-goblin"));
        set->SpawnPoints().emplace_back(point);
        for (GameObject* o : unlock) set->ObjectsToUnlock().emplace_back(o);
        for (GameObject* o : lock) set->ObjectsToLock().emplace_back(o);
        return set;
    }
    AIEnemy* MakeGoblin(const std::string& id) {
        // The id is attached while the enemy is being set up, because HandleKill can save a kill
        // only for an enemy that has one.
        return MakeEnemy({0, 0, 0}, EnemyRecord(), false, [id](AIEnemy& enemy) {
            enemy.SetComponents(enemy.GetGameObject().GetComponent<NavMeshAgent>(), nullptr,
                                Id(enemy.GetGameObject(), id));
        });
    }
    static GameObject* Placed(const char* name, bool active, Vector3 at) {
        GameObject* object = GameObject::Create(name);
        // The position identifies the object later, as a poof appears where its object stands.
        object->GetTransform().SetPosition(at);
        object->SetActive(active);
        return object;
    }

    scene::CustomVfxFactory* effects = nullptr;
};

TEST_F(IslandSetTest, TheLastKillShowsTheObjectsBehindTheSetWithTheFirePoofButNotAFinishedBuilding) {
    GameObject* bridge = Placed("Bridge", false, {1, 0, 0});
    GameObject* shown = Placed("AlreadyShown", true, {2, 0, 0});
    GameObject* barricade = Placed("Barricade", true, {3, 0, 0});
    IslandEnemySet* set = MakeSet("NorthSet", {bridge, shown}, {barricade});
    // OnEnable runs here: it saves a total of 1 (one spawn point, no buildings), unlocks the set
    // for want of a gate, and puts the objects in their unbeaten state, which hides AlreadyShown
    // although it was placed active.
    set->GetGameObject().SetActive(true);
    const storage::IslandEnemySetContainer* record = set->EnemySetContainer();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->EnemiesCount(), 1);
    EXPECT_TRUE(record->Unlocked()) << "a set without a gate is open at once";
    EXPECT_FALSE(bridge->ActiveSelf());
    EXPECT_TRUE(barricade->ActiveSelf());
    // Something else shows this one before the kill: it is already in its state then.
    EXPECT_FALSE(shown->ActiveSelf());
    shown->SetActive(true);

    AIEnemy* goblin = MakeGoblin("NorthSet-goblin");
    // Adopt is also what the spawn point's callback calls, so this goblin is listed and followed
    // in the same way as a spawned one.
    set->Adopt(*goblin);
    CharacterHealth* hero = MakeFighter({0, 0, -20});
    Frames(2);
    goblin->Health()->TakeDamage(hero, 100000);
    Frames(2);
    EXPECT_TRUE(record->WasEnemyKilled("NorthSet-goblin"));
    EXPECT_TRUE(bridge->ActiveSelf());
    EXPECT_FALSE(barricade->ActiveSelf());
    std::vector<Vector3> poofs;
    for (const auto& vfx : effects->ActiveProducts()) poofs.push_back(vfx->GetTransform().Position());
    // The objects to unlock are switched before the objects to lock, hence the bridge at x = 1 and
    // then the barricade at x = 3. Nothing plays at x = 2.
    EXPECT_EQ(poofs, (std::vector<Vector3>{{1, 0, 0}, {3, 0, 0}})) << "the object already shown plays none";
}

// A set's enemy building counts towards it like its enemies: the set opens only when both fell, and a locked
// set leaves the building standing but inert.
TEST_F(IslandSetTest, AnEnemyBuildingCountsTowardsItsSetAndStandsInertWhileTheSetIsLocked) {
    // Builds a tower that is complete before it is activated. It needs living health, or OnEnable
    // would not follow it, and an id, or its kill could not be saved.
    auto building = [this](const std::string& id) {
        GameObject* go = GameObject::Create("Tower " + id);
        go->SetActive(false);
        auto* health = go->AddComponent<CharacterHealth>();
        health->SetId("Enemy");
        auto* tower = go->AddComponent<EnemyBuilding>();
        tower->SetType(settings::AIEnemyType::Goblin);
        tower->SetHealth(health);
        tower->SetEntityId(Id(*go, id));
        go->SetActive(true);
        return tower;
    };
    GameObject* bridge = Placed("Bridge", false, {1, 0, 0});
    IslandEnemySet* set = MakeSet("EastSet", {bridge}, {});
    EnemyBuilding* tower = building("EastSet-tower");
    // The building must be listed before the set is enabled, since OnEnable both counts the
    // buildings and subscribes to them.
    set->EnemyBuildings().emplace_back(tower);
    set->GetGameObject().SetActive(true);
    const storage::IslandEnemySetContainer* record = set->EnemySetContainer();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->EnemiesCount(), 2) << "one spawn point and one building";
    EXPECT_TRUE(tower->IsEnabled());

    AIEnemy* goblin = MakeGoblin("EastSet-goblin");
    set->Adopt(*goblin);
    Frames(2);
    goblin->Health()->TakeDamage(nullptr, 100000);
    Frames(2);
    // One of two kills is saved, so HandleKill returns before it switches any object.
    EXPECT_FALSE(bridge->ActiveSelf()) << "the tower still stands";
    tower->Health()->TakeDamage(nullptr, 1e6f);
    Frames(2);
    EXPECT_TRUE(record->WasEnemyKilled("EastSet-tower"));
    EXPECT_TRUE(bridge->ActiveSelf());

    // Behind a closed gate the set's building stays but does not fight.
    GameObject* gateObject = GameObject::Create("Gate");
    // An inactive gate still locks the set, as OnEnable asks just whether a gate is assigned.
    gateObject->SetActive(false);
    auto* gate = gateObject->AddComponent<session::travel::ShipGate>();
    IslandEnemySet* locked = MakeSet("SouthSet", {}, {});
    locked->SetGate(gate);
    EnemyBuilding* fort = building("SouthSet-fort");
    locked->EnemyBuildings().emplace_back(fort);
    locked->GetGameObject().SetActive(true);
    // Nothing has unlocked the record of "SouthSet" before, so OnEnable takes its locked branch.
    EXPECT_FALSE(locked->EnemySetContainer()->Unlocked());
    // The object stays active and its enemy component is off: the fort can be seen but does not
    // fight.
    EXPECT_TRUE(fort->GetGameObject().ActiveSelf());
    EXPECT_FALSE(fort->IsEnabled());
}

TEST_F(IslandSetTest, ABeatenSetShowsItsObjectsWithoutEffectsAndSpawnsNothingOnTheNextVisit) {
    // The kill is saved before the set exists, as if left by an earlier visit. On enable the total
    // becomes 1 with 1 killed, so the spawn point is skipped and the objects go straight to their
    // beaten state.
    SaveOf<storage::SaveWorldMembers>().GetIslandEnemySet("WestSet").SetEnemyKilled("WestSet-goblin");
    GameObject* bridge = Placed("Bridge", false, {1, 0, 0});
    GameObject* barricade = Placed("Barricade", true, {3, 0, 0});
    IslandEnemySet* set = MakeSet("WestSet", {bridge}, {barricade});
    set->GetGameObject().SetActive(true);
    Frames(2);
    EXPECT_TRUE(bridge->ActiveSelf());
    EXPECT_FALSE(barricade->ActiveSelf());
    // OnEnable switches objects with showVfx false, so a zone beaten earlier appears without a
    // poof.
    EXPECT_TRUE(effects->ActiveProducts().empty());
    EXPECT_TRUE(set->Enemies().empty());
}

TEST_F(IslandSetTest, AFinishedBuildingKeepsItsStateWhenTheSetSwitchesItsObjects) {
    GameObject* building = Placed("Woodshed", true, {0, 0, 0});
    building->AddComponent<FullSite>();
    // The static overload needs no set and no save. The shed is active and asked to go inactive,
    // so it passes the check for an unchanged state, and the full site is what stops the switch.
    IslandEnemySet::SetObjectsActive({Ref<GameObject>(building)}, false, true);
    EXPECT_TRUE(building->ActiveSelf());
    EXPECT_TRUE(effects->ActiveProducts().empty());
}

// The objects set keeps the emitters of zones whose enemy set is still locked away from the workers, and
// lets them go as each zone unlocks, also when the unlock came while the set was disabled.
TEST_F(IslandSetTest, TheObjectsSetHidesTheEmittersOfLockedZonesUntilTheirZoneUnlocks) {
    GameObject* island = GameObject::Create("Island");
    // Stays inactive until the emitters are registered, so the missions set comes alive with its
    // list complete.
    island->SetActive(false);
    auto* missionsSet = island->AddComponent<missions::IslandMissionsSet>();
    auto emitter = [&](const char* name, settings::ResourceType type, bool shown) {
        GameObject* object = Placed(name, shown, {0, 0, 0});
        auto* component = object->AddComponent<economy::ResourceEmitter>();
        component->SetResourceType(type);
        // The order of the calls below is the order of the results: NorthOak 0, SouthOak 1,
        // ShoreOak 2, HiddenOak 3, NorthRock 4.
        missionsSet->MutableResourceEmitters().emplace_back(component);
        return component;
    };
    using settings::ResourceType;
    economy::ResourceEmitter* northOak = emitter("NorthOak", ResourceType::Wood, true);
    economy::ResourceEmitter* southOak = emitter("SouthOak", ResourceType::Wood, true);
    economy::ResourceEmitter* shoreOak = emitter("ShoreOak", ResourceType::Wood, true);
    // Inactive, so it must be missing from both the count and the listing although it lies in no
    // zone.
    emitter("HiddenOak", ResourceType::Wood, false);
    emitter("NorthRock", ResourceType::Stone, true);
    island->SetActive(true);

    GameObject* holder = GameObject::Create("Objects");
    holder->SetActive(false);
    auto* objects = holder->AddComponent<IslandObjectsSet>();
    // No IslandEnemySet is needed here: the id alone leads to the saved record that locks the
    // zone.
    auto zone = [&](const std::string& id, std::vector<economy::ResourceEmitter*> emitters) {
        auto* set = GameObject::Create("Zone " + id)->AddComponent<scene::ZoneObjectsSet>();
        set->SetEntityId(Id(set->GetGameObject(), id));
        for (economy::ResourceEmitter* e : emitters) set->ResourceEmitters().emplace_back(e);
        objects->ZoneObjectsSets().emplace_back(set);
    };
    // Index 4 is NorthRock, so the North zone holds one wood and one stone emitter.
    zone("North", {northOak, missionsSet->ResourceEmitters()[4].Get()});
    zone("South", {southOak});
    holder->SetActive(true);

    auto& world = SaveOf<storage::SaveWorldMembers>();
    // Larger than the first two results, so these calls show that the return value and not the
    // vector's size tells how many were written.
    std::vector<economy::ResourceEmitter*> into(3, nullptr);
    // Of four oaks, one is hidden and two lie in locked zones, which leaves ShoreOak.
    EXPECT_EQ(objects->GetAvailableResourceEmittersCount(ResourceType::Wood), 1);
    EXPECT_EQ(objects->GetAvailableResourceEmittersCount(ResourceType::Stone), 0);
    ASSERT_EQ(objects->GetAvailableResourceEmitters(ResourceType::Wood, into), 1);
    EXPECT_EQ(into[0], shoreOak);

    // The record raises ZoneUnlocked within this call, so the emitters are free without running a
    // frame. NorthOak and NorthRock go together, which raises wood from 1 to 2 and stone from 0 to
    // 1.
    world.GetIslandEnemySet("North").SetUnlocked(true);
    EXPECT_EQ(objects->GetAvailableResourceEmittersCount(ResourceType::Wood), 2);
    EXPECT_EQ(objects->GetAvailableResourceEmittersCount(ResourceType::Stone), 1);
    ASSERT_EQ(objects->GetAvailableResourceEmitters(ResourceType::Wood, into), 2);
    EXPECT_EQ(into[0], northOak) << "in the missions set's order";
    EXPECT_EQ(into[1], shoreOak);

    holder->SetActive(false);
    world.GetIslandEnemySet("South").SetUnlocked(true);  // unheard while disabled
    // Enabling builds the locked emitters again from the records. South is open by now, so
    // SouthOak is not put back and the wood count reaches 3.
    holder->SetActive(true);
    EXPECT_EQ(objects->GetAvailableResourceEmittersCount(ResourceType::Wood), 3);
    // Three oaks are available for two slots, so the listing stops once both are filled.
    std::vector<economy::ResourceEmitter*> two(2, nullptr);
    EXPECT_EQ(objects->GetAvailableResourceEmitters(ResourceType::Wood, two), 2)
        << "at most the array's size";
}

}  // namespace
}  // namespace wf::creatures
