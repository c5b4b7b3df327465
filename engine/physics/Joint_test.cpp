/*
 * Checks which connected anchor a joint reports as its object moves and its automatic switch
 * changes, first on joints built in code, with and without a connected body, then on one loaded
 * from a document.
 */
#include "engine/physics/Joint.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

using PhysicsJointTest = testing::EngineTest;

// Automatic: the connected anchor is where the anchor stands now, in the connected body's space (the
// world's without one). Switched off it keeps that value through later moves, until one is set.
TEST_F(PhysicsJointTest, TheConnectedAnchorFollowsThePoseUntilAutomaticConfigurationIsSwitchedOff) {
    for (bool connected : {true, false}) {
        GameObject* parent = GameObject::Create("Parent");
        parent->GetTransform().SetPosition({10, 0, 0});
        Rigidbody* parentBody = parent->AddComponent<Rigidbody>();
        GameObject* limb = GameObject::Create("Limb");
        limb->GetTransform().SetPosition({10, 2, 0});
        auto* joint = limb->AddComponent<CharacterJoint>();
        if (connected) joint->SetConnectedBody(parentBody);
        joint->SetAnchor({0, 1, 0});
        // The anchor stands at (10, 2, 0) + (0, 1, 0) = (10, 3, 0) in the world; seen from the
        // parent at (10, 0, 0) that is (0, 3, 0).
        const Vector3 first = connected ? Vector3(0, 3, 0) : Vector3(10, 3, 0);
        EXPECT_EQ(joint->ConnectedAnchor(), first) << connected;
        limb->GetTransform().SetPosition({11, 2, 0});
        EXPECT_EQ(joint->ConnectedAnchor(), first + Vector3(1, 0, 0)) << connected << ": it follows";

        joint->SetAutoConfigureConnectedAnchor(false);
        // Moves the limb after the switch, so an anchor still derived from the pose would show up
        // as a different value.
        limb->GetTransform().SetPosition({14, 5, 0});
        EXPECT_EQ(joint->ConnectedAnchor(), first + Vector3(1, 0, 0)) << connected << ": held";
        joint->SetConnectedAnchor({0, 0, 7});
        EXPECT_EQ(joint->ConnectedAnchor(), Vector3(0, 0, 7)) << connected;
        // Turning it on again hides the (0, 0, 7) set by hand: the pose now gives (14, 5, 0) + (0,
        // 1, 0) = (14, 6, 0), or (4, 6, 0) from the parent.
        joint->SetAutoConfigureConnectedAnchor(true);
        EXPECT_EQ(joint->ConnectedAnchor(), connected ? Vector3(4, 6, 0) : Vector3(14, 6, 0)) << connected;
        // Clears both objects so that the second pass starts without those of the first.
        Object::DestroyImmediate(limb);
        Object::DestroyImmediate(parent);
    }
}

TEST_F(PhysicsJointTest, ADesignersJointKeepsItsAnchorsAndItsSwitch) {
    GameObject* limb = Instantiate(Template::Parse(R"({ "name": "Limb", "root": { "name": "Limb",
        "position": [ 0, 4, 0 ], "components": [ { "type": "CharacterJoint", "fields": {
          "m_Anchor": [ 0, 1, 0 ], "m_AutoConfigureConnectedAnchor": false,
          "m_ConnectedAnchor": [ 1, 2, 3 ] } } ] } })",
                                                   "Templates/Limb"));
    ASSERT_NE(limb, nullptr);
    auto* joint = limb->GetComponent<Joint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->Anchor(), Vector3(0, 1, 0));
    EXPECT_FALSE(joint->AutoConfigureConnectedAnchor());
    // Automatic mode would give (0, 5, 0) from this pose, so the result shows that both the switch
    // and the stored anchor were loaded.
    EXPECT_EQ(joint->ConnectedAnchor(), Vector3(1, 2, 3));
    EXPECT_EQ(joint->ConnectedBody(), nullptr);
}

}  // namespace
}  // namespace wf
