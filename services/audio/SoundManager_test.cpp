/*
 * Runs the sound manager inside an engine whose frames the tests advance themselves, then checks
 * the mixer's parameters, its recorded snapshot transitions and the state of the audio sources.
 * One fixture builds a manager over the built-in test resources, and a second adds short clips for
 * the playlist tests. Clips, library and resource root are static state, so they are reset around
 * the tests. The last case uses no fixture, because it needs a resource root without a mixer.
 */
#include "services/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "services/audio/AudioLibrary.h"

namespace wf::services {
namespace {

class SoundManagerTest : public testing::EngineTest {
protected:
    // The resource root has to be set before the component is added: the manager wakes inside
    // AddComponent and looks for its mixer there.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(testing::DataRoot() / "builtin");
        AudioClips::Clear();
        AudioLibrary::ResetForTests();
        manager = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }
    void TearDown() override {
        AudioLibrary::ResetForTests();
        AudioClips::Clear();
        Resources::Reset();
        EngineTest::TearDown();
    }
    // A name the mixer does not expose becomes NaN, which equals nothing, so a misspelt parameter
    // fails the comparison instead of passing as a number.
    float Parameter(const char* name) const { return manager->Mixer()->GetParameter(name).value_or(NAN); }
    // Advances the engine by about that many seconds of frames.
    static void Seconds(double seconds) { Frames(int(std::lround(seconds * 60))); }

    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, VolumesBecomeDecibelsClampedToTheMixerRange) {
    // The scale is volume * 100 - 80: 0.5 gives -30, 0.8 gives 0 and 1 gives 20. The outer cases
    // check the clamps: 1.7 is treated as 1, and -0.1 lands on the -80 floor.
    struct Case {
        float volume;
        float decibels;
    } cases[] = {{-0.1f, -80}, {0, -80}, {0.5f, -30}, {0.8f, 0}, {1, 20}, {1.7f, 20}};
    for (const Case& c : cases) {
        manager->SetVolume("MasterVolume", c.volume);
        EXPECT_FLOAT_EQ(Parameter("MasterVolume"), c.decibels) << c.volume;
        // Reading back inverts the formula on the clamped value, so 1.7 comes back as 1 and -0.1
        // as 0.
        EXPECT_FLOAT_EQ(manager->MasterVolume(), (c.decibels + 80) / 100) << c.volume;
    }
    manager->SetVolume("NotExposed", 0.5f);  // a name the mixer lacks changes nothing and reads as 0
    EXPECT_EQ(manager->GetVolume("NotExposed"), 0);
}

// The sound manager hears through the listener on its own object, as the boot scene gives it one; a
// listener handed over before it wakes stays the one.
TEST_F(SoundManagerTest, TheListenerIsTheOneOnItsOwnObjectUnlessOneWasGiven) {
    EXPECT_EQ(manager->Listener(), nullptr) << "no listener on the object, none taken";
    GameObject* object = GameObject::Create("SoundManagerWithEars");
    auto* own = object->AddComponent<AudioListener>();
    EXPECT_EQ(object->AddComponent<SoundManager>()->Listener(), own);

    GameObject* given = GameObject::Create("Given");
    auto* elsewhere = given->AddComponent<AudioListener>();
    GameObject* third = GameObject::Create("SoundManagerGiven");
    third->AddComponent<AudioListener>();
    // A component added to an inactive object does not wake yet. That leaves room to hand over a
    // listener first; SetActive(true) then wakes the manager, which must pass over the listener on
    // its own object.
    third->SetActive(false);
    auto* handed = third->AddComponent<SoundManager>();
    handed->SetListener(elsewhere);
    third->SetActive(true);
    EXPECT_EQ(handed->Listener(), elsewhere);
}

TEST_F(SoundManagerTest, MutingKeepsTheChosenVolumeForWhenSoundComesBack) {
    manager->SetMuteMusic(true);
    EXPECT_FLOAT_EQ(Parameter("BgmVolume"), -80);
    // While muted, a new volume is only remembered; the mixer parameter stays at -80.
    manager->SetBgmVolume(0.5f);
    EXPECT_FLOAT_EQ(Parameter("BgmVolume"), -80);
    EXPECT_FLOAT_EQ(manager->BgmVolume(), 0.5f);
    // Unmuting applies the volume chosen during the mute, 0.5 or -30 dB, and not the 0.8 that was
    // in force before it.
    manager->SetMuteMusic(false);
    EXPECT_FLOAT_EQ(Parameter("BgmVolume"), -30);

    manager->SetSfxVolume(0.9f);
    EXPECT_FLOAT_EQ(Parameter("SfxVolume"), 10);
    manager->SetMuteSfx(true);
    EXPECT_FLOAT_EQ(Parameter("SfxVolume"), -80);
    manager->SetMuteSfx(false);
    EXPECT_FLOAT_EQ(Parameter("SfxVolume"), 10);
    EXPECT_FALSE(manager->MuteMusic());
    EXPECT_FALSE(manager->MuteSfx());
}

TEST_F(SoundManagerTest, ANewClipCrossFadesOverEngineTimeAndTheAudibleClipChangesNothing) {
    AudioClipPtr harbour = SoundManager::GetClip("Audio/Music/HarbourTheme");
    AudioClipPtr forest = SoundManager::GetClip("Audio/Music/ForestWalk");
    ASSERT_TRUE(harbour && forest);
    AudioMixer& mixer = *manager->Mixer();
    const char* music1 = "Master/BGM/MusicAdd/Music1";
    const char* music2 = "Master/BGM/MusicAdd/Music2";

    // The manager starts with the second source marked as audible, so the first clip goes to the
    // other one, source 1.
    manager->PlayMusic(harbour);
    EXPECT_EQ(manager->MusicSource1()->Clip(), harbour);
    EXPECT_TRUE(manager->MusicSource1()->Loop());
    EXPECT_EQ(manager->Mode(), PlayMode::PlayingMusic);
    // Two seconds outlast the 1.5 second fade, so the next call meets a settled mixer.
    Seconds(2);
    std::size_t transitions = mixer.Transitions().size();
    // Asking for the clip that is already audible must neither start a transition nor restart the
    // source, hence the unchanged count and the single Play.
    manager->PlayMusic(harbour);
    EXPECT_EQ(mixer.Transitions().size(), transitions);
    EXPECT_EQ(manager->MusicSource1()->PlayCount(), 1);

    manager->PlayMusic(forest);
    EXPECT_EQ(manager->AudibleMusicSource(), manager->MusicSource2());
    EXPECT_EQ(manager->MusicSource2()->Clip(), forest);
    EXPECT_EQ(mixer.Transitions().back().snapshot, "Music2");
    EXPECT_FLOAT_EQ(mixer.Transitions().back().seconds, 1.5f);
    // Halfway through the 1.5 second fade both groups are 40 dB from either end. The fade covers
    // 80 dB in 90 frames, about 0.9 dB a frame, so a tolerance of 1 allows for one frame of drift.
    Seconds(0.75);
    EXPECT_NEAR(mixer.GroupVolume(music1), -40, 1);
    EXPECT_NEAR(mixer.GroupVolume(music2), -40, 1);
    // This makes 1.75 seconds in total, past the end of the fade, so the levels can be compared
    // with their exact targets.
    Seconds(1);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(music1), -80);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(music2), 0);

    manager->StopMusic();
    EXPECT_FALSE(manager->IsMusicPlaying());
    EXPECT_EQ(manager->Mode(), PlayMode::PlayingMusic);  // stopping keeps the playing bit
}

