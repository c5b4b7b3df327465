// The end of a pick-up's use: the collect flight, a custom collect action, the hide, and the trigger
// volumes that drop a pick-up going back to its factory.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "scene/resources/BaseResourceTestSupport.h"

namespace wf::scene {
namespace {

using testing::BaseResourceTest;
using testing::PickupZone;
using testing::TestCollectAction;
using testing::TestResource;
using RBT = ResourceBehaviourType;

TEST_F(BaseResourceTest, TheCollectFlightFollowsTheCollectorForAFifthOfASecondThenReturns) {
    TestResource* resource = Take("Wood", RBT::Default, {0, 0, 0});
    int disabled = 0;
    resource->Disabled().Subscribe([&](ITriggerTarget& target) {
        ++disabled;
        EXPECT_EQ(&target, static_cast<ITriggerTarget*>(resource));
    });
    Frames(1);
    const RoutineHandle appear = resource->InitializeRoutine();
    ASSERT_TRUE(appear.IsRunning());

    resource->Collect(*collector);
    EXPECT_TRUE(resource->WasCollected());
    EXPECT_FALSE(appear.IsRunning());  // the appear movement is stopped

    Frames(6);  // 0.1 s: half-way, towards 1 unit above the collector
    EXPECT_TRUE(resource->gameObject()->ActiveSelf());
    EXPECT_GT(resource->GetTransform().Position().z, 1.5f);
    EXPECT_LT(resource->GetTransform().Position().z, 4.0f);
    collector->GetTransform().SetPosition({2, 0, 6});  // the collector walks on

    Frames(5);  // 0.183 s
    EXPECT_TRUE(resource->collectedAt.empty());
    EXPECT_FALSE(Pooled(resource));
    Frames(3);  // past 0.2 s
    ASSERT_EQ(resource->collectedAt.size(), 1u);
    EXPECT_NEAR(resource->collectedAt[0].x, 2.0f, 1e-4f);
    EXPECT_NEAR(resource->collectedAt[0].y, 1.0f, 1e-4f);
    EXPECT_NEAR(resource->collectedAt[0].z, 6.0f, 1e-4f);
    EXPECT_EQ(resource->collectedTargets[0], &collector->GetTransform());
    EXPECT_TRUE(Pooled(resource));  // OnCollected ran before the return
    EXPECT_EQ(disabled, 1);
}

// Going to the background or quitting ends a flight at once: the arrival runs now and never again.
TEST_F(BaseResourceTest, FinishingACollectFlightArrivesOnceAndReturnsThePickUp) {
    TestResource* resource = factory->Create("Wood", nullptr);
    resource->Initialize({}, RBT::Static, "");
    EXPECT_FALSE(resource->FinishCollect());  // nothing under way

    resource->Collect(*collector);
    Frames(3);
    ASSERT_TRUE(resource->InCollectFlight());
    EXPECT_TRUE(resource->collectedTargets.empty());

    EXPECT_TRUE(resource->FinishCollect());
    ASSERT_EQ(resource->collectedTargets.size(), 1u);
    EXPECT_EQ(resource->collectedTargets[0], &collector->GetTransform());
    EXPECT_TRUE(Pooled(resource));
    EXPECT_FALSE(resource->InCollectFlight());
    Frames(30);
    EXPECT_EQ(resource->collectedTargets.size(), 1u);
    EXPECT_FALSE(resource->FinishCollect());
}

TEST_F(BaseResourceTest, AVolumeDropsAPickUpWhenItGoesBackToThePool) {
    factory->GetTemplate("Wood")->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.3f);
    GameObject* zoneObject = GameObject::Create("Zone");
    zoneObject->AddComponent<BoxCollider>()->SetIsTrigger(true);
    zoneObject->GetTransform().SetLocalScale({2, 2, 2});
    zoneObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* zone = zoneObject->AddComponent<PickupZone>();

    TestResource* resource = Take("Wood", RBT::Static, {0, 0, 0});
    Frames(2, 0.02f);
    ASSERT_EQ(zone->Targets.size(), 1u);
    EXPECT_EQ(zone->Targets[0], static_cast<IBaseResource*>(resource));

    resource->Destroy();
    EXPECT_TRUE(Pooled(resource));
    EXPECT_TRUE(zone->Targets.empty());
}

TEST_F(BaseResourceTest, ACustomCollectActionReturnsThePickUpOnlyWhenItDestroys) {
    TestResource* resource = factory->Create("Wood", nullptr);
    auto* action = resource->gameObject()->AddComponent<TestCollectAction>();
    resource->SetCustomCollectAction(action);
    resource->Initialize({}, RBT::Static, "");
    const Vector3 before = resource->GetTransform().Position();

    resource->Collect(*collector);
    Frames(30);
    EXPECT_EQ(action->reached, 1);
    ASSERT_EQ(resource->collectedTargets.size(), 1u);
    EXPECT_EQ(resource->collectedTargets[0], &collector->GetTransform());
    EXPECT_EQ(resource->GetTransform().Position(), before);  // no flight of its own
    EXPECT_FALSE(Pooled(resource));

    // The arrival has run: finishing adds no second one.
    resource->FinishCollect();
    EXPECT_EQ(resource->collectedTargets.size(), 1u);

    ASSERT_TRUE(action->pendingDestroy);
    action->pendingDestroy();
    EXPECT_TRUE(Pooled(resource));
}

TEST_F(BaseResourceTest, HideShrinksAndReturnsAfterTheDelayUnlessCollectedFirst) {
    TestResource* untouched = Take("Wood", RBT::Static);
    untouched->HideAndDestroy(5.0f);
    Frames(299);  // 4.98 s
    EXPECT_EQ(untouched->GetTransform().LocalScale(), Vector3::one);
    Frames(9);  // 5.13 s: shrinking
    EXPECT_LT(untouched->GetTransform().LocalScale().x, 0.6f);
    EXPECT_FALSE(Pooled(untouched));
    Frames(12);  // 5.33 s
    EXPECT_TRUE(Pooled(untouched));

    TestResource* collected = Take("Stone", RBT::Static);
    collected->HideAndDestroy(5.0f);
    Frames(180);  // 3 s
    collected->Collect(*collector);
    Frames(15);
    EXPECT_TRUE(Pooled(collected));
    EXPECT_EQ(collected->collectedAt.size(), 1u);

    // handed out again: the old hide does not take it back at 5.3 s
    TestResource* again = Take("Stone", RBT::Static);
    ASSERT_EQ(again, collected);
    Frames(240);
    EXPECT_FALSE(Pooled(again));
    EXPECT_EQ(again->GetTransform().LocalScale(), Vector3::one);
}

TEST_F(BaseResourceTest, ACollectDuringTheHideDelayIsNotCutShortByTheHide) {
    TestResource* resource = Take("Wood", RBT::Static);
    resource->HideAndDestroy(1.0f);
    Frames(72);  // 1.2 s: shrinking, the hide would return it at 1.3 s, before the flight ends
    resource->Collect(*collector);
    Frames(30);
    EXPECT_EQ(resource->collectedAt.size(), 1u);
    EXPECT_TRUE(Pooled(resource));
}

}  // namespace
}  // namespace wf::scene
