#pragma once
// One visual effect in the world: a particle system with an optional sound. Play restarts the particles
// and sounds one of the custom clips; Stop lets the particles play out and can call back once, when the
// particle system reports that its last particle died (ParticleStopped).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Rigidbody;
}

namespace wf::scene {

class Vfx : public wf::Component {
public:
    ParticleSystem* MainSystem() const { return _particleSystem.Get(); }

    // Clears and plays the main system with its children, then plays a random custom clip on the audio
    // source (the source's own clip when the list is empty).
    void Play();
    // Stops emission of the main system and its children. A callback is called once, at the next
    // ParticleStopped. Without a particle system nothing happens and the callback is never called.
    void Stop(std::function<void()> callback = {});
    // The start colour of the main system and of every particle system under its object.
    void SetStartedColorRecurcively(const Color& color);
    // Moves the effect in a straight line for the main system's start lifetime, at the body's velocity.
    void ApplyVelocityFrom(const Rigidbody* rigidbody);

    Event<> ParticleStopped;

    // What the designer does when adding the component: take the object's particle system (added when
    // missing) and make it report its stop.
    void SetUpParticleSystem();

    // Designer data for objects built in code.
    void SetParticleSystem(ParticleSystem* system);
    void SetPlayOnEnable(bool value) { _playOnEnable = value; }
    void SetAudioSource(AudioSource* source) { _audioSource.Reset(source); }
    void SetCustomClips(std::vector<AudioClipPtr> clips);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Connect();
    // Documents name the clips by their paths in the clip registry.
    const std::vector<std::string>& CustomClipPaths() const { return _customClipPaths; }
    void SetCustomClipPaths(std::vector<std::string> paths);

    Ref<ParticleSystem> _particleSystem;
    bool _playOnEnable = false;
    std::vector<AudioClipPtr> _customClips;
    std::vector<std::string> _customClipPaths;
    Ref<AudioSource> _audioSource;
    EventConnection _stopped;

public:
    WF_SERIALIZABLE(Vfx, WF_FIELD(_particleSystem), WF_FIELD(_playOnEnable),
                    WF_PROPERTY("_customClips", CustomClipPaths, SetCustomClipPaths), WF_FIELD(_audioSource))
};

}  // namespace wf::scene
