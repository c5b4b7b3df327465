/*
 * Builds a sound manager with its own listener and a hero with a child that carries a second one,
 * then checks the handover in both directions and the held orientation.
 */
#include "session/player/PlayerListenerController.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "services/audio/SoundManager.h"

namespace wf::session {
namespace {

using PlayerListenerControllerTest = wf::testing::EngineTest;

TEST_F(PlayerListenerControllerTest, TheHerosListenerTakesOverAndKeepsItsWorldOrientation) {
    GameObject* soundObject = GameObject::Create("SoundManager");
    auto* sound = soundObject->AddComponent<services::SoundManager>();
    auto* managerListener = soundObject->AddComponent<AudioListener>();
    sound->SetListener(managerListener);

    GameObject* hero = GameObject::Create("Hero");
    GameObject* ears = GameObject::Create("Listener", &hero->GetTransform());
    ears->AddComponent<AudioListener>();
    auto* controller = ears->AddComponent<PlayerListenerController>();
    // No frame has run yet: adding the component already enables it and so switches the manager's
    // listener off.
    EXPECT_FALSE(managerListener->IsEnabled());

    hero->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // One frame for Update, which undoes the 90 degrees inherited from the hero.
    Frames(1);
    EXPECT_NEAR(Vector3::Angle(ears->GetTransform().Forward(), Vector3::forward), 0, 0.1f)
        << "the hero turned, its listener did not";

    controller->SetEnabled(false);
    EXPECT_TRUE(managerListener->IsEnabled());
}

}  // namespace
}  // namespace wf::session
