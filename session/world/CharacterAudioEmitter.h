#pragma once
// Footsteps: the walk animations raise the step event ("Step") on the character's object and its
// CharacterAudioEmitter plays its StepFeedback: the step clip once at a random pitch, and a custom haptic
// pulse whose strength follows the source's volume (a muted game still vibrates). A stone golem's step also
// shakes the gameplay camera. EmptyCharacterAudioEmitter answers the same event with nothing, for
// characters without steps. GrassAudioModule swaps the step clip and haptic kind for 0.2 s from each
// grass contact (a collider tagged "Grass"), then gives back what the emitter had at creation.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"

namespace wf {
class AudioSource;
}

namespace wf::session {

class StepFeedback {
public:
    enum class HapticType : std::int32_t {
        None = 0,
        HumanoidStep = 1,
        MountSoftStep = 2,
        MountSharpStep = 3,
        MountFlop = 4,
        Grass = 5,
        StoneGolem = 6
    };
    WF_ENUM_NAMES_IN_CLASS(HapticType, None, HumanoidStep, MountSoftStep, MountSharpStep, MountFlop, Grass,
                           StoneGolem)

    const AudioClipPtr& StepSfx() const { return _stepSfx; }
    void SetStepSfx(AudioClipPtr clip);
    HapticType StepHapticType() const { return _stepHapticType; }
    void SetStepHapticType(HapticType type) { _stepHapticType = type; }
    float MinPitch() const { return _minPitch; }
    void SetMinPitch(float value) { _minPitch = value; }
    float DefaultPitch() const { return _defaultPitch; }
    void SetDefaultPitch(float value) { _defaultPitch = value; }
    float MaxPitch() const { return _maxPitch; }
    void SetMaxPitch(float value) { _maxPitch = value; }
    bool HasSound() const { return _stepSfx != nullptr; }
    bool HasHaptic() const { return _stepHapticType != HapticType::None; }

    void ApplyDefaultPitch(AudioSource* source) const;
    void ApplyRandomizedPitch(AudioSource* source) const;
    // The clip on the source (random pitch; nothing when effects are muted), then the haptic of the type
    // with the source's volume times the type's factor. The haptic needs the source for its strength.
    void Play(AudioSource* source) const;

private:
    const std::string& StepSfxPath() const { return _stepSfxPath; }
    void SetStepSfxPath(std::string path);

    AudioClipPtr _stepSfx;
    std::string _stepSfxPath;
    float _minPitch = 1;
    float _defaultPitch = 1;
    float _maxPitch = 1;
    HapticType _stepHapticType = HapticType::None;

public:
    WF_SERIALIZABLE(StepFeedback, WF_PROPERTY("_stepSfx", StepSfxPath, SetStepSfxPath), WF_FIELD(_minPitch),
                    WF_FIELD(_defaultPitch), WF_FIELD(_maxPitch), WF_FIELD(_stepHapticType))
};

class CharacterAudioEmitter : public Component, public IAnimationEventReceiver {
public:
    AudioSource* Source() const;
    void SetSource(AudioSource* source);
    // The source's volume, 0 without one; set clamps to 0..1.
    float Volume() const;
    void SetVolume(float volume);
    const AudioClipPtr& StepSfx() const { return _feedback.StepSfx(); }
    void SetStepSfx(AudioClipPtr clip) { _feedback.SetStepSfx(std::move(clip)); }
    StepFeedback::HapticType StepHapticType() const { return _feedback.StepHapticType(); }
    void SetStepHapticType(StepFeedback::HapticType type) { _feedback.SetStepHapticType(type); }
    StepFeedback& Feedback() { return _feedback; }
    bool IsOnGrass() const { return _isOnGrass; }
    void SetIsOnGrass(bool value) { _isOnGrass = value; }

    void ResetPitch();
    void RandomizePitch();
    void PlayStandardStepFeedback();
    // The step event's receiver.
    void Step();
    bool OnAnimationEvent(std::string_view functionName) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<AudioSource> _audioSource;
    StepFeedback _feedback;
    bool _isOnGrass = false;

public:
    WF_SERIALIZABLE(CharacterAudioEmitter, WF_FIELD(_audioSource), WF_FIELD(_feedback))
};

class EmptyCharacterAudioEmitter : public Component, public IAnimationEventReceiver {
public:
    void Step() {}
    bool OnAnimationEvent(std::string_view functionName) override { return functionName == "Step"; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(EmptyCharacterAudioEmitter)
};

class GrassAudioModule : public Component {
public:
    static constexpr const char* GrassTag = "Grass";
    static constexpr float StayTime = 0.2f;

    void SetAudioEmitter(CharacterAudioEmitter* emitter) { _audioEmitter.Reset(emitter); }
    void SetGrassStep(AudioClipPtr clip, StepFeedback::HapticType type);
    bool InGrass() const { return _inGrass; }
    // Every physics step of a contact, beginning or continuing.
    void OnTriggerEnter(Collider& other) override { OnGrassContact(other); }
    void OnTriggerStay(Collider& other) override { OnGrassContact(other); }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnGrassContact(Collider& other);
    const std::string& GrassStepSfxPath() const { return _grassStepSfxPath; }
    void SetGrassStepSfxPath(std::string path);

    Ref<CharacterAudioEmitter> _audioEmitter;
    AudioClipPtr _grassStepSfx;
    std::string _grassStepSfxPath;
    StepFeedback::HapticType _grassStepHapticType = StepFeedback::HapticType::Grass;
    AudioClipPtr _defaultSfx;
    StepFeedback::HapticType _defaultHapticType = StepFeedback::HapticType::None;
    bool _inGrass = false;
    float _timer = 0;

public:
    WF_SERIALIZABLE(GrassAudioModule, WF_FIELD(_audioEmitter),
                    WF_PROPERTY("_grassStepSfx", GrassStepSfxPath, SetGrassStepSfxPath),
                    WF_FIELD(_grassStepHapticType))
};

}  // namespace wf::session
