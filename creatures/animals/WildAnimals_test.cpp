// Wild farms, hunting places and birds, built from scene documents: how many animals and birds a level
// keeps alive, where they appear, and what a bird is worth.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/animals/AnimalFarms.h"
#include "creatures/animals/AnimalTestSupport.h"
#include "creatures/animals/Birds.h"
#include "creatures/animals/HuntingPlace.h"
#include "economy/receivers/ReceiverTestSupport.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::creatures {
namespace {

using settings::AIAnimalType;
using settings::ResourceType;

// The level's animal and bird factories: a growing farm sheep, a wild boar hunted for meat and a bird.
std::string Factories() {
    return R"({
  "name": "Factories",
  "root": {
    "name": "Factories",
    "children": [
      {"name": "Animals",
       "components": [{"type": "AIAnimalFactory", "fields": {"_templates": [{"$ref": "sheep"}, {"$ref": "boar"}]}}],
       "children": [)" +
           testing::GrowingSheepTemplate(false) + R"(,
         {"name": "BoarTemplate", "active": false,
          "components": [
            {"type": "CharacterHealth", "id": "boar-health"},
            {"type": "AIAnimal", "id": "boar",
             "fields": {"_type": "WildBoar", "_health": {"$ref": "boar-health"}, "_resourceForHunt": "Meat"}}
          ]}
       ]},
      {"name": "Birds",
       "components": [{"type": "BirdFactory", "fields": {"_templates": [{"$ref": "bird"}]}}],
       "children": [
         {"name": "BirdTemplate", "active": false,
          "components": [
            {"type": "CharacterHealth", "id": "bird-health"},
            {"type": "Bird", "id": "bird",
             "fields": {"_type": "Default", "_health": {"$ref": "bird-health"}, "_resourceType": "Meat", "_speed": 4}}
          ]}
       ]}
    ]
  }
})";
}

// A document of `count` marker objects in a row along x at the depth z, each with the component.
std::string Row(const std::string& name, int count, const std::string& component, int z = 10) {
    std::string children;
    for (int i = 0; i < count; ++i) {
        if (i) children += ",";
        children += R"({"name": ")" + name + std::to_string(i) + R"(", "position": [)" +
                    std::to_string(4 * i) + ", 0, " + std::to_string(z) + R"(], "components": [)" +
                    component + "]}";
    }
    return R"({"name": ")" + name + R"(s", "root": {"name": ")" + name + R"(s", "children": [)" + children +
           "]}}";
}

// A wild sheep farm whose product "wild_sheep" is its farm id; a bought sheep appears at (0, 0, -6).
constexpr const char* kWildFarm = R"({
  "name": "WildSheep",
  "root": {
    "name": "WildSheep",
    "components": [{"type": "WildFarm", "fields": {
      "_farmType": "Sheep", "_farmResourceReceiver": {"$ref": "product"}, "_newAnimapSpawnPoint": {"$ref": "gate"}}}],
    "children": [
      {"name": "Product", "active": false,
       "components": [{"type": "LimitedResourceReceiver", "id": "product", "fields": {"_productId": "wild_sheep"}}]},
      {"id": "gate", "name": "NewSheepGate", "position": [0, 0, -6]}
    ]
  }
})";

class WildAnimalsTest : public economy::testing::ReceiverTest {
protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_animalSettings": {
            "_wildAnimalRespawnTimeout": 2,
            "_animals": [
              {"_type": "Sheep", "_walkingSpeed": 1, "_runingSpeed": 3, "_arealRadius": 2, "_health": 10},
              {"_type": "WildBoar", "_walkingSpeed": 1, "_runingSpeed": 3, "_arealRadius": 2, "_health": 40}]}})");
        GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>()->SetTemplates(
            {economy::testing::MakePickupTemplate(ResourceType::Meat)});
        ASSERT_NE(Instantiate(Template::Parse(Factories(), "Factories")), nullptr);
    }

    session::GameplayData* MakeGameplay(float huntTool) {
        return testing::MakeHuntGameplay(sources, huntTool);
    }

    static GameObject* Place(const std::string& document, const std::string& name) {
        return Instantiate(Template::Parse(document, name));
    }

    // The living products of a kind (the templates are inactive).
    template <class T>
    static std::vector<T*> Living() {
        return FindObjectsOfType<T>();
    }

    static std::vector<economy::Resource*> Drops() { return FindObjectsOfType<economy::Resource>(); }

    std::shared_ptr<session::PlainGameplaySources> sources;
};

