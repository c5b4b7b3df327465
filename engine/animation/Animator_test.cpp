#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UIBehaviour.h"

namespace wf {
namespace {

using AnimatorTest = testing::EngineTest;

std::vector<std::string> g_heard;

class Recording : public StateMachineBehaviour {
public:
    explicit Recording(std::string label) : _label(std::move(label)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int layer) override {
        g_heard.push_back(_label + ".enter@" + std::to_string(layer));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override {
        g_heard.push_back(_label + ".exit");
    }

private:
    std::string _label;
};

class Receiver : public Component, public IAnimationEventReceiver {
public:
    bool OnAnimationEvent(std::string_view name) override {
        g_heard.push_back("event " + std::string(name));
        return name == "Step";
    }
};

class Animated : public UIBehaviour {
public:
    int applied = 0;

protected:
    void OnDidApplyAnimationProperties() override { ++applied; }
};

TEST_F(AnimatorTest, ParametersAreKeptByTheHashOfTheirNames) {
    auto* animator = GameObject::Create("A")->AddComponent<Animator>();
    static_assert(Animator::StringToHash("Speed") == Animator::StringToHash(std::string_view("Speed")));
    EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("speed"));
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger(Animator::StringToHash("Variant"), 3);
    animator->SetBool("Run", true);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 2.5f);
    EXPECT_EQ(animator->GetInteger("Variant"), 3);
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_FALSE(animator->GetBool("Jump")) << "never set: false";
    animator->SetTrigger("Hit");
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Hit")));
    animator->ResetTrigger(Animator::StringToHash("Hit"));
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Hit")));
}

TEST_F(AnimatorTest, PlayLeavesTheCurrentStateAndEntersTheNamedOne) {
    g_heard.clear();
    auto* animator = GameObject::Create("A")->AddComponent<Animator>();
    animator->AddStateBehaviour("Idle", std::make_shared<Recording>("idle"));
    animator->AddStateBehaviour("Attack", std::make_shared<Recording>("attack"));
    animator->AddStateBehaviour("Attack", std::make_shared<Recording>("attack-upper"), 1);
    animator->Play("Idle");
    animator->Play("Attack");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"idle.enter@0", "idle.exit", "attack.enter@0"}));
    EXPECT_EQ(animator->CurrentStateHash(), Animator::StringToHash("Attack"));
    EXPECT_EQ(animator->CurrentStateHash(1), 0);
}

TEST_F(AnimatorTest, EventsReachTheObjectsComponentsAndPropertyNoticesItsUiBehaviours) {
    g_heard.clear();
    GameObject* go = GameObject::Create("A");
    auto* animator = go->AddComponent<Animator>();
    go->AddComponent<Receiver>();
    auto* animated = go->AddComponent<Animated>();
    EXPECT_TRUE(animator->FireEvent("Step"));
    EXPECT_FALSE(animator->FireEvent("Unknown"));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"event Step", "event Unknown"}));
    animator->ApplyAnimatedProperties();
    EXPECT_EQ(animated->applied, 1);
    go->SetActive(false);
    EXPECT_FALSE(animator->FireEvent("Step")) << "an inactive object hears no events";
}

TEST_F(AnimatorTest, ParticleSystemsPlayWithTheirChildrenUnlessTold) {
    GameObject* root = GameObject::Create("Burst");
    auto* system = root->AddComponent<ParticleSystem>();
    GameObject* child = GameObject::Create("Sparks", root->transform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    EXPECT_TRUE(system->IsPlaying()) << "plays on awake by default";
    system->Stop();
    EXPECT_FALSE(sparks->IsPlaying());
    system->Play(false);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FALSE(sparks->IsPlaying());
    system->Play();
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_EQ(sparks->PlayCount(), 2);
}

}  // namespace
}  // namespace wf
