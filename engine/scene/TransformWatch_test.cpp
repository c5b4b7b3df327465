/*
 * Checks when a TransformWatch is called and when it stays silent, using a watch that counts its
 * calls. One test runs a list of changes on a watched child and the objects above it, then moves
 * objects that no longer affect it. The others cover the _watchedBelow marks, which must be right
 * again after a new watch or a new parent, and two watches on one transform that is then
 * destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

// Takes note and changes nothing, since OnPlacementChanged runs inside the change. A call for a
// new parent raises both counters, so heard covers either kind.
class CountingWatch final : public TransformWatch {
public:
    int heard = 0;
    int newParents = 0;

protected:
    void OnPlacementChanged(bool newParent) override {
        ++heard;
        if (newParent) ++newParents;
    }
};

class TransformWatchTest : public testing::EngineTest {};

TEST_F(TransformWatchTest, AWatchHearsEveryWayItsWorldPlacementChanges) {
    GameObject* root = GameObject::Create("Root");
    GameObject* parent = GameObject::Create("Parent", &root->GetTransform());
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    GameObject* other = GameObject::Create("Other");
    CountingWatch watch;
    watch.Watch(child->GetTransform());
    struct Case {
        std::string what;
        std::function<void()> change;
    };
    // The cases run in order on one hierarchy, each from the state the one before left. The
    // reparenting has to stay last: the loop recognises it as the last element by address, and the
    // checks after the loop need Parent to be under Other.
    const Case cases[] = {
        {"own local position",
         [&] {
             child->GetTransform().SetLocalPosition({1, 0, 0});
         }},
        {"own rotation",
         [&] {
             child->GetTransform().SetEulerAngles({0, 30, 0});
         }},
        {"own local scale",
         [&] {
             child->GetTransform().SetLocalScale({2, 2, 2});
         }},
        {"own turn in place",
         [&] {
             child->GetTransform().Rotate({0, 10, 0});
         }},
        {"parent's position",
         [&] {
             parent->GetTransform().SetPosition({0, 3, 0});
         }},
        {"parent's local scale",
         [&] {
             parent->GetTransform().SetLocalScale({1, 2, 1});
         }},
        {"grandparent's rotation",
         [&] { root->GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 45)); }},
        {"grandparent's translation",
         [&] {
             root->GetTransform().Translate({0, 0, 1});
         }},
        {"new parent, local values kept", [&] { parent->SetParent(other, false); }},
    };
    for (const auto& c : cases) {
        watch.heard = watch.newParents = 0;
        c.change();
        EXPECT_GE(watch.heard, 1) << c.what;
        EXPECT_EQ(watch.newParents, &c == &cases[std::size(cases) - 1] ? 1 : 0) << c.what;
    }

    watch.heard = 0;
    GameObject* sibling = GameObject::Create("Sibling", &parent->GetTransform());
    sibling->GetTransform().SetPosition({5, 5, 5});
    root->GetTransform().SetPosition({9, 9, 9});
    EXPECT_EQ(watch.heard, 0) << "a sibling's move, and the old grandparent's after the move";
    other->GetTransform().SetPosition({1, 1, 1});
    EXPECT_EQ(watch.heard, 1) << "the new grandparent's move";

    watch.Unwatch();
    child->GetTransform().SetPosition({0, 0, 0});
    other->GetTransform().SetPosition({2, 2, 2});
    // The count still stands at 1 from Other's first move, so hearing either of the two writes
    // above would raise it.
    EXPECT_EQ(watch.heard, 1) << "after Unwatch";
    EXPECT_EQ(watch.Watched(), nullptr);
}

TEST_F(TransformWatchTest, AWatchAddedAgainBelowAParentThatStoppedLookingHearsIt) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    CountingWatch first;
    first.Watch(child->GetTransform());
    first.Unwatch();
    parent->GetTransform().SetPosition({1, 0, 0});  // finds no watch below and stops looking

    // Parent's _watchedBelow is clear by now, so Watch has to set it again up the parents.
    // Otherwise Parent's move would end at the flag test and heard would stay 0.
    CountingWatch second;
    second.Watch(child->GetTransform());
    parent->GetTransform().SetPosition({2, 0, 0});
    EXPECT_EQ(second.heard, 1);

    // A watched object moved under a parent that never had a watch below it.
    GameObject* carrier = GameObject::Create("Carrier");
    child->GetTransform().SetParent(&carrier->GetTransform());
    // Going under Carrier is itself a change the watch can hear, so the count starts over to leave
    // just Carrier's move.
    second.heard = 0;
    carrier->GetTransform().SetLocalPosition({0, 4, 0});
    EXPECT_EQ(second.heard, 1);
    parent->GetTransform().SetPosition({3, 0, 0});
    EXPECT_EQ(second.heard, 1) << "the old parent no longer moves it";
}

TEST_F(TransformWatchTest, SeveralWatchesOnOneTransformAllHearAndADestroyedTransformLetsGo) {
    GameObject* go = GameObject::Create("Crate");
    CountingWatch a, b;
    a.Watch(go->GetTransform());
    b.Watch(go->GetTransform());
    go->GetTransform().SetPosition({1, 2, 3});
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 1);

    a.Unwatch();
    go->GetTransform().SetPosition({3, 2, 1});
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 2);

    // Watch b is still attached and outlives the transform. If the transform did not let go of it,
    // the Unwatch below would follow a pointer to a destroyed object.
    Object::DestroyImmediate(go);
    EXPECT_EQ(b.Watched(), nullptr);
    b.Unwatch();  // nothing left to let go of
}

}  // namespace
}  // namespace wf
