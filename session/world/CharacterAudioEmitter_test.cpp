/*
 * Drives the footstep components through their public calls and checks what reaches the audio
 * source, the haptic service and the camera. The fixture builds an inactive character with a
 * source at volume 0.5, and each test activates it once its components are in place. Pulses are
 * read from a recording haptic service, sounds from the source's list of one-shots, and the camera
 * shake from the log. The grass test also steps frames by hand to run down the stay timer.
 */
#include "session/world/CharacterAudioEmitter.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "services/audio/SoundManager.h"
#include "services/haptics/testing/RecordingHapticService.h"
#include "session/camera/GameplayCamera.h"

namespace wf::session {
namespace {

using Haptic = StepFeedback::HapticType;

class CharacterAudioEmitterTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioClips::Register("T/step", 0.2f);
        AudioClips::Register("T/grass", 0.2f);
        // The recorder is bound under the interface that Play looks up, and the fixture keeps its
        // own pointer to read the pulses back.
        app::CreateService(host->container, haptics)
            .ExclusivelyBindTo<services::IHapticService>()
            .AsSingleton();
        app::AppHost::AttachAppHost(host);
        GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
        character = GameObject::Create("Hero");
        // Kept inactive so that components can be added and configured before they wake. The grass
        // test depends on this, since its module saves the emitter's step in Awake.
        character->SetActive(false);
        source = character->AddComponent<AudioSource>();
        // Half volume makes the scaling visible: a pulse that ignored the volume would come out
        // twice as strong as expected.
        source->SetVolume(0.5f);
        emitter = character->AddComponent<CharacterAudioEmitter>();
        emitter->SetSource(source);
        emitter->SetStepSfx(AudioClips::Find("T/step"));
        emitter->SetStepHapticType(Haptic::HumanoidStep);
    }
    void TearDown() override {
        // The host, the haptic service and the clip registry are shared beyond one test, so they
        // are reset here to keep one test's setup out of the next.
        app::AppHost::ResetForTests();
        services::HapticService::ResetForTests();
        AudioClips::Clear();
        EngineTest::TearDown();
    }

    std::shared_ptr<app::testing::ContainerOnlyHost> host =
        std::make_shared<app::testing::ContainerOnlyHost>();
    std::shared_ptr<services::testing::RecordingHapticService> haptics =
        std::make_shared<services::testing::RecordingHapticService>();
    GameObject* character = nullptr;
    AudioSource* source = nullptr;
    CharacterAudioEmitter* emitter = nullptr;
};

TEST_F(CharacterAudioEmitterTest, EachStepKindPulsesWithTheSourcesVolumeTimesItsFactor) {
    character->SetActive(true);
    struct Case {
        Haptic type;
        // The factor times 0.5, for example 0.04 * 0.5 = 0.02 for HumanoidStep and 0.05 * 0.5 =
        // 0.025 for Grass.
        float amplitude;  // at volume 0.5
        float frequency;
    } cases[] = {
        {Haptic::HumanoidStep, 0.02f, 0.25f},   {Haptic::MountSoftStep, 0.04f, 0.25f},
        {Haptic::MountSharpStep, 0.05f, 0.55f}, {Haptic::MountFlop, 0.05f, 0.0f},
        {Haptic::Grass, 0.025f, 0.03f},         {Haptic::StoneGolem, 0.05f, 0.55f},
    };
    for (const Case& c : cases) {
        // Emptied on each pass so that the size check counts this step's pulse alone.
        haptics->customFeedbacks.clear();
        emitter->SetStepHapticType(c.type);
        EXPECT_TRUE(emitter->OnAnimationEvent("Step"));
        ASSERT_EQ(haptics->customFeedbacks.size(), 1u) << int(c.type);
        EXPECT_FLOAT_EQ(haptics->customFeedbacks[0].amplitude, c.amplitude) << int(c.type);
        EXPECT_FLOAT_EQ(haptics->customFeedbacks[0].frequency, c.frequency) << int(c.type);
        EXPECT_EQ(haptics->customFeedbacks[0].fallback, services::HapticFeedbackType::None);
    }
    emitter->SetStepHapticType(Haptic::None);
    haptics->customFeedbacks.clear();
    emitter->Step();
    EXPECT_TRUE(haptics->customFeedbacks.empty());
    // Six steps from the table plus the one with None, which drops the pulse but still plays the
    // clip.
    EXPECT_EQ(source->OneShots().size(), 7u) << "every step sounded its clip";
    EXPECT_FLOAT_EQ(source->Pitch(), 1) << "min = max = 1 keeps the pitch at 1";
    EXPECT_FALSE(emitter->OnAnimationEvent("Hit"));
}

