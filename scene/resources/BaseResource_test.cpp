// The use of a pick-up: what Initialize resets and keeps, and when the pick-up becomes ready to collect.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/system/Log.h"
#include "scene/resources/BaseResourceTestSupport.h"
#include "scene/resources/ResourceEnvironment.h"

namespace wf::scene {
namespace {

using testing::BaseResourceTest;
using testing::TestBehaviour;
using testing::TestResource;
using RBT = ResourceBehaviourType;

// Checks Initialize by giving a pick-up different flags, letting frames pass and reading its
// readiness, position, scale and materials. Several tests initialise the same object twice or take
// it again from the pool, because what is reset and what is kept shows only on a later use. Frames
// are 1/60 s long here, so the counts translate directly into the movements' 0.5 s and 2 s.
TEST_F(BaseResourceTest, StaticPickUpsAreReadyAtOnceAndLiftedWithoutAMovement) {
    // Static wins over DontCollect: its branch sets readiness without looking at the other flag.
    for (RBT flags : {RBT::Static, RBT::Static | RBT::DontCollect}) {
        TestResource* resource = Take("Wood", flags, {3, 1, 2});
        EXPECT_TRUE(resource->IsReadyToCollect());
        // The height given is 1, and a static pick-up is lifted by 0.2.
        EXPECT_NEAR(resource->GetTransform().Position().y, 1.2f, 1e-5f);
        EXPECT_EQ(resource->GetTransform().Position().x, 3.0f);
        for (TestBehaviour* behaviour : Behaviours(resource)) EXPECT_EQ(behaviour->starts, 0);
        EXPECT_EQ(resource->Placement(), "collect_drop");
        resource->Destroy();
    }
}

TEST_F(BaseResourceTest, ReadinessFollowsTheChosenMovementUnlessDontCollect) {
    struct Case {
        RBT flags;
        int movement;      // index of the behaviour that must have started
        float readyAfter;  // seconds; negative: never
    };
    const Case cases[] = {
        {RBT::Default, 0, 0.5f},
        {RBT::AlternativeBehavior, 1, 2.0f},
        {RBT::DontCollect, 0, -1.0f},
        {RBT::AlternativeBehavior | RBT::DontCollect, 1, -1.0f},
    };
    for (const Case& c : cases) {
        TestResource* resource = Take("Wood", c.flags);
        EXPECT_FALSE(resource->IsReadyToCollect());
        EXPECT_EQ(Behaviours(resource)[std::size_t(c.movement)]->starts, 1);
        // With two behaviours, 1 - movement is the index of the other one.
        EXPECT_EQ(Behaviours(resource)[std::size_t(1 - c.movement)]->starts, 0);
        EXPECT_TRUE(resource->InitializeRoutine().IsRunning());
        // Waits 0.1 s past the expected moment, so about 36 frames for 0.5 s. The cases that never
        // become ready wait 2.1 s, longer than the slower movement, so its report has come and
        // been held back by DontCollect.
        Frames(int(((c.readyAfter < 0 ? 2.0f : c.readyAfter) + 0.1f) * 60));
        EXPECT_EQ(resource->IsReadyToCollect(), c.readyAfter >= 0) << int(c.flags);
        resource->Destroy();
        // Destroy only returns the pick-up to the pool, and Initialize does not clear starts, so a
        // reused copy would bring its old count into the next case.
        Object::DestroyImmediate(resource->gameObject());  // a fresh copy for the next case
    }
}

TEST_F(BaseResourceTest, WithoutAnAlternativeTheUsualMovementRuns) {
    TestResource* resource = factory->Create("Stone", nullptr);
    // Removed before Initialize, which is why Take is not used here. The flag alone does not
    // select a movement: without an alternative, Initialize keeps the usual one.
    resource->SetAlternativeResourceBehaviour(nullptr);
    resource->Initialize({}, RBT::AlternativeBehavior, "");
    EXPECT_EQ(Behaviours(resource)[0]->starts, 1);
    EXPECT_EQ(Behaviours(resource)[1]->starts, 0);
}

TEST_F(BaseResourceTest, InitializeResetsScaleModelAndCollectedHandlers) {
    ResourceEnvironment::SetResourceDownScale(0.5f);
    TestResource* resource = Take("Wood", RBT::DownScaled);
    EXPECT_EQ(resource->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));

