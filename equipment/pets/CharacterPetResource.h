#pragma once
// A pick-up that shows a pet's model (a reward of a pet, flying to the hero): of its pet models only the
// one of its type is shown.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "scene/resources/FakeResource.h"
#include "settings/SectionEnums.h"

namespace wf::equipment {

class CharacterPetResource : public scene::FakeResource {
public:
    struct PetContainer {
        settings::CharacterPetType _type = settings::CharacterPetType::Pig;
        Ref<GameObject> _object;

        WF_SERIALIZABLE(PetContainer, WF_FIELD(_type, ::wf::ser::EnumAsName()), WF_FIELD(_object))
    };

    // A pet pick-up from the FakeResourceFactory at the position showing the type's model; none, with an
    // error logged, without a factory or a pet template, or when that template is not a pet pick-up.
    static CharacterPetResource* Create(settings::CharacterPetType type, Vector3 position);

    // Shows the models of the type and hides every other one.
    void Initialize(settings::CharacterPetType type);

    // For pick-ups built in code; designers set the list.
    void SetPets(std::vector<PetContainer> pets) { _pets = std::move(pets); }

private:
    std::vector<PetContainer> _pets;

public:
    WF_SERIALIZABLE_DERIVED(CharacterPetResource, scene::FakeResource, WF_FIELD(_pets))
};

}  // namespace wf::equipment
