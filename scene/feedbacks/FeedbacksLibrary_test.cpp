/*
 * Checks which clip and vibration the feedbacks library gives for each kind of event, and where
 * and when they come out. The fixture writes a small JSON library to a temporary folder, points
 * Resources at it, binds a recording haptic service and creates a sound manager before it asks for
 * the library instance. The tests then play feedbacks, step frames and read the results from the
 * audio sources' one-shots and the recorder's list. The library, host, clips and resource root are
 * process-wide, so they are reset around each test; the last test runs without the fixture, on the
 * built-in data.
 */
#include "scene/feedbacks/FeedbacksLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/feedbacks/AudioPoint.h"
#include "services/audio/AudioLibrary.h"
#include "services/haptics/testing/RecordingHapticService.h"

namespace wf::scene {
namespace {

using services::HapticFeedbackType;
using settings::ResourceType;

// Every named feedback has a clip of its own name; the collection feedbacks and the base one vibrate.
constexpr const char* kLibrary = R"({
  "_purchaseItem": {"_sfx": "T/purchaseItem"},
  "_purchaseItemDiamond": {"_sfx": "T/purchaseItemDiamond"},
  "_coinCollect": {"_sfx": "T/coinCollect", "_hapticFallback": 3, "_delayCollectionFeedback": true},
  "_diamondCollect": {"_sfx": "T/diamondCollect"},
  "_shellCollect": {"_sfx": "T/shellCollect"},
  "_baseResourceFeedback": {"_sfx": "T/baseResourceFeedback", "_hapticFallback": 2},
  "_woodHit": [{"_sfx": "T/woodHit", "_hapticFallback": 4}],
  "_stoneHit": [],
  "_ironHit": [{"_sfx": "T/ironHit"}],
  "_vegetablesFarm": {"_sfx": "T/vegetablesFarm"},
  "_fruitsShake": {"_sfx": "T/fruitsShake"},
  "_grainFarm": {"_sfx": "T/grainFarm"},
  "_shovelUse": {"_sfx": "T/shovelUse"},
  "_bowRelease": {"_sfx": "T/bowRelease", "_hapticFallback": 2, "_baseDelay": 0.5},
  "_fireballAttack": {"_sfx": "T/fireballAttack"},
  "_iceSpelll22": {"_sfx": "T/iceSpelll22"},
  "_natureSpell27": {"_sfx": "T/natureSpell27"},
  "_tankDeath": {"_sfx": "T/tankDeath"}
})";

// The set-up order matters: the clips, the JSON file and the resource root have to be in place
// before the library is first asked for. GoogleTest builds a new fixture object for each test, so
// the recorder and the container start out empty.
class FeedbacksLibraryTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One clip for each sound the JSON names, under the same path. The empty _stoneHit list
        // names none, so it has no entry here. A key added to the JSON needs its clip added here
        // as well, with the same spelling.
        for (const char* name :
             {"purchaseItem", "purchaseItemDiamond", "coinCollect", "diamondCollect", "shellCollect",
              "baseResourceFeedback", "woodHit", "ironHit", "vegetablesFarm", "fruitsShake", "grainFarm",
              "shovelUse", "bowRelease", "fireballAttack", "iceSpelll22", "natureSpell27", "tankDeath"})
            AudioClips::Register(std::string("T/") + name, 0.2f);
        testing::WriteFile(data / "FeedbacksLibrary.json", kLibrary);
        Resources::SetRoot(data.Path());
        // Bound before the host is attached, so the container already answers with the recorder by
        // the time code can reach it through the host.
        app::CreateService(host->container, haptics)
            .ExclusivelyBindTo<services::IHapticService>()
            .AsSingleton();
        app::AppHost::AttachAppHost(host);
        sound = GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
        FeedbacksLibrary::ResetForTests();  // this test's own records, whatever ran before
        library = FeedbacksLibrary::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use library
        // without checking it; TearDown still runs.
        ASSERT_NE(library, nullptr);
    }
    void TearDown() override {
        // The library goes first and the engine's own tear-down last, so the resets run while the
        // engine fixture is still up.
        FeedbacksLibrary::ResetForTests();
        app::AppHost::ResetForTests();
        services::HapticService::ResetForTests();
        services::AudioLibrary::ResetForTests();
        Resources::Reset();
        AudioClips::Clear();
        EngineTest::TearDown();
    }
    // The clip names played through the sound manager so far.
    std::vector<std::string> Heard() const {
        // Shots are gathered source by source, so the list follows playing order only among clips
        // that went through the same source. Sounds played on a worker's or an audio point's own
        // source do not appear.
        std::vector<std::string> names;
        for (AudioSource* source : {sound->SfxSource(), sound->DuckBgmSource(), sound->DuckAllSource()})
            for (const auto& shot : source->OneShots()) names.push_back(shot.clip->Name());
        return names;
    }
    // A missing feedback and a feedback without a clip both read "nothing", so a comparison
    // through this helper does not tell them apart.
    static std::string ClipOf(const FeedbacksLibrary::Feedback* feedback) {
        return feedback && feedback->Sfx() ? feedback->Sfx()->Name() : "nothing";
    }

    testing::TempDir data;
    std::shared_ptr<app::testing::ContainerOnlyHost> host =
        std::make_shared<app::testing::ContainerOnlyHost>();
    std::shared_ptr<services::testing::RecordingHapticService> haptics =
        std::make_shared<services::testing::RecordingHapticService>();
    // Plain pointers, not owned: the sound manager belongs to its scene object, and this pointer
    // is not cleared when a test destroys that object.
    services::SoundManager* sound = nullptr;
    FeedbacksLibrary* library = nullptr;
};

