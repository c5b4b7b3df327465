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
