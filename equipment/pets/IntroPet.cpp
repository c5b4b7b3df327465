/*
 * Passes the pet's id to the rider, then retires the pet and the volume; without a pet, rider and
 * volume stay as they are.
 */
#include "equipment/pets/IntroPet.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/effects/CustomVfx.h"

namespace wf::equipment {

void IntroPet::OnBeginInteraction(CharacterPetController& controller) {
    BehaviourTrigger::OnBeginInteraction(controller);
    CharacterPet* pet = _characterPet.Get();
    if (!pet) return;
    controller.SetPetType(pet->PetType() == CharacterPetType::None
                              ? CharacterPetSpawnPointId::Create(CharacterPetType::Pig, 0)
                              : pet->SpawnpointId());
    scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, GetTransform().Position());
    // Comes after SetPetType, which still reads the type and id from the pet.
    pet->Destroy();
    gameObject()->SetActive(false);
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::IntroPet, "IntroPet");