TEST_F(CharacterAudioEmitterTest, ARandomPitchStaysInItsRangeAndAFixedOneTakesNoDraw) {
    character->SetActive(true);
    StepFeedback& feedback = emitter->Feedback();
    feedback.SetMinPitch(0.9f);
    feedback.SetMaxPitch(1.1f);
    // A known seed gives the later state check something to compare with: a fresh generator seeded
    // with 7 that has drawn nothing.
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        emitter->Step();
        EXPECT_GE(source->Pitch(), 0.9f);
        EXPECT_LE(source->Pitch(), 1.1f);
    }
    EXPECT_NE(Random::GetState(), Rng(7).GetState()) << "a range draws";
    feedback.SetMinPitch(1.05f);
    feedback.SetMaxPitch(1.05f);
    // Taken after the twenty random steps, so only the fixed-pitch step lies between the two
    // states compared.
    const Random::State before = Random::GetState();
    emitter->Step();
    EXPECT_FLOAT_EQ(source->Pitch(), 1.05f);
    EXPECT_EQ(Random::GetState(), before) << "a fixed pitch leaves the shared stream alone";
}

TEST_F(CharacterAudioEmitterTest, AGolemStepShakesTheGameplayCamera) {
    character->SetActive(true);
    // Play asks for the camera's instance and skips the shake when there is none, so one has to
    // exist before the step.
    GameObject::Create("Camera")->AddComponent<GameplayCamera>();
    LogCapture log;
    emitter->SetStepHapticType(Haptic::StoneGolem);
    emitter->Step();
    // This camera was given no shakes, so its complaint in the log is the evidence that the
    // request arrived with the golem's type.
    EXPECT_TRUE(log.Contains("no shake of type GolemStep")) << "the camera was asked for the golem's shake";
}

TEST_F(CharacterAudioEmitterTest, VolumeIsClampedAndReadsZeroWithoutASource) {
    character->SetActive(true);
    // 1.7 lies above the range and is stored as 1.
    emitter->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(emitter->Volume(), 1);
    emitter->SetSource(nullptr);
    // With no source this call changes nothing. The old source therefore still reads 1 at the end,
    // while the emitter reports 0.
    emitter->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(emitter->Volume(), 0);
    EXPECT_FLOAT_EQ(source->Volume(), 1);
}

TEST_F(CharacterAudioEmitterTest, WalkingOutOfGrassRestoresTheCreationTimeStep) {
    auto* grassModule = character->AddComponent<GrassAudioModule>();
    grassModule->SetAudioEmitter(emitter);
    grassModule->SetGrassStep(AudioClips::Find("T/grass"), Haptic::Grass);
    // Activation wakes the module, which saves T/step and HumanoidStep as the step to return to.
    // The grass step was set on the module, not on the emitter, so it is not what gets saved.
    character->SetActive(true);
    GameObject* grass = GameObject::Create("Grass");
    grass->SetTag("Grass");
    auto* grassCollider = grass->AddComponent<BoxCollider>();
    GameObject* rock = GameObject::Create("Rock");
    auto* rockCollider = rock->AddComponent<BoxCollider>();

    // The rock has no Grass tag, so the contact returns before the emitter is touched and no stay
    // begins.
    grassModule->OnTriggerEnter(*rockCollider);
    EXPECT_FALSE(emitter->IsOnGrass()) << "only colliders tagged Grass count";
    // The first pass swaps the step and sets the timer to 0.2. Five frames of 0.02 s use up 0.1,
    // so the checks below still find the grass step.
    for (int i = 0; i < 5; ++i) {
        grassModule->OnTriggerStay(*grassCollider);
        Frames(1, 0.02f);
    }
    EXPECT_TRUE(emitter->IsOnGrass());
    EXPECT_EQ(emitter->StepSfx(), AudioClips::Find("T/grass"));
    EXPECT_EQ(emitter->StepHapticType(), Haptic::Grass);
    Frames(10, 0.02f);  // 0.3 s from entering: contacts did not restart the stay
    EXPECT_FALSE(emitter->IsOnGrass());
    // The clip and the haptic kind both return to the values saved at activation.
    EXPECT_EQ(emitter->StepSfx(), AudioClips::Find("T/step"));
    EXPECT_EQ(emitter->StepHapticType(), Haptic::HumanoidStep);
}

}  // namespace
}  // namespace wf::session
