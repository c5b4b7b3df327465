#pragma once
// The intro's pet: a volume that hands its pet to the rider who walks in. The rider takes the pet's
// spawn-point id (a pig at point 0 for a pet of no type), the pet goes back to its pool with a puff, and
// the volume switches itself off, so a pet is handed over once.

#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "equipment/pets/CharacterPet.h"
#include "equipment/pets/CharacterPetController.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf::equipment {

class IntroPet : public scene::BehaviourTrigger<CharacterPetController> {
public:
    void OnBeginInteraction(CharacterPetController& controller) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CharacterPet> _characterPet;

public:
    WF_SERIALIZABLE(IntroPet, WF_FIELD(_characterPet))
};

}  // namespace wf::equipment
