/*
 * Checks the mixer against one small document: fades between two snapshots, exposed parameters and
 * their sum along the group path, and a malformed document. The tests step the engine clock with
 * Frames and read the volumes back. The expected values take sixty frames as about one second.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

// Snapshot A puts Master/BGM/B at -80 dB and snapshot B does the same to Master/BGM/A, so a fade
// moves the two in opposite directions.
const char* kMixer = R"({
  "groups": ["Master", "Master/BGM", "Master/BGM/A", "Master/BGM/B"],
  "exposed": {"MasterVolume": "Master", "BgmVolume": "Master/BGM"},
  "snapshots": {"A": {"Master/BGM/B": -80}, "B": {"Master/BGM/A": -80, "Master": -10}},
  "startSnapshot": "A"})";

class AudioMixerTest : public testing::EngineTest {};

TEST_F(AudioMixerTest, SnapshotTransitionsMoveLinearlyOverUnscaledTime) {
    auto mixer = AudioMixer::FromJson(nlohmann::json::parse(kMixer), "Test");
    ASSERT_TRUE(mixer);
    EXPECT_FLOAT_EQ(mixer->GroupVolume("Master/BGM/B"), -80);
    Time::SetTimeScale(0);  // a paused game still fades
    mixer->FindSnapshot("B")->TransitionTo(1.0f);
    Frames(30);
    EXPECT_NEAR(mixer->GroupVolume("Master/BGM/A"), -40, 0.5);
    EXPECT_NEAR(mixer->GroupVolume("Master/BGM/B"), -40, 0.5);
    EXPECT_NEAR(mixer->GroupVolume("Master"), -5, 0.1);
    // Turning back half-way starts from where the volumes are.
    mixer->FindSnapshot("A")->TransitionTo(1.0f);
    // No time has passed since the call, so progress is 0 and the sampled starting volume is read
    // back.
    EXPECT_NEAR(mixer->GroupVolume("Master/BGM/A"), -40, 0.5);
    // One frame past the second, so progress has reached 1 and the exact target comes back.
    Frames(61);
    EXPECT_FLOAT_EQ(mixer->GroupVolume("Master/BGM/A"), 0);
    EXPECT_FLOAT_EQ(mixer->GroupVolume("Master"), 0);
    EXPECT_EQ(mixer->TargetSnapshot()->Name(), "A");
    ASSERT_EQ(mixer->Transitions().size(), 2u);
    EXPECT_EQ(mixer->Transitions()[0].snapshot, "B");
}

TEST_F(AudioMixerTest, ExposedParametersOverrideTheirGroupAndAddUpAlongThePath) {
    auto mixer = AudioMixer::FromJson(nlohmann::json::parse(kMixer), "Test");
    EXPECT_EQ(mixer->GetParameter("BgmVolume"), 0.0f);
    EXPECT_FALSE(mixer->SetParameter("Unknown", 3));
    EXPECT_FALSE(mixer->GetParameter("Unknown"));
    EXPECT_TRUE(mixer->SetParameter("BgmVolume", -20));
    EXPECT_TRUE(mixer->SetParameter("MasterVolume", 5));
    // 0 - 20 + 5 = -15, from the group itself, Master/BGM and Master.
    EXPECT_FLOAT_EQ(mixer->Attenuation(mixer->FindGroup("Master/BGM/A")), -15);
    EXPECT_FLOAT_EQ(mixer->Attenuation(mixer->FindGroup("Master/BGM/B")), -80);  // never below the floor
    EXPECT_TRUE(mixer->ClearParameter("BgmVolume"));
    // Only BgmVolume was cleared; MasterVolume still adds its 5.
    EXPECT_FLOAT_EQ(mixer->Attenuation(mixer->FindGroup("Master/BGM/A")), 5);
    auto groups = mixer->FindMatchingGroups("Master/BGM");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0]->Path(), "Master/BGM");
    EXPECT_EQ(groups[1]->Name(), "A");
    EXPECT_EQ(groups[1]->Parent(), groups[0]);
}

TEST_F(AudioMixerTest, AMalformedDocumentIsLoggedAndGivesNoMixer) {
    LogCapture log;
    // Iterating a JSON number yields the number itself once, and reading that as a string throws.
    EXPECT_FALSE(AudioMixer::FromJson(nlohmann::json::parse(R"({"groups": 3})"), "Broken"));
    EXPECT_TRUE(log.Contains("Audio mixer 'Broken' is malformed"));
}

}  // namespace
}  // namespace wf
