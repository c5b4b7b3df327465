#pragma once
// A pooled, short-lived audio source at a place in the world: Create takes one from the scene's
// AudioPointFactory and puts it there; the caller plays on its source; the point goes back to its pool
// once it has been active for its time alive (game time, counted from each activation).

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"

namespace wf::scene {

class AudioPoint : public FactoryProduct {
public:
    // Null (logged) when the scene holds no AudioPointFactory.
    static AudioPoint* Create(const Vector3& position);

    AudioSource* GetAudioSource() const { return _audioSource.Get(); }

    // Designer data for objects built in code.
    void SetAudioSource(AudioSource* source) { _audioSource.Reset(source); }
    void SetTimeAlive(float seconds) { _timeAlive = seconds; }

protected:
    void OnEnable() override { _timer = 0; }
    void Update() override;

private:
    Ref<AudioSource> _audioSource;
    float _timeAlive = 3;
    float _timer = 0;

public:
    WF_SERIALIZABLE(AudioPoint, WF_FIELD(_audioSource), WF_FIELD(_timeAlive))
};

class AudioPointFactory : public Factory<AudioPointFactory, AudioPoint> {
public:
    using FactoryType = Factory<AudioPointFactory, AudioPoint>;

private:
    // The designer's reference to the sound manager; nothing reads it.
    Ref<wf::Component> _soundManager;

public:
    WF_SERIALIZABLE_DERIVED(AudioPointFactory, FactoryType, WF_FIELD(_soundManager))
};

}  // namespace wf::scene
