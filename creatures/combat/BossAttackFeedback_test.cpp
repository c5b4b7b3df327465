/*
 * Drives the boss feedback through a stepped engine and checks what reaches its outputs: the
 * camera anchor, the sound manager's one-shots, the recorded haptics and the shared random stream.
 * Each test builds only the services it needs, hands the feedback its designer data through the
 * setters, then calls the attack methods and reads the results. Clip paths are resolved inside the
 * setters, so clips or their table must be available before those calls. The clip registry, audio
 * library, resource root, host and camera flag outlive a scene, which is why the fixture resets
 * them between tests.
 */
#include "creatures/combat/BossAttackFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "services/audio/AudioLibrary.h"
#include "services/audio/SoundManager.h"
#include "services/haptics/testing/RecordingHapticService.h"

namespace wf::creatures {
namespace {

using session::GameplayCamera;

class BossAttackFeedbackTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The flag is static, so a value left by an earlier test would otherwise carry into this
        // one.
        GameplayCamera::SetFirstStart(false);
    }
    void TearDown() override {
        GameplayCamera::SetFirstStart(false);
        app::AppHost::ResetForTests();
        services::HapticService::ResetForTests();
        AudioClips::Clear();
        services::AudioLibrary::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    // A camera whose Boss shake moves its anchor by 1 x the power.
    Transform* MakeCamera() {
        GameObject* go = GameObject::Create("GameplayCamera");
        // The object stays inactive until its anchor and shakes are set, so the camera is first
        // enabled with its setup complete.
        go->SetActive(false);
        go->AddComponent<Camera>();
        auto* camera = go->AddComponent<GameplayCamera>();
        Transform* anchor = &GameObject::Create("Shake", &go->GetTransform())->GetTransform();
        camera->SetAnchors(nullptr, anchor);
        camera->SetShakes({GameplayCamera::Shake(GameplayCamera::ShakeType::Boss, 1, 0.3f, 3,
                                                 AnimationCurve::Constant(0, 1, 1))});
        go->SetActive(true);
        return anchor;
    }
};

TEST_F(BossAttackFeedbackTest, AFeedbackWithoutClipsStillShakesTheCameraAtPowerThree) {
    Transform* anchor = MakeCamera();
    auto* feedback = GameObject::Create("Boss")->AddComponent<BossAttackFeedback>();
    feedback->BeginAttack();  // no clip: nothing to play, nothing breaks
    // The shake type is still None here; frames are stepped anyway so that a shake wrongly started
    // by the wind-up would have time to move the anchor.
    Frames(3);
    EXPECT_EQ(anchor->LocalPosition(), Vector3::zero) << "the wind-up does not shake";
    feedback->SetShake(GameplayCamera::ShakeType::Boss);
    feedback->Attack();
    // One frame's offset may be small, so the peak over ten frames is compared. The shake's size 1
    // times the power 3 bounds it at 3, with 1e-4 for rounding, while a peak above 1 rules out a
    // shake of power 1.
    float largest = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        largest = std::max(largest, anchor->LocalPosition().Magnitude());
    }
    EXPECT_GT(largest, 1.0f) << "stronger than power 1";
    EXPECT_LE(largest, 3.0f + 1e-4f);
}

