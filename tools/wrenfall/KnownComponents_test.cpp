#include "tools/wrenfall/KnownComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineFixture.h"

namespace wf::tools {
namespace {

class FollowedMarker : public Component {};
class FollowedSubMarker : public FollowedMarker {};
class FollowedOther : public Component {};

using KnownComponentsTest = wf::testing::EngineTest;

template <class T>
std::vector<std::string> Names(const std::vector<T*>& components) {
    std::vector<std::string> names;
    for (const T* component : components) names.push_back(component->GetGameObject().Name());
    return names;
}

// After each change to the scenes, what the known components give is what a search gives now: the same
// components (a derived class's too), in the same order, inactive ones only when asked for.
TEST_F(KnownComponentsTest, FollowEverySearchThroughChangesToTheScenes) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->GetTransform());
    GameObject* b = GameObject::Create("b", &root->GetTransform());
    GameObject* c = GameObject::Create("c");
    a->AddComponent<FollowedMarker>();
    b->AddComponent<FollowedSubMarker>();
    b->AddComponent<FollowedOther>();
    c->AddComponent<FollowedMarker>();

    SceneComponents scene;
    KnownComponents<FollowedMarker> markers(scene);
    KnownComponents<FollowedOther> others(scene);
    GameObject* d = nullptr;
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"as made", [] {}},
        {"b moved before a", [&] { b->GetTransform().SetAsFirstSibling(); }},
        {"a made inactive", [&] { a->SetActive(false); }},
        {"a marked again while inactive", [&] { a->AddComponent<FollowedSubMarker>(); }},
        {"c moved under b", [&] { c->GetTransform().SetParent(&b->GetTransform(), false); }},
        {"a new object",
         [&] {
             d = GameObject::Create("d", &root->GetTransform());
             d->AddComponent<FollowedMarker>();
         }},
        {"b's marker to be destroyed", [&] { Object::Destroy(b->GetComponent<FollowedMarker>()); }},
        {"destroyed at the frame's end", [&] { Frames(1); }},
        {"a active again", [&] { a->SetActive(true); }},
        {"d moved first", [&] { d->GetTransform().SetAsFirstSibling(); }},
        {"a destroyed",
         [&] {
             Object::Destroy(a);
             Frames(1);
         }},
    };
    for (const auto& [what, change] : steps) {
        change();
        for (const bool inactive : {false, true}) {
            EXPECT_EQ(Names(markers.Found(inactive)), Names(FindObjectsOfType<FollowedMarker>(inactive)))
                << what << (inactive ? ", inactive ones too" : "");
            EXPECT_EQ(Names(others.Found(inactive)), Names(FindObjectsOfType<FollowedOther>(inactive)))
                << what;
        }
    }
}

// A kind remembers which classes of the shared look are of it. A class first met by another kind's look,
// whose components are all gone by the time this kind asks, is not taken for "not of it": once one of
// that class comes back it is found.
TEST_F(KnownComponentsTest, AClassMetWhileAnotherKindLookedIsAskedAboutOnceItHasAComponent) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<FollowedOther>();
    b->AddComponent<FollowedSubMarker>();
    SceneComponents scene;
    KnownComponents<FollowedOther> others(scene);
    KnownComponents<FollowedMarker> markers(scene);
    EXPECT_EQ(Names(others.Found()), std::vector<std::string>{"a"});  // the look meets both classes
    Object::DestroyImmediate(b->GetComponent<FollowedSubMarker>());
    EXPECT_EQ(Names(others.Found()), std::vector<std::string>{"a"});
    EXPECT_TRUE(markers.Found().empty());
    GameObject::Create("c")->AddComponent<FollowedSubMarker>();
    a->AddComponent<FollowedMarker>();
    EXPECT_EQ(Names(markers.Found()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Names(markers.Found()), Names(FindObjectsOfType<FollowedMarker>()));
    EXPECT_EQ(Names(others.Found()), std::vector<std::string>{"a"});
}

