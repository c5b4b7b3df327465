/*
 * Checks the helpers on live objects by stepping frames and then looking at counters, handles and
 * transforms. The delay tests count calls through a captured local, so that local must outlive any
 * frame in which the routine could still run. The object test shares one three-level tree between
 * its checks and destroys part of it last.
 */
#include "ui/core/EngineClassesExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"

namespace wf::ui {
namespace {

// An empty component, needed because Delayed takes a component as its host and not a GameObject.
class Marker : public Component {};

using EngineClassesExtensionsTest = testing::EngineTest;

TEST_F(EngineClassesExtensionsTest, DelayedRunsAfterTheDelayInGameTime) {
    GameObject* host = GameObject::Create("Host");
    Component* component = host->AddComponent<Marker>();
    // At half speed the 0.2 s delay takes 0.4 s of real time, so an action timed in real time
    // would already have run at 0.35 s.
    Time::SetTimeScale(0.5f);
    int runs = 0;
    auto handle = EngineClassesExtensions::Delayed(
        *component, [&] { ++runs; }, 0.2f);
    ASSERT_TRUE(handle.has_value());
    EXPECT_TRUE(handle->IsRunning());
    Frames(7, 0.05f);  // 0.35 s of real time, 0.175 s of game time
    EXPECT_EQ(runs, 0);
    // Nine frames make 0.45 s of real time and 0.225 s of game time, past the delay.
    Frames(2, 0.05f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handle->IsRunning());
}

TEST_F(EngineClassesExtensionsTest, DelayedWithoutDelayRunsAtOnceAndWithoutActionDoesNothing) {
    Component* component = GameObject::Create("Host")->AddComponent<Marker>();
    int runs = 0;
    EXPECT_FALSE(EngineClassesExtensions::Delayed(
                     *component, [&] { ++runs; }, 0)
                     .has_value());
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(EngineClassesExtensions::Delayed(
                     *component, [&] { ++runs; }, -1)
                     .has_value());
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(EngineClassesExtensions::Delayed(*component, nullptr, 1).has_value());
}

TEST_F(EngineClassesExtensionsTest, DelayedStopsWithItsHost) {
    GameObject* host = GameObject::Create("Host");
    Component* component = host->AddComponent<Marker>();
    int runs = 0;
    EngineClassesExtensions::Delayed(
        *component, [&] { ++runs; }, 0.1f);
    // Deactivated before the first frame, so the pending action is dropped with the routine.
    host->SetActive(false);
    Frames(20);
    EXPECT_EQ(runs, 0);
}

TEST_F(EngineClassesExtensionsTest, ObjectHelpers) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    GameObject* grandChild = GameObject::Create("GrandChild", child->transform());
    // Inactive, so that the layer check below covers children an active-only walk would miss.
    grandChild->SetActive(false);

    Marker* added = EngineClassesExtensions::GetRequiredComponent<Marker>(*root);
    EXPECT_EQ(EngineClassesExtensions::GetRequiredComponent<Marker>(*root), added) << "added once";

    EngineClassesExtensions::SetLayerRecursively(*root, 5);
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(grandChild->Layer(), 5) << "inactive descendants too";

    Transform& t = child->GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({2, 2, 2});
    t.SetLocalEulerAngles({0, 90, 0});
    EngineClassesExtensions::Reset(t, 4);
    EXPECT_EQ(t.LocalPosition(), (Vector3{0, 0, 4}));
    EXPECT_EQ(t.LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(t.LocalRotation(), Quaternion::identity);

    // The Ref can tell that its object is gone, which the raw pointer cannot.
    Ref<GameObject> doomed = grandChild;
    EngineClassesExtensions::SafeDestroy(nullptr);
    EngineClassesExtensions::SafeDestroy(grandChild);
    Frames(1);
    EXPECT_FALSE(doomed);
    EngineClassesExtensions::SafeDestroy(doomed.Get());  // already gone: nothing
}

}  // namespace
}  // namespace wf::ui
