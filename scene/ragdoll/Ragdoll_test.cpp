/*
 * Builds small characters in an engine scene and drives them through falling, snapping back,
 * blending back, and the setup done at creation and at the start step. Most tests share a rig
 * whose bones are added by a callback before the ragdoll component, because the ragdoll collects
 * its bodies when created. Fallen poses are written by hand with no frame run in between, so the
 * expected positions and angles can be worked out exactly. The blend test replaces a real clip
 * with a behaviour that writes a known pose.
 */
#include "scene/ragdoll/Ragdoll.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

// A character with an animator over a skeleton whose hips have a body; dress adds the bones under the
// hips before the ragdoll collects them.
class RagdollTest : public wf::testing::EngineTest {
protected:
    // Plain pointers that own nothing; tests copy out the ones they need.
    struct Rig {
        GameObject* character = nullptr;
        Animator* animator = nullptr;
        GameObject* skeleton = nullptr;
        GameObject* hips = nullptr;
        Rigidbody* hipsBody = nullptr;
        Ragdoll* ragdoll = nullptr;
        RagdollAnimator* switcher = nullptr;
    };

    static GameObject* Child(const char* name, GameObject& parent) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetParent(&parent.GetTransform(), false);
        return object;
    }

    Rig MakeRig(const std::function<void(Rig&)>& dress) {
        Rig rig;
        rig.character = GameObject::Create("Character");
        rig.animator = rig.character->AddComponent<Animator>();
        rig.skeleton = Child("Skeleton", *rig.character);
        rig.hips = Child("Hips", *rig.skeleton);
        rig.hipsBody = rig.hips->AddComponent<Rigidbody>();
        // Bodies added after the Ragdoll component would be missing from its list and never be
        // switched.
        dress(rig);
        rig.ragdoll = rig.skeleton->AddComponent<Ragdoll>();
        rig.ragdoll->SetHips(rig.hipsBody);
        // Leaves the hips kinematic, so IsActive is false and the first EnableRagdoll is not
        // skipped.
        rig.ragdoll->SetActive(false, 0);
        rig.switcher = rig.character->AddComponent<RagdollAnimator>();
        rig.switcher->SetParts(rig.animator, rig.ragdoll);
        // One frame lets the start step run, which the joint test relies on.
        Frames(1);
        return rig;
    }
};

TEST_F(RagdollTest, EnablingTwiceAppliesOnceAndDisablingSnapsBack) {
    Rigidbody* legBody = nullptr;
    const Rig rig = MakeRig([&](Rig& r) { legBody = Child("Leg", *r.hips)->AddComponent<Rigidbody>(); });
    Animator* animator = rig.animator;
    GameObject* skeleton = rig.skeleton;
    Ragdoll* ragdoll = rig.ragdoll;
    RagdollAnimator* switcher = rig.switcher;

    switcher->EnableRagdoll({0, 0, 10});
    EXPECT_TRUE(ragdoll->IsActive());
    EXPECT_FALSE(animator->IsEnabled());
    const Vector3 velocity = legBody->Velocity();
    // The random part is at most 0.1 × 10 = 1 on each axis, hence 10 to 11.
    EXPECT_GE(velocity.z, 10.0f);
    EXPECT_LE(velocity.z, 11.0f);
    // A second launch would give z at least 50, so an unchanged velocity shows that the call did
    // nothing.
    switcher->EnableRagdoll({0, 0, 50});
    EXPECT_EQ(legBody->Velocity(), velocity);

    // Imitates a body that slid away from its character.
    skeleton->GetTransform().SetLocalPosition({3, 0, 0});
    switcher->DisableRagdoll();
    EXPECT_FALSE(ragdoll->IsActive());
    EXPECT_TRUE(legBody->IsKinematic());
    EXPECT_EQ(legBody->Velocity(), Vector3::zero);
    EXPECT_EQ(skeleton->GetTransform().LocalPosition(), Vector3::zero);
    // DisableRagdoll turns the animator on for a single update only.
    EXPECT_FALSE(animator->IsEnabled());
    switcher->DisableRagdoll();  // already off: nothing
    EXPECT_FALSE(ragdoll->IsActive());
}