// One sheep per animal point plus the owned ones, one a frame, on the points; no points want nothing.
TEST_F(WildAnimalsTest, AWildFarmFillsItsPointsAndItsOwnedAnimalsOneAFrame) {
    struct Case {
        int points;
        int saved;
        int animals;
    };
    for (const Case c : {Case{4, 2, 6}, Case{0, 2, 0}, Case{3, 0, 3}}) {
        SCOPED_TRACE(c.points * 10 + c.saved);
        for (AIFarmAnimal* sheep : Living<AIFarmAnimal>()) Object::DestroyImmediate(sheep->gameObject());
        storage::SaveGroup<storage::SaveFarmMembers>()->SetAnimalCount("wild_sheep", c.saved);
        GameObject* points =
            Place(Row("SheepPoint", c.points, R"({"type": "AnimalPoint", "fields": {"_type": "Sheep"}})"),
                  "SheepPoints");
        GameObject* farm = Place(kWildFarm, "WildSheep");
        for (int frame = 1; frame <= 10; ++frame) {
            Frames(1);
            EXPECT_LE(static_cast<int>(Living<AIFarmAnimal>().size()), std::min(frame, c.animals));
        }
        const std::vector<AIFarmAnimal*> sheep = Living<AIFarmAnimal>();
        ASSERT_EQ(static_cast<int>(sheep.size()), c.animals);
        for (AIFarmAnimal* animal : sheep) {
            EXPECT_FLOAT_EQ(animal->GetTransform().Position().z, 10.0f) << "on a point";
            EXPECT_TRUE(animal->GetGameObject().GetComponent<GrowingAnimal>()->GrowResourceOnStart)
                << "a wild farm's animals come grown";
        }
        Object::DestroyImmediate(farm);
        Object::DestroyImmediate(points);
    }
}

// A bought animal raises the count: the next one appears at the new-animal point, then the points again.
TEST_F(WildAnimalsTest, ABoughtAnimalAppearsAtTheNewAnimalPoint) {
    auto farms = storage::SaveGroup<storage::SaveFarmMembers>();
    farms->SetAnimalCount("wild_sheep", 1);
    Place(Row("SheepPoint", 2, R"({"type": "AnimalPoint", "fields": {"_type": "Sheep"}})"), "SheepPoints");
    auto* farm = Place(kWildFarm, "WildSheep")->GetComponent<WildFarm>();
    Frames(5);
    ASSERT_EQ(Living<AIFarmAnimal>().size(), 3u);
    farms->SetAnimalCount("other_farm", 4);
    farms->SetAnimalCount("wild_sheep", 2);
    EXPECT_EQ(farm->AdditionalCount(), 2);
    Frames(5);
    const std::vector<AIFarmAnimal*> sheep = Living<AIFarmAnimal>();
    ASSERT_EQ(sheep.size(), 4u);
    const auto atGate = std::count_if(sheep.begin(), sheep.end(), [](AIFarmAnimal* a) {
        return Vector3::Distance(a->GetTransform().Position(), Vector3(0, 0, -6)) < 1e-3f;
    });
    EXPECT_EQ(atGate, 1);
}

// Birds take fewer points than stay free: 4 points and 5 birds wanted keep 2, 5 points keep 3, and the
// count caps it; each bird perches on its own point with 75 health, one new bird per respawn delay.
TEST_F(WildAnimalsTest, AHuntingPlaceKeepsBirdsOnAtMostHalfTheBirdPoints) {
    struct Case {
        int points;
        int birdCount;
        std::size_t birds;
    };
    for (const Case c : {Case{4, 5, 2}, Case{5, 5, 3}, Case{6, 1, 1}}) {
        SCOPED_TRACE(c.points * 10 + c.birdCount);
        GameObject* points = Place(Row("BirdPoint", c.points, R"({"type": "BirdPoint"})"), "BirdPoints");
        GameObject* place = Place(R"({"name": "Hunt", "root": {"name": "Hunt", "components": [
            {"type": "HuntingPlace", "fields": {"_birdCount": )" +
                                      std::to_string(c.birdCount) + "}}]}}",
                                  "Hunt");
        auto* hunting = place->GetComponent<HuntingPlace>();
        Frames(2);
        EXPECT_EQ(hunting->Birds().size(), 1u) << "the first at once, the next after the delay";
        Frames(60 * 10);
        ASSERT_EQ(hunting->Birds().size(), c.birds);
        std::set<BirdPoint*> perches;
        for (const Ref<Bird>& bird : hunting->Birds()) {
            EXPECT_FLOAT_EQ(bird->Health()->Value(), 75.0f);
            ASSERT_NE(bird->CurrentPoint(), nullptr);
            EXPECT_EQ(bird->CurrentPoint()->CurrentBird(), bird.Get());
            perches.insert(bird->CurrentPoint());
        }
        EXPECT_EQ(perches.size(), c.birds);
        Object::DestroyImmediate(place);
        for (Bird* bird : Living<Bird>()) Object::DestroyImmediate(bird->gameObject());
        Object::DestroyImmediate(points);
    }
}

// A killed bird drops its meat by the hunt tool with placement "bird", frees its point at once and is
// replaced after the respawn delay.
TEST_F(WildAnimalsTest, AKilledBirdDropsItsYieldFreesItsPointAndIsReplaced) {
    MakeGameplay(3.9f);
    Place(Row("BirdPoint", 4, R"({"type": "BirdPoint"})"), "BirdPoints");
    auto* hunting = Place(R"({"name": "Hunt", "root": {"name": "Hunt", "components": [
        {"type": "HuntingPlace", "fields": {"_birdCount": 1}}]}})",
                          "Hunt")
                        ->GetComponent<HuntingPlace>();
    Frames(2);
    ASSERT_EQ(hunting->Birds().size(), 1u);
    Bird* bird = hunting->Birds().front().Get();
    BirdPoint* point = bird->CurrentPoint();
    bird->Health()->TakeDamage(nullptr, session::CharacterHealth::KillValue);
    EXPECT_TRUE(hunting->Birds().empty());
    EXPECT_EQ(point->CurrentBird(), nullptr);
    const std::vector<economy::Resource*> drops = Drops();
    int meat = 0;
    for (economy::Resource* drop : drops) {
        EXPECT_EQ(drop->Placement(), "bird");
        meat += drop->Amount();
    }
    EXPECT_EQ(meat, 3);
    Frames(60);
    EXPECT_TRUE(hunting->Birds().empty()) << "not before the respawn delay";
    Frames(90);
    EXPECT_EQ(hunting->Birds().size(), 1u);
}