TEST_F(SoundManagerTest, LowpassMovesToTheAudibleSourcesLowpassSnapshotAndBack) {
    manager->PlayMusic(SoundManager::GetClip("Audio/Music/HarbourTheme"));
    manager->Lowpass(true);
    manager->Lowpass(true);
    // This is a reference to the mixer's own list, so it grows with later calls; the size has to
    // be copied before Lowpass(false) to compare against.
    const auto& transitions = manager->Mixer()->Transitions();
    ASSERT_GE(transitions.size(), 2u);
    EXPECT_EQ(transitions.back().snapshot, "Music1Lowpass");
    EXPECT_FLOAT_EQ(transitions.back().seconds, 0.4f);
    std::size_t count = transitions.size();
    manager->Lowpass(false);
    EXPECT_EQ(transitions.size(), count + 1);
    EXPECT_EQ(transitions.back().snapshot, "Music1");
}

// Adds three clips of half a second, about 30 frames each, so that playlists advance quickly.
class PlaylistTest : public SoundManagerTest {
protected:
    void SetUp() override {
        SoundManagerTest::SetUp();
        for (const char* path : {"T/a", "T/b", "T/c"}) AudioClips::Register(path, 0.5f);
    }
    // The audible clip's name after each track change, for n changes driven by the frame loop.
    std::vector<std::string> NextTracks(int n) {
        std::vector<std::string> names;
        AudioClipPtr last = manager->AudibleMusicSource()->Clip();
        names.push_back(last ? last->Name() : "");
        // The limit allows two seconds per name against tracks of half a second, so a playlist
        // that stalls ends in the failed expectation below instead of an endless loop.
        for (int frame = 0; int(names.size()) < n && frame < n * 120; ++frame) {
            Frames(1);
            AudioClipPtr now = manager->AudibleMusicSource()->Clip();
            // A track start is recognised by a playing source at time zero, not by a changed name,
            // so a one-track list that repeats is counted too.
            if (manager->AudibleMusicSource()->IsPlaying() && manager->AudibleMusicSource()->Time() == 0.0f)
                names.push_back(now ? now->Name() : "");
        }
        EXPECT_EQ(int(names.size()), n) << "the playlist stopped advancing";
        return names;
    }
};

