#include "session/world/MountStepsInvoker.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::session {

void MountStepsInvoker::Init(CharacterAudioEmitter* audioEmitter) {
    _playerAudioEmitter.Reset(audioEmitter);
    if (!audioEmitter) return;
    _defaultVolume = audioEmitter->Volume();
    _defaultMinPitch = _feedback.MinPitch();
    _defaultMaxPitch = _feedback.MaxPitch();
}

void MountStepsInvoker::OnEnable() {
    if (CharacterAudioEmitter* emitter = _playerAudioEmitter.Get()) emitter->SetVolume(_volume);
}

void MountStepsInvoker::OnDisable() {
    if (CharacterAudioEmitter* emitter = _playerAudioEmitter.Get()) emitter->SetVolume(_defaultVolume);
}

void MountStepsInvoker::Update() {
    CharacterAudioEmitter* emitter = _playerAudioEmitter.Get();
    if (!emitter) return;
    emitter->SetVolume(_speedFactor * (_isOnGrass ? _volumeOnGrass : _volume));
}

void MountStepsInvoker::Step() {
    CharacterAudioEmitter* emitter = _playerAudioEmitter.Get();
    if (!emitter) return;
    if (emitter->IsOnGrass() && !_isOnGrass) {
        _isOnGrass = true;
        _feedback.SetMinPitch(_minPitchOnGrass);
        _feedback.SetMaxPitch(_maxPitchOnGrass);
    } else if (!emitter->IsOnGrass() && _isOnGrass) {
        _isOnGrass = false;
        _feedback.SetMinPitch(_defaultMinPitch);
        _feedback.SetMaxPitch(_defaultMaxPitch);
    }
    _feedback.Play(emitter->Source());
}

bool MountStepsInvoker::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "Step") return false;
    Step();
    return true;
}

}  // namespace wf::session

WF_COMPONENT(wf::session::MountStepsInvoker, "MountStepsInvoker");