// A bird flies from point to free point, and one with no other free point stays where it is; attackers
// aim half a unit beyond it.
TEST_F(WildAnimalsTest, ABirdHopsOnlyToFreePoints) {
    Place(Row("BirdPoint", 1, R"({"type": "BirdPoint"})"), "BirdPoints");
    BirdPoint* only = BirdPoint::GetInstances().front();
    Bird* bird = Bird::Create(BirdType::Default, *only);
    ASSERT_NE(bird, nullptr);
    Frames(60 * 8);
    EXPECT_EQ(bird->CurrentPoint(), only);
    EXPECT_EQ(bird->GetTransform().Position(), only->GetTransform().Position());
    GameObject* source = GameObject::Create("Archer");
    source->GetTransform().SetPosition(only->GetTransform().Position() + Vector3(0, 0, -3));
    const Vector3 aim = bird->GetTargetPoint(source->GetTransform());
    EXPECT_NEAR(aim.z, 10.5f, 1e-4f);

    Place(Row("Perch", 2, R"({"type": "BirdPoint"})", 20), "Perchs");
    auto* archer = source->AddComponent<session::DamageSource>();
    bird->Health()->TakeDamage(archer, 1);
    EXPECT_EQ(bird->QueuedThreats(), 1u);
    Frames(10);
    ASSERT_NE(bird->CurrentPoint(), only) << "a hit sends it to another free point at once";
    Frames(60 * 3);
    EXPECT_EQ(bird->GetTransform().Position(), bird->CurrentPoint()->GetTransform().Position());
    EXPECT_EQ(only->CurrentBird(), nullptr);
}

// Boars fill the boar points up to the place's count, whether or not a point is taken.
TEST_F(WildAnimalsTest, AHuntingPlaceKeepsBoarsByItsCountAndPoints) {
    MakeGameplay(2);
    Place(Row("BoarPoint", 2, R"({"type": "AnimalPoint", "fields": {"_type": "WildBoar"}})"), "BoarPoints");
    auto* hunting = Place(R"({"name": "Hunt", "root": {"name": "Hunt", "components": [
        {"type": "HuntingPlace", "fields": {"_animalCount": 3}}]}})",
                          "Hunt")
                        ->GetComponent<HuntingPlace>();
    Frames(60 * 10);
    ASSERT_EQ(hunting->Animals().size(), 2u) << "two points";
    auto* boar = dynamic_cast<AIAnimal*>(hunting->Animals().front().Get());
    ASSERT_NE(boar, nullptr);
    EXPECT_FLOAT_EQ(boar->Health()->Value(), 40.0f);
    boar->Health()->TakeDamage(nullptr, session::CharacterHealth::KillValue);
    EXPECT_EQ(hunting->Animals().size(), 1u);
    for (economy::Resource* drop : Drops()) EXPECT_EQ(drop->Placement(), "animal_hunt");
    EXPECT_FALSE(Drops().empty());
    Frames(60 * 3);
    EXPECT_EQ(hunting->Animals().size(), 2u);
}

