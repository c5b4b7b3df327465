#pragma once
// The rider's side of a pet, on a character that can ride (the hero, the pet screens' models): it holds
// the ridden pet's id and, once per enabling, puts the pet's model under the character, plays the pet's
// mount pose and moves the character's navigation agent at the pet's speed. In a level where pets are not
// available it keeps the id but changes nothing. CharacterPetControllerTrigger counts the enemies near
// the rider.

#include "creatures/enemies/AIEnemy.h"
#include "engine/core/Event.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "equipment/pets/CharacterPet.h"
#include "scene/animation/CharacterAnimator.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "scene/triggers/ITriggerTarget.h"
#include "session/player/ICharacterPetRider.h"
#include "session/world/CharacterAudioEmitter.h"

namespace wf::equipment {

class CharacterPetController : public Component,
                               public virtual scene::ITriggerTarget,
                               public session::ICharacterPetRider {
public:
    static constexpr float kInitialSpeed = 5.0f;

    // ---- ICharacterPetRider ----
    CharacterPetSpawnPointId PetType() const override { return _petType; }
    // Another id (type or spawn-point index) selects it; the same id does nothing.
    void SetPetType(const CharacterPetSpawnPointId& id) override;
    bool IsOnPet() const override { return !_petType.IsNone(); }
    void Initialize() override;
    float Speed() const override { return _speed; }
    settings::CharacterAction MountAction() const override;
    bool IsRentalRunning(const CharacterPetSpawnPointId& id) const override;
    void TakePet(const CharacterPetSpawnPointId& id) override;

    // The current level lets pets be ridden.
    static bool IsAvailableForZone();
    CharacterPet* GetCharacterPet() const { return _pet.Get(); }

    // ITriggerTarget.
    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

    // For characters built in code; designers set these.
    void Setup(NavMeshAgent* agent, scene::CharacterAnimator* animator) {
        _agent.Reset(agent);
        _characterAnimator.Reset(animator);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Select(const CharacterPetSpawnPointId& id);

    Ref<NavMeshAgent> _agent;
    Ref<scene::CharacterAnimator> _characterAnimator;
    Ref<session::CharacterAudioEmitter> _playerAudioEmitter;
    Ref<CharacterPet> _pet;
    float _speed = kInitialSpeed;
    Event<scene::ITriggerTarget&> _disabled;
    bool _initialized = false;
    CharacterPetSpawnPointId _petType;

public:
    WF_SERIALIZABLE(CharacterPetController, WF_FIELD(_agent), WF_FIELD(_characterAnimator),
                    WF_FIELD(_playerAudioEmitter))
};

// Counts the enemies inside a sphere around the rider; Slowdown while any is.
class CharacterPetControllerTrigger : public scene::BehaviourTrigger<creatures::AIEnemy> {
public:
    bool Slowdown() const { return _targets > 0; }
    int TargetCount() const { return _targets; }
    // For riders built in code; designers set it.
    void SetCollider(Collider* collider) { _collider.Reset(collider); }

protected:
    void Awake() override;
    void OnBeginInteraction(creatures::AIEnemy&) override { ++_targets; }
    void OnEndInteraction(creatures::AIEnemy&) override { --_targets; }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Collider> _collider;
    int _targets = 0;

public:
    WF_SERIALIZABLE(CharacterPetControllerTrigger, WF_FIELD(_collider))
};

}  // namespace wf::equipment
