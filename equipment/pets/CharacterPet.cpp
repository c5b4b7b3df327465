/*
 * Create takes a pet from the factory and Initialize readies it: type and id, then placement, then
 * an optional cooldown sleep and the step sounds. After that Update turns the distance the
 * transform covered each frame into a smoothed speed, which drives the animator and, as a share of
 * the type's top speed, the steps invoker. Update only reads the position, so the pet moves with
 * its parent.
 */
#include "equipment/pets/CharacterPet.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "economy/resources/TakeProduct.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/effects/CustomVfx.h"
#include "scene/helpers/Helpers.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"

namespace wf::equipment {

namespace {

// Without settings the constant 8 stands in; without a location the level counts as no battle
// zone.
float PetSpeed(CharacterPetType type) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings) return CharacterPet::kInitialMaxSpeed;
    const session::Location* location = session::Location::Instance();
    return settings->GetPetSpeed(type, location && location->IsBattleZone(), false);
}

}  // namespace

CharacterPet* CharacterPet::Create(const CharacterPetSpawnPointId& id, Transform* parent,
                                   const Vector3& localPosition, const Quaternion& localRotation,
                                   float cooldown, session::CharacterAudioEmitter* audioEmitter) {
    CharacterPet* pet = economy::TakeProduct<CharacterPetFactory>("CharacterPet.Create", id.Type, parent);
    if (pet) pet->Initialize(id, localPosition, localRotation, cooldown, audioEmitter);
    return pet;
}

void CharacterPet::Initialize(const CharacterPetSpawnPointId& id, const Vector3& localPosition,
                              const Quaternion& localRotation, float cooldown,
                              session::CharacterAudioEmitter* audioEmitter) {
    SetPetType(id.Type);
    _spawnpointId = id;
    GetTransform().SetLocalPosition(localPosition);
    GetTransform().SetLocalRotation(localRotation);
    // Comes after the placement because the effect is put at the pet's world position.
    scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, GetTransform().Position());
    // An earlier sleep must end before a new one starts, or its late Ready trigger would wake the
    // pet too soon. A cooldown of 0 leaves the pet awake.
    StopRoutine(_sleepRoutine);
    if (cooldown > 0) _sleepRoutine = StartRoutine(SleepRoutine(cooldown));
    if (session::Location::RemoveObjectStrokes()) {
        std::vector<Renderer*> renderers = GetGameObject().GetComponentsInChildren<Renderer>(true);
        scene::Helpers::RemoveRendererStrokes(renderers);
    }
    if (audioEmitter && _stepsInvoker) _stepsInvoker->Init(audioEmitter);
}

void CharacterPet::SetPetType(CharacterPetType type) {
    if (type == _petType) return;
    _petType = type;
    _maxSpeed = PetSpeed(type);
}

// Measuring starts from where the pet is enabled, so the way from its last position before that
// does not count as movement.
void CharacterPet::OnEnable() {
    _previousPosition = GetTransform().Position();
}

void CharacterPet::Update() {
    // Keeps the divisor above 0: a still pet in a frame of zero length would otherwise give 0/0,
    // and the NaN would stay in the smoothed speed.
    const float dt = std::max(Time::DeltaTime(), std::numeric_limits<float>::denorm_min());
    const Vector3 position = GetTransform().Position();
    const float measured = (position - _previousPosition).Magnitude() / dt;
    // Closes a share of the gap that grows with frame time: at 0.02 s the share is 0.2, so from 0
    // towards a measured 5 the speed goes 1.0, then 1.8. From 0.1 s up it takes the measured value
    // whole.
    _currentSpeed += std::clamp(dt * 10.0f, 0.0f, 1.0f) * (measured - _currentSpeed);
    // The smoothing only creeps towards 0, so the floor ends it.
    if (_currentSpeed < kSpeedFloor) _currentSpeed = 0.0f;
    if (_animator) _animator->SetFloat(SpeedParameter, _currentSpeed);
    _previousPosition = position;
    if (_stepsInvoker && _maxSpeed > 0) _stepsInvoker->SetSpeedFactor(_currentSpeed / _maxSpeed);
}

Routine CharacterPet::SleepRoutine(float cooldown) {
    if (_sleepVfx) _sleepVfx->Play();
    if (_animator) _animator->SetTrigger(SleepParameter);
    co_await WaitForSeconds{cooldown};
    if (_sleepVfx) _sleepVfx->Stop();
    if (_animator) _animator->SetTrigger(ReadyParameter);
}

}  // namespace wf::equipment

// These supply the definitions that the header's extern template declarations leave out elsewhere;
// without them those users would not link.
template class wf::scene::FactoryBase<wf::equipment::CharacterPetFactory,
                                      wf::equipment::CharacterPetFactory::Product>;
template class wf::scene::TypedFactory<wf::equipment::CharacterPetFactory,
                                       wf::equipment::CharacterPetFactory::Product,
                                       wf::equipment::CharacterPetFactory::Key>;

WF_COMPONENT(wf::equipment::CharacterPet, "CharacterPet");
WF_COMPONENT(wf::equipment::CharacterPetFactory, "CharacterPetFactory");
