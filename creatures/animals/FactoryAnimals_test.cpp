// A factory worked by a fluffy actor that hands out a new sheep each time a cycle ends, built from a scene
// document and driven by the factory's own cycles.
#include <gtest/gtest.h>

#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/animals/AnimalFarms.h"
#include "creatures/animals/AnimalTestSupport.h"
#include "creatures/animals/FactoryAnimals.h"
#include "economy/production/ProductionTestSupport.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneDocument.h"

namespace wf::creatures {
namespace {

using economy::ResourceProcessingFactoryAction;
using settings::ResourceType;

// A sawmill (two wood to a plank in 6 s) whose fluffy eats at (2, 0, 0) facing +x and produces at
// (0, 0, 2) facing +z, with a growing sheep template in the animal factory; a sheep comes out at the exit.
std::string FluffyMill() {
    return R"({
  "name": "FluffyMill",
  "root": {
    "name": "FluffyMill",
    "children": [
      {"name": "Animals",
       "components": [{"type": "AIAnimalFactory", "fields": {"_templates": [{"$ref": "sheep"}]}}],
       "children": [
         )" +
           testing::GrowingSheepTemplate(true) + R"(
       ]},
      {"name": "Mill",
       "components": [
         {"type": "ResourceProcessingFactory", "fields": {
           "_from": "Wood", "_fromStorage": {"$ref": "in"}, "_to": "WoodenPlank", "_toStorage": {"$ref": "out"},
           "_bufferStorage": {"$ref": "buffer"}, "_actor": {"$ref": "fluffy"}}},
         {"type": "OnFactoryProcessedAnimalSpawn", "fields": {"_animalToSpawn": "Sheep", "_finishPoint": {"$ref": "exit"}}}
       ],
       "children": [
         {"name": "In", "components": [
           {"type": "EntityId", "id": "in-id", "fields": {"_id": "MillIn"}},
           {"type": "ResourceStorage", "id": "in", "fields": {"_enityId": {"$ref": "in-id"}, "_placementId": "mill"}}]},
         {"name": "Buffer", "components": [
           {"type": "EntityId", "id": "buffer-id", "fields": {"_id": "MillBuffer"}},
           {"type": "ResourceStorage", "id": "buffer", "fields": {"_enityId": {"$ref": "buffer-id"}, "_placementId": "mill"}}]},
         {"name": "Out", "components": [
           {"type": "EntityId", "id": "out-id", "fields": {"_id": "MillOut"}},
           {"type": "ResourceStorage", "id": "out", "fields": {"_enityId": {"$ref": "out-id"}, "_placementId": "mill"}}]},
         {"id": "eat", "name": "EatPose", "position": [2, 0, 0], "rotation": [0, 90, 0]},
         {"id": "produce", "name": "ProducePose", "position": [0, 0, 2]},
         {"id": "exit", "name": "Exit", "position": [5, 0, 5]},
         {"name": "Fluffy",
          "components": [{"type": "AIFluffyFactoryActor", "id": "fluffy",
                          "fields": {"_eatPose": {"$ref": "eat"}, "_producePose": {"$ref": "produce"}}}]}
       ]}
    ]
  }
})";
}

class FactoryAnimalsTest : public economy::testing::ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_animalSettings": {
            "_animals": [
              {"_type": "Fluffy", "_walkingSpeed": 2, "_runingSpeed": 3, "_arealRadius": 1, "_health": 10},
              {"_type": "Sheep", "_walkingSpeed": 1, "_runingSpeed": 3, "_arealRadius": 2, "_health": 10}]}})");
        MakeGameplay()->GetCapacityValue(ResourceType::WoodenPlank)->SetValue(10);
        GameObject* mill = Instantiate(Template::Parse(FluffyMill(), "FluffyMill"));
        ASSERT_NE(mill, nullptr);
        fluffy = mill->GetComponentInChildren<AIFluffyFactoryActor>();
        factory = mill->GetComponentInChildren<economy::ResourceProcessingFactory>();
        for (economy::ResourceStorage* storage : mill->GetComponentsInChildren<economy::ResourceStorage>())
            if (storage->GetGameObject().Name() == "In") input = storage;
    }

    static std::vector<AIFarmAnimal*> Sheep() { return FindObjectsOfType<AIFarmAnimal>(); }

    AIFluffyFactoryActor* fluffy = nullptr;
    economy::ResourceProcessingFactory* factory = nullptr;
    economy::ResourceStorage* input = nullptr;
};

// The fluffy walks to the eat pose, eats for 2 s and goes idle, which lets the factory go on; at the
// processing step it produces for 2 s; the cycle's end hands out a growing sheep at the exit.
TEST_F(FactoryAnimalsTest, TheFluffyActsOutACycleAndItsEndHandsOutASheep) {
    ASSERT_NE(input, nullptr);
    input->AddResource(ResourceType::Wood, 2, std::nullopt, true);
    Frames(10);
    ASSERT_TRUE(factory->IsWorking());
    EXPECT_EQ(fluffy->Action(), ResourceProcessingFactoryAction::StartWork);
    Frames(70);
    EXPECT_NEAR(Vector3::Distance(fluffy->GetTransform().Position(), Vector3(2, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(fluffy->GetTransform().Forward().x, 1.0f, 1e-3f) << "facing the pose's way";
    EXPECT_EQ(fluffy->Action(), ResourceProcessingFactoryAction::StartWork) << "eating";
    Frames(125);
    EXPECT_EQ(fluffy->Action(), ResourceProcessingFactoryAction::StopWork) << "2 s of eating, then idle";
    EXPECT_TRUE(Sheep().empty());

    Pass(5.1);
    Frames(3);
    EXPECT_EQ(fluffy->Action(), ResourceProcessingFactoryAction::Process);
    Pass(1);
    Frames(60 * 2);
    EXPECT_TRUE(Sheep().empty()) << "the factory waits for the fluffy to produce";
    Frames(60 * 2);
    EXPECT_EQ(fluffy->Action(), ResourceProcessingFactoryAction::StopWork);
    const std::vector<AIFarmAnimal*> sheep = Sheep();
    ASSERT_EQ(sheep.size(), 1u);
    EXPECT_EQ(sheep.front()->GetTransform().Position(), Vector3(5, 0, 5));
    EXPECT_FALSE(sheep.front()->GetGameObject().GetComponent<GrowingAnimal>()->GrowResourceOnStart)
        << "it grows its wool over time";
    EXPECT_FALSE(factory->IsWorking());
}

// Time away settled with finish events hands out one sheep per cycle; an order to stop ends at once.
TEST_F(FactoryAnimalsTest, EachSettledCycleHandsOutASheepAndAStopOrderActsNothingOut) {
    Frames(2);
    factory->SetFastOfflineProcessing(false);
    input->AddResource(ResourceType::Wood, 6, std::nullopt, true);
    factory->Container()->UpdateLastIterationTime(6 * 3 + 1);
    factory->ProcessOfflineResources(true);
    EXPECT_EQ(Sheep().size(), 3u);

    bool ended = false;
    auto wait = [](AIFluffyFactoryActor* actor, bool& done) -> Routine {
        co_await actor->DoAction(ResourceProcessingFactoryAction::StopWork);
        done = true;
    };
    fluffy->StartRoutine(wait(fluffy, ended));
    Frames(1);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace wf::creatures
