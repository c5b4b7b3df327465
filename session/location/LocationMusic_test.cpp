/*
 * Drives LocationMusic against content written to a temporary folder and a real SoundManager,
 * ticking frames until the routines have done their work. The content system's counts of started
 * and live operations show whether a clip was loaded again or let go, while Playing() tells what
 * is heard. Failing loads are followed over simulated time by stepping a known number of frames.
 */
#include "session/location/LocationMusic.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/ContentTestServer.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "services/audio/AudioLibrary.h"
#include "services/audio/SoundManager.h"

namespace wf::session {
namespace {

// Embedded content with two music clips; "Storm" names no entry, so its load always fails.
class LocationMusicTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The content, clip and audio library stores are static, so what an earlier test left in
        // them is dropped before this test's content is configured.
        ContentSystem::Reset();
        AudioClips::Clear();
        services::AudioLibrary::ResetForTests();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        wf::testing::WriteContentFolder(
            dir.Path() / "content",
            {{"music",
              {{"data",
                {{"HarbourSong", {{"audioClip", "Audio/Music/Harbour"}, {"length", 60}}},
                 {"CaveSong", {{"audioClip", "Audio/Music/Cave"}, {"length", 30}}}}}}}});
        ContentSettings settings;
        settings.embeddedFolder = dir.Path() / "content";
        settings.cacheFolder = dir.Path() / "cache";
        ContentSystem::Configure(settings);
        auto init = ContentSystem::InitializeAsync(false);
        // Content has to be ready before the first Play, so frames are ticked until the
        // initialization is done, and then its handle is let go.
        EXPECT_TRUE(wf::testing::TickUntil([&] { return init.IsDone(); }));
        ContentSystem::Release(init);
        sound = GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
        music = GameObject::Create("Location")->AddComponent<LocationMusic>();
        // The tests address these entries by index: 0 is Harbour and 2 is Storm.
        music->MusicReferences() = {{"Harbour", "HarbourSong"}, {"Cave", "CaveSong"}, {"Storm", "StormSong"}};
    }
    void TearDown() override {
        ContentSystem::Reset();
        services::AudioLibrary::ResetForTests();
        AudioClips::Clear();
        Resources::Reset();
        EngineTest::TearDown();
    }
    // Gives the clip's own name, not its content key: HarbourSong points at Audio/Music/Harbour
    // and is reported as "Harbour". An empty string means that no source is audible or that it has
    // no clip.
    std::string Playing() const {
        AudioSource* source = sound->AudibleMusicSource();
        return source && source->Clip() ? source->Clip()->Name() : "";
    }

    wf::testing::TempDir dir;
    services::SoundManager* sound = nullptr;
    LocationMusic* music = nullptr;
};

TEST_F(LocationMusicTest, PlayLoadsTheNamedClipOnceAndHandsItToTheSoundManager) {
    music->Play("Harbour");
    EXPECT_TRUE(music->MusicReferences()[0].IsRoutineRunning());
    EXPECT_TRUE(wf::testing::TickUntil([&] { return Playing() == "Harbour"; }));
    // The routine ends once the clip is handed over; the sound manager goes on playing without it.
    EXPECT_FALSE(music->MusicReferences()[0].IsRoutineRunning());

    music->Play("Cave");
    EXPECT_TRUE(wf::testing::TickUntil([&] { return Playing() == "Cave"; }));

    // Asked again, the loaded clip plays without a new load.
    const auto started = ContentSystem::Diagnostics().started;
    music->Play("Harbour");
    // A few frames are enough here, because the handle from the first load is still valid and
    // done, so the routine passes both waits without loading.
    Frames(3);
    EXPECT_EQ(Playing(), "Harbour");
    EXPECT_EQ(ContentSystem::Diagnostics().started, started);

    // Destroyed, the player releases what it loaded.
    const auto live = ContentSystem::Diagnostics().Live();
    Object::Destroy(music->gameObject());
    Frames(1);
    // Harbour and Cave hold one live operation each and Storm was never asked for, so destroying
    // the player lowers the count by exactly two.
    EXPECT_EQ(ContentSystem::Diagnostics().Live(), live - 2);
}

TEST_F(LocationMusicTest, AnUnknownNameOnlyStopsTheRoutinesAndTheMusicKeepsSounding) {
    music->Play("Harbour");
    EXPECT_TRUE(wf::testing::TickUntil([&] { return Playing() == "Harbour"; }));
    music->Play("Storm");  // keeps failing: its routine runs
    Frames(2);
    // Without a running routine the check after "Nowhere" would pass for the wrong reason, so the
    // test ends here if there is none.
    ASSERT_TRUE(music->MusicReferences()[2].IsRoutineRunning());
    music->Play("Nowhere");
    for (const auto& reference : music->MusicReferences()) EXPECT_FALSE(reference.IsRoutineRunning());
    // Stopping the routines does not reach the sound manager, so a clip already handed over is
    // left playing.
    EXPECT_EQ(Playing(), "Harbour");
}

TEST_F(LocationMusicTest, AFailedLoadIsRetriedEveryFiveSecondsOfRealTimeUntilStopped) {
    const auto before = ContentSystem::Diagnostics().started;
    const auto liveBefore = ContentSystem::Diagnostics().Live();
    // Game time stopped: the waits run on real time.
    Time::SetTimeScale(0);
    music->Play("Storm");
    EXPECT_EQ(ContentSystem::Diagnostics().started, before + 1);
    // At 60 frames a second these 270 frames end half a second before the first retry is due.
    Frames(60 * 4 + 30);  // 4.5 s
    EXPECT_EQ(ContentSystem::Diagnostics().started, before + 1);
    EXPECT_EQ(ContentSystem::Diagnostics().Live(), liveBefore) << "the failed load is let go";
    Frames(60);  // 5.5 s
    EXPECT_EQ(ContentSystem::Diagnostics().started, before + 2);
    // The second attempt came at about 5 s, which puts the third at about 10 s; the checks at 9.5
    // s and 10.5 s lie on either side of it.
    Frames(60 * 4);  // 9.5 s
    EXPECT_EQ(ContentSystem::Diagnostics().started, before + 2);
    Frames(60);  // 10.5 s
    EXPECT_EQ(ContentSystem::Diagnostics().started, before + 3);
    music->StopAll(true);
    // Longer than one retry wait, so a routine that survived StopAll would show up as a fourth
    // started load.
    Frames(60 * 6);
    EXPECT_EQ(ContentSystem::Diagnostics().started, before + 3);
    EXPECT_EQ(Playing(), "");
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace wf::session