TEST_F(FeedbacksLibraryTest, ACollectionMutesTheBaseResourceVibrationForTheNegateTime) {
    // Money has a feedback of its own with haptic value 3, recorded as MediumImpact. Carrot and
    // Wood fall back to the base one with value 2, recorded as LightImpact.
    library->PlayCollectResource(ResourceType::Money);
    Frames(30);  // 0.5 s
    library->PlayCollectResource(ResourceType::Carrot);
    // Both clips are heard but only the coin's vibration is recorded: the mute holds back the
    // haptic, not the sound.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"coinCollect", "baseResourceFeedback"}));
    EXPECT_EQ(haptics->feedbacks, std::vector<HapticFeedbackType>{HapticFeedbackType::MediumImpact});
    // 30 + 31 = 61 frames at 60 per second, about 1.02 s after the coin, which is past the negate
    // time.
    Frames(31);
    library->PlayCollectResource(ResourceType::Wood);
    EXPECT_EQ(haptics->feedbacks.back(), HapticFeedbackType::LightImpact)
        << "after the negate time it vibrates";
}

TEST_F(FeedbacksLibraryTest, FeedbacksWithoutHapticsNeverTouchTheCollectionTime) {
    // The second argument switches the vibration off. Money is the kind whose vibration would
    // start the mute, so it is the one to try here.
    library->CollectResourceFeedback(ResourceType::Money)->Play(nullptr, false);
    EXPECT_FALSE(library->LastEmissionTime());
    library->BaseResourceFeedback()->Play(nullptr, false);
    EXPECT_FALSE(library->LastEmissionTime());
    // A vibration straight away confirms the silent plays started no mute: with a collection time
    // recorded, this base feedback would have been held back.
    library->PlayCollectResource(ResourceType::Stone);
    EXPECT_EQ(haptics->feedbacks, std::vector<HapticFeedbackType>{HapticFeedbackType::LightImpact});
}

TEST_F(FeedbacksLibraryTest, HapticDelaysFollowTheBaseDelayOrTheForcedGlobalDelay) {
    library->ProjectileFeedback(settings::BulletType::Arrow)->Play();  // base delay 0.5 s
    // 27 frames are 0.45 s, short of the 0.5 s delay; the 5 that follow make 32, about 0.53 s. The
    // few frames on either side keep the check off the exact moment.
    Frames(27);
    EXPECT_TRUE(haptics->feedbacks.empty());
    Frames(5);
    EXPECT_EQ(haptics->feedbacks.size(), 1u);

    // Both settings stay on the library for the rest of the test, so the last play below is
    // delayed by 1 s too. Here 55 frames (0.92 s) are too few and 65 (1.08 s) are enough.
    library->ForceGlobalDelay = true;
    library->GlobalDelay = 1;
    library->PlayCollectResource(ResourceType::Wood);  // base delay 0
    Frames(55);
    EXPECT_EQ(haptics->feedbacks.size(), 1u) << "the forced delay applies to undelayed feedbacks too";
    Frames(10);
    EXPECT_EQ(haptics->feedbacks.size(), 2u);

    // DestroyImmediate, so the manager is already gone when the next line plays. The 120 frames
    // after it are 2 s, twice the forced delay, so a haptic that was merely late would still be
    // counted.
    Object::DestroyImmediate(sound->gameObject());
    library->PlayCollectResource(ResourceType::Stone);
    Frames(120);
    EXPECT_EQ(haptics->feedbacks.size(), 2u)
        << "without the sound manager to host it, a delayed haptic is dropped";
}