TEST_F(BossAttackFeedbackTest, TheStoneGolemPlaysItsClipsAndVibratesMediumThenLightTwice) {
    auto host = std::make_shared<app::testing::ContainerOnlyHost>();
    auto haptics = std::make_shared<services::testing::RecordingHapticService>();
    app::CreateService(host->container, haptics).ExclusivelyBindTo<services::IHapticService>().AsSingleton();
    // The vibration routine fetches the haptic service at each pulse, so the recorder must be
    // bound and its host attached before the attack.
    app::AppHost::AttachAppHost(host);
    auto* sound = GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
    auto* golem = GameObject::Create("Golem")->AddComponent<StoneGolemAttackFeedback>();
    // Registration comes before the setters, which look the clips up once: a path registered
    // afterwards would stay silent until it was set again.
    AudioClips::Register("T/roar", 0.2f);
    AudioClips::Register("T/smash", 0.2f);
    golem->SetBeginAttackSfxs({"T/roar"});
    golem->SetAttackSfxs({"T/smash"});
    golem->BeginAttack();
    golem->Attack();
    std::vector<std::string> heard;
    for (const auto& shot : sound->SfxSource()->OneShots()) heard.push_back(shot.clip->Name());
    EXPECT_EQ(heard, (std::vector<std::string>{"roar", "smash"}));
    std::vector<float> times;
    // Each new pulse is stamped before the next frame is stepped, so its time is exact only to the
    // frame. The checks below therefore allow two sixtieths of a second around 0.1 and 0.2.
    for (int frame = 0; frame < 30; ++frame) {
        while (times.size() < haptics->feedbacks.size()) times.push_back(float(Time::TimeSinceStart()));
        Frames(1);
    }
    EXPECT_EQ(haptics->feedbacks,
              (std::vector<services::HapticFeedbackType>{services::HapticFeedbackType::MediumImpact,
                                                         services::HapticFeedbackType::LightImpact,
                                                         services::HapticFeedbackType::LightImpact}));
    // An assertion that ends the test, because the lines after it index three entries.
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 0.1f, 2.0f / 60);
    EXPECT_NEAR(times[2] - times[0], 0.2f, 2.0f / 60);
}

// A boss comes out of its template before any sound of the game has played, so before the game's clip
// table was first read: its feedback still finds the clips the table names.
TEST_F(BossAttackFeedbackTest, ABossReadBeforeAnySoundPlayedFindsTheClipsOfTheGamesTable) {
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    // Emptying both the library and the registry makes the setter load the table itself; clips
    // left from earlier would let the test pass without that load.
    services::AudioLibrary::ResetForTests();
    AudioClips::Clear();
    auto* sound = GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
    auto* boss = GameObject::Create("Boss")->AddComponent<BossAttackFeedback>();
    boss->SetBeginAttackSfxs({"Audio/Sfx/StoneHit"});
    // The unknown path yields no clip, so two paths leave a list of one and CoinDrop is heard
    // whatever the random state.
    boss->SetAttackSfxs({"Audio/Sfx/CoinDrop", "Audio/Sfx/NoSuchClip"});
    boss->BeginAttack();
    boss->Attack();
    std::vector<std::string> heard;
    for (const auto& shot : sound->SfxSource()->OneShots()) heard.push_back(shot.clip->Name());
    EXPECT_EQ(heard, (std::vector<std::string>{"StoneHit", "CoinDrop"}));
}

// The game's loot and chest places draw from the same random stream: a boss with one clip a list plays it
// without a draw, while a choice of two draws once.
TEST_F(BossAttackFeedbackTest, OnlyAChoiceOfClipsDrawsFromTheGamesRandomStream) {
    auto* sound = GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
    AudioClips::Register("T/roar", 0.2f);
    AudioClips::Register("T/growl", 0.2f);
    auto* boss = GameObject::Create("Boss")->AddComponent<BossAttackFeedback>();
    Random::InitState(7);
    // The first value after seed 7 is the reference. Seeding again and attacking leaves the same
    // value next only if the attack drew nothing; a draw would use it up and expose the second
    // value.
    const float first = Random::Value();
    Random::InitState(7);
    boss->SetAttackSfxs({"T/roar"});
    boss->Attack();
    EXPECT_EQ(Random::Value(), first) << "one clip: no draw";
    Random::InitState(7);
    boss->SetAttackSfxs({"T/roar", "T/growl"});
    boss->Attack();
    EXPECT_NE(Random::Value(), first) << "two clips: one draw";
    // Both attacks were heard, so the missing draw of the first does not come from a feedback that
    // played nothing.
    EXPECT_EQ(sound->SfxSource()->OneShots().size(), 2u);
}

}  // namespace
}  // namespace wf::creatures
