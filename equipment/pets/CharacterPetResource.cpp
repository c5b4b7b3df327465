/*
 * Makes a pet pick-up through the shared fake-resource creation and switches its models to the
 * wanted type.
 */
#include "equipment/pets/CharacterPetResource.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::equipment {

CharacterPetResource* CharacterPetResource::Create(settings::CharacterPetType type, Vector3 position) {
    auto* pet = CreateAs<CharacterPetResource>(scene::FakeResourceType::CharacterPet, position,
                                               "CharacterPetResource.Create", "a pet pick-up");
    if (pet) pet->Initialize(type);
    return pet;
}

void CharacterPetResource::Initialize(settings::CharacterPetType type) {
    // The loop runs to the end, so several models of one type all show; entries without an object
    // are skipped.
    for (const PetContainer& pet : _pets)
        if (pet._object) pet._object->SetActive(pet._type == type);
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CharacterPetResource, "CharacterPetResource");
