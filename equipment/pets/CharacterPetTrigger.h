#pragma once
// The volume around a waiting pet: when the hero walks in, a pet screen offers the pet (free the first
// time when the settings say so, else for a rewarded video or a ticket; a subscriber gets the VIP pet
// screen); taking it hands the pet over, which starts the rental. Walking out closes the open screen.

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "equipment/pets/CharacterPet.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"

namespace wf::equipment {

struct PetScreenInput {
    CharacterPetSpawnPointId PetType;
    // Whole minutes of the rental, for the offer text.
    int Time = 0;
    bool HasPet = false;
    bool FreePet = false;
    bool HasTimer = false;
};

struct PetVipScreenInput {
    CharacterPetSpawnPointId PetType;
    bool HasPet = false;
    bool FreePet = false;
};

enum class PetAction : std::int32_t { DoNothing = 0, Get = 1, TakeOff = 2 };

// The pet screens as the trigger opens them. The screens belong to the shell screens, above the pets;
// the composition root installs them (CharacterPetTrigger::SetScreens).
class IPetScreens {
public:
    virtual ~IPetScreens() = default;
    // A pet screen or a VIP pet screen is open.
    virtual bool IsAnyOpen() const = 0;
    // `done` runs once the screen closed, with whether the pet was taken.
    virtual void ShowPetScreen(const PetScreenInput& input, std::function<void(bool petWasGotten)> done) = 0;
    virtual void ShowPetVipScreen(const PetVipScreenInput& input, std::function<void(PetAction)> done) = 0;
    // Closes an open pet screen with an empty result and an open VIP pet screen with DoNothing.
    virtual void CloseOpenScreens() = 0;
};

class CharacterPetTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    static constexpr const char* kPetNotInitialized = "PetTrigger: Pet is not initialized.";

    // Null: no screen opens, so no pet can be taken at a trigger.
    static void SetScreens(std::shared_ptr<IPetScreens> screens);
    static IPetScreens* Screens();

    // Hands this trigger's pet to the hero.
    void GetPet();
    // Starts the hand-over of the id on `sender` (the routine lives as long as it): all rentals and
    // cooldowns removed, one frame later the rental started, the pet created and the save's pet set.
    static void GetPet(Component& sender, const CharacterPetSpawnPointId& spawnPointId);
    // Removes every rental and cooldown when a rental runs.
    static void RemoveCurrentPet();

    CharacterPet* OfferedPet() const { return _characterPet.Get(); }
    void SetOfferedPet(CharacterPet* pet) { _characterPet.Reset(pet); }

protected:
    bool IsValid(session::PlayerCharacter& hero) override;
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CharacterPet> _characterPet;

public:
    WF_SERIALIZABLE(CharacterPetTrigger, WF_FIELD(_characterPet))
};

}  // namespace wf::equipment
