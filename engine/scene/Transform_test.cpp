/*
 * Checks which writes make PlacedAfter answer true for a child two levels below a root. Each case
 * takes a clock stamp, reads the child's world values, makes its write and compares the answer
 * with the expected one. Where no placement is expected, the world values are read again and must
 * match byte for byte, which is what callers that keep results by stamp rely on.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

class TransformPlacementTest : public testing::EngineTest {};

TEST_F(TransformPlacementTest, PlacedAfterCountsNewValuesAndNewParentsNotWritesOfTheSameValue) {
    GameObject* root = GameObject::Create("Root");
    GameObject* parent = GameObject::Create("Parent", &root->GetTransform());
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    GameObject* sibling = GameObject::Create("Sibling", &parent->GetTransform());
    GameObject* other = GameObject::Create("Other");
    Transform& r = root->GetTransform();
    Transform& p = parent->GetTransform();
    Transform& c = child->GetTransform();
    r.SetPosition({1, 2, 3});
    p.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    c.SetLocalPosition({0, 0, 4});
    c.SetLocalScale({2, 2, 2});
    other->GetTransform().SetPosition({0, 0, 0.0f});

    struct Case {
        std::string what;
        std::function<void()> write;
        bool placed;
    };
    // The cases share one hierarchy and build on each other: the other-sign zero differs from the
    // stored position in its sign bit alone because an earlier case left {0, 1, 4} there.
    const Case cases[] = {
        {"own local position again", [&] { c.SetLocalPosition(c.LocalPosition()); }, false},
        {"own rotation and scale again",
         [&] {
             c.SetLocalRotation(c.LocalRotation());
             c.SetLocalScale(c.LocalScale());
         },
         false},
        {"parent's and root's values again",
         [&] {
             p.SetLocalRotation(p.LocalRotation());
             // The root has no parent, so its world values are its local ones and writing them
             // back gives the same bits.
             r.SetPositionAndRotation(r.Position(), r.Rotation());
         },
         false},
        {"written again without values", [&] { c.Rewritten(); }, false},
        {"a sibling and an unrelated object placed",
         [&] {
             // These writes raise the shared s_lastPlacedAt past the stamp, so the quick test in
             // PlacedAfter no longer settles it; the walk up from the child must find nothing
             // placed.
             sibling->GetTransform().SetLocalPosition({5, 5, 5});
             other->GetTransform().SetLocalScale({3, 3, 3});
         },
         false},
        {"own local position",
         [&] {
             c.SetLocalPosition({0, 1, 4});
         },
         true},
        {"own rotation", [&] { c.SetLocalRotation(Quaternion::Euler(10, 0, 0)); }, true},
        {"own scale",
         [&] {
             c.SetLocalScale({2, 2, 3});
         },
         true},
        {"parent's rotation", [&] { p.SetLocalRotation(Quaternion::Euler(0, 31, 0)); }, true},
        {"root's position",
         [&] {
             r.Translate({0, 0, 1});
         },
         true},
        {"a zero of the other sign",
         [&] {
             // -0.0f equals 0.0f under ==, but SameBits compares memory and so counts this as a
             // new value.
             c.SetLocalPosition({-0.0f, 1, 4});
         },
         true},
        {"new parent, local values kept", [&] { child->SetParent(other, false); }, true},
        {"new parent, world placement kept", [&] { child->SetParent(parent, true); }, true},
    };
    for (const auto& k : cases) {
        // Taken before the write because PlacedAfter looks for a strictly later stamp: with the
        // clock at 40, a setter given a new value stamps 41, and 41 > 40.
        const unsigned long long stamp = Transform::ChangeClock();
        const Vector3 position = c.Position(), scale = c.LossyScale();
        const Quaternion rotation = c.Rotation();
        k.write();
        EXPECT_EQ(c.PlacedAfter(stamp), k.placed) << k.what;
        if (!k.placed) {
            // Not placed: the world values read the same to the bit.
            const Vector3 p2 = c.Position(), s2 = c.LossyScale();
            const Quaternion q2 = c.Rotation();
            EXPECT_EQ(std::memcmp(&position, &p2, sizeof p2), 0) << k.what;
            EXPECT_EQ(std::memcmp(&scale, &s2, sizeof s2), 0) << k.what;
            EXPECT_EQ(std::memcmp(&rotation, &q2, sizeof q2), 0) << k.what;
        }
    }
}

}  // namespace
}  // namespace wf