// Asking the factory for a wild animal of a farm kind, or a farm animal of a wild kind, makes none: the
// product of the other kind goes back to the pool at once instead of standing in the level unused.
TEST_F(WildAnimalsTest, AnAnimalOfTheOtherKindGoesBackToThePool) {
    AIAnimalFactory* factory = AIAnimalFactory::Instance();
    ASSERT_NE(factory, nullptr);
    LogCapture log;
    EXPECT_EQ(AIAnimal::Create(AIAnimalType::Sheep, Vector3::zero, Quaternion::identity), nullptr);
    EXPECT_EQ(AIFarmAnimal::Create(AIAnimalType::WildBoar, Vector3::zero, Quaternion::identity, false),
              nullptr);
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{"The animal factory has no wild animal of this kind",
                                        "The animal factory has no farm animal of this kind"}));
    EXPECT_EQ(factory->Pool().size(), 2u);
    EXPECT_TRUE(Living<AIFarmAnimal>().empty());
    EXPECT_TRUE(Living<AIAnimal>().empty());
}

// A killed boar's body lies at its pose for 4 s, sinks a unit over the next 5 s and goes back to its pool.
TEST_F(WildAnimalsTest, AnAnimalsBodyLiesStillThenSinksAndGoesBackToItsPool) {
    Place(R"({"name": "Bodies", "root": {"name": "Bodies",
        "components": [{"type": "AIAnimalDeathFactory", "fields": {"_templates": [{"$ref": "boar-body"}]}}],
        "children": [{"name": "BoarBody", "active": false,
                      "components": [{"type": "AIAnimalDeath", "id": "boar-body", "fields": {"_type": "WildBoar"}}]}]}})",
          "Bodies");
    GameObject* pose = GameObject::Create("Pose");
    pose->GetTransform().SetPosition(Vector3(2, 0, 5));
    AIAnimalDeath* body = AIAnimalDeath::Create(AIAnimalType::WildBoar, pose->GetTransform(), false);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(AIAnimalDeath::Create(AIAnimalType::Sheep, pose->GetTransform(), false), nullptr)
        << "no sheep body";
    EXPECT_EQ(body->GetTransform().Position(), Vector3(2, 0, 5));
    Frames(60 * 4 - 10);
    EXPECT_EQ(body->GetTransform().Position(), Vector3(2, 0, 5));
    Frames(60 * 5 + 20);
    EXPECT_LT(body->GetTransform().Position().y, -0.5f);
    EXPECT_FALSE(body->GetGameObject().ActiveSelf()) << "back in the pool";
    EXPECT_EQ(AIAnimalDeathFactory::Instance()->Pool().size(), 1u);
}

// An aquarium turns round, and its fish come to face the way they are carried.
TEST_F(WildAnimalsTest, AnAquariumsFishFaceTheWayTheyAreCarried) {
    GameObject* tank = Place(R"({"name": "Tank", "root": {"name": "Tank",
        "components": [{"type": "AquariumFishSet", "fields": {"_speed": 60, "_fishes": [{"$ref": "fish"}]}}],
        "children": [{"id": "fish", "name": "Fish", "position": [1, 0, 0]}]}})",
                             "Tank");
    Transform& fish = *tank->GetTransform().Find("Fish");
    Frames(1);
    EXPECT_NE(tank->GetTransform().Rotation(), Quaternion::identity) << "the set turns";
    Vector3 before = fish.Position();
    float facing = -1;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Frames(1);
        const Vector3 carried = fish.Position() - before;
        before = fish.Position();
        if (carried.Magnitude() > 1e-5f) facing = Vector3::Dot(fish.Forward(), carried.Normalized());
    }
    EXPECT_GT(facing, 0.9f);
}

// The level's animal factory is what animal spawn points make their farm animals through.
TEST_F(WildAnimalsTest, AnAnimalSpawnPointMakesItsSheepThroughTheAnimalFactory) {
    GameObject* pen = Place(R"({"name": "Pen", "root": {"name": "Pen", "position": [2, 0, 3], "components": [
        {"type": "AnimalSpawnPoint", "fields": {"_animalTypes": ["Sheep"]}}]}})",
                            "Pen");
    pen->GetComponent<economy::AnimalSpawnPoint>()->SetActive(true);
    const std::vector<AIFarmAnimal*> sheep = Living<AIFarmAnimal>();
    ASSERT_EQ(sheep.size(), 1u);
    EXPECT_EQ(sheep.front()->GetTransform().Position(), Vector3(2, 0, 3));
    EXPECT_FALSE(sheep.front()->Target()->IsReadyToCollect()) << "growing its wool first";
}

}  // namespace
}  // namespace wf::creatures