TEST_F(FeedbacksLibraryTest, MutedEffectsStillVibrate) {
    // The mute is set on the sound manager. Heard() then stays empty because no one-shot reaches
    // its sources, not because one plays silently.
    sound->SetMuteSfx(true);
    library->PlayCollectResource(ResourceType::Carrot);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(haptics->feedbacks.size(), 1u);
}

TEST_F(FeedbacksLibraryTest, ChoosersPickTheFeedbackOfTheKind) {
    // Each row pairs a chooser's answer with the clip expected from it. Several kinds share one
    // feedback (Bamboo sounds like wood), and the answer depends on the chooser as well as the
    // kind: Stone has no farming feedback, yet collecting it plays the base one.
    struct Case {
        const FeedbacksLibrary::Feedback* chosen;
        const char* clip;
    } cases[] = {
        {library->SpendResourceFeedback(ResourceType::Gold), "purchaseItem"},
        {library->SpendResourceFeedback(ResourceType::Ruby), "purchaseItemDiamond"},
        {library->SpendResourceFeedback(ResourceType::None), "nothing"},
        {library->CollectResourceFeedback(ResourceType::Diamond), "diamondCollect"},
        {library->CollectResourceFeedback(ResourceType::ShellStar), "shellCollect"},
        {library->CollectResourceFeedback(ResourceType::Fish), "baseResourceFeedback"},
        {library->ResourceFarmFeedback(ResourceType::Bamboo), "woodHit"},
        {library->ResourceFarmFeedback(ResourceType::Stone), "nothing"},  // an empty list gives none
        {library->ResourceFarmFeedback(ResourceType::IronOreYellow), "ironHit"},
        {library->ResourceFarmFeedback(ResourceType::Cabbage), "vegetablesFarm"},
        {library->ResourceFarmFeedback(ResourceType::Cherry), "fruitsShake"},
        {library->ResourceFarmFeedback(ResourceType::Grain), "grainFarm"},
        {library->ResourceFarmFeedback(ResourceType::Carrot), "baseResourceFeedback"},
        {library->ResourceFarmFeedback(ResourceType::None), "nothing"},
        {library->ToolUseFeedback(settings::CharacterAction::UseShovel), "shovelUse"},
        {library->ToolUseFeedback(settings::CharacterAction::Death), "nothing"},
        {library->ProjectileFeedback(settings::BulletType::DarkLightArrow), "fireballAttack"},
        {library->ProjectileFeedback(settings::BulletType::PoisonStrike), "natureSpell27"},
        {library->ProjectileFeedback(settings::BulletType::GrenadeBomber), "nothing"},
        {library->AbilityAttackFeedback(settings::AbilityAttackType::Frozen), "iceSpelll22"},
        {library->AbilityAttackFeedback(settings::AbilityAttackType::Quake), "nothing"},
        {library->DeathFeedback(DeathSound::Tank), "tankDeath"},
        {library->DeathFeedback(DeathSound::None), "nothing"},
    };
    // ClipOf returns a std::string, so the texts are compared and not the pointers. The index is
    // printed because two clip names alone would not tell which row failed.
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ClipOf(cases[i].chosen), cases[i].clip) << i;
}

