/*
 * Checks where the sound of a hit is played: on the character's own audio source for a worker,
 * through the sound manager for the player. The fixture writes a small feedback library to a
 * temporary folder, makes it the resource root and registers the one clip it names. Both
 * collectors are built alike except for their id, so the id alone decides the route. The library,
 * the clips and the resource root are global state and are reset after each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "economy/harvest/ResourceCollector.h"
#include "economy/harvest/ResourceEmitter.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/audio/AudioLibrary.h"
#include "services/audio/SoundManager.h"
#include "session/world/CharacterAudioEmitter.h"

namespace wf::economy {
namespace {

// The emitter's hit sound, reached without a harvest round.
class SoundingTree : public ResourceEmitter {
public:
    using ResourceEmitter::PlayFeedbacks;
};

class HarvestFeedbackTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene::FeedbacksLibrary::ResetForTests();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the resource root points at its folder.
        std::ofstream(_resources.Path() / "FeedbacksLibrary.json")
            << R"({"_woodHit": [{"_sfx": "T/woodHit"}]})";
        Resources::SetRoot(_resources.Path());
        AudioClips::Register("T/woodHit", 0.2f);
        sound = GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
    }
    // The root is reset here while the temporary folder still exists, since members are destroyed
    // only after TearDown.
    void TearDown() override {
        scene::FeedbacksLibrary::ResetForTests();
        services::AudioLibrary::ResetForTests();
        Resources::Reset();
        AudioClips::Clear();
        EngineTest::TearDown();
    }
    // A collector whose character carries its own audio emitter on a child, as a worker's does.
    ResourceCollector* Collector(const std::string& id, AudioSource*& source) {
        GameObject* object = GameObject::Create(id);
        auto* collector = object->AddComponent<ResourceCollector>();
        collector->SetId(id);
        GameObject* body = GameObject::Create(id + " body", &object->GetTransform());
        // Handed back through the reference so that the test can look at what was played on this
        // character.
        source = body->AddComponent<AudioSource>();
        body->AddComponent<session::CharacterAudioEmitter>()->SetSource(source);
        return collector;
    }

    wf::testing::TempDir _resources;
    services::SoundManager* sound = nullptr;
};

TEST_F(HarvestFeedbackTest, AWorkersHitSoundsOnItsOwnCharactersSourceAndThePlayersThroughTheSoundManager) {
    GameObject* treeObject = GameObject::Create("Tree");
    treeObject->SetActive(false);
    auto* tree = treeObject->AddComponent<SoundingTree>();
    AudioSource* workerSource = nullptr;
    AudioSource* heroSource = nullptr;
    ResourceCollector* worker = Collector("Worker", workerSource);
    ResourceCollector* hero = Collector("Player", heroSource);

    tree->PlayFeedbacks(worker);
    ASSERT_EQ(workerSource->OneShots().size(), 1u);
    EXPECT_EQ(workerSource->OneShots()[0].clip, AudioClips::Find("T/woodHit"));
    EXPECT_TRUE(sound->SfxSource()->OneShots().empty());

    tree->PlayFeedbacks(hero);
    // The hero has a working audio emitter too, so an empty list here means that it was passed
    // over, not that it was absent.
    EXPECT_TRUE(heroSource->OneShots().empty()) << "the player's hit is heard through the sound manager";
    EXPECT_EQ(sound->SfxSource()->OneShots().size(), 1u);
}

}  // namespace
}  // namespace wf::economy
