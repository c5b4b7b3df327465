#pragma once
// Where a pet waits in a level. A point names one pet (or, as a cyclic point, the pet after the last one
// taken in the designer order), shows its model once the hero is there, takes it back when a rental ends
// and shows the cooldown over it. Enabled points are registered under their current id, so a cyclic point
// is found under the pet it offers now.

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "equipment/pets/CharacterPet.h"
#include "scene/registries/TypedInstanceBehaviour.h"
#include "travel/BaseGate.h"

namespace wf::equipment {

class CharacterPetOfferController;

class CharacterPetSpawnPoint
    : public scene::TypedInstanceBehaviour<CharacterPetSpawnPointId, CharacterPetSpawnPoint> {
public:
    // The designer type unless a pet override names this point's index.
    CharacterPetType PetType() const;
    // The registry key, read anew each time: a cyclic point follows the save's last pet.
    CharacterPetSpawnPointId Type() const override;
    static bool IsPetAvailable();

    // Hands the shown model back to its factory.
    void Clear();
    void PetStoreClear() { Clear(); }
    void RemoveOffers() {}
    // Shows the pet again (asleep for its running cooldown) with the countdown over it; after a rental it
    // moves a cyclic point on to the next pet and gets the hero off.
    void ReleasePet(CharacterPetOfferController& controller, bool offerCreated);

    CharacterPet* ShownPet() const { return _characterPet.Get(); }
    session::travel::CaveTimer* Timer() const { return _timer.Get(); }
    // For levels built in code; designers set these.
    void Setup(CharacterPetType type, int id, bool cyclic, session::travel::CaveTimer* timer = nullptr) {
        _type = type;
        _id = id;
        _cyclicSpawnPoint = cyclic;
        _timer.Reset(timer);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    CharacterPetType _type = CharacterPetType::Pig;
    int _id = 0;
    Ref<session::travel::CaveTimer> _timer;
    Vector3 _offset = Vector3::zero;
    bool _cyclicSpawnPoint = false;
    Ref<CharacterPet> _characterPet;

public:
    WF_SERIALIZABLE(CharacterPetSpawnPoint, WF_FIELD(_type, ::wf::ser::EnumAsName()), WF_FIELD(_id),
                    WF_FIELD(_timer), WF_FIELD(_offset), WF_FIELD(_cyclicSpawnPoint))
};

}  // namespace wf::equipment
