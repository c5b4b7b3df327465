/*
 * Ties a place in the level to the pet shown there. Enabling registers the point and asks the
 * offer controller for its pet, ReleasePet builds the model, and disabling or a new release clears
 * it. The id is worked out on demand from the fields, the settings and, for a cyclic point, the
 * save, so writing the save changes it.
 */
#include "equipment/pets/CharacterPetSpawnPoint.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "equipment/pets/CharacterPetOffers.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePetMembers.h"

namespace wf::equipment {

CharacterPetType CharacterPetSpawnPoint::PetType() const {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings ? settings->GetPetOverride(_type, _id) : _type;
}

CharacterPetSpawnPointId CharacterPetSpawnPoint::Type() const {
    // A cyclic point takes its type from the save alone, so neither _type nor a pet override
    // counts here.
    if (_cyclicSpawnPoint) {
        auto pets = storage::SaveGroup<storage::SavePetMembers>();
        return CharacterPetSpawnPointId::Create(pets ? pets->GetNextPet() : CharacterPetType::None, _id);
    }
    return CharacterPetSpawnPointId::Create(PetType(), _id);
}

bool CharacterPetSpawnPoint::IsPetAvailable() {
    return CharacterPetOfferController::IsAvailableForZone();
}

void CharacterPetSpawnPoint::Awake() {
    if (!IsPetAvailable()) GetGameObject().SetActive(false);
}

void CharacterPetSpawnPoint::OnEnable() {
    // The base goes first, so the point is already registered when the controller is asked for its
    // pet.
    TypedInstanceBehaviour::OnEnable();
    if (CharacterPetOfferController* controller = CharacterPetOfferController::Instance())
        controller->CreatePet(Type());
}

void CharacterPetSpawnPoint::OnDisable() {
    TypedInstanceBehaviour::OnDisable();
    Clear();
}

void CharacterPetSpawnPoint::Clear() {
    if (_characterPet) _characterPet->Destroy();
    _characterPet.Reset(nullptr);
}

void CharacterPetSpawnPoint::ReleasePet(CharacterPetOfferController& controller, bool offerCreated) {
    (void)controller;
    if (!IsPetAvailable()) return;
    // Looked up under the id the point has on entry; the save write below can change what Type()
    // returns.
    const float cooldown =
        CharacterPetOfferController::GetActiveCooldown(CharacterPetSpawnPointId::Serialize(Type()));
    if (_cyclicSpawnPoint && offerCreated) {
        if (auto pets = storage::SaveGroup<storage::SavePetMembers>())
            pets->SetPlayerCharacterPet(Type().Type);
    }
    // The old model goes back before the reference is overwritten, or nothing here could return
    // it.
    Clear();
    _characterPet.Reset(CharacterPet::Create(Type(), &GetTransform(), _offset,
                                             Quaternion::LookRotation(Vector3(0, 0, -1)), cooldown, nullptr));
    if (_timer) _timer->Initialize(cooldown, {});
    if (offerCreated) {
        if (session::Location* location = session::Location::Instance())
            if (session::PlayerCharacter* hero = location->GetPlayerCharacter())
                hero->SelectPet(CharacterPetSpawnPointId::None());
    }
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CharacterPetSpawnPoint, "CharacterPetSpawnPoint");
