/*
 * Keeps the water's obstacle in step with the swimming tool's value and reacts to the hero at the
 * trigger. The obstacle's enabled flag is itself the lock state, with no second copy, and entering
 * or leaving branches on it: closed water drives the tip, open water the swimming and the pet.
 */
#include "session/world/Water.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "session/player/IUpgradeTip.h"

namespace wf::session {

bool Water::Locked() const {
    const NavMeshObstacle* obstacle = _obstacle.Get();
    return obstacle && obstacle->IsEnabled();
}

void Water::SetLocked(bool value) {
    if (NavMeshObstacle* obstacle = _obstacle.Get()) obstacle->SetEnabled(value);
}

void Water::OnEnable() {
    BehaviourTrigger::OnEnable();
    GameplayData* gameplay = GameplayData::Instance();
    if (!gameplay) return;
    // The subscription answers at once with the current value, so the obstacle is right from the start.
    _swimmingToolSubscription =
        gameplay->SwimmingTool().Subscribe([this](float value) { OnSwimmingToolValueChanged(value); });
    _subscribed = true;
}

void Water::OnDisable() {
    BehaviourTrigger::OnDisable();
    // OnEnable may have found no gameplay data and subscribed to nothing. The instance is looked
    // up again below because it may be gone by now.
    if (!_subscribed) return;
    _subscribed = false;
    if (GameplayData* gameplay = GameplayData::Instance())
        gameplay->SwimmingTool().Unsubscribe(_swimmingToolSubscription);
}

void Water::OnSwimmingToolValueChanged(float value) {
    SetLocked(value <= 0);
}

void Water::OnBeginInteraction(PlayerCharacter& player) {
    if (Locked()) {
        SetTipShown(true, player);
        return;
    }
    ChangeFisherState(true, &player);
}

void Water::OnEndInteraction(PlayerCharacter& player) {
    if (Locked()) {
        SetTipShown(false, player);
        return;
    }
    ChangeFisherState(false, &player);
}

void Water::ChangeFisherState(bool value, PlayerCharacter* player) {
    if (!player) return;
    if (value) _currentPet = player->DismountForSwimming();
    player->SetFisherState(value);
    if (value) return;
    // Copied and cleared first, so the field already reads none while the hero remounts.
    const storage::CharacterPetSpawnPointId pet = _currentPet;
    _currentPet = storage::CharacterPetSpawnPointId::None();
    player->RemountAfterSwimming(pet);
}

void Water::SetTipShown(bool shown, PlayerCharacter& player) {
    // A repeated request for the same state ends here, so TipChanged fires on changes only. It
    // fires even when the hero has no tip component.
    if (_tipShown == shown) return;
    _tipShown = shown;
    if (IUpgradeTip* tip = player.GetGameObject().GetComponentInChildren<IUpgradeTip>(true)) {
        if (shown)
            tip->ShowUpgradeTip(kTipUpgrade, kTipLevel);
        else
            tip->HideUpgradeTip();
    }
    TipChanged.Invoke(shown);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::Water, "Water");
