/*
 * Checks how Vfx ties its callbacks, sound, colour and movement to the particle system, by running
 * engine frames and counting what happened. Frame counts are chosen against the particle lifetime
 * given to MakeVfx, so changing one calls for a look at the other.
 */
#include "scene/effects/Vfx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

class VfxTest : public testing::EngineTest {
protected:
    // SetUpParticleSystem has to come before the lifetime is set, since it supplies the system
    // that MainSystem returns.
    Vfx* MakeVfx(float lifetime = 0.5f) {
        GameObject* go = GameObject::Create("Burst");
        auto* vfx = go->AddComponent<Vfx>();
        vfx->SetUpParticleSystem();
        vfx->MainSystem()->SetStartLifetime(lifetime);
        return vfx;
    }
};

TEST_F(VfxTest, StopCallbacksRunOnceAtTheNextStopNotification) {
    Vfx* vfx = MakeVfx();
    std::vector<std::string> calls;
    int notifications = 0;
    vfx->ParticleStopped.Subscribe([&] { ++notifications; });
    vfx->Stop([&] { calls.push_back("first"); });
    vfx->Stop([&] { calls.push_back("second"); });
    // 40 frames are about 0.67 s at 60 frames per second, longer than the 0.5 s lifetime, so the
    // last particle has died by then.
    Frames(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(notifications, 1);
    // A second round of playing and stopping raises the notification count to 2 while the calls
    // stay at two, which shows that both callbacks unsubscribed themselves.
    vfx->Play();
    vfx->Stop();
    Frames(40);
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(calls.size(), 2u) << "a callback is not called at a later stop";
}

TEST_F(VfxTest, WithoutAParticleSystemStopDoesNothingAndPlayStillSounds) {
    GameObject* go = GameObject::Create("Quiet");
    auto* vfx = go->AddComponent<Vfx>();
    auto* source = go->AddComponent<AudioSource>();
    vfx->SetAudioSource(source);
    AudioClipPtr chime = std::make_shared<AudioClip>("chime", 1.0f);
    vfx->SetCustomClips({chime});
    bool called = false;
    // Stop returns before subscribing when there is no particle system, so this callback is
    // dropped and not kept for later.
    vfx->Stop([&] { called = true; });
    vfx->Play();
    Frames(10);
    EXPECT_FALSE(called);
    EXPECT_EQ(source->Clip(), chime);
    EXPECT_EQ(source->PlayCount(), 1);
}

TEST_F(VfxTest, PlayRestartsTheParticlesWithTheirChildrenAndPlayOnEnablePlays) {
    Vfx* vfx = MakeVfx();
    GameObject* child = GameObject::Create("Sparks", &vfx->GetTransform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    // Stopping and playing within one frame leaves no time for the particles to die. The 60 frames
    // below outlast the 0.5 s lifetime, so a notification left over from this stop would show up
    // in the count.
    vfx->Stop();
    vfx->Play();
    EXPECT_TRUE(sparks->IsPlaying());
    int stops = 0;
    vfx->ParticleStopped.Subscribe([&] { ++stops; });
    Frames(60);
    EXPECT_EQ(stops, 0) << "playing again cleared the particles of the earlier stop";

    vfx->SetPlayOnEnable(true);
    // The system has been played before, so the check compares with the count taken here.
    // Switching the object off and on runs OnEnable, which should add exactly one play.
    const int plays = vfx->MainSystem()->PlayCount();
    vfx->gameObject()->SetActive(false);
    vfx->gameObject()->SetActive(true);
    EXPECT_EQ(vfx->MainSystem()->PlayCount(), plays + 1);
}

TEST_F(VfxTest, StartColourReachesEverySystemUnderTheMainOne) {
    Vfx* vfx = MakeVfx();
    GameObject* child = GameObject::Create("Sparks", &vfx->GetTransform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    vfx->SetStartedColorRecurcively(Color::red);
    EXPECT_EQ(vfx->MainSystem()->StartColor(), Color::red);
    EXPECT_EQ(sparks->StartColor(), Color::red);
}

TEST_F(VfxTest, VelocityFromABodyMovesTheEffectOverItsLifetime) {
    Vfx* vfx = MakeVfx(1.0f);
    GameObject* thrown = GameObject::Create("Arrow");
    auto* body = thrown->AddComponent<Rigidbody>();
    // Gravity is off so that the body keeps the velocity of 2 units per second that the expected
    // distance is based on.
    body->SetUseGravity(false);
    body->SetVelocity(Vector3(2, 0, 0));
    vfx->ApplyVelocityFrom(body);
    // A null body returns before a tween is made, so the move begun by the call above carries on.
    vfx->ApplyVelocityFrom(nullptr);
    // 70 frames are about 1.17 s, past the 1 s lifetime, so the tween has ended at 2 * 1 = 2
    // units.
    Frames(70);
    EXPECT_NEAR(vfx->GetTransform().Position().x, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace wf::scene