// The state's name and the layer's default must match for the controller to start in that state.
AnimatorController OneState(const char* name) {
    AnimatorStateData state;
    state.name = name;
    AnimatorLayerData layer;
    layer.name = "Base";
    layer.defaultState = name;
    layer.states.push_back(state);
    AnimatorController controller;
    controller.layers.push_back(layer);
    return controller;
}

// Stands in for the get-up clip: each animator update it writes the animated pose, the character lying
// along its own forward axis with the hips raised and the spine straight.
class GetUpPose : public StateMachineBehaviour {
public:
    GetUpPose(Transform& hips, Transform& spine) : _hips(&hips), _spine(&spine) {}
    // Head and feet are not written and keep their offsets from spine and hips. In the character's
    // space the head is at z = 0.3 + 0.7 = 1 and the feet at -0.9, so the lying direction is
    // straight forward.
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override {
        ++updates;
        if (Transform* hips = _hips.Get()) {
            hips->SetLocalPosition({0, 1, 0});
            hips->SetLocalRotation(Quaternion::identity);
        }
        if (Transform* spine = _spine.Get()) spine->SetLocalRotation(Quaternion::identity);
    }
    // Counts animator updates, which lets the test match them against frames.
    int updates = 0;

private:
    Ref<Transform> _hips;
    Ref<Transform> _spine;
};