    int staleCalls = 0, initialized = 0;
    // Attached before the second Initialize, which clears Collected but leaves the handlers of
    // Initialized. This one must therefore stay silent while the next one is called once.
    resource->Collected.Subscribe([&](IBaseResource&, ResourceCollector&) { ++staleCalls; });
    resource->Initialized.Subscribe([&](IBaseResource& r) {
        ++initialized;
        EXPECT_FALSE(r.WasCollected());
    });
    resource->GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});  // as a hide leaves it
    resource->MeshRoot()->SetLocalPosition({0, 3, 0});
    // Without DownScaled the scale goes back to one, whatever the last use left.
    resource->Initialize({0, 0, 0}, RBT::Static, "");
    EXPECT_EQ(resource->GetTransform().LocalScale(), Vector3::one);
    EXPECT_EQ(resource->MeshRoot()->LocalPosition(), Vector3::zero);
    EXPECT_EQ(initialized, 1);

    int freshCalls = 0;
    resource->Collected.Subscribe([&](IBaseResource& r, ResourceCollector& c) {
        ++freshCalls;
        EXPECT_TRUE(r.WasCollected());
        EXPECT_EQ(&c, collector);
    });
    // Collected is raised inside this call, after WasCollected is set and before the flight, so no
    // frames need to pass.
    resource->Collect(*collector);
    EXPECT_EQ(staleCalls, 0);
    EXPECT_EQ(freshCalls, 1);
}

TEST_F(BaseResourceTest, AnEarlierMovementDoesNotMakeTheNextUseReady) {
    TestResource* resource = Take("Wood", RBT::Default);  // ready after 0.5 s
    Frames(6);
    resource->Initialize({}, RBT::AlternativeBehavior, "");  // ready after 2 s
    // Together with the 6 frames above this makes 48, or 0.8 s. The first movement would have
    // reported at 0.5 s had the second Initialize not stopped it.
    Frames(42);                                              // 0.8 s after the first use began
    EXPECT_FALSE(resource->IsReadyToCollect());
    // 132 frames, or 2.2 s, after the second Initialize: past the alternative's 2 s.
    Frames(90);
    EXPECT_TRUE(resource->IsReadyToCollect());
}

TEST_F(BaseResourceTest, DontWasteIsKeptOnLaterUses) {
    TestResource* resource = Take("Wood", RBT::Static);
    EXPECT_FALSE(resource->DontWaste(*collector));
    // Initialize only ever turns this on; a use without the flag leaves it as it was, even after a
    // trip through the pool.
    resource->Initialize({}, RBT::Static | RBT::DontWaste, "");
    EXPECT_TRUE(resource->DontWaste(*collector));
    resource->Destroy();
    TestResource* again = Take("Wood", RBT::Static);
    // The check below means something only if the pool hands back the same object.
    ASSERT_EQ(again, resource);
    EXPECT_TRUE(again->DontWaste(*collector));
}

TEST_F(BaseResourceTest, OutlinesAreSwappedForTheTransparentMaterialWhenTheLevelTurnsThemOff) {
    TestResource* resource = factory->Create("Wood", nullptr);
    auto body = std::make_shared<Material>();
    body->SetName("Body");
    auto stroke = std::make_shared<Material>();
    stroke->SetName("Wood_Stroke");
    // Placed on the model root, a child of the pick-up, because Initialize gathers renderers from
    // the children too.
    auto* renderer = resource->MeshRoot()->GetGameObject().AddComponent<Renderer>();
    renderer->SetSharedMaterials({body, stroke});

    // With the setting off the stroke must survive, which shows that the later swap comes from the
    // setting.
    resource->Initialize({}, RBT::Static, "");
    EXPECT_EQ(renderer->SharedMaterials()[1], stroke);

    ResourceEnvironment::SetRemoveObjectStrokes(true);
    // The setting is read during Initialize, so a pick-up already in use changes only when it is
    // initialised again.
    resource->Initialize({}, RBT::Static, "");
    EXPECT_EQ(renderer->SharedMaterials()[0], body);
    ASSERT_NE(renderer->SharedMaterials()[1], nullptr);
    EXPECT_EQ(renderer->SharedMaterials()[1]->Name(), "TransparentMaterial");
}

TEST_F(BaseResourceTest, AMissingMovementIsLoggedAndThePickUpStaysCollectable) {
    TestResource* resource = factory->Create("Wood", nullptr);
    // The alternative is still there, but without its flag Initialize does not turn to it, so no
    // movement starts.
    resource->SetResourceBehaviour(nullptr);
    LogCapture log;
    resource->Initialize({}, RBT::Default, "");
    EXPECT_TRUE(log.Contains("has no resource behaviour"));
    // Ready at once, as no movement will report it later; with DontCollect it would stay not
    // ready.
    EXPECT_TRUE(resource->IsReadyToCollect());
}

}  // namespace
}  // namespace wf::scene