// Objects with many components below them are taken over from the last look when nothing at or below
// them changed: through every kind of change inside such trees the look still holds what a search finds,
// in its order, and it takes over the trees left alone.
TEST_F(KnownComponentsTest, TreesLeftAloneAreTakenOverAndChangedOnesLookedAtAgain) {
    // Three roots, each with a branch of 40 objects (each marked) and a few loose leaves.
    std::vector<GameObject*> roots, branches;
    for (const char* name : {"north", "middle", "south"}) {
        GameObject* root = GameObject::Create(name);
        GameObject* branch = GameObject::Create(std::string(name) + "-branch", &root->GetTransform());
        for (int i = 0; i < 40; ++i)
            GameObject::Create(std::string(name) + "-" + std::to_string(i), &branch->GetTransform())
                ->AddComponent<FollowedMarker>();
        GameObject::Create(std::string(name) + "-leaf", &root->GetTransform())->AddComponent<FollowedOther>();
        roots.push_back(root);
        branches.push_back(branch);
    }
    SceneComponents scene;
    scene.Refresh();
    const auto leaf = [&](int branch, int i) {
        return branches[std::size_t(branch)]->GetChild(std::size_t(i));
    };
    struct Step {
        std::string what;
        std::function<void()> change;
        bool takesOver;  // whether some tree was left alone
    };
    const std::vector<Step> steps = {
        {"a marker added deep in the middle", [&] { leaf(1, 7)->AddComponent<FollowedSubMarker>(); }, true},
        {"a marker to go in a while",
         [&] { Object::Destroy(leaf(0, 3)->GetComponent<FollowedMarker>(), 0.5f); }, true},
        {"... and gone", [&] { Frames(40); }, true},
        {"a marker destroyed at once",
         [&] { Object::DestroyImmediate(leaf(2, 0)->GetComponent<FollowedMarker>()); }, true},
        {"an object of the south destroyed",
         [&] {
             Object::Destroy(leaf(2, 5));
             Frames(1);
         },
         true},
        {"an object moved from the north to the middle",
         [&] { leaf(0, 10)->GetTransform().SetParent(&branches[1]->GetTransform(), false); }, true},
        {"the middle's last object moved first", [&] { leaf(1, 40)->GetTransform().SetAsFirstSibling(); },
         true},
        {"a sibling moved among the south's", [&] { leaf(2, 2)->SetSiblingIndex(20); }, true},
        {"the north made inactive (it is still found)", [&] { roots[0]->SetActive(false); }, false},
        {"a new tree under the south",
         [&] {
             GameObject* grown = GameObject::Create("grown", &roots[2]->GetTransform());
             for (int i = 0; i < 35; ++i)
                 GameObject::Create("grown-" + std::to_string(i), &grown->GetTransform())
                     ->AddComponent<FollowedMarker>();
         },
         true},
        {"the middle destroyed",
         [&] {
             Object::Destroy(roots[1]);
             Frames(1);
         },
         true},
    };
    for (const Step& step : steps) {
        step.change();
        scene.Refresh();
        EXPECT_EQ(Names(scene.Of<FollowedMarker>()), Names(FindObjectsOfType<FollowedMarker>(true)))
            << step.what;
        EXPECT_EQ(Names(scene.Of<FollowedOther>()), Names(FindObjectsOfType<FollowedOther>(true)))
            << step.what;
        if (step.takesOver) {
            EXPECT_GT(scene.TakenOver(), 0u) << step.what;
        }
    }
}

// New gives the components found that pass its test and are not followed yet, in search order.
TEST_F(KnownComponentsTest, NewLeavesOutTheFollowedAndTheRefused) {
    std::vector<FollowedMarker*> made;
    for (const char* name : {"one", "two", "three", "four"})
        made.push_back(GameObject::Create(name)->AddComponent<FollowedMarker>());
    made[3]->SetEnabled(false);
    SceneComponents scene;
    KnownComponents<FollowedMarker> markers(scene);
    const std::vector<Ref<FollowedMarker>> followed = {Ref<FollowedMarker>(made[1])};
    const auto enabled = [](const FollowedMarker& marker) { return marker.IsEnabled(); };
    EXPECT_EQ(Names(markers.New(false, followed, std::identity(), enabled)),
              (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(Names(markers.New(false, followed, std::identity())),
              (std::vector<std::string>{"one", "three", "four"}));
}

}  // namespace
}  // namespace wf::tools
