#pragma once
// The footsteps of a ridden pet, played through the hero's audio emitter. While enabled it takes over
// the emitter's volume and, every frame, scales it by the mount's movement (SpeedFactor, 0 standing still:
// a standing mount is silent although its animation still steps), quieter on grass. Each step of the
// pet's animation plays its own StepFeedback on the emitter's source, with its own pitch range on grass;
// the pitch range the feedback had at Init comes back at the first step off the grass. Disabling gives
// the emitter its volume back. Without an emitter every step and volume change is skipped.

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "session/world/CharacterAudioEmitter.h"

namespace wf::session {

class MountStepsInvoker : public Component, public IAnimationEventReceiver {
public:
    // Called by the pet when it is set up with the hero's emitter (may be none).
    void Init(CharacterAudioEmitter* audioEmitter);
    // The step event of the pet's animation.
    void Step();
    bool OnAnimationEvent(std::string_view functionName) override;

    float SpeedFactor() const { return _speedFactor; }
    void SetSpeedFactor(float value) { _speedFactor = value; }
    bool IsOnGrass() const { return _isOnGrass; }
    StepFeedback& Feedback() { return _feedback; }
    void SetVolumes(float volume, float volumeOnGrass) {
        _volume = volume;
        _volumeOnGrass = volumeOnGrass;
    }
    void SetGrassPitch(float minPitch, float maxPitch) {
        _minPitchOnGrass = minPitch;
        _maxPitchOnGrass = maxPitch;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    StepFeedback _feedback;
    float _volume = 1.0f;
    float _volumeOnGrass = 0.8f;
    float _minPitchOnGrass = 1.0f;
    float _maxPitchOnGrass = 1.0f;
    Ref<CharacterAudioEmitter> _playerAudioEmitter;
    bool _isOnGrass = false;
    float _defaultMinPitch = 1.0f;
    float _defaultMaxPitch = 1.0f;
    float _defaultVolume = 1.0f;
    float _speedFactor = 0.0f;

public:
    WF_SERIALIZABLE(MountStepsInvoker, WF_FIELD(_feedback), WF_FIELD(_volume), WF_FIELD(_volumeOnGrass),
                    WF_FIELD(_minPitchOnGrass), WF_FIELD(_maxPitchOnGrass),
                    WF_PROPERTY("SpeedFactor", SpeedFactor, SetSpeedFactor))
};

}  // namespace wf::session
