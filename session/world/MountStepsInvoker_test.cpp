/*
 * Exercises the invoker against a real emitter and AudioSource and reads the outcome from the
 * source's volume, pitch and one-shots and from a recording haptic service. The fixture leaves the
 * pet inactive, and each test calls Init before activating it, so that enabling finds the emitter.
 * From there a step carries the emitter's grass flag into the invoker, and a frame turns speed and
 * surface into a volume. Deactivating the pet ends the takeover.
 */
#include "session/world/MountStepsInvoker.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "services/audio/SoundManager.h"
#include "services/haptics/testing/RecordingHapticService.h"

namespace wf::session {
namespace {

using Haptic = StepFeedback::HapticType;

// The hero with its emitter (volume 0.5) and a pet carrying the invoker, both built inactive so the test
// decides when the invoker is set up and enabled.
class MountStepsInvokerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioClips::Register("T/mount-step", 0.2f);
        // The recorder is bound before the host is attached, so it is in place by the time
        // anything can reach the container through the host.
        app::CreateService(host->container, haptics)
            .ExclusivelyBindTo<services::IHapticService>()
            .AsSingleton();
        app::AppHost::AttachAppHost(host);
        GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
        GameObject* hero = GameObject::Create("Hero");
        source = hero->AddComponent<AudioSource>();
        // Differs from both mount volumes (1.0 and 0.8), so a restored volume can be told from one
        // the invoker set.
        source->SetVolume(0.5f);
        emitter = hero->AddComponent<CharacterAudioEmitter>();
        emitter->SetSource(source);
        pet = GameObject::Create("Pet");
        // Inactive before the component is added; otherwise the invoker would be enabled ahead of
        // Init.
        pet->SetActive(false);
        invoker = pet->AddComponent<MountStepsInvoker>();
        invoker->Feedback().SetStepSfx(AudioClips::Find("T/mount-step"));
        invoker->Feedback().SetStepHapticType(Haptic::MountSoftStep);
        // Set before any Init, because Init remembers this range as the one to restore. It does
        // not overlap the grass range of 0.5 to 0.6, so a played pitch shows which range was in
        // use.
        invoker->Feedback().SetMinPitch(0.9f);
        invoker->Feedback().SetMaxPitch(1.1f);
        invoker->SetVolumes(1.0f, 0.8f);
        invoker->SetGrassPitch(0.5f, 0.6f);
    }
    void TearDown() override {
        // The host, the haptic service and the clip table are reached statically and outlive the
        // fixture object, so they are cleared here, before the engine's own teardown.
        app::AppHost::ResetForTests();
        services::HapticService::ResetForTests();
        AudioClips::Clear();
        EngineTest::TearDown();
    }

    std::shared_ptr<app::testing::ContainerOnlyHost> host =
        std::make_shared<app::testing::ContainerOnlyHost>();
    std::shared_ptr<services::testing::RecordingHapticService> haptics =
        std::make_shared<services::testing::RecordingHapticService>();
    AudioSource* source = nullptr;
    CharacterAudioEmitter* emitter = nullptr;
    GameObject* pet = nullptr;
    MountStepsInvoker* invoker = nullptr;
};

TEST_F(MountStepsInvokerTest, TheEmittersVolumeFollowsTheMountsSpeedAndComesBackWhenDisabled) {
    invoker->Init(emitter);
    pet->SetActive(true);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f) << "enabled, the mount's volume takes over";

    struct Case {
        float speedFactor;
        bool onGrass;
        float volume;
    };
    // The expected volume is speed times the surface's volume: 0.5 on grass gives 0.5 * 0.8 = 0.4,
    // and full speed there gives 0.8.
    for (const Case& c : {Case{0.0f, false, 0.0f}, Case{0.5f, false, 0.5f}, Case{1.0f, false, 1.0f},
                          Case{0.5f, true, 0.4f}, Case{1.0f, true, 0.8f}}) {
        emitter->SetIsOnGrass(c.onGrass);
        invoker->Step();  // the grass state reaches the invoker at a step
        invoker->SetSpeedFactor(c.speedFactor);
        Frames(1);
        EXPECT_FLOAT_EQ(source->Volume(), c.volume) << c.speedFactor << (c.onGrass ? " on grass" : "");
    }

    // The last row left the source at 0.8, so 0.5 can only come from the restore.
    pet->SetActive(false);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f) << "the emitter's own volume from before the mount";
}

TEST_F(MountStepsInvokerTest, AStandingMountStepsInSilence) {
    invoker->Init(emitter);
    pet->SetActive(true);
    invoker->SetSpeedFactor(0);
    // The volume is written in Update, so a frame has to pass before the step for the zero speed
    // to count.
    Frames(1);
    EXPECT_TRUE(invoker->OnAnimationEvent("Step"));
    ASSERT_EQ(source->OneShots().size(), 1u) << "the step is still triggered";
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    ASSERT_EQ(haptics->customFeedbacks.size(), 1u);
    EXPECT_FLOAT_EQ(haptics->customFeedbacks[0].amplitude, 0.0f) << "no vibration either";
}

TEST_F(MountStepsInvokerTest, GrassSwapsThePitchRangeUntilTheFirstStepOffIt) {
    invoker->Init(emitter);
    pet->SetActive(true);
    emitter->SetIsOnGrass(true);
    invoker->Step();
    EXPECT_TRUE(invoker->IsOnGrass());
    EXPECT_FLOAT_EQ(invoker->Feedback().MinPitch(), 0.5f);
    EXPECT_FLOAT_EQ(invoker->Feedback().MaxPitch(), 0.6f);
    // The pitch is checked against bounds, not one value, since a step may use any pitch in the
    // range.
    EXPECT_GE(source->Pitch(), 0.5f);
    EXPECT_LE(source->Pitch(), 0.6f);

    emitter->SetIsOnGrass(false);
    invoker->Step();
    EXPECT_FALSE(invoker->IsOnGrass());
    EXPECT_FLOAT_EQ(invoker->Feedback().MinPitch(), 0.9f) << "the range found at Init is back";
    EXPECT_FLOAT_EQ(invoker->Feedback().MaxPitch(), 1.1f);
    EXPECT_GE(source->Pitch(), 0.9f);
    EXPECT_LE(source->Pitch(), 1.1f);
    // One sound for each of the two steps, although no frame ran between them.
    EXPECT_EQ(source->OneShots().size(), 2u);
}

// Runs the whole cycle of enable, frame, step and disable, so each place that would use the
// emitter is passed with none set. The hero's source must keep its own 0.5 although the speed is
// 1.
TEST_F(MountStepsInvokerTest, WithoutAnEmitterNothingIsPlayedOrChanged) {
    invoker->Init(nullptr);
    pet->SetActive(true);
    invoker->SetSpeedFactor(1);
    Frames(1);
    invoker->Step();
    pet->SetActive(false);
    EXPECT_TRUE(source->OneShots().empty());
    EXPECT_TRUE(haptics->customFeedbacks.empty());
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
}

}  // namespace
}  // namespace wf::session
