/*
 * Runs a particle system as a small state machine on game time: playing, playing out, stopped.
 * Play, Stop, Clear and Emit only set flags and deadlines; Update compares them with the clock and
 * calls Finish, the one place where the stop action runs. _aliveUntil counts only while _alive is
 * set, and _alive is set only while the system is not playing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*system);
}

void ParticleSystem::Awake() {
    // Only this system, since each child system decides for itself in its own Awake.
    if (_playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // A running play keeps its start: with a duration of 5 s, Play at 0 s and again at 3 s
        // still ends at 5 s.
        if (!s._playing) s._playStarted = Time::TimeSinceStart();
        // Emitting again: the particles still alive from a stop belong to this play.
        s._alive = false;
        s._playing = true;
        ++s._plays;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.StopEmitting(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s._alive) s._aliveUntil = Time::TimeSinceStart();
    });
}

void ParticleSystem::Emit(int count) {
    if (count < 1) return;
    _emitted += count;
    // A burst keeps the system alive until its particles die, as the end of an emission does.
    const double until = Time::TimeSinceStart() + _startLifetime;
    if (!_playing) {
        // A burst never shortens a play-out: with 2 s left and a lifetime of 1 s, the older
        // deadline stands.
        _aliveUntil = _alive ? std::max(_aliveUntil, until) : until;
        _alive = true;
    }
}

void ParticleSystem::StopEmitting() {
    // Without this a second Stop would push the deadline back, or revive a finished system and run
    // its stop action again.
    if (!_playing) return;
    _playing = false;
    _alive = true;
    _aliveUntil = Time::TimeSinceStart() + _startLifetime;
}

void ParticleSystem::Update() {
    const double now = Time::TimeSinceStart();
    if (_playing && !_loop && now >= _playStarted + _duration) {
        // The last burst was emitted when the duration ended.
        _playing = false;
        _alive = true;
        // Counted from the end of the duration, not from this frame: start 0, duration 1 and
        // lifetime 0.5 give 1.5, even if the frame comes at 1.1. After a long frame the check
        // below can finish the system at once.
        _aliveUntil = _playStarted + _duration + _startLifetime;
    }
    if (_alive && now >= _aliveUntil) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the action runs, so a Stopped handler that calls Play or Emit does not have
    // its new state overwritten.
    _alive = false;
    switch (_stopAction) {
        case ParticleSystemStopAction::Callback:
            Stopped();
            break;
        case ParticleSystemStopAction::Disable:
            if (gameObject()) GetGameObject().SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            if (gameObject()) Object::Destroy(gameObject());
            break;
        case ParticleSystemStopAction::None:
            break;
    }
}

}  // namespace wf

WF_COMPONENT(wf::ParticleSystem, "ParticleSystem");
