#pragma once
// A pet's model: a pooled product of the level's pet factory, one template object per pet type. It feeds
// its measured speed to its animator ("Speed", smoothed), sleeps for a cooldown at its spawn point
// ("Sleep", then "Ready"), and knows the rider's pose on it (its mount action) and the id it was made for.

#include "engine/animation/Animator.h"
#include "engine/core/MathTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "session/world/CharacterAudioEmitter.h"
#include "session/world/MountStepsInvoker.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/SectionEnums.h"
#include "storage/save/CharacterPetSpawnPointId.h"

namespace wf::equipment {

using settings::CharacterPetType;
using storage::CharacterPetSpawnPointId;

class CharacterPet : public scene::TypedFactoryProduct<CharacterPetType> {
public:
    static constexpr int SpeedParameter = Animator::StringToHash("Speed");
    static constexpr int SleepParameter = Animator::StringToHash("Sleep");
    static constexpr int ReadyParameter = Animator::StringToHash("Ready");
    static constexpr float kInitialMaxSpeed = 8.0f;
    // A smoothed speed below this reads 0.
    static constexpr float kSpeedFloor = 0.001f;

    // A pet of the id's type from the level's pet factory under the parent, initialised; null (logged)
    // without a factory or a template of the type.
    static CharacterPet* Create(const CharacterPetSpawnPointId& id, Transform* parent,
                                const Vector3& localPosition, const Quaternion& localRotation, float cooldown,
                                session::CharacterAudioEmitter* audioEmitter);

    void Initialize(const CharacterPetSpawnPointId& id, const Vector3& localPosition,
                    const Quaternion& localRotation, float cooldown,
                    session::CharacterAudioEmitter* audioEmitter);

    CharacterPetType PetType() const { return _petType; }
    // A different type is stored and the pet's top speed read from the settings.
    void SetPetType(CharacterPetType type);
    const CharacterPetSpawnPointId& SpawnpointId() const { return _spawnpointId; }
    settings::CharacterAction MountAction() const { return _mountAction; }
    float CurrentSpeed() const { return _currentSpeed; }
    float MaxSpeed() const { return _maxSpeed; }
    bool IsSleeping() const { return _sleepRoutine.IsRunning(); }
    Animator* GetAnimator() const { return _animator.Get(); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    Routine SleepRoutine(float cooldown);

    Ref<Animator> _animator;
    settings::CharacterAction _mountAction = settings::CharacterAction::PigMount;
    Ref<ParticleSystem> _sleepVfx;
    Ref<session::MountStepsInvoker> _stepsInvoker;
    Vector3 _previousPosition = Vector3::zero;
    float _currentSpeed = 0.0f;
    float _maxSpeed = kInitialMaxSpeed;
    CharacterPetSpawnPointId _spawnpointId;
    CharacterPetType _petType = CharacterPetType::None;
    RoutineHandle _sleepRoutine;

public:
    WF_SERIALIZABLE_DERIVED(CharacterPet, scene::TypedFactoryProduct<CharacterPetType>, WF_FIELD(_animator),
                            WF_FIELD(_mountAction, ::wf::ser::EnumAsName()), WF_FIELD(_sleepVfx),
                            WF_FIELD(_stepsInvoker))
};

class CharacterPetFactory : public scene::TypedFactory<CharacterPetFactory, CharacterPet, CharacterPetType> {
public:
    using FactoryType = scene::TypedFactory<CharacterPetFactory, CharacterPet, CharacterPetType>;

    // Designer tooling over the template list; nothing to do at run time.
    void LogDuplicates() {}
    void RemoveDuplicates() {}

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(CharacterPetFactory, FactoryType)
};

}  // namespace wf::equipment

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::equipment::CharacterPetFactory,
                                             wf::equipment::CharacterPetFactory::Product>;
extern template class wf::scene::TypedFactory<wf::equipment::CharacterPetFactory,
                                              wf::equipment::CharacterPetFactory::Product,
                                              wf::equipment::CharacterPetFactory::Key>;
