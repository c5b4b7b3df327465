/*
 * Checks the scene object behind a host that has been built but not run. The tests build a default
 * host, look its objects up by name in the scene that survives loads, and use them directly:
 * starting and stopping a routine, moving children under either root, and creating children that
 * carry a component. The fixture clears the process-wide host around each test.
 */
#include "app/host/AppHostObject.h"

#include <gtest/gtest.h>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineFixture.h"

namespace wf::app::hosttest {

class OffersEventsHandler : public Component {};

// Counts once before its first suspension, so the total is one ahead of the frames that have
// passed. The counter is held by reference and has to outlive the routine.
Routine CountFrames(int& frames) {
    while (true) {
        ++frames;
        co_await NextFrame{};
    }
}

class AppHostObjectTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppHost::ResetForTests();
    }
    void TearDown() override {
        AppHost::ResetForTests();
        EngineTest::TearDown();
    }
    static GameObject* FindRoot(Scene* scene, const std::string& name) {
        if (!scene) return nullptr;
        for (auto* root : scene->GetRootGameObjects())
            if (root->Name() == name) return root;
        return nullptr;
    }
};

TEST_F(AppHostObjectTest, BuildCreatesBothObjectsThatSurviveSceneLoads) {
    auto host = AppHost::CreateDefault()->Build();
    EXPECT_EQ(AppHost::Instance(), nullptr);
    Scene* persistent = SceneManager::DontDestroyOnLoadScene();
    ASSERT_NE(persistent, nullptr);
    // Held as Ref so that the checks after the scene load ask whether the object is still alive; a
    // raw pointer could not tell.
    Ref<GameObject> root = FindRoot(persistent, "Cygnet.AppHost");
    Ref<GameObject> alwaysAlive = FindRoot(persistent, "Cygnet.AppHost.AlwaysAlive");
    ASSERT_TRUE(root);
    ASSERT_TRUE(alwaysAlive);
    auto* component = root->GetComponent<CommonAppHostObject>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(host->HostObject(), component);
    EXPECT_EQ(component->AlwaysAliveRootObject(), alwaysAlive.Get());

    int frames = 0;
    RoutineHandle routine = host->HostObject()->StartRoutine(CountFrames(frames));
    Ref<GameObject> sceneObject = GameObject::Create("level object");
    SceneManager::LoadSceneAsync("Next",
                                 nlohmann::json{{"name", "Next"}, {"objects", nlohmann::json::array()}},
                                 LoadSceneMode::Single);
    // These frames let the load finish and step the routine three more times: 1 step from
    // StartRoutine plus 3 gives the 4 expected below.
    Frames(3);
    ASSERT_NE(SceneManager::GetSceneByName("Next"), nullptr);
    EXPECT_FALSE(sceneObject);  // the old scene went
    EXPECT_TRUE(root);
    EXPECT_TRUE(alwaysAlive);
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(frames, 4);  // the first step ran inside StartRoutine

    host->HostObject()->StopRoutine(routine);
    Frames(1);
    EXPECT_EQ(frames, 4);
}

TEST_F(AppHostObjectTest, AddChildMovesObjectsUnderTheHostKeepingLocalPlacement) {
    auto host = AppHost::CreateDefault()->Build();
    auto* hostObject = static_cast<CommonAppHostObject*>(host->HostObject());
    // The offset separates local from world placement. A child at (1, 2, 3) that kept its world
    // position under this host would end up at local (-9, 2, 3), and the None case would fail.
    hostObject->GetTransform().SetLocalPosition({10, 0, 0});

    struct Case {
        HostObjectOptions options;
        GameObject* expectedParent;
    };
    for (Case c : {Case{HostObjectOptions::None, hostObject->gameObject()},
                   Case{HostObjectOptions::AlwaysAlive, hostObject->AlwaysAliveRootObject()}}) {
        auto* child = GameObject::Create("child");
        child->GetTransform().SetLocalPosition({1, 2, 3});
        hostObject->AddChild(child, c.options);
        EXPECT_EQ(child->Parent(), c.expectedParent);
        EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
    }

    // A null object has to leave the hierarchy untouched, so the count is taken just before the
    // call and compared after it.
    std::size_t children = hostObject->gameObject()->ChildCount();
    hostObject->AddChild(nullptr, HostObjectOptions::None);
    EXPECT_EQ(hostObject->gameObject()->ChildCount(), children);
}

TEST_F(AppHostObjectTest, CreateChildNamesTheObjectAfterItsComponentClass) {
    auto host = AppHost::CreateDefault()->Build();
    auto& hostObject = *host->HostObject();
    auto* handler = AppHostObjectExtensions::CreateChild<OffersEventsHandler>(hostObject);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetGameObject().Name(), "OffersEventsHandler");
    EXPECT_EQ(handler->GetGameObject().Parent()->Name(), "Cygnet.AppHost");

    // An explicit name takes the place of the component's class name.
    auto* named = AppHostObjectExtensions::CreateChild<OffersEventsHandler>(
        hostObject, "LocalNotificationsEventsHandler");
    EXPECT_EQ(named->GetGameObject().Name(), "LocalNotificationsEventsHandler");
}

}  // namespace wf::app::hosttest
