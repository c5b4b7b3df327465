/*
 * Steps the engine by frames, about sixty to a second, and checks what a source reports while a
 * one-second clip plays, pauses, loops or sounds as a one-shot.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

class AudioSourceTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        source = GameObject::Create("Source")->AddComponent<AudioSource>();
    }
    AudioSource* source = nullptr;
    AudioClipPtr clip = std::make_shared<const AudioClip>("Song", 1.0f);
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthUnlessItLoops) {
    source->Play();
    EXPECT_FALSE(source->IsPlaying());  // nothing to play yet
    source->SetClip(clip);
    // SetClip stopped the source, so it needs a new Play.
    source->Play();
    Frames(30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
    source->Pause();
    Frames(60);
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    // The paused frames do not count: 30 + 25 = 55 frames is still short of a second, and the ten
    // below pass it.
    Frames(25);
    EXPECT_TRUE(source->IsPlaying());
    Frames(10);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    Frames(90);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // The first Play counts too, though it had no clip.
    EXPECT_EQ(source->PlayCount(), 3);
}

TEST_F(AudioSourceTest, OneShotsSoundBesideTheClipUntilTheyEndOrTheSourceStops) {
    source->PlayOneShot(clip, 0.5f);
    source->PlayOneShot(nullptr);
    Frames(30);
    source->PlayOneShot(clip);
    EXPECT_EQ(source->SoundingOneShots().size(), 2u);
    Frames(35);
    // The first one-shot is now 65 frames old and has ended; the second is at 35.
    ASSERT_EQ(source->SoundingOneShots().size(), 1u);
    source->Stop();
    EXPECT_TRUE(source->SoundingOneShots().empty());
    source->PlayOneShot(clip);
    EXPECT_EQ(source->SoundingOneShots().size(), 1u);
    // Stopped one-shots stay on record, while the null one was never added.
    EXPECT_EQ(source->OneShots().size(), 3u);
    EXPECT_FLOAT_EQ(source->OneShots()[0].volumeScale, 0.5f);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace wf