TEST_F(PlaylistTest, DefaultOrderPlaysEachTrackOnceAndWraps) {
    manager->PlayMusic(std::vector<std::string>{"T/a", "T/b", "T/c"});
    // NeedMusicSwitch is 3, the PlayingMusic and PlaylistActive bits together.
    EXPECT_EQ(manager->Mode(), PlayMode::NeedMusicSwitch);
    // Playlist tracks must not loop, since the end of a clip is what moves the list on.
    EXPECT_FALSE(manager->MusicSource1()->Loop());
    EXPECT_EQ(NextTracks(5), (std::vector<std::string>{"a", "b", "c", "a", "b"}));
}

TEST_F(PlaylistTest, MutedMusicHoldsThePlaylistAndUnmutingResumesIt) {
    manager->PlayMusic("T/a", {"T/b"});
    EXPECT_EQ(manager->Playlist(), (std::vector<std::string>{"T/a", "T/b"}));
    manager->SetMuteMusic(true);
    // Two seconds is four times the length of the track, so the pointer stays at 0 because of the
    // mute and not for lack of time.
    Seconds(2);
    EXPECT_EQ(manager->PlaylistPointer(), 0);
    EXPECT_FALSE(manager->IsMusicPlaying());
    manager->SetMuteMusic(false);
    // Unmuting does not advance the list by itself; the next frame does.
    Frames(1);
    EXPECT_EQ(manager->PlaylistPointer(), 1);
    EXPECT_TRUE(manager->IsMusicPlaying());
}

// With two tracks the order must alternate strictly. A plain reshuffle could follow a, b with b, a
// and play b twice at the seam.
TEST_F(PlaylistTest, AShuffledPairNeverRepeatsATrackAcrossReshuffles) {
    manager->PlayMusic(PlayingOrder::Shuffle, std::vector<std::string>{"T/a", "T/b"});
    std::vector<std::string> tracks = NextTracks(40);
    for (std::size_t i = 1; i < tracks.size(); ++i) ASSERT_NE(tracks[i], tracks[i - 1]) << "at " << i;
}

