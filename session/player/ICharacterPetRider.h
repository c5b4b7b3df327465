#pragma once
// A character that can ride a pet, as the hero and its tools see it. The pets sit above the session: the
// hero's pet controller (equipment/pets) implements this on the hero's object.

#include "settings/PlayerCharacterSettings.h"
#include "storage/save/CharacterPetSpawnPointId.h"

namespace wf::session {

class ICharacterPetRider {
public:
    virtual ~ICharacterPetRider() = default;
    // The pet held (None on foot).
    virtual storage::CharacterPetSpawnPointId PetType() const = 0;
    // Rides the pet of the id (None gets off); the same id again changes nothing.
    virtual void SetPetType(const storage::CharacterPetSpawnPointId& id) = 0;
    virtual bool IsOnPet() const = 0;
    // Selects the held pet once per enabling, if not done yet.
    virtual void Initialize() = 0;
    // The speed the rider last applied.
    virtual float Speed() const = 0;
    // The ridden pet's mount pose; Walking on foot or without a model.
    virtual settings::CharacterAction MountAction() const = 0;
    // A rental of the pet is running.
    virtual bool IsRentalRunning(const storage::CharacterPetSpawnPointId& id) const = 0;
    // Starts taking the pet as the subscriber's auto-equip does.
    virtual void TakePet(const storage::CharacterPetSpawnPointId& id) = 0;
};

}  // namespace wf::session