TEST_F(RagdollTest, BlendingBackFollowsTheAnimatedPoseOverTheBlendTimeAndTurnsTheCharacter) {
    auto bone = [](const char* name, GameObject& parent, Vector3 local, bool tagged) {
        GameObject* object = Child(name, parent);
        object->GetTransform().SetLocalPosition(local);
        if (tagged) object->SetTag("BodyPart");
        return object;
    };
    GameObject* spine = nullptr;
    std::shared_ptr<GetUpPose> pose;
    const Rig rig = MakeRig([&](Rig& r) {
        r.hips->GetTransform().SetLocalPosition({0, 1, 0});
        r.hips->SetTag("BodyPart");
        spine = bone("Spine", *r.hips, {0, 0, 0.3f}, true);
        bone("Head", *spine, {0, 0, 0.7f}, true);
        bone("LeftFoot", *r.hips, {-0.1f, 0, -0.9f}, true);
        bone("RightFoot", *r.hips, {0.1f, 0, -0.9f}, true);
        // Left untagged to show that the tag, not the place under the hips, decides what becomes a
        // part.
        bone("Sword", *r.hips, {0.5f, 0, 0}, false);
        // LyingDirection needs all three of these bones; with one missing it returns zero and the
        // character would not be turned.
        r.animator->SetHumanBone(HumanBodyBones::Head, "Head");
        r.animator->SetHumanBone(HumanBodyBones::LeftFoot, "LeftFoot");
        r.animator->SetHumanBone(HumanBodyBones::RightFoot, "RightFoot");
        r.animator->SetController(OneState("GetUp"));
        pose = std::make_shared<GetUpPose>(r.hips->GetTransform(), spine->GetTransform());
        // Attached by state name, so the controller holding that state is set first.
        r.animator->AddStateBehaviour("GetUp", pose);
    });
    GameObject* character = rig.character;
    Animator* animator = rig.animator;
    GameObject* skeleton = rig.skeleton;
    GameObject* hips = rig.hips;
    Rigidbody* hipsBody = rig.hipsBody;
    Ragdoll* ragdoll = rig.ragdoll;
    RagdollAnimator* switcher = rig.switcher;

    // The fall: the body slid off and lies with its head towards +x, the spine bent.
    switcher->EnableRagdoll({0, 0, 5});
    // BlendToAnimator must reset this offset.
    skeleton->GetTransform().SetLocalPosition({0, 0, 2});
    hips->GetTransform().SetLocalPosition({3, 0.2f, 0});
    // The quarter turn points the skeleton's forward axis to +x. The bent spine also tilts the
    // head out of the horizontal, which LyingDirection drops, leaving about (1.74, 0, 0).
    hips->GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    spine->GetTransform().SetLocalRotation(Quaternion::Euler(40, 0, 0));
    // Taken before the blend, which overwrites the bones; these are the values to compare with.
    const Quaternion fallenSpine = spine->GetTransform().Rotation();
    const Vector3 fallenHips = hips->GetTransform().Position();

    // Drops the updates made while the rig was set up, so only those of the blend are counted.
    pose->updates = 0;
    switcher->BlendToAnimator();
    EXPECT_FALSE(ragdoll->IsActive());
    EXPECT_EQ(hipsBody->Velocity(), Vector3::zero);
    EXPECT_EQ(skeleton->GetTransform().LocalPosition(), Vector3::zero);
    // Hips, spine, head and two feet.
    ASSERT_EQ(switcher->BodyParts().size(), 5u);  // the untagged sword is no part
    for (const Ref<RagdollBodyPart>& part : switcher->BodyParts())
        EXPECT_EQ(part->BlendRotationOnly(), part->gameObject() != hips) << part->gameObject()->Name();
    // Index 1 relies on the hips coming first and the spine, their first child, next. Resetting
    // the skeleton's position leaves rotations alone, so the match is exact.
    EXPECT_EQ(switcher->BodyParts()[1]->CachedRotation(), fallenSpine);

    // The first step (inside the call): the character turned to lie along the fallen body, each part a
    // thirtieth of the way from its fallen pose.
    EXPECT_EQ(pose->updates, 1);
    // The update was made by hand; the animator itself stays off until the blend ends.
    EXPECT_FALSE(animator->IsEnabled());
    // The animated pose lies along the character's forward axis, so matching the fallen body means
    // facing +x.
    const Vector3 forward = character->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
    // The spine is 40 degrees from its animated rotation, so a thirtieth of the way is about 1.3
    // degrees, well inside the bounds.
    const float firstStepAngle = Quaternion::Angle(fallenSpine, spine->GetTransform().Rotation());
    EXPECT_GT(firstStepAngle, 0.5f);
    EXPECT_LT(firstStepAngle, 40.0f / 10.0f);

    // About 30 steps at 60 frames a second; the last reaches the animated pose and the next frame
    // enables the animator.
    int frames = 0;
    // The cap of 40 keeps a blend that never finishes from hanging the test.
    while (!animator->IsEnabled() && frames < 40) {
        Frames(1);
        ++frames;
    }
    // One frame either way allows for rounding in the summed frame times.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
    // One update came inside the call and one on each frame but the last, which only enables the
    // animator: 1 + (frames - 1) = frames.
    EXPECT_EQ(pose->updates, frames);
    // The pose behaviour leaves hips and spine unrotated, so at the end the spine faces exactly as
    // the character does.
    EXPECT_LT(Quaternion::Angle(spine->GetTransform().Rotation(), character->GetTransform().Rotation()),
              0.01f);
    // The raised hips of the animated pose, taken from the character's space to the world.
    const Vector3 standing = character->GetTransform().TransformPoint({0, 1, 0});
    EXPECT_LT((hips->GetTransform().Position() - standing).Magnitude(), 1e-4f);
    // Shows that the hips really travelled; had they fallen close to the standing place, the check
    // before would prove little.
    EXPECT_GT((fallenHips - standing).Magnitude(), 1.0f);

    // A second fall and blend reuses the parts.
    switcher->EnableRagdoll({0, 0, 5});
    switcher->BlendToAnimator();
    EXPECT_EQ(switcher->BodyParts().size(), 5u);
    // Counts the components on the bone itself, since a duplicate there would not show in the
    // switcher's list.
    EXPECT_EQ(hips->GetComponents<RagdollBodyPart>().size(), 1u);
}

