#pragma once
// A particle system as far as the game's code drives it: played, stopped and cleared, with the child
// systems unless told otherwise. Headless, no single particle is simulated; the system keeps when it
// emits and how long its particles live, on game time:
// - while it plays it emits; a non-looping system stops emitting by itself after its duration;
// - once emission stops, the particles emitted last live on for the start lifetime, then the system has
//   stopped: its stop action runs (Callback raises Stopped, Disable deactivates the object, Destroy
//   destroys it);
// - Clear removes the live particles, so a system that no longer emits stops at the next frame.

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
WF_ENUM_NAMES(ParticleSystemStopAction, None, Disable, Destroy, Callback)

class ParticleSystem : public Component {
public:
    void Play(bool withChildren = true);
    // Stops emitting; the live particles play out.
    void Stop(bool withChildren = true);
    // Removes the live particles (emission goes on while the system plays).
    void Clear(bool withChildren = true);
    // Emits count particles at once, whether the system plays or not (this system only); they live for
    // the start lifetime. A count below 1 emits nothing.
    void Emit(int count);
    // How many particles Emit has given out since the system was made.
    int EmittedCount() const { return _emitted; }

    // Emitting.
    bool IsPlaying() const { return _playing; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return _playing || _alive; }
    // How many times Play reached this system.
    int PlayCount() const { return _plays; }

    // Raised once the last particle died after emission stopped, when the stop action is Callback.
    Event<> Stopped;

    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    bool Loop() const { return _loop; }
    void SetLoop(bool value) { _loop = value; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    // The constant start lifetime of a particle, in seconds.
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& color) { _startColor = color; }
    // The constant start speed of a particle, in units per second.
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    // The emitter shape's rotation (Euler degrees), which turns the direction particles leave in.
    Vector3 ShapeRotation() const { return _shapeRotation; }
    void SetShapeRotation(Vector3 degrees) { _shapeRotation = degrees; }
    ParticleSystemStopAction StopAction() const { return _stopAction; }
    void SetStopAction(ParticleSystemStopAction action) { _stopAction = action; }

protected:
    void Awake() override;
    void Update() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void StopEmitting();
    void Finish();

    bool _playOnAwake = true;
    bool _loop = true;
    float _duration = 5;
    float _startLifetime = 5;
    Color _startColor = Color::white;
    float _startSpeed = 5;
    Vector3 _shapeRotation;
    ParticleSystemStopAction _stopAction = ParticleSystemStopAction::None;

    bool _playing = false;
    // Particles left from an emission that has stopped, living until _aliveUntil (game time).
    bool _alive = false;
    double _playStarted = 0;
    double _aliveUntil = 0;
    int _plays = 0;
    int _emitted = 0;

public:
    WF_SERIALIZABLE(ParticleSystem, WF_MEMBER("playOnAwake", _playOnAwake), WF_MEMBER("loop", _loop),
                    WF_MEMBER("duration", _duration), WF_MEMBER("startLifetime", _startLifetime),
                    WF_MEMBER("startColor", _startColor), WF_MEMBER("startSpeed", _startSpeed),
                    WF_MEMBER("shapeRotation", _shapeRotation),
                    WF_MEMBER("stopAction", _stopAction, ser::EnumAsName()))
};

}  // namespace wf
