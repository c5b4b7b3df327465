// The working objects of a factory show only while one of its cycles runs.
#include "economy/farms/AnimationObjectsFactoryToggle.h"

#include <gtest/gtest.h>

#include "economy/production/ProductionTestSupport.h"
#include "engine/scene/SceneDocument.h"

namespace wf::economy {
namespace {

// A saw bench (two wood to a plank in 6 s) whose blade shows while it saws.
constexpr const char* kSawBench = R"({
  "name": "SawBench",
  "root": {
    "name": "SawBench",
    "components": [
      {"type": "ResourceProcessingFactory", "fields": {
        "_from": "Wood", "_fromStorage": {"$ref": "logs"}, "_to": "WoodenPlank", "_toStorage": {"$ref": "planks"},
        "_bufferStorage": {"$ref": "bench"}}},
      {"type": "AnimationObjectsFactoryToggle", "fields": {"_objectsToShow": [{"$ref": "blade"}]}}
    ],
    "children": [
      {"name": "Logs", "components": [
        {"type": "EntityId", "id": "logs-id", "fields": {"_id": "BenchLogs"}},
        {"type": "ResourceStorage", "id": "logs", "fields": {"_enityId": {"$ref": "logs-id"}}}]},
      {"name": "Bench", "components": [
        {"type": "EntityId", "id": "bench-id", "fields": {"_id": "BenchTop"}},
        {"type": "ResourceStorage", "id": "bench", "fields": {"_enityId": {"$ref": "bench-id"}}}]},
      {"name": "Planks", "components": [
        {"type": "EntityId", "id": "planks-id", "fields": {"_id": "BenchPlanks"}},
        {"type": "ResourceStorage", "id": "planks", "fields": {"_enityId": {"$ref": "planks-id"}}}]},
      {"id": "blade", "name": "Blade"}
    ]
  }
})";

using AnimationObjectsFactoryToggleTest = testing::ProductionTest;

// Follows one complete cycle, checking the blade before it, during it and after it.
TEST_F(AnimationObjectsFactoryToggleTest, TheObjectsShowFromACyclesStartToItsEnd) {
    // Gives the gameplay data a plank capacity of 10, well above the single plank made here.
    MakeGameplay()->GetCapacityValue(ResourceType::WoodenPlank)->SetValue(10);
    GameObject* bench = Instantiate(Template::Parse(kSawBench, "SawBench"));
    ASSERT_NE(bench, nullptr);
    GameObject* blade = bench->GetTransform().Find("Blade")->gameObject();
    // The template does not mark the blade inactive, so its hidden state has to come from the
    // toggle's OnEnable.
    EXPECT_FALSE(blade->ActiveSelf()) << "hidden when enabled";
    ResourceStorage* logs = bench->GetTransform().Find("Logs")->GetComponent<ResourceStorage>();
    // Two wood is exactly one cycle's input. With four, a second cycle could start and show the
    // blade again before the last check.
    logs->AddResource(ResourceType::Wood, 2, std::nullopt, true);
    // Some frames go by so that the factory can take the wood and raise its start event.
    Frames(10);
    EXPECT_TRUE(blade->ActiveSelf()) << "a cycle runs";
    // Covers the six seconds of sawing; the frames after it let the factory finish and deliver.
    Pass(6);
    Frames(10);
    // The plank proves that the cycle really ended, so the hidden blade below is the finish
    // event's work and not a cycle cut short.
    EXPECT_EQ(bench->GetTransform().Find("Planks")->GetComponent<ResourceStorage>()->GetResource(
                  ResourceType::WoodenPlank),
              1);
    EXPECT_FALSE(blade->ActiveSelf()) << "hidden at the cycle's end";
}

}  // namespace
}  // namespace wf::economy