TEST_F(RagdollTest, EveryColliderOfTheSkeletonGetsTheRagdollsPhysicsMaterialAtCreation) {
    // The head is inactive on purpose, and no hips are set because handing out the material does
    // not need them.
    const Template skeleton = Template::Parse(R"({"name": "Skeleton", "root": {"name": "Skeleton",
      "components": [{"type": "Ragdoll", "fields": {
        "_physicMaterial": {"m_Name": "Flesh", "dynamicFriction": 0.2, "bounciness": 0.1}}}],
      "children": [{"name": "Hips", "components": [{"type": "SphereCollider"}],
        "children": [{"name": "Head", "active": false, "components": [{"type": "BoxCollider"}]}]}]}})",
                                              "Templates/Skeleton");
    GameObject* root = Instantiate(skeleton);
    const std::vector<Collider*> colliders = root->GetComponentsInChildren<Collider>(true);
    ASSERT_EQ(colliders.size(), 2u);
    // A missing material is caught by the assertion below before its fields are read.
    const std::shared_ptr<PhysicMaterial>& material = root->GetComponent<Ragdoll>()->PhysicsMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name, "Flesh");
    EXPECT_FLOAT_EQ(material->bounciness, 0.1f);
    // Pointers are compared: the colliders share the ragdoll's one material, not equal copies.
    for (Collider* collider : colliders)
        EXPECT_EQ(collider->sharedMaterial(), material) << collider->gameObject()->Name() << ", inactive too";
}

// From its start step the skeleton's joints hold the connected anchors of the pose they started in: a limb
// moved afterwards no longer drags its anchor along.
TEST_F(RagdollTest, AtTheStartStepEveryJointOfTheSkeletonHoldsItsConnectedAnchor) {
    CharacterJoint* knee = nullptr;
    CharacterJoint* hiddenElbow = nullptr;
    const Rig rig = MakeRig([&](Rig& r) {
        GameObject* leg = Child("Leg", *r.hips);
        leg->GetTransform().SetLocalPosition({0, -1, 0});
        leg->AddComponent<Rigidbody>();
        knee = leg->AddComponent<CharacterJoint>();
        knee->SetConnectedBody(r.hipsBody);
        knee->SetAnchor({0, 0.5f, 0});
        GameObject* arm = Child("Arm", *r.hips);
        // A search that passed over inactive objects would miss this joint.
        arm->SetActive(false);
        hiddenElbow = arm->AddComponent<CharacterJoint>();
        // Checked before the ragdoll exists; if the setting were off already, the later checks
        // would prove nothing.
        EXPECT_TRUE(knee->AutoConfigureConnectedAnchor()) << "the engine's default";
    });
    EXPECT_FALSE(knee->AutoConfigureConnectedAnchor());
    EXPECT_FALSE(hiddenElbow->AutoConfigureConnectedAnchor()) << "inactive limbs too";
    // The leg sits at y = -1 under the hips and the anchor 0.5 above the leg's origin: -1 + 0.5 =
    // -0.5.
    EXPECT_EQ(knee->ConnectedAnchor(), Vector3(0, -0.5f, 0)) << "the knee's anchor in the hips' space";
    // A joint still configuring itself would follow the leg to (2, -0.5, 0).
    knee->GetTransform().SetLocalPosition({2, -1, 0});
    EXPECT_EQ(knee->ConnectedAnchor(), Vector3(0, -0.5f, 0));
    (void)rig;
}

TEST_F(RagdollTest, InitAnimatorGivesTheControllerOrFallsBackToTheDefault) {
    GameObject* character = GameObject::Create("Character");
    Animator* animator = character->AddComponent<Animator>();
    RagdollAnimator* switcher = character->AddComponent<RagdollAnimator>();
    // No ragdoll is given, as InitAnimator touches only the animator.
    switcher->SetParts(animator, nullptr);
    const AnimatorController run = OneState("Run");
    // Turned off first, so that finding it enabled afterwards is the work of InitAnimator.
    animator->SetEnabled(false);
    EXPECT_TRUE(switcher->InitAnimator(&run));
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_EQ(animator->Controller().layers.at(0).defaultState, "Run");
    EXPECT_FALSE(switcher->InitAnimator(nullptr));
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_TRUE(animator->Controller().IsEmpty());  // the default controller the designer left empty
}

}  // namespace
}  // namespace wf::scene
