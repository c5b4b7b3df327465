/*
 * Steps particle systems through frames of fixed length and checks when emission ends, when the
 * last particles die and what the stop action does. Make builds a system whose Stopped event
 * raises the counter, and Seconds turns a time into frames of 0.1 s, so the timed checks sit
 * clearly before or after a deadline and not on it.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

class ParticleSystemTest : public testing::EngineTest {
protected:
    // The system is already playing when it is returned, because it wakes with playOnAwake and
    // loop at their default of true. Setting the lifetime afterwards still works, as it is read
    // only when emission stops or a burst is emitted.
    ParticleSystem* Make(float lifetime,
                         ParticleSystemStopAction action = ParticleSystemStopAction::Callback) {
        GameObject* go = GameObject::Create("Smoke");
        auto* system = go->AddComponent<ParticleSystem>();
        system->SetStartLifetime(lifetime);
        system->SetStopAction(action);
        system->Stopped.Subscribe([this] { ++stops; });
        return system;
    }
    // Frames of 0.1 s of game time.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }

    // Shared by all systems that Make builds in a test; only those with the Callback action raise
    // it.
    int stops = 0;
};

TEST_F(ParticleSystemTest, AStoppedSystemReportsOnceItsLastParticlesDied) {
    ParticleSystem* system = Make(1.0f);
    Seconds(3);
    EXPECT_EQ(stops, 0) << "a looping system that plays never stops by itself";
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive()) << "the live particles play out";
    // The particles die 1.0 s after the stop: 0.8 s falls short of that, and 1.1 s in all is past
    // it.
    Seconds(0.8f);
    EXPECT_EQ(stops, 0);
    Seconds(0.3f);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(system->IsAlive());
    system->Stop();
    Seconds(2);
    EXPECT_EQ(stops, 1) << "stopping a stopped system reports nothing";

    // The stop sets a deadline 1 s ahead, and playing again after 0.5 s drops it. The looping play
    // sets no new one, so the 2 s that follow bring no report.
    system->Play();
    system->Stop();
    Seconds(0.5f);
    system->Play();
    Seconds(2);
    EXPECT_EQ(stops, 1) << "playing again during the play-out takes its particles into the new play";
}

TEST_F(ParticleSystemTest, ClearingAfterAStopEndsThePlayOutAtTheNextFrame) {
    ParticleSystem* system = Make(5.0f);
    system->Stop();
    system->Clear();
    // One frame is enough here, where the play-out would otherwise last the full 5 s.
    Frames(1);
    EXPECT_EQ(stops, 1);
    system->Play();
    system->Clear();
    // Longer than the lifetime of 5 s, so a deadline set by the Clear would have shown itself.
    Seconds(6);
    EXPECT_EQ(stops, 1) << "clearing a playing system does not stop its emission";
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDurationAndLifetime) {
    ParticleSystem* system = Make(0.5f);
    system->SetLoop(false);
    system->SetDuration(1.0f);
    system->Play();  // already playing since awake: the running play goes on
    // Emission ends at 1.0 s and the last particles die at 1.5 s; the checks fall at 1.2 s and 1.6
    // s.
    Seconds(1.2f);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(stops, 0);
    Seconds(0.4f);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, StopActionsOtherThanCallbackRaiseNothing) {
    ParticleSystem* disabled = Make(0.2f, ParticleSystemStopAction::Disable);
    ParticleSystem* destroyed = Make(0.2f, ParticleSystemStopAction::Destroy);
    ParticleSystem* kept = Make(0.2f, ParticleSystemStopAction::None);
    // The component pointer must not be followed once its object is destroyed, so a Ref watches
    // the object instead and tests false when it is gone.
    Ref<GameObject> destroyedObject(destroyed->gameObject());
    for (ParticleSystem* s : {disabled, destroyed, kept}) s->Stop();
    Seconds(0.5f);
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(disabled->gameObject()->ActiveSelf());
    EXPECT_FALSE(destroyedObject);
    EXPECT_TRUE(kept->gameObject()->ActiveSelf());
}

TEST_F(ParticleSystemTest, ABurstCountsItsParticlesAndLivesForTheLifetime) {
    ParticleSystem* system = Make(1.0f);
    system->Stop();
    Seconds(1.2f);
    // The stop above has already reported once; from here on only the end of the bursts counts.
    stops = 0;
    system->Emit(0);
    system->Emit(-1);
    EXPECT_EQ(system->EmittedCount(), 0) << "no count, no particle";
    EXPECT_FALSE(system->IsAlive());
    // Both bursts fall at the same game time, so they share one deadline and end in a single
    // report.
    system->Emit(15);
    system->Emit(3);
    EXPECT_EQ(system->EmittedCount(), 18);
    EXPECT_TRUE(system->IsAlive());
    Seconds(1.2f);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, StopAndClearReachTheChildSystemsUnlessTold) {
    ParticleSystem* root = Make(1.0f);
    GameObject* child = GameObject::Create("Sparks", &root->GetTransform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->SetStartLifetime(1.0f);
    root->Stop(false);
    EXPECT_TRUE(sparks->IsPlaying());
    // Brings the root back and also reaches the sparks, which were still emitting, so the next
    // Stop finds both playing.
    root->Play();
    root->Stop();
    EXPECT_FALSE(sparks->IsPlaying());
    EXPECT_TRUE(sparks->IsAlive());
    root->Clear();
    Frames(1);
    EXPECT_FALSE(sparks->IsAlive());
}

}  // namespace
}  // namespace wf
