// The big trees and enemy sets the respawn managers place in their zones.
#include "economy/spawn/SpawnPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/spawn/IEnemySpawner.h"
#include "economy/spawn/IFarmAnimalMaker.h"
#include "economy/spawn/RespawnTestSupport.h"
#include "economy/spawn/ZoneRespawnRecords.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "scene/ids/StaticEntityId.h"
#include "scene/registries/Zone.h"
#include "settings/MissionTypes.h"
#include "storage/save/IslandZoneUpdateContainer.h"

namespace wf::economy {
namespace {

using testing::RespawnTest;

TEST_F(RespawnTest, AFelledBigTreeClearsItsZoneAtOnceAndHidesASecondLater) {
    scene::Zone* forest = MakeZone("Forest");
    GameObject* treeObject = GameObject::Create("Oak", &forest->GetTransform());
    GameObject* emitterObject = GameObject::Create("OakEmitter", &treeObject->GetTransform());
    auto* emitter = emitterObject->AddComponent<ResourceEmitter>();
    auto* entityId = treeObject->AddComponent<scene::StaticEntityId>();
    entityId->SetStaticId("Oak");
    auto* tree = treeObject->AddComponent<BigTree>();
    tree->SetEntityId(entityId);
    tree->SetEmitter(emitter);
    // BigTree connects to its emitter in OnEnable, and adding the component to an active object
    // ran that before SetEmitter. Switching the object off and on runs it again with the emitter
    // in place; without this the tree would never hear the event raised below.
    treeObject->SetActive(false);
    treeObject->SetActive(true);
    storage::IslandZoneUpdateContainer& record =
        records->records[static_cast<int>(ZoneRespawnFamily::BigTree)];
    // The record must name this tree as the forest's choice, otherwise the empty id checked after
    // felling would prove nothing.
    record.SetActiveElement(forest->Id(), tree->Id());

    auto* collector = GameObject::Create("Hero")->AddComponent<ResourceCollector>();
    // The event is raised directly, so no harvest has to be played through.
    emitter->Collected(*emitter, *collector);
    EXPECT_EQ(record.GetActiveElement(forest->Id()), "");
    // An empty id alone could also mean that the zone never had a choice; this mark tells a used
    // up zone apart from a new one.
    EXPECT_TRUE(record.HasClearedElement(forest->Id()));
    // 0.8 seconds fall short of kHideDelay, which is one second; the further 0.3 make 1.1 and pass
    // it.
    Seconds(0.8f);
    EXPECT_TRUE(tree->Active());
    Seconds(0.3f);
    EXPECT_FALSE(tree->Active());
}

// The enemy factory of the creatures layer, as the sets see it: the requests in order.
class RecordingSpawner final : public IEnemySpawner {
public:
    struct Request {
        settings::AIEnemyType type;
        Vector3 position;
    };
    // The rotation is dropped, so the tests check the type and position of a request but not its
    // facing.
    void SpawnEnemy(settings::AIEnemyType type, Vector3 position, Quaternion /*rotation*/) override {
        requests.push_back({type, position});
    }
    std::vector<Request> requests;
};

TEST_F(RespawnTest, ASurfaceEnemySetSpawnsItsGroupThroughTheFactoryThenClearsItsZone) {
    auto spawner = std::make_shared<RecordingSpawner>();
    SurfaceEnemySet::SetEnemySpawner(spawner);
    // clearedAfter allows one spawn interval for each enemy: 3 times 0.25 gives 0.75 seconds, and
    // an empty group needs no wait.
    struct Case {
        int count;
        float clearedAfter;
    } cases[] = {{3, 0.75f}, {0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        spawner->requests.clear();
        // The count in the names gives each case a zone and a set with ids of their own, so the
        // second case does not meet the first one's entry in the shared record.
        scene::Zone* camp = MakeZone("Camp" + std::to_string(c.count));
        auto* set = MakeElement<SurfaceEnemySet>(camp, "Raiders" + std::to_string(c.count));
        set->GetTransform().SetPosition({4, 0, -2});
        const std::vector<settings::AIEnemyType> types{settings::AIEnemyType::SkeletonSwordsman,
                                                       settings::AIEnemyType::Orc};
        set->SetEnemies(types, c.count);
        storage::IslandZoneUpdateContainer& record =
            records->records[static_cast<int>(ZoneRespawnFamily::SurfaceEnemy)];
        record.SetActiveElement(camp->Id(), set->Id());
        set->SetActive(true);
        set->SetActive(true);  // unchanged: no second group
        // The first enemy is made within the SetActive call itself, so a group of three shows one
        // request before any time passes and an empty group shows none.
        EXPECT_EQ(spawner->requests.size(), static_cast<std::size_t>(std::min(c.count, 1)));
        if (c.count > 0) {
            // 0.3 seconds lie between one interval of 0.25 and two of 0.5, so two of the three
            // enemies are out. The zone's choice must still stand, because it is given up only
            // after the whole group.
            Seconds(0.3f);
            EXPECT_EQ(spawner->requests.size(), 2u);
            EXPECT_NE(record.GetActiveElement(camp->Id()), "") << "cleared before the group is out";
        }
        Seconds(c.clearedAfter);
        ASSERT_EQ(spawner->requests.size(), static_cast<std::size_t>(c.count));
        for (const auto& request : spawner->requests) {
            EXPECT_NE(std::find(types.begin(), types.end(), request.type), types.end());
            EXPECT_EQ(request.position, Vector3(4, 0, -2));
        }
        EXPECT_EQ(record.GetActiveElement(camp->Id()), "");
        EXPECT_TRUE(record.HasClearedElement(camp->Id()) || c.count == 0);
        // Chosen again at the respawn, the set sends out the next group.
        spawner->requests.clear();
        // After its group the set turned itself inactive, so this call is a change again and
        // starts a new group. The wait of 0.75 plus 0.3 seconds covers all three enemies.
        set->SetActive(true);
        Seconds(c.clearedAfter + 0.3f);
        EXPECT_EQ(spawner->requests.size(), static_cast<std::size_t>(c.count)) << "the next group";
    }
    // The spawner is static and shared by all sets. Left installed, it would reach into later
    // tests, and the next one depends on there being none.
    SurfaceEnemySet::SetEnemySpawner(nullptr);
}

TEST_F(RespawnTest, ASurfaceEnemySetWithoutAnEnemyFactoryLogsItAndSpawnsNothing) {
    scene::Zone* camp = MakeZone("Camp");
    auto* set = MakeElement<SurfaceEnemySet>(camp, "Raiders");
    set->SetEnemies({settings::AIEnemyType::Orc}, 2);
    storage::IslandZoneUpdateContainer& record =
        records->records[static_cast<int>(ZoneRespawnFamily::SurfaceEnemy)];
    record.SetActiveElement(camp->Id(), set->Id());
    LogCapture log;
    set->SetActive(true);
    // The whole list is compared, so a group of two must log a single error and not one for each
    // enemy.
    EXPECT_EQ(
        log.Messages(LogType::Error),
        std::vector<std::string>{"Raiders: no enemy factory is installed; the enemy set spawns nothing."});
    // No time passes between SetActive and this check: without a factory the set gives up the
    // zone's choice within the call and does not wait out the spawn intervals.
    EXPECT_EQ(record.GetActiveElement(camp->Id()), "") << "the zone waits for the next due update";
}

// The level's animal factory as a spawn point sees it: the requests in order, each answered with a
// product of its own.
class TestAnimal final : public scene::TypedFactoryProduct<settings::AIAnimalType> {};

// Being a component puts the maker into the level, which is where the spawn point finds it; the
// test never hands it over.
class RecordingAnimalMaker final : public Component, public IFarmAnimalMaker {
public:
    struct Request {
        settings::AIAnimalType type;
        Vector3 position;
        // Kept so that a test can end the life of the very animal the point is listening to.
        TestAnimal* animal;
    };
    scene::TypedFactoryProduct<settings::AIAnimalType>* CreateFarmAnimal(settings::AIAnimalType type,
                                                                         Vector3 position,
                                                                         Quaternion /*rotation*/) override {
        auto* animal = GameObject::Create("Animal")->AddComponent<TestAnimal>();
        requests.push_back({type, position, animal});
        return animal;
    }
    std::vector<Request> requests;
};

// Turning active makes one animal of a listed kind at the point; the zone may choose again only once
// that animal has gone back to its factory.
TEST_F(RespawnTest, AnAnimalSpawnPointMakesAFarmAnimalAndFreesItsZoneWhenTheAnimalGoes) {
    auto* maker = GameObject::Create("Animals")->AddComponent<RecordingAnimalMaker>();
    scene::Zone* meadow = MakeZone("Meadow");
    auto* point = MakeElement<AnimalSpawnPoint>(meadow, "Pen");
    point->GetTransform().SetPosition({3, 0, 7});
    point->SetAnimalTypes({settings::AIAnimalType::Sheep, settings::AIAnimalType::Chicken});
    storage::IslandZoneUpdateContainer& record =
        records->records[static_cast<int>(ZoneRespawnFamily::Animal)];
    record.SetActiveElement(meadow->Id(), point->Id());
    point->SetActive(true);
    point->SetActive(true);  // unchanged: no second animal
    ASSERT_EQ(maker->requests.size(), 1u);
    const RecordingAnimalMaker::Request request = maker->requests.front();
    // The type is drawn at random from the list, so either of the two is right.
    EXPECT_TRUE(request.type == settings::AIAnimalType::Sheep ||
                request.type == settings::AIAnimalType::Chicken);
    EXPECT_EQ(request.position, Vector3(3, 0, 7));
    point->SetActive(false);
    EXPECT_EQ(record.GetActiveElement(meadow->Id()), point->Id()) << "turning inactive removes nothing";
    // Destroying the animal sends it back to its factory. The point was turned inactive just above
    // and still has to hear of it, so its subscription must last beyond SetActive(false) and end
    // only with the animal's return.
    request.animal->Destroy();
    EXPECT_EQ(record.GetActiveElement(meadow->Id()), "");
    EXPECT_TRUE(record.HasClearedElement(meadow->Id()));
    EXPECT_FALSE(request.animal->ReturnedToFactory.HasHandlers()) << "the point let go of the animal";
}

TEST_F(RespawnTest, AnAnimalSpawnPointWithoutAnAnimalFactoryLogsItAndMakesNone) {
    scene::Zone* meadow = MakeZone("Meadow");
    auto* point = MakeElement<AnimalSpawnPoint>(meadow, "Pen");
    point->SetAnimalTypes({settings::AIAnimalType::Sheep});
    // The capture has to exist before the point turns active, since the error is logged during
    // that call. No maker was added to the level, and the message opens with the point's name so
    // that the place can be found.
    LogCapture log;
    point->SetActive(true);
    EXPECT_EQ(
        log.Messages(LogType::Error),
        std::vector<std::string>{"Pen: no animal factory is in the level; the spawn point makes no animal."});
}

}  // namespace
}  // namespace wf::economy
