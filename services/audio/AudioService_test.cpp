/*
 * Exercises the choice of audio service, the forwarding to a live sound manager, the copying of
 * saved mute switches and the pausing of music and input for ads. Each test gets a fresh host with
 * its own container, so a binding made in one is not seen in another. Saves, storage and
 * registered clips are shared, so the tests that set them clear them at the end.
 */
#include "services/audio/AudioService.h"

#include <gtest/gtest.h>

#include "app/host/IAppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "services/audio/AudioAdsPlaybackControls.h"
#include "services/audio/DummyAudioService.h"
#include "services/audio/SoundManager.h"
#include "services/audio/SoundManagerAudioService.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageService.h"

namespace wf::services {
namespace {

using FakeHost = app::testing::ContainerOnlyHost;

class AudioServiceTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Points resource loading at the built-in data, so that a manager made by a test can find
        // what it loads.
        Resources::SetRoot(testing::DataRoot() / "builtin");
    }
    void TearDown() override {
        Resources::Reset();
        EngineTest::TearDown();
    }
    static SoundManager* MakeManager() {
        return GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }
    FakeHost host;
};

TEST_F(AudioServiceTest, WithoutASoundManagerTheSilentServiceIsBoundOnceWithAWarning) {
    LogCapture log;
    EXPECT_TRUE(AudioService::TryConfigureDefaultService(host));
    EXPECT_TRUE(log.Contains("Failed to resolve audio service implementation."));
    // Declined because the first call has already bound a service.
    EXPECT_FALSE(AudioService::TryConfigureDefaultService(host));
    auto service = app::GetRequiredService<IAudioService>(host.container);
    ASSERT_TRUE(std::dynamic_pointer_cast<DummyAudioService>(service));
    service->SetMuteMusic(true);
    EXPECT_TRUE(service->MuteMusic());
    EXPECT_FALSE(service->MuteSfx());
}

TEST_F(AudioServiceTest, TheAdapterFindsTheCurrentSoundManagerOnEveryCall) {
    SoundManager* first = MakeManager();
    EXPECT_TRUE(AudioService::TryConfigureDefaultService(host));
    auto service = app::GetRequiredService<IAudioService>(host.container);
    ASSERT_TRUE(std::dynamic_pointer_cast<SoundManagerAudioService>(service));

    service->SetMuteSfx(true);
    EXPECT_TRUE(first->MuteSfx());
    // Destroying and then running a frame removes the first manager before the second is made; the
    // adapter was bound while the first was alive and is not rebuilt.
    Object::Destroy(first->gameObject());
    Frames(1);
    SoundManager* second = MakeManager();
    // The mute set on the first manager went with it: the adapter keeps no switch of its own.
    EXPECT_FALSE(service->MuteSfx());
    AudioClipPtr clip = AudioClips::Register("T/song", 10);
    service->PlayMusic(clip);
    EXPECT_EQ(second->AudibleMusicSource()->Clip(), clip);
    EXPECT_TRUE(second->AudibleMusicSource()->Loop());
    service->PlaySfx(clip);
    EXPECT_EQ(second->SfxSource()->OneShots().size(), 1u);
    service->StopMusic();
    EXPECT_FALSE(second->IsMusicPlaying());
    // The registry outlives the test, so "T/song" is removed.
    AudioClips::Clear();
}

// A concrete save type for the file provider to create; it adds no fields.
class SaveWithSwitches : public app::NimboGameSaveData {
public:
    WF_SERIALIZABLE_DERIVED(SaveWithSwitches, app::NimboGameSaveData)
};

TEST_F(AudioServiceTest, TheSavedSwitchesReachTheService) {
    EXPECT_TRUE(AudioService::TryConfigureDefaultService(host));
    // With no provider set there is no save, so the call below reports false and leaves the
    // service alone.
    app::NimboGameSaveData::ResetForTests();
    EXPECT_FALSE(AudioService::ApplySavedSwitches(host));

    // Gives the provider an empty folder, so the save starts with both switches off.
    testing::TempDir dir;
    Application::SetPersistentDataPath(dir.Path());
    storage::StorageService::ResetForTests();
    using Provider = storage::JsonFileProvider<SaveWithSwitches, app::NimboGameSaveData>;
    app::NimboGameSaveData::SetDataProvider(std::make_shared<Provider>(
        "gamesave.json", storage::RuntimeMode::Disabled, storage::RuntimeMode::Disabled));
    app::NimboGameSaveData::Instance()->SetMuteMusic(true);
    EXPECT_TRUE(AudioService::ApplySavedSwitches(host));
    auto service = app::GetRequiredService<IAudioService>(host.container);
    EXPECT_TRUE(service->MuteMusic());
    EXPECT_FALSE(service->MuteSfx());
    app::NimboGameSaveData::ResetForTests();
    storage::StorageService::ResetForTests();
}

TEST_F(AudioServiceTest, AdsPauseMusicThroughTheAudioService) {
    SoundManager* manager = MakeManager();
    auto audio = std::make_shared<SoundManagerAudioService>();
    bool input = true;
    // Both functions capture input by reference, so it must outlive controls; the assertions read
    // it to see that the switch went through.
    AudioAdsPlaybackControls controls(audio, {[&] { return input; }, [&](bool on) { input = on; }});
    EXPECT_TRUE(controls.IsMusicOn());
    controls.SetMusicOn(false);
    EXPECT_TRUE(manager->MuteMusic());
    EXPECT_FALSE(controls.IsMusicOn());
    controls.SetMusicOn(true);
    EXPECT_FALSE(manager->MuteMusic());
    controls.SetInputEnabled(false);
    EXPECT_FALSE(input);
    EXPECT_FALSE(controls.IsInputEnabled());
}

}  // namespace
}  // namespace wf::services