TEST_F(FeedbacksLibraryTest, AWorkersHitSoundsOnItsOwnSourceAndNeverVibrates) {
    GameObject* worker = GameObject::Create("Worker");
    auto* voice = worker->AddComponent<AudioSource>();
    // It sits on the worker's own object, so destroying the worker further down takes the
    // collector with it.
    Ref<Component> collector(worker->AddComponent<AudioSource>());  // any component stands for the collector
    // The false turns the vibration off, and the last argument is the source to play on.
    library->PlayResourceFarm(ResourceType::Wood, collector, false, voice);
    ASSERT_EQ(voice->OneShots().size(), 1u);
    EXPECT_EQ(voice->OneShots()[0].clip->Name(), "woodHit");
    library->PlayResourceFarm(ResourceType::Wood, collector, false, nullptr);
    // Three hits are played in this test, but at this point only the second has gone through the
    // sound manager, so a single clip here also shows that the first stayed on the worker's voice.
    EXPECT_EQ(Heard(), std::vector<std::string>{"woodHit"})
        << "without a source of its own: the sound manager";
    EXPECT_TRUE(haptics->feedbacks.empty());

    library->PlayResourceFarm(ResourceType::Wood, collector, true, nullptr);
    EXPECT_EQ(haptics->feedbacks, std::vector<HapticFeedbackType>{HapticFeedbackType::HeavyImpact});
    // Destroy is followed by a frame so that the removal is carried out; the Ref then no longer
    // finds its component. The count of 1 is the HeavyImpact recorded just above.
    Object::Destroy(worker);
    Frames(1);
    library->PlayResourceFarm(ResourceType::Wood, collector, true, nullptr);
    EXPECT_EQ(haptics->feedbacks.size(), 1u) << "a collector that is gone plays nothing";
}

TEST_F(FeedbacksLibraryTest, ProjectilesTakeAnAudioPointThatGoesBackAfterItsTimeAlive) {
    // Builds the factory by hand: an inactive child serves as the template, and it is given its
    // own audio source because the test reads the source of each point handed out.
    GameObject* factoryObject = GameObject::Create("AudioPoints");
    auto* factory = factoryObject->AddComponent<AudioPointFactory>();
    GameObject* templateObject = GameObject::Create("AudioPoint", &factoryObject->GetTransform());
    templateObject->SetActive(false);
    auto* templatePoint = templateObject->AddComponent<AudioPoint>();
    templatePoint->SetAudioSource(templateObject->AddComponent<AudioSource>());
    factory->SetTemplate(templatePoint);

    // The projectile chooser has no feedback for GrenadeBomber, so this point is placed at the
    // position but plays nothing.
    library->PlayCreateProjectile(settings::BulletType::GrenadeBomber, Vector3(4, 0, 0));
    ASSERT_EQ(factory->ActiveProducts().size(), 1u) << "a point is taken even for a type without sound";
    AudioPoint* silent = factory->ActiveProducts()[0].Get();
    EXPECT_EQ(silent->GetTransform().Position(), Vector3(4, 0, 0));
    EXPECT_TRUE(silent->GetAudioSource()->OneShots().empty());
    library->PlayCreateProjectile(settings::BulletType::Magic, Vector3::zero);
    // Index 1 is the second point taken, as the silent one is still active. The checked at(0)
    // makes a missing shot a reported exception instead of a read past the end.
    AudioPoint* loud = factory->ActiveProducts()[1].Get();
    EXPECT_EQ(loud->GetAudioSource()->OneShots().at(0).clip->Name(), "fireballAttack");
    // Both points were taken in the same frame, so one wait of 185 frames (3.08 s) sees the two of
    // them back in the pool.
    Frames(185);  // just over 3 s
    EXPECT_EQ(factory->Pool().size(), 2u);
}

// A plain TEST with no fixture behind it, so it has to do its own resetting before and after.
TEST(FeedbacksLibraryData, TheSampleLibraryFindsItsClipsInTheClipTable) {
    Resources::SetRoot(testing::DataRoot() / "builtin");
    services::AudioLibrary::ResetForTests();
    AudioClips::Clear();
    // Dropped after the root has changed, so that Instance() loads from the built-in data and does
    // not hand back a library made by an earlier test.
    FeedbacksLibrary::ResetForTests();
    FeedbacksLibrary* library = FeedbacksLibrary::Instance();
    ASSERT_NE(library, nullptr);
    for (auto type : {ResourceType::Money, ResourceType::Wood, ResourceType::Shell}) {
        const FeedbacksLibrary::Feedback* collect = library->CollectResourceFeedback(type);
        // A fatal check, because the next line reads through the pointer.
        ASSERT_NE(collect, nullptr);
        EXPECT_NE(collect->Sfx(), nullptr) << ser::NameOrNumber(type);
    }
    EXPECT_NE(library->ResourceFarmFeedback(ResourceType::Wood)->Sfx(), nullptr);
    // Leaves no library, clips or resource root behind for tests that run later in the same
    // process.
    FeedbacksLibrary::ResetForTests();
    services::AudioLibrary::ResetForTests();
    AudioClips::Clear();
    Resources::Reset();
}

}  // namespace
}  // namespace wf::scene