TEST_F(PlaylistTest, RandomOrderNeverRepeatsButAOneTrackListDoes) {
    manager->PlayMusic(PlayingOrder::Random, std::vector<std::string>{"T/a", "T/b", "T/c"});
    std::vector<std::string> tracks = NextTracks(30);
    for (std::size_t i = 1; i < tracks.size(); ++i) ASSERT_NE(tracks[i], tracks[i - 1]) << "at " << i;
    // Avoiding repeats could also be met by swapping between two tracks, so this checks that all
    // three turn up.
    EXPECT_EQ(std::set<std::string>(tracks.begin(), tracks.end()).size(), 3u);

    // A single track has no alternative, so here the rule against repeats gives way and the
    // pointer stays at 0.
    manager->StartPlaylist({"T/a"});
    EXPECT_EQ(NextTracks(3), (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_EQ(manager->PlaylistPointer(), 0);
}

TEST_F(PlaylistTest, APathWithoutAClipIsSkippedOnTheNextFrame) {
    manager->PlayMusic(std::vector<std::string>{"T/a", "T/missing", "T/c"});
    // T/a takes about 30 of these 36 frames; the rest leave time to reach the missing path at
    // index 1 and move on to index 2.
    Seconds(0.6);
    EXPECT_EQ(manager->PlaylistPointer(), 2);
    EXPECT_EQ(manager->AudibleMusicSource()->Clip()->Name(), "c");
}

TEST_F(SoundManagerTest, OverlappingCopiesOfAnEffectAreLimitedPerClip) {
    AudioClipPtr hit = AudioClips::Register("T/hit", 1.0f);
    AudioClipPtr other = AudioClips::Register("T/other", 1.0f);
    // A live reference to the source's record of one-shots, so the sizes below are running totals
    // over both clips.
    const auto& shots = manager->DuckAllSource()->OneShots();
    auto play = [&](int times) {
        for (int i = 0; i < times; ++i) manager->PlaySfx(hit, DuckType::AllSources);
        return shots.size();
    };
    EXPECT_EQ(play(4), 4u);  // the first M + 1 always sound
    EXPECT_EQ(play(1), 4u);
    manager->PlaySfx(other, DuckType::AllSources);  // another clip has its own record
    EXPECT_EQ(shots.size(), 5u);
    // Just longer than the one-second clip, so the copies booked earlier no longer count as
    // sounding.
    Seconds(1.05);
    // Three of the four calls are accepted, taking the total from 5 to 8, and the next round takes
    // it to 11.
    EXPECT_EQ(play(4), 8u);  // slots 1..3 take turns; the fourth time is not used again
    Seconds(1.05);
    EXPECT_EQ(play(4), 11u);
    EXPECT_TRUE(manager->SfxSource()->OneShots().empty());
    // The limit follows the clip, not the source: copies booked on the ducking source also block
    // the plain one.
    manager->PlaySfx(hit, DuckType::None);  // refused: slot 1 was booked just now
    EXPECT_TRUE(manager->SfxSource()->OneShots().empty());
    // A null clip must be ignored without a crash.
    manager->PlaySfx(AudioClipPtr{}, DuckType::None);
    manager->PlaySfx("Audio/Sfx/CoinDrop", DuckType::MusicOnly);
    ASSERT_EQ(manager->DuckBgmSource()->OneShots().size(), 1u);
    EXPECT_EQ(manager->DuckBgmSource()->OneShots()[0].clip->Name(), "CoinDrop");
}

TEST_F(SoundManagerTest, VoiceWaitsForItsDelayOnTheMusicDuckingSource) {
    manager->PlayVoice(SoundManager::GetClip("Audio/Voice/PrincessGreeting"), 1.0f);
    AudioSource* voice = manager->DuckBgmSource();
    Seconds(0.5);
    EXPECT_EQ(voice->Time(), 0);
    // After 1.5 seconds, less the one-second delay, the voice should be half a second in; the
    // tolerance is three frames.
    Seconds(1);
    EXPECT_NEAR(voice->Time(), 0.5f, 0.05f);
    manager->StopVoice();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST(SoundManagerWithoutMixer, WarnsAndStillPlaysOnItsSources) {
    Engine::Reset();
    Engine::Init();
    // An empty directory as resource root is what leaves the manager without a mixer.
    testing::TempDir empty;
    Resources::SetRoot(empty.Path());
    AudioClips::Clear();
    AudioLibrary::ResetForTests();
    // Capture has to begin before the manager is created, because the warning is logged as it
    // wakes.
    LogCapture log;
    auto* manager = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>{"Can't find AudioMixer in the project!"});
    EXPECT_EQ(manager->Mixer(), nullptr);
    manager->SetBgmVolume(0.3f);
    manager->SetMuteMusic(true);
    EXPECT_EQ(manager->GetVolume("BgmVolume"), 0);
    AudioClipPtr clip = AudioClips::Register("T/solo", 3);
    manager->PlayMusic(clip);
    // Muting acts on volume and does not refuse a single clip, so the source plays although the
    // music switch is on mute.
    EXPECT_TRUE(manager->IsMusicPlaying());
    EXPECT_EQ(SoundManager::Instance(), manager);
    Resources::Reset();
    AudioClips::Clear();
    Engine::Reset();
}

}  // namespace
}  // namespace wf::services
