/*
 * Swaps the listeners through the enable callbacks and re-aims this object in each update, which
 * undoes whatever turn its parent gave it.
 */
#include "session/player/PlayerListenerController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistration.h"
#include "services/audio/SoundManager.h"

namespace wf::session {

void PlayerListenerController::SetSoundManagerListener(bool enabled) {
    if (services::SoundManager* sound = services::SoundManager::Instance())
        if (AudioListener* listener = sound->Listener()) listener->SetEnabled(enabled);
}

void PlayerListenerController::OnEnable() {
    SetSoundManagerListener(false);
}

void PlayerListenerController::OnDisable() {
    SetSoundManagerListener(true);
}

void PlayerListenerController::Update() {
    // A zero vector has no direction to normalise or look along, so the object then keeps its
    // rotation.
    if (_worldOrientation.SqrMagnitude() <= 0) return;
    GetTransform().SetRotation(Quaternion::LookRotation(_worldOrientation.Normalized()));
}

}  // namespace wf::session

WF_COMPONENT(wf::session::PlayerListenerController, "PlayerListenerController");
