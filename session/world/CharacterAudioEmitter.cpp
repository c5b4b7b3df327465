/*
 * Turns a step event into sound, vibration and camera shake, and lends the emitter another step
 * while the character is in grass. An event named "Step" runs from OnAnimationEvent through Step
 * and PlayStandardStepFeedback to StepFeedback::Play, which works on the emitter's audio source.
 * GrassAudioModule never plays anything itself: it overwrites the clip and haptic kind held in the
 * emitter's StepFeedback, and the next step picks them up. Its Awake has to run before the first
 * grass contact, because the values saved there are the ones Update puts back.
 */
#include "session/world/CharacterAudioEmitter.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/haptics/HapticServiceExtensions.h"
#include "session/camera/GameplayCamera.h"
#include "ui/buttons/ButtonServices.h"

namespace wf::session {

namespace {

// The factor is multiplied by the source's volume, while the frequency goes to the haptic service
// unchanged.
struct StepHaptic {
    float amplitudeFactor;
    float frequency;
};

// The pulse of each step kind; None has none.
StepHaptic HapticOf(StepFeedback::HapticType type) {
    using H = StepFeedback::HapticType;
    switch (type) {
        case H::HumanoidStep:
            return {0.04f, 0.25f};
        case H::MountSoftStep:
            return {0.08f, 0.25f};
        case H::MountSharpStep:
            return {0.1f, 0.55f};
        case H::MountFlop:
            return {0.1f, 0.0f};
        case H::Grass:
            return {0.05f, 0.03f};
        case H::StoneGolem:
            return {0.1f, 0.55f};
        // Play returns before the lookup for None, so from there only a value outside the enum
        // lands here and gets a zero pulse.
        default:
            return {0, 0};
    }
}

}  // namespace

// ---- StepFeedback ----

void StepFeedback::SetStepSfx(AudioClipPtr clip) {
    // A clip given in code has no registry path to write back.
    _stepSfx = std::move(clip);
    // The serialized property reads the path, so a leftover one would be written for a clip that
    // is no longer set.
    _stepSfxPath.clear();
}

void StepFeedback::SetStepSfxPath(std::string path) {
    _stepSfxPath = std::move(path);
    // An empty path clears the clip without a registry lookup. The path itself is kept whatever
    // the lookup finds.
    _stepSfx = _stepSfxPath.empty() ? nullptr : AudioClips::Find(_stepSfxPath);
}

void StepFeedback::ApplyDefaultPitch(AudioSource* source) const {
    if (source) source->SetPitch(_defaultPitch);
}

void StepFeedback::ApplyRandomizedPitch(AudioSource* source) const {
    if (!source) return;
    // A fixed pitch takes no draw: a character's footsteps must not shift the game's shared random stream
    // (loot, critical hits) by how many steps it happened to take.
    source->SetPitch(_minPitch == _maxPitch ? _minPitch : Random::Range(_minPitch, _maxPitch));
}

void StepFeedback::Play(AudioSource* source) const {
    // Without a clip the source's pitch stays as it was and no random number is drawn.
    if (source && _stepSfx) {
        ApplyRandomizedPitch(source);
        scene::FeedbacksLibrary::PlayOneShotSfx(source, _stepSfx);
    }
    if (_stepHapticType == HapticType::None) return;
    const StepHaptic haptic = HapticOf(_stepHapticType);
    // The pulse does not depend on the clip, so a step without sound can still vibrate. With no
    // source the volume counts as 0 and the pulse is sent with amplitude 0.
    const float volume = source ? source->Volume() : 0.0f;
    if (auto haptics = ui::detail::ServiceOrNull<services::HapticService, services::IHapticService>())
        services::HapticServiceExtensions::DoCustomFeedback(
            *haptics, volume * haptic.amplitudeFactor, haptic.frequency, services::HapticFeedbackType::None);
    if (_stepHapticType == HapticType::StoneGolem)
        if (GameplayCamera* camera = GameplayCamera::Instance())
            camera->DoShake(GameplayCamera::ShakeType::GolemStep, 1);
}

// ---- CharacterAudioEmitter ----

AudioSource* CharacterAudioEmitter::Source() const {
    return _audioSource.Get();
}

void CharacterAudioEmitter::SetSource(AudioSource* source) {
    _audioSource.Reset(source);
}

float CharacterAudioEmitter::Volume() const {
    AudioSource* source = _audioSource.Get();
    return source ? source->Volume() : 0.0f;
}

void CharacterAudioEmitter::SetVolume(float volume) {
    if (AudioSource* source = _audioSource.Get()) source->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

void CharacterAudioEmitter::ResetPitch() {
    _feedback.ApplyDefaultPitch(_audioSource.Get());
}

void CharacterAudioEmitter::RandomizePitch() {
    _feedback.ApplyRandomizedPitch(_audioSource.Get());
}

void CharacterAudioEmitter::PlayStandardStepFeedback() {
    _feedback.Play(_audioSource.Get());
}

void CharacterAudioEmitter::Step() {
    PlayStandardStepFeedback();
}

bool CharacterAudioEmitter::OnAnimationEvent(std::string_view functionName) {
    // The name must match exactly; any other event is reported as not handled and plays nothing.
    if (functionName != "Step") return false;
    Step();
    return true;
}

// ---- GrassAudioModule ----

void GrassAudioModule::SetGrassStep(AudioClipPtr clip, StepFeedback::HapticType type) {
    _grassStepSfx = std::move(clip);
    _grassStepSfxPath.clear();
    _grassStepHapticType = type;
}

void GrassAudioModule::SetGrassStepSfxPath(std::string path) {
    _grassStepSfxPath = std::move(path);
    _grassStepSfx = _grassStepSfxPath.empty() ? nullptr : AudioClips::Find(_grassStepSfxPath);
}

void GrassAudioModule::Awake() {
    if (CharacterAudioEmitter* emitter = _audioEmitter.Get()) {
        // Saved once, so the emitter and its step must be set before this runs. A step given to
        // the emitter later is replaced by these values when the grass stay ends.
        _defaultSfx = emitter->StepSfx();
        _defaultHapticType = emitter->StepHapticType();
    }
}

void GrassAudioModule::OnGrassContact(Collider& other) {
    // While a stay is running, further contacts are ignored and do not refill the timer.
    if (_inGrass || !other.GetGameObject().CompareTag(GrassTag)) return;
    CharacterAudioEmitter* emitter = _audioEmitter.Get();
    // Leaving before _inGrass is set lets a later contact try again once there is an emitter.
    if (!emitter) return;
    emitter->SetStepSfx(_grassStepSfx);
    emitter->SetStepHapticType(_grassStepHapticType);
    emitter->SetIsOnGrass(true);
    _inGrass = true;
    _timer = StayTime;
}

void GrassAudioModule::Update() {
    if (!_inGrass) return;
    _timer -= Time::DeltaTime();
    // With frames of 0.03 s, six frames leave 0.02 of the 0.2 s and the seventh brings the timer
    // to -0.01, which ends the stay.
    if (_timer >= 0) return;
    if (CharacterAudioEmitter* emitter = _audioEmitter.Get()) {
        emitter->SetStepSfx(_defaultSfx);
        emitter->SetStepHapticType(_defaultHapticType);
        emitter->SetIsOnGrass(false);
    }
    // Cleared even if the emitter is gone, so the countdown stops.
    _inGrass = false;
}

}  // namespace wf::session

WF_COMPONENT(wf::session::CharacterAudioEmitter, "CharacterAudioEmitter");
WF_COMPONENT(wf::session::EmptyCharacterAudioEmitter, "EmptyCharacterAudioEmitter");
WF_COMPONENT(wf::session::GrassAudioModule, "GrassAudioModule");
