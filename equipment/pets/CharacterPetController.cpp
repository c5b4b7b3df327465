/*
 * The selected id is the lasting state here, and the model, pose and speed are derived from it in
 * Select. SetPetType reaches Select when the id changes, Initialize once per enabling, so an id
 * set earlier is applied again when the character comes back. Rental questions go to the offer
 * controller's stores and taking a pet goes to CharacterPetTrigger.
 */
#include "equipment/pets/CharacterPetController.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "equipment/pets/CharacterPetOffers.h"
#include "equipment/pets/CharacterPetTrigger.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"

namespace wf::equipment {

bool CharacterPetController::IsAvailableForZone() {
    return CharacterPetOfferController::IsAvailableForZone();
}

void CharacterPetController::SetPetType(const CharacterPetSpawnPointId& id) {
    if (id == _petType) return;
    Select(id);
}

// OnDisable clears the flag, so the next enabling selects the kept id again; Select destroys the
// old model first, so two never pile up.
void CharacterPetController::Initialize() {
    if (_initialized) return;
    _initialized = true;
    Select(_petType);
}

void CharacterPetController::OnEnable() {
    Initialize();
}

void CharacterPetController::OnDisable() {
    _disabled(*this);
    _initialized = false;
}

// Asks the model, not the id: an id kept in a level without pets, with no model made, still gives
// Walking.
settings::CharacterAction CharacterPetController::MountAction() const {
    return _pet ? _pet->MountAction() : settings::CharacterAction::Walking;
}

bool CharacterPetController::IsRentalRunning(const CharacterPetSpawnPointId& id) const {
    return CharacterPetOfferController::HasActive(CharacterPetSpawnPointId::Serialize(id));
}

void CharacterPetController::TakePet(const CharacterPetSpawnPointId& id) {
    CharacterPetTrigger::GetPet(*this, id);
}

void CharacterPetController::Select(const CharacterPetSpawnPointId& id) {
    // Stored before the zone check, so PetType and IsOnPet report the pet even where no model is
    // shown.
    _petType = id;
    if (!IsAvailableForZone()) return;
    if (_pet) Object::Destroy(_pet->gameObject());
    _pet.Reset(nullptr);
    settings::CharacterAction pose = settings::CharacterAction::Walking;
    if (!id.IsNone()) {
        // The pet sits at the character's origin, and the cooldown of 0 means it does not start
        // asleep.
        _pet.Reset(CharacterPet::Create(id, &GetTransform(), Vector3::zero, Quaternion::identity, 0.0f,
                                        _playerAudioEmitter.Get()));
        if (_pet) {
            pose = _pet->MountAction();
            if (Collider* collider = _pet->gameObject()->GetComponent<Collider>())
                collider->SetEnabled(false);
        }
    }
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const session::Location* location = session::Location::Instance();
    // Runs for the None id too, which gives the speed on foot. Without settings the last speed
    // stays, at first kInitialSpeed.
    if (settings) _speed = settings->GetPetSpeed(id.Type, location && location->IsBattleZone(), false);
    if (_characterAnimator) {
        // Clears pending triggers first, so one left from the old pose cannot fire over the new
        // one.
        _characterAnimator->ResetAllTriggers();
        _characterAnimator->DoCharacterAction(pose);
    }
    if (_agent) _agent->SetSpeed(_speed);
}

// A radius of 0, also used without settings, turns the collider off, so no enemy is counted
// through it. Only a sphere takes the radius; another shape keeps its own size.
void CharacterPetControllerTrigger::Awake() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const float radius = settings ? settings->SlowdownPetNearEnemyRadius() : 0.0f;
    if (!_collider) return;
    _collider->SetEnabled(radius > 0);
    if (auto* sphere = dynamic_cast<SphereCollider*>(_collider.Get()); sphere && radius > 0)
        sphere->SetRadius(radius);
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CharacterPetController, "CharacterPetController");
WF_COMPONENT(wf::equipment::CharacterPetControllerTrigger, "CharacterPetControllerTrigger");
